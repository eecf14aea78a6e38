#pragma once
// Pieces shared by the windows: named controls, the colours of amounts, the
// record navigator and the keys of the number inputs.

#include "presentacion/colorimporte.h"

#include <QChar>
#include <QObject>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>

class QToolButton;

namespace qv {

// `w` with its objectName set: the name the rules give the control.
template <class W>
W* nombrado(W* w, const char* nombre)
{
    w->setObjectName(QLatin1String(nombre));
    return w;
}

// The style sheet that paints a label's text in the colour of an amount.
QString estiloColor(ColorImporte color);

// A push button that Enter never presses: Enter belongs to the inputs.
QPushButton* boton(const QString& texto, const char* nombre, const QString& ayuda = QString());

// The record navigator: first, prior, next, last and, where a window offers
// them, insert, delete, edit, post, cancel and refresh. Each button is named
// as the navigator's buttons are (nbFirst ... nbRefresh).
class Navegador : public QWidget {
    Q_OBJECT
public:
    enum class Boton { Primero, Anterior, Siguiente, Ultimo, Insertar, Borrar, Editar, Grabar, Cancelar, Refrescar };

    Navegador(const char* nombre, std::initializer_list<Boton> botones, QWidget* parent = nullptr);
    QToolButton* boton(Boton b) const;

signals:
    void pulsado(qv::Navegador::Boton boton);

private:
    std::map<Boton, QToolButton*> botones_;
};

// Keys of a number input: a typed "." becomes ","; Enter is swallowed and
// moves the focus to the next input (unless `intro` is false: a grid's cell
// editor leaves Enter to the grid). `tecla`, when given, decides each
// printable character typed instead (nothing: refused), and `largo` caps the
// length typed.
class TeclasNumero : public QObject {
public:
    using Tecla = std::function<std::optional<QChar>(QChar)>;
    explicit TeclasNumero(QObject* parent, Tecla tecla = {}, int largo = 0, bool intro = true);
    void instalar(QWidget* control);

protected:
    bool eventFilter(QObject* objeto, QEvent* event) override;

private:
    Tecla tecla_;
    int largo_;
    bool intro_;
};

}  // namespace qv
