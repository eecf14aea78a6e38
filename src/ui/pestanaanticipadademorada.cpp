/*
 * Builds the tab for early and delayed retirement out of the case link: an age label, the
 * early-retirement group, a read-only coefficient summary, one delay group for each legislation
 * and the group for the older legislation. Control handlers write into the shared case, call an
 * engine rule, then redisplay the case, report any rejection and re-evaluate, in that order. Combo
 * and spin handlers skip their work while the link is loading. mostrar pushes the case into the
 * controls and picks which groups show for the case's legislation, and mostrarEstado copies the
 * evaluation's display strings out of the shared state.
 */
#include "ui/pestanaanticipadademorada.h"

#include "common/texts.h"
#include "engine/cotizacion.h"
#include "engine/demora.h"
#include "engine/evaluacion.h"
#include "presentacion/evaluacionmostrada.h"
#include "ui/dialogos.h"
#include "ui/enlacecaso.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace qv {

// The tab keeps references into the link's case, state and dialogs, so the link must outlive the
// tab.
PestanaAnticipadaDemorada::PestanaAnticipadaDemorada(EnlaceCaso& enlace)
    : enlace_(enlace)
    , caso_(enlace.caso)
    , estado_(enlace.estado)
    , dialogos_(enlace.dialogos)
{
    setObjectName(QStringLiteral("JubEspe"));
    auto* v = new QVBoxLayout(this);
    LAnys = new QLabel(this);
    LAnys->setObjectName(QStringLiteral("LAnys"));
    v->addWidget(LAnys);
    v->addWidget(crearAnticipada());
    v->addWidget(crearCoeficiente());
    crearDemora(v);
    v->addWidget(crearLegislacionAnterior());
    v->addStretch();
}

QGroupBox* PestanaAnticipadaDemorada::crearAnticipada()
{
    grupoAnticipada_ = new QGroupBox(QStringLiteral("Jubilación anticipada"), this);
    auto* fa = new QFormLayout(grupoAnticipada_);
    Cese = new QComboBox(this);
    Cese->setObjectName(QStringLiteral("Cese"));
    Cese->addItems({QStringLiteral("Voluntario"), QStringLiteral("Involuntario")});
    // currentIndexChanged also fires when the index is set from code, as mostrar does. The
    // cargando test keeps a load from being taken as the user's choice.
    connect(Cese, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (enlace_.cargando)
            return;
        caso_.Cese = i;
        // The rule may change other fields, so the case is redisplayed before the rejection is
        // shown. Evaluation runs whether or not the rule rejected.
        const ResultadoRegla r = CambioCese(caso_);
        enlace_.mostrarCaso();
        enlace_.rechazar(r);
        enlace_.evaluar();
    });
    // The early-retirement rules differ by law, and so does their help.
    auto* ayudaCese = enlace_.botonAyuda([this] {
        // The topic is chosen when the button is clicked, so it follows the legislation the case
        // has at that moment.
        return caso_.legislacion == Legislacion::L40 ? QStringLiteral("involuntario") : QStringLiteral("anticipadaL27");
    });
    fa->addRow(QStringLiteral("Cese:"), fila({Cese, ayudaCese}));
    CKSubsidio208 =
        enlace_.marca("CKSubsidio208", QStringLiteral("Tres meses o más de subsidio por desempleo (art. 208.3 LGSS)"),
                      &Supuesto::CKSubsidio208);
    // clicked is emitted only on user interaction, not by setChecked, so these checkbox handlers
    // need no cargando test.
    connect(CKSubsidio208, &QCheckBox::clicked, this, [this] { enlace_.evaluar(); });
    fa->addRow(CKSubsidio208);
    CKDT34_3 = enlace_.marca(
        "CKDT34_3", QStringLiteral("Contrato extinguido antes de 2022, o por ERE o convenio anterior (DT 34ª.3 LGSS)"),
        &Supuesto::CKDT34_3);
    CKDT34_3->setToolTip(
        QStringLiteral("Pensión superior a la máxima: se aplican las normas de 2021 cuando son más favorables"));
    connect(CKDT34_3, &QCheckBox::clicked, this, [this] { enlace_.evaluar(); });
    fa->addRow(CKDT34_3);
    Mutualista = enlace_.marca("Mutualista", QStringLiteral("Aplicar condición de &mutualista"), &Supuesto::Mutualista);
    connect(Mutualista, &QCheckBox::clicked, this, [this] {
        CambioMutualista(caso_);
        enlace_.evaluar();
    });
    fa->addRow(fila({Mutualista, enlace_.botonAyuda(QStringLiteral("CondicionMutualista"))}));
    REMar = enlace_.marca("REMar", QStringLiteral("R.E. Mar"), &Supuesto::REMar);
    ProrrateoCoef = enlace_.marca("ProrrateoCoef", QStringLiteral("Prorrateo coef."), &Supuesto::ProrrateoCoef);
    connect(REMar, &QCheckBox::clicked, this, [this] {
        CambioREMar(caso_);
        enlace_.evaluar();
    });
    connect(ProrrateoCoef, &QCheckBox::clicked, this, [this] { enlace_.evaluar(); });
    EditCoefREM = enlace_.texto("EditCoefREM", &Supuesto::EditCoefREM, 6);
    EditCoefREM->setProperty(kPropiedadTeclas, int(Teclas::Decimal));
    connect(EditCoefREM, &QLineEdit::editingFinished, this, [this] {
        // A truthy result means the rule rejected the value. The case is then redisplayed to show
        // the stored value, and no evaluation runs.
        if (ResultadoRegla r = CambioEditCoefREM(caso_)) {
            enlace_.mostrarCaso();
            enlace_.rechazar(r);
            return;
        }
        enlace_.evaluar();
    });
    auto* filaMar = new QHBoxLayout;
    filaMar->addWidget(REMar);
    filaMar->addWidget(ProrrateoCoef);
    filaMar->addWidget(EditCoefREM);
    fa->addRow(filaMar);
    CKMili = enlace_.marca("CKMili", QStringLiteral("Servicio militar / prestación social"), &Supuesto::CKMili);
    connect(CKMili, &QCheckBox::clicked, this, [this] { enlace_.evaluar(); });
    EditMili = enlace_.texto("EditMili", &Supuesto::EditMili, 3);
    connect(EditMili, &QLineEdit::editingFinished, this, [this] {
        QString aviso;
        // The rule can return a warning and a rejection separately. The warning is shown first,
        // and evaluation runs only when there is no rejection.
        const ResultadoRegla r = CambioEditMili(caso_, &aviso);
        enlace_.mostrarCaso();
        if (!aviso.isEmpty())
            dialogos_.mensaje(aviso);
        enlace_.rechazar(r);
        if (!r)
            enlace_.evaluar();
    });
    auto* filaMili = new QHBoxLayout;
    filaMili->addWidget(CKMili);
    filaMili->addWidget(EditMili);
    fa->addRow(filaMili);
    // mostrarEstado shows this label only while the state's SuspensionArt5 flag is set.
    LSuspension = new QLabel(QStringLiteral("Suspendido art. 5 L27/2011 hasta 16/03/2013"), this);
    LSuspension->setObjectName(QStringLiteral("LSuspension"));
    fa->addRow(LSuspension);
    return grupoAnticipada_;
}

