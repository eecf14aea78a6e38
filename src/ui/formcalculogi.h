#pragma once
// "Cálculo complemento Gran Invalidez": the grand-invalidity complement of each
// incapacity degree, where the user may put another last contribution base.

#include "engine/resultado.h"
#include "ui/dialogos.h"

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qv {

class ModuloDatos;

class TFormCalculoGI : public QDialog {
    Q_OBJECT
public:
    // The pensions of the three degrees, the minimum base and the last base
    // the window opens with.
    TFormCalculoGI(ModuloDatos& md, Dialogos& dialogos, double p55, double p75, double p100, double baseMinima,
                   double ultimaBase, QWidget* parent = nullptr);

    // The last base as the window leaves it: the one it opened with after
    // "&Cancelar", the one typed after "Confirmar".
    double ultimaBase() const { return ultimaBase_; }

    void reject() override;

protected:
    bool eventFilter(QObject* objeto, QEvent* event) override;

private:
    void CalcularComplemento();
    void aplicar();
    // The typed last base: empty is 0 (no manual base); nothing when the text
    // is not an amount a base can be (letters, a negative amount).
    std::optional<double> baseEscrita() const;
    // Refuses the typed text: emptied, focused, "Importe no válido".
    void rechazarImporte();

    Dialogos& dialogos_;
    double p55_, p75_, p100_, baseMinima_;
    double ultimaBaseInicial_;
    double ultimaBase_;

    QLabel* LUltBase_;
    QLabel* LParteMinima_;
    QLabel* LParteBase_;
    QLabel* LComun_;
    QLabel* LComp55_;
    QLabel* LComp75_;
    QLabel* LComp100_;
    QLineEdit* EUltBase_;
    QPushButton* BotAplicar_;
    QPushButton* BotConfirmar_;
};

}  // namespace qv
