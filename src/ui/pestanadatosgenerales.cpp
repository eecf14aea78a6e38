/*
 * Builds the tab of general data: four group boxes (identification, causing event and period,
 * contributions, legislation) above a list of notices, each control bound to a field of the case
 * shared through EnlaceCaso. A user edit writes into the case, marks it modified and calls a rule
 * function of the engine. The case is then shown again through enlace_.mostrarCaso, any rejected
 * result goes to enlace_.rechazar, and an accepted edit usually ends in enlace_.prepararCaso. The
 * combo and spin box handlers return early while enlace_.cargando is set, because mostrar and
 * ampliarPeriodo set those controls in code and would otherwise fire them. The month count stays
 * read-only until a double click on its label, which eventFilter catches.
 */
#include "ui/pestanadatosgenerales.h"

#include "bases/tablabases.h"
#include "common/texts.h"
#include "engine/cotizacion.h"
#include "engine/evaluacion.h"
#include "engine/fechas.h"
#include "engine/limites.h"
#include "engine/periodo.h"
#include "presentacion/evaluacionmostrada.h"
#include "ui/dialogos.h"
#include "ui/enlacecaso.h"
#include "ui/selectorfecha.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

namespace {

// Turns a masked date field into a case date. Only the slashes are removed before checking for
// blankness, so a field with no digits typed leaves only whitespace and gives enBlanco. A field
// reading 01/02/1960 is passed to FechaIndicada::leer with its slashes kept.
FechaIndicada fechaDe(const QLineEdit* e)
{
    const QString t = e->text();
    QString digitos = t;
    digitos.remove(QLatin1Char('/'));
    return digitos.trimmed().isEmpty() ? FechaIndicada::enBlanco() : FechaIndicada::leer(t);
}

}  // namespace

// Keeps references to the case, evaluation state and dialogs of the link, so every handler below
// reaches the same Supuesto the other tabs edit.
PestanaDatosGenerales::PestanaDatosGenerales(EnlaceCaso& enlace, TablaBases* tabla)
    : enlace_(enlace)
    , tabla_(tabla)
    , caso_(enlace.caso)
    , estado_(enlace.estado)
    , dialogos_(enlace.dialogos)
{
    setObjectName(QStringLiteral("DatosGen"));
    // Two by two grid of the group boxes, with the notice list spanning both columns of row 2. The
    // helpers must run first, because the connections and filters below use the combos and spin
    // boxes they create.
    auto* rejilla = new QGridLayout(this);
    rejilla->addWidget(crearIdentificacion(), 0, 0);
    rejilla->addWidget(crearPeriodo(), 0, 1);
    rejilla->addWidget(crearCotizacion(), 1, 0);
    rejilla->addWidget(crearLegislacion(), 1, 1);
    MemInfo = new QListWidget(this);
    MemInfo->setObjectName(QStringLiteral("MemInfo"));
    MemInfo->setMaximumHeight(90);
    rejilla->addWidget(MemInfo, 2, 0, 1, 2);

    // Index 0 is "Jubilación", the first item added in crearIdentificacion. That case recomputes
    // the months, follows the period and redisplays; the other benefit only prepares the case. The
    // signal carries whether the benefit is now 0.
    connect(ComboPresta, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (enlace_.cargando)
            return;
        caso_.ComboPresta = i;
        enlace_.marcarModificado();
        emit prestacionCambiada(i == 0);
        if (i == 0) {
            enlace_.rechazar(calculanummeses(caso_));
            enlace_.seguirPeriodo();
            enlace_.mostrarCaso();
        } else {
            enlace_.prepararCaso();
        }
    });
    connect(ComboRegimen, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (enlace_.cargando)
            return;
        caso_.ComboRegimen = i;
        enlace_.marcarModificado();
    });
    connect(ComboSitFamiliar, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (enlace_.cargando)
            return;
        caso_.ComboSitFamiliar = i;
        enlace_.marcarModificado();
    });
    // These controls exist only after the helpers ran, so the link's key filter is installed here.
    // FNac and FHCau get it in their own helpers.
    for (QWidget* w : std::initializer_list<QWidget*>{ComboPresta, ComboRegimen, ComboSitFamiliar, DesdeMes, DesdeAny,
                                                      NumMeses, SinAct})
        w->installEventFilter(enlace_.teclas());
}

