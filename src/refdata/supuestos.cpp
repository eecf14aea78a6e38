#include "refdata/supuestos.h"

#include "refdata/refdata.h"
#include "refdata/schema.h"

#include "common/texts.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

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

// The fields the search text is looked for in, in the order of the query. A row
// keeps the folded text of each; dates are looked for as the grid shows them
// ("dd/mm/yyyy"), while they are ordered as "yyyy-mm-dd".
const std::array<const char*, 12> kBuscados = {
    "NUMEXP", "NOMBRE", "DNI", "NAF", "FNAC", "EDAD", "OBSERVACIONES",
    "FHCAU", "OBSERVACIONES2", "FCREA", "FUACT", "SUPUESTO",
};

// Texts ordered by a key of their own ("O_<field>") so that accented and lower-case
// letters sort with their plain capitals and the Ñ after the N; ties are ordered
// by the text itself, then by O_NOMBRE and the path.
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

namespace {

// A text as SQLite keeps it: NULL, or UTF-8 bytes compared byte by byte.
struct TextoSql {
    bool nulo = true;
    QByteArray bytes;
};

TextoSql textoSql(const QString& t)
{
    return t.isNull() ? TextoSql{} : TextoSql{false, t.toUtf8()};
}

TextoSql fechaSql(const QDate& d)
{
    return d.isValid() ? TextoSql{false, d.toString(Qt::ISODate).toLatin1()} : TextoSql{};
}

// SQLite's order: NULL before any text, texts by their bytes.
int comparar(const TextoSql& a, const TextoSql& b)
{
    if (a.nulo || b.nulo)
        return int(b.nulo) - int(a.nulo);
    return a.bytes < b.bytes ? -1 : (b.bytes < a.bytes ? 1 : 0);
}

// LIKE of SQLite on folded texts: "%" any run of characters, "_" one character.
bool como(const std::u32string_view texto, const std::u32string_view patron)
{
    std::size_t t = 0, p = 0;
    std::size_t estrella = std::u32string_view::npos, desde = 0;
    while (t < texto.size()) {
        if (p < patron.size() && (patron[p] == U'_' || patron[p] == texto[t])) {
            ++t;
            ++p;
        } else if (p < patron.size() && patron[p] == U'%') {
            estrella = p++;
            desde = t;
        } else if (estrella != std::u32string_view::npos) {
            p = estrella + 1;
            t = ++desde;
        } else {
            return false;
        }
    }
    while (p < patron.size() && patron[p] == U'%')
        ++p;
    return p == patron.size();
}

std::u32string ucs4(const QString& s)
{
    const QList<uint> u = s.toUcs4();
    return std::u32string(u.begin(), u.end());
}

}  // namespace

// A row with what the query needs of it, computed once.
struct TablaSupuestos::Guardada {
    FilaSupuesto fila;
    std::array<QString, kBuscados.size()> buscados;  // folded; null where SQL held NULL
    std::array<TextoSql, kCampos.size()> campos;      // the stored fields, for the order
    std::array<TextoSql, kOrdenados.size()> claves;   // O_NUMEXP, O_NOMBRE, O_SUPUESTO
    TextoSql ruta;
};

namespace {

int posicionCampo(const char* nombre)
{
    for (std::size_t i = 0; i < kCampos.size(); ++i) {
        if (qstrcmp(kCampos[i].nombre, nombre) == 0)
            return int(i);
    }
    Q_UNREACHABLE();
}

int posicionClave(const char* nombre)
{
    for (std::size_t i = 0; i < kOrdenados.size(); ++i) {
        if (qstrcmp(kOrdenados[i], nombre) == 0)
            return int(i);
    }
    Q_UNREACHABLE();
}

// The key of each order item, as its ORDER BY line names it: an order key first
// ("O_NOMBRE") and then the field, or the field alone.
struct Orden {
    int clave;  // index into `claves`, or -1
    int campo;  // index into `campos`
};

Orden ordenDe(OrdenSupuestos orden)
{
    switch (orden) {
    case OrdenSupuestos::Nombre:
        return {posicionClave("NOMBRE"), posicionCampo("NOMBRE")};
    case OrdenSupuestos::Expediente:
        return {posicionClave("NUMEXP"), posicionCampo("NUMEXP")};
    case OrdenSupuestos::Supuesto:
        return {posicionClave("SUPUESTO"), posicionCampo("SUPUESTO")};
    case OrdenSupuestos::FCreac:
        return {-1, posicionCampo("FCREA")};
    case OrdenSupuestos::FModif:
        return {-1, posicionCampo("FUACT")};
    case OrdenSupuestos::FNac:
        return {-1, posicionCampo("FNAC")};
    case OrdenSupuestos::Edad:
        return {-1, posicionCampo("EDAD")};
    case OrdenSupuestos::HechoCaus:
        return {-1, posicionCampo("FHCAU")};
    }
    Q_UNREACHABLE();
}

}  // namespace

