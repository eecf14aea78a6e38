#pragma once
// The main window: the current case on five tabs, the calculation on the
// result tab, and the commands that open, save and print cases and lead to the
// other screens.

#include "bases/minimos.h"
#include "bases/tablabases.h"
#include "engine/calculo.h"
#include "engine/estado.h"
#include "modelo/supuesto.h"
#include "reports/informe.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QGroupBox;
class QPushButton;

namespace qv {

class ComandosArchivo;
class ComandosAuxiliares;
class Dialogos;
class EnlaceCaso;
class PestanaAnticipadaDemorada;
class PestanaBasesCotizacion;
class PestanaDatosGenerales;
class PestanaInformacion;
class PestanaResultado;
class RejillaBases;
class ModuloDatos;

class TFormPrincipal : public QMainWindow {
    Q_OBJECT
public:
    // `casoInicial`: the case file given on the command line, opened at start.
    TFormPrincipal(ModuloDatos& md, Dialogos& dialogos, const QString& casoInicial = QString(),
                   QWidget* parent = nullptr);
    ~TFormPrincipal() override;

    // What the window does when first shown: the fatal start, a new case, the
    // case of the command line and the legislation notice. False when the
    // program must end.
    bool arrancar(bool mostrarAviso = true);

    // The commands on the case file.
    ComandosArchivo& archivo() { return *archivo_; }

    Supuesto& caso() { return caso_; }
    const Estado& estado() const { return estado_; }
    const Calculo& calculo() const { return calculo_; }
    TablaBases& tabla() { return *tabla_; }

    // Moves to a tab with its rules (PaginaChange).
    void irAPestana(int indice);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void crearAcciones();
    void crearMenus();
    // The requests of the tabs to their handlers here.
    void conectarEnlace();

    // Case to controls, without their change handlers running.
    void mostrarCaso();
    void mostrarEstado();
    void mostrarResultado();
    void mostrarHistorial(const qv::Historial& historial);
    // The help topic of what the window shows (F1).
    QString temaAyuda() const;

    // Shows a rule's refusal and puts the focus on its input.
    void rechazar(const ResultadoRegla& r);
    void rechazar(const QString& mensaje, Campo campo);
    // The reactions that end with one of the two passes.
    void panta1();
    void pantaX();
    // The bases follow a new period.
    void periodoCambiado();
    void calcular();
    void PaginaChange(int indice);
    // Another case comes in: the figures, the pension of the income-tax box
    // and the undo steps of this one go.
    void olvidarCaso();
    // The case read, shown from its first tab.
    void mostrarAbierto();
    // The side screens that work on the current case.
    void estudioMes25();
    // "Cálculo Jubilaciones L27": the simulator on a new case, whose data it may hand over.
    void simulador();
    void nuevoSupuesto();
    // The report of the last calculation, for printing, preview and PDF.
    InformeCalculo informe() const;

    ModuloDatos& md_;
    Dialogos& dialogos_;
    QString casoInicial_;
    Supuesto caso_;
    Estado estado_;
    Calculo calculo_;
    std::unique_ptr<Minimos> minimos_;
    std::unique_ptr<TablaBases> tabla_;
    QString pensionEnIRPF_;  // the pension last put in the income-tax box

    QTabWidget* Pagina = nullptr;
    EnlaceCaso* enlace_ = nullptr;
    ComandosArchivo* archivo_ = nullptr;
    ComandosAuxiliares* auxiliares_ = nullptr;
    PestanaDatosGenerales* datos_ = nullptr;
    PestanaAnticipadaDemorada* jubilacion_ = nullptr;
    PestanaBasesCotizacion* bases_ = nullptr;
    PestanaResultado* resultado_ = nullptr;
    PestanaInformacion* informacion_ = nullptr;
    RejillaBases* rejilla_ = nullptr;  // the bases grid; none without reference data

    // Commands.
    QAction* imprimir_ = nullptr;
    QAction* visualizar_ = nullptr;
    QAction* pdf_ = nullptr;
    QAction* actualiza_ = nullptr;
    QMenu* menuArchivo_ = nullptr;
    QMenu* menuTablas_ = nullptr;
};

}  // namespace qv