// Free text fields come from enlace_.texto bound to a Supuesto member. The birth date, age and
// combos are built by hand because their handlers run rules.
QGroupBox* PestanaDatosGenerales::crearIdentificacion()
{
    auto* identidad = new QGroupBox(QStringLiteral("Identificación"), this);
    auto* fi = new QFormLayout(identidad);
    fi->addRow(QStringLiteral("Nº Expediente:"), enlace_.texto("numexp", &Supuesto::numexp, 20));
    fi->addRow(QStringLiteral("Nombre:"), enlace_.texto("Nombre", &Supuesto::Nombre, 45));
    fi->addRow(QStringLiteral("DNI:"), enlace_.texto("Dni", &Supuesto::Dni, 12));
    fi->addRow(QStringLiteral("NAF:"), enlace_.texto("Naf", &Supuesto::Naf, 15));
    FNac = new QLineEdit(this);
    FNac->setObjectName(QStringLiteral("FNac"));
    FNac->setInputMask(QStringLiteral("00/00/0000;_"));
    FNac->installEventFilter(enlace_.teclas());
    // textEdited fires only on user typing, not on setText, so the refresh callback below does not
    // write the date back or mark the case modified.
    connect(FNac, &QLineEdit::textEdited, this, [this] {
        caso_.FNac = fechaDe(FNac);
        enlace_.marcarModificado();
    });
    // A blank date runs no rule. A truthy SalirFNac result is a rejection: the case is
    // redisplayed, the rejection reported, and prepararCaso skipped.
    connect(FNac, &QLineEdit::editingFinished, this, [this] {
        if (enlace_.cargando || caso_.FNac.esEnBlanco())
            return;
        if (ResultadoRegla r = SalirFNac(caso_)) {
            enlace_.mostrarCaso();
            enlace_.rechazar(r);
            return;
        }
        enlace_.prepararCaso();
    });
    // A blank date is shown as empty text, so the mask displays its blanks instead of the text of
    // a blank FechaIndicada.
    enlace_.alRefrescar([this] { FNac->setText(caso_.FNac.esEnBlanco() ? QString() : caso_.FNac.texto()); });
    EditEdad = new QLineEdit(this);
    EditEdad->setObjectName(QStringLiteral("EditEdad"));
    EditEdad->setReadOnly(true);
    enlace_.alRefrescar([this] { EditEdad->setText(caso_.EditEdad.textoEmpaquetado()); });
    LEdad = new QLabel(this);
    LEdad->setObjectName(QStringLiteral("LEdad"));
    auto* filaNac = new QHBoxLayout;
    filaNac->addWidget(FNac);
    filaNac->addWidget(new QLabel(QStringLiteral("Edad:"), this));
    filaNac->addWidget(EditEdad);
    filaNac->addWidget(LEdad);
    fi->addRow(QStringLiteral("F.Nacimiento:"), filaNac);
    ComboPresta = new QComboBox(this);
    ComboPresta->setObjectName(QStringLiteral("ComboPresta"));
    ComboPresta->addItems({QStringLiteral("Jubilación"), QStringLiteral("Incapacidad P. EC")});
    fi->addRow(QStringLiteral("Prestación:"), ComboPresta);
    ComboRegimen = new QComboBox(this);
    ComboRegimen->setObjectName(QStringLiteral("ComboRegimen"));
    // Only TiposBase entries 1 to 5 are offered, so combo index i stands for TiposBase[i + 1]. For
    // example, index 0 shows TiposBase[1], and entry 0 is never listed. The case stores the combo
    // index, not the TiposBase index.
    for (int t = 1; t <= 5; ++t)
        ComboRegimen->addItem(TiposBase[std::size_t(t)].nombre.toString());
    fi->addRow(QStringLiteral("Régimen:"), ComboRegimen);
    ComboSitFamiliar = new QComboBox(this);
    ComboSitFamiliar->setObjectName(QStringLiteral("ComboSitFamiliar"));
    ComboSitFamiliar->addItems({QStringLiteral("Sin cónyuge. unipersonal"), QStringLiteral("Con cónyuge a cargo"),
                                QStringLiteral("Con cónyuge no a cargo")});
    fi->addRow(QStringLiteral("Situación familiar:"), ComboSitFamiliar);
    fi->addRow(QStringLiteral("Observaciones:"), enlace_.texto("Observaciones", &Supuesto::Observaciones, 70));
    fi->addRow(QString(), enlace_.texto("Observaciones2", &Supuesto::Observaciones2, 70));
    return identidad;
}

