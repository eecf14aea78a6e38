/*
 * Runs the retirement simulator dialog: a `Simulacion` value `sim_` holds every input, the input
 * widgets on the left show it, and the result panel on the right shows its evaluation. Each user
 * edit follows the same path. The edit is stored in `sim_`, the rule for that field may refuse it
 * or rewrite other fields, `mostrarEntradas` shows `sim_` again, and `reevaluar` clears the
 * results, evaluates `sim_` against today's date and shows the outcome. The flag `cargando_` mutes
 * the change handlers while code fills the widgets, and `avisando_` mutes them while a message box
 * has the focus. `traspasar` ends the dialog with the data handed over in `traspaso_`, and
 * `reject` ends it with no hand-over.
 */
#include "ui/formsimulador.h"

#include "app/modulodatos.h"
#include "common/texts.h"
#include "engine/coeficientes.h"
#include "engine/cotizacion.h"
#include "simulator/informe.h"
#include "ui/ayuda.h"
#include "ui/controlcampo.h"
#include "ui/controles.h"
#include "ui/impresion.h"
#include "ui/panelresultadosimulador.h"
#include "ui/selectorfecha.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

using namespace simulador;

namespace {

// Which keys a numeric input takes: "." and "," never; "-" not in the days.
const char* const kNumerico = "qvNumerico";
// Set only on `EditDiasCot` in `conectarEntradas`, so `eventFilter` drops "-" there but lets it
// through in the other numeric inputs.
const char* const kSinMenos = "qvSinMenos";

// Blank or all-space text reads as "0" and anything else is trimmed, so "  12 " gives "12" and
// clearing an input stores zero rather than an empty value.
QString textoVacio(const QString& t)
{
    return t.trimmed().isEmpty() ? QStringLiteral("0") : t.trimmed();
}

}  // namespace

TFormSimulador::TFormSimulador(ModuloDatos& md, Dialogos& dialogos, QWidget* parent)
    : QDialog(parent)
    , md_(md)
    , dialogos_(dialogos)
    , sim_(NuevaSimulacion(QDate::currentDate()))
{
    setObjectName(QStringLiteral("TFormSimulador"));
    setWindowTitle(QStringLiteral("Simulador Jubilación Ley 27/2011  (Hechos causantes a partir de 1/1/2013)"));
    auto* v = new QVBoxLayout(this);
    auto* h = new QHBoxLayout;
    h->addWidget(crearDatos(), 1);
    resultado_ = new PanelResultadoSimulador;
    connect(resultado_, &PanelResultadoSimulador::proyeccionPedida, this, &TFormSimulador::proyeccionInversa);
    connect(resultado_, &PanelResultadoSimulador::edadLegalPulsada, this, &TFormSimulador::irAEdadLegal);
    h->addWidget(resultado_, 1);
    v->addLayout(h, 1);
    v->addWidget(crearBotones());

    // Inputs first, then a cleared result side, then the opening view built from an evaluation of
    // the fresh simulation and its retirement date.
    mostrarEntradas();
    limpiarResultados();
    resultado_->mostrarInicio(evaluacionActual().total, sim_.FHCau);
    FNac->setFocus();
}

// Every handler was connected with this window as its context, so this removes each of those
// connections, lambdas included, before the child widgets are destroyed.
TFormSimulador::~TFormSimulador()
{
    // The inputs lose the focus as they go; their handlers must not run on a window half gone.
    for (QObject* hijo : findChildren<QObject*>())
        hijo->disconnect(this);
}

QWidget* TFormSimulador::crearDatos()
{
    auto* caja = new QWidget;
    auto* v = new QVBoxLayout(caja);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(crearDatosVidaLaboral());
    v->addWidget(crearModoCotizacion());
    v->addWidget(crearFechaJubilacion());
    v->addWidget(crearAnticipada());
    v->addWidget(crearDemora());
    v->addStretch(1);
    // Must come after the five groups are built, because it uses line edits created in several of
    // them, such as `ECotDiasMas` and `EditMili`.
    conectarEntradas();
    return caja;
}

