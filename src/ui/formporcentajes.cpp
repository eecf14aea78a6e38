/*
 * Two dialogs over the single EstimaLinealRow of estimated yearly percentages. The kPorcentajes
 * table ties each of the five percentages to its edit names, its row labels and its row field
 * (through a pointer to member), so both windows fill, read and store every field by looping over
 * that table. The manual window shows the stored row and writes the edited row back, then closes.
 * The automatic window keeps the stored row (guardada_) and an optional pending row built from
 * historical trend estimates, stores the pending row on request, and separately generates
 * estimated CPI years into the database.
 */
#include "ui/formporcentajes.h"

#include "bases/minimos.h"
#include "common/texts.h"
#include "maintenance/modelotabla.h"
#include "maintenance/proyeccion.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace qv {

namespace {

// The five percentages in the order of the windows' rows.
struct Porcentaje {
    // Also the object name of the edit that shows the current value, in both windows.
    const char* campo;      // field of EstimaLineal, and name of its edit
    const char* titulo;     // row of "% futuros estimados"
    const char* historico;  // row of the projection window
    const char* edicion;    // its historical edit
    // A pointer to member, so fila.*valor reads or writes the matching field without a switch over
    // the five cases.
    double refdata::EstimaLinealRow::*valor;
};

// Order matters: index 0 must be the CPI, which mostrarActuales reads as actuales_[0], and
// calcularHistoricos builds its trend array in this same order.
const std::array<Porcentaje, 5> kPorcentajes{{
    {"EstIPC", "IPC ", "IPC  ( 2 años )", "EEstIPC", &refdata::EstimaLinealRow::EstIPC},
    {"EstMinCot", "Cotización Mínima", "Cotización Mínima (10 años)", "EEstMinCot",
     &refdata::EstimaLinealRow::EstMinCot},
    {"EstTopeCot", "Tope Cotización", "Tope Cotización  (10 años)", "EEstTopeCot",
     &refdata::EstimaLinealRow::EstTopeCot},
    {"EstMinPension", "Pensión Mínima ", "Pensión Mínima  (10 años)", "EEstMinPension",
     &refdata::EstimaLinealRow::EstMinPension},
    {"EstTopePension", "Pensión Maxima ", "Pensión Maxima  (10 años)", "EEstTopePension",
     &refdata::EstimaLinealRow::EstTopePension},
}};

constexpr int kLargoHistorico = 6;

QLineEdit* edicion(const char* nombre)
{
    // Right-aligned, as befits figures.
    auto* e = nombrado(new QLineEdit, nombre);
    e->setAlignment(Qt::AlignRight);
    return e;
}

// Writes the row; false, with the reason told, when the database refuses it.
bool grabarEstimaciones(ModuloDatos& md, Dialogos& dialogos, const refdata::EstimaLinealRow& fila)
{
    // Only refdata::DatabaseError is turned into a message and false; any other exception passes
    // through to the caller.
    try {
        md.BD()->saveEstimates(fila);
    } catch (const refdata::DatabaseError& e) {
        dialogos.mensaje(MensajeNoGrabado(QStringLiteral("EstimaLineal"), e.message()));
        return false;
    }
    return true;
}

}  // namespace