QGroupBox* PestanaDatosGenerales::crearPeriodo()
{
    auto* periodo = new QGroupBox(QStringLiteral("Hecho causante y período"), this);
    auto* fp = new QFormLayout(periodo);
    FHCau = new QLineEdit(this);
    FHCau->setObjectName(QStringLiteral("FHCau"));
    FHCau->setInputMask(QStringLiteral("00/00/0000;_"));
    FHCau->installEventFilter(enlace_.teclas());
    connect(FHCau, &QLineEdit::textEdited, this, [this] {
        caso_.FHCau = fechaDe(FHCau);
        enlace_.marcarModificado();
    });
    // FHCauExit gets today's date and fills a list of notices, each shown as its own message
    // before the period is followed and the case redisplayed. The rejection is reported last.
    connect(FHCau, &QLineEdit::editingFinished, this, [this] {
        if (enlace_.cargando)
            return;
        QStringList avisos;
        const ResultadoRegla r = FHCauExit(caso_, estado_, QDate::currentDate(), &avisos);
        for (const QString& a : avisos)
            dialogos_.mensaje(a);
        enlace_.seguirPeriodo();
        enlace_.mostrarCaso();
        enlace_.rechazar(r);
    });
    enlace_.alRefrescar([this] { FHCau->setText(caso_.FHCau.esEnBlanco() ? QString() : caso_.FHCau.texto()); });
    auto* calendario = new QToolButton(this);
    calendario->setObjectName(QStringLiteral("PopupCalBtn"));
    calendario->setText(QStringLiteral("Calendario"));
    // The calendar opens on the current causing date, or on today when that date is blank or
    // unreadable. Cancelling returns an empty optional and changes nothing. Because the date is
    // written straight into the case, no line edit signal fires, so this repeats the
    // editingFinished sequence above and must be kept in step with it.
    connect(calendario, &QToolButton::clicked, this, [this] {
        const auto fecha = ElegirFecha(caso_.FHCau.fecha().value_or(QDate::currentDate()), window());
        if (!fecha)
            return;
        caso_.FHCau = FechaIndicada(*fecha);
        enlace_.marcarModificado();
        QStringList avisos;
        const ResultadoRegla r = FHCauExit(caso_, estado_, QDate::currentDate(), &avisos);
        for (const QString& a : avisos)
            dialogos_.mensaje(a);
        enlace_.seguirPeriodo();
        enlace_.mostrarCaso();
        enlace_.rechazar(r);
    });
    auto* filaHC = new QHBoxLayout;
    filaHC->addWidget(FHCau);
    filaHC->addWidget(calendario);
    fp->addRow(QStringLiteral("F.H. Causante:"), filaHC);

    DesdeMes = new QComboBox(this);
    DesdeMes->setObjectName(QStringLiteral("DesdeMes"));
    DesdeMes->addItems({QStringLiteral("Enero"), QStringLiteral("Febrero"), QStringLiteral("Marzo"),
                        QStringLiteral("Abril"), QStringLiteral("Mayo"), QStringLiteral("Junio"),
                        QStringLiteral("Julio"), QStringLiteral("Agosto"), QStringLiteral("Septiembre"),
                        QStringLiteral("Octubre"), QStringLiteral("Noviembre"), QStringLiteral("Diciembre")});
    DesdeAny = new QSpinBox(this);
    DesdeAny->setObjectName(QStringLiteral("DesdeAny"));
    DesdeAny->setRange(1967, 2050);
    // Shared by both controls. It always reads both the month and the year, so a change to either
    // writes the full pair before DesdeMesChange runs. The year commits only on editingFinished,
    // not on each arrow step.
    auto cambioUltimoMes = [this] {
        if (enlace_.cargando)
            return;
        caso_.DesdeMes = DesdeMes->currentIndex();
        caso_.DesdeAny = DesdeAny->value();
        const ResultadoRegla r = DesdeMesChange(caso_);
        enlace_.seguirPeriodo();
        enlace_.mostrarCaso();
        enlace_.rechazar(r);
    };
    connect(DesdeMes, &QComboBox::currentIndexChanged, this, cambioUltimoMes);
    connect(DesdeAny, &QSpinBox::editingFinished, this, cambioUltimoMes);
    auto* filaUlt = new QHBoxLayout;
    filaUlt->addWidget(DesdeMes);
    filaUlt->addWidget(DesdeAny);
    fp->addRow(QStringLiteral("Ult. mes cotiz.:"), filaUlt);

    Label9 = new QLabel(QStringLiteral("Núm. meses: "), this);
    Label9->setObjectName(QStringLiteral("Label9"));
    // This tab filters the label's events so that a double click can toggle manual editing of the
    // month count.
    Label9->installEventFilter(this);
    NumMeses = new QSpinBox(this);
    NumMeses->setObjectName(QStringLiteral("NumMeses"));
    NumMeses->setRange(1, kMaxMeses);
    // Read-only and disabled by default, so the month count normally changes only from code:
    // mostrar, ampliarPeriodo or the ×12 buttons.
    NumMeses->setReadOnly(true);
    NumMeses->setEnabled(false);
    // Also reached from setValue in mostrar and ampliarPeriodo, since valueChanged does not tell
    // code from user changes. QSpinBox emits nothing when the value is unchanged. The bases table
    // is refilled only when reference data exist.
    connect(NumMeses, &QSpinBox::valueChanged, this, [this](int v) {
        if (enlace_.cargando)
            return;
        caso_.NumMeses = v;
        NumMesesChange(caso_);
        if (tabla_)
            tabla_->LlenarTablaBases3();
        enlace_.mostrarCaso();
    });
    Botx12 = new QPushButton(QStringLiteral("x12"), this);
    Botx12->setObjectName(QStringLiteral("Botx12"));
    BotMas12 = new QToolButton(this);
    BotMas12->setObjectName(QStringLiteral("BotMas12"));
    BotMas12->setArrowType(Qt::UpArrow);
    BotMenos12 = new QToolButton(this);
    BotMenos12->setObjectName(QStringLiteral("BotMenos12"));
    BotMenos12->setArrowType(Qt::DownArrow);
    // Multiplies by twelve, capped at kMaxMeses; for example, 3 becomes 36.
    connect(Botx12, &QPushButton::clicked, this,
            [this] { NumMeses->setValue(std::min(NumMeses->value() * 12, kMaxMeses)); });
    connect(BotMas12, &QToolButton::clicked, this,
            [this] { NumMeses->setValue(std::min(NumMeses->value() + 12, kMaxMeses)); });
    // Floors at 1, the spin box minimum; for example, 5 becomes 1.
    connect(BotMenos12, &QToolButton::clicked, this,
            [this] { NumMeses->setValue(std::max(NumMeses->value() - 12, 1)); });
    // Hidden until the label is double clicked. eventFilter shows them together with editing.
    for (QWidget* w :
         {static_cast<QWidget*>(Botx12), static_cast<QWidget*>(BotMas12), static_cast<QWidget*>(BotMenos12)})
        w->setVisible(false);
    auto* filaMeses = new QHBoxLayout;
    filaMeses->addWidget(NumMeses);
    filaMeses->addWidget(Botx12);
    filaMeses->addWidget(BotMas12);
    filaMeses->addWidget(BotMenos12);
    fp->addRow(Label9, filaMeses);
    LPeriodo = new QLabel(this);
    LPeriodo->setObjectName(QStringLiteral("LPeriodo"));
    fp->addRow(QString(), LPeriodo);
    SinAct = new QSpinBox(this);
    SinAct->setObjectName(QStringLiteral("SinAct"));
    // The initial maximum is kMaxMeses. mostrar then narrows it to the case's month count.
    SinAct->setRange(0, kMaxMeses);
    connect(SinAct, &QSpinBox::valueChanged, this, [this](int v) {
        if (enlace_.cargando)
            return;
        caso_.SinAct = v;
        SinActChange(caso_);
        enlace_.mostrarCaso();
    });
    fp->addRow(QStringLiteral("Meses sin actualizar:"), SinAct);
    Divisor = enlace_.texto("Divisor", &Supuesto::Divisor, 8);
    // The Decimal key mode is tagged on the field as a property under kPropiedadTeclas, not passed
    // as an argument.
    Divisor->setProperty(kPropiedadTeclas, int(Teclas::Decimal));
    connect(Divisor, &QLineEdit::editingFinished, this, [this] {
        // This runs with no cargando check, and the case is redisplayed even when SalirDivisor
        // rejects.
        const ResultadoRegla r = SalirDivisor(caso_);
        enlace_.mostrarCaso();
        enlace_.rechazar(r);
    });
    fp->addRow(QStringLiteral("Divisor:"), Divisor);
    return periodo;
}

