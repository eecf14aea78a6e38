#include "refdata/supuestos.h"

#include "refdata/refdata.h"
#include "refdata/schema.h"

#include "common/texts.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <array>
#include <map>
#include <unordered_map>

namespace qv::refdata {

namespace {

// The fields of SUPUESTOS and where a row keeps them.
struct Campo {
    const char* nombre;
    QString FilaSupuesto::*texto;
    QDate FilaSupuesto::*fecha;
};

const std::array<Campo, 14> kCampos = {{
    {"VERSION", &FilaSupuesto::VERSION, nullptr},
    {"NUMEXP", &FilaSupuesto::NUMEXP, nullptr},
    {"NOMBRE", &FilaSupuesto::NOMBRE, nullptr},
    {"DNI", &FilaSupuesto::DNI, nullptr},
    {"NAF", &FilaSupuesto::NAF, nullptr},
    {"FNAC", nullptr, &FilaSupuesto::FNAC},
    {"EDAD", &FilaSupuesto::EDAD, nullptr},
    {"OBSERVACIONES", &FilaSupuesto::OBSERVACIONES, nullptr},
    {"OBSERVACIONES2", &FilaSupuesto::OBSERVACIONES2, nullptr},
    {"FHCAU", nullptr, &FilaSupuesto::FHCAU},
    {"SUPUESTO", &FilaSupuesto::SUPUESTO, nullptr},
    {"UBICACION", &FilaSupuesto::UBICACION, nullptr},
    {"FCREA", nullptr, &FilaSupuesto::FCREA},
    {"FUACT", nullptr, &FilaSupuesto::FUACT},
}};

// The fields the search text is looked for in, in the order of the query. Each has
// a column "B_<field>" holding its folded text; dates are looked for as the grid
// shows them ("dd/mm/yyyy"), while their own columns hold "yyyy-mm-dd" for the order.
const std::array<const char*, 12> kBuscados = {
    "NUMEXP", "NOMBRE", "DNI", "NAF", "FNAC", "EDAD", "OBSERVACIONES",
    "FHCAU", "OBSERVACIONES2", "FCREA", "FUACT", "SUPUESTO",
};

// Texts ordered by a key of their own ("O_<field>") so that accented and lower-case
// letters sort with their plain capitals and the Ñ after the N.
const std::array<const char*, 3> kOrdenados = {"NUMEXP", "NOMBRE", "SUPUESTO"};

const Campo& campo(const char* nombre)
{
    for (const Campo& c : kCampos) {
        if (qstrcmp(c.nombre, nombre) == 0)
            return c;
    }
    Q_UNREACHABLE();
}

QString textoBuscado(const FilaSupuesto& f, const Campo& c)
{
    if (c.fecha)
        return (f.*c.fecha).isValid() ? formatDate(f.*c.fecha) : QString();
    return plegarTexto(f.*c.texto);
}

QString claveOrden(QStringView texto)
{
    QString k = plegarTexto(texto);
    k.replace(QChar(0x00D1), QStringLiteral("N\u00D1"));
    return k;
}

// The order line of each menu item (the date fields are stored "yyyy-mm-dd", so
// they sort by date); ties go by name and then by path.
QString lineaOrden(OrdenSupuestos orden)
{
    switch (orden) {
    case OrdenSupuestos::Nombre:
        return QStringLiteral("Order by O_NOMBRE %1, NOMBRE %1");
    case OrdenSupuestos::Expediente:
        return QStringLiteral("Order by O_NUMEXP %1, NUMEXP %1");
    case OrdenSupuestos::Supuesto:
        return QStringLiteral("Order by O_SUPUESTO %1, SUPUESTO %1");
    case OrdenSupuestos::FCreac:
        return QStringLiteral("Order by FCREA %1");
    case OrdenSupuestos::FModif:
        return QStringLiteral("Order by FUACT %1");
    case OrdenSupuestos::FNac:
        return QStringLiteral("Order by FNAC %1");
    case OrdenSupuestos::Edad:
        return QStringLiteral("Order by EDAD %1");
    case OrdenSupuestos::HechoCaus:
        return QStringLiteral("Order by FHCAU %1");
    }
    Q_UNREACHABLE();
}

QString tipoSql(const FieldDef& f)
{
    switch (f.kind) {
    case FieldDef::Kind::Date:
        return QStringLiteral("DATE");
    case FieldDef::Kind::Integer:
        return QStringLiteral("INTEGER");
    case FieldDef::Kind::Double:
        return QStringLiteral("DOUBLE");
    case FieldDef::Kind::Boolean:
        return QStringLiteral("BOOLEAN");
    case FieldDef::Kind::Text:
        break;
    }
    return f.maxLength > 0 ? QStringLiteral("VARCHAR(%1)").arg(f.maxLength) : QStringLiteral("TEXT");
}

[[noreturn]] void fallo(const QSqlQuery& q)
{
    throw DatabaseError(QStringLiteral("Lista de supuestos: ") + q.lastError().text());
}

}  // namespace

QString plegarTexto(QStringView texto)
{
    QString s = texto.toString().toUpper();
    bool ascii = true;
    for (QChar c : s) {
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii)
        return s;
    s = s.normalized(QString::NormalizationForm_C);
    QString r;
    r.reserve(s.size());
    for (QChar c : s) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;  // a loose accent mark
        while (c.unicode() >= 0x80 && c != QChar(0x00D1) && !c.isSurrogate()
               && c.decompositionTag() == QChar::Canonical) {
            const QString d = c.decomposition();
            if (d.isEmpty() || d[0] == c)
                break;
            c = d[0];
        }
        r += c;
    }
    return r;
}

