#pragma once
// The yearly growth percentages of future values: "% futuros estimados", where
// the user sets them, and "Generación automática de IPC,s estimados.", which
// estimates them from the history and writes estimated CPI years.

#include "app/modulodatos.h"
#include "ui/controles.h"
#include "ui/dialogos.h"

#include <QDialog>
#include <array>
#include <optional>

class QCheckBox;
class QLineEdit;
class QSpinBox;

namespace qv {

class TFormManPorcentajes : public QDialog {
    Q_OBJECT
public:
    TFormManPorcentajes(ModuloDatos& md, Dialogos& dialogos, QWidget* parent = nullptr);

private:
    void mostrar(const refdata::EstimaLinealRow& fila);
    void grabar();

    ModuloDatos& md_;
    Dialogos& dialogos_;
    std::array<QLineEdit*, 5> ediciones_{};
    QCheckBox* Actualizar_;
};

class TFormAutoIPC : public QDialog {
    Q_OBJECT
public:
    TFormAutoIPC(ModuloDatos& md, Dialogos& dialogos, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void calcularHistoricos();
    void mostrarActuales();
    void pasar();
    void grabar();
    void generar();

    ModuloDatos& md_;
    Dialogos& dialogos_;
    const int escala_;
    bool mostrada_ = false;
    refdata::EstimaLinealRow guardada_;
    std::optional<refdata::EstimaLinealRow> pendiente_;  // passed, not stored yet
    std::array<QLineEdit*, 5> historicos_{};
    std::array<QLineEdit*, 5> actuales_{};
    QLineEdit* EPorcentaje_;
    QSpinBox* anyos_;
};

}  // namespace qv
