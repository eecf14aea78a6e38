#pragma once
// Drives a modal window from a widget test: `usuario` runs on the window of type
// W once it is shown, while the call that opened it waits.

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace qvtest {

template <class W>
W* ventanaAbierta()
{
    W* encontrada = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* v = qobject_cast<W*>(w); v && v->isVisible())
            encontrada = v;
    }
    return encontrada;
}

template <class W>
void alAbrir(std::function<void(W&)> usuario)
{
    QTimer::singleShot(0, [usuario] {
        W* ventana = ventanaAbierta<W>();
        if (!ventana) {
            ADD_FAILURE() << "the window did not open";
            return;
        }
        usuario(*ventana);
    });
}

template <class T, class W>
T* hijo(W& ventana, const char* nombre)
{
    T* t = ventana.template findChild<T*>(QLatin1String(nombre));
    EXPECT_TRUE(t) << nombre;
    return t;
}

template <class W>
void pulsar(W& ventana, const char* boton)
{
    if (auto* b = hijo<QAbstractButton>(ventana, boton))
        QTest::mouseClick(b, Qt::LeftButton);
}

}  // namespace qvtest