TFormManPorcentajes::TFormManPorcentajes(ModuloDatos& md, Dialogos& dialogos, QWidget* parent)
    : QDialog(parent)
    , md_(md)
    , dialogos_(dialogos)
    , Actualizar_(nombrado(new QCheckBox(QStringLiteral("¿Actualizar con las tablas?")), "Actualizar"))
{
    setObjectName(QStringLiteral("TFormManPorcentajes"));
    setWindowTitle(QStringLiteral("% futuros estimados"));
    // One key filter is shared by the five editable percentages.
    auto* teclas = new TeclasNumero(this, [](QChar c) { return TeclaPorcentaje(c, false); });

    auto* rejilla = new QGridLayout;
    rejilla->addWidget(new QLabel(QStringLiteral("% de Incremento anual de índices IPC, bses, pensiones...")), 0, 0, 1,
                       2);
    rejilla->addWidget(new QLabel(QStringLiteral("Indices actuales\n% anual")), 1, 1, Qt::AlignHCenter);
    for (std::size_t i = 0; i < kPorcentajes.size(); ++i) {
        QLineEdit* e = edicion(kPorcentajes[i].campo);
        teclas->instalar(e);
        // Whenever editing ends, the text is rewritten in the form NormalizarPorcentaje gives. The
        // edit itself is the connection's context, so the connection goes away with it.
        connect(e, &QLineEdit::editingFinished, e, [e] { e->setText(NormalizarPorcentaje(e->text())); });
        rejilla->addWidget(new QLabel(QString::fromUtf8(kPorcentajes[i].titulo)), int(i) + 2, 0);
        rejilla->addWidget(e, int(i) + 2, 1);
        // ediciones_[i] always corresponds to kPorcentajes[i]; mostrar and grabar rely on that
        // pairing.
        ediciones_[i] = e;
    }
    rejilla->addWidget(Actualizar_, int(kPorcentajes.size()) + 2, 0, 1, 2);

    auto* navegador = new Navegador("DBNavigator1", {Navegador::Boton::Grabar, Navegador::Boton::Cancelar});
    auto* BotCerrar = boton(QStringLiteral("&Cerrar"), "BotCerrar");
    auto* pie = new QHBoxLayout;
    pie->addWidget(navegador);
    pie->addStretch(1);
    pie->addWidget(BotCerrar);

    auto* principal = new QVBoxLayout(this);
    principal->addLayout(rejilla);
    principal->addLayout(pie);

    // Any button other than Grabar reloads the stored row and discards what was typed. When
    // nothing is stored, a default-constructed row is shown.
    connect(navegador, &Navegador::pulsado, this, [this](Navegador::Boton b) {
        if (b == Navegador::Boton::Grabar)
            grabar();
        else
            mostrar(md_.BD()->estimates().value_or(refdata::EstimaLinealRow{}));
    });
    connect(BotCerrar, &QPushButton::clicked, this, &QDialog::reject);
    mostrar(md_.BD()->estimates().value_or(refdata::EstimaLinealRow{}));
}

void TFormManPorcentajes::mostrar(const refdata::EstimaLinealRow& fila)
{
    for (std::size_t i = 0; i < kPorcentajes.size(); ++i)
        ediciones_[i]->setText(generalNumber(fila.*kPorcentajes[i].valor));
    Actualizar_->setChecked(fila.Actualizar);
}

void TFormManPorcentajes::grabar()
{
    // Starts from a default row, so any field not set below is stored with its default.
    refdata::EstimaLinealRow fila;
    for (std::size_t i = 0; i < kPorcentajes.size(); ++i)
        fila.*kPorcentajes[i].valor = readNumber(ediciones_[i]->text());
    fila.Actualizar = Actualizar_->isChecked();
    // The window closes only when the database accepted the row; on failure it stays open with the
    // values as typed.
    if (grabarEstimaciones(md_, dialogos_, fila))
        accept();
}