QGroupBox* TFormSimulador::crearDatosVidaLaboral()
{
    auto* datos = new QGroupBox(QStringLiteral("Datos"));
    auto* f = new QFormLayout(datos);
    FNac = nombrado(new QLineEdit, "FNac");
    // The mask keeps the slashes fixed, so an untouched field still has text "//" plus blanks; the
    // `FNac` handler strips the slashes to test for empty.
    FNac->setInputMask(QStringLiteral("00/00/0000;_"));
    f->addRow(QStringLiteral("Fecha nacimiento:"), FNac);

    Fecha2Hoy = nombrado(new QLineEdit, "Fecha2Hoy");
    Fecha2Hoy->setInputMask(QStringLiteral("00/00/0000;_"));
    // Stays locked until `LHoy` is clicked, the birth date changes or a refusal points at it; its
    // handler ignores edits while locked.
    Fecha2Hoy->setReadOnly(true);
    // Used as a clickable label: `eventFilter` turns a press on it into unlocking `Fecha2Hoy`.
    LHoy = nombrado(new QLabel, "LHoy");
    LHoy->setCursor(Qt::PointingHandCursor);
    auto* filaHoy = new QHBoxLayout;
    filaHoy->addWidget(LHoy);
    filaHoy->addWidget(Fecha2Hoy);
    f->addRow(QStringLiteral("Fecha informe vida laboral:"), filaHoy);

    Label2 = nombrado(new QLabel, "Label2");
    EditDiasCot = nombrado(new QLineEdit, "EditDiasCot");
    EditAnysCotL40 = nombrado(new QLineEdit, "EditAnysCotL40");
    EditMesosCotL40 = nombrado(new QLineEdit, "EditMesosCotL40");
    auto* filaCot = new QHBoxLayout;
    filaCot->addWidget(EditDiasCot);
    filaCot->addWidget(new QLabel(QStringLiteral("días")));
    filaCot->addWidget(EditAnysCotL40);
    filaCot->addWidget(new QLabel(QStringLiteral("años")));
    filaCot->addWidget(EditMesosCotL40);
    filaCot->addWidget(new QLabel(QStringLiteral("meses")));
    f->addRow(Label2, filaCot);
    ECotAdicional = nombrado(new QLineEdit, "ECotAdicional");
    f->addRow(QStringLiteral("Cotización adicional"), ECotAdicional);

    ENumHijos = nombrado(new QLineEdit, "ENumHijos");
    ECotDiasCH = nombrado(new QLineEdit, "ECotDiasCH");
    auto* ayudaHijos = new QToolButton;
    ayudaHijos->setText(QStringLiteral("?"));
    // The button never takes the focus, so pressing it does not make the input being edited lose
    // focus and fire `editingFinished`.
    ayudaHijos->setFocusPolicy(Qt::NoFocus);
    connect(ayudaHijos, &QToolButton::clicked, this, [this] { ayuda(QStringLiteral("CuidadoHijos")); });
    auto* filaCH = new QHBoxLayout;
    filaCH->addWidget(ENumHijos);
    filaCH->addWidget(new QLabel(QStringLiteral("días:")));
    filaCH->addWidget(ECotDiasCH);
    filaCH->addWidget(ayudaHijos);
    f->addRow(QStringLiteral("Benef. cotización por hijos:"), filaCH);
    return datos;
}

QGroupBox* TFormSimulador::crearModoCotizacion()
{
    auto* modo = new QGroupBox(QStringLiteral("Días de cotización hasta la jubilación"));
    auto* fm = new QGridLayout(modo);
    RCot[0] = nombrado(new QRadioButton(QStringLiteral("Suponer cotización continuada")), "RCot_1");
    RCot[1] = nombrado(new QRadioButton(QStringLiteral("Nº de dias que se cotizarán ")), "RCot_2");
    RCot[2] = nombrado(new QRadioButton(QStringLiteral("Ninguno más")), "RCot_3");
    ECotDiasMas = nombrado(new QLineEdit, "ECotDiasMas");
    fm->addWidget(RCot[0], 0, 0, 1, 2);
    fm->addWidget(RCot[1], 1, 0);
    fm->addWidget(ECotDiasMas, 1, 1);
    fm->addWidget(RCot[2], 2, 0, 1, 2);
    auto* grupoModo = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        // Button ids 1 to 3 match the `ModoCotizacion` values, which `mostrarEntradas` turns back
        // into array indexes 0 to 2.
        grupoModo->addButton(RCot[i], i + 1);
        // `clicked` fires only on user action, not on `setChecked`, so showing `sim_` never writes
        // back into it.
        connect(RCot[i], &QRadioButton::clicked, this, [this, i] {
            sim_.RCot = ModoCotizacion(i + 1);
            reevaluar();
        });
    }
    return modo;
}

