/*
 * Builds the minimum-pension editor on VentanaMensual: a grid of amounts with a row per
 * LineasPensiones entry and a column per ColumnasPensiones entry, then a SOVI or non-contributory
 * row and the maximum pension. The two alternative rows share one grid cell. mostrarSOVI shows one
 * of them from the current ANYIMES, both after each full redraw and whenever the from-date
 * changes. soloVer and posicionar adjust the window before it is shown.
 */
#include "ui/formmanpension.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

TFormManPension::TFormManPension(ModuloDatos& md, Dialogos& dialogos, QWidget* parent)
    : VentanaMensual(std::make_unique<EditorMensual>(*md.BD(), DefinicionPENSIONES()), dialogos,
                     {QStringLiteral("Nuevo registro"), QStringLiteral("Modificar registro"),
                      QStringLiteral("Eliminar registro"), QStringLiteral("Regresar al menú")},
                     parent)
    , LSOVI_(nombrado(new QLabel, "LSOVI"))
    , filaSOVI_(new QWidget)
    , filasNoContributiva_(new QWidget)
{
    setObjectName(QStringLiteral("TFormManPension"));
    setWindowTitle(QStringLiteral("Pensiones mínimas"));

    auto* rejilla = new QGridLayout(datos_);
    // The caption spans every amount column; amounts start at column 2, after the group and line
    // titles.
    rejilla->addWidget(new QLabel(QStringLiteral("Situación familiar:")), 0, 2, 1, int(ColumnasPensiones.size()));
    for (std::size_t c = 0; c < ColumnasPensiones.size(); ++c) {
        const ColumnaPensiones& col = ColumnasPensiones[c];
        // A second title line, when present, goes under the first.
        const QString titulo = col.titulo2.isEmpty()
                                   ? col.titulo.toString()
                                   : col.titulo.toString() + QLatin1Char('\n') + col.titulo2.toString();
        rejilla->addWidget(new QLabel(titulo), 1, int(c) + 2, Qt::AlignHCenter);
    }
    int fila = 2;
    for (const LineaPensiones& l : LineasPensiones) {
        if (!l.grupo.isEmpty())
            rejilla->addWidget(new QLabel(l.grupo.toString()), fila, 0);
        rejilla->addWidget(new QLabel(l.titulo.toString()), fila, 1);
        // Each field name is the line's prefix followed by the column's suffix.
        for (std::size_t c = 0; c < ColumnasPensiones.size(); ++c)
            rejilla->addWidget(importe(l.prefijo.toString() + ColumnasPensiones[c].sufijo.toString()), fila,
                               int(c) + 2);
        ++fila;
    }

    // Before 2013 the SOVI amount; from 2013 the non-contributory ones in its place.
    auto* sovi = new QGridLayout(filaSOVI_);
    sovi->setContentsMargins(0, 0, 0, 0);
    sovi->addWidget(new QLabel(QStringLiteral("Vejez, inval. viuded.")), 0, 0);
    sovi->addWidget(importe(QStringLiteral("SOVI")), 0, 1);
    auto* noContributiva = new QGridLayout(filasNoContributiva_);
    noContributiva->setContentsMargins(0, 0, 0, 0);
    noContributiva->addWidget(new QLabel(QStringLiteral("Sin cónyuge")), 0, 0);
    noContributiva->addWidget(importe(QStringLiteral("NOCONTRIB1")), 0, 1);
    noContributiva->addWidget(new QLabel(QStringLiteral("Con cónyuge:")), 0, 2);
    noContributiva->addWidget(importe(QStringLiteral("NOCONTRIB2")), 0, 3);
    // Both alternatives start at column 1 of the same row; mostrarSOVI keeps exactly one of them
    // visible.
    rejilla->addWidget(LSOVI_, fila, 0);
    rejilla->addWidget(filaSOVI_, fila, 1, 1, 2);
    rejilla->addWidget(filasNoContributiva_, fila, 1, 1, 4);
    ++fila;
    rejilla->addWidget(new QLabel(QStringLiteral("Pensión máxima:")), fila, 0, 1, 2);
    rejilla->addWidget(importe(QStringLiteral("PENMAX")), fila, 2);

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(panelClave());
    principal->addWidget(datos_);
    principal->addWidget(panelBotones());
    mostrar();
}

void TFormManPension::soloVer()
{
    // Hides the five editing buttons and the navigator's first and last buttons.
    for (QPushButton* b : {BotNuevo_, BotModificar_, BotConfirmar_, BotCancelar_, BotBorrar_})
        b->hide();
    navegador_->boton(Navegador::Boton::Primero)->hide();
    navegador_->boton(Navegador::Boton::Ultimo)->hide();
}

void TFormManPension::posicionar(const QString& anyimes)
{
    // When no row has that month, the last row is used instead.
    if (!editor_.irA(anyimes))
        editor_.ultimo();
    mostrar();
}

void TFormManPension::mostrar()
{
    VentanaMensual::mostrar();
    mostrarSOVI();
}

// Only the SOVI row depends on the from-date, so a change to the date redraws just that row.
void TFormManPension::desdeCambiado()
{
    mostrarSOVI();
}

void TFormManPension::mostrarSOVI()
{
    // MuestraSOVI decides from the ANYIMES text as it stands, and both the label and the visible
    // row follow its answer.
    const bool sovi = MuestraSOVI(editor_.texto(QStringLiteral("ANYIMES")));
    LSOVI_->setText(sovi ? QStringLiteral("SOVI") : QStringLiteral("NO CONTRIBUTIVA"));
    filaSOVI_->setVisible(sovi);
    filasNoContributiva_->setVisible(!sovi);
}

}  // namespace qv
