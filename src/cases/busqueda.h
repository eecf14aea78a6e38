#pragma once
// The case search: every case file under a folder, its header read into the list
// of the search, and the query of that list by any text, in the order chosen.

#include "cases/indicebusqueda.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace qv {

// Progress of a scan: `hechos` files listed so far while the folders are searched
// (`total` is -1 then), or files read of `total` while their headers are read.
// Returning false cancels the scan. It is called on the thread of the scan.
using ProgresoBusqueda = std::function<bool(int hechos, int total)>;

// The case files ("*.BCO", any case of the extension) of a folder and all its
// subfolders: a queue of folders starts with the folder; the first folder of the
// queue appends its subfolders to the queue, lists its files (by name) and leaves
// it. Folders reached through a link are not entered. Empty when cancelled
// (`cancelada` then set).
QStringList ListarSupuestos(const QString& carpeta, const ProgresoBusqueda& progreso = {}, bool* cancelada = nullptr);

// The header of one file as a row of the list: SUPUESTO is the file name in capitals, UBICACION its folder with a
// trailing separator in capitals, `ruta` the path as given, which opens the file also where names are case-sensitive.
// Nothing when the file is empty, cannot be read or its header does not decode.
std::optional<FilaSupuesto> LeerSupuesto(const QString& path);

// Whether the list shows a file of this version: VERSION > "4" as text.
bool VersionListada(const QString& version);

struct LecturaCarpeta {
    std::vector<FilaSupuesto> filas;  // the files listed, read and of a listed version
    int ficheros = 0;                 // case files found
    bool cancelada = false;
};

// Lists the folder and reads every file found. Touches no database, so it may run
// on a worker thread.
LecturaCarpeta LeerCarpeta(const QString& carpeta, const ProgresoBusqueda& progreso = {});

// The order items of the search window: the caption of the menu item and of the
// order button, and the field it orders by.
struct ItemOrden {
    OrdenSupuestos orden;
    const char* titulo;  // "Nombre", "Expediente" ... (UTF-8)
    const char* campo;   // "nombre", "numexp" ...
};
std::span<const ItemOrden> ItemsOrden();
const ItemOrden& itemOrden(OrdenSupuestos orden);
// "&Orden: Nombre" ...
QString TituloBotonOrden(OrdenSupuestos orden);
// The item named by its caption or its field, case ignored ("F.Nac.", "fnac").
std::optional<OrdenSupuestos> OrdenPorNombre(const QString& nombre);

// The grid of the search window: column titles, in order, and the texts of a row
// (dates "dd/mm/yyyy", empty when not a date).
constexpr int kColumnasBusqueda = 13;
QStringList ColumnasBusqueda();
QString TextoColumna(const FilaSupuesto& fila, int columna);
QStringList TextosFila(const FilaSupuesto& fila);

// The list of the search and its query. Belongs to the thread that creates it.
class BusquedaSupuestos {
public:
    BusquedaSupuestos();
    ~BusquedaSupuestos();

    // Scans the folder and fills the list with what it read; the list is left as
    // it was when the scan is cancelled.
    LecturaCarpeta leerCarpeta(const QString& carpeta, const ProgresoBusqueda& progreso = {});
    // Replaces the rows of the list by these (read by LeerCarpeta).
    void llenar(std::vector<FilaSupuesto> filas);
    // The rows of the list where a field contains the text, case and accents
    // ignored ("%" + texto + "%"), in the order given.
    std::vector<FilaSupuesto> buscar(const QString& texto, OrdenSupuestos orden, bool ascendente) const;
    // Rows in the list, before any filter.
    int Filas() const;

private:
    std::unique_ptr<TablaSupuestos> tabla_;
};

}  // namespace qv
