/*
 * Builds the retirement and SOVI qualifying-period window on top of TFormCarencia. It adds the
 * date fields, an age-bonus check box and four result boxes (generic, specific, SOVI and
 * percentage) to the base's zones. A date field that loses focus goes through eventFilter into
 * carencia_'s SalirFHCau or SalirFNac, and the base's cambio() then recalculates. mostrarTotales
 * only copies the strings already held in carencia_.totales into labels. reiniciar reloads the
 * case's dates and Law 40/2007 flag, clears the input, zeroes the totals and shows them, and each
 * "Ver detalle" button opens a modal list for one fusion rule.
 */
#include "ui/formcarenciajubilacion.h"

#include "common/texts.h"
#include "ui/formverlistbona.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

namespace {

// Makes a "Ver detalle" button with a fixed object name, because the constructor finds it again by
// that name with findChild. Turning autoDefault off keeps the button from becoming the default
// one.
QPushButton* verDetalleBoton(const char* nombre)
{
    auto* b = new QPushButton(QStringLiteral("Ver detalle"));
    b->setObjectName(QLatin1String(nombre));
    b->setAutoDefault(false);
    return b;
}

}  // namespace

TFormUtils1::TFormUtils1(ModuloDatos& md, Dialogos& dialogos, const QString& fhcau, const QString& fnac, bool ley40,
                         QWidget* parent)
    : TFormCarencia(md, dialogos, carencia_, parent)
    , fhcauCaso_(fhcau)
    , fnacCaso_(fnac)
    , ley40Caso_(ley40)
{
    setObjectName(QStringLiteral("TFormUtils1"));
    setWindowTitle(QStringLiteral("Cálculo carencia/porcentaje  JUBILACIÓN / SOVI"));

    // The dates and the age bonus.
    CKL40_->setText(QStringLiteral("Ley 40/2007"));
    // The Law 40/2007 box is display only; reiniciar and salirFHCau set it from carencia_.CKL40,
    // never the user.
    CKL40_->setEnabled(false);
    CheckBox1_ = new QCheckBox(QStringLiteral("Abono por edad:"));
    CheckBox1_->setObjectName(QStringLiteral("CheckBox1"));
    LEdad67_ = cifra("LEdad67");
    LBonifAnys_ = cifra("LBonifAnys");
    LBonifDias_ = cifra("LBonifDias");
    auto* datos = new QGridLayout;
    datos->addWidget(new QLabel(QStringLiteral("F.Hecho Causante")), 0, 0);
    datos->addWidget(FHCau_, 0, 1);
    datos->addWidget(CKL40_, 0, 2);
    datos->addWidget(CheckBox1_, 1, 0);
    datos->addWidget(new QLabel(QStringLiteral("F.Nacimiento")), 1, 1);
    datos->addWidget(FNac_, 1, 2);
    datos->addWidget(new QLabel(QStringLiteral("Edad a 1-1-67")), 2, 0);
    datos->addWidget(LEdad67_, 2, 1);
    datos->addWidget(new QLabel(QStringLiteral("Bonif. por edad a 1-1-67: ")), 3, 0);
    datos->addWidget(LBonifAnys_, 3, 1);
    datos->addWidget(new QLabel(QStringLiteral("años")), 3, 2);
    datos->addWidget(LBonifDias_, 3, 3);
    datos->addWidget(new QLabel(QStringLiteral("días")), 3, 4);
    zonaDatos_->addLayout(datos);
    // This form filters events for both date fields, so eventFilter can validate them when they
    // lose focus; the check box's events only pass through to the base.
    for (QWidget* w : {static_cast<QWidget*>(FHCau_), static_cast<QWidget*>(FNac_), static_cast<QWidget*>(CheckBox1_)})
        w->installEventFilter(this);

    // Generic qualifying period.
    auto* carencia = new QGroupBox(QStringLiteral("Carencia genérica"));
    auto* gc = new QGridLayout(carencia);
    LDiasCar_ = cifra("LDiasCar");
    LCuotaCar_ = cifra("LCuotaCar");
    LCuotaCarTotal_ = cifra("LCuotaCarTotal");
    LManualCar_ = cifra("LManualCar");
    LTotalCar_ = cifra("LTotalCar");
    LAnysCar_ = cifra("LAnysCar");
    LDiasRestoCar_ = cifra("LDiasRestoCar");
    LVeredicto_ = cifra("LVeredicto");
    LCaptionAnys_ = new QLabel(QStringLiteral("Años"));
    LCaptionDias_ = new QLabel(QStringLiteral("Dias"));
    gc->addWidget(new QLabel(QStringLiteral("Días")), 0, 0);
    gc->addWidget(LDiasCar_, 0, 1);
    gc->addWidget(new QLabel(QStringLiteral("Días cuota")), 1, 0);
    gc->addWidget(LCuotaCar_, 1, 1);
    gc->addWidget(LCuotaCarTotal_, 1, 2);
    gc->addWidget(new QLabel(QStringLiteral("Manual")), 2, 0);
    gc->addWidget(LManualCar_, 2, 1);
    gc->addWidget(new QLabel(QStringLiteral("Total")), 3, 0);
    gc->addWidget(LTotalCar_, 3, 1);
    gc->addWidget(LCaptionAnys_, 4, 0);
    gc->addWidget(LAnysCar_, 4, 1);
    gc->addWidget(LCaptionDias_, 4, 2);
    gc->addWidget(LDiasRestoCar_, 4, 3);
    gc->addWidget(LVeredicto_, 5, 1);
    gc->addWidget(verDetalleBoton("BotDetalleCar"), 5, 3);

    // Specific qualifying period.
    auto* especifica = new QGroupBox(QStringLiteral("Carencia específica"));
    auto* ge = new QGridLayout(especifica);
    LVentanaEsp_ = cifra("LVentanaEsp");
    LDiasEsp_ = cifra("LDiasEsp");
    LCuotaEsp_ = cifra("LCuotaEsp");
    LCuotaEspTotal_ = cifra("LCuotaEspTotal");
    LTotalEsp_ = cifra("LTotalEsp");
    ge->addWidget(LVentanaEsp_, 0, 0, 1, 3);
    ge->addWidget(new QLabel(QStringLiteral("Días")), 1, 0);
    ge->addWidget(LDiasEsp_, 1, 1);
    ge->addWidget(new QLabel(QStringLiteral("Días cuota")), 2, 0);
    ge->addWidget(LCuotaEsp_, 2, 1);
    ge->addWidget(LCuotaEspTotal_, 2, 2);
    ge->addWidget(new QLabel(QStringLiteral("Total")), 3, 0);
    ge->addWidget(LTotalEsp_, 3, 1);

    // SOVI.
    auto* sovi = new QGroupBox(QStringLiteral("SOVI"));
    auto* gs = new QGridLayout(sovi);
    LDiasSovi_ = cifra("LDiasSovi");
    LCuotaSovi_ = cifra("LCuotaSovi");
    LTotalSovi_ = cifra("LTotalSovi");
    gs->addWidget(new QLabel(QStringLiteral("Días")), 0, 0);
    gs->addWidget(LDiasSovi_, 0, 1);
    gs->addWidget(new QLabel(QStringLiteral("Días cuota")), 1, 0);
    gs->addWidget(LCuotaSovi_, 1, 1);
    gs->addWidget(new QLabel(QStringLiteral("Total")), 2, 0);
    gs->addWidget(LTotalSovi_, 2, 1);
    gs->addWidget(verDetalleBoton("BotDetalleSovi"), 2, 2);

    // Percentage.
    auto* porcentaje = new QGroupBox(QStringLiteral("Porcentaje"));
    auto* gp = new QGridLayout(porcentaje);
    LAntes67_ = cifra("LAntes67");
    LMarcaAntes67_ = cifra("LMarcaAntes67");
    LBonif67_ = cifra("LBonif67");
    LMarcaBonif67_ = cifra("LMarcaBonif67");
    LDesde67_ = cifra("LDesde67");
    LManualPor_ = cifra("LManualPor");
    LTotalPor_ = cifra("LTotalPor");
    LAnysPor_ = cifra("LAnysPor");
    LDiasPor_ = cifra("LDiasPor");
    LPorcentaje_ = cifra("LPorcentaje");
    gp->addWidget(new QLabel(QStringLiteral("Hasta  31-12-66")), 0, 0);
    gp->addWidget(LAntes67_, 0, 1);
    gp->addWidget(LMarcaAntes67_, 0, 2);
    gp->addWidget(new QLabel(QStringLiteral("Abono por edad")), 1, 0);
    gp->addWidget(LBonif67_, 1, 1);
    gp->addWidget(LMarcaBonif67_, 1, 2);
    gp->addWidget(new QLabel(QStringLiteral("Desde  1-1-67")), 2, 0);
    gp->addWidget(LDesde67_, 2, 1);
    gp->addWidget(new QLabel(QStringLiteral("Manual")), 3, 0);
    gp->addWidget(LManualPor_, 3, 1);
    gp->addWidget(new QLabel(QStringLiteral("Total")), 4, 0);
    gp->addWidget(LTotalPor_, 4, 1);
    gp->addWidget(new QLabel(QStringLiteral("Años")), 5, 0);
    gp->addWidget(LAnysPor_, 5, 1);
    gp->addWidget(new QLabel(QStringLiteral("Dias")), 5, 2);
    gp->addWidget(LDiasPor_, 5, 3);
    gp->addWidget(new QLabel(QStringLiteral("%")), 6, 0);
    gp->addWidget(LPorcentaje_, 6, 1);
    gp->addWidget(verDetalleBoton("BotDetallePor"), 6, 3);

    zonaTotales_->addWidget(carencia);
    zonaTotales_->addWidget(especifica);
    zonaTotales_->addWidget(sovi);
    zonaTotales_->addWidget(porcentaje);

    // Toggling the age bonus stores the flag and enables the birth date. When it is on, the typed
    // birth date is validated, which also refreshes the bonus. When it is off, only the bonus
    // display is refreshed, and since CheckBox1 is now false the age at 1-1-67 goes blank.
    // cambio() then recalculates either way.
    connect(CheckBox1_, &QCheckBox::toggled, this, [this](bool on) {
        carencia_.CheckBox1 = on;
        FNac_->setEnabled(on);
        if (on)
            salirFNac();
        else
            mostrarBonificacion();
        cambio();
    });
    // textEdited fires only on user typing, not on setText, so loading a coefficient never ticks
    // X15_. Typing back "1000" does not untick it.
    connect(Coef1_, &QLineEdit::textEdited, this, [this](const QString& texto) {
        if (texto != QLatin1String("1000"))
            X15_->setChecked(true);
    });
    connect(findChild<QPushButton*>(QStringLiteral("BotDetalleCar")), &QPushButton::clicked, this,
            [this] { verDetalle(ReglaFusion::Carencia); });
    connect(findChild<QPushButton*>(QStringLiteral("BotDetalleSovi")), &QPushButton::clicked, this,
            [this] { verDetalle(ReglaFusion::Sovi); });
    connect(findChild<QPushButton*>(QStringLiteral("BotDetallePor")), &QPushButton::clicked, this,
            [this] { verDetalle(ReglaFusion::Porcentaje); });
}