QGroupBox* TFormSimulador::crearFechaJubilacion()
{
    auto* jubilacion = new QGroupBox(QStringLiteral("Fecha jubilación"));
    auto* fj = new QGridLayout(jubilacion);
    FHCau = nombrado(new QLineEdit, "FHCau");
    FHCau->setInputMask(QStringLiteral("00/00/0000;_"));
    auto* calendario = nombrado(new QToolButton, "PopupCalBtn");
    calendario->setText(QStringLiteral("Calendario"));
    connect(calendario, &QToolButton::clicked, this, [this] {
        // A cancelled calendar yields no date and leaves the retirement date as it is.
        if (const auto fecha = ElegirFecha(sim_.FHCau, this))
            cambioFHCau(*fecha);
    });
    fj->addWidget(FHCau, 0, 0, 1, 3);
    fj->addWidget(calendario, 0, 3);
    // Each entry gives an object name, a caption and the step that `mover` applies to the
    // retirement date.
    const std::tuple<const char*, const char*, Paso> pasos[] = {
        {"BotMasDia", "+1 día", Paso::MasDia},     {"BotMasMes", "+1 mes", Paso::MasMes},
        {"BotMasAnyo", "+1 año", Paso::MasAnyo},   {"BotMenosDia", "-1 día", Paso::MenosDia},
        {"BotMenosMes", "-1 mes", Paso::MenosMes}, {"BotMenosAnyo", "-1 año", Paso::MenosAnyo},
    };
    int i = 0;
    for (const auto& [nombre, texto, paso] : pasos) {
        auto* b = boton(QString::fromUtf8(texto), nombre);
        connect(b, &QPushButton::clicked, this, [this, paso = paso] { mover(paso); });
        // Three per row: the "+" steps fill row 1 and the "-" steps row 2; for example, index 4
        // ("-1 mes") goes to row 2, column 1.
        fj->addWidget(b, 1 + i / 3, i % 3);
        ++i;
    }
    CKRelacionLaboral =
        nombrado(new QCheckBox(QStringLiteral("Existe extinción relación laboral")), "CKRelacionLaboral");
    connect(CKRelacionLaboral, &QCheckBox::clicked, this, [this](bool on) {
        sim_.CKRelacionLaboral = on;
        reevaluar();
    });
    fj->addWidget(CKRelacionLaboral, 3, 0, 1, 4);
    LSuspension = nombrado(new QLabel(QStringLiteral("Suspensión temporal art. 5 L27/2011")), "LSuspension");
    LSuspension->setStyleSheet(QStringLiteral("color: #c00000;"));
    fj->addWidget(LSuspension, 4, 0, 1, 4);
    return jubilacion;
}

QGroupBox* TFormSimulador::crearAnticipada()
{
    panelAnticipada_ = new QGroupBox(QStringLiteral("Jubilación anticipada"));
    auto* fa = new QFormLayout(panelAnticipada_);
    Cese = nombrado(new QComboBox, "Cese");
    Cese->addItems({QStringLiteral("Voluntario"), QStringLiteral("Involuntario")});
    // Unlike `clicked`, `currentIndexChanged` also fires when `mostrarEntradas` sets the index,
    // hence the `cargando_` test. Index 0 is voluntary and 1 is involuntary.
    connect(Cese, &QComboBox::currentIndexChanged, this, [this](int indice) {
        if (cargando_)
            return;
        sim_.Cese = indice;
        reevaluar();
    });
    fa->addRow(QStringLiteral("Cese:"), Cese);
    Mutualista = nombrado(new QCheckBox(QStringLiteral("Mutualista")), "Mutualista");
    connect(Mutualista, &QCheckBox::clicked, this, [this](bool on) {
        sim_.Mutualista = on;
        reevaluar();
    });
    fa->addRow(Mutualista);
    CKMili = nombrado(new QCheckBox(QStringLiteral("Servicio militar / prestación social")), "CKMili");
    // The count of service days can only be typed while the box is ticked; `mostrarEntradas`
    // applies the same rule from `sim_`.
    connect(CKMili, &QCheckBox::clicked, this, [this](bool on) {
        sim_.CKMili = on;
        EditMili->setEnabled(on);
        reevaluar();
    });
    EditMili = nombrado(new QLineEdit, "EditMili");
    auto* filaMili = new QHBoxLayout;
    filaMili->addWidget(CKMili);
    filaMili->addWidget(EditMili);
    fa->addRow(filaMili);
    return panelAnticipada_;
}