QGroupBox* PestanaDatosGenerales::crearCotizacion()
{
    auto* cotizacion = new QGroupBox(QStringLiteral("Cotización"), this);
    auto* fc = new QFormLayout(cotizacion);
    // Reports a missing birth date as a rejection on that field and returns true. Every caller
    // then stops, so no contribution rule runs without a birth date.
    auto sinFechaNacimiento = [this] {
        if (!caso_.FNac.esEnBlanco())
            return false;
        enlace_.rechazar(QStringLiteral("Introduzca la fecha de nacimiento"), Campo::FechaNacimiento);
        return true;
    };
    // Builds a validator for enlace_.texto. It parses the typed text as a NumeroIndicado and
    // checks it against the given field.
    auto campoCotizacion = [](Campo campo) {
        return [campo](const QString& t) { return ComprobarCampoCotizacion(campo, NumeroIndicado::leer(t)); };
    };
    EditDiasCot = enlace_.texto("EditDiasCot", &Supuesto::EditDiasCot, 6, campoCotizacion(Campo::DiasCotizados));
    // Runs on every keystroke, not only when editing ends, so the years derived from the days
    // follow the typing.
    connect(EditDiasCot, &QLineEdit::textEdited, this, [this, sinFechaNacimiento] {
        if (sinFechaNacimiento())
            return;
        CambioDiasCot(caso_);
        enlace_.mostrarCaso();
    });
    EditAnysCot = enlace_.texto("EditAnysCot", &Supuesto::EditAnysCot, 7);
    EditAnysCot->setReadOnly(true);
    EditAnysCotL40 =
        enlace_.texto("EditAnysCotL40", &Supuesto::EditAnysCotL40, 2, campoCotizacion(Campo::AnyosCotizados));
    EditMesosCotL40 =
        enlace_.texto("EditMesosCotL40", &Supuesto::EditMesosCotL40, 2, campoCotizacion(Campo::MesesCotizados));
    // Years and months share one handler, because CambioAnysMesesCot reads both from the case.
    for (QLineEdit* e : {EditAnysCotL40, EditMesosCotL40}) {
        connect(e, &QLineEdit::textEdited, this, [this, sinFechaNacimiento] {
            if (sinFechaNacimiento())
                return;
            const ResultadoRegla r = CambioAnysMesesCot(caso_);
            enlace_.mostrarCaso();
            enlace_.rechazar(r);
        });
    }
    // Finishing any of the three fields prepares the case, even after a keystroke was rejected.
    for (QLineEdit* e : {EditDiasCot, EditAnysCotL40, EditMesosCotL40})
        connect(e, &QLineEdit::editingFinished, this, [this] { enlace_.prepararCaso(); });
    fc->addRow(QStringLiteral("Días cotizados:"), EditDiasCot);
    fc->addRow(QStringLiteral("Años:"), EditAnysCot);
    auto* filaAM = new QHBoxLayout;
    filaAM->addWidget(EditAnysCotL40);
    filaAM->addWidget(new QLabel(QStringLiteral("años"), this));
    filaAM->addWidget(EditMesosCotL40);
    filaAM->addWidget(new QLabel(QStringLiteral("meses"), this));
    fc->addRow(QStringLiteral("Años y meses:"), filaAM);
    Label49 = new QLabel(this);
    Label49->setObjectName(QStringLiteral("Label49"));
    fc->addRow(QString(), Label49);
    fc->addRow(QStringLiteral("Suma cargas:"), enlace_.texto("ESumCar", &Supuesto::ESumCar, 5));
    ENumHijos = enlace_.texto("ENumHijos", &Supuesto::ENumHijos, 2);
    connect(ENumHijos, &QLineEdit::editingFinished, this, [this] {
        // An empty number of children sets both the children count and the days to 0 and stops
        // without CambioNumHijos or prepararCaso.
        if (caso_.ENumHijos.vacio()) {
            caso_.ENumHijos = caso_.ECotDiasCH = NumeroIndicado(0);
            enlace_.mostrarCaso();
            return;
        }
        if (ResultadoRegla r = CambioNumHijos(caso_)) {
            enlace_.mostrarCaso();
            enlace_.rechazar(r);
            return;
        }
        enlace_.prepararCaso();
    });
    ECotDiasCH = enlace_.texto("ECotDiasCH", &Supuesto::ECotDiasCH, 4);
    connect(ECotDiasCH, &QLineEdit::editingFinished, this, [this] {
        // Empty days become 0 and, unlike the count above, still go through CambioCotDiasCH.
        if (caso_.ECotDiasCH.vacio())
            caso_.ECotDiasCH = NumeroIndicado(0);
        if (ResultadoRegla r = CambioCotDiasCH(caso_)) {
            enlace_.mostrarCaso();
            enlace_.rechazar(r);
            return;
        }
        enlace_.prepararCaso();
    });
    auto* filaCH = new QHBoxLayout;
    filaCH->addWidget(ENumHijos);
    filaCH->addWidget(new QLabel(QStringLiteral("días:"), this));
    filaCH->addWidget(ECotDiasCH);
    filaCH->addWidget(enlace_.botonAyuda(QStringLiteral("CuidadoHijos")));
    fc->addRow(QStringLiteral("Benef. cotización por hijos:"), filaCH);
    return cotizacion;
}

