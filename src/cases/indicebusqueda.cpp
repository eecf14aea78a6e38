#include "cases/indicebusqueda.h"

#include "common/texts.h"

#include <QSet>
#include <QStringMatcher>

#include <algorithm>
#include <array>
#include <numeric>
#include <span>
#include <string>
#include <string_view>
#include <thread>

namespace qv {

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
    "NUMEXP", "NOMBRE",         "DNI",   "NAF",   "FNAC",     "EDAD", "OBSERVACIONES",
    "FHCAU",  "OBSERVACIONES2", "FCREA", "FUACT", "SUPUESTO",
};

const Campo& campo(const char* nombre)
{
    for (const Campo& c : kCampos) {
        if (qstrcmp(c.nombre, nombre) == 0)
            return c;
    }
    Q_UNREACHABLE();
}

// The fields of kBuscados, found once.
const std::array<const Campo*, kBuscados.size()>& camposBuscados()
{
    static const std::array<const Campo*, kBuscados.size()> campos = [] {
        std::array<const Campo*, kBuscados.size()> r{};
        for (std::size_t i = 0; i < kBuscados.size(); ++i)
            r[i] = &campo(kBuscados[i]);
        return r;
    }();
    return campos;
}

// Texts ordered by a key of their own ("O_<field>") so that accented and lower-case
// letters sort with their plain capitals and the Ñ after the N; ties are ordered
// by the text itself, then by O_NOMBRE and the path.
QString claveOrden(QStringView texto)
{
    QString k = plegarTexto(texto);
    k.replace(QChar(0x00D1), QStringLiteral("N\u00D1"));
    return k;
}

}  // namespace

namespace {

// The folding of one character, the slow way: its capital, then its base letter
// while it decomposes canonically (the Ñ kept).
QString plegarLento(QStringView texto)
{
    QString s = texto.toString().toUpper().normalized(QString::NormalizationForm_C);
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

// The folding of every character of the Latin blocks that case files hold,
// worked out once; 0 where a character needs the slow way (its capital is
// more than one character, or it is an accent mark of its own).
constexpr char16_t kTablaHasta = 0x0250;

const std::array<char16_t, kTablaHasta>& tablaPlegado()
{
    static const std::array<char16_t, kTablaHasta> tabla = [] {
        std::array<char16_t, kTablaHasta> t{};
        for (char16_t c = 0; c < kTablaHasta; ++c) {
            const QString una(QChar{c});
            const QString p = plegarLento(una);
            t[c] = (una.toUpper().size() == 1 && p.size() == 1) ? p[0].unicode() : 0;
        }
        return t;
    }();
    return tabla;
}

// The folding of `texto` through the table, written at `destino` (as many
// characters as the text); false when a character needs the slow way.
bool plegarConTabla(QStringView texto, char16_t* destino)
{
    const auto& tabla = tablaPlegado();
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        const char16_t p = u < kTablaHasta ? tabla[u] : 0;
        if (p == 0)
            return false;
        *destino++ = p;
    }
    return true;
}

}  // namespace

QString plegarTexto(QStringView texto)
{
    QString r(texto.size(), Qt::Uninitialized);
    if (!plegarConTabla(texto, reinterpret_cast<char16_t*>(r.data())))
        return plegarLento(texto);
    return texto.isNull() ? QString() : r;
}

QString plegarBusqueda(QStringView texto)
{
    QString r = plegarTexto(texto);
    r.replace(QChar(0x00D1), QLatin1Char('N'));
    return r;
}