QGroupBox* PestanaAnticipadaDemorada::crearCoeficiente()
{
    auto* resumen = new QGroupBox(QStringLiteral("Coeficiente y porcentaje"), this);
    auto* fr = new QFormLayout(resumen);
    // The four read-only fields built here are filled only by mostrarEstado.
    auto soloLectura = [&](const char* nombre) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nombre));
        e->setReadOnly(true);
        return e;
    };
    EditAnysPorcen = soloLectura("EditAnysPorcen");
    EditAnysCoef = soloLectura("EditAnysCoef");
    EditCoef = soloLectura("EditCoef");
    EditPorcen = soloLectura("EditPorcen");
    fr->addRow(QStringLiteral("Años porcentaje:"), EditAnysPorcen);
    fr->addRow(QStringLiteral("Años coeficiente:"), EditAnysCoef);
    fr->addRow(QStringLiteral("Coeficiente:"), EditCoef);
    fr->addRow(QStringLiteral("Porcentaje:"), EditPorcen);
    LSoloPCot = new QLabel(this);
    LSoloPCot->setObjectName(QStringLiteral("LSoloPCot"));
    // The label has no caption, and mostrarEstado hides its row while its text is empty.
    fr->addRow(QString(), LSoloPCot);
    LPA = new QLabel(this);
    LPA->setObjectName(QStringLiteral("LPA"));
    fr->addRow(QStringLiteral("P. adicional:"), LPA);
    LCoefResul = new QLabel(this);
    LCoefResul->setObjectName(QStringLiteral("LCoefResul"));
    fr->addRow(QStringLiteral("Coeficiente resultante:"), LCoefResul);
    return resumen;
}