QGroupBox* PestanaDatosGenerales::crearLegislacion()
{
    auto* legislacion = new QGroupBox(QStringLiteral("Legislación"), this);
    auto* vl = new QVBoxLayout(legislacion);
    CKL27 = new QRadioButton(QStringLiteral("Ley 27/2011"), this);
    CKL27->setObjectName(QStringLiteral("CKL27"));
    CKL40 = new QRadioButton(QStringLiteral("Ley 40/2007"), this);
    CKL40->setObjectName(QStringLiteral("CKL40"));
    CKLA40 = new QRadioButton(QStringLiteral("Legislación anterior L40"), this);
    CKLA40->setObjectName(QStringLiteral("CKLA40"));
    // Each radio is paired with its legislation. The lambda copies ley into its own capture
    // because structured bindings cannot be captured directly before C++20.
    const std::pair<QRadioButton*, Legislacion> radios[] = {
        {CKL27, Legislacion::L27}, {CKL40, Legislacion::L40}, {CKLA40, Legislacion::LA40}};
    for (const auto& [radio, ley] : radios) {
        vl->addWidget(radio);
        connect(radio, &QRadioButton::clicked, this, [this, ley = ley] {
            enlace_.marcarModificado();
            const ResultadoRegla r = ElegirLegislacion(caso_, ley);
            // The case is prepared only when ElegirLegislacion accepts. The case is redisplayed
            // and rechazar called in both outcomes.
            if (!r)
                enlace_.prepararCaso();
            enlace_.mostrarCaso();
            enlace_.rechazar(r);
        });
    }
    CKAplicaL40 = new QCheckBox(QStringLiteral("Supuesto aplicable L40/2007"), this);
    CKAplicaL40->setObjectName(QStringLiteral("CKAplicaL40"));
    connect(CKAplicaL40, &QCheckBox::clicked, this, [this](bool on) {
        caso_.CKAplicaL40 = on;
        QStringList avisos;
        // CambioAplicaL40 may add notices, each shown as a message before the case is prepared.
        CambioAplicaL40(caso_, &avisos);
        for (const QString& a : avisos)
            dialogos_.mensaje(a);
        enlace_.prepararCaso();
    });
    CKExcep162 = new QCheckBox(QStringLiteral(" DT 8 pto.3 LGSS (hasta 2021) Larga carrera"), this);
    CKExcep162->setObjectName(QStringLiteral("CKExcep162"));
    connect(CKExcep162, &QCheckBox::clicked, this, [this](bool on) {
        caso_.CKExcep162 = on;
        CambioExcep162(caso_);
        enlace_.prepararCaso();
    });
    vl->addLayout(fila({CKAplicaL40, enlace_.botonAyuda(QStringLiteral("SupAplicaL40"))}));
    vl->addLayout(fila({CKExcep162, enlace_.botonAyuda(QStringLiteral("DT8pto3"))}));
    CKCompMat = new QCheckBox(QStringLiteral("Complemento maternidad / brecha de género"), this);
    CKCompMat->setObjectName(QStringLiteral("CKCompMat"));
    connect(CKCompMat, &QCheckBox::clicked, this, [this](bool on) {
        caso_.CKCompMat = on;
        enlace_.marcarModificado();
        // Checking the box moves focus to the number of children. Unchecking it resets that number
        // to 0 and redisplays without calling any rule.
        if (on) {
            EditNumHijos->setFocus();
        } else {
            caso_.EditNumHijos = NumeroIndicado(0);
            enlace_.mostrarCaso();
        }
    });
    EditNumHijos = enlace_.texto("EditNumHijos", &Supuesto::EditNumHijos, 2);
    connect(EditNumHijos, &QLineEdit::editingFinished, this, [this] {
        const ResultadoRegla r = CambioNumHijosCompMat(caso_);
        enlace_.mostrarCaso();
        enlace_.rechazar(r);
    });
    auto* filaCM = new QHBoxLayout;
    filaCM->addWidget(CKCompMat);
    filaCM->addWidget(new QLabel(QStringLiteral("Núm. hijos:"), this));
    filaCM->addWidget(EditNumHijos);
    filaCM->addWidget(enlace_.botonAyuda(QStringLiteral("CompMaternidad")));
    vl->addLayout(filaCM);
    return legislacion;
}

