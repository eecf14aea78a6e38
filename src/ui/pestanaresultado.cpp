/*
 * Builds the result tab and copies the window's last calculation into it. The constructor builds
 * the groups in page order, then installs this object as event filter on the amount labels.
 * mostrar turns calculo_.resultado into display texts through MostrarResultado and sets them on
 * the labels, finding by object name the ones that have no member, so every name built in a crear
 * method must match the name mostrar looks up. Edits made here write into the shared case, then
 * call enlace_.calcular or enlace_.mostrarCaso. eventFilter turns clicks on amounts into copies
 * and opens the hand-typed base and the great-invalidity complement.
 */
#include "ui/pestanaresultado.h"

#include "app/modulodatos.h"
#include "common/texts.h"
#include "engine/calculo.h"
#include "engine/fechas.h"
#include "engine/limites.h"
#include "presentacion/resultadomostrado.h"
#include "ui/calculadoras.h"
#include "ui/controles.h"
#include "ui/dialogos.h"
#include "ui/enlacecaso.h"
#include "ui/tablas.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

namespace {

// The right alignment is the mark the constructor's loop uses to choose the labels that copy on
// click, so every amount label should be made here.
QLabel* importeLabel(const char* nombre, QWidget* padre)
{
    auto* l = new QLabel(padre);
    l->setObjectName(QLatin1String(nombre));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(110);
    return l;
}

// The numeric value goes into the "qvValor" property; eventFilter copies only labels where that
// property is valid, so a label becomes clickable only after mostrar has filled it once.
void ponerImporte(QLabel* l, const ImporteMostrado& i)
{
    l->setText(i.texto);
    l->setStyleSheet(estiloColor(i.color));
    l->setVisible(i.visible);
    l->setProperty("qvValor", i.valor);
}

// A caption and its value on one row of a grid; the caption is returned.
QLabel* filaRejilla(QGridLayout* g, int f, const QString& caption, QWidget* valor)
{
    // The caption is made without a parent; adding it to the grid reparents it to the grid's
    // widget, which in turn is a child of this tab.
    auto* l = new QLabel(caption);
    g->addWidget(l, f, 0);
    g->addWidget(valor, f, 1);
    return l;
}

}  // namespace

PestanaResultado::PestanaResultado(EnlaceCaso& enlace, ModuloDatos& md, const Calculo& calculo, QAction* imprimir,
                                   QAction* visualizar, QAction* pdf)
    : enlace_(enlace)
    , md_(md)
    , calculo_(calculo)
    , caso_(enlace.caso)
    , dialogos_(enlace.dialogos)
    , imprimir_(imprimir)
    , visualizar_(visualizar)
    , pdf_(pdf)
{
    setObjectName(QStringLiteral("Resultado"));
    auto* v = new QVBoxLayout(this);
    LImportesEuros = new QLabel(this);
    LImportesEuros->setObjectName(QStringLiteral("LImportesEuros"));
    auto* moneda = new QHBoxLayout;
    moneda->addWidget(LImportesEuros);
    CKTodoEuros = new QRadioButton(QStringLiteral("Euros"), this);
    CKTodoEuros->setObjectName(QStringLiteral("CKTodoEuros"));
    CKTodoPtas = new QRadioButton(QStringLiteral("Pesetas"), this);
    CKTodoPtas->setObjectName(QStringLiteral("CKTodoPtas"));
    moneda->addWidget(CKTodoEuros);
    moneda->addWidget(CKTodoPtas);
    moneda->addStretch();
    v->addLayout(moneda);
    // Re-clicking the button that is already checked matches caso_.CKTodoEuros and returns early,
    // so it neither recalculates nor redisplays; otherwise CambioMonedaRetencion runs on the
    // recalculated case before the case is shown again.
    for (QRadioButton* r : {CKTodoEuros, CKTodoPtas}) {
        connect(r, &QRadioButton::clicked, this, [this] {
            const bool euros = CKTodoEuros->isChecked();
            if (euros == caso_.CKTodoEuros)
                return;
            caso_.CKTodoEuros = euros;
            enlace_.calcular();
            CambioMonedaRetencion(caso_);
            enlace_.mostrarCaso();
        });
    }

    // The order of these calls is the vertical order of the groups on the page.
    v->addWidget(crearBaseReguladora());
    v->addWidget(crearJubilacion());
    v->addWidget(crearIncapacidadAnterior());
    v->addWidget(crearIncapacidad());
    v->addLayout(crearMinimos());
    v->addWidget(crearRetencion());
    v->addWidget(crearImpresion());
    v->addStretch();

    // A click on an amount copies it; the pension amounts also go to the
    // income-tax box.
    for (QLabel* l : this->findChildren<QLabel*>()) {
        // This must run after every crear method, because findChildren only sees labels that
        // already exist. qvValor is not yet set on any label at this point, so the test in effect
        // selects the right-aligned labels whose names start with 'L', which are the ones made by
        // importeLabel; left-aligned captions such as LGarantia55 are left out.
        if (l->objectName().startsWith(QLatin1Char('L')) && l->property("qvValor").isValid() == false
            && l->alignment() & Qt::AlignRight)
            l->installEventFilter(this);
    }
}

