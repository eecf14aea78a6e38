#include "ui/formcarenciaincapacidad.h"

#include "common/texts.h"
#include "ui/formverlistbona.h"
#include "ui/formverregim.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qv {

// fhcauCaso_ and fnacCaso_ keep the case strings as given; reiniciar reads them again on every
// reset.
TFormUtils2::TFormUtils2(ModuloDatos& md, Dialogos& dialogos, const QString& fhcau, const QString& fnac,
                         QWidget* parent)
    : TFormCarencia(md, dialogos, carencia_, parent)
    , fhcauCaso_(fhcau)
    , fnacCaso_(fnac)
{
    setObjectName(QStringLiteral("TFormUtils2"));
    setWindowTitle(QStringLiteral("Cálculo carencia Incapacidad Total/Absoluta"));

    CKL40_->setText(QStringLiteral("Ley 40/07"));
    LEdad_ = cifra("LEdad");
    LGenDias_ = cifra("LGenDias");
    LGenDiasEsp_ = cifra("LGenDiasEsp");
    CheckAsim_ = new QCheckBox(QStringLiteral("Cotización asimilada  "));
    CheckAsim_->setObjectName(QStringLiteral("CheckAsim"));
    FAsim_ = new QLineEdit;
    FAsim_->setObjectName(QStringLiteral("FAsim"));
    // Read-only: it shows the date carencia_ works out when assimilated contribution is on.
    FAsim_->setReadOnly(true);
    auto* datos = new QGridLayout;
    datos->addWidget(new QLabel(QStringLiteral("F.Hecho Causante")), 0, 0);
    datos->addWidget(FHCau_, 0, 1);
    datos->addWidget(new QLabel(QStringLiteral("(última cotización)")), 0, 2);
    datos->addWidget(CKL40_, 0, 3);
    datos->addWidget(new QLabel(QStringLiteral("F.Nacimiento")), 1, 0);
    datos->addWidget(FNac_, 1, 1);
    datos->addWidget(LEdad_, 1, 2, 1, 2);
    datos->addWidget(new QLabel(QStringLiteral("Carencia requerida")), 2, 0);
    datos->addWidget(new QLabel(QStringLiteral("Genérica:")), 2, 1);
    datos->addWidget(LGenDias_, 2, 2);
    datos->addWidget(new QLabel(QStringLiteral("Específica:")), 3, 1);
    datos->addWidget(LGenDiasEsp_, 3, 2);
    datos->addWidget(CheckAsim_, 4, 0);
    datos->addWidget(FAsim_, 4, 1);
    zonaDatos_->addLayout(datos);
    // Only the two dates get the filter here. Their checks are in this class's eventFilter, and
    // the base filter also moves the focus on from them on Enter.
    for (QWidget* w : {static_cast<QWidget*>(FHCau_), static_cast<QWidget*>(FNac_)})
        w->installEventFilter(this);

    auto* generica = new QGroupBox(QStringLiteral("Cálculo carencia genérica"));
    auto* gg = new QGridLayout(generica);
    LDiasInc_ = cifra("LDiasInc");
    LCuotaInc_ = cifra("LCuotaInc");
    LManualInc_ = cifra("LManualInc");
    LTotalInc_ = cifra("LTotalInc");
    gg->addWidget(new QLabel(QStringLiteral("Días")), 0, 0);
    gg->addWidget(LDiasInc_, 0, 1);
    gg->addWidget(new QLabel(QStringLiteral("Días cuota")), 1, 0);
    gg->addWidget(LCuotaInc_, 1, 1);
    gg->addWidget(new QLabel(QStringLiteral("Manual")), 2, 0);
    gg->addWidget(LManualInc_, 2, 1);
    gg->addWidget(new QLabel(QStringLiteral("Total")), 3, 0);
    gg->addWidget(LTotalInc_, 3, 1);

    auto* especifica = new QGroupBox(QStringLiteral("Cálculo carencia especif."));
    auto* ge = new QGridLayout(especifica);
    LVentanaEsp_ = cifra("LVentanaEsp");
    LDiasEsp_ = cifra("LDiasEsp");
    LCuotaEsp_ = cifra("LCuotaEsp");
    LTotalEsp_ = cifra("LTotalEsp");
    ge->addWidget(LVentanaEsp_, 0, 0, 1, 2);
    ge->addWidget(new QLabel(QStringLiteral("Días")), 1, 0);
    ge->addWidget(LDiasEsp_, 1, 1);
    ge->addWidget(new QLabel(QStringLiteral("Días cuota")), 2, 0);
    ge->addWidget(LCuotaEsp_, 2, 1);
    ge->addWidget(new QLabel(QStringLiteral("Total")), 3, 0);
    ge->addWidget(LTotalEsp_, 3, 1);
    LVeredictoInc_ = cifra("LVeredictoInc");
    LVeredictoInc_->setWordWrap(true);

    auto* BotDetalle = new QPushButton(QStringLiteral("Ver detalle"));
    BotDetalle->setObjectName(QStringLiteral("BotDetalle"));
    BotDetalle->setAutoDefault(false);
    zonaTotales_->addWidget(generica);
    zonaTotales_->addWidget(especifica);
    zonaTotales_->addWidget(LVeredictoInc_);
    zonaDetalle_->addWidget(BotDetalle);

    connect(CKL40_, &QCheckBox::clicked, this, [this](bool on) {
        // The calculator decides whether the choice is allowed. The checkbox is then set back to
        // carencia_.CKL40, so a refused click is undone, and the required days and cambio follow
        // in either case.
        if (auto r = carencia_.ponerL40(on))
            avisar(*r);
        CKL40_->setChecked(carencia_.CKL40);
        mostrarEdad();
        cambio();
    });
    connect(CheckAsim_, &QCheckBox::clicked, this, &TFormUtils2::cambiarAsimilada);
    connect(BotDetalle, &QPushButton::clicked, this, [this] {
        // The detail window gets the current day and contribution-day totals as text and runs
        // modally.
        TFormVerListBona2 detalle(md_, dialogos_, carencia_,
                                  TFormVerListBona::Totales{carencia_.totales.LDias, carencia_.totales.LCuota}, this);
        detalle.exec();
    });
}