// Copies the case into the controls that are not bound through enlace_.texto, and sets which
// legislation options are enabled.
void PestanaDatosGenerales::mostrar()
{
    ComboPresta->setCurrentIndex(caso_.ComboPresta);
    ComboRegimen->setCurrentIndex(caso_.ComboRegimen);
    ComboSitFamiliar->setCurrentIndex(caso_.ComboSitFamiliar);
    DesdeMes->setCurrentIndex(caso_.DesdeMes);
    DesdeAny->setValue(caso_.DesdeAny);
    // The stored count is clamped to the spin box range, so 0 shows as 1.
    NumMeses->setValue(std::clamp(caso_.NumMeses, 1, kMaxMeses));
    // The maximum is set before the value so that QSpinBox clamps the value against the current
    // period. For example, 24 months and 30 unrevalued months show 24.
    SinAct->setMaximum(std::max(caso_.NumMeses, 0));
    SinAct->setValue(caso_.SinAct);
    LPeriodo->setText(TextoPeriodo(caso_));
    CKL27->setChecked(caso_.legislacion == Legislacion::L27);
    CKL40->setChecked(caso_.legislacion == Legislacion::L40);
    CKLA40->setChecked(caso_.legislacion == Legislacion::LA40);
    CKAplicaL40->setChecked(caso_.CKAplicaL40);
    CKExcep162->setChecked(caso_.CKExcep162);
    // The L40 option is off only under the older legislation. The long-career exception is on only
    // under Ley 27/2011.
    CKAplicaL40->setEnabled(caso_.legislacion != Legislacion::LA40);
    CKExcep162->setEnabled(caso_.legislacion == Legislacion::L27);
    CKCompMat->setChecked(caso_.CKCompMat);
    CKCompMat->setEnabled(caso_.CompMatHabilitado);
    EditNumHijos->setEnabled(caso_.CompMatHabilitado);
    // The age is shown only when both dates parse. It is computed at the causing date, not at
    // today.
    if (const auto fnac = caso_.FNac.fecha(); fnac && caso_.FHCau.fecha()) {
        LEdad->setText(LiteralEdad(CalculaEdad(*caso_.FHCau.fecha(), *fnac)));
    } else {
        LEdad->clear();
    }
}

