#pragma once
// The tab of the contribution bases: the grid of the period, the tools that
// fill it (each one step of its undo stack) and the options of the minimums.

#include <QWidget>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;

namespace qv {

class Dialogos;
class EnlaceCaso;
class ModuloDatos;
class RejillaBases;
class TablaBases;
enum class Resto;
struct ResultadoAccion;
struct Supuesto;

class PestanaBasesCotizacion : public QWidget {
    Q_OBJECT
public:
    // `tabla`: none without reference data, and then there is no grid.
    PestanaBasesCotizacion(EnlaceCaso& enlace, ModuloDatos& md, TablaBases* tabla);

    RejillaBases* rejilla() const { return rejilla_; }
    // Case to the controls that are not bound to one field.
    void mostrarPeriodo();
    void mostrar();
    // The grid back to amounts when it shows the texts.
    void verImportes();

signals:
    // The period is to be widened to the months the rules of its date lay out.
    void ampliacionPedida(int meses);

private:
    // The buttons of the tab, and "MenuMin", the menu of the grid's tools.
    void conectarBotones();
    void crearMenuMin();
    // A tool on the grid as a command: one step of the grid's undo stack,
    // the grid shown again after it; nothing without a grid.
    std::function<void()> herramienta(const QString& nombre, std::function<void()> accion);
    // The tools that both a button and the menu run.
    std::function<void()> todoMinimos();
    std::function<void()> llenarLagunas();
    std::function<void()> rellenarResto(Resto resto);
    std::function<bool(const QString&)> preguntar();
    void mostrarAccion(const ResultadoAccion& r);
    // An amount asked of the user, in the currency the bases are typed in.
    QString pedirBase(const QString& etiqueta);
    // "Importar bases cotización": one step of the grid's undo stack.
    void importarBases();

    EnlaceCaso& enlace_;
    ModuloDatos& md_;
    TablaBases* tabla_;
    Supuesto& caso_;
    Dialogos& dialogos_;
    RejillaBases* rejilla_ = nullptr;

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
    QToolButton* BotSuma = nullptr;
    QToolButton* BotImportar = nullptr;
    QToolButton* BotMenu = nullptr;
    QToolButton* BotAyuda = nullptr;
    QToolButton* bot1Min = nullptr;
    QToolButton* BotTodoMin = nullptr;
    QToolButton* BotLagunas = nullptr;
    QToolButton* Botany = nullptr;
    QToolButton* BotResto = nullptr;
    QToolButton* BotBorResto = nullptr;
    QMenu* MenuMin = nullptr;
    QAction* MTodoMinAccion = nullptr;
};

}  // namespace qv