// The years after the ordinary age, one group a legislation.
void PestanaAnticipadaDemorada::crearDemora(QVBoxLayout* v)
{
    // Builds one delay group: a years spin box with its help button, three radio buttons and a
    // literal label, then appends the group to v. Radio names are the prefix plus 1 to 3, for
    // example R65L27_1, R65L27_2 and R65L27_3. captions must hold at least three entries.
    auto bandas = [&](QGroupBox*& grupo, const QString& titulo, QSpinBox*& spin, const char* nombreSpin,
                      QRadioButton*(&radios)[3], const char* prefijo, const QStringList& captions, QLabel*& literal,
                      const char* nombreLiteral, const QString& tema) {
        grupo = new QGroupBox(titulo, this);
        auto* f = new QFormLayout(grupo);
        spin = new QSpinBox(this);
        spin->setObjectName(QLatin1String(nombreSpin));
        // 0 to 40 is only the initial range; mostrar lowers the maximum to the state's limit for
        // the legislation.
        spin->setRange(0, 40);
        f->addRow(QStringLiteral("Años completos:"), fila({spin, enlace_.botonAyuda(tema)}));
        for (int i = 0; i < 3; ++i) {
            radios[i] = new QRadioButton(captions[i], this);
            radios[i]->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(prefijo)).arg(i + 1));
            f->addRow(radios[i]);
        }
        literal = new QLabel(this);
        literal->setObjectName(QLatin1String(nombreLiteral));
        f->addRow(literal);
        v->addWidget(grupo);
    };
    bandas(
        grupoL27_, QStringLiteral("Jubilación demorada (Ley 27/2011)"), Mas65L27, "Mas65L27", R65L27, "R65L27",
        {QStringLiteral("Hasta 25 años"), QStringLiteral("Entre 25 y 37 años"), QStringLiteral("A partir de 37 años")},
        LiteralMas65, "LiteralMas65", QStringLiteral("Posterior65L27"));
    bandas(grupoL40_, QStringLiteral("Jubilación posterior a 65 (Ley 40/2007)"), Mas65L40, "Mas65L40", R65L40, "R65L40",
           {QStringLiteral("No acredita la carencia"), QStringLiteral("Acredita la carencia "),
            QStringLiteral("Acredita 40 o más años")},
           LiteralMas6540, "LiteralMas6540", QStringLiteral("Posterior65"));
    // The demora combo goes into the L27 group, below that group's literal label. mostrar shows it
    // only when the 2022 options apply.
    RDemora = new QComboBox(this);
    RDemora->setObjectName(QStringLiteral("RDemora"));
    RDemora->addItems({QStringLiteral("Porcentaje adicional"), QStringLiteral("Cantidad a tanto alzado"),
                       QStringLiteral("Mixta (mitad porcentaje, mitad tanto alzado)")});
    connect(RDemora, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (enlace_.cargando)
            return;
        caso_.RDemora = i;
        enlace_.marcarModificado();
        enlace_.evaluar();
    });
    LRDemora = new QLabel(QStringLiteral("Complemento por demora:"), this);
    // The cast holds because bandas gave grupoL27_ a QFormLayout.
    static_cast<QFormLayout*>(grupoL27_->layout())->addRow(LRDemora, RDemora);
    connect(Mas65L27, &QSpinBox::valueChanged, this, [this](int valor) {
        if (enlace_.cargando)
            return;
        caso_.Mas65L27 = valor;
        enlace_.marcarModificado();
        // The case value is stored before AjustarMas65L27 runs, so the rule sees the new years.
        AjustarMas65L27(caso_, estado_);
        enlace_.evaluar();
    });
    connect(Mas65L40, &QSpinBox::valueChanged, this, [this](int valor) {
        if (enlace_.cargando)
            return;
        // The upper bound is floored at 0 because std::clamp needs low ≤ high. With Mas65L40Max =
        // -1 the bound is 0, so a typed 3 is stored as 0. With a limit of 5, a typed 7 is stored
        // as 5.
        caso_.Mas65L40 = std::clamp(valor, 0, std::max(estado_.Mas65L40Max, 0));
        enlace_.marcarModificado();
        enlace_.evaluar();
    });
    // Radio i selects band i + 1, so the bands are 1 to 3. This matches the test in mostrar, where
    // any other value leaves every button unchecked.
    for (int i = 0; i < 3; ++i) {
        connect(R65L27[i], &QRadioButton::clicked, this, [this, i] {
            enlace_.marcarModificado();
            ElegirBandaL27(caso_, estado_, i + 1);
            enlace_.evaluar();
        });
        connect(R65L40[i], &QRadioButton::clicked, this, [this, i] {
            enlace_.marcarModificado();
            ElegirBandaL40(caso_, estado_, i + 1);
            enlace_.evaluar();
        });
    }
}