namespace {

// Texts in SQLite's order: NULL first, then by code point (UTF-16 code units
// moved so that surrogates sort above U+FFFF, as the UTF-8 bytes do).
int compararTexto(const QString& a, const QString& b)
{
    if (a.isNull() || b.isNull())
        return int(b.isNull()) - int(a.isNull());
    auto punto = [](char16_t u) { return u >= 0xD800 ? (u >= 0xE000 ? u - 0x800 : u + 0x2000) : int(u); };
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x != y)
            return punto(x) < punto(y) ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// Dates as their "yyyy-mm-dd" texts order: NULL (no date) first.
int compararFecha(const QDate& a, const QDate& b)
{
    if (!a.isValid() || !b.isValid())
        return int(!b.isValid()) - int(!a.isValid());
    return a < b ? -1 : (b < a ? 1 : 0);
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

std::u32string ucs4(QStringView s)
{
    const QList<uint> u = s.toUcs4();
    return std::u32string(u.begin(), u.end());
}

constexpr int kClaveNumexp = 0;
constexpr int kClaveNombre = 1;
constexpr int kClaveSupuesto = 2;

}  // namespace

TablaSupuestos::TablaSupuestos() = default;
TablaSupuestos::~TablaSupuestos() = default;

namespace {

// Lists this long have their texts folded by two threads.
constexpr std::size_t kPlegadoParalelo = 2048;

// Appends the search folding of `texto` (plegarBusqueda without a text of its
// own for each field).
void anadirPlegado(std::u16string& destino, QStringView texto)
{
    const std::size_t inicio = destino.size();
    destino.resize(inicio + std::size_t(texto.size()));
    if (!plegarConTabla(texto, destino.data() + inicio)) {
        destino.resize(inicio);
        const QString lento = plegarBusqueda(texto);
        destino.append(reinterpret_cast<const char16_t*>(lento.utf16()), std::size_t(lento.size()));
        return;
    }
    std::replace(destino.begin() + std::ptrdiff_t(inicio), destino.end(), u'\u00D1', u'N');
}

// Appends a date as the grid shows it, "dd/mm/yyyy"; nothing when there is none.
void anadirFecha(std::u16string& destino, const QDate& fecha)
{
    if (!fecha.isValid())
        return;
    char16_t t[10];
    if (escribirFecha(fecha, t)) {
        destino.append(t, 10);
    } else {
        const QString texto = formatDate(fecha);
        destino.append(reinterpret_cast<const char16_t*>(texto.utf16()), std::size_t(texto.size()));
    }
}

// The folded texts of `filas`, every field ended by a NUL, and where each row
// begins relative to the start of the text.
void plegarFilas(std::span<const FilaSupuesto* const> filas, std::u16string& buscados, std::vector<qsizetype>& inicios)
{
    std::size_t largo = 0;
    for (const FilaSupuesto* f : filas) {
        for (const Campo* c : camposBuscados())
            largo += (c->fecha ? 10 : std::size_t((f->*c->texto).size())) + 1;
    }
    buscados.reserve(largo);
    inicios.reserve(filas.size());
    for (const FilaSupuesto* f : filas) {
        inicios.push_back(qsizetype(buscados.size()));
        for (const Campo* c : camposBuscados()) {
            if (c->fecha)
                anadirFecha(buscados, f->*c->fecha);
            else
                anadirPlegado(buscados, f->*c->texto);
            buscados += u'\0';
        }
    }
}

}  // namespace

void TablaSupuestos::llenar(std::vector<FilaSupuesto> filas)
{
    // A path is one row, the first one given.
    QSet<QString> rutas;
    rutas.reserve(qsizetype(filas.size()));
    const auto repetida = [&rutas](const FilaSupuesto& f) {
        if (rutas.contains(f.ruta))
            return true;
        rutas.insert(f.ruta);
        return false;
    };
    filas.erase(std::remove_if(filas.begin(), filas.end(), repetida), filas.end());
    std::vector<const FilaSupuesto*> unicas;
    unicas.reserve(filas.size());
    for (const FilaSupuesto& f : filas)
        unicas.push_back(&f);
    std::u16string buscados;
    std::vector<qsizetype> inicios;
    if (unicas.size() < kPlegadoParalelo || std::thread::hardware_concurrency() < 2) {
        plegarFilas(unicas, buscados, inicios);
    } else {
        const std::span<const FilaSupuesto* const> todas(unicas);
        const std::size_t mitad = unicas.size() / 2;
        std::u16string segundo;
        std::vector<qsizetype> iniciosSegundo;
        std::thread ayudante([&] { plegarFilas(todas.subspan(mitad), segundo, iniciosSegundo); });
        plegarFilas(todas.first(mitad), buscados, inicios);
        ayudante.join();
        const auto desplazamiento = qsizetype(buscados.size());
        buscados += segundo;
        for (const qsizetype i : iniciosSegundo)
            inicios.push_back(desplazamiento + i);
    }
    inicios.push_back(qsizetype(buscados.size()));
    filas_ = std::move(filas);
    claves_.clear();
    conClaves_.clear();
    buscados_ = std::move(buscados);
    inicios_ = std::move(inicios);
    ordenes_.clear();
}

int TablaSupuestos::filas() const
{
    return int(filas_.size());
}

// Order by <the item's key> asc|desc, then O_NOMBRE asc, RUTA asc.
void TablaSupuestos::ponerClaves(const std::vector<int>& filas) const
{
    if (claves_.empty()) {
        claves_.resize(filas_.size());
        conClaves_.assign(filas_.size(), 0);
    }
    for (int r : filas) {
        const auto i = std::size_t(r);
        if (!conClaves_[i]) {
            const FilaSupuesto& f = filas_[i];
            claves_[i] = {claveOrden(f.NUMEXP), claveOrden(f.NOMBRE), claveOrden(f.SUPUESTO)};
            conClaves_[i] = 1;
        }
    }
}

void TablaSupuestos::ordenar(std::vector<int>& filas, OrdenSupuestos orden, bool ascendente) const
{
    ponerClaves(filas);
    auto clave = [this, orden](std::size_t x, std::size_t y) {
        const FilaSupuesto& a = filas_[x];
        const FilaSupuesto& b = filas_[y];
        const Claves& g = claves_[x];
        const Claves& h = claves_[y];
        switch (orden) {
        case OrdenSupuestos::Nombre:
            if (const int c = compararTexto(g[kClaveNombre], h[kClaveNombre]))
                return c;
            return compararTexto(a.NOMBRE, b.NOMBRE);
        case OrdenSupuestos::Expediente:
            if (const int c = compararTexto(g[kClaveNumexp], h[kClaveNumexp]))
                return c;
            return compararTexto(a.NUMEXP, b.NUMEXP);
        case OrdenSupuestos::Supuesto:
            if (const int c = compararTexto(g[kClaveSupuesto], h[kClaveSupuesto]))
                return c;
            return compararTexto(a.SUPUESTO, b.SUPUESTO);
        case OrdenSupuestos::FCreac:
            return compararFecha(a.FCREA, b.FCREA);
        case OrdenSupuestos::FModif:
            return compararFecha(a.FUACT, b.FUACT);
        case OrdenSupuestos::FNac:
            return compararFecha(a.FNAC, b.FNAC);
        case OrdenSupuestos::Edad:
            return compararTexto(a.EDAD, b.EDAD);
        case OrdenSupuestos::HechoCaus:
            return compararFecha(a.FHCAU, b.FHCAU);
        }
        return 0;
    };
    const int sentido = ascendente ? 1 : -1;
    std::sort(filas.begin(), filas.end(), [&](int x, int y) {
        const auto a = std::size_t(x);
        const auto b = std::size_t(y);
        int c = sentido * clave(a, b);
        if (c == 0)
            c = compararTexto(claves_[a][kClaveNombre], claves_[b][kClaveNombre]);
        if (c == 0)
            c = compararTexto(filas_[a].ruta, filas_[b].ruta);
        return c < 0;
    });
}

std::vector<FilaSupuesto> TablaSupuestos::consultar(const QString& texto, OrdenSupuestos orden, bool ascendente) const
{
    // Where (B_NUMEXP like :par1) or (B_NOMBRE like :par1) ... with :par1 = "%" + texto + "%".
    const QString patron = plegarBusqueda(texto);
    std::vector<char> hallada(filas_.size(), patron.isEmpty() ? 1 : 0);
    const bool comodines =
        patron.contains(QLatin1Char('%')) || patron.contains(QLatin1Char('_')) || patron.contains(QChar(0));
    if (comodines) {
        const std::u32string p = ucs4(QString(QLatin1Char('%') + patron + QLatin1Char('%')));
        for (std::size_t r = 0; r < filas_.size(); ++r) {
            const QStringView fila = QStringView(buscados_).sliced(inicios_[r], inicios_[r + 1] - inicios_[r]);
            const auto campos = fila.split(QChar(0));
            for (qsizetype i = 0; i + 1 < campos.size() && !hallada[r]; ++i) {
                // An empty field (NULL or no text) finds nothing a non-empty
                // SUPUESTO would not find already.
                if (!campos[i].isEmpty())
                    hallada[r] = como(ucs4(campos[i]), p);
            }
        }
    } else if (!patron.isEmpty()) {
        // One pass over every text; a match never spans two fields (they end in NUL).
        const QStringMatcher buscador(patron);
        qsizetype pos = buscador.indexIn(QStringView(buscados_), 0);
        while (pos >= 0) {
            const auto fila = std::upper_bound(inicios_.begin(), inicios_.end(), pos) - inicios_.begin() - 1;
            hallada[std::size_t(fila)] = 1;
            pos = buscador.indexIn(QStringView(buscados_), inicios_[std::size_t(fila) + 1]);
        }
    }
    std::vector<int> filas;
    filas.reserve(filas_.size());
    for (std::size_t r = 0; r < filas_.size(); ++r) {
        if (hallada[r])
            filas.push_back(int(r));
    }
    // The whole list in an order is sorted once and kept for the next queries
    // while typing; a part of it, when the order is not kept yet, on its own.
    const auto guardado = ordenes_.find({orden, ascendente});
    if (guardado != ordenes_.end()) {
        filas.clear();
        for (int r : guardado->second) {
            if (hallada[std::size_t(r)])
                filas.push_back(r);
        }
    } else {
        ordenar(filas, orden, ascendente);
        if (filas.size() == filas_.size())
            ordenes_.emplace(std::make_pair(orden, ascendente), filas);
    }
    std::vector<FilaSupuesto> resultado;
    resultado.reserve(filas.size());
    for (int r : filas)
        resultado.push_back(filas_[std::size_t(r)]);
    return resultado;
}

}  // namespace qv
