#include "ui/formsimulador.h"

#include "app/modulodatos.h"
#include "common/texts.h"
#include "engine/coeficientes.h"
#include "engine/cotizacion.h"
#include "simulator/informe.h"
#include "ui/ayuda.h"
#include "ui/controles.h"
#include "ui/impresion.h"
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
const char* const kSinMenos = "qvSinMenos";

QLineEdit* soloLectura(const char* nombre)
{
    auto* e = nombrado(new QLineEdit, nombre);
    e->setReadOnly(true);
    return e;
}

QString colorDe(ColorImporte c)
{
    switch (c) {
    case ColorImporte::Verde:
        return QStringLiteral("color: #008000;");
    case ColorImporte::Rojo:
        return QStringLiteral("color: #c00000;");
    case ColorImporte::Azul:
        break;
    }
    return QStringLiteral("color: #0000c0;");
}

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
    h->addWidget(crearResultado(), 1);
    v->addLayout(h, 1);
    v->addWidget(crearBotones());

    mostrarEntradas();
    limpiarResultados();
    const Evaluacion e = evaluacionActual();
    EditCotFicticia->setText(QString::number(e.total.EditCotFicticia));
    EditTotDiesCot->setText(QString::number(e.total.EditTotDiesCot));
    FHCauFicticia->setText(formatDate(sim_.FHCau));
    FNac->setFocus();
}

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

    auto* datos = new QGroupBox(QStringLiteral("Datos"));
    auto* f = new QFormLayout(datos);
    FNac = nombrado(new QLineEdit, "FNac");
    FNac->setInputMask(QStringLiteral("00/00/0000;_"));
    f->addRow(QStringLiteral("Fecha nacimiento:"), FNac);

    Fecha2Hoy = nombrado(new QLineEdit, "Fecha2Hoy");
    Fecha2Hoy->setInputMask(QStringLiteral("00/00/0000;_"));
    Fecha2Hoy->setReadOnly(true);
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
    ayudaHijos->setFocusPolicy(Qt::NoFocus);
    connect(ayudaHijos, &QToolButton::clicked, this, [this] { ayuda(QStringLiteral("CuidadoHijos")); });
    auto* filaCH = new QHBoxLayout;
    filaCH->addWidget(ENumHijos);
    filaCH->addWidget(new QLabel(QStringLiteral("días:")));
    filaCH->addWidget(ECotDiasCH);
    filaCH->addWidget(ayudaHijos);
    f->addRow(QStringLiteral("Benef. cotización por hijos:"), filaCH);
    v->addWidget(datos);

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
        grupoModo->addButton(RCot[i], i + 1);
        connect(RCot[i], &QRadioButton::clicked, this, [this, i] {
            sim_.RCot = ModoCotizacion(i + 1);
            reevaluar();
        });
    }
    v->addWidget(modo);

    auto* jubilacion = new QGroupBox(QStringLiteral("Fecha jubilación"));
    auto* fj = new QGridLayout(jubilacion);
    FHCau = nombrado(new QLineEdit, "FHCau");
    FHCau->setInputMask(QStringLiteral("00/00/0000;_"));
    auto* calendario = nombrado(new QToolButton, "PopupCalBtn");
    calendario->setText(QStringLiteral("Calendario"));
    connect(calendario, &QToolButton::clicked, this, [this] {
        if (const auto fecha = ElegirFecha(sim_.FHCau, this))
            cambioFHCau(*fecha);
    });
    fj->addWidget(FHCau, 0, 0, 1, 3);
    fj->addWidget(calendario, 0, 3);
    const std::tuple<const char*, const char*, Paso> pasos[] = {
        {"BotMasDia", "+1 día", Paso::MasDia},     {"BotMasMes", "+1 mes", Paso::MasMes},
        {"BotMasAnyo", "+1 año", Paso::MasAnyo},   {"BotMenosDia", "-1 día", Paso::MenosDia},
        {"BotMenosMes", "-1 mes", Paso::MenosMes}, {"BotMenosAnyo", "-1 año", Paso::MenosAnyo},
    };
    int i = 0;
    for (const auto& [nombre, texto, paso] : pasos) {
        auto* b = boton(QString::fromUtf8(texto), nombre);
        connect(b, &QPushButton::clicked, this, [this, paso = paso] { mover(paso); });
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
    v->addWidget(jubilacion);

    panelAnticipada_ = new QGroupBox(QStringLiteral("Jubilación anticipada"));
    auto* fa = new QFormLayout(panelAnticipada_);
    Cese = nombrado(new QComboBox, "Cese");
    Cese->addItems({QStringLiteral("Voluntario"), QStringLiteral("Involuntario")});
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
    v->addWidget(panelAnticipada_);

    panelDemora_ = new QGroupBox(QStringLiteral("Jubilación demorada"));
    auto* fd = new QHBoxLayout(panelDemora_);
    Mas65L27 = nombrado(new QSpinBox, "Mas65L27");
    Mas65L27->setRange(0, 0);
    fd->addWidget(Mas65L27);
    fd->addWidget(new QLabel(QStringLiteral("años")));
    const char* bandas[] = {"R65L27_1", "R65L27_2", "R65L27_3"};
    const char* tasas[] = {"2%", "2,75%", "4%"};
    auto* grupoBandas = new QButtonGroup(this);
    for (int b = 0; b < 3; ++b) {
        R65L27[b] = nombrado(new QRadioButton(QString::fromLatin1(tasas[b])), bandas[b]);
        grupoBandas->addButton(R65L27[b], b + 1);
        fd->addWidget(R65L27[b]);
        connect(R65L27[b], &QRadioButton::clicked, this, &TFormSimulador::adicionalManual);
    }
    connect(Mas65L27, &QSpinBox::valueChanged, this, [this] {
        if (!cargando_ && Mas65L27->hasFocus())
            adicionalManual();
    });
    v->addWidget(panelDemora_);
    v->addStretch(1);

    // Inputs: what the user types goes to the simulation when the input is left.
    const std::pair<QLineEdit*, QString Simulacion::*> numericos[] = {
        {EditDiasCot, &Simulacion::EditDiasCot},         {EditAnysCotL40, &Simulacion::EditAnysCotL40},
        {EditMesosCotL40, &Simulacion::EditMesosCotL40}, {ECotAdicional, &Simulacion::ECotAdicional},
        {ECotDiasMas, &Simulacion::ECotDiasMas},         {ENumHijos, &Simulacion::ENumHijos},
        {ECotDiasCH, &Simulacion::ECotDiasCH},           {EditMili, &Simulacion::EditMili},
    };
    for (const auto& [e, campo] : numericos) {
        e->setProperty(kNumerico, true);
        e->installEventFilter(this);
        connect(e, &QLineEdit::editingFinished, this, [this, e = e, campo = campo] {
            if (cargando_ || avisando_ || sim_.*campo == textoVacio(e->text()))
                return;
            if (e == EditDiasCot || e == EditAnysCotL40 || e == EditMesosCotL40) {
                // Letters or a negative count: the input shows its value again.
                if (const ResultadoRegla r = ComprobarCampoCotizacion(e->objectName(), textoVacio(e->text()))) {
                    mostrarEntradas();
                    rechazar(r);
                    return;
                }
            }
            sim_.*campo = textoVacio(e->text());
            ResultadoRegla r;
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
            mostrarEntradas();
            if (r) {
                rechazar(r);
                return;
            }
            reevaluar();
        });
    }
    EditDiasCot->setProperty(kSinMenos, true);
    for (QWidget* w : {static_cast<QWidget*>(FNac), static_cast<QWidget*>(Fecha2Hoy), static_cast<QWidget*>(FHCau),
                       static_cast<QWidget*>(LHoy)})
        w->installEventFilter(this);
    connect(FNac, &QLineEdit::editingFinished, this, [this] {
        if (cargando_ || avisando_)
            return;
        QString t = FNac->text();
        sim_.FNac = t.remove(QLatin1Char('/')).trimmed().isEmpty() ? QString() : FNac->text();
        reevaluar(true);
    });
    connect(Fecha2Hoy, &QLineEdit::editingFinished, this, [this] {
        if (cargando_ || avisando_ || Fecha2Hoy->isReadOnly())
            return;
        const ResultadoRegla r = CambioFecha2Hoy(sim_, Fecha2Hoy->text(), QDate::currentDate());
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
        if (!fecha || *fecha == sim_.FHCau) {
            mostrarEntradas();
            return;
        }
        cambioFHCau(*fecha);
    });
    return caja;
}

