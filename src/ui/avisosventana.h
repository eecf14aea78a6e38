#pragma once
// Messages of the non-visual code shown in a message box.

#include "app/avisos.h"

class QWidget;

namespace qv {

class AvisosVentana : public Avisos {
public:
    explicit AvisosVentana(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    void mensaje(const QString& texto) override;

private:
    QWidget* parent_;
};

}  // namespace qv
