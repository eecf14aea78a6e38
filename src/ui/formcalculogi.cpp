/*
 * A dialog that shows three pensions, the minimum contribution base and a last contribution base,
 * and below them the parts and the three complements that qv::CalcularComplemento derives from
 * those values. CalcularComplemento redraws every changing figure from ultimaBase_. The user may
 * type another last base: Aplicar, or Enter in the field, checks it through baseEscrita, stores
 * it, redraws, and only then enables Confirmar. Confirmar reads the field again and accepts;
 * Cancelar restores the opening base, so ultimaBase() tells the caller which base to keep. A
 * refused amount goes through rechazarImporte, which empties the field and shows a message.
 */
#include "ui/formcalculogi.h"

#include "common/texts.h"
#include "ui/controles.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

namespace {

QString importe(double v)
{
    return formatNumber(v, u"#,##0.00");
}

// Creates a right-aligned amount label with the given object name. Labels that CalcularComplemento
// fills start at the default 0 and are overwritten before the dialog shows, because the
// constructor ends by calling it.
QLabel* cifra(const char* nombre, double valor = 0)
{
    auto* l = new QLabel(importe(valor));
    l->setObjectName(QLatin1String(nombre));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

}  // namespace

// Both ultimaBaseInicial_ and ultimaBase_ start from the given last base; the first never changes,
// so reject can restore it.
TFormCalculoGI::TFormCalculoGI(ModuloDatos&, Dialogos& dialogos, double p55, double p75, double p100, double baseMinima,
                               double ultimaBase, QWidget* parent)
    : QDialog(parent)
    , dialogos_(dialogos)
    , p55_(p55)
    , p75_(p75)
    , p100_(p100)
    , baseMinima_(baseMinima)
    , ultimaBaseInicial_(ultimaBase)
    , ultimaBase_(ultimaBase)
{
    setObjectName(QStringLiteral("TFormCalculoGI"));
    setWindowTitle(QStringLiteral("Cálculo complemento Gran Invalidez"));

    auto* datos = new QGridLayout;
    int fila = 0;
    // Each call puts a caption in column 0 and its value in column 1 of the next row, then
    // advances fila. The lambda captures fila by reference, so the five calls fill rows 0 to 4.
    auto linea = [&](const QString& texto, QLabel* valor) {
        datos->addWidget(new QLabel(texto), fila, 0);
        datos->addWidget(valor, fila++, 1);
    };
    linea(QStringLiteral("Pensión IPT."), cifra("LPension55", p55));
    linea(QStringLiteral("Pensión ITP.Cualif"), cifra("LPension75", p75));
    linea(QStringLiteral("Pensión IPA"), cifra("LPension100", p100));
    linea(QStringLiteral("Base mín. cotización"), cifra("LBaseMinima", baseMinima));
    // Kept as a member, unlike the four labels above, because the last base is the only figure in
    // this grid that changes after construction.
    LUltBase_ = cifra("LUltBase");
    linea(QStringLiteral("Ult. Base Cotización:"), LUltBase_);

    auto* partes = new QGridLayout;
    LParteMinima_ = cifra("LParteMinima");
    LParteBase_ = cifra("LParteBase");
    LComun_ = cifra("LComun");
    partes->addWidget(new QLabel(QStringLiteral("45%  ")), 0, 0);
    partes->addWidget(LParteMinima_, 0, 1);
    partes->addWidget(new QLabel(QStringLiteral("30% ")), 1, 0);
    partes->addWidget(LParteBase_, 1, 1);
    partes->addWidget(LComun_, 2, 1);

    auto* grados = new QGridLayout;
    LComp55_ = cifra("LComp55");
    LComp75_ = cifra("LComp75");
    LComp100_ = cifra("LComp100");
    grados->addWidget(new QLabel(QStringLiteral("IPT")), 0, 1);
    grados->addWidget(new QLabel(QStringLiteral("IPTC")), 0, 2);
    grados->addWidget(new QLabel(QStringLiteral("IPA")), 0, 3);
    grados->addWidget(new QLabel(QStringLiteral("Complemento")), 1, 0);
    grados->addWidget(LComp55_, 1, 1);
    grados->addWidget(LComp75_, 1, 2);
    grados->addWidget(LComp100_, 1, 3);

    EUltBase_ = new QLineEdit;
    EUltBase_->setObjectName(QStringLiteral("EUltBase"));
    // Seven characters bound what can be typed; baseEscrita still checks the value against
    // kBaseMaxima.
    EUltBase_->setMaxLength(7);
    // The dialog filters this field's events to turn a typed '.' into ',' and to check the amount
    // when the field loses focus.
    EUltBase_->installEventFilter(this);
    BotAplicar_ = boton(QStringLiteral("Aplicar"), "BotAplicar");
    BotAplicar_->setEnabled(false);
    auto* otraBase = new QHBoxLayout;
    otraBase->addWidget(new QLabel(QStringLiteral("Especifique otra últ. base cot.")));
    otraBase->addWidget(EUltBase_);
    otraBase->addWidget(BotAplicar_);

    BotConfirmar_ = boton(QStringLiteral("Confirmar"), "BotConfirmar");
    // Confirmar stays disabled until Aplicar has accepted a base; emptying the field disables it
    // again.
    BotConfirmar_->setEnabled(false);
    auto* BotCancelar = boton(QStringLiteral("&Cancelar"), "BotCancelar");
    auto* pie = new QHBoxLayout;
    pie->addStretch(1);
    pie->addWidget(BotConfirmar_);
    pie->addWidget(BotCancelar);

    auto* principal = new QVBoxLayout(this);
    principal->addLayout(datos);
    principal->addLayout(partes);
    principal->addLayout(grados);
    principal->addLayout(otraBase);
    principal->addWidget(new QLabel(QStringLiteral("( 0 a anula base introducidas manual)")));
    principal->addLayout(pie);

    // Emptying the field disables both buttons. Editing to another non-empty text leaves Confirmar
    // as it was, so Confirmar checks the field again on its own.
    connect(EUltBase_, &QLineEdit::textChanged, this, [this](const QString& texto) {
        BotAplicar_->setEnabled(!texto.isEmpty());
        if (texto.isEmpty())
            BotConfirmar_->setEnabled(false);
    });
    connect(EUltBase_, &QLineEdit::returnPressed, BotAplicar_, &QPushButton::click);
    connect(BotAplicar_, &QPushButton::clicked, this, &TFormCalculoGI::aplicar);
    // Confirming re-reads the field instead of using ultimaBase_, so text changed after Aplicar is
    // still checked; an empty field confirms 0.
    connect(BotConfirmar_, &QPushButton::clicked, this, [this] {
        const auto base = baseEscrita();
        if (!base) {
            rechazarImporte();
            return;
        }
        ultimaBase_ = *base;
        accept();
    });
    connect(BotCancelar, &QPushButton::clicked, this, &TFormCalculoGI::reject);

    CalcularComplemento();
}

void TFormCalculoGI::CalcularComplemento()
{
    const ComplementoGI c = qv::CalcularComplemento(p55_, p75_, p100_, baseMinima_, ultimaBase_);
    LUltBase_->setText(importe(ultimaBase_));
    LParteMinima_->setText(importe(c.parteMinima));
    LParteBase_->setText(importe(c.parteBase));
    LComun_->setText(importe(c.comun));
    LComp55_->setText(importe(c.c55));
    LComp75_->setText(importe(c.c75));
    LComp100_->setText(importe(c.c100));
}

void TFormCalculoGI::aplicar()
{
    // An accepted amount is stored, every figure is redrawn and Confirmar is enabled. On a refusal
    // only the field is emptied and the message shown.
    const auto base = baseEscrita();
    if (!base) {
        rechazarImporte();
        return;
    }
    ultimaBase_ = *base;
    CalcularComplemento();
    BotConfirmar_->setEnabled(true);
}

std::optional<double> TFormCalculoGI::baseEscrita() const
{
    // A blank field is 0, which the note under the field gives as cancelling a manual base; it is
    // accepted, not refused.
    if (EUltBase_->text().trimmed().isEmpty())
        return 0.0;
    const auto base = parseNumber(EUltBase_->text());
    // Text that parseNumber can't read is refused, and so is a value outside 0..kBaseMaxima; for
    // example '-5' fails the lower bound.
    if (!base || *base < 0 || *base > kBaseMaxima)
        return std::nullopt;
    return base;
}

void TFormCalculoGI::rechazarImporte()
{
    // The field is emptied before the message. Any FocusOut raised while the message shows then
    // finds a blank field, which baseEscrita accepts as 0, so the refusal is not repeated.
    EUltBase_->clear();
    EUltBase_->setFocus();
    dialogos_.mensaje(QStringLiteral("Importe no válido"));
}

void TFormCalculoGI::reject()
{
    // Restores the opening base, so after Cancelar, Escape or closing the window ultimaBase()
    // returns what the caller passed in, even if Aplicar had changed it.
    ultimaBase_ = ultimaBaseInicial_;
    QDialog::reject();
}

bool TFormCalculoGI::eventFilter(QObject* objeto, QEvent* event)
{
    if (objeto == EUltBase_) {
        // Returning true keeps the '.' key from reaching the field; a ',' is inserted in its
        // place.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->text() == QLatin1String(".")) {
            EUltBase_->insert(QStringLiteral(","));
            return true;
        }
        // Leaving the field with a refused amount empties it and shows the message; the event
        // still goes on to QDialog.
        if (event->type() == QEvent::FocusOut && !baseEscrita())
            rechazarImporte();
    }
    return QDialog::eventFilter(objeto, event);
}

}  // namespace qv