QGroupBox* PestanaResultado::crearBaseReguladora()
{
    auto* bases = new QGroupBox(QStringLiteral("Base reguladora"), this);
    auto* gb = new QGridLayout(bases);
    LSumaBasesCot = importeLabel("LSumaBasesCot", this);
    LSumaBasesAct = importeLabel("LSumaBasesAct", this);
    LDivisor = importeLabel("LDivisor", this);
    LBaseReguladora = importeLabel("LBaseReguladora", this);
    filaRejilla(gb, 0, QStringLiteral("Suma bases:"), LSumaBasesCot);
    filaRejilla(gb, 1, QStringLiteral("Suma bases actualizadas:"), LSumaBasesAct);
    filaRejilla(gb, 2, QStringLiteral("Divisor:"), LDivisor);
    // Label30 is the caption, not the amount; its own filter is what lets a double click show or
    // hide EBRManual.
    Label30 = filaRejilla(gb, 3, QStringLiteral("Base reguladora"), LBaseReguladora);
    Label30->setObjectName(QStringLiteral("Label30"));
    Label30->installEventFilter(this);
    // The hand-typed base stays hidden until Label30 is double-clicked; finishing an edit in it
    // recalculates.
    EBRManual = enlace_.texto("EBRManual", &Supuesto::EBRManual, 10);
    EBRManual->setProperty(kPropiedadTeclas, int(Teclas::Decimal));
    EBRManual->setVisible(false);
    connect(EBRManual, &QLineEdit::editingFinished, this, [this] { enlace_.calcular(); });
    gb->addWidget(EBRManual, 3, 2);
    // From 2026 the base is computed by two rules and the better one applies.
    LBaseNueva = new QLabel(this);
    LBaseNueva->setObjectName(QStringLiteral("LBaseNueva"));
    LBaseAnterior = new QLabel(this);
    LBaseAnterior->setObjectName(QStringLiteral("LBaseAnterior"));
    gb->addWidget(LBaseNueva, 4, 0, 1, 3);
    gb->addWidget(LBaseAnterior, 5, 0, 1, 3);
    return bases;
}

