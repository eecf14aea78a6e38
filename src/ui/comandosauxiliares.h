#pragma once
// The small commands of the main window: the desk calculator, the pension put
// in the withholding box and the withholding program or page, the help pages
// (F1 in any window) and the maker's web pages.

#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace qv {

class Dialogos;
class EnlaceCaso;
class ModuloDatos;
struct Calculo;
struct Supuesto;

class ComandosAuxiliares : public QObject {
    Q_OBJECT
public:
    // `calculo`: the last calculation of the case, whose yearly pension goes to
    // the withholding box. `ventana` is the parent of the help window.
    ComandosAuxiliares(EnlaceCaso& enlace, ModuloDatos& md, const Calculo& calculo, QWidget* ventana);

    // "Calculadora" and the "+−" button.
    void calculadora();
    void retencionIRPF();
    void ayuda(const QString& tema);
    // A page in the browser; a failure is told, never silent.
    void abrirPagina(const QString& url);

    // The "Ayuda" menu. `temaPantalla`: the help topic of what the window shows;
    // `actualiza`: the button the update check marks.
    void anadirMenuAyuda(QMenu* menu, std::function<QString()> temaPantalla, QAction* actualiza);

private:
    // `programa` empty: there is nothing to run, and the failure is told.
    void ejecutarPrograma(const QString& programa, const QString& mensajeFallo);

    EnlaceCaso& enlace_;
    ModuloDatos& md_;
    const Calculo& calculo_;
    QWidget* ventana_;
    Supuesto& caso_;
    Dialogos& dialogos_;
};

}  // namespace qv
