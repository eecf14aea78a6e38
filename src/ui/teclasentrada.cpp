/*
 * An event filter for input widgets that acts only on key presses. Enter moves on to the next
 * input. The separator keys are swallowed or rewritten according to the kind of input, which is
 * read from its kPropiedadTeclas property. Any key it does not take goes on to the widget.
 */
#include "ui/teclasentrada.h"

#include "ui/enlacecaso.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace qv {

TeclasEntrada::TeclasEntrada(std::function<void()> siguiente, QObject* parent)
    : QObject(parent)
    , siguiente_(std::move(siguiente))
{
}

bool TeclasEntrada::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        auto* edit = qobject_cast<QLineEdit*>(o);
        const bool entrada = edit || qobject_cast<QComboBox*>(o) || qobject_cast<QAbstractSpinBox*>(o);
        // Enter is consumed in any line edit, combo box or spin box, even a read-only one.
        if (entrada && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            siguiente_();
            return true;
        }
        // Combo boxes and spin boxes never receive a separator.
        if (entrada && !edit && (k->text() == QLatin1String(".") || k->text() == QLatin1String(",")))
            return true;
        // Disabled or read-only line edits get the key unchanged.
        if (edit && edit->isEnabled() && !edit->isReadOnly()
            && (k->text() == QLatin1String(".") || k->text() == QLatin1String(","))) {
            // Amounts take "." as the decimal comma; the other inputs drop both keys.
            if (edit->property(kPropiedadTeclas).toInt() == int(Teclas::Decimal)) {
                // A second separator after three digits shows the first was the
                // thousands one: "2.000,50" stays 2.000,50 and not 2,000,50.
                const QString antes = edit->text().left(edit->cursorPosition());
                const qsizetype coma = antes.lastIndexOf(QLatin1Char(','));
                const QString tras = antes.mid(coma + 1);
                if (coma >= 0 && tras.size() == 3
                    && std::all_of(tras.begin(), tras.end(), [](QChar c) { return c.isDigit(); })) {
                    edit->setText(antes.left(coma) + QLatin1Char('.') + antes.mid(coma + 1) + QLatin1Char(',')
                                  + edit->text().mid(antes.size()));
                    // E.g. "2,000" with the cursor at its end becomes "2.000,", and the cursor
                    // sits after the new comma, at position 6.
                    edit->setCursorPosition(int(antes.size()) + 1);
                    // The text was set from code, so the edit is signalled by hand for whatever
                    // listens to typed changes.
                    emit edit->textEdited(edit->text());
                    return true;
                }
                if (k->text() == QLatin1String(".")) {
                    edit->insert(QStringLiteral(","));
                    emit edit->textEdited(edit->text());
                    return true;
                }
                // A typed "," goes on to the edit unchanged.
                return false;
            }
            // Line edits that are not amounts drop both keys.
            return true;
        }
    }
    return QObject::eventFilter(o, e);
}

}  // namespace qv