QGroupBox* PestanaResultado::crearJubilacion()
{
    // Kept as a member because mostrar shows this group only for a retirement.
    cajaJubilacion_ = new QGroupBox(QStringLiteral("Jubilación"), this);
    auto* gj = new QGridLayout(cajaJubilacion_);
    LWCoef = importeLabel("LWCoef", this);
    LWPorcen = importeLabel("LWPorcen", this);
    LWFEI = importeLabel("LWFEI", this);
    LCoefResultado = importeLabel("LCoefResultado", this);
    Lpension = importeLabel("Lpension", this);
    LComp = importeLabel("LComp", this);
    LCompMat = importeLabel("LCompMat", this);
    LPensionFinal = importeLabel("LPensionFinal", this);
    LTotAny = importeLabel("LTotAny", this);
    filaRejilla(gj, 0, QStringLiteral("Coeficiente:"), LWCoef);
    filaRejilla(gj, 1, QStringLiteral("Porcentaje:"), LWPorcen);
    filaRejilla(gj, 2, QStringLiteral("F.E.I.:"), LWFEI);
    filaRejilla(gj, 3, QStringLiteral("Coeficiente resultante:"), LCoefResultado);
    // The caption's text is replaced on each mostrar by m.Label33.
    Label33 = filaRejilla(gj, 4, QStringLiteral("Pensión"), Lpension);
    Label33->setObjectName(QStringLiteral("Label33"));
    filaRejilla(gj, 5, QStringLiteral("Complemento:"), LComp);
    filaRejilla(gj, 6, QStringLiteral("CM / CRBG:"), LCompMat);
    filaRejilla(gj, 7, QStringLiteral("Total"), LPensionFinal);
    filaRejilla(gj, 8, QStringLiteral("Total anual:"), LTotAny);
    LTantoAlzado = importeLabel("LTantoAlzado", this);
    // The caption is kept so mostrar can hide it together with its amount.
    LCaptionTantoAlzado = filaRejilla(gj, 9, QStringLiteral("Tanto alzado (pago único):"), LTantoAlzado);
    LComplementoMinimo = new QLabel(this);
    LComplementoMinimo->setObjectName(QStringLiteral("LComplementoMinimo"));
    gj->addWidget(LComplementoMinimo, 10, 0, 1, 2);
    LAvisoJubil = new QLabel(this);
    LAvisoJubil->setObjectName(QStringLiteral("LAvisoJubil"));
    LAvisoJubil->setStyleSheet(QStringLiteral("color: #c00000;"));
    gj->addWidget(LAvisoJubil, 11, 0, 1, 2);
    LCriterioDT34 = new QLabel(this);
    LCriterioDT34->setObjectName(QStringLiteral("LCriterioDT34"));
    gj->addWidget(LCriterioDT34, 12, 0, 1, 2);
    return cajaJubilacion_;
}

// The incapacity under the legislation before Law 40/2007.
QGroupBox* PestanaResultado::crearIncapacidadAnterior()
{
    // Shown by mostrar only for an incapacity under Legislacion::LA40.
    cajaIncapacidad_ = new QGroupBox(QStringLiteral("INCAPACIDAD :  "), this);
    auto* gi = new QGridLayout(cajaIncapacidad_);
    // These labels get no members: mostrar finds each one by name, for example "LInv75", and the
    // second column by the same name with "Any" appended, giving "LInv75Any".
    const std::pair<const char*, const char*> anteriores[] = {
        {"55 %", "LInv55"}, {"75 %", "LInv75"}, {"100 %", "LInv100"}, {"150 %", "LInv150"}};
    int f = 0;
    for (const auto& [caption, nombre] : anteriores) {
        gi->addWidget(new QLabel(QString::fromLatin1(caption)), f, 0);
        gi->addWidget(importeLabel(nombre, this), f, 1);
        gi->addWidget(importeLabel((QByteArray(nombre) + "Any").constData(), this), f, 2);
        ++f;
    }
    return cajaIncapacidad_;
}

