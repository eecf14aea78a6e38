#pragma once
// The keys in the inputs of the main window's tabs: Enter moves on to the next
// input; "." and "," are dropped, except in amounts, where "." is typed as the
// decimal comma (see `Teclas`).

#include <QObject>
#include <functional>

namespace qv {

class TeclasEntrada : public QObject {
public:
    // `siguiente` moves the focus to the next input of the window.
    TeclasEntrada(std::function<void()> siguiente, QObject* parent);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    std::function<void()> siguiente_;
};

}  // namespace qv
