#include "bases/importar.h"

#include "common/texts.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// In the order of their passes.
constexpr QStringView kOperadores = u"^/*-+";
// How every intermediate result is written back into the line.
constexpr QStringView kFormatoPaso = u"##0.##########";

bool esOperador(QChar c)
{
    return kOperadores.contains(c);
}

// A "-" at the start or right after another operator is a sign, not a subtraction.
bool esSigno(const QString& t, qsizetype i)
{
    return t[i] == QLatin1Char('-') && (i == 0 || esOperador(t[i - 1]));
}

void normalizarSignos(QString& t)
{
    while (t.contains(QLatin1String("--")) || t.contains(QLatin1String("+-"))) {
        t.replace(QLatin1String("--"), QLatin1String("+"));
        t.replace(QLatin1String("+-"), QLatin1String("-"));
    }
}

// Replaces t[desde, hasta) by `valor` written as a step result; false when the
// value has no number text (a division by zero, an overflow).
bool sustituir(QString& t, qsizetype desde, qsizetype hasta, double valor)
{
    const QString texto = formatNumber(valor, kFormatoPaso);
    if (!parseNumber(texto))
        return false;
    t.replace(desde, hasta - desde, texto);
    normalizarSignos(t);
    return true;
}

double operar(QChar op, double a, double b)
{
    switch (op.unicode()) {
    case u'^':
        return std::pow(a, b);
    case u'/':
        return a / b;
    case u'*':
        return a * b;
    case u'-':
        return a - b;
    default:
        return a + b;
    }
}

// The first occurrence of `op` that joins two operands.
qsizetype buscarOperador(const QString& t, QChar op)
{
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] == op && !esSigno(t, i))
            return i;
    }
    return -1;
}

// The operator passes over a line without brackets; false as in sustituir.
bool reducirOperadores(QString& t)
{
    // Signs met before the first step too, or a "+-" left by the additions
    // would be a subtraction after its pass.
    normalizarSignos(t);
    for (const QChar op : kOperadores) {
        for (qsizetype p = buscarOperador(t, op); p >= 0; p = buscarOperador(t, op)) {
            qsizetype izq = p;
            while (izq > 0 && !esOperador(t[izq - 1]))
                --izq;
            if (izq > 0 && esSigno(t, izq - 1))
                --izq;
            qsizetype der = p + 1;
            if (der < t.size() && t[der] == QLatin1Char('-'))
                ++der;
            while (der < t.size() && !esOperador(t[der]))
                ++der;
            const double a = readNumber(QStringView(t).mid(izq, p - izq));
            const double b = readNumber(QStringView(t).mid(p + 1, der - p - 1));
            if (!sustituir(t, izq, der, operar(op, a, b)))
                return false;
        }
    }
    return true;
}

// The innermost bracket: the first ")" with a "(" before it. An unmatched
// bracket stays in the text and makes its operand unreadable.
std::optional<std::pair<qsizetype, qsizetype>> parentesisInterior(const QString& t)
{
    for (qsizetype cierra = t.indexOf(QLatin1Char(')')); cierra >= 0;
         cierra = t.indexOf(QLatin1Char(')'), cierra + 1)) {
        const qsizetype abre = t.lastIndexOf(QLatin1Char('('), cierra);
        if (abre >= 0)
            return std::pair{abre, cierra};
    }
    return std::nullopt;
}

}  // namespace