QGroupBox* PestanaResultado::crearIncapacidad()
{
    // Shown by mostrar for an incapacity under any other legislation.
    cajaIncapacidad40_ = new QGroupBox(QStringLiteral("INCAPACIDAD"), this);
    auto* g40 = new QGridLayout(cajaIncapacidad40_);
    g40->addWidget(new QLabel(QStringLiteral("Porcentaje:")), 0, 0);
    g40->addWidget(importeLabel("LWPorcenInv", this), 0, 1);
    g40->addWidget(new QLabel(QStringLiteral("Base reguladora:")), 0, 2);
    g40->addWidget(importeLabel("LBaseRegul2", this), 0, 3);
    g40->addWidget(importeLabel("LBaseRegul3", this), 0, 4);
    const QStringList columnas = {QString(),
                                  QStringLiteral("Pensión"),
                                  QStringLiteral("Compl. mínimo"),
                                  QStringLiteral("CM / CRBG"),
                                  QStringLiteral("Tot. mes"),
                                  QStringLiteral("Anual")};
    // Column 0 holds the grade captions, so the header loop starts at 1 and the empty first entry
    // only keeps indexes aligned with columns.
    for (int c = 1; c < columnas.size(); ++c)
        g40->addWidget(new QLabel(columnas[c]), 1, c);
    // The suffix builds every label name of the row; for example "75" gives "LInv40_75",
    // "LCompMin40_75", "LCompMat40_75", "LInv40_75Mes" and "LInv40_75Any".
    const std::pair<const char*, const char*> grados[] = {
        {"TOTAL", "55"}, {"TOTAL CUALIF.", "75"}, {"ABSOLUTA", "100"}, {"G.INV.", "GI"}};
    int f = 2;
    for (const auto& [caption, sufijo] : grados) {
        auto* l = new QLabel(QString::fromLatin1(caption));
        // Only the great-invalidity caption is named Label69 and filtered; a press on it opens the
        // same complement dialog as the "?" button next to it.
        if (QByteArray(sufijo) == "GI") {
            l->setObjectName(QStringLiteral("Label69"));
            l->setCursor(Qt::PointingHandCursor);
            l->installEventFilter(this);
        }
        if (QByteArray(sufijo) == "GI") {
            auto* ayudaGI = new QToolButton(this);
            ayudaGI->setText(QStringLiteral("?"));
            connect(ayudaGI, &QToolButton::clicked, this, &PestanaResultado::granInvalidez);
            g40->addLayout(qv::fila({l, ayudaGI}), f, 0);
        } else {
            g40->addWidget(l, f, 0);
        }
        const QByteArray s(sufijo);
        g40->addWidget(importeLabel(("LInv40_" + s).constData(), this), f, 1);
        g40->addWidget(importeLabel(("LCompMin40_" + s).constData(), this), f, 2);
        // The GI row has no CM / CRBG label, and mostrar skips it too; looking it up there would
        // find no label.
        if (s != "GI")
            g40->addWidget(importeLabel(("LCompMat40_" + s).constData(), this), f, 3);
        g40->addWidget(importeLabel(("LInv40_" + s + "Mes").constData(), this), f, 4);
        g40->addWidget(importeLabel(("LInv40_" + s + "Any").constData(), this), f, 5);
        ++f;
    }
    g40->addWidget(new QLabel(QStringLiteral("Complemento G.I.:")), f, 0);
    g40->addWidget(importeLabel("LCompGI", this), f, 1);
    RCompGI = new QComboBox(this);
    RCompGI->setObjectName(QStringLiteral("RCompGI"));
    RCompGI->addItems({QStringLiteral("IPT"), QStringLiteral("IPTC"), QStringLiteral("IPA")});
    // An index set while enlace_.cargando is true neither writes the case nor recalculates.
    connect(RCompGI, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (enlace_.cargando)
            return;
        caso_.RCompGI = i;
        enlace_.calcular();
    });
    g40->addWidget(RCompGI, f, 2);
    auto* garantia = new QLabel(QStringLiteral("Garantía 55%"), this);
    garantia->setObjectName(QStringLiteral("LGarantia55"));
    g40->addWidget(garantia, f, 3);
    auto* aviso = new QLabel(QStringLiteral("No cumple con la carencía exigida"), this);
    aviso->setObjectName(QStringLiteral("LAvisoIncap"));
    aviso->setStyleSheet(QStringLiteral("color: #c00000;"));
    // The carencia notice takes the row below the complement; mostrar toggles it with
    // r.sinCarencia.
    g40->addWidget(aviso, f + 1, 0, 1, 4);
    return cajaIncapacidad40_;
}