void TFormUtils2::reiniciar()
{
    // Order matters: the calculator is emptied and the case dates are taken before the fields are
    // filled from it. The entry is unlocked before it is cleared, the totals are zeroed rather
    // than recalculated, and the warnings from tomarDelCaso show last, over the redrawn window.
    carencia_.vaciar();
    carencia_.CheckAsim = false;
    carencia_.FAsim = QDate();
    QStringList avisos;
    carencia_.tomarDelCaso(fhcauCaso_, fnacCaso_, avisos);
    FHCau_->setText(carencia_.FHCau.isValid() ? formatDate(carencia_.FHCau) : QString());
    FNac_->setText(carencia_.FNac.isValid() ? formatDate(carencia_.FNac) : QString());
    CKL40_->setChecked(carencia_.CKL40);
    CheckAsim_->setChecked(false);
    FAsim_->clear();
    permitirEntrada(true);
    limpiarEntrada();
    mostrarEdad();
    mostrarListas();
    carencia_.totalesACero();
    mostrarTotales();
    for (const QString& a : avisos)
        dialogos_.mensaje(a);
}

void TFormUtils2::coeficienteLeido()
{
    // A trimmed coefficient other than '1000' checks x 1,5; '1000' leaves the box as it is.
    if (Coef1_->text().trimmed() != QLatin1String("1000"))
        X15_->setChecked(true);
}

void TFormUtils2::mostrarCuadro(const CuadroRegimen& cuadro)
{
    TFormVerRegim2 ventana(md_, dialogos_, cuadro, this);
    ventana.exec();
}