// escala_ comes from the configured CPI rounding and is used only by generar. guardada_ is read
// once, here, and is later updated only by grabar.
TFormAutoIPC::TFormAutoIPC(ModuloDatos& md, Dialogos& dialogos, QWidget* parent)
    : QDialog(parent)
    , md_(md)
    , dialogos_(dialogos)
    , escala_(EscalaRedondeo(md.config().RedonIPC))
    , guardada_(md.BD()->estimates().value_or(refdata::EstimaLinealRow{}))
    , EPorcentaje_(edicion("EPorcentaje"))
    , anyos_(nombrado(new QSpinBox, "anyos"))
{
    setObjectName(QStringLiteral("TFormAutoIPC"));
    setWindowTitle(QStringLiteral("Generación automática de IPC,s estimados."));
    // The historical edits get their own filter, with the true flag and the length
    // kLargoHistorico; the edit for the generation percentage gets a default filter further down.
    auto* teclasHistorico = new TeclasNumero(
        this, [](QChar c) { return TeclaPorcentaje(c, true); }, kLargoHistorico);

    auto* rejilla = new QGridLayout;
    rejilla->addWidget(new QLabel(QStringLiteral("Estimación de los porcentajes futuros de:")), 0, 0);
    rejilla->addWidget(new QLabel(QStringLiteral("Cálculo histórico\n% anual")), 0, 1, Qt::AlignHCenter);
    rejilla->addWidget(new QLabel(QStringLiteral("Indices actuales\n% anual")), 0, 3, Qt::AlignHCenter);
    for (std::size_t i = 0; i < kPorcentajes.size(); ++i) {
        const Porcentaje& p = kPorcentajes[i];
        historicos_[i] = edicion(p.edicion);
        teclasHistorico->instalar(historicos_[i]);
        actuales_[i] = edicion(p.campo);
        // The current column is read-only and out of the tab order; only pasar (through
        // mostrarActuales) and a cancel change it.
        actuales_[i]->setReadOnly(true);
        actuales_[i]->setFocusPolicy(Qt::NoFocus);
        rejilla->addWidget(new QLabel(QString::fromUtf8(p.historico)), int(i) + 1, 0);
        rejilla->addWidget(historicos_[i], int(i) + 1, 1);
        rejilla->addWidget(actuales_[i], int(i) + 1, 3);
    }
    auto* BotPasar = boton(QStringLiteral(" pasar históricos a actuales >>>"), "BotPasar");
    rejilla->addWidget(BotPasar, int(kPorcentajes.size()) + 1, 1, 1, 2);
    auto* navegador = new Navegador("DBNavigator1", {Navegador::Boton::Grabar, Navegador::Boton::Cancelar});
    rejilla->addWidget(navegador, int(kPorcentajes.size()) + 1, 3);

    // The generation of estimated indices.
    EPorcentaje_->setText(QStringLiteral("2"));
    (new TeclasNumero(this))->instalar(EPorcentaje_);
    // The generation covers between 1 and 50 years, starting at 1.
    anyos_->setRange(1, 50);
    anyos_->setValue(1);
    auto* BotConfirmar = boton(QStringLiteral("&Generar"), "BotConfirmar", QStringLiteral("Generar ipcs estimados"));
    auto* generacion = new QGridLayout;
    generacion->addWidget(new QLabel(QStringLiteral("Esta opción genera los IPC,s estimados")), 0, 0, 1, 4);
    generacion->addWidget(new QLabel(QStringLiteral(" a partir del último  IPC   'Provisional o Definitivo'")), 1, 0, 1,
                          4);
    generacion->addWidget(new QLabel(QStringLiteral("IPC anual previsto")), 2, 0);
    generacion->addWidget(EPorcentaje_, 2, 1);
    generacion->addWidget(new QLabel(QStringLiteral("Años")), 2, 2);
    generacion->addWidget(anyos_, 2, 3);
    generacion->addWidget(BotConfirmar, 3, 3);

    auto* BotSalir = boton(QStringLiteral("&Salir"), "BotSalir");
    auto* pie = new QHBoxLayout;
    pie->addStretch(1);
    pie->addWidget(BotSalir);

    auto* principal = new QVBoxLayout(this);
    principal->addLayout(rejilla);
    principal->addLayout(generacion);
    principal->addLayout(pie);

    connect(BotPasar, &QPushButton::clicked, this, &TFormAutoIPC::pasar);
    connect(navegador, &Navegador::pulsado, this, [this](Navegador::Boton b) {
        if (b == Navegador::Boton::Grabar) {
            grabar();
        } else {
            // Cancel drops the pending row, so the current column goes back to the stored values.
            pendiente_.reset();
            mostrarActuales();
        }
    });
    connect(BotConfirmar, &QPushButton::clicked, this, &TFormAutoIPC::generar);
    connect(BotSalir, &QPushButton::clicked, this, &QDialog::reject);
}

// showEvent fires on every show, and mostrada_ limits the fill to the first one. Trend messages go
// through dialogos_, so they appear once the window is already visible.
void TFormAutoIPC::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (mostrada_)
        return;
    mostrada_ = true;
    mostrarActuales();
    calcularHistoricos();
}

