#pragma once
// The commands on the case file of the main window: new, open, save, save as,
// the recent files of the "Archivo" menu, the question before a case with
// unsaved changes is left, and the title that names the file.

#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QWidget;

namespace qv {

class Dialogos;
class EnlaceCaso;
class ModuloDatos;
class TablaBases;
struct Supuesto;

class ComandosArchivo : public QObject {
    Q_OBJECT
public:
    // `tabla`: none without reference data. `ventana` carries the title.
    ComandosArchivo(EnlaceCaso& enlace, ModuloDatos& md, TablaBases* tabla, QWidget* ventana);

    void NuevoSupExecute();
    void AbrirSupExecute();
    void AbrirSupMenu(const QString& path);
    bool GuardarExecute();
    bool GuardarComoExecute();

    // True when the case may be left: saved, or its changes given up.
    bool preguntarGuardar(const QString& pregunta);
    // `desdeDialogo`: its folder becomes the one the dialogs open in.
    void abrir(const QString& path, bool desdeDialogo);
    // "[*]" shows the unsaved changes the platform's way.
    void actualizarTitulo();

    // "Nuevo" to "Guardar como...", then the recent files and the command that clears them.
    void anadirComandos(QMenu* menu);
    void anadirUltimos(QMenu* menu);
    void mostrarUltimosArchivos();

signals:
    void nuevoPedido();     // a new case in the window, its changes dealt with
    void casoSustituido();  // another case comes in: the figures and undo steps of this one go
    void casoAbierto();     // the case read is to be shown from its first tab

private:
    // A file that is gone is told; the changes of the case are dealt with first.
    void abrirTrasPreguntar(const QString& path, bool desdeDialogo);
    bool grabarEn(const QString& path);
    void nuevoUltimo(const QString& path);

    EnlaceCaso& enlace_;
    ModuloDatos& md_;
    TablaBases* tabla_;
    QWidget* ventana_;
    Supuesto& caso_;
    Dialogos& dialogos_;

    QAction* separadorUltimos_ = nullptr;
    QAction* MSup[5] = {};
    QAction* MBorUlt = nullptr;
};

}  // namespace qv