QGroupBox* TFormSimulador::crearDemora()
{
    panelDemora_ = new QGroupBox(QStringLiteral("Jubilación demorada"));
    auto* fd = new QHBoxLayout(panelDemora_);
    Mas65L27 = nombrado(new QSpinBox, "Mas65L27");
    // An empty 0..0 range until an evaluation sets the real maximum in `mostrar`.
    Mas65L27->setRange(0, 0);
    fd->addWidget(Mas65L27);
    fd->addWidget(new QLabel(QStringLiteral("años")));
    const char* bandas[] = {"R65L27_1", "R65L27_2", "R65L27_3"};
    const char* tasas[] = {"2%", "2,75%", "4%"};
    auto* grupoBandas = new QButtonGroup(this);
    for (int b = 0; b < 3; ++b) {
        R65L27[b] = nombrado(new QRadioButton(QString::fromLatin1(tasas[b])), bandas[b]);
        // Ids 1 to 3 are the band numbers stored in `sim_.R65L27`, which `adicionalManual` reads
        // back from the checked button.
        grupoBandas->addButton(R65L27[b], b + 1);
        fd->addWidget(R65L27[b]);
        connect(R65L27[b], &QRadioButton::clicked, this, &TFormSimulador::adicionalManual);
    }
    // `setRange` and `setValue` in `mostrar` also emit `valueChanged`; only a change typed or
    // stepped while the box has focus counts as a manual choice.
    connect(Mas65L27, &QSpinBox::valueChanged, this, [this] {
        if (!cargando_ && Mas65L27->hasFocus())
            adicionalManual();
    });
    return panelDemora_;
}