QStringList Palabras(const QString& linea)
{
    return linea.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

int PalabraElegida(int numPalabras, const SeleccionPalabra& seleccion)
{
    if (numPalabras <= 0)
        return -1;
    const int d = std::max(seleccion.desplazamiento, 0);
    return seleccion.desdeElFinal ? std::max(numPalabras - 1 - d, 0) : std::min(d, numPalabras - 1);
}

QString PalabraSeleccionada(const QString& linea, const SeleccionPalabra& seleccion)
{
    const QStringList palabras = Palabras(linea);
    const int i = PalabraElegida(int(palabras.size()), seleccion);
    return i < 0 ? QString() : palabras[i];
}

int DesplazamientoMaximo(const QString& ejemplo)
{
    return std::max(int(Palabras(ejemplo).size()) - 1, 0);
}

std::optional<QString> EjemploDelPortapapeles(const QString& portapapeles)
{
    const QStringList lineas = LineasPegadas(portapapeles);
    if (lineas.size() < 2)
        return std::nullopt;
    return Palabras(lineas.first()).join(QLatin1Char(' '));
}

QStringList LineasPegadas(const QString& area)
{
    if (area.isEmpty())
        return {};
    static const QRegularExpression kSalto(QStringLiteral("\r\n|\r|\n"));
    QStringList lineas = area.split(kSalto);
    if (lineas.size() > 1 && lineas.last().isEmpty())
        lineas.removeLast();
    return lineas;
}

QString PegarTexto(const QString& area, const QString& portapapeles, const SeleccionPalabra& seleccion)
{
    QString texto = area;
    if (!texto.isEmpty() && !texto.endsWith(QLatin1Char('\n')))
        texto += QLatin1Char('\n');
    texto += portapapeles;
    QStringList lineas = LineasPegadas(texto);
    for (QString& linea : lineas)
        linea = generalNumber(readNumber(PalabraSeleccionada(linea, seleccion)));
    return lineas.join(QLatin1Char('\n'));
}

QString BorrarLinea(const QString& area, int linea)
{
    QStringList lineas = LineasPegadas(area);
    if (linea >= 0 && linea < lineas.size())
        lineas.removeAt(linea);
    return lineas.join(QLatin1Char('\n'));
}

std::optional<QChar> TeclaPegado(QChar tecla)
{
    static const QString kAceptadas = QStringLiteral("0123456789,+ \r\n\b");
    if (tecla == QLatin1Char('.'))
        return QChar(u',');
    if (kAceptadas.contains(tecla))
        return tecla;
    return std::nullopt;
}

std::optional<double> EvaluarExpresion(const QString& linea)
{
    // Named functions are not supported: such a line is refused, not guessed.
    if (linea.contains(QLatin1Char('@')))
        return std::nullopt;
    QString t = linea;
    while (const auto par = parentesisInterior(t)) {
        const auto [abre, cierra] = *par;
        QString interior = t.mid(abre + 1, cierra - abre - 1);
        if (!reducirOperadores(interior) || !sustituir(t, abre, cierra + 1, readNumber(interior)))
            return std::nullopt;
    }
    if (!reducirOperadores(t))
        return std::nullopt;
    return readNumber(t);
}

ResultadoRegla PuedeImportar(const TablaBases& tabla)
{
    if (tabla.vistaTexto())
        return Rechazo{QStringLiteral("En el modo \"ver texto\" no puede acceder a esta funcionalidad"),
                       QStringLiteral("Tabla")};
    return std::nullopt;
}

Importacion::Importacion(const TablaBases& tabla) : descendente_(tabla.caso().OTemporal)
{
    for (int k = 1; k <= tabla.meses(); ++k) {
        const auto c = tabla.celdaDe(k);
        if (!c)
            break;
        meses_ << tabla.claveCelda(c->col, c->fila);
        valores_ << kSinValor.toString();
    }
    if (!descendente_)
        std::reverse(meses_.begin(), meses_.end());
    if (const auto k = tabla.CalculaPosicion())
        inicio_ = descendente_ ? *k - 1 : meses() - *k;
}

QStringList Importacion::resumen() const
{
    QStringList lineas;
    for (int i = 0; i < meses(); ++i)
        lineas << meses_[i] + QStringLiteral(" -> ") + valores_[i];
    return lineas;
}

QString Importacion::LMes() const
{
    return inicio_ < meses() ? meses_[inicio_].left(6) : QString();
}

void Importacion::SeleccionarLinea(int fila)
{
    if (fila >= 0 && fila < meses())
        inicio_ = fila;
}

void Importacion::Invertir()
{
    std::reverse(meses_.begin(), meses_.end());
    std::reverse(valores_.begin(), valores_.end());
    descendente_ = !descendente_;
    if (inicio_ < meses())
        inicio_ = meses() - 1 - inicio_;
}

QStringList Importacion::Colocar(const QStringList& lineas, bool euros)
{
    const QChar letra = euros ? u'E' : u'P';
    QStringList errores;
    int pos = inicio_;
    for (const QString& linea : lineas) {
        if (linea.trimmed().isEmpty()) {
            ++pos;
            continue;
        }
        const auto valor = pos < meses() ? EvaluarExpresion(linea) : std::nullopt;
        // Above the grid's limit the base would not survive its 8 characters.
        if (valor && std::fabs(*valor) <= kBaseMaxima) {
            valores_[pos] = generalNumber(*valor);
            meses_[pos] = meses_[pos].left(6) + letra;
        } else {
            errores << QStringLiteral("error al importar: ") + linea;
        }
        ++pos;
    }
    inicio_ = std::min(pos, meses());
    return errores;
}

void Importacion::BorrarTodo()
{
    for (int i = 0; i < meses(); ++i) {
        valores_[i] = kSinValor.toString();
        meses_[i] = meses_[i].left(6);
    }
}

void Importacion::Aplicar(TablaBases& tabla) const
{
    Supuesto& caso = tabla.caso();
    // What the grid shows is the truth on the bases tab: the months the import
    // leaves alone keep it.
    tabla.LlenarTablaBases();
    bool cambiado = false;
    for (int i = 0; i < meses(); ++i) {
        const int linea = descendente_ ? i : meses() - 1 - i;
        if (valores_[linea] == kSinValor)
            continue;
        const auto k = std::size_t(i + 1);
        caso.Bases[k] = valores_[linea].left(kAnchoBase);
        caso.TipoBase[k] = QStringLiteral("-");
        caso.MonedaBase[k] = meses_[linea].mid(6, 1);
        cambiado = true;
    }
    if (cambiado)
        caso.Modificado = true;
    tabla.LlenarTablaPantalla();
}

}  // namespace qv
