#pragma once
// What the two qualifying-period windows share: the entry of a period, the list
// of periods, the regime filter, the priority list, the manual days, automatic
// calculation, the per-regime table, the listings and closing. The rules live in
// qv::CalculadoraCarencia; each window adds its dates and totals.

#include "calculators/carencia.h"
#include "ui/dialogos.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class QToolButton;
class QVBoxLayout;

namespace qv {

class ModuloDatos;

class TFormCarencia : public QDialog {
    Q_OBJECT
public:
    // Closing asks first when periods were entered (they are not kept).
    void reject() override;

protected:
    TFormCarencia(ModuloDatos& md, Dialogos& dialogos, CalculadoraCarencia& calculadora, QWidget* parent);
    bool eventFilter(QObject* objeto, QEvent* event) override;
    // The case's dates are taken when the window first shows.
    void showEvent(QShowEvent* event) override;

    // A figure of the totals, right-aligned.
    static QLabel* cifra(const char* nombre);
    // A total in green when it reaches its requirement, in red when not.
    static void colorear(QLabel* l, bool verde);

    // The window's own parts.
    virtual void mostrarTotales() = 0;
    // "Borrar todos los datos": the case's dates again and the totals at zero.
    virtual void reiniciar() = 0;
    // Choosing a regime in the entry.
    virtual void regimenElegido(int regimen);
    // After a valid coefficient is left.
    virtual void coeficienteLeido() {}
    // The per-regime table in the window's own class.
    virtual void mostrarCuadro(const CuadroRegimen& cuadro);

    // Any change: the totals follow with "Cálculo automático", otherwise the
    // notice that they are out of date shows.
    void cambio();
    // "Calcular"; false when it failed (its messages shown).
    bool recalcular();
    // Lists, filter and priorities as the calculator holds them.
    void mostrarListas();
    // A refusal: its message, and the focus on its field.
    void avisar(const Rechazo& rechazo);
    // Enter moves on from these fields.
    void pasarConIntro(QWidget* w);
    // The entry enabled or not (the assimilated contribution locks it).
    void permitirEntrada(bool permitir);
    // The entry fields and the manual days empty again.
    void limpiarEntrada();

    ModuloDatos& md_;
    Dialogos& dialogos_;
    CalculadoraCarencia& calc_;

    QLineEdit* FHCau_;
    QLineEdit* FNac_;
    QCheckBox* CKL40_;
    QCheckBox* X15_;
    QLineEdit* Coef1_;
    QCheckBox* Automatico_;
    QVBoxLayout* zonaDatos_;    // dates and the window's own inputs
    QVBoxLayout* zonaTotales_;  // the window's totals
    QHBoxLayout* zonaDetalle_;  // its "Ver detalle" buttons

private:
    // "Período cotizado": the entry of a period.
    QGroupBox* crearEntrada();
    // The list of periods with its count and the manual days, into `zona`.
    void crearListaPeriodos(QVBoxLayout* zona);
    // The regime filter and the priority list.
    QVBoxLayout* crearRegimenes();
    // Calculation and the window's commands.
    QHBoxLayout* crearPie();

    EntradaPeriodo entrada() const;
    void mostrarCifras();
    void salirF1ini();
    void salirF1fin();
    void salirCoef1();
    void previsualizar15();
    void sumar();
    void borrarPeriodo();
    bool salirDies0();
    void sumarManual();
    void filtroCambiado();
    void prioridadesMovidas();
    void cuadroRegimenes();
    void imprimirPeriodos();
    void actualizarBorrar();

    CifrasPeriodo cifras_;
    bool abierta_ = false;
    bool validando_ = false;
    bool entradaPermitida_ = true;

    QComboBox* ComboRegimen_;
    QLineEdit* F1ini_;
    QLineEdit* F1fin_;
    QLabel* dies1_;
    QLabel* DiesCuo1_;
    QLabel* dies1act_;
    QLabel* diescuo1act_;
    QPushButton* BotSuma_;
    QTableWidget* ListaPeriodos_;
    QToolButton* BotBorrarLista_;
    QLabel* LNumPeriodos_;
    QLineEdit* Dies0_;
    std::array<QCheckBox*, kNumRegimenes> ListaReg_{};
    QListWidget* ListaPrior_;
    QPushButton* BotTotal_;
    QLabel* LNoActualizados_;
    QLabel* PanelCalculo_;
};

}  // namespace qv