void TFormSimulador::conectarEntradas()
{
    // Inputs: what the user types goes to the simulation when the input is left.
    const std::pair<QLineEdit*, NumeroIndicado Simulacion::*> numericos[] = {
        {EditDiasCot, &Simulacion::EditDiasCot},         {EditAnysCotL40, &Simulacion::EditAnysCotL40},
        {EditMesosCotL40, &Simulacion::EditMesosCotL40}, {ECotAdicional, &Simulacion::ECotAdicional},
        {ECotDiasMas, &Simulacion::ECotDiasMas},         {ENumHijos, &Simulacion::ENumHijos},
        {ECotDiasCH, &Simulacion::ECotDiasCH},           {EditMili, &Simulacion::EditMili},
    };
    for (const auto& [e, campo] : numericos) {
        e->setProperty(kNumerico, true);
        e->installEventFilter(this);
        connect(e, &QLineEdit::editingFinished, this, [this, e = e, campo = campo] {
            const NumeroIndicado leido = NumeroIndicado::leer(textoVacio(e->text()));
            // Leaving an input without changing its value, or while widgets are being filled or a
            // message is open, does nothing.
            if (cargando_ || avisando_ || (sim_.*campo).texto() == leido.texto())
                return;
            // The three counts are checked before storing; on refusal `mostrarEntradas` puts the
            // stored value back in the input, so the bad text is lost.
            if (e == EditDiasCot || e == EditAnysCotL40 || e == EditMesosCotL40) {
                // Letters or a negative count: the input shows its value again.
                const Campo cuenta = e == EditDiasCot      ? Campo::DiasCotizados
                                     : e == EditAnysCotL40 ? Campo::AnyosCotizados
                                                           : Campo::MesesCotizados;
                if (const ResultadoRegla r = ComprobarCampoCotizacion(cuenta, leido)) {
                    mostrarEntradas();
                    rechazar(r);
                    return;
                }
            }
            // Stored first, because each field rule reads its input from `sim_` and may rewrite
            // other fields.
            sim_.*campo = leido;
            ResultadoRegla r;
            // `ECotAdicional` and `ECotDiasMas` have no rule of their own and go straight to
            // reevaluation.
            if (e == EditDiasCot)
                CambioDiasCot(sim_);
            else if (e == EditAnysCotL40 || e == EditMesosCotL40)
                r = CambioAnysMesesCot(sim_);
            else if (e == ENumHijos)
                r = CambioNumHijos(sim_);
            else if (e == ECotDiasCH)
                r = CambioCotDiasCH(sim_);
            else if (e == EditMili)
                r = CambioEditMili(sim_);
            // Shows whatever the rule changed in `sim_` before any refusal or new evaluation.
            mostrarEntradas();
            if (r) {
                rechazar(r);
                return;
            }
            reevaluar();
        });
    }
    EditDiasCot->setProperty(kSinMenos, true);
    // The date inputs get the filter for Enter-to-next, and `LHoy` gets it for its click.
    for (QWidget* w : {static_cast<QWidget*>(FNac), static_cast<QWidget*>(Fecha2Hoy), static_cast<QWidget*>(FHCau),
                       static_cast<QWidget*>(LHoy)})
        w->installEventFilter(this);
    connect(FNac, &QLineEdit::editingFinished, this, [this] {
        if (cargando_ || avisando_)
            return;
        QString t = FNac->text();
        // `remove` edits the copy `t` in place, so the value itself is read again from the widget;
        // a field with only slashes and blanks stores an empty date.
        sim_.FNac =
            t.remove(QLatin1Char('/')).trimmed().isEmpty() ? FechaIndicada() : FechaIndicada::leer(FNac->text());
        // The `true` makes `reevaluar` unlock `Fecha2Hoy` and move the focus to it after a new
        // birth date.
        reevaluar(true);
    });
    connect(Fecha2Hoy, &QLineEdit::editingFinished, this, [this] {
        // A locked field can still receive focus by Tab, and its focus loss must not run the rule.
        if (cargando_ || avisando_ || Fecha2Hoy->isReadOnly())
            return;
        const ResultadoRegla r = CambioFecha2Hoy(sim_, Fecha2Hoy->text(), QDate::currentDate());
        // Locked again whether the rule accepts or refuses; a refusal unlocks it once more through
        // `rechazar`.
        Fecha2Hoy->setReadOnly(true);
        mostrarEntradas();
        if (r) {
            rechazar(r);
            return;
        }
        reevaluar();
    });
    connect(FHCau, &QLineEdit::editingFinished, this, [this] {
        if (cargando_ || avisando_)
            return;
        const auto fecha = parseDate(FHCau->text());
        // Unreadable text or the same date restores the shown date without reevaluating.
        if (!fecha || *fecha == sim_.FHCau) {
            mostrarEntradas();
            return;
        }
        cambioFHCau(*fecha);
    });
}