QGroupBox* PestanaAnticipadaDemorada::crearLegislacionAnterior()
{
    grupoLA40_ = new QGroupBox(QStringLiteral("Legislación anterior"), this);
    auto* fla = new QFormLayout(grupoLA40_);
    ValeMasde65 = new QCheckBox(QStringLiteral("Cotizaciones  después de los 65 años "), this);
    ValeMasde65->setObjectName(QStringLiteral("ValeMasde65"));
    Mas65 = new QSpinBox(this);
    Mas65->setObjectName(QStringLiteral("Mas65"));
    Mas65->setRange(0, 40);
    // The case flag is set before CambioValeMasde65 runs, and the case is redisplayed before the
    // rejection so that mostrar can re-enable or disable Mas65.
    connect(ValeMasde65, &QCheckBox::clicked, this, [this](bool on) {
        caso_.ValeMasde65 = on;
        enlace_.marcarModificado();
        const ResultadoRegla r = CambioValeMasde65(caso_);
        enlace_.mostrarCaso();
        enlace_.rechazar(r);
    });
    // editingFinished fires on Enter or loss of focus, not on each step, so the rule runs once per
    // edit.
    connect(Mas65, &QSpinBox::editingFinished, this, [this] {
        caso_.Mas65 = Mas65->value();
        enlace_.marcarModificado();
        const ResultadoRegla r = CambioMas65(caso_, estado_);
        enlace_.mostrarCaso();
        enlace_.rechazar(r);
        if (!r)
            enlace_.evaluar();
    });
    fla->addRow(fila({ValeMasde65, enlace_.botonAyuda(QStringLiteral("CotMas65"))}));
    fla->addRow(QStringLiteral("Años:"), Mas65);
    return grupoLA40_;
}

void PestanaAnticipadaDemorada::mostrar()
{
    Cese->setCurrentIndex(caso_.Cese);
    REMar->setEnabled(caso_.Mutualista);
    ProrrateoCoef->setEnabled(caso_.REMar);
    EditCoefREM->setEnabled(caso_.REMar);
    EditMili->setEnabled(caso_.CKMili);
    // The maximum is set before the value because QSpinBox clamps setValue to its current range.
    // The other order could cut the case value to an old limit.
    Mas65L27->setMaximum(std::max(estado_.Mas65L27Max, 0));
    Mas65L27->setValue(caso_.Mas65L27);
    Mas65L40->setMaximum(std::max(estado_.Mas65L40Max, 0));
    Mas65L40->setValue(caso_.Mas65L40);
    for (int i = 0; i < 3; ++i) {
        R65L27[i]->setChecked(caso_.R65L27 == i + 1);
        R65L40[i]->setChecked(caso_.R65L40 == i + 1);
    }
    ValeMasde65->setChecked(caso_.ValeMasde65);
    Mas65->setValue(caso_.Mas65);
    Mas65->setEnabled(caso_.ValeMasde65);
    grupoL27_->setVisible(caso_.legislacion == Legislacion::L27);
    // The subsidy, DT 34ª.3 and demora-complement controls only show when the 2022 options apply.
    const bool desde2022 = OpcionesLeyDesde2022(caso_);
    CKSubsidio208->setVisible(desde2022);
    // The subsidy only changes the table of a voluntary cessation.
    CKSubsidio208->setEnabled(caso_.Cese == 0);
    CKDT34_3->setVisible(desde2022);
    // Index 0 of Cese is "Voluntario", as for the subsidy above.
    CKDT34_3->setEnabled(caso_.Cese == 0);
    RDemora->setCurrentIndex(caso_.RDemora);
    RDemora->setVisible(desde2022);
    LRDemora->setVisible(desde2022);
    grupoL40_->setVisible(caso_.legislacion == Legislacion::L40);
    grupoLA40_->setVisible(caso_.legislacion == Legislacion::LA40);
    // The age is shown as the case's packed text.
    LAnys->setText(QStringLiteral("Edad: ") + caso_.EditEdad.textoEmpaquetado());
}

void PestanaAnticipadaDemorada::mostrarEstado()
{
    // Empty literals are hidden, so a group shows no blank line when the evaluation has nothing to
    // say.
    const EvaluacionMostrada m = MostrarEvaluacion(estado_);
    EditAnysPorcen->setText(m.EditAnysPorcen);
    EditAnysCoef->setText(m.EditAnysCoef);
    EditCoef->setText(m.EditCoef);
    EditPorcen->setText(m.EditPorcen);
    LCoefResul->setText(m.LCoefResul);
    LPA->setText(m.LPA);
    LSoloPCot->setVisible(!m.LSoloPCot.isEmpty());
    LSoloPCot->setText(m.LSoloPCot);
    LSuspension->setVisible(estado_.SuspensionArt5);
    LiteralMas65->setText(m.LiteralMas65);
    LiteralMas65->setVisible(!m.LiteralMas65.isEmpty());
    LiteralMas6540->setText(m.LiteralMas6540);
    LiteralMas6540->setVisible(!m.LiteralMas6540.isEmpty());
}

void PestanaAnticipadaDemorada::habilitarAnticipada(bool habilitada)
{
    // Disabling the group box also disables every control inside it.
    grupoAnticipada_->setEnabled(habilitada);
}

}  // namespace qv
