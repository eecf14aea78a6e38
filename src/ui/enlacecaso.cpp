/*
 * Builds the input controls of the case tabs and binds each one to a field of the shared Supuesto.
 * A user edit writes into the field and marks the case modified. refrescar copies the fields back
 * into the controls through one stored closure per control. A text input may carry a rule that a
 * private validator checks on every change; a refusal keeps the old text and is reported later
 * through the rechazado signal. The other requests a tab makes are passed on as signals.
 */
#include "ui/enlacecaso.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QValidator>

namespace qv {

namespace {

// An input whose every change a rule may refuse: the refused text never enters
// (typed, pasted or dropped alike), and the last refusal is kept for the message.
class ValidadorRegla : public QValidator {
public:
    ValidadorRegla(std::function<ResultadoRegla(const QString&)> regla, QObject* parent)
        : QValidator(parent)
        , regla_(std::move(regla))
    {
    }

    // Runs the rule on the whole proposed text, where a null result means no objection. Invalid
    // makes QLineEdit drop the change and emit inputRejected.
    State validate(QString& texto, int&) const override
    {
        ResultadoRegla r = regla_(texto);
        if (!r)
            return Acceptable;
        // Kept in a mutable member because validate is const. Only the latest refusal is stored,
        // and the queued inputRejected handler reads it.
        rechazo_ = std::move(r);
        return Invalid;
    }

    const ResultadoRegla& rechazo() const { return rechazo_; }

private:
    std::function<ResultadoRegla(const QString&)> regla_;
    mutable ResultadoRegla rechazo_;
};

}  // namespace

QHBoxLayout* fila(std::initializer_list<QWidget*> widgets)
{
    auto* h = new QHBoxLayout;
    h->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : widgets)
        h->addWidget(w, w == *widgets.begin() ? 1 : 0);
    return h;
}

EnlaceCaso::EnlaceCaso(Supuesto& caso_, Estado& estado_, Dialogos& dialogos_, QObject* teclas, QObject* parent)
    : QObject(parent)
    , caso(caso_)
    , estado(estado_)
    , dialogos(dialogos_)
    , teclas_(teclas)
{
}

// The controls are made without a parent: each takes its place in the tab's
// focus chain when its layout adopts it.
QLineEdit* EnlaceCaso::texto(const char* nombre, QString Supuesto::*campo, int largo,
                             std::function<ResultadoRegla(const QString&)> valida)
{
    // Reaches the field through a pointer to member, so one routine serves every QString field of
    // the case.
    return entrada(
        nombre, largo, std::move(valida), [this, campo] { return caso.*campo; },
        [this, campo](const QString& t) { caso.*campo = t; });
}

QLineEdit* EnlaceCaso::texto(const char* nombre, NumeroIndicado Supuesto::*campo, int largo,
                             std::function<ResultadoRegla(const QString&)> valida)
{
    // The field keeps its parsed form: the input shows texto(), and each edit is parsed again with
    // NumeroIndicado::leer.
    return entrada(
        nombre, largo, std::move(valida), [this, campo] { return (caso.*campo).texto(); },
        [this, campo](const QString& t) { caso.*campo = NumeroIndicado::leer(t); });
}

QLineEdit* EnlaceCaso::entrada(const char* nombre, int largo, std::function<ResultadoRegla(const QString&)> valida,
                               std::function<QString()> leer, std::function<void(const QString&)> escribir)
{
    auto* e = new QLineEdit;
    e->setObjectName(QLatin1String(nombre));
    // Zero or less leaves QLineEdit's default maximum length.
    if (largo > 0)
        e->setMaxLength(largo);
    // As an event filter, teclas_ sees each key of the input before QLineEdit handles it.
    e->installEventFilter(teclas_);
    if (valida) {
        // Parented to the input, so the validator is destroyed with it.
        auto* validador = new ValidadorRegla(std::move(valida), e);
        e->setValidator(validador);
        // Told once the edit is over: the input is not to be touched while it refuses.
        connect(
            e, &QLineEdit::inputRejected, this, [this, validador] { rechazar(validador->rechazo()); },
            Qt::QueuedConnection);
    }
    // textEdited fires only for user edits, not for setText, so a refresh from the case never
    // writes back or marks the case modified.
    connect(e, &QLineEdit::textEdited, this, [this, escribir](const QString& t) {
        escribir(t);
        marcarModificado();
    });
    // Setting only when the text differs keeps the user's cursor and selection when a refresh
    // finds the value unchanged.
    refrescos_.push_back([e, leer] {
        const QString texto = leer();
        if (e->text() != texto)
            e->setText(texto);
    });
    return e;
}

QLineEdit* EnlaceCaso::importe(const char* nombre, ImporteMoneda Supuesto::*campo)
{
    // No length limit, no rule, and a writer that ignores the text; together with read-only, the
    // box can only show the amount.
    QLineEdit* e = entrada(
        nombre, 0, {}, [this, campo] { return (caso.*campo).texto(); }, [](const QString&) {});
    e->setReadOnly(true);
    return e;
}

QCheckBox* EnlaceCaso::marca(const char* nombre, const QString& caption, bool Supuesto::*campo)
{
    auto* c = new QCheckBox(caption);
    c->setObjectName(QLatin1String(nombre));
    refrescos_.push_back([this, c, campo] { c->setChecked(caso.*campo); });
    // toggled fires for setChecked during refrescar as well as for clicks. While cargando is true
    // the change is ignored, so a refresh done under that flag neither writes back nor marks the
    // case modified.
    connect(c, &QCheckBox::toggled, this, [this, campo](bool on) {
        if (cargando)
            return;
        caso.*campo = on;
        marcarModificado();
    });
    return c;
}

QToolButton* EnlaceCaso::botonAyuda(const std::function<QString()>& tema)
{
    auto* b = new QToolButton;
    b->setText(QStringLiteral("?"));
    b->setToolTip(QStringLiteral("Ayuda"));
    // NoFocus keeps the button out of the focus chain, so moving from one input to the next skips
    // it.
    b->setFocusPolicy(Qt::NoFocus);
    // The topic function runs at click time, so a topic that depends on the case is read as the
    // case is then.
    connect(b, &QToolButton::clicked, this, [this, tema] { pedirAyuda(tema()); });
    return b;
}

QToolButton* EnlaceCaso::botonAyuda(const QString& tema)
{
    return botonAyuda([tema] { return tema; });
}

void EnlaceCaso::refrescar() const
{
    // Runs in creation order: one closure per bound control, plus those added through alRefrescar.
    for (const auto& refresco : refrescos_)
        refresco();
}

void EnlaceCaso::marcarModificado()
{
    // The flag is set before the signal, so handlers of modificado already see it.
    caso.Modificado = true;
    emit modificado();
}

void EnlaceCaso::rechazar(const ResultadoRegla& r)
{
    // A null result means there was no refusal, and nothing is emitted.
    if (r)
        rechazar(r->mensaje, r->campo);
}

}  // namespace qv