QWidget* TFormSimulador::crearBotones()
{
    auto* caja = new QWidget;
    auto* g = new QGridLayout(caja);
    g->setContentsMargins(0, 0, 0, 0);
    auto* calcular = boton(QStringLiteral("Calcular (A fecha de jubilación)"), "BotCalcular");
    connect(calcular, &QPushButton::clicked, this, &TFormSimulador::Calcular);
    auto* minimo = boton(QStringLiteral("Edad mínima jubilación"), "BotCalculoMin");
    // Each search function rewrites `sim_` for its own target and is run through `busqueda`.
    connect(minimo, &QPushButton::clicked, this, [this] { busqueda(&BusquedaEdadMinima); });
    auto* maximo = boton(QStringLiteral("Jubilación máxima (edad/cotización)"), "BotCalc100");
    connect(maximo, &QPushButton::clicked, this, [this] { busqueda(&BusquedaJubilacionMaxima); });
    auto* imprimir = boton(QStringLiteral("Imprime la pantalla"), "BotImprimirPantalla");
    connect(imprimir, &QPushButton::clicked, this, [this] { VisualizarInforme(informe(), this); });
    auto* pdf = boton(QStringLiteral("PDF"), "SpeedButton7");
    connect(pdf, &QPushButton::clicked, this, [this] {
        // The PDF goes to the program folder, named from the current date and time.
        ExportarInformePDF(informe(), md_.paths().program, NombrePDFSimulacion(QDateTime::currentDateTime()),
                           dialogos_);
    });
    auto* nueva = boton(QStringLiteral("Inicia una nueva simulación"), "BorrarTodo");
    connect(nueva, &QPushButton::clicked, this, &TFormSimulador::BorrarTodo);
    auto* pasar = boton(QStringLiteral("Pasa los datos a la pantalla de cálculo"), "BotTraspaso");
    connect(pasar, &QPushButton::clicked, this, &TFormSimulador::traspasar);
    auto* ayudaBoton = boton(QStringLiteral("Ayuda ?"), "BotAyuda");
    connect(ayudaBoton, &QPushButton::clicked, this, [this] { ayuda(QStringLiteral("SupuestosL27")); });
    auto* cerrar = boton(QStringLiteral("Cerrar esta pantalla"), "BotCerrar");
    // Routed to the overridden `reject`, which asks before losing the data.
    connect(cerrar, &QPushButton::clicked, this, &TFormSimulador::reject);
    // Two rows, so that the window fits a small screen.
    int i = 0;
    // Five per row in this order: the first five buttons fill row 0 and the last four row 1;
    // `pdf`, at index 6, lands in row 1, column 1.
    for (QWidget* w :
         std::initializer_list<QWidget*>{calcular, minimo, maximo, pasar, nueva, imprimir, pdf, ayudaBoton, cerrar}) {
        g->addWidget(w, i / 5, i % 5);
        ++i;
    }
    return caja;
}

// ---------------------------------------------------------------------------

Evaluacion TFormSimulador::evaluacionActual()
{
    // Recomputed on every call from `sim_` and today's date; nothing is cached between calls.
    return evaluar(sim_, QDate::currentDate());
}

void TFormSimulador::mostrarEntradas()
{
    // Mutes the handlers whose signals also fire on programmatic changes, such as `Cese`'s
    // `currentIndexChanged`.
    cargando_ = true;
    FNac->setText(sim_.FNac.texto());
    Fecha2Hoy->setText(formatDate(sim_.Fecha2Hoy));
    LHoy->setText(formatDate(sim_.Fecha2Hoy));
    Label2->setText(QStringLiteral("Cotización a ") + formatDate(sim_.Fecha2Hoy));
    EditDiasCot->setText(sim_.EditDiasCot.texto());
    EditAnysCotL40->setText(sim_.EditAnysCotL40.texto());
    EditMesosCotL40->setText(sim_.EditMesosCotL40.texto());
    ECotAdicional->setText(sim_.ECotAdicional.texto());
    // `RCot` holds 1 to 3; for example, mode 2 checks `RCot[1]`.
    RCot[int(sim_.RCot) - 1]->setChecked(true);
    ECotDiasMas->setText(sim_.ECotDiasMas.texto());
    FHCau->setText(formatDate(sim_.FHCau));
    ENumHijos->setText(sim_.ENumHijos.texto());
    ECotDiasCH->setText(sim_.ECotDiasCH.texto());
    Mutualista->setChecked(sim_.Mutualista);
    Cese->setCurrentIndex(sim_.Cese);
    CKMili->setChecked(sim_.CKMili);
    EditMili->setText(sim_.EditMili.texto());
    EditMili->setEnabled(sim_.CKMili);
    CKRelacionLaboral->setChecked(sim_.CKRelacionLaboral);
    cargando_ = false;
}

void TFormSimulador::limpiarResultados()
{
    cargando_ = true;
    resultado_->limpiar();
    Mas65L27->setRange(0, 0);
    R65L27[0]->setChecked(true);
    // With no evaluation to ask, the suspension notice is worked out from the retirement date
    // alone.
    LSuspension->setVisible(EnSuspensionArt5(sim_.FHCau));
    cargando_ = false;
}