QWidget* TFormSimulador::crearResultado()
{
    auto* caja = new QWidget;
    auto* v = new QVBoxLayout(caja);
    v->setContentsMargins(0, 0, 0, 0);

    auto* total = new QGroupBox(QStringLiteral("Total Cotizado:  (a fecha jubilación)"));
    auto* g = new QGridLayout(total);
    EditCotFicticia = soloLectura("EditCotFicticia");
    g->addWidget(new QLabel(QStringLiteral("Días hasta la jubilación:")), 0, 0);
    g->addWidget(EditCotFicticia, 0, 1);
    LTotalDias_ = new QLabel(QStringLiteral("Total días:"));
    LTotalDias_->installEventFilter(this);
    EditTotDiesCot = soloLectura("EditTotDiesCot");
    EditTotDiesCot->installEventFilter(this);
    BotCalculReverso = boton(QStringLiteral("Calcular cotización a fecha informe"), "BotCalculReverso");
    BotCalculReverso->setVisible(false);
    connect(BotCalculReverso, &QPushButton::clicked, this, &TFormSimulador::proyeccionInversa);
    EditTotAnysCot = soloLectura("EditTotAnysCot");
    EditTotMesosCot = soloLectura("EditTotMesosCot");
    g->addWidget(LTotalDias_, 1, 0);
    g->addWidget(EditTotDiesCot, 1, 1);
    g->addWidget(EditTotAnysCot, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("años")), 1, 3);
    g->addWidget(EditTotMesosCot, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("meses")), 1, 5);
    g->addWidget(BotCalculReverso, 2, 0, 1, 6);
    LTotDiasCH = nombrado(new QLabel, "LTotDiasCH");
    LTotAnysCH = nombrado(new QLabel, "LTotAnysCH");
    LTotMesosCH = nombrado(new QLabel, "LTotMesosCH");
    g->addWidget(LTotDiasCH, 3, 1);
    g->addWidget(LTotAnysCH, 3, 2);
    g->addWidget(LTotMesosCH, 3, 4);
    EditAnysCoef = soloLectura("EditAnysCoef");
    EditAnysPorcen = soloLectura("EditAnysPorcen");
    g->addWidget(new QLabel(QStringLiteral("Años coef.:")), 4, 0);
    g->addWidget(EditAnysCoef, 4, 1);
    g->addWidget(new QLabel(QStringLiteral("Años porc.:")), 4, 2);
    g->addWidget(EditAnysPorcen, 4, 3);
    v->addWidget(total);

    auto* edad = new QGroupBox(QStringLiteral("Edad"));
    auto* fe = new QGridLayout(edad);
    EditEdad = soloLectura("EditEdad");
    AnysiMesos = nombrado(new QLabel, "AnysiMesos");
    LEdatAnys = nombrado(new QLabel, "LEdatAnys");
    LEdatMesos = nombrado(new QLabel, "LEdatMesos");
    fe->addWidget(new QLabel(QStringLiteral("Edad:")), 0, 0);
    fe->addWidget(EditEdad, 0, 1);
    fe->addWidget(AnysiMesos, 0, 2, 1, 2);
    fe->addWidget(LEdatAnys, 1, 1);
    fe->addWidget(LEdatMesos, 1, 2);
    LEdadLegal_ = new QLabel(QStringLiteral("Edad legal jubilación"));
    LEdadLegal_->setCursor(Qt::PointingHandCursor);
    LEdadLegal_->installEventFilter(this);
    LJubilacionLegal = nombrado(new QLabel, "LJubilacionLegal");
    FHCauFicticia = soloLectura("FHCauFicticia");
    FHCauFicticia->setVisible(false);
    fe->addWidget(LEdadLegal_, 2, 0);
    fe->addWidget(LJubilacionLegal, 2, 1, 1, 2);
    fe->addWidget(FHCauFicticia, 2, 3);
    LTFaltan = nombrado(new QLabel, "LTFaltan");
    LFaltan = nombrado(new QLabel, "LFaltan");
    fe->addWidget(LTFaltan, 3, 0, 1, 2);
    fe->addWidget(LFaltan, 3, 2, 1, 2);
    v->addWidget(edad);

    auto* resultado = new QGroupBox(QStringLiteral("Resultado"));
    auto* fr = new QGridLayout(resultado);
    EditCoef = soloLectura("EditCoef");
    EditPorcen = soloLectura("EditPorcen");
    EditCoef->setVisible(false);
    EditPorcen->setVisible(false);
    LWCoef = nombrado(new QLabel, "LWCoef");
    LWPorcen = nombrado(new QLabel, "LWPorcen");
    LPAdic_ = new QLabel(QStringLiteral("P.Adic."));
    LPA = nombrado(new QLabel, "LPA");
    LPA2 = nombrado(new QLabel, "LPA2");
    LPorPA = nombrado(new QLabel, "LPorPA");
    LiteralMas65 = nombrado(new QLabel, "LiteralMas65");
    LCoefResul = nombrado(new QLabel, "LCoefResul");
    LCuentas = nombrado(new QLabel, "LCuentas");
    QFont negrita = LCoefResul->font();
    negrita.setBold(true);
    negrita.setPointSizeF(negrita.pointSizeF() * 1.3);
    LCoefResul->setFont(negrita);
    fr->addWidget(new QLabel(QStringLiteral("Coeficiente reductor:")), 0, 0);
    fr->addWidget(LWCoef, 0, 1);
    fr->addWidget(EditCoef, 0, 2);
    fr->addWidget(new QLabel(QStringLiteral("Porcentaje cotización:")), 1, 0);
    fr->addWidget(LWPorcen, 1, 1);
    fr->addWidget(EditPorcen, 1, 2);
    fr->addWidget(new QLabel(QStringLiteral("Porcentaje adicional:")), 2, 0);
    fr->addWidget(LPA, 2, 1);
    fr->addWidget(LPAdic_, 3, 0);
    fr->addWidget(LPorPA, 3, 1);
    fr->addWidget(LPA2, 3, 2);
    fr->addWidget(LiteralMas65, 4, 0, 1, 3);
    fr->addWidget(new QLabel(QStringLiteral("Porcentaje final:")), 5, 0);
    fr->addWidget(LCoefResul, 5, 1);
    fr->addWidget(LCuentas, 6, 0, 1, 3);
    v->addWidget(resultado);

    Historial = nombrado(new QListWidget, "Historial");
    MemInfo = nombrado(new QListWidget, "MemInfo");
    MemInfo->setMaximumHeight(100);
    v->addWidget(Historial, 1);
    v->addWidget(MemInfo);
    return caja;
}

