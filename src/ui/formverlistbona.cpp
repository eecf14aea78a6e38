/*
 * Shows the periods that one merging rule of a CalculadoraCarencia takes, in a table with the
 * calling window's totals below it. The constructor lays out the title, the table, the totals and
 * four buttons, then builds the first view with the rule it was given. The Carencia, Sovi and
 * Porcentaje buttons call construir again with their own rule on the same calculator, so the
 * window shows one rule at a time. The second class reuses all of this for the carencia rule
 * alone.
 */
#include "ui/formverlistbona.h"

#include "ui/controles.h"
#include "ui/tablaperiodos.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qv {

TFormVerListBona::TFormVerListBona(ModuloDatos&, Dialogos& dialogos, CalculadoraCarencia& calculadora,
                                   ReglaFusion regla, std::array<Totales, 3> totales, QWidget* parent)
    : QDialog(parent)
    , dialogos_(dialogos)
    , calc_(calculadora)
    , totales_(std::move(totales))
{
    setObjectName(QStringLiteral("TFormVerListBona"));
    setWindowTitle(QStringLiteral("Detalle de los periodos de cotización:"));
    LTitulo_ = nombrado(new QLabel, "LTitulo");
    Lista_ = tablaPeriodos("Lista");
    LTotales_ = nombrado(new QLabel, "LTotales");
    auto* BotCarencia = boton(QStringLiteral("Carencia"), "BotCarencia");
    auto* BotSovi = boton(QStringLiteral("Sovi"), "BotSovi");
    auto* BotPorcentaje = boton(QStringLiteral("Porcentaje"), "BotPorcentaje");
    auto* BotCerrar = boton(QStringLiteral("&Cerrar"), "BotCerrar");
    auto* botones = new QHBoxLayout;
    botones->addWidget(BotCarencia);
    botones->addWidget(BotSovi);
    botones->addWidget(BotPorcentaje);
    botones->addStretch(1);
    botones->addWidget(BotCerrar);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(LTitulo_);
    principal->addWidget(Lista_, 1);
    principal->addWidget(LTotales_);
    principal->addLayout(botones);
    resize(640, 420);

    connect(BotCarencia, &QPushButton::clicked, this, [this] { construir(ReglaFusion::Carencia); });
    connect(BotSovi, &QPushButton::clicked, this, [this] { construir(ReglaFusion::Sovi); });
    connect(BotPorcentaje, &QPushButton::clicked, this, [this] { construir(ReglaFusion::Porcentaje); });
    connect(BotCerrar, &QPushButton::clicked, this, &QDialog::accept);
    // This runs last, after the labels and the table exist, because construir writes into all
    // three.
    construir(regla);
}

void TFormVerListBona::construir(ReglaFusion regla)
{
    // This stays empty unless the chosen Omplir call reports a failure. Even then the title and
    // table are still filled, so the user sees the message and whatever the calculator left.
    ResultadoRegla fallo;
    QString nombre;
    switch (regla) {
    case ReglaFusion::Carencia:
        fallo = calc_.OmplirListBonaCar();
        nombre = QStringLiteral("de la: Carencia");
        break;
    case ReglaFusion::Sovi:
        fallo = calc_.OmplirListBonaSovi();
        nombre = QStringLiteral("del: SOVI");
        break;
    case ReglaFusion::Porcentaje:
        fallo = calc_.OmplirListBonaPor();
        nombre = QStringLiteral("del: Porcentaje");
        break;
    }
    if (fallo)
        dialogos_.mensaje(fallo->mensaje);
    LTitulo_->setText(QStringLiteral("Periodos tomados para el cálculo ") + nombre);
    // The rows are read from PC2 right after the Omplir call, so the table shows what that call
    // left there; the rule only selects which call runs.
    llenarTablaPeriodos(Lista_, calc_.PC2.filas());
    // The rule's enum value indexes the three-element array, so each rule must map to 0, 1 or 2.
    // An empty day total hides the totals line.
    const Totales& t = totales_[std::size_t(regla)];
    LTotales_->setVisible(!t.dias.isEmpty());
    LTotales_->setText(QStringLiteral("Totales:   ") + t.dias + QStringLiteral("   ") + t.cuota);
}

TFormVerListBona2::TFormVerListBona2(ModuloDatos& md, Dialogos& dialogos, CalculadoraCarencia& calculadora,
                                     const Totales& totales, QWidget* parent)
    : TFormVerListBona(md, dialogos, calculadora, ReglaFusion::Carencia, {totales, Totales{}, Totales{}}, parent)
{
    setObjectName(QStringLiteral("TFormVerListBona2"));
    // The two buttons are found by the object names the base constructor gave them, so those names
    // must stay in step. Only Carencia and Cerrar remain, matching the single total passed in.
    for (const char* nombre : {"BotSovi", "BotPorcentaje"})
        findChild<QPushButton*>(QLatin1String(nombre))->hide();
}

}  // namespace qv