void TFormSimulador::mostrar(const Evaluacion& e)
{
    cargando_ = true;
    // The second argument tells the panel whether any child-care days were entered, read as a
    // number.
    resultado_->mostrar(e, sim_.ECotDiasCH.leido() > 0);
    LSuspension->setVisible(e.suspensionArt5);
    panelAnticipada_->setEnabled(e.anticipadaHabilitada);
    panelDemora_->setEnabled(e.demoraHabilitada);
    // A negative maximum from the evaluation is clamped, so the range never turns inverted.
    Mas65L27->setRange(0, std::max(e.Mas65L27Max, 0));
    Mas65L27->setValue(e.Mas65L27);
    R65L27[e.R65L27 - 1]->setChecked(true);
    cargando_ = false;
}

void TFormSimulador::rechazar(const ResultadoRegla& r)
{
    if (!r || avisando_)
        return;
    avisando_ = true;
    dialogos_.mensaje(r->mensaje);
    avisando_ = false;
    if (r->campo == Campo::Ninguno)
        return;
    // Found by object name, so `nombreDeControl` must return the names given with `nombrado` when
    // the widgets were built.
    if (auto* w = findChild<QWidget*>(nombreDeControl(r->campo))) {
        // The report date is locked by default and must be unlocked to be corrected.
        if (auto* e = qobject_cast<QLineEdit*>(w); e && e == Fecha2Hoy)
            e->setReadOnly(false);
        w->setFocus();
    }
}

void TFormSimulador::reevaluar(bool desdeFNac)
{
    // Old results go first, so a refusal below leaves an empty result side rather than stale
    // figures.
    limpiarResultados();
    mostrarEntradas();
    // The birth-date rule may rewrite `sim_`, so the inputs are shown again before its refusal.
    if (ResultadoRegla r = SalirFNac(sim_)) {
        mostrarEntradas();
        rechazar(r);
        return;
    }
    if (desdeFNac) {
        Fecha2Hoy->setReadOnly(false);
        Fecha2Hoy->setFocus();
    }
    mostrarEntradas();
    const Evaluacion e = evaluacionActual();
    // `adicionalManual` sets this just before calling here, and it is cleared only after the
    // evaluation above has used it, so a manual band or year count holds for that one evaluation.
    sim_.AdicionalManual = false;
    mostrar(e);
    // Shown after the results are on screen; an empty result does nothing in `rechazar`.
    rechazar(e.rechazo);
}

void TFormSimulador::Calcular()
{
    reevaluar();
}

void TFormSimulador::busqueda(ResultadoBusqueda (*buscar)(Simulacion&, const QDate&))
{
    // The searches are refused without a birth date, before the search function touches `sim_`.
    if (sim_.FNac.texto().isEmpty()) {
        rechazar(Rechazo{QStringLiteral("Debe introducir la fecha de nacimiento"), Campo::FechaNacimiento});
        return;
    }
    const ResultadoBusqueda r = buscar(sim_, QDate::currentDate());
    // The search has already changed `sim_`; recalculating shows the new state, and the note is
    // added afterwards so that the clearing inside `Calcular` does not remove it.
    Calcular();
    resultado_->anotar(r.memInfo);
    rechazar(r.aviso);
}

void TFormSimulador::cambioFHCau(const QDate& fecha)
{
    // On refusal the inputs are restored from `sim_` and no reevaluation runs.
    if (ResultadoRegla r = CambioFHCau(sim_, fecha)) {
        mostrarEntradas();
        rechazar(r);
        return;
    }
    reevaluar();
}

void TFormSimulador::mover(Paso paso)
{
    const ResultadoRegla r = MoverFHCau(sim_, paso);
    // Reevaluates even when the step was refused, then shows the refusal over the new results.
    reevaluar();
    rechazar(r);
}

void TFormSimulador::proyeccionInversa()
{
    // Works from the total days that the result panel currently shows.
    const ResultadoRegla r = ProyeccionInversa(sim_, resultado_->diasTotales());
    if (r) {
        rechazar(r);
        return;
    }
    resultado_->cerrarProyeccion();
    reevaluar();
}