struct TablaSupuestos::Consultas {
    QSqlQuery borrarTodo;
    QSqlQuery borrar;
    QSqlQuery insertar;
    QStringList marcas;  // the placeholders of the insert, in the order of its columns
    std::map<std::pair<OrdenSupuestos, bool>, QSqlQuery> buscar;
};

TablaSupuestos::TablaSupuestos()
    : connection_(QStringLiteral("qv-supuestos-") + QUuid::createUuid().toString())
{
    const TableDef* def = schemaTable(QStringLiteral("SUPUESTOS"));
    if (!def)
        throw DatabaseError(QStringLiteral("Lista de supuestos: el esquema no tiene la tabla SUPUESTOS"));
    for (const Campo& c : kCampos) {
        if (!def->field(QLatin1String(c.nombre)))
            throw DatabaseError(QStringLiteral("Lista de supuestos: falta el campo SUPUESTOS.") + QLatin1String(c.nombre));
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
        db.setDatabaseName(QStringLiteral(":memory:"));
        if (!db.open()) {
            const QString error = db.lastError().text();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connection_);
            throw DatabaseError(QStringLiteral("Lista de supuestos: ") + error);
        }
    }
    const QSqlDatabase db = QSqlDatabase::database(connection_, false);

    // A key of the list, the fields of SUPUESTOS as the schema defines them, the
    // real path, the folded texts of the search and the order keys.
    QStringList columnas = {QStringLiteral("ID INTEGER PRIMARY KEY")};
    for (const FieldDef& f : def->fields)
        columnas << QStringLiteral("\"%1\" %2").arg(f.name, tipoSql(f));
    columnas << QStringLiteral("RUTA TEXT");
    for (const char* b : kBuscados)
        columnas << QStringLiteral("B_%1 TEXT").arg(QLatin1String(b));
    for (const char* o : kOrdenados)
        columnas << QStringLiteral("O_%1 TEXT").arg(QLatin1String(o));
    QSqlQuery crear(db);
    if (!crear.exec(QStringLiteral("CREATE TABLE tabla (%1)").arg(columnas.join(QStringLiteral(", ")))))
        fallo(crear);

    consultas_ = std::make_unique<Consultas>();
    QStringList nombres = {QStringLiteral("ID")};
    for (const Campo& c : kCampos)
        nombres << QLatin1String(c.nombre);
    nombres << QStringLiteral("RUTA");
    for (const char* b : kBuscados)
        nombres << QStringLiteral("B_%1").arg(QLatin1String(b));
    for (const char* o : kOrdenados)
        nombres << QStringLiteral("O_%1").arg(QLatin1String(o));
    for (const QString& n : nombres)
        consultas_->marcas << QLatin1Char(':') + n;
    // Named placeholders: Qt binds them by name far faster than by position.
    consultas_->insertar = QSqlQuery(db);
    if (!consultas_->insertar.prepare(QStringLiteral("INSERT INTO tabla (%1) VALUES (%2)")
                                          .arg(nombres.join(QStringLiteral(", ")),
                                               consultas_->marcas.join(QStringLiteral(", ")))))
        fallo(consultas_->insertar);
    consultas_->borrar = QSqlQuery(db);
    if (!consultas_->borrar.prepare(QStringLiteral("DELETE FROM tabla WHERE ID = :id")))
        fallo(consultas_->borrar);
    consultas_->borrarTodo = QSqlQuery(db);
    if (!consultas_->borrarTodo.prepare(QStringLiteral("DELETE FROM tabla")))
        fallo(consultas_->borrarTodo);
}

TablaSupuestos::~TablaSupuestos()
{
    consultas_.reset();
    {
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection_);
}