void TFormUtils2::salirFHCau()
{
    QString texto = FHCau_->text();
    // A blank causal date only clears carencia_.FHCau, with no message and no cambio.
    if (texto.trimmed().isEmpty()) {
        carencia_.FHCau = QDate();
        return;
    }
    QStringList avisos;
    // The calculator may ask the user through dialogos_.pregunta while it checks; its warnings
    // show after it returns, before any refusal.
    const auto r =
        carencia_.SalirFHCau(texto, avisos, [this](const QString& pregunta) { return dialogos_.pregunta(pregunta); });
    for (const QString& a : avisos)
        dialogos_.mensaje(a);
    if (r) {
        // On a refusal the field shows the date carencia_ still holds, or is emptied if that date
        // is invalid.
        FHCau_->setText(carencia_.FHCau.isValid() ? formatDate(carencia_.FHCau) : QString());
        avisar(*r);
        return;
    }
    // On success the typed text stays. The checkbox is refreshed because the check may have
    // changed carencia_.CKL40.
    FHCau_->setText(texto);
    CKL40_->setChecked(carencia_.CKL40);
    mostrarEdad();
    cambio();
}

void TFormUtils2::salirFNac()
{
    QString texto = FNac_->text();
    if (texto.trimmed().isEmpty()) {
        carencia_.FNac = QDate();
        return;
    }
    const auto r = carencia_.SalirFNac(texto);
    // The field is rewritten from carencia_.FNac before the refusal check, and the age is
    // refreshed whether or not the date was accepted.
    if (carencia_.FNac.isValid())
        FNac_->setText(formatDate(carencia_.FNac));
    mostrarEdad();
    if (r) {
        avisar(*r);
        return;
    }
    // On success the typed text replaces the formatted date written just above.
    FNac_->setText(texto);
    cambio();
}

void TFormUtils2::mostrarEdad()
{
    // The age shows only when both dates are valid; the required days always show.
    LEdad_->setText(carencia_.FHCau.isValid() && carencia_.FNac.isValid() ? carencia_.textoEdad() : QString());
    LGenDias_->setText(QString::number(carencia_.requerida.generica));
    LGenDiasEsp_->setText(QString::number(carencia_.requerida.especifica));
}

void TFormUtils2::cambiarAsimilada(bool on)
{
    // If the calculator refuses, or clears CheckAsim, the checkbox follows carencia_ and nothing
    // is locked; only a kept assimilated date locks the entry.
    if (on) {
        carencia_.CheckAsim = true;
        const auto r = carencia_.CalcularCotAsim();
        CheckAsim_->setChecked(carencia_.CheckAsim);
        if (r)
            return avisar(*r);
        if (!carencia_.CheckAsim)
            return;
        FAsim_->setText(formatDate(carencia_.FAsim));
        permitirEntrada(false);
    } else {
        // Turning it off clears the assimilated date and unlocks the entry before the lists are
        // redrawn.
        carencia_.QuitarCotAsim();
        FAsim_->clear();
        permitirEntrada(true);
    }
    mostrarListas();
    cambio();
}

void TFormUtils2::mostrarTotales()
{
    const TotalesIncapacidad& t = carencia_.totales;
    LDiasInc_->setText(t.LDias);
    LCuotaInc_->setText(t.LCuota);
    LManualInc_->setText(t.LManual);
    LTotalInc_->setText(t.LTotal);
    // Each total is green when its flag in carencia_.totales is set and red otherwise; the verdict
    // follows cumple.
    colorear(LTotalInc_, t.verde);
    LVentanaEsp_->setText(t.LVentana);
    LDiasEsp_->setText(t.LDiasEsp);
    LCuotaEsp_->setText(t.LCuotaEsp);
    LTotalEsp_->setText(t.LTotalEsp);
    colorear(LTotalEsp_, t.verdeEsp);
    LVeredictoInc_->setText(t.LVeredicto);
    colorear(LVeredictoInc_, t.cumple);
}

bool TFormUtils2::eventFilter(QObject* objeto, QEvent* event)
{
    // Same guard as the base filter, so a message shown while checking does not check the field
    // again. The base filter then receives the same event.
    if (event->type() == QEvent::FocusOut && !validando_ && isVisible()) {
        validando_ = true;
        if (objeto == FHCau_)
            salirFHCau();
        else if (objeto == FNac_)
            salirFNac();
        validando_ = false;
    }
    return TFormCarencia::eventFilter(objeto, event);
}

}  // namespace qv
