/*
 * Keeps the bases grid and the case's month arrays in step. Each base index k counts back from the
 * last month, with 1 being UltMes, and indice and celdaDe convert between k and a grid cell for
 * either display order. LlenarTablaPantalla copies the arrays into the cells, and LlenarTablaBases
 * copies the cells back. Months filled with a base type are looked up again through Minimos by
 * recalcularRellenas. Key and click handlers edit the current cell, and AjustarCifra checks it
 * when it is left. LlenarTablaBases2 moves every month's base, type and currency when the last
 * month changes.
 */
#include "bases/tablabases.h"

#include "cases/nuevo.h"
#include "common/texts.h"
#include "engine/periodo.h"

#include <algorithm>

namespace qv {

namespace {

constexpr int kMesesAnyo = 12;

const char16_t* const kNombresMes[kMesesAnyo] = {
    u"Ene", u"Feb", u"Mar", u"Abr", u"May", u"Jun", u"Jul", u"Ago", u"Set", u"Oct", u"Nov", u"Dic",
};

bool esLey27(const Supuesto& caso)
{
    return caso.legislacion == Legislacion::L27;
}

// The currency mark of a new base, by the grid currency button.
MonedaMes monedaNueva(const Supuesto& caso)
{
    // A month with no currency mark takes the currency that the grid button shows at that moment.
    return MonedaMes::de(caso.BasesEnEuros);
}

QStringView formatoBase(const MonedaMes& moneda)
{
    // Pesetas show no decimals and euros show two; both textoDeBase and AjustarCifra format
    // amounts this way.
    return moneda.esPesetas() ? u"####" : u"###0.00";
}

}  // namespace

// For example, a new last month two months after the remembered one gives 2, and one month before
// gives -1.
int CalcularVariacion(const MesIndicado& ultMesNuevo, const MesIndicado& ultMesRecordado)
{
    const auto& nuevo = ultMesNuevo.absoluto();
    const auto& recordado = ultMesRecordado.absoluto();
    return nuevo && recordado ? *nuevo - *recordado : 0;
}

TablaBases::TablaBases(Supuesto& caso, Minimos& minimos)
    : caso_(caso)
    , minimos_(minimos)
{
    CabeceraTabla();
}

int TablaBases::meses() const
{
    // Any NumMeses below 1 lays out one month, so the grid always has a period once the last month
    // is known.
    return std::clamp(caso_.NumMeses, 1, kMaxMeses);
}

std::optional<int> TablaBases::ultimoMes() const
{
    return caso_.UltMes.absoluto();
}

void TablaBases::CabeceraTabla()
{
    const auto ultimo = ultimoMes();
    // For example, with an absolute last month of 100 (year 8, month 5) and 10 months, primero is
    // 91 (year 7, month 8) and anys is 2.
    const int primero = ultimo ? *ultimo - (meses() - 1) : 0;
    const int anys = ultimo ? *ultimo / kMesesAnyo - primero / kMesesAnyo + 1 : 0;
    // Column 0 holds the month names and each later column holds one calendar year. Without a last
    // month only column 0 exists.
    columnas_.resize(std::size_t(anys) + 1);
    for (int fila = 1; fila < kFilas; ++fila) {
        // In descending order row 1 is month 12, so the newest month sits at the top of its
        // column.
        const int mes = caso_.OTemporal ? kFilas - fila : fila;
        columnas_[0][std::size_t(fila)] = QString::fromUtf16(kNombresMes[mes - 1]);
    }
    if (!ultimo)
        return;
    const int anyUltimo = *ultimo / kMesesAnyo;
    for (int a = 1; a <= anys; ++a)
        columnas_[std::size_t(a)][0] = QString::number(caso_.OTemporal ? anyUltimo - (a - 1) : anyUltimo + a - anys);
    caso_.PrimMes = MesIndicado(primero);
    etiqueta_ = TextoPeriodo(caso_);
    // After a change of period or order the remembered cell may fall outside the new layout.
    if (!enPeriodo(actual_.col, actual_.fila))
        IrAlPrimerMes();
}

QString TablaBases::celda(int col, int fila) const
{
    // Out-of-range coordinates read as an empty text instead of indexing past the columns.
    if (col < 0 || col >= columnas() || fila < 0 || fila >= kFilas)
        return QString();
    return columnas_[std::size_t(col)][std::size_t(fila)];
}

void TablaBases::PonerTextoCelda(int col, int fila, const QString& t)
{
    if (enPeriodo(col, fila))
        texto({col, fila}) = t;
}

int TablaBases::indice(int col, int fila) const
{
    const auto ultimo = ultimoMes();
    if (!ultimo || col < 1 || col >= columnas() || fila < 1 || fila >= kFilas)
        return 0;
    if (caso_.OTemporal)
        return (*ultimo % kMesesAnyo + 1) + kMesesAnyo * col + fila - 2 * kMesesAnyo;
    const int primero = *ultimo - (meses() - 1);
    // In ascending order, with the first month being month 8 of a 10-month period, cell (1, 8)
    // gives 8 + 10 - 12 - 8 + 12 = 10, the oldest month. Cell (2, 5) gives 1.
    return (primero % kMesesAnyo + 1) + meses() - kMesesAnyo * col - fila + kMesesAnyo;
}

bool TablaBases::enPeriodo(int col, int fila) const
{
    // Cells of years the period only partly covers still have an index, but it falls outside
    // 1..meses().
    const int k = indice(col, fila);
    return k >= 1 && k <= meses();
}

std::optional<Celda> TablaBases::celdaDe(int k) const
{
    const auto ultimo = ultimoMes();
    if (!ultimo || k < 1 || k > meses())
        return std::nullopt;
    const int mes = *ultimo - (k - 1);
    const int any = mes / kMesesAnyo;
    const int numMes = mes % kMesesAnyo + 1;
    // This is the inverse of indice. For example, k = 1 with a last month of month 5 gives column
    // 1 and row 8 in descending order.
    if (caso_.OTemporal)
        return Celda{*ultimo / kMesesAnyo - any + 1, kFilas - numMes};
    const int primero = *ultimo - (meses() - 1);
    return Celda{any - primero / kMesesAnyo + 1, numMes};
}

QString TablaBases::claveCelda(int col, int fila) const
{
    const int mes = caso_.OTemporal ? kFilas - fila : fila;
    // The year comes from the column header, so the key is valid only for columns 1 and up.
    return celda(col, 0) + QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
}

std::optional<int> TablaBases::CalculaPosicion() const
{
    if (!enPeriodo(actual_.col, actual_.fila))
        return std::nullopt;
    return indice(actual_.col, actual_.fila);
}

void TablaBases::IrAlPrimerMes()
{
    // In descending order the newest month (k = 1) is first on screen; in ascending order the
    // oldest (k = meses()) is.
    if (const auto c = celdaDe(caso_.OTemporal ? 1 : meses()))
        entrarEnCelda(*c);
}

void TablaBases::entrarEnCelda(const Celda& c)
{
    actual_ = c;
    // The text kept here is what AjustarCifra puts back when it refuses a typed base.
    anterior_ = celda(c.col, c.fila);
}

std::optional<Celda> TablaBases::siguiente(const Celda& c) const
{
    if (c.fila < kFilas - 1)
        return Celda{c.col, c.fila + 1};
    if (c.col + 1 < columnas())
        return Celda{c.col + 1, 1};
    return std::nullopt;
}

std::optional<Celda> TablaBases::anterior(const Celda& c) const
{
    if (c.fila > 1)
        return Celda{c.col, c.fila - 1};
    if (c.col > 1)
        return Celda{c.col - 1, kFilas - 1};
    return std::nullopt;
}

ResultadoAccion TablaBases::SeleccionarCelda(int col, int fila)
{
    if (!enPeriodo(col, fila))
        return {};
    // The cell being left is checked first; a refusal keeps the cursor on it.
    ResultadoAccion r = AjustarCifra();
    if (!r.rechazo)
        entrarEnCelda({col, fila});
    return r;
}

ResultadoAccion TablaBases::AjustarCifra()
{
    ResultadoAccion r;
    const auto k = CalculaPosicion();
    // In the text view the cells hold labels, not amounts, so nothing is checked.
    if (vistaTexto_ || !k)
        return r;
    QString& t = texto(actual_);
    const QString escrito = t.trimmed();
    // Texts starting with 'M' skip the number check and, further on, the formatting.
    if (!escrito.isEmpty() && !escrito.startsWith(QLatin1Char('M'))) {
        // A base is a number that is not negative; anything else goes back to
        // what the cell held when it was entered.
        const auto v = parseNumber(escrito);
        if (!v || *v < 0) {
            t = anterior_;
            r.rechazo = Rechazo{QStringLiteral("Base errónea"), Campo::BasesCotizacion};
            return r;
        }
    }
    MonedaMes& moneda = caso_.MonedaBase[std::size_t(*k)];
    if (moneda.sinMarca() && !t.trimmed().isEmpty())
        moneda = monedaNueva(caso_);

    const QString clave = claveCelda(actual_.col, actual_.fila);
    const QString tope = minimos_.TopeMaximo(clave, moneda, caso_.CKMinimosEnEuros);
    // When the lookup finds no figure the result reads as 0, so the comparison below is skipped.
    const double maximo = readNumber(tope);
    // A month with no ceiling figure is not checked against it.
    if (maximo > 0 && readNumber(t) > maximo) {
        if (caso_.CKAvisarTopeMax)
            r.avisos << QStringLiteral("Base ") + clave + QStringLiteral(" mayor que el tope ") + tope;
        // The ceiling text replaces the typed amount; the lines that follow then format it in the
        // month's currency.
        if (caso_.CKCambPorMax)
            t = tope;
    }

    const QString importe = t.trimmed();
    if (!importe.isEmpty() && !importe.startsWith(QLatin1Char('M'))) {
        const double v = readNumber(importe);
        if (v > kBaseMaxima) {
            r.rechazo = Rechazo{QStringLiteral("Base errónea"), Campo::BasesCotizacion};
            return r;
        }
        // Accepted amounts are rewritten right-aligned in 8 characters, with decimals set by the
        // month's currency.
        t = alinearBase(formatNumber(v, formatoBase(moneda)));
        caso_.Modificado = true;
    }
    return r;
}

void TablaBases::LlenarTablaPantalla()
{
    // The layout is redone first, so that indice and the columns match the current period before
    // the cells are written.
    CabeceraTabla();
    ClavesDelPeriodo(caso_);
    for (int col = 1; col < columnas(); ++col) {
        for (int fila = 1; fila < kFilas; ++fila) {
            QString& t = texto({col, fila});
            const int k = indice(col, fila);
            if (k < 1 || k > meses()) {
                t.clear();
                continue;
            }
            t = textoDeBase(k);
            if (vistaTexto_) {
                // A filled month shows the short label of its type in place of its amount.
                if (const auto tipo = caso_.TipoBase[std::size_t(k)].relleno())
                    t = TiposBase[std::size_t(*tipo)].etiqueta.toString();
            }
        }
    }
    // After a redraw the current cell's text may have changed, so the text kept for a refusal is
    // taken again.
    anterior_ = celda(actual_.col, actual_.fila);
}

QString TablaBases::textoDeBase(int k) const
{
    const QString& base = caso_.Bases[std::size_t(k)].texto();
    const auto& v = caso_.Bases[std::size_t(k)].numero();
    // When the base is not a number, a non-empty text is shown as it stands.
    if (!v)
        return base.trimmed().isEmpty() ? QString() : alinearBase(base.trimmed());
    if (*v < 0)
        return alinearBase(base.trimmed());
    return *v == 0 ? QString() : alinearBase(formatNumber(*v, formatoBase(caso_.MonedaBase[std::size_t(k)])));
}

template <class Poner>
void TablaBases::recalcularRellenas(Poner poner)
{
    int lagunas = 0;
    for (int k = 1; k <= meses(); ++k) {
        const auto tipo = caso_.TipoBase[std::size_t(k)].relleno();
        if (!tipo)
            continue;
        bool entera = true;
        // Under Law 27, k runs from the newest month, so only the first kLagunasEnteras gap months
        // counted keep the whole minimum. Later ones are halved.
        if (*tipo == kTipoLaguna && esLey27(caso_))
            entera = ++lagunas <= kLagunasEnteras;
        const QString valor =
            minimos_.PonerMinimo(caso_.AnyMesBase[std::size_t(k)].texto(), *tipo, entera, caso_.CKMinimosEnEuros);
        caso_.MonedaBase[std::size_t(k)] = Minimos::MonedaDelMinimo(valor);
        // The last character of the lookup is the currency letter. It goes to MonedaBase, and only
        // the amount goes to the target.
        poner(k, valor.chopped(1));
    }
}

void TablaBases::LlenarTablaBases()
{
    ClavesDelPeriodo(caso_);
    if (!ultimoMes())
        return;
    for (int k = 1; k <= meses(); ++k) {
        // The last month exists and k is within 1..meses(), so celdaDe always returns a cell here.
        const auto c = celdaDe(k);
        // Only the first 8 characters of the trimmed text are read, matching the width of a grid
        // cell.
        const QString t = celda(c->col, c->fila).trimmed().left(kAnchoBase);
        const auto v = parseNumber(t);
        // A text that is no amount stays as it is, for the calculation to refuse.
        caso_.Bases[std::size_t(k)] =
            NumeroIndicado::leer(t.isEmpty() || (v && *v == 0) ? QStringLiteral("       0") : t);
    }
    // Filled months are overwritten with the tables' figure for their own month, whatever their
    // cell showed.
    recalcularRellenas(
        [this](int k, const QString& valor) { caso_.Bases[std::size_t(k)] = NumeroIndicado::leer(valor); });
}

void TablaBases::LlenarTablaBases2()
{
    const int s = CalcularVariacion(caso_.UltMes, caso_.UltMesMemoria);
    auto vaciar = [this](int k) {
        caso_.Bases[std::size_t(k)] = {};
        caso_.TipoBase[std::size_t(k)] = TipoBaseMes();
        caso_.MonedaBase[std::size_t(k)] = {};
    };
    auto mover = [this](int k, int desde) {
        caso_.Bases[std::size_t(k)] = caso_.Bases[std::size_t(desde)];
        caso_.TipoBase[std::size_t(k)] = caso_.TipoBase[std::size_t(desde)];
        caso_.MonedaBase[std::size_t(k)] = caso_.MonedaBase[std::size_t(desde)];
    };
    // When s is 0, or the shift covers kMaxMeses or more months, nothing moves. In that last case
    // no old month keeps its place.
    if (s >= 1 && s < kMaxMeses) {
        // A later last month raises each month's index by s. For example, with s = 2 the old k = 1
        // becomes k = 3. Going downwards reads each source before it is overwritten.
        for (int k = kMaxMeses; k > s; --k)
            mover(k, k - s);
        for (int k = 1; k <= s; ++k)
            vaciar(k);
    } else if (s <= -1 && s > -kMaxMeses) {
        const int quedan = meses() + s;
        // An earlier last month lowers each index by |s|. Going upwards reads k + |s| before it is
        // overwritten, and months past meses() + s are emptied.
        for (int k = 1; k <= quedan; ++k)
            mover(k, k - s);
        for (int k = std::max(quedan + 1, 1); k <= kMaxMeses; ++k)
            vaciar(k);
    }
    LlenarTablaPantalla();
    // Remembering the new period stops RefrescarBases and RefrescarArrays from moving the bases
    // again.
    caso_.UltMesMemoria = caso_.UltMes;
    caso_.PrimMesMemoria = caso_.PrimMes;
}

void TablaBases::LlenarTablaBases3()
{
    // The raw NumMeses is used here. Because of the max with 1, a NumMeses below 1 empties every
    // month.
    for (int k = std::max(caso_.NumMeses + 1, 1); k <= kMaxMeses; ++k) {
        caso_.Bases[std::size_t(k)] = {};
        caso_.TipoBase[std::size_t(k)] = TipoBaseMes();
        caso_.MonedaBase[std::size_t(k)] = {};
    }
    LlenarTablaPantalla();
}

void TablaBases::LimpiarTablaPantalla()
{
    for (int col = 1; col < columnas(); ++col) {
        for (int fila = 1; fila < kFilas; ++fila)
            texto({col, fila}).clear();
    }
    // Bases is left alone; MBorrarBasesExecute empties it separately through LimpiarTablaBases.
    caso_.TipoBase.fill(TipoBaseMes());
    caso_.MonedaBase.fill({});
    IrAlPrimerMes();
}

QString TablaBases::RefrescarBases()
{
    CabeceraTabla();
    if (caso_.UltMes != caso_.UltMesMemoria)
        LlenarTablaBases2();
    for (int k = 1; k <= kMaxMeses; ++k) {
        caso_.Bases[std::size_t(k)] = {};
        caso_.IndiceAct[std::size_t(k)].reset();
        caso_.BaseCalculo[std::size_t(k)] = 0;
        caso_.BaseAct[std::size_t(k)] = 0;
        if (k > meses()) {
            caso_.TipoBase[std::size_t(k)] = TipoBaseMes();
            caso_.MonedaBase[std::size_t(k)] = {};
        }
    }
    // Bases is rebuilt from the grid texts after it was emptied, and the filled months are looked
    // up again.
    LlenarTablaBases();
    LlenarTablaPantalla();
    return minimos_.AvisoPendiente();
}

TablaBases::Pulsacion TablaBases::TablaKeyPress(QChar tecla)
{
    static const QString kAceptadas = QStringLiteral("\b\t\r*+,-./0123456789");
    // Keys outside the list are dropped: no character goes to the editor and no command runs.
    if (!kAceptadas.contains(tecla))
        return {};
    // Every accepted key is refused in the text view, because the cells hold labels there.
    if (vistaTexto_) {
        return {std::nullopt,
                {Rechazo{QStringLiteral("En el modo \"ver texto\" no puede introducir bases"), Campo::BasesCotizacion},
                 {}}};
    }
    caso_.Modificado = true;
    switch (tecla.unicode()) {
    case u'.':
        // A period is handed to the editor as a comma.
        return {QChar(u','), {}};
    case u'\r':
        return {std::nullopt, Intro()};
    case u'*':
        return {std::nullopt, RellenarCelda(caso_.ComboMinReg)};
    case u'+':
        // The cell before in display order is copied, and Enter then moves on.
        return {std::nullopt, copiarCelda(anterior(actual_)) ? Intro() : ResultadoAccion{}};
    case u'-':
        if (!copiarCelda(siguiente(actual_)))
            return {};
        // The cell after in display order is copied, and the cursor then moves one cell back.
        return {std::nullopt, TablaKeyDown(Tecla::Arriba)};
    case u'/':
        return {std::nullopt, TablaKeyDown(Tecla::Suprimir)};
    default:
        break;
    }
    if (tecla.isDigit()) {
        // Typing a digit turns a filled month into a typed base, so it is not looked up again.
        if (const auto k = CalculaPosicion())
            caso_.TipoBase[std::size_t(*k)] = TipoBaseMes();
    }
    return {tecla, {}};
}

ResultadoAccion TablaBases::TablaKeyDown(Tecla tecla)
{
    switch (tecla) {
    case Tecla::Arriba:
        if (const auto c = anterior(actual_))
            return SeleccionarCelda(c->col, c->fila);
        return {};
    case Tecla::Abajo:
        if (const auto c = siguiente(actual_))
            return SeleccionarCelda(c->col, c->fila);
        return {};
    case Tecla::Suprimir:
        // Suprimir empties the current month's text, type and currency mark, then acts as Enter.
        break;
    }
    const auto k = CalculaPosicion();
    if (!k)
        return {};
    texto(actual_).clear();
    caso_.TipoBase[std::size_t(*k)] = TipoBaseMes();
    caso_.MonedaBase[std::size_t(*k)] = {};
    caso_.Modificado = true;
    return Intro();
}

ResultadoAccion TablaBases::Intro()
{
    const auto k = CalculaPosicion();
    if (!k)
        return {};
    // Only a base gets a currency: an empty month keeps none, so a base typed
    // there later takes the currency of that moment.
    MonedaMes& moneda = caso_.MonedaBase[std::size_t(*k)];
    if (moneda.sinMarca() && !texto(actual_).trimmed().isEmpty())
        moneda = monedaNueva(caso_);
    if (const auto c = siguiente(actual_))
        return SeleccionarCelda(c->col, c->fila);
    return {};
}

bool TablaBases::copiarCelda(const std::optional<Celda>& origen)
{
    const auto k = CalculaPosicion();
    if (!k || !origen || !enPeriodo(origen->col, origen->fila))
        return false;
    // The source's base index is used to copy its type and currency mark along with its text.
    const auto desde = std::size_t(indice(origen->col, origen->fila));
    texto(actual_) = texto(*origen);
    caso_.TipoBase[std::size_t(*k)] = caso_.TipoBase[desde];
    caso_.MonedaBase[std::size_t(*k)] = caso_.MonedaBase[desde];
    // A filled base is looked up again for its own month.
    if (const auto tipo = caso_.TipoBase[std::size_t(*k)].relleno()) {
        // ComboMinReg is set to the copied type, because PonerMinATabla reads its type from there.
        caso_.ComboMinReg = *tipo;
        PonerMinATabla(actual_.col, actual_.fila);
    }
    return true;
}

void TablaBases::RadioMinClick(bool verTexto)
{
    vistaTexto_ = verTexto;
    if (!ultimoMes())
        return;
    if (verTexto) {
        for (int k = 1; k <= meses(); ++k) {
            if (const auto tipo = caso_.TipoBase[std::size_t(k)].relleno())
                texto(*celdaDe(k)) = TiposBase[std::size_t(*tipo)].etiqueta.toString();
        }
        return;
    }
    // Coming back to amounts writes the looked-up figures into the cells only; the arrays wait for
    // LlenarTablaBases.
    recalcularRellenas([this](int k, const QString& valor) { texto(*celdaDe(k)) = valor; });
}

void TablaBases::VerImporte()
{
    if (vistaTexto_)
        RadioMinClick(false);
}

void TablaBases::CambiarOrden(bool descendente)
{
    // The cells must hold amounts, not labels, before LlenarTablaBases reads them back. The grid
    // is then redrawn in the new order from the arrays.
    VerImporte();
    LlenarTablaBases();
    caso_.OTemporal = descendente;
    LlenarTablaPantalla();
    IrAlPrimerMes();
}

void TablaBases::CKMinimosEnEurosClick()
{
    // The cells are read back so that filled months are looked up again under the new option, then
    // the grid is redrawn.
    LlenarTablaBases();
    LlenarTablaPantalla();
}

void TablaBases::MBorrarBasesExecute(const Pregunta& preguntar)
{
    if (!preguntar(QStringLiteral("¿Seguro que quiere borrar todas las bases introducidas?")))
        return;
    caso_.Modificado = true;
    LimpiarTablaPantalla();
    LimpiarTablaBases(caso_);
    ClavesDelPeriodo(caso_);
}

void TablaBases::PonerMinATabla(int col, int fila)
{
    const int tipo = caso_.ComboMinReg;
    // A type outside TiposBase, or a cell outside the period, leaves everything unchanged.
    if (!enPeriodo(col, fila) || tipo < 0 || tipo >= int(TiposBase.size()))
        return;
    const int k = indice(col, fila);
    if (vistaTexto_) {
        // In the text view only the label is written; the amount and currency mark are looked up
        // when RadioMinClick(false) redraws the amounts.
        texto({col, fila}) = TiposBase[std::size_t(tipo)].etiqueta.toString();
    } else {
        // Here the month's index k decides halving, not a count of gap months as in
        // recalcularRellenas.
        const bool entera = !(tipo == kTipoLaguna && k > kLagunasEnteras && esLey27(caso_));
        const QString valor = minimos_.PonerMinimo(claveCelda(col, fila), tipo, entera, caso_.CKMinimosEnEuros);
        caso_.MonedaBase[std::size_t(k)] = Minimos::MonedaDelMinimo(valor);
        texto({col, fila}) = valor.chopped(1);
    }
    // The type is recorded in both views, so later refreshes look the month up again.
    caso_.TipoBase[std::size_t(k)] = TipoBaseMes::rellena(tipo);
    caso_.Modificado = true;
}

ResultadoAccion TablaBases::RellenarCelda(int tipo)
{
    caso_.ComboMinReg = tipo;
    PonerMinATabla(actual_.col, actual_.fila);
    return Intro();
}

QString TablaBases::RefrescarArrays()
{
    // LlenarTablaBases2 also redraws the in-memory grid, but the rest of this method works only on
    // the arrays.
    if (caso_.UltMes != caso_.UltMesMemoria)
        LlenarTablaBases2();
    ClavesDelPeriodo(caso_);
    for (int k = meses() + 1; k <= kMaxMeses; ++k) {
        caso_.Bases[std::size_t(k)] = {};
        caso_.TipoBase[std::size_t(k)] = TipoBaseMes();
        caso_.MonedaBase[std::size_t(k)] = {};
    }
    if (ultimoMes())
        recalcularRellenas(
            [this](int k, const QString& valor) { caso_.Bases[std::size_t(k)] = NumeroIndicado::leer(valor); });
    return minimos_.AvisoPendiente();
}

QString RefrescarBasesDelCaso(Supuesto& caso, Minimos& minimos)
{
    // The constructor lays out the period, which sets PrimMes before the arrays are refreshed.
    TablaBases tabla(caso, minimos);
    return tabla.RefrescarArrays();
}

BaseMinimaMes MinimoGeneralDelCaso(Minimos& minimos, const Supuesto& caso)
{
    // The callable keeps references to minimos and caso, so both must outlive it. CKMinimosEnEuros
    // is read at each call.
    return [&minimos, &caso](const QString& mes) {
        return minimos.PonerMinimo(mes, kTipoGeneral, true, caso.CKMinimosEnEuros);
    };
}

TablaBases::Instantanea TablaBases::instantanea() const
{
    return {columnas_, caso_.Bases, caso_.TipoBase, caso_.MonedaBase, actual_, caso_.CKAvisarTopeMax};
}

void TablaBases::restaurar(const Instantanea& i)
{
    columnas_ = i.columnas;
    caso_.Bases = i.Bases;
    caso_.TipoBase = i.TipoBase;
    caso_.MonedaBase = i.MonedaBase;
    caso_.CKAvisarTopeMax = i.CKAvisarTopeMax;
    actual_ = i.actual;
    // The text kept for a refusal is taken from the restored cell, so a later refusal restores the
    // undone text.
    anterior_ = celda(actual_.col, actual_.fila);
    caso_.Modificado = true;
}

}  // namespace qv