QWidget* TFormSimulador::crearBotones()
{
    auto* caja = new QWidget;
    auto* g = new QGridLayout(caja);
    g->setContentsMargins(0, 0, 0, 0);
    auto* calcular = boton(QStringLiteral("Calcular (A fecha de jubilación)"), "BotCalcular");
    connect(calcular, &QPushButton::clicked, this, &TFormSimulador::Calcular);
    auto* minimo = boton(QStringLiteral("Edad mínima jubilación"), "BotCalculoMin");
    connect(minimo, &QPushButton::clicked, this, [this] { busqueda(&BusquedaEdadMinima); });
    auto* maximo = boton(QStringLiteral("Jubilación máxima (edad/cotización)"), "BotCalc100");
    connect(maximo, &QPushButton::clicked, this, [this] { busqueda(&BusquedaJubilacionMaxima); });
    auto* imprimir = boton(QStringLiteral("Imprime la pantalla"), "BotImprimirPantalla");
    connect(imprimir, &QPushButton::clicked, this, [this] { VisualizarInforme(informe(), this); });
    auto* pdf = boton(QStringLiteral("PDF"), "SpeedButton7");
    connect(pdf, &QPushButton::clicked, this, [this] {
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
    connect(cerrar, &QPushButton::clicked, this, &TFormSimulador::reject);
    // Two rows, so that the window fits a small screen.
    int i = 0;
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
    return evaluar(sim_, QDate::currentDate());
}

void TFormSimulador::mostrarEntradas()
{
    cargando_ = true;
    FNac->setText(sim_.FNac);
    Fecha2Hoy->setText(formatDate(sim_.Fecha2Hoy));
    LHoy->setText(formatDate(sim_.Fecha2Hoy));
    Label2->setText(QStringLiteral("Cotización a ") + formatDate(sim_.Fecha2Hoy));
    EditDiasCot->setText(sim_.EditDiasCot);
    EditAnysCotL40->setText(sim_.EditAnysCotL40);
    EditMesosCotL40->setText(sim_.EditMesosCotL40);
    ECotAdicional->setText(sim_.ECotAdicional);
    RCot[int(sim_.RCot) - 1]->setChecked(true);
    ECotDiasMas->setText(sim_.ECotDiasMas);
    FHCau->setText(formatDate(sim_.FHCau));
    ENumHijos->setText(sim_.ENumHijos);
    ECotDiasCH->setText(sim_.ECotDiasCH);
    Mutualista->setChecked(sim_.Mutualista);
    Cese->setCurrentIndex(sim_.Cese);
    CKMili->setChecked(sim_.CKMili);
    EditMili->setText(sim_.EditMili);
    EditMili->setEnabled(sim_.CKMili);
    CKRelacionLaboral->setChecked(sim_.CKRelacionLaboral);
    cargando_ = false;
}

void TFormSimulador::limpiarResultados()
{
    cargando_ = true;
    EditCoef->setText(QStringLiteral("0"));
    EditPorcen->setText(QStringLiteral("0"));
    Mas65L27->setRange(0, 0);
    R65L27[0]->setChecked(true);
    for (QLabel* l : {LWCoef, LWPorcen, LPA})
        l->setText(QStringLiteral("0,00"));
    LCoefResul->setText(QStringLiteral("0,0000"));
    for (QLabel* l : {LPA2, LPorPA, LiteralMas65, LCuentas, LFaltan, AnysiMesos, LJubilacionLegal})
        l->clear();
    LPAdic_->setVisible(false);
    LTFaltan->setVisible(false);
    LSuspension->setVisible(sim_.FHCau < kFinSuspensionArt5);
    Historial->clear();
    MemInfo->clear();
    memInfo_.clear();
    cargando_ = false;
}

void TFormSimulador::mostrar(const Evaluacion& e)
{
    cargando_ = true;
    const TotalCotizacion& t = e.total;
    EditCotFicticia->setText(QString::number(t.EditCotFicticia));
    EditTotDiesCot->setText(QString::number(t.EditTotDiesCot));
    EditTotAnysCot->setText(formatNumber(t.EditTotAnysCot, u"##0"));
    EditTotMesosCot->setText(formatNumber(t.EditTotMesosCot, u"##0"));
    const bool ch = readNumber(sim_.ECotDiasCH) > 0;
    LTotDiasCH->setText(QString::number(t.LTotDiasCH));
    LTotAnysCH->setText(QString::number(t.LTotAnysCH));
    LTotMesosCH->setText(QString::number(t.LTotMesosCH));
    for (QLabel* l : {LTotDiasCH, LTotAnysCH, LTotMesosCH})
        l->setVisible(ch);
    EditAnysCoef->setText(QString::number(t.EditTotAnysCot));
    EditAnysPorcen->setText(QString::number(t.EditTotAnysCot));
    EditEdad->setText(e.EditEdad);
    AnysiMesos->setText(e.edad.texto);
    LEdatAnys->setText(QString::number(e.edad.anys));
    LEdatMesos->setText(QString::number(e.edad.meses));
    FHCauFicticia->setText(formatDate(e.FHCauFicticia));
    LEdadLegal_->setToolTip(QStringLiteral("Fecha legal jubilación: ") + formatDate(e.FHCauFicticia));
    LJubilacionLegal->setText(e.LJubilacionLegal);
    LTFaltan->setText(e.LTFaltan);
    LTFaltan->setVisible(true);
    LFaltan->setText(e.LFaltan);
    LSuspension->setVisible(e.LSuspension);
    panelAnticipada_->setEnabled(e.anticipadaHabilitada);
    panelDemora_->setEnabled(e.demoraHabilitada);

    EditCoef->setText(generalNumber(e.CoefEdad));
    EditPorcen->setText(generalNumber(e.PorcenCot));
    LWCoef->setText(e.LWCoef);
    LWPorcen->setText(e.LWPorcen);
    Mas65L27->setRange(0, std::max(e.Mas65L27Max, 0));
    Mas65L27->setValue(e.Mas65L27);
    R65L27[e.R65L27 - 1]->setChecked(true);
    LPA->setText(e.LPA);
    LPA2->setText(e.LPA2);
    LPorPA->setText(e.LPorPA);
    LiteralMas65->setText(e.LiteralMas65);
    for (QWidget* w : {static_cast<QWidget*>(LPAdic_), static_cast<QWidget*>(LPorPA), static_cast<QWidget*>(LPA2),
                       static_cast<QWidget*>(LiteralMas65)})
        w->setVisible(e.verAdicional);
    LCoefResul->setText(e.LCoefResul);
    LCuentas->setText(e.LCuentas);
    LCuentas->setStyleSheet(colorDe(e.colorCuentas));
    Historial->clear();
    Historial->addItems(e.historial.lineas);
    memInfo_ = e.historial.memInfo;
    MemInfo->clear();
    MemInfo->addItems(memInfo_);
    cargando_ = false;
}

void TFormSimulador::rechazar(const ResultadoRegla& r)
{
    if (!r || avisando_)
        return;
    avisando_ = true;
    dialogos_.mensaje(r->mensaje);
    avisando_ = false;
    if (r->campo.isEmpty())
        return;
    if (auto* w = findChild<QWidget*>(r->campo)) {
        if (auto* e = qobject_cast<QLineEdit*>(w); e && e == Fecha2Hoy)
            e->setReadOnly(false);
        w->setFocus();
    }
}

void TFormSimulador::reevaluar(bool desdeFNac)
{
    limpiarResultados();
    mostrarEntradas();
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
    sim_.AdicionalManual = false;
    mostrar(e);
    rechazar(e.rechazo);
}

void TFormSimulador::Calcular()
{
    reevaluar();
}

void TFormSimulador::busqueda(ResultadoBusqueda (*buscar)(Simulacion&, const QDate&))
{
    if (sim_.FNac.isEmpty()) {
        rechazar(Rechazo{QStringLiteral("Debe introducir la fecha de nacimiento"), QStringLiteral("FNac")});
        return;
    }
    const ResultadoBusqueda r = buscar(sim_, QDate::currentDate());
    Calcular();
    memInfo_ << r.memInfo;
    MemInfo->addItems(r.memInfo);
    rechazar(r.aviso);
}

void TFormSimulador::cambioFHCau(const QDate& fecha)
{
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
    reevaluar();
    rechazar(r);
}

void TFormSimulador::proyeccionInversa()
{
    const ResultadoRegla r = ProyeccionInversa(sim_, int(readNumber(EditTotDiesCot->text())));
    if (r) {
        rechazar(r);
        return;
    }
    EditTotDiesCot->setReadOnly(true);
    BotCalculReverso->setVisible(false);
    reevaluar();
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
    if (sim_.FNac.isEmpty()) {
        rechazar(Rechazo{QStringLiteral("Introduzca la fecha de nacimiento"), QStringLiteral("FNac")});
        return;
    }
    if (!dialogos_.pregunta(QStringLiteral("¿Desea cerrar esta pantalla y pasar los datos al módulo de cálculo?")))
        return;
    traspaso_ = Traspaso(sim_, evaluacionActual());
    accept();
}

void TFormSimulador::reject()
{
    if (!sim_.FNac.isEmpty()
        && !dialogos_.pregunta(QStringLiteral("¿Seguro que quiere salir. Se perderán los datos introducidos?")))
        return;
    traspaso_.traspasar = false;
    QDialog::reject();
}

InformeSimulacion TFormSimulador::informe()
{
    Calcular();
    return ConstruirInformeSimulacion(sim_, evaluacionActual(), memInfo_, QDate::currentDate());
}

void TFormSimulador::ayuda(const QString& tema)
{
    if (!MostrarAyuda(tema, md_.paths().carpetaEnviada(), this))
        dialogos_.mensaje(QStringLiteral("No se encuentra la página de ayuda: ")
                          + paginaAyuda(tema, md_.paths().carpetaEnviada()));
}

bool TFormSimulador::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::MouseButtonPress && objeto == LHoy) {
        Fecha2Hoy->setReadOnly(false);
        Fecha2Hoy->setFocus();
        return true;
    }
    if (evento->type() == QEvent::MouseButtonPress && objeto == LEdadLegal_) {
        const Evaluacion e = evaluacionActual();
        if (e.FHCauFicticia.isValid())
            cambioFHCau(e.FHCauFicticia);
        return true;
    }
    if (evento->type() == QEvent::MouseButtonDblClick && objeto == LEdadLegal_) {
        FHCauFicticia->setVisible(!FHCauFicticia->isVisible());
        return true;
    }
    if (evento->type() == QEvent::MouseButtonDblClick && objeto == LTotalDias_) {
        const bool abrir = EditTotDiesCot->isReadOnly();
        EditTotDiesCot->setReadOnly(!abrir);
        BotCalculReverso->setVisible(abrir);
        return true;
    }
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
        if (objeto == EditTotDiesCot && !EditTotDiesCot->isReadOnly()) {
            proyeccionInversa();
            return true;
        }
        focusNextChild();
        return true;
    }
    if (objeto->property(kNumerico).toBool()) {
        const QString t = tecla->text();
        if (t == QLatin1String(".") || t == QLatin1String(",")
            || (t == QLatin1String("-") && objeto->property(kSinMenos).toBool()))
            return true;
        if (objeto == EditDiasCot && (t == QLatin1String("a") || t == QLatin1String("A"))) {
            EditAnysCotL40->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

}  // namespace qv