void TFormSimulador::irAEdadLegal()
{
    const Evaluacion e = evaluacionActual();
    // Only when the evaluation produced a legal-age date; it then goes through the same date rules
    // as a typed date.
    if (e.FHCauFicticia.isValid())
        cambioFHCau(e.FHCauFicticia);
}

void TFormSimulador::adicionalManual()
{
    if (cargando_)
        return;
    sim_.AdicionalManual = true;
    sim_.Mas65L27 = Mas65L27->value();
    for (int b = 0; b < 3; ++b) {
        if (R65L27[b]->isChecked())
            sim_.R65L27 = b + 1;
    }
    reevaluar();
}

void TFormSimulador::BorrarTodo()
{
    if (!dialogos_.pregunta(QStringLiteral("¿Seguro que quiere borrar los datos introducidos?")))
        return;
    // The new simulation keeps the contribution mode, the employment-end tick and the service days
    // from the old one, with today as the retirement date.
    Simulacion nueva = NuevaSimulacion(QDate::currentDate());
    nueva.FHCau = QDate::currentDate();
    nueva.RCot = sim_.RCot;
    nueva.CKRelacionLaboral = sim_.CKRelacionLaboral;
    nueva.EditMili = sim_.EditMili;
    sim_ = nueva;
    mostrarEntradas();
    limpiarResultados();
    FNac->setFocus();
}

void TFormSimulador::traspasar()
{
    if (sim_.FNac.texto().isEmpty()) {
        rechazar(Rechazo{QStringLiteral("Introduzca la fecha de nacimiento"), Campo::FechaNacimiento});
        return;
    }
    if (!dialogos_.pregunta(QStringLiteral("¿Desea cerrar esta pantalla y pasar los datos al módulo de cálculo?")))
        return;
    // The hand-over carries both the inputs and a fresh evaluation of them; `accept` then ends the
    // dialog.
    traspaso_ = Traspaso(sim_, evaluacionActual());
    accept();
}

void TFormSimulador::reject()
{
    // Asks only once a birth date is entered; with no birth date it closes at once. Escape reaches
    // this as well.
    if (!sim_.FNac.texto().isEmpty()
        && !dialogos_.pregunta(QStringLiteral("¿Seguro que quiere salir. Se perderán los datos introducidos?")))
        return;
    // Makes sure the caller takes no data, even after an earlier hand-over was built.
    traspaso_.traspasar = false;
    QDialog::reject();
}

InformeSimulacion TFormSimulador::informe()
{
    // Recalculates first, so the report is built from an evaluation and result panel that match
    // the current inputs.
    Calcular();
    return ConstruirInformeSimulacion(sim_, evaluacionActual(), resultado_->memInfo(), QDate::currentDate());
}

void TFormSimulador::ayuda(const QString& tema)
{
    // When the page cannot be shown, the message names the page that was looked for.
    if (!MostrarAyuda(tema, md_.paths().carpetaEnviada(), this))
        dialogos_.mensaje(QStringLiteral("No se encuentra la página de ayuda: ")
                          + paginaAyuda(tema, md_.paths().carpetaEnviada()));
}

bool TFormSimulador::eventFilter(QObject* objeto, QEvent* evento)
{
    // Clicking the date label unlocks the report date and moves into it.
    if (evento->type() == QEvent::MouseButtonPress && objeto == LHoy) {
        Fecha2Hoy->setReadOnly(false);
        Fecha2Hoy->setFocus();
        return true;
    }
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    // Enter and Return act like Tab and are consumed, so they never reach the dialog's default
    // button.
    if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
        focusNextChild();
        return true;
    }
    if (objeto->property(kNumerico).toBool()) {
        const QString t = tecla->text();
        // The counts are whole numbers, so decimal separators are swallowed in every numeric
        // input, and "-" only where `kSinMenos` is set.
        if (t == QLatin1String(".") || t == QLatin1String(",")
            || (t == QLatin1String("-") && objeto->property(kSinMenos).toBool()))
            return true;
        // Typing "a" in the days input jumps to the years input instead of entering the letter.
        if (objeto == EditDiasCot && (t == QLatin1String("a") || t == QLatin1String("A"))) {
            EditAnysCotL40->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

}  // namespace qv