// Restores the form to the case's own data. The order matters: the calculator is emptied and
// refilled first, then the widgets follow it, and the totals are zeroed before they are shown.
// Warnings from tomarDelCaso are collected and shown only at the end, once the form is consistent.
void TFormUtils1::reiniciar()
{
    carencia_.vaciar();
    QStringList avisos;
    carencia_.tomarDelCaso(fhcauCaso_, fnacCaso_, ley40Caso_, avisos);
    carencia_.CheckBox1 = false;
    {
        // With signals blocked, the toggle lambda does not run salirFNac or cambio() halfway
        // through the reset.
        const QSignalBlocker b(CheckBox1_);
        CheckBox1_->setChecked(false);
    }
    // If the case's causing date did not parse, its raw text is kept so the user can see and
    // correct it. The birth date is left blank instead.
    FHCau_->setText(carencia_.FHCau.isValid() ? formatDate(carencia_.FHCau) : fhcauCaso_);
    FNac_->setText(carencia_.FNac.isValid() ? formatDate(carencia_.FNac) : QString());
    FNac_->setEnabled(false);
    CKL40_->setChecked(carencia_.CKL40);
    limpiarEntrada();
    mostrarBonificacion();
    mostrarListas();
    // Without this step the labels would keep the previous case's figures until the next
    // recalculation.
    carencia_.totalesACero();
    mostrarTotales();
    for (const QString& a : avisos)
        dialogos_.mensaje(a);
}