QHBoxLayout* PestanaResultado::crearMinimos()
{
    auto* minimos = new QHBoxLayout;
    // These three are shown by mostrar only when the pension is below the minimum.
    Lminimo2 = new QLabel(this);
    Lminimo2->setObjectName(QStringLiteral("Lminimo2"));
    LAnyoMinimos = new QLabel(this);
    LAnyoMinimos->setObjectName(QStringLiteral("LAnyoMinimos"));
    // Both marks are bound to case fields, and each click recalculates so the result follows the
    // new choice.
    CKPenMin = enlace_.marca("CKPenMin", QStringLiteral("Dcho. a complemento a mínimos"), &Supuesto::CKPenMin);
    CKPenMax = enlace_.marca("CKPenMax", QStringLiteral("Si   pensión > máx. poner máxima"), &Supuesto::CKPenMax);
    connect(CKPenMin, &QCheckBox::clicked, this, [this] { enlace_.calcular(); });
    connect(CKPenMax, &QCheckBox::clicked, this, [this] { enlace_.calcular(); });
    LNohayTablaPensiones = new QLabel(this);
    LNohayTablaPensiones->setObjectName(QStringLiteral("LNohayTablaPensiones"));
    // The casts give the initializer list a single element type.
    for (QWidget* w :
         {static_cast<QWidget*>(Lminimo2), static_cast<QWidget*>(LAnyoMinimos), static_cast<QWidget*>(CKPenMin),
          static_cast<QWidget*>(CKPenMax), static_cast<QWidget*>(LNohayTablaPensiones)})
        minimos->addWidget(w);
    auto* tablaPensiones = new QPushButton(QStringLiteral("Tabla pensiones mínimas /máx."), this);
    tablaPensiones->setObjectName(QStringLiteral("BotTablaPensiones"));
    connect(tablaPensiones, &QPushButton::clicked, this, &PestanaResultado::verPensiones);
    minimos->addWidget(tablaPensiones);
    minimos->addStretch();
    return minimos;
}

QGroupBox* PestanaResultado::crearRetencion()
{
    auto* irpf = new QGroupBox(QStringLiteral("Retención IRPF"), this);
    auto* gf = new QGridLayout(irpf);
    // textEdited fires only on typing, not on setText, so the redisplay by mostrarCaso does not
    // start the retention calculation again.
    EPensionF = enlace_.texto("EPensionF", &Supuesto::EPensionF, 10);
    EIRPFPOR = enlace_.texto("EIRPFPOR", &Supuesto::EIRPFPOR, 8);
    for (QLineEdit* e : {EPensionF, EIRPFPOR}) {
        e->setProperty(kPropiedadTeclas, int(Teclas::Decimal));
        connect(e, &QLineEdit::textEdited, this, [this] {
            CalcularRetencion(caso_);
            enlace_.mostrarCaso();
        });
    }
    // Withholding and net amount are bound as amounts and are filled from the case by mostrarCaso.
    EIRPF = enlace_.importe("EIRPF", &Supuesto::EIRPF);
    ELiquido = enlace_.importe("ELiquido", &Supuesto::ELiquido);
    Rentas = enlace_.texto("Rentas", &Supuesto::Rentas, 10);
    // The case is shown again before the rule result from CambioRentas is passed to
    // enlace_.rechazar.
    connect(Rentas, &QLineEdit::editingFinished, this, [this] {
        const ResultadoRegla r = CambioRentas(caso_);
        enlace_.mostrarCaso();
        enlace_.rechazar(r);
    });
    gf->addWidget(new QLabel(QStringLiteral("Pensión:")), 0, 0);
    gf->addWidget(EPensionF, 0, 1);
    gf->addWidget(new QLabel(QStringLiteral("% IRPF:")), 0, 2);
    gf->addWidget(EIRPFPOR, 0, 3);
    gf->addWidget(new QLabel(QStringLiteral("Retención:")), 1, 0);
    gf->addWidget(EIRPF, 1, 1);
    gf->addWidget(new QLabel(QStringLiteral("Líquido:")), 1, 2);
    gf->addWidget(ELiquido, 1, 3);
    gf->addWidget(new QLabel(QStringLiteral("Rentas:")), 2, 0);
    gf->addWidget(Rentas, 2, 1);
    gf->addWidget(enlace_.marca("CKConyuge", QStringLiteral("Cargas familiares"), &Supuesto::CKConyuge), 2, 2, 1, 2);
    return irpf;
}