void TFormAutoIPC::calcularHistoricos()
{
    const refdata::RefData& bd = *md_.BD();
    const TendenciasPension pensiones = TendenciaPensiones(bd);
    // Same order as kPorcentajes: CPI, minimum base, maximum base, minimum pension, maximum
    // pension.
    const Tendencia tendencias[] = {TendenciaIPC(bd), TendenciaMinimo(bd, kTipoGeneral), TendenciaMinimo(bd, kTipoTope),
                                    pensiones.minima, pensiones.maxima};
    // The CPI, the minimum and maximum bases, then both pensions (maximum first).
    for (std::size_t i : {0u, 1u, 2u, 4u, 3u}) {
        for (const QString& m : tendencias[i].mensajes)
            dialogos_.mensaje(m);
        // A trend without a percentage leaves its edit as it was, which is empty on first show.
        if (tendencias[i].porcentaje)
            historicos_[i]->setText(generalNumber(*tendencias[i].porcentaje));
    }
}

void TFormAutoIPC::mostrarActuales()
{
    // A pending row, once passed, takes precedence over the stored row until it is stored or
    // cancelled.
    const refdata::EstimaLinealRow& fila = pendiente_ ? *pendiente_ : guardada_;
    // The previous CPI text lets the proposal be replaced only when the CPI shown actually
    // changes. For example, on first show the edit is empty, so a stored 2.5 replaces the "2". If
    // the user later typed 3 there and a cancel shows the same 2.5, the 3 is kept.
    const QString ipcAntes = actuales_[0]->text();
    for (std::size_t i = 0; i < kPorcentajes.size(); ++i)
        actuales_[i]->setText(generalNumber(fila.*kPorcentajes[i].valor));
    // The CPI percentage shown is the one proposed for the generation.
    if (actuales_[0]->text() != ipcAntes)
        EPorcentaje_->setText(actuales_[0]->text());
}

void TFormAutoIPC::pasar()
{
    // The row starts from the pending or stored row, so Actualizar and any other fields carry over
    // unchanged.
    refdata::EstimaLinealRow fila = pendiente_ ? *pendiente_ : guardada_;
    for (std::size_t i = 0; i < kPorcentajes.size(); ++i) {
        const auto valor = parseNumber(historicos_[i]->text());
        // The pass stops at the first unreadable percentage and focuses that edit; pendiente_
        // keeps its earlier value, so nothing from this pass is kept.
        if (!valor) {
            historicos_[i]->setFocus();
            dialogos_.mensaje(QStringLiteral("El porcentaje introducido no es correcto"));
            return;
        }
        fila.*kPorcentajes[i].valor = *valor;
    }
    pendiente_ = fila;
    mostrarActuales();
}

void TFormAutoIPC::grabar()
{
    // Without a pending row there is nothing to store. When the write fails, pendiente_ is kept,
    // so Grabar can be pressed again.
    if (!pendiente_ || !grabarEstimaciones(md_, dialogos_, *pendiente_))
        return;
    guardada_ = *pendiente_;
    pendiente_.reset();
    // The calculation uses the stored percentages from now on.
    md_.Leer_Porcentajes_estimados();
}

void TFormAutoIPC::generar()
{
    // PrepararGeneracion validates the typed percentage and the number of years, and builds both
    // the confirmation question and the rows to write.
    const Generacion g = PrepararGeneracion(*md_.BD(), EPorcentaje_->text(), anyos_->value(), escala_);
    if (g.rechazo) {
        // An unreadable percentage is typed again; anything else ends the window.
        const bool corregir = g.rechazo->campo != Campo::Ninguno;
        // A rejection naming a field is treated as correctable; the window stays open with the
        // percentage edit focused.
        if (corregir)
            EPorcentaje_->setFocus();
        dialogos_.mensaje(g.rechazo->mensaje);
        if (!corregir)
            reject();
        return;
    }
    // Answering no writes nothing. A failed write is reported. In every case the window then
    // closes.
    if (dialogos_.pregunta(g.pregunta)) {
        try {
            md_.BD()->replaceCpiYears(g.tabla, g.filas);
        } catch (const refdata::DatabaseError& e) {
            dialogos_.mensaje(MensajeNoGrabado(g.tabla, e.message()));
        }
    }
    reject();
}

}  // namespace qv
