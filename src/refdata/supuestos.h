#pragma once
// The list of the case search: an in-memory table with the fields of SUPUESTOS
// (plus the real path of each file) and its query. All the SQL of the case search
// is here; the search text is bound, never pasted into a statement.

#include <QDate>
#include <QString>
#include <QStringView>
#include <memory>
#include <unordered_map>
#include <vector>

namespace qv::refdata {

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

// Text compared by the search: capitals, accent marks dropped ("Pérez" and "PÉREZ"
// both give "PEREZ"); the Ñ stays a letter of its own.
QString plegarTexto(QStringView texto);

class TablaSupuestos {
public:
    // Creates the table on a connection of its own. Throws DatabaseError when the
    // SQLite driver cannot give an in-memory database. The object belongs to the
    // thread that creates it.
    TablaSupuestos();
    ~TablaSupuestos();
    TablaSupuestos(const TablaSupuestos&) = delete;
    TablaSupuestos& operator=(const TablaSupuestos&) = delete;

    // Replaces every row by `filas` (one transaction): rows equal to one already
    // in the list are kept, the others deleted or inserted. Throws DatabaseError.
    void llenar(const std::vector<FilaSupuesto>& filas);
    int filas() const;

    // The rows where any listed field is like "%" + texto + "%", case and accents
    // ignored, in the given order. Throws DatabaseError.
    std::vector<FilaSupuesto> consultar(const QString& texto, OrdenSupuestos orden, bool ascendente) const;

private:
    struct Consultas;
    struct Guardada {
        qint64 id;  // ID of its row
        FilaSupuesto fila;
    };
    void GrabarBD(qint64 id, const FilaSupuesto& fila);

    QString connection_;
    std::unique_ptr<Consultas> consultas_;
    std::unordered_map<QString, Guardada> guardadas_;  // the rows of the table, by path
    std::unordered_map<qint64, const FilaSupuesto*> porId_;
    qint64 ultimoId_ = 0;
};

}  // namespace qv::refdata