QWidget* PestanaResultado::crearImpresion()
{
    // Kept as a member so mostrarImpresion can hide all three buttons at once.
    grupoImpresion_ = new QWidget(this);
    grupoImpresion_->setObjectName(QStringLiteral("GrupoImpresion"));
    auto* hi = new QHBoxLayout(grupoImpresion_);
    // Each pair holds the address of the member, not the action, and the lambda dereferences it on
    // the click, so the action used is the one the member points to at that moment.
    for (const auto& [texto, accion] :
         {std::pair{QStringLiteral("&Impresora"), &imprimir_}, std::pair{QStringLiteral("&Pantalla"), &visualizar_},
          std::pair{QStringLiteral("PDF"), &pdf_}}) {
        auto* b = new QPushButton(texto, grupoImpresion_);
        connect(b, &QPushButton::clicked, this, [accion = accion] { (*accion)->trigger(); });
        hi->addWidget(b);
    }
    hi->addStretch();
    return grupoImpresion_;
}

void PestanaResultado::mostrar()
{
    const ResultadoCalculo& r = calculo_.resultado;
    const ResultadoMostrado m = MostrarResultado(r);
    // findChild returns null for a name that was never built, so these names must match the crear
    // methods exactly.
    auto label = [this](const char* nombre) { return findChild<QLabel*>(QLatin1String(nombre)); };
    LImportesEuros->setText(m.LImportesEuros);
    LSumaBasesCot->setText(m.LSumaBasesCot);
    LSumaBasesAct->setText(m.LSumaBasesAct);
    LDivisor->setText(m.LDivisor);
    ponerImporte(LBaseReguladora, m.LBaseReguladora);
    // The style set by ponerImporte is cleared, so the base is never coloured.
    LBaseReguladora->setStyleSheet(QString());
    LWCoef->setText(m.LWCoef);
    LWPorcen->setText(m.LWPorcen);
    LWFEI->setText(m.LWFEI);
    LCoefResultado->setText(m.LCoefResultado);
    Label33->setText(m.Label33);
    ponerImporte(Lpension, m.Lpension);
    ponerImporte(LComp, m.LComp);
    ponerImporte(LCompMat, m.LCompMat);
    ponerImporte(LPensionFinal, m.LPensionFinal);
    // The total is the pension itself when there is no complement: the row is never left empty.
    LPensionFinal->setVisible(!m.LPensionFinal.texto.isEmpty());
    ponerImporte(LTotAny, m.LTotAny);
    ponerImporte(LTantoAlzado, m.LTantoAlzado);
    // The caption follows the amount's visibility, so neither shows alone.
    LCaptionTantoAlzado->setVisible(m.LTantoAlzado.visible);
    // For sum "300000", divisor "300" and base "1000" the line reads "rule: 300000 / 300 = 1000",
    // with "   (aplicada)" appended on the rule that applies; a missing comparison gives an empty
    // line.
    const auto textoBase = [](const std::optional<BaseComparadaMostrada>& b, bool aplicada) {
        if (!b)
            return QString();
        return b->regla + QStringLiteral(": ") + b->LSumaBases + QStringLiteral(" / ") + b->LDivisor
               + QStringLiteral(" = ") + b->LBase.texto + (aplicada ? QStringLiteral("   (aplicada)") : QString());
    };
    // The new rule is marked applied when it exists and the previous one was not applied; the
    // previous one is marked from r.baseAnteriorAplicada alone.
    LBaseNueva->setText(textoBase(m.LBaseNueva, m.LBaseNueva && !r.baseAnteriorAplicada));
    LBaseNueva->setVisible(m.LBaseNueva.has_value());
    LBaseAnterior->setText(textoBase(m.LBaseAnterior, r.baseAnteriorAplicada));
    LBaseAnterior->setVisible(m.LBaseAnterior.has_value());
    LComplementoMinimo->setText(m.LComplementoMinimo.texto);
    LComplementoMinimo->setVisible(m.LComplementoMinimo.visible);
    LAvisoJubil->setText(m.LAvisoJubil);
    LAvisoJubil->setVisible(!m.LAvisoJubil.isEmpty());
    LCriterioDT34->setText(m.LCriterioDT34);
    LCriterioDT34->setVisible(!m.LCriterioDT34.isEmpty());
    LNohayTablaPensiones->setText(m.LNohayTablaPensiones);
    LNohayTablaPensiones->setVisible(!m.LNohayTablaPensiones.isEmpty());
    // A minimum indicator shows the option to raise the pension to it.
    Lminimo2->setVisible(r.inferiorMinimo);
    LAnyoMinimos->setVisible(r.inferiorMinimo);
    CKPenMin->setVisible(r.inferiorMinimo);
    // Green "Compl. mínimo" when the case takes the complement, red "Inferior al mínimo" when it
    // does not.
    Lminimo2->setText(caso_.CKPenMin ? QStringLiteral("Compl. mínimo") : QStringLiteral("Inferior al mínimo"));
    Lminimo2->setStyleSheet(caso_.CKPenMin ? QStringLiteral("color: #008000;") : QStringLiteral("color: #c00000;"));
    LAnyoMinimos->setText(QStringLiteral("Mínimos del año ") + QString::number(caso_.EAnyPen));

    // Index 0 of ComboPresta is retirement; with the two tests below, exactly one of the three
    // groups is visible.
    const bool jubilacion = caso_.ComboPresta == 0;
    cajaJubilacion_->setVisible(jubilacion);
    cajaIncapacidad_->setVisible(!jubilacion && caso_.legislacion == Legislacion::LA40);
    cajaIncapacidad40_->setVisible(!jubilacion && caso_.legislacion != Legislacion::LA40);
    // Labels without members, reached by the names built in crearIncapacidadAnterior and
    // crearIncapacidad.
    const std::pair<const char*, const ImporteMostrado*> anteriores[] = {
        {"LInv55", &m.LInv55},           {"LInv55Any", &m.LInv55Any},   {"LInv75", &m.LInv75},
        {"LInv75Any", &m.LInv75Any},     {"LInv100", &m.LInv100},       {"LInv100Any", &m.LInv100Any},
        {"LInv150", &m.LInv150},         {"LInv150Any", &m.LInv150Any}, {"LBaseRegul2", &m.LBaseRegul2},
        {"LBaseRegul3", &m.LBaseRegul3}, {"LCompGI", &m.LCompGI}};
    for (const auto& [nombre, importe] : anteriores)
        ponerImporte(label(nombre), *importe);
    // Set with setText, not ponerImporte, so the percentage never gets qvValor and is not copied
    // on click.
    label("LWPorcenInv")->setText(m.LWPorcenInv);
    const std::pair<const char*, const GradoMostrado*> grados[] = {
        {"55", &m.inv55}, {"75", &m.inv75}, {"100", &m.inv100}, {"GI", &m.invGI}};
    for (const auto& [s, g] : grados) {
        const QByteArray sufijo(s);
        ponerImporte(label(("LInv40_" + sufijo).constData()), g->pension);
        ponerImporte(label(("LCompMin40_" + sufijo).constData()), g->compMinimo);
        if (sufijo != "GI")
            ponerImporte(label(("LCompMat40_" + sufijo).constData()), g->compMat);
        ponerImporte(label(("LInv40_" + sufijo + "Mes").constData()), g->mes);
        ponerImporte(label(("LInv40_" + sufijo + "Any").constData()), g->anyo);
    }
    // Both notices are fixed texts; only their visibility follows the result.
    label("LGarantia55")->setVisible(r.garantia55);
    label("LAvisoIncap")->setVisible(r.sinCarencia);
}