// The base handles the choice first. X15_ is then set by the regime alone: ticked for kRegGeneral
// and unticked for any other, which overrides the coefficient lambda's tick.
void TFormUtils1::regimenElegido(int regimen)
{
    TFormCarencia::regimenElegido(regimen);
    X15_->setChecked(regimen == kRegGeneral);
}

// Validates the causing date when it loses focus. Blank text clears the date and recalculates with
// no checks. A result from SalirFHCau that tests true means rejection: the field goes back to the
// stored date (or blank) and avisar reports it. Otherwise the typed text stays and the Law 40 box
// follows carencia_.CKL40, which the date may have changed. Warnings appear before cambio().
void TFormUtils1::salirFHCau()
{
    QString texto = FHCau_->text();
    if (texto.trimmed().isEmpty()) {
        carencia_.FHCau = QDate();
        cambio();
        return;
    }
    QStringList avisos;
    if (auto r = carencia_.SalirFHCau(texto, avisos)) {
        FHCau_->setText(carencia_.FHCau.isValid() ? formatDate(carencia_.FHCau) : QString());
        avisar(*r);
        return;
    }
    FHCau_->setText(texto);
    CKL40_->setChecked(carencia_.CKL40);
    for (const QString& a : avisos)
        dialogos_.mensaje(a);
    cambio();
}