void TablaSupuestos::GrabarBD(qint64 id, const FilaSupuesto& f)
{
    QSqlQuery& q = consultas_->insertar;
    const QStringList& m = consultas_->marcas;
    int i = 0;
    q.bindValue(m[i++], id);
    for (const Campo& c : kCampos) {
        if (c.fecha) {
            const QDate& d = f.*c.fecha;
            q.bindValue(m[i++], d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant());
        } else {
            q.bindValue(m[i++], f.*c.texto);
        }
    }
    q.bindValue(m[i++], f.ruta);
    for (const char* b : kBuscados)
        q.bindValue(m[i++], textoBuscado(f, campo(b)));
    for (const char* o : kOrdenados)
        q.bindValue(m[i++], claveOrden(f.*campo(o).texto));
    if (!q.exec())
        fallo(q);
}

void TablaSupuestos::llenar(const std::vector<FilaSupuesto>& filas)
{
    // Rows already in the list stay; only what changed is written. A row is its
    // file's path with every field: a file read again with the same header is the
    // same row.
    std::unordered_map<QString, Guardada> nuevas;
    nuevas.reserve(filas.size());
    std::vector<qint64> borrar;
    std::vector<std::pair<qint64, const FilaSupuesto*>> altas;
    for (const FilaSupuesto& f : filas) {
        if (nuevas.count(f.ruta))
            continue;  // a path is one row
        auto viejo = guardadas_.find(f.ruta);
        if (viejo != guardadas_.end() && viejo->second.fila == f) {
            nuevas.emplace(f.ruta, std::move(viejo->second));
            guardadas_.erase(viejo);
            continue;
        }
        const qint64 id = ++ultimoId_;
        altas.emplace_back(id, &f);
        nuevas.emplace(f.ruta, Guardada{id, f});
    }
    for (const auto& [ruta, g] : guardadas_)
        borrar.push_back(g.id);
    const bool vaciar = nuevas.size() == altas.size();  // nothing kept

    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    db.transaction();
    try {
        if (vaciar) {
            if (!consultas_->borrarTodo.exec())
                fallo(consultas_->borrarTodo);
        } else {
            for (qint64 id : borrar) {
                consultas_->borrar.bindValue(QStringLiteral(":id"), id);
                if (!consultas_->borrar.exec())
                    fallo(consultas_->borrar);
            }
        }
        for (const auto& [id, f] : altas)
            GrabarBD(id, *f);
    } catch (...) {
        db.rollback();
        guardadas_.clear();
        porId_.clear();
        QSqlQuery(db).exec(QStringLiteral("DELETE FROM tabla"));
        throw;
    }
    db.commit();
    guardadas_ = std::move(nuevas);
    porId_.clear();
    porId_.reserve(guardadas_.size());
    for (const auto& [ruta, g] : guardadas_)
        porId_.emplace(g.id, &g.fila);
}

int TablaSupuestos::filas() const
{
    return int(guardadas_.size());
}

std::vector<FilaSupuesto> TablaSupuestos::consultar(const QString& texto, OrdenSupuestos orden, bool ascendente) const
{
    auto it = consultas_->buscar.find({orden, ascendente});
    if (it == consultas_->buscar.end()) {
        // The query of the search window, line by line, over the folded texts.
        const QString sql = QStringLiteral("Select ID from tabla\n")
            + QStringLiteral("Where (B_NUMEXP like :par1)\n"
                             "or (B_NOMBRE like :par1)  or (B_DNI like :par1)\n"
                             "or (B_NAF like :par1)  or (B_FNAC like :par1)\n"
                             "or (B_EDAD like :par1)  or (B_OBSERVACIONES like :par1)\n"
                             "or (B_FHCAU like :par1)  or (B_OBSERVACIONES2 like :par1)\n"
                             "or (B_FCREA like :par1)  or (B_FUACT like :par1)\n"
                             "or (B_SUPUESTO like :par1)\n")
            + lineaOrden(orden).arg(ascendente ? QStringLiteral("asc") : QStringLiteral("desc"))
            + QStringLiteral(", O_NOMBRE asc, RUTA asc");
        QSqlQuery q(QSqlDatabase::database(connection_, false));
        q.setForwardOnly(true);
        if (!q.prepare(sql))
            fallo(q);
        it = consultas_->buscar.emplace(std::make_pair(orden, ascendente), std::move(q)).first;
    }
    QSqlQuery& q = it->second;
    q.bindValue(QStringLiteral(":par1"), QString(QLatin1Char('%') + plegarTexto(texto) + QLatin1Char('%')));
    if (!q.exec())
        fallo(q);
    // The table gives the rows found and their order; their fields are those of
    // the same rows kept beside it, which spares reading every field back.
    std::vector<FilaSupuesto> filas;
    filas.reserve(guardadas_.size());
    while (q.next()) {
        const auto f = porId_.find(q.value(0).toLongLong());
        if (f != porId_.end())
            filas.push_back(*f->second);
    }
    q.finish();
    return filas;
}

}  // namespace qv::refdata
