#pragma once
// The list of the case search: the rows of SUPUESTOS (plus the real path of each
// file) held in memory with the folded texts the query looks in and the keys it
// orders by, made once per row when the list is filled. The query is the LIKE
// filter and ORDER BY of the search window, run over those texts; nothing of the
// search text ever reaches an SQL statement.

#include <QDate>
#include <QString>
#include <QStringView>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qv {

// One row of the list: the header texts of a case file, its dates (null when the
// text is not a date), the shown file name and folder in capitals, and the real
// path of the file, which is what opens it.
struct FilaSupuesto {
    QString VERSION, NUMEXP, NOMBRE, DNI, NAF, EDAD, OBSERVACIONES, OBSERVACIONES2;
    QDate FNAC, FHCAU, FCREA, FUACT;
    QString SUPUESTO;   // file name in capitals
    QString UBICACION;  // folder with trailing separator, in capitals
    QString ruta;       // the file as it is on disk

    bool operator==(const FilaSupuesto&) const = default;
};

// The order items of the search window, in the order of its menu.
enum class OrdenSupuestos { Nombre, Expediente, Supuesto, FCreac, FModif, FNac, Edad, HechoCaus };

// Text as it is ordered: capitals, accent marks dropped ("Pérez" and "PÉREZ"
// both give "PEREZ"); the Ñ stays a letter of its own, sorted after the N.
QString plegarTexto(QStringView texto);
// Text as the search compares it: folded as above and the Ñ read as N too, as
// names are often typed without it ("NUNEZ" finds "Núñez").
QString plegarBusqueda(QStringView texto);

class TablaSupuestos {
public:
    // The object belongs to the thread that creates it.
    TablaSupuestos();
    ~TablaSupuestos();
    TablaSupuestos(const TablaSupuestos&) = delete;
    TablaSupuestos& operator=(const TablaSupuestos&) = delete;

    // Replaces every row by `filas`; a path is one row (the first one given).
    void llenar(std::vector<FilaSupuesto> filas);
    int filas() const;

    // The rows where any listed field is like "%" + texto + "%", case and accents
    // ignored ("%" and "_" in the text are the wildcards of LIKE), in the given
    // order.
    std::vector<FilaSupuesto> consultar(const QString& texto, OrdenSupuestos orden, bool ascendente) const;

private:
    // Order keys of NUMEXP, NOMBRE, SUPUESTO.
    using Claves = std::array<QString, 3>;
    void ponerClaves(const std::vector<int>& filas) const;
    void ordenar(std::vector<int>& filas, OrdenSupuestos orden, bool ascendente) const;

    std::vector<FilaSupuesto> filas_;
    // The order keys of each row, made the first time the row is sorted: a query
    // that finds nothing never needs them.
    mutable std::vector<Claves> claves_;
    mutable std::vector<char> conClaves_;
    // The folded texts the query looks in, every field of every row ended by a
    // NUL, and where each row begins (one more entry: the end).
    std::u16string buscados_;
    std::vector<qsizetype> inicios_;
    // The rows in each order asked for so far, made once per list.
    mutable std::map<std::pair<OrdenSupuestos, bool>, std::vector<int>> ordenes_;
};

}  // namespace qv