// Does not call cambio() itself; both callers, eventFilter and the check-box lambda, recalculate
// afterwards. On rejection the typed text is left in the field.
void TFormUtils1::salirFNac()
{
    QString texto = FNac_->text();
    if (auto r = carencia_.SalirFNac(texto)) {
        avisar(*r);
        return;
    }
    FNac_->setText(texto);
    mostrarBonificacion();
}

// The bonus years and days always come from carencia_.bonificacion(). The age at 1-1-67 is shown
// only when the bonus is ticked and the birth date is valid.
void TFormUtils1::mostrarBonificacion()
{
    const Bonificacion b = carencia_.bonificacion();
    LEdad67_->setText(carencia_.CheckBox1 && carencia_.FNac.isValid()
                          ? QString::number(EdadA1967(carencia_.FNac)) + QStringLiteral(" años")
                          : QString());
    LBonifAnys_->setText(QString::number(b.anys));
    LBonifDias_->setText(QString::number(b.dias));
}

// Computes nothing: every label takes a string already formatted in carencia_.totales, and the
// verde flags choose the colours.
void TFormUtils1::mostrarTotales()
{
    const TotalesJubilacion& t = carencia_.totales;
    const TotalesCarencia& c = t.carencia;
    LDiasCar_->setText(c.LDias);
    LCuotaCar_->setText(c.LCuota);
    LCuotaCarTotal_->setText(c.LCuotaTotal);
    LManualCar_->setText(c.LManual);
    LTotalCar_->setText(c.LTotal);
    LAnysCar_->setText(c.LAnys);
    LDiasRestoCar_->setText(c.LDiasResto);
    LVeredicto_->setText(c.LVeredicto);
    // Under Law 40/2007 the verdict replaces the years, and no extra-payment day counts.
    for (QWidget* w : {static_cast<QWidget*>(LCaptionAnys_), static_cast<QWidget*>(LCaptionDias_),
                       static_cast<QWidget*>(LAnysCar_), static_cast<QWidget*>(LDiasRestoCar_),
                       static_cast<QWidget*>(LCuotaCar_), static_cast<QWidget*>(LCuotaCarTotal_)})
        w->setVisible(!c.L40);
    // This is the reverse of the loop above, so under Law 40 only the verdict shows, and without
    // it only the years and days show.
    LVeredicto_->setVisible(c.L40);
    colorear(LAnysCar_, c.verde);
    colorear(LDiasRestoCar_, c.verde);
    colorear(LVeredicto_, c.verde);

    const TotalesEspecifica& e = t.especifica;
    LVentanaEsp_->setText(e.LVentana);
    LDiasEsp_->setText(e.LDias);
    LCuotaEsp_->setText(e.LCuota);
    LCuotaEspTotal_->setText(e.LCuotaTotal);
    LTotalEsp_->setText(e.LTotal);
    colorear(LTotalEsp_, e.verde);

    LDiasSovi_->setText(t.sovi.LDias);
    LCuotaSovi_->setText(t.sovi.LCuota);
    LTotalSovi_->setText(t.sovi.LTotal);
    colorear(LTotalSovi_, t.sovi.verde);

    const TotalesResumen& r = t.resumen;
    LAntes67_->setText(r.LAntes67);
    LBonif67_->setText(r.LBonificacion);
    // r.marca names at most one row, so an asterisk marks either the days up to 1966 or the age
    // bonus, never both.
    LMarcaAntes67_->setText(r.marca == TotalesResumen::Marca::Antes67 ? QStringLiteral("*") : QString());
    LMarcaBonif67_->setText(r.marca == TotalesResumen::Marca::Bonificacion ? QStringLiteral("*") : QString());
    LDesde67_->setText(r.LDesde67);
    // The manual days come straight from carencia_.Dies0 as a number, unlike the other rows, which
    // come from the summary strings.
    LManualPor_->setText(QString::number(carencia_.Dies0));
    LTotalPor_->setText(r.LTotal);
    LAnysPor_->setText(r.LAnys);
    LDiasPor_->setText(r.LDiasResto);
    LPorcentaje_->setText(r.LPorcentaje);
    colorear(LPorcentaje_, r.verde);
}