void PestanaResultado::mostrarMoneda()
{
    // setChecked does not emit clicked, so showing the case here never starts the currency change.
    CKTodoEuros->setChecked(caso_.CKTodoEuros);
    CKTodoPtas->setChecked(!caso_.CKTodoEuros);
    // This emits currentIndexChanged when the index changes; the handler writes back only when
    // enlace_.cargando is false.
    RCompGI->setCurrentIndex(caso_.RCompGI);
}

void PestanaResultado::mostrarImpresion(bool visible)
{
    grupoImpresion_->setVisible(visible);
}

void PestanaResultado::granInvalidez()
{
    // An empty result or an unchanged amount leaves the case untouched and skips marking it
    // modified and recalculating.
    const auto base = ComplementoGranInvalidez(md_, dialogos_, calculo_.resultado, caso_.ImporteCompGI, window());
    if (!base || *base == caso_.ImporteCompGI)
        return;
    caso_.ImporteCompGI = *base;
    enlace_.marcarModificado();
    enlace_.calcular();
}

void PestanaResultado::verPensiones()
{
    // A projected year has no row of its own: the last row is shown then.
    const QString anyo = QString::number(caso_.FHCau.fecha().value_or(QDate::currentDate()).year());
    // While the no-table notice is visible an empty key is passed instead of the year.
    MVerPensionesExecute(md_, dialogos_, LNohayTablaPensiones->isVisible() ? QString() : anyo + QStringLiteral("01"),
                         window());
}

