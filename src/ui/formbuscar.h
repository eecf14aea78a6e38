#pragma once
// "Buscar un supuesto guardado.": every case file under a folder, filtered by
// any text and sorted. The scan and the query live in qv::BusquedaSupuestos and
// qv::LeerCarpeta; the folder is read on a worker thread while the window shows
// its progress, so it never freezes. The window only chooses: it returns the
// real path of the chosen file and the caller opens it.

#include "app/modulodatos.h"
#include "cases/busqueda.h"
#include "ui/dialogos.h"

#include <QDialog>
#include <QString>
#include <atomic>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QProgressBar;
class QPushButton;
class QTableView;
class QThread;
class QTimer;

namespace qv {

class ModeloSupuestos;

// The wait window shown while a folder is read.
class TFormEspere : public QDialog {
    Q_OBJECT
public:
    explicit TFormEspere(QWidget* parent = nullptr);
    // `total` -1 while the folders are searched (`hechos` files found so far).
    void progreso(int hechos, int total);

private:
    QProgressBar* Progreso_;
};

class TFormBuscar : public QDialog {
    Q_OBJECT
public:
    // The folder searched first is the configured case folder, Sub_Datos.
    TFormBuscar(ModuloDatos& md, Dialogos& dialogos, QWidget* parent = nullptr);
    ~TFormBuscar() override;

    // The file chosen with a double click, as it is on disk; empty until then.
    const QString& rutaElegida() const { return rutaElegida_; }
    // Whether a folder is being read.
    bool leyendo() const { return hilo_ != nullptr; }
    // The rows the grid shows.
    const std::vector<FilaSupuesto>& filas() const;

    // Runs the window; the chosen path, empty when the window was closed without one.
    static QString Elegir(ModuloDatos& md, Dialogos& dialogos, QWidget* parent = nullptr);

signals:
    // A reading of the folder ended and the list was queried again.
    void listaLeida();

public slots:
    void BotLeerDirClick();   // read the folder again (wait window, scan, query)
    void BotBuscarClick();    // query the list
    void BotExplorarClick();  // ask for a folder, then read it
    void BotAscendenteClick();
    void BotDescendenteClick();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int resultado) override;

private:
    void crearControles();
    void elegirOrden(OrdenSupuestos orden);
    // Starts reading the folder on the worker thread; the list is filled and
    // queried when it ends.
    void BotVerListaClick(bool avisarSiVacia);
    void lecturaTerminada(bool avisarSiVacia);
    void mostrarProgreso();
    void pararLectura();
    void soltarHilo();
    void activarControles(bool activos);
    void DBGrid1DblClick(const QModelIndex& indice);
    void CarpetaBusquedaChange();
    void BuscaTextoChange();
    void CKMientrasClick();

    Dialogos& dialogos_;
    std::unique_ptr<BusquedaSupuestos> busqueda_;
    QString rutaElegida_;
    OrdenSupuestos orden_ = OrdenSupuestos::Nombre;
    bool ascendente_ = true;
    bool mostrada_ = false;

    // The reading on the worker thread.
    QThread* hilo_ = nullptr;
    unsigned numeroLectura_ = 0;
    LecturaCarpeta lectura_;
    std::atomic<int> hechos_{0};
    std::atomic<int> total_{-1};
    std::atomic<bool> cancelar_{false};
    QTimer* reloj_;

    TFormEspere* FormEspere_;
    QLineEdit* CarpetaBusqueda_;
    QPushButton* BotExplorar_;
    QPushButton* BotLeerDir_;
    QLineEdit* BuscaTexto_;
    QPushButton* BotBuscar_;
    QCheckBox* CKMientras_;
    QPushButton* BotOrden_;
    QPushButton* BotAscendente_;
    QPushButton* BotDescendente_;
    QTableView* DBGrid1_;
    ModeloSupuestos* modelo_;
    QLabel* LNumSupuestos_;
};

}  // namespace qv
