/*
 * Turns pasted or typed text into monthly bases and writes them into the case. PegarTexto sorts
 * clipboard lines into dated lines, lines whose selected word is a base, and lines left out.
 * Importacion then holds two parallel lists, month keys and value texts, in display order, with a
 * starting line that Colocar advances and ColocarFechadas leaves where it is. Each undated line
 * may be an arithmetic expression, read by the one-pass Expresion evaluator. Aplicar comes last:
 * it maps each list line back to the grid's month index and writes the placed values as typed
 * bases, and PegarEnTabla runs that whole path at once.
 */
#include "bases/importar.h"

#include "common/texts.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <vector>

namespace qv {

namespace {

// In the order of their passes over a line, which makes their precedence: "^"
// binds tightest, "+" loosest, each from left to right.
constexpr QStringView kOperadores = u"^/*-+";

bool esOperador(QChar c)
{
    return kOperadores.contains(c);
}

// The position in kOperadores gives the rank: ^ is 5, / 4, * 3, - 2, + 1. So in 8-3+2 the minus is
// applied first, giving 7, and reducir compares these ranks.
int precedencia(QChar op)
{
    return int(kOperadores.size() - kOperadores.indexOf(op));
}

// Every intermediate result is what the line would hold written back: at most
// ten decimals. Nothing when the step has no number (a division by zero).
std::optional<double> paso(double v)
{
    // Infinity (1/0) and NaN (0/0, or std::pow of a negative number to a fraction) both fail here,
    // which ends the whole evaluation; a finite 1/3 is kept as 0.3333333333.
    if (!std::isfinite(v))
        return std::nullopt;
    return roundHalfAway(v, 10);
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

// One pass over the line with two stacks, so that a line of any length is read
// in a time proportional to it. A sign ("-" or "+" at the start, after "(" or
// after an operator) belongs to the number or bracket that follows, before any
// operator: -2^2 is 4.
class Expresion {
public:
    // The stacks are never cleared between calls, so each line needs a fresh object, as
    // EvaluarExpresion makes.
    std::optional<double> evaluar(QStringView t)
    {
        // esperaOperando tells a leading sign or "(" apart from a binary operator; negativo
        // accumulates signs by XOR, so "--5" reads as 5.
        bool esperaOperando = true;
        bool negativo = false;
        for (qsizetype i = 0; i < t.size();) {
            const QChar c = t[i];
            if (c.isSpace()) {
                ++i;
                continue;
            }
            if (esperaOperando && (c == u'-' || c == u'+')) {
                negativo ^= c == u'-';
                ++i;
            } else if (esperaOperando && c == u'(') {
                // The bracket's sign is stored with it and applied only when its ")" closes it.
                pila_.push_back({u'(', negativo});
                negativo = false;
                ++i;
            } else if (esperaOperando) {
                // A number runs up to the next operator or bracket, and any spaces inside that
                // span are passed to parseNumber with it.
                qsizetype fin = i;
                while (fin < t.size() && !esOperador(t[fin]) && t[fin] != u'(' && t[fin] != u')')
                    ++fin;
                const auto n = parseNumber(t.mid(i, fin - i));
                if (!n)
                    return std::nullopt;
                valores_.push_back(negativo ? -*n : *n);
                negativo = false;
                esperaOperando = false;
                i = fin;
            } else if (c == u')') {
                // Everything after the innermost "(" is folded into one value. An empty stack
                // after that means a ")" with no "(", as in "2)".
                if (!reducir(0))
                    return std::nullopt;
                if (pila_.empty())
                    return std::nullopt;
                const bool negado = pila_.back().negativo;
                pila_.pop_back();
                // The bracket's result is rounded like any other step before its sign is applied.
                const auto v = paso(valores_.back());
                if (!v)
                    return std::nullopt;
                valores_.back() = negado ? -*v : *v;
                ++i;
            } else if (esOperador(c)) {
                // Pending operators of equal or higher rank are applied first, which keeps equals
                // left to right: in 2^3^2 the first ^ runs before the second is pushed, giving 64.
                if (!reducir(precedencia(c)))
                    return std::nullopt;
                pila_.push_back({c, false});
                esperaOperando = true;
                ++i;
            } else {
                return std::nullopt;  // a number right after ")"
            }
        }
        // This fails on an empty line or a trailing operator (still waiting for an operand), and
        // on a "(" never closed, which stays on the stack after the final reduction.
        if (esperaOperando || !reducir(0) || !pila_.empty() || valores_.size() != 1)
            return std::nullopt;
        return valores_.back();
    }

private:
    struct Marca {
        QChar op;       // an operator, or "(" for an open bracket
        bool negativo;  // the sign before a bracket
    };

    // Applies the pending operators of at least this precedence, down to the
    // innermost open bracket.
    bool reducir(int minima)
    {
        // Each step pops the right operand b first and then combines the new top with it, so 7-2
        // computes 7 minus 2, not 2 minus 7.
        while (!pila_.empty() && pila_.back().op != u'(' && precedencia(pila_.back().op) >= minima) {
            const QChar op = pila_.back().op;
            pila_.pop_back();
            const double b = valores_.back();
            valores_.pop_back();
            const auto v = paso(operar(op, valores_.back(), b));
            if (!v)
                return false;
            valores_.back() = *v;
        }
        return true;
    }

    // Operands and partial results; every applied operator replaces its two operands by one.
    std::vector<double> valores_;
    // Pending operators and open brackets, innermost last.
    std::vector<Marca> pila_;
};

// A pasted word that is a base: a number, not negative, within the grid's limit.
std::optional<double> baseDePalabra(const QString& palabra)
{
    const auto v = parseNumber(palabra);
    if (!v || *v < 0 || *v > kBaseMaxima)
        return std::nullopt;
    return v;
}

// AvisoDescartadas lists at most this many lines and then counts the rest.
constexpr int kDescartadasMostradas = 10;

}  // namespace

QStringList Palabras(const QString& linea)
{
    // Only the space character splits words, so a tab between two figures stays inside one word.
    return linea.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

int PalabraElegida(int numPalabras, const SeleccionPalabra& seleccion)
{
    if (numPalabras <= 0)
        return -1;
    // Negative offsets count as zero and the result is clamped to the line. With 5 words and
    // offset 1 from the end the index is 3; with offset 9 it is 0.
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
    // A single line is no example, even with a final line break, because that break is dropped and
    // only one line remains.
    if (lineas.size() < 2)
        return std::nullopt;
    return Palabras(lineas.first()).join(QLatin1Char(' '));
}

QStringList LineasPegadas(const QString& area)
{
    // Empty text gives no lines rather than one empty line, so an empty area adds nothing to a
    // paste.
    if (area.isEmpty())
        return {};
    // CR LF is tried before a lone CR, so that pair counts as one break.
    static const QRegularExpression kSalto(QStringLiteral("\r\n|\r|\n"));
    QStringList lineas = area.split(kSalto);
    // Only one final empty piece is dropped, so "a\n\n" keeps a blank second line.
    if (lineas.size() > 1 && lineas.last().isEmpty())
        lineas.removeLast();
    return lineas;
}

std::optional<BaseFechada> LeerLineaFechada(const QString& linea)
{
    // The amount is matched lazily, so an optional trailing € sign, attached or after spaces, is
    // left out of it: "03/2020 1500,23€" gives the amount "1500,23".
    static const QRegularExpression kMesAnyo(QStringLiteral("^(\\d{1,2})/(\\d{4})\\s+(\\S+?)\\s*€?$"));
    static const QRegularExpression kAnyoMes(QStringLiteral("^(\\d{4})\\s+(\\d{1,2})\\s+(\\S+?)\\s*€?$"));
    static const QRegularExpression kClave(QStringLiteral("^(\\d{4})(\\d{2})\\s*;\\s*(\\S+?)\\s*€?$"));
    const QString t = linea.trimmed();
    int anyo = 0;
    int mes = 0;
    QString importe;
    if (const auto m = kMesAnyo.match(t); m.hasMatch()) {
        mes = m.captured(1).toInt();
        anyo = m.captured(2).toInt();
        importe = m.captured(3);
    } else if (const auto a = kAnyoMes.match(t); a.hasMatch()) {
        anyo = a.captured(1).toInt();
        mes = a.captured(2).toInt();
        importe = a.captured(3);
    } else if (const auto c = kClave.match(t); c.hasMatch()) {
        anyo = c.captured(1).toInt();
        mes = c.captured(2).toInt();
        importe = c.captured(3);
    } else {
        return std::nullopt;
    }
    const auto base = baseDePalabra(importe);
    // The patterns accept any one or two digits, so month 0 or 13 is rejected here, as is an
    // amount that baseDePalabra refuses.
    if (mes < 1 || mes > 12 || !base)
        return std::nullopt;
    // The month is padded to the "yyyymm" form of the month lines, so 3/2020 gives "202003".
    return BaseFechada{QStringLiteral("%1%2").arg(anyo, 4, 10, QLatin1Char('0')).arg(mes, 2, 10, QLatin1Char('0')),
                       *base, t};
}

Pegado PegarTexto(const QString& area, const QString& portapapeles, const SeleccionPalabra& seleccion)
{
    Pegado p;
    QStringList lineas = LineasPegadas(area);
    for (const QString& linea : LineasPegadas(portapapeles)) {
        if (linea.trimmed().isEmpty())
            continue;
        // The dated form is tried first, so the amount of a dated line is never taken as its
        // selected word. Dated lines do not enter the area text.
        if (auto fechada = LeerLineaFechada(linea))
            p.fechadas << *fechada;
        else if (const auto base = baseDePalabra(PalabraSeleccionada(linea, seleccion)))
            lineas << generalNumber(*base);
        else
            p.descartadas << linea.trimmed();
    }
    p.texto = lineas.join(QLatin1Char('\n'));
    return p;
}

QString AvisoDescartadas(const QStringList& descartadas)
{
    QString aviso = QStringLiteral("Estas líneas no tienen una base y no se han pegado:");
    // Each line is cut to 80 characters; 13 lines left out give ten of them and "... y 3 más".
    for (const QString& linea : descartadas.mid(0, kDescartadasMostradas))
        aviso += QLatin1Char('\n') + linea.left(80);
    if (descartadas.size() > kDescartadasMostradas)
        aviso += QStringLiteral("\n... y %1 más").arg(descartadas.size() - kDescartadasMostradas);
    return aviso;
}

QString FiltrarTextoPegado(QStringView texto)
{
    QString filtrado;
    filtrado.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        QChar c = texto[i];
        // The CR of a CR LF pair is dropped so that the pair yields one \n.
        if (c == u'\r' && i + 1 < texto.size() && texto[i + 1] == u'\n')
            continue;
        if (c == u'\r' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
        if (c == u'\n') {
            filtrado += c;
        } else if (c != u'\b') {
            if (const auto escrita = TeclaPegado(c))
                filtrado += *escrita;
        }
    }
    return filtrado;
}

QString BorrarLinea(const QString& area, int linea)
{
    QStringList lineas = LineasPegadas(area);
    // An index outside the area leaves its lines as they were, though breaks are rewritten as \n
    // and a final break is removed.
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
    return Expresion().evaluar(linea);
}

ResultadoRegla PuedeImportar(const TablaBases& tabla)
{
    if (tabla.vistaTexto())
        return Rechazo{QStringLiteral("En el modo \"ver texto\" no puede acceder a esta funcionalidad"),
                       Campo::BasesCotizacion};
    return std::nullopt;
}

Importacion::Importacion(const TablaBases& tabla)
    : descendente_(tabla.caso().OTemporal)
{
    // Months are read from index 1 up to the first one with no grid cell, so the lists may end
    // before tabla.meses().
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
    // left(6) drops the E or P letter that a placing appended.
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
    // Mirroring keeps the same month, and a start past the end (meses()) stays past the end.
    if (inicio_ < meses())
        inicio_ = meses() - 1 - inicio_;
}

QStringList Importacion::Colocar(const QStringList& lineas, bool euros)
{
    const QChar letra = euros ? u'E' : u'P';
    QStringList errores;
    int pos = inicio_;
    for (const QString& linea : lineas) {
        // A blank line skips one month without an error and leaves that month's value as it was.
        if (linea.trimmed().isEmpty()) {
            ++pos;
            continue;
        }
        const auto valor = pos < meses() ? EvaluarExpresion(linea) : std::nullopt;
        // Above the grid's limit the base would not survive its 8 characters,
        // and no base is negative.
        if (valor && *valor >= 0 && *valor <= kBaseMaxima) {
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

QStringList Importacion::ColocarFechadas(const QList<BaseFechada>& fechadas, bool euros)
{
    const QChar letra = euros ? u'E' : u'P';
    QStringList errores;
    for (const BaseFechada& f : fechadas) {
        // Only the first six characters are compared, so a month already marked E or P is still
        // found. A second line for the same month overwrites the first.
        const auto linea = std::find_if(meses_.begin(), meses_.end(),
                                        [&](const QString& m) { return QStringView(m).left(6) == f.clave; });
        if (linea == meses_.end()) {
            errores << QStringLiteral("error al importar: ") + f.linea;
            continue;
        }
        const auto i = linea - meses_.begin();
        valores_[i] = generalNumber(f.base);
        meses_[i] = f.clave + letra;
    }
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
        // This is the inverse of the constructor's ordering: line i is month index i+1 when
        // descending, and the mirrored line otherwise.
        const int linea = descendente_ ? i : meses() - 1 - i;
        if (valores_[linea] == kSinValor)
            continue;
        const auto k = std::size_t(i) + 1;
        // Only the first kAnchoBase characters of the value text are read. The type is reset to a
        // default TipoBaseMes, and the currency comes from the E or P letter after the key.
        caso.Bases[k] = NumeroIndicado::leer(valores_[linea].left(kAnchoBase));
        caso.TipoBase[k] = TipoBaseMes();
        caso.MonedaBase[k] = MonedaMes::leer(QStringView(meses_[linea]).mid(6, 1));
        cambiado = true;
    }
    // Modificado is set only when at least one month received a value, so an empty import leaves
    // the case unmodified.
    if (cambiado)
        caso.Modificado = true;
    tabla.LlenarTablaPantalla();
}

QStringList PegarEnTabla(TablaBases& tabla, const QString& texto)
{
    QStringList avisos;
    // In the Texto view nothing is pasted, and the refusal message is the only notice.
    if (const ResultadoRegla r = PuedeImportar(tabla))
        return {r->mensaje};
    const bool euros = tabla.caso().BasesEnEuros;
    // The default selection takes the last word of each line, and the empty area leaves the
    // clipboard lines as the only undated ones.
    const Pegado p = PegarTexto(QString(), texto, SeleccionPalabra{});
    Importacion importacion(tabla);
    // Dated lines go first and do not move the start, so undated lines begin at the current cell's
    // month and overwrite a dated value on the same month.
    QStringList errores = importacion.ColocarFechadas(p.fechadas, euros);
    errores << importacion.Colocar(LineasPegadas(p.texto), euros);
    // The placed values are applied even when some lines failed.
    importacion.Aplicar(tabla);
    if (!p.descartadas.isEmpty())
        avisos << AvisoDescartadas(p.descartadas);
    if (!errores.isEmpty())
        avisos << errores.join(QLatin1Char('\n'));
    return avisos;
}

}  // namespace qv
