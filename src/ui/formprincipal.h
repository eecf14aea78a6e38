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

class Dialogos;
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

    // The case commands.
    void NuevoSupExecute();
    void AbrirSupExecute();
    void AbrirSupMenu(const QString& path);
    bool GuardarExecute();
    bool GuardarComoExecute();

    Supuesto& caso() { return caso_; }
    const Estado& estado() const { return estado_; }
    const Calculo& calculo() const { return calculo_; }
    TablaBases& tabla() { return *tabla_; }

    // Moves to a tab with its rules (PaginaChange).
    void irAPestana(int indice);

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void crearAcciones();
    void crearMenus();
    QWidget* crearDatosGen();
    QWidget* crearJubEspe();
    QWidget* crearPBasesCot();
    QWidget* crearResultado();
    QWidget* crearResumen();

    // Case to controls, without their change handlers running.
    void mostrarCaso();
    void mostrarEstado();
    void mostrarResultado();
    void mostrarUltimosArchivos();
    void actualizarTitulo();
    // The case has unsaved changes, and the title says so.
    void marcarModificado();
    // "Importar bases cotización": one step of the grid's undo stack.
    void importarBases();
    // The help topic of what the window shows (F1).
    QString temaAyuda() const;

    // Shows a rule's refusal and puts the focus on its input.
    void rechazar(const ResultadoRegla& r);
    void rechazar(const QString& mensaje, const QString& campo);
    // The reactions that end with one of the two passes.
    void panta1();
    void pantaX();
    // The bases follow a new period.
    void periodoCambiado();
    void calcular();
    void PaginaChange(int indice);
    bool preguntarGuardar(const QString& pregunta);
    void abrir(const QString& path, bool desdeDialogo);
    bool grabarEn(const QString& path);
    void nuevoUltimo(const QString& path);
    // The side screens that work on the current case.
    void estudioMes25();
    void granInvalidez();
    // "Cálculo Jubilaciones L27": the simulator on a new case, whose data it may hand over.
    void simulador();
    void nuevoSupuesto();
    void verPensiones();
    // The report of the last calculation, for printing, preview and PDF.
    InformeCalculo informe() const;
    void copiarImporte(const QString& texto, double valor, bool esPension);
    void ayuda(const QString& tema);
    // `programa` empty: there is nothing to run, and the failure is told.
    void ejecutarPrograma(const QString& programa, const QString& mensajeFallo);
    // "Calculadora" and the "+−" button.
    void calculadora();
    // A page in the browser; a failure is told, never silent.
    void abrirPagina(const QString& url);
    void retencionIRPF();

    // Controls bound to a text field of the case: what the user types goes to
    // the field and marks the case modified.
    // `valida`, when given, may refuse a text: it never enters the input, which
    // keeps its value, and the refusal is shown.
    QLineEdit* texto(const char* nombre, QString Supuesto::*campo, int largo = 0,
                     std::function<ResultadoRegla(const QString&)> valida = {});
    // The "?" that opens a help topic.
    QToolButton* botonAyuda(const QString& tema);
    QToolButton* botonAyuda(const std::function<QString()>& tema);
    QCheckBox* marca(const char* nombre, const QString& caption, bool Supuesto::*campo);

    ModuloDatos& md_;
    Dialogos& dialogos_;
    QString casoInicial_;
    Supuesto caso_;
    Estado estado_;
    Calculo calculo_;
    std::unique_ptr<Minimos> minimos_;
    std::unique_ptr<TablaBases> tabla_;
    bool cargando_ = false;  // the controls are being filled from the case
    QString pensionEnIRPF_;  // the pension last put in the income-tax box

    QTabWidget* Pagina = nullptr;
    QWidget* paginaJub_ = nullptr;
    RejillaBases* rejilla_ = nullptr;
    std::vector<std::function<void()>> refrescos_;  // case -> controls, one per bound control

    // Tab 0.
    QLineEdit* FNac = nullptr;
    QLineEdit* FHCau = nullptr;
    QLineEdit* EditEdad = nullptr;
    QLabel* LEdad = nullptr;
    QComboBox* ComboPresta = nullptr;
    QComboBox* ComboRegimen = nullptr;
    QComboBox* ComboSitFamiliar = nullptr;
    QComboBox* DesdeMes = nullptr;
    QSpinBox* DesdeAny = nullptr;
    QSpinBox* NumMeses = nullptr;
    QSpinBox* SinAct = nullptr;
    QLineEdit* Divisor = nullptr;
    QLabel* LPeriodo = nullptr;
    QLabel* Label9 = nullptr;
    QPushButton* Botx12 = nullptr;
    QToolButton* BotMas12 = nullptr;
    QToolButton* BotMenos12 = nullptr;
    QLineEdit* EditDiasCot = nullptr;
    QLineEdit* EditAnysCot = nullptr;
    QLineEdit* EditAnysCotL40 = nullptr;
    QLineEdit* EditMesosCotL40 = nullptr;
    QLabel* Label49 = nullptr;
    QRadioButton* CKL27 = nullptr;
    QRadioButton* CKL40 = nullptr;
    QRadioButton* CKLA40 = nullptr;
    QCheckBox* CKAplicaL40 = nullptr;
    QCheckBox* CKExcep162 = nullptr;
    QCheckBox* CKCompMat = nullptr;
    QLineEdit* EditNumHijos = nullptr;
    QLineEdit* ENumHijos = nullptr;
    QLineEdit* ECotDiasCH = nullptr;
    QListWidget* MemInfo = nullptr;

    // Tab 1.
    QComboBox* Cese = nullptr;
    QCheckBox* Mutualista = nullptr;
    QCheckBox* REMar = nullptr;
    QCheckBox* ProrrateoCoef = nullptr;
    QLineEdit* EditCoefREM = nullptr;
    QCheckBox* CKMili = nullptr;
    QLineEdit* EditMili = nullptr;
    QLabel* LSuspension = nullptr;
    QLabel* LAnys = nullptr;
    QLineEdit* EditAnysPorcen = nullptr;
    QLineEdit* EditAnysCoef = nullptr;
    QLineEdit* EditCoef = nullptr;
    QLineEdit* EditPorcen = nullptr;
    QLabel* LCoefResul = nullptr;
    QLabel* LSoloPCot = nullptr;
    QLabel* LPA = nullptr;
    QGroupBox* grupoL27_ = nullptr;
    QGroupBox* grupoL40_ = nullptr;
    QGroupBox* grupoLA40_ = nullptr;
    QGroupBox* grupoAnticipada_ = nullptr;
    QSpinBox* Mas65L27 = nullptr;
    QRadioButton* R65L27[3] = {};
    QLabel* LiteralMas65 = nullptr;
    QSpinBox* Mas65L40 = nullptr;
    QRadioButton* R65L40[3] = {};
    QLabel* LiteralMas6540 = nullptr;
    QCheckBox* ValeMasde65 = nullptr;
    QCheckBox* CKSubsidio208 = nullptr;
    QCheckBox* CKDT34_3 = nullptr;
    QComboBox* RDemora = nullptr;
    QLabel* LRDemora = nullptr;
    QSpinBox* Mas65 = nullptr;

    // Tab 2.
    QLabel* LPeriodoBases = nullptr;
    QPushButton* BotAmpliarPeriodo = nullptr;
    QComboBox* ComboMinReg = nullptr;
    QComboBox* RadioMin = nullptr;
    QCheckBox* CKMinimosEnEuros = nullptr;
    QCheckBox* CKAvisarTopeMax = nullptr;
    QCheckBox* CKCambPorMax = nullptr;
    QCheckBox* CKLagunasDT41 = nullptr;
    QToolButton* BotBasesEuros = nullptr;
    QToolButton* BotBasesPtas = nullptr;
    QToolButton* BotA = nullptr;
    QToolButton* BotD = nullptr;
    QMenu* MenuMin = nullptr;
    QAction* MTodoMinAccion = nullptr;

    // Tab 3.
    QLabel* LImportesEuros = nullptr;
    QLabel* LSumaBasesCot = nullptr;
    QLabel* LSumaBasesAct = nullptr;
    QLabel* LDivisor = nullptr;
    QLabel* Label30 = nullptr;
    QLabel* LBaseReguladora = nullptr;
    QLineEdit* EBRManual = nullptr;
    QLabel* LWCoef = nullptr;
    QLabel* LWPorcen = nullptr;
    QLabel* LWFEI = nullptr;
    QLabel* LCoefResultado = nullptr;
    QLabel* Label33 = nullptr;
    QLabel* Lpension = nullptr;
    QLabel* LComp = nullptr;
    QLabel* LCompMat = nullptr;
    QLabel* LPensionFinal = nullptr;
    QLabel* LTotAny = nullptr;
    QLabel* LTantoAlzado = nullptr;
    QLabel* LCaptionTantoAlzado = nullptr;
    QLabel* LBaseNueva = nullptr;
    QLabel* LBaseAnterior = nullptr;
    QLabel* LComplementoMinimo = nullptr;
    QLabel* LAvisoJubil = nullptr;
    QLabel* LCriterioDT34 = nullptr;
    QLabel* Lminimo2 = nullptr;
    QLabel* LAnyoMinimos = nullptr;
    QLabel* LNohayTablaPensiones = nullptr;
    QCheckBox* CKPenMin = nullptr;
    QCheckBox* CKPenMax = nullptr;
    QRadioButton* CKTodoEuros = nullptr;
    QRadioButton* CKTodoPtas = nullptr;
    QGroupBox* cajaJubilacion_ = nullptr;
    QGroupBox* cajaIncapacidad_ = nullptr;
    QGroupBox* cajaIncapacidad40_ = nullptr;
    QComboBox* RCompGI = nullptr;
    QLineEdit* EPensionF = nullptr;
    QLineEdit* EIRPFPOR = nullptr;
    QLineEdit* EIRPF = nullptr;
    QLineEdit* ELiquido = nullptr;
    QLineEdit* Rentas = nullptr;
    QWidget* grupoImpresion_ = nullptr;

    // Tab 4.
    QListWidget* Historial = nullptr;

    // Commands.
    QAction* imprimir_ = nullptr;
    QAction* visualizar_ = nullptr;
    QAction* pdf_ = nullptr;
    QAction* actualiza_ = nullptr;
    QMenu* menuArchivo_ = nullptr;
    QMenu* menuTablas_ = nullptr;
    QAction* separadorUltimos_ = nullptr;
    QAction* MSup[5] = {};
    QAction* MBorUlt = nullptr;
};

}  // namespace qv