// Only Label49 depends on the evaluation state. It takes that label's text from MostrarEvaluacion.
void PestanaDatosGenerales::mostrarEstado()
{
    Label49->setText(MostrarEvaluacion(estado_).Label49);
}

// Replaces the whole list, so notices from earlier evaluations do not accumulate.
void PestanaDatosGenerales::mostrarAvisos(const QStringList& avisos)
{
    MemInfo->clear();
    MemInfo->addItems(avisos);
}

void PestanaDatosGenerales::ampliarPeriodo(int meses)
{
    // setValue ignores the read-only flag, so this works while manual editing is off. It runs the
    // NumMeses handler unless the value is unchanged or the case is loading.
    NumMeses->setValue(meses);
}

bool PestanaDatosGenerales::eventFilter(QObject* o, QEvent* e)
{
    // A double click on "Núm. meses" lets the months be typed by hand.
    if (o == Label9 && e->type() == QEvent::MouseButtonDblClick) {
        // editable is the new state: a read-only count becomes editable and enabled with its
        // buttons shown, and a second double click reverts all three. Returning true consumes the
        // double click.
        const bool editable = NumMeses->isReadOnly();
        NumMeses->setReadOnly(!editable);
        NumMeses->setEnabled(editable);
        for (QWidget* w :
             {static_cast<QWidget*>(Botx12), static_cast<QWidget*>(BotMas12), static_cast<QWidget*>(BotMenos12)})
            w->setVisible(editable);
        return true;
    }
    return QWidget::eventFilter(o, e);
}

}  // namespace qv