TablaSupuestos::TablaSupuestos()
{
    const TableDef* def = schemaTable(QStringLiteral("SUPUESTOS"));
    if (!def)
        throw DatabaseError(QStringLiteral("Lista de supuestos: el esquema no tiene la tabla SUPUESTOS"));
    for (const Campo& c : kCampos) {
        if (!def->field(QLatin1String(c.nombre)))
            throw DatabaseError(QStringLiteral("Lista de supuestos: falta el campo SUPUESTOS.") + QLatin1String(c.nombre));
    }
}

TablaSupuestos::~TablaSupuestos() = default;

void TablaSupuestos::llenar(const std::vector<FilaSupuesto>& filas)
{
    std::vector<Guardada> nuevas;
    nuevas.reserve(filas.size());
    QSet<QString> rutas;
    rutas.reserve(qsizetype(filas.size()));
    for (const FilaSupuesto& f : filas) {
        if (rutas.contains(f.ruta))
            continue;  // a path is one row
        rutas.insert(f.ruta);
        Guardada g;
        g.fila = f;
        for (std::size_t i = 0; i < kBuscados.size(); ++i)
            g.buscados[i] = textoBuscado(f, campo(kBuscados[i]));
        for (std::size_t i = 0; i < kCampos.size(); ++i)
            g.campos[i] = kCampos[i].fecha ? fechaSql(f.*kCampos[i].fecha) : textoSql(f.*kCampos[i].texto);
        for (std::size_t i = 0; i < kOrdenados.size(); ++i)
            g.claves[i] = textoSql(claveOrden(f.*campo(kOrdenados[i]).texto));
        g.ruta = textoSql(f.ruta);
        nuevas.push_back(std::move(g));
    }
    guardadas_ = std::move(nuevas);
}

int TablaSupuestos::filas() const
{
    return int(guardadas_.size());
}

std::vector<FilaSupuesto> TablaSupuestos::consultar(const QString& texto, OrdenSupuestos orden, bool ascendente) const
{
    // Where (B_NUMEXP like :par1) or (B_NOMBRE like :par1) ... with :par1 = "%" + texto + "%".
    const QString patron = plegarTexto(texto);
    const bool comodines = patron.contains(QLatin1Char('%')) || patron.contains(QLatin1Char('_'));
    const std::u32string patronLike = ucs4(QLatin1Char('%') + patron + QLatin1Char('%'));
    auto cumple = [&](const Guardada& g) {
        for (const QString& b : g.buscados) {
            if (b.isNull())
                continue;  // NULL is like nothing
            if (comodines ? como(ucs4(b), patronLike) : b.contains(patron))
                return true;
        }
        return false;
    };
    std::vector<const Guardada*> halladas;
    halladas.reserve(guardadas_.size());
    for (const Guardada& g : guardadas_) {
        if (cumple(g))
            halladas.push_back(&g);
    }

    // Order by <the item's key> asc|desc, then O_NOMBRE asc, RUTA asc.
    const Orden o = ordenDe(orden);
    const int sentido = ascendente ? 1 : -1;
    const int nombre = posicionClave("NOMBRE");
    std::sort(halladas.begin(), halladas.end(), [&](const Guardada* a, const Guardada* b) {
        int c = 0;
        if (o.clave >= 0)
            c = sentido * comparar(a->claves[std::size_t(o.clave)], b->claves[std::size_t(o.clave)]);
        if (c == 0)
            c = sentido * comparar(a->campos[std::size_t(o.campo)], b->campos[std::size_t(o.campo)]);
        if (c == 0)
            c = comparar(a->claves[std::size_t(nombre)], b->claves[std::size_t(nombre)]);
        if (c == 0)
            c = comparar(a->ruta, b->ruta);
        return c < 0;
    });
    std::vector<FilaSupuesto> resultado;
    resultado.reserve(halladas.size());
    for (const Guardada* g : halladas)
        resultado.push_back(g->fila);
    return resultado;
}

}  // namespace qv::refdata