// Opens the detail list for one rule and blocks until it closes. The dialog receives the generic
// and SOVI day and quota strings, plus an empty third Totales.
void TFormUtils1::verDetalle(ReglaFusion regla)
{
    const TotalesJubilacion& t = carencia_.totales;
    TFormVerListBona detalle(md_, dialogos_, carencia_, regla,
                             {TFormVerListBona::Totales{t.carencia.LDias, t.carencia.LCuota},
                              TFormVerListBona::Totales{t.sovi.LDias, t.sovi.LCuota}, TFormVerListBona::Totales{}},
                             this);
    detalle.exec();
}

bool TFormUtils1::eventFilter(QObject* objeto, QEvent* event)
{
    // validando_ blocks re-entry: a message shown during validation can take focus and cause
    // another FocusOut. Hidden forms are skipped.
    if (event->type() == QEvent::FocusOut && !validando_ && isVisible()) {
        validando_ = true;
        if (objeto == FHCau_)
            salirFHCau();
        else if (objeto == FNac_ && !FNac_->text().trimmed().isEmpty()) {
            salirFNac();
            cambio();
        }
        validando_ = false;
    }
    // Every event, validated or not, still reaches the base filter.
    return TFormCarencia::eventFilter(objeto, event);
}

}  // namespace qv
