#pragma once
// What the tabs of the main window share: the one case they show, the controls
// bound to its fields, and the requests a tab makes of the window (show the
// case again, run a pass, refuse with a message, open a help topic).

#include "engine/estado.h"
#include "engine/rechazo.h"
#include "modelo/supuesto.h"

#include <QObject>
#include <functional>
#include <initializer_list>
#include <vector>

class QCheckBox;
class QHBoxLayout;
class QWidget;
class QLineEdit;
class QToolButton;

namespace qv {

class Dialogos;

enum PestanaIndice { kDatosGen = 0, kJubEspe = 1, kPBasesCot = 2, kResultado = 3, kResumen = 4 };

// What a key does in an input: "." and "," ignored (identity inputs), or "."
// typed as "," (amounts); Enter always moves on.
enum class Teclas { SinSeparadores, Decimal };
inline constexpr const char* kPropiedadTeclas = "qvTeclas";

// Widgets side by side, the first taking the room.
QHBoxLayout* fila(std::initializer_list<QWidget*> widgets);

class EnlaceCaso : public QObject {
    Q_OBJECT
public:
    // `teclas` watches the keys of every input (Enter moves on, separators).
    EnlaceCaso(Supuesto& caso, Estado& estado, Dialogos& dialogos, QObject* teclas, QObject* parent);

    Supuesto& caso;
    Estado& estado;
    Dialogos& dialogos;
    bool cargando = false;  // the controls are being filled from the case

    QObject* teclas() const { return teclas_; }

    // Controls bound to a text field of the case: what the user types goes to
    // the field and marks the case modified.
    // `valida`, when given, may refuse a text: it never enters the input, which
    // keeps its value, and the refusal is shown.
    QLineEdit* texto(const char* nombre, QString Supuesto::*campo, int largo = 0,
                     std::function<ResultadoRegla(const QString&)> valida = {});
    // The same for a count or an amount: the typed text is read into the field.
    QLineEdit* texto(const char* nombre, NumeroIndicado Supuesto::*campo, int largo = 0,
                     std::function<ResultadoRegla(const QString&)> valida = {});
    // A read-only box showing an amount the rules work out.
    QLineEdit* importe(const char* nombre, ImporteMoneda Supuesto::*campo);
    QCheckBox* marca(const char* nombre, const QString& caption, bool Supuesto::*campo);
    // The "?" that opens a help topic.
    QToolButton* botonAyuda(const QString& tema);
    QToolButton* botonAyuda(const std::function<QString()>& tema);
    // Case to the bound controls.
    void refrescar() const;
    // Any control whose refresh is not a bound field's.
    void alRefrescar(std::function<void()> refresco) { refrescos_.push_back(std::move(refresco)); }

    // The requests of the tabs.
    void marcarModificado();
    void rechazar(const ResultadoRegla& r);
    void rechazar(const QString& mensaje, Campo campo) { emit rechazado(mensaje, campo); }
    void mostrarCaso() { emit casoCambiado(); }
    void prepararCaso() { emit datosCambiados(); }
    void evaluar() { emit opcionesCambiadas(); }
    void seguirPeriodo() { emit periodoCambiado(); }
    void calcular() { emit recalculoPedido(); }
    void pedirAyuda(const QString& tema) { emit ayudaPedida(tema); }

signals:
    void modificado();         // the case has unsaved changes
    void casoCambiado();       // the case is to be shown again
    void datosCambiados();     // the case data changed: the case-data pass
    void opcionesCambiadas();  // an option changed: the evaluation pass
    void periodoCambiado();    // the bases follow a new period
    void recalculoPedido();    // the calculation is to be run again
    void rechazado(const QString& mensaje, Campo campo);
    void ayudaPedida(const QString& tema);

private:
    QLineEdit* entrada(const char* nombre, int largo, std::function<ResultadoRegla(const QString&)> valida,
                       std::function<QString()> leer, std::function<void(const QString&)> escribir);

    QObject* teclas_;
    std::vector<std::function<void()>> refrescos_;  // case -> controls, one per bound control
};

}  // namespace qv