void PestanaResultado::copiarImporte(const QString& texto, double valor, bool esPension)
{
    // The clipboard gets the numeric value from qvValor, while the withholding box reads the
    // label's displayed text through NumeroIndicado::leer.
    QGuiApplication::clipboard()->setText(generalNumber(valor));
    if (esPension) {
        caso_.EPensionF = NumeroIndicado::leer(texto);
        CalcularRetencion(caso_);
        enlace_.mostrarCaso();
    } else {
        dialogos_.mensaje(QStringLiteral("Se ha copiado al portapapeles ") + texto);
    }
}

bool PestanaResultado::eventFilter(QObject* o, QEvent* e)
{
    // A double click on "Base reguladora" opens a base typed by hand; closing it
    // drops that base.
    if (e->type() == QEvent::MouseButtonDblClick && o == Label30) {
        // Hiding the box resets EBRManual to an empty NumeroIndicado, shows the case and
        // recalculates, so a hand-typed base never stays in force once hidden; true consumes the
        // double click.
        const bool mostrarBase = !EBRManual->isVisible();
        EBRManual->setVisible(mostrarBase);
        if (!mostrarBase) {
            caso_.EBRManual = NumeroIndicado();
            enlace_.mostrarCaso();
            enlace_.calcular();
        }
        return true;
    }
    if (e->type() == QEvent::MouseButtonPress) {
        auto* l = qobject_cast<QLabel*>(o);
        // Label69 is left-aligned and has no qvValor, so it is handled here before the copy test.
        if (l && l->objectName() == QLatin1String("Label69")) {
            granInvalidez();
            return true;
        }
        // Only labels filled by ponerImporte qualify, so amounts not yet shown and plain texts are
        // not copied.
        if (l && l->property("qvValor").isValid()) {
            // Only these six amounts also go to the withholding box; any other, such as
            // LInv40_100Mes, is only copied and reported.
            static const QStringList pensiones = {QStringLiteral("LPensionFinal"), QStringLiteral("Lpension"),
                                                  QStringLiteral("LInv55"),        QStringLiteral("LInv75"),
                                                  QStringLiteral("LInv40_55Mes"),  QStringLiteral("LInv40_75Mes")};
            copiarImporte(l->text(), l->property("qvValor").toDouble(), pensiones.contains(l->objectName()));
            return true;
        }
    }
    // Every other event goes on to the default handling.
    return QWidget::eventFilter(o, e);
}

}  // namespace qv
