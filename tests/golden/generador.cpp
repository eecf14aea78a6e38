/*
 * Builds a reproducible corpus of case records, plus inputs for the qualifying-period calculator,
 * from a seeded std::mt19937 wrapped in Azar. generarUno starts from a zeroed 6470-byte buffer and
 * fills it field by field through poner; each field is a length byte followed by its Latin-1
 * characters. It then writes 420 monthly slots into three parallel arrays: bases, base types and
 * currencies. Dates are drawn first, and they decide the law, the period length and which optional
 * flags may be set. Each public function owns one Azar, so the output depends only on the seed and
 * on the exact order of draws.
 */
#include "golden/generador.h"

#include <QDate>
#include <QStringList>

#include <algorithm>
#include <random>

namespace qvgolden {

namespace {

// Offsets and capacities of the current record layout (6470 bytes), written out
// here on purpose instead of taken from the program.
struct Campo {
    // Position of the field's length byte; its characters start at offset + 1.
    int offset;
    // Most characters the field holds, so the field spans capacidad + 1 bytes: kVersion{0, 7}
    // covers bytes 0..7 and kNumexp begins at 8.
    int capacidad;
};
// Fields follow one another without gaps: each offset is the previous offset plus its capacity
// plus one. kComplemento{539, 50} ends just before 590, where the base slots begin.
constexpr Campo kVersion{0, 7}, kNumexp{8, 20}, kNombre{29, 45}, kDni{75, 12}, kNaf{88, 15}, kFNac{104, 10},
    kEdad{115, 2}, kDias{118, 6}, kAnys{125, 7}, kPresta{133, 1}, kTres{135, 1}, kRegimen{137, 1}, kObs1{139, 70},
    kObs2{210, 70}, kPrimMes{281, 7}, kUltMes{289, 7}, kFHCau{297, 10}, kDesdeMes{308, 2}, kDesdeAny{311, 4},
    kNumMeses{316, 3}, kSinAct{320, 3}, kDivisor{324, 8}, kMinReg{333, 1}, kMutualista{335, 1}, kConyuge{337, 1},
    kCese{339, 1}, kValeMas65{341, 1}, kMas65{343, 2}, kFCrea{346, 10}, kFUAct{357, 10}, kBR{368, 10},
    kPension{379, 10}, kEMesPen{390, 2}, kEAnyPen{393, 4}, kEPensionF{398, 10}, kEIRPFPOR{409, 8}, kEIRPF{418, 10},
    kELiquido{429, 10}, kRentas{440, 10}, kREMar{451, 1}, kProrrateo{453, 1}, kCoefREM{455, 6}, kL40{462, 1},
    kMas65L40{464, 4}, kR65L40_1{469, 1}, kR65L40_2{471, 1}, kR65L40_3{473, 1}, kLPA{475, 10}, kLComp{486, 10},
    kLPensionFinal{497, 10}, kAnysL40{508, 2}, kMesosL40{511, 2}, kSumCar{514, 5}, kSitFamiliar{520, 1},
    kAplicaL40{522, 1}, kExcep162{524, 1}, kLegislacion{526, 1}, kMili{528, 1}, kEditMili{530, 3},
    kBandaL27{534, 1}, kMas65L27{536, 2}, kComplemento{539, 50};
constexpr int kLargo = 6470;
// Three arrays of 420 monthly slots: bases of 9 bytes, types of 3 and currencies of 2. So 590 +
// 9*420 = 4370, 4370 + 3*420 = 5630 and 5630 + 2*420 = 6470, the record length.
constexpr int kBases = 590, kTipos = 4370, kMonedas = 5630;

// Stores the text's length in the first byte and its Latin-1 bytes after it; the rest of the field
// keeps what the buffer held, zeros here. The text must fit capacidad, which Q_ASSERT checks only
// when Qt assertions are enabled.
void poner(QByteArray& b, Campo c, const QString& texto)
{
    const QByteArray t = texto.toLatin1();
    Q_ASSERT(t.size() <= c.capacidad);
    b[c.offset] = char(t.size());
    for (int i = 0; i < t.size(); ++i)
        b[c.offset + 1 + i] = t[i];
}

QString fecha(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

QString importe(double v, int ancho = 8)
{
    // Two decimals with a comma, padded on the left to ancho: 1234.5 with ancho 8 gives "
    // 1234,50". A longer result is not cut, and ancho 0 adds no padding.
    return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')).rightJustified(ancho, QLatin1Char(' '));
}

// Every random choice goes through this class, so the corpus depends on the seed and on the order
// and number of draws. Adding, removing or reordering a call shifts every value drawn after it, in
// this case and in all later ones.
class Azar {
public:
    explicit Azar(std::uint32_t semilla) : g_(semilla) {}
    // An integer in [a, b]; mt19937 is the same everywhere, the modulo too.
    int entre(int a, int b) { return a + int(g_() % std::uint32_t(b - a + 1)); }
    // True in p of 100 equally likely outcomes: pct(20) holds when entre(1, 100) returns 1..20.
    bool pct(int p) { return entre(1, 100) <= p; }
    template <class T>
    const T& de(const std::vector<T>& v) { return v[std::size_t(entre(0, int(v.size()) - 1))]; }

private:
    std::mt19937 g_;
};

// Months of the period for a retirement under each law, by the date.
int mesesJubilacion(const QDate& hc, int legislacion)
{
    const int y = hc.year();
    if (legislacion != 2) {
        if (hc < QDate(1997, 8, 5))
            return 96;
        if (y == 1997)
            return 108;
        if (y <= 2001)
            return 120 + 12 * (y - 1998);
        return 180;
    }
    if (y <= 2012)
        return 300;
    if (y <= 2021)
        return 192 + 12 * (y - 2013);
    if (y <= 2025)
        return 300;
    return std::min(304 + 4 * (y - 2026), 348);
}

// Before 2010 the last month is the causing month only when the event falls on that month's last
// day, otherwise the month before: 31/03/2005 gives 03/2005 and 15/03/2005 gives 02/2005. From
// 2010 it is two months back: 15/03/2012 gives 01/2012.
QDate ultimoMes(const QDate& hc)
{
    QDate m = QDate(hc.year(), hc.month(), 1);
    if (hc < QDate(2010, 1, 1))
        return hc.day() == hc.daysInMonth() ? m : m.addMonths(-1);
    return m.addMonths(-2);
}

const std::vector<QString> kNombres = {
    QStringLiteral("José Pérez Núñez"), QStringLiteral("Ana García Ruiz"), QStringLiteral("Mª Ángeles Ibáñez"),
    QStringLiteral("Luis Zapata"), QStringLiteral("Pedro Muñoz Gil"), QStringLiteral("Elena Pardo Ortiz"),
    QStringLiteral("Jordi Puig i Solà"), QStringLiteral("Begoña Etxeberria"),
};

// Several draws sit behind && or ||, so they are consumed only when the left side allows it; for
// example, az.pct(50) for kCese is drawn only when excep162 is false. Swapping such operands
// changes the stream and so every later case.
QByteArray generarUno(Azar& az, int n)
{
    QByteArray b(kLargo, '\0');
    // Decided first because it sets the age range, the number of months and whether a
    // grand-invalidity amount can appear.
    const bool incapacidad = az.pct(20);

    // Dates: a birth between 1935 and 1975, a causing event at an age fit for the benefit.
    QDate nac, hc;
    // Redrawn until the causing date lies within 1990..2030, the span the date rules below branch
    // on.
    do {
        nac = QDate(1935, 1, 1).addDays(az.entre(0, 40 * 365));
        const int anyos = incapacidad ? az.entre(18, 68) : az.entre(58, 72);
        hc = nac.addYears(anyos).addDays(az.entre(0, 364));
    } while (hc < QDate(1990, 1, 1) || hc > QDate(2030, 12, 31));
    // About 3% of cases land on the month's last day, which before 2010 keeps the causing month as
    // the last month in ultimoMes.
    if (az.pct(3))
        hc = QDate(hc.year(), hc.month(), hc.daysInMonth());  // month ends move the last month

    // The law follows the date: 0 before 2008, 1 through 2012, 2 from 2013. The 2% override comes
    // after aplicaL40 is set, so aplicaL40 may appear with law 0 or 2.
    int legislacion = hc < QDate(2008, 1, 1) ? 0 : hc < QDate(2013, 1, 1) ? 1 : 2;
    const bool aplicaL40 = legislacion == 2 && az.pct(5);
    if (aplicaL40)
        legislacion = 1;
    if (az.pct(2))
        legislacion = az.entre(0, 2);  // a choice the date does not allow

    QDate ult = ultimoMes(hc);
    if (az.pct(8))
        ult = ult.addMonths(-az.entre(1, 6));
    // Incapacity periods are 24..96 months; the 6% override can reach 420, the number of base
    // slots.
    int meses = incapacidad ? az.entre(24, 96) : mesesJubilacion(hc, legislacion);
    if (az.pct(6))
        meses = az.entre(1, 420);
    // At most 24 and never more than meses, so meses - sinAct stays zero or positive.
    const int sinAct = az.pct(10) ? az.entre(1, std::min(24, meses)) : 0;
    // The period counts ult as its first month and goes back from there: meses 180 with ult
    // 01/2012 gives prim 02/1997.
    const QDate prim = ult.addMonths(-(meses - 1));
    // With meses 180 and sinAct 0 this is about 210.0000, written as "210,0000". 420 months give
    // "490,0000", eight characters, the field's capacity.
    const double divisor = (meses - sinAct) / 0.857142857;

    const int dias = az.pct(85) ? az.entre(5475, 18500) : az.entre(1500, 5474);
    const int anys = dias / 365;
    // Whole months of the remainder: 10000 days give anys 27, a remainder of 145 days and mesos 4.
    const int mesos = int((dias - anys * 365) / 30.41666);

    poner(b, kVersion, az.pct(95) ? QStringLiteral("7.7.13") : QStringLiteral("7.0.00"));
    poner(b, kNumexp, QStringLiteral("G-%1").arg(n, 4, 10, QLatin1Char('0')));
    poner(b, kNombre, az.de(kNombres));
    // Identifiers derive from the case number: n 1 gives "10000001Z" and "28100000001".
    poner(b, kDni, QStringLiteral("%1Z").arg(10000000 + n));
    poner(b, kNaf, QStringLiteral("28%1").arg(100000000 + n));
    poner(b, kFNac, fecha(nac));
    poner(b, kEdad, QStringLiteral("65"));
    poner(b, kDias, QString::number(dias));
    // 18500 days give "50,6849", seven characters, the capacity of kAnys.
    poner(b, kAnys, QString::number(dias / 365.0, 'f', 4).replace(QLatin1Char('.'), QLatin1Char(',')));
    poner(b, kPresta, incapacidad ? QStringLiteral("1") : QStringLiteral("0"));
    poner(b, kTres, QStringLiteral("3"));
    const int regimen = az.pct(60) ? 0 : az.entre(1, 4);
    poner(b, kRegimen, QString::number(regimen));
    poner(b, kObs1, az.pct(30) ? QStringLiteral("Observación €") : QString());
    poner(b, kObs2, QString());
    poner(b, kPrimMes, prim.toString(QStringLiteral("MM/yyyy")));
    poner(b, kUltMes, ult.toString(QStringLiteral("MM/yyyy")));
    poner(b, kFHCau, fecha(hc));
    // The month is stored zero-based, so January is written as "0".
    poner(b, kDesdeMes, QString::number(ult.month() - 1));
    poner(b, kDesdeAny, QString::number(ult.year()));
    poner(b, kNumMeses, QString::number(meses));
    poner(b, kSinAct, QString::number(sinAct));
    poner(b, kDivisor, QString::number(divisor, 'f', 4).replace(QLatin1Char('.'), QLatin1Char(',')));
    poner(b, kMinReg, QString::number(az.entre(0, 9)));
    const bool mutualista = az.pct(10);
    poner(b, kMutualista, mutualista ? QStringLiteral("S") : QStringLiteral("N"));
    poner(b, kConyuge, az.pct(30) ? QStringLiteral("S") : QStringLiteral("N"));
    // Only law-2 cases before 2022 without aplicaL40 can get it, and it forces kCese to "1".
    const bool excep162 = legislacion == 2 && !aplicaL40 && hc < QDate(2022, 1, 1) && az.pct(8);
    poner(b, kCese, excep162 || az.pct(50) ? QStringLiteral("1") : QStringLiteral("0"));
    const bool vale65 = legislacion == 0 && az.pct(10);
    poner(b, kValeMas65, vale65 ? QStringLiteral("S") : QStringLiteral("N"));
    // The count is drawn only when the flag is set, so cases without it consume no draw here.
    poner(b, kMas65, vale65 ? QString::number(az.entre(0, 4)) : QStringLiteral("0"));
    poner(b, kFCrea, QStringLiteral("01/02/2024"));
    poner(b, kFUAct, QStringLiteral("10/03/2024"));
    poner(b, kBR, QStringLiteral("0,00"));
    poner(b, kPension, QStringLiteral("0,00"));
    const QDate pen = hc.addDays(1);
    poner(b, kEMesPen, QStringLiteral("%1").arg(pen.month(), 2, 10, QLatin1Char('0')));
    poner(b, kEAnyPen, QString::number(pen.year()));
    const bool retencion = az.pct(30);
    // 600,00..3500,00 without padding; with no withholding both this amount and the percentage are
    // "0,00".
    poner(b, kEPensionF, retencion ? importe(az.entre(60000, 350000) / 100.0, 0).trimmed() : QStringLiteral("0,00"));
    poner(b, kEIRPFPOR, retencion ? QStringLiteral("%1,50").arg(az.entre(2, 30)) : QStringLiteral("0,00"));
    poner(b, kEIRPF, QStringLiteral("0,00"));
    poner(b, kELiquido, QStringLiteral("0,00"));
    poner(b, kRentas, QStringLiteral("0"));
    const bool remar = mutualista && az.pct(40);
    poner(b, kREMar, remar ? QStringLiteral("S") : QStringLiteral("N"));
    poner(b, kProrrateo, remar && az.pct(60) ? QStringLiteral("S") : QStringLiteral("N"));
    poner(b, kCoefREM, remar && az.pct(30) ? QStringLiteral("10") : QStringLiteral("7"));
    poner(b, kL40, legislacion == 1 ? QStringLiteral("S") : QStringLiteral("N"));
    // 0 sets none of the three flags below, and 1..3 sets only the matching one; a count for
    // kMas65L40 is drawn only when it is nonzero.
    const int r65l40 = legislacion == 1 ? az.entre(0, 3) : 0;
    poner(b, kMas65L40, r65l40 ? QString::number(az.entre(0, 5)) : QStringLiteral("0"));
    poner(b, kR65L40_1, r65l40 == 1 ? QStringLiteral("S") : QStringLiteral("N"));
    poner(b, kR65L40_2, r65l40 == 2 ? QStringLiteral("S") : QStringLiteral("N"));
    poner(b, kR65L40_3, r65l40 == 3 ? QStringLiteral("S") : QStringLiteral("N"));
    poner(b, kLPA, QStringLiteral("0"));
    poner(b, kLComp, QStringLiteral("0"));
    poner(b, kLPensionFinal, QStringLiteral("0"));
    // Clamped to 99 so the number fits two characters.
    poner(b, kAnysL40, QString::number(std::min(anys, 99)));
    poner(b, kMesosL40, QString::number(mesos));
    poner(b, kSumCar, QStringLiteral("0"));
    poner(b, kSitFamiliar, QString::number(az.entre(0, 2)));
    poner(b, kAplicaL40, aplicaL40 ? QStringLiteral("S") : QStringLiteral("N"));
    poner(b, kExcep162, excep162 ? QStringLiteral("S") : QStringLiteral("N"));
    poner(b, kLegislacion, QString::number(legislacion));
    const bool mili = az.pct(10);
    poner(b, kMili, mili ? QStringLiteral("S") : QStringLiteral("N"));
    poner(b, kEditMili, mili ? QString::number(az.entre(90, 366)) : QStringLiteral("365"));
    const int banda = legislacion == 2 ? az.entre(0, 3) : 0;
    // Band 0 leaves this field empty rather than "0", while kMas65L27 then holds "0".
    poner(b, kBandaL27, banda ? QString::number(banda) : QString());
    poner(b, kMas65L27, banda ? QString::number(az.entre(0, 6)) : QStringLiteral("0"));

    // Complement block: flag, children, grand-invalidity base, childcare, the 2022+ options.
    const bool compMat = hc >= QDate(2016, 1, 1) && az.pct(30);
    const int hijos = compMat ? az.entre(1, 5) : 0;
    const double gi = incapacidad && az.pct(20) ? az.entre(80000, 400000) / 100.0 : 0;
    const int hijosCH = az.pct(15) ? az.entre(1, 3) : 0;
    const int diasCH = hijosCH ? std::min(az.entre(100, 900), 1825) : 0;
    // Sixteen characters: the flag, two-digit children, a seven-character amount with leading
    // zeros (0 gives "0000,00"), two-digit childcare children and four-digit days.
    QString bloque = (compMat ? QStringLiteral("S") : QStringLiteral("N"))
        + QStringLiteral("%1").arg(hijos, 2, 10, QLatin1Char('0'))
        + importe(gi, 7).replace(QLatin1Char(' '), QLatin1Char('0'))
        + QStringLiteral("%1").arg(hijosCH, 2, 10, QLatin1Char('0'))
        + QStringLiteral("%1").arg(diasCH, 4, 10, QLatin1Char('0'));
    // The four option characters are drawn only for law 2 from 2022, the last one only from 2024.
    // Otherwise each is a space, so every position in the block stays fixed.
    const bool opciones2022 = legislacion == 2 && hc >= QDate(2022, 1, 1);
    const int demora = opciones2022 ? az.entre(0, 2) : 0;
    bloque += demora == 1 ? QStringLiteral("1") : demora == 2 ? QStringLiteral("2") : QStringLiteral(" ");
    bloque += opciones2022 && az.pct(25) ? QStringLiteral("S") : QStringLiteral(" ");
    bloque += opciones2022 && az.pct(15) ? QStringLiteral("S") : QStringLiteral(" ");
    bloque += opciones2022 && hc >= QDate(2024, 1, 1) && az.pct(15) ? QStringLiteral("S") : QStringLiteral(" ");
    // Padded to the full 50 characters of kComplemento, of which the content takes 20.
    poner(b, kComplemento, bloque.leftJustified(50, QLatin1Char(' ')));

    // The bases of the period: one pattern per case.
    const int patron = az.entre(0, 5);
    const double nivel = az.entre(60000, 520000) / 100.0;
    // Decided once per case; only months before 2002 are then written in pesetas.
    const bool pesetas = ult.year() <= 2003 && az.pct(40);
    double paseo = nivel;
    // All 420 slots are written, with k 1 at ult and each step one month back. Slots past meses
    // get an empty base, type "-" and an empty currency.
    for (int k = 1; k <= 420; ++k) {
        QString base, tipo = QStringLiteral("-"), moneda;
        const QDate mes = ult.addMonths(-(k - 1));
        if (k <= meses) {
            double v = nivel;
            switch (patron) {
            case 0: break;                                                            // one amount
            // Each month back lowers the running amount by 0..0.4%, compounding; paseo changes
            // only in this pattern and only within meses.
            case 1: paseo *= 1.0 - az.entre(0, 40) / 10000.0; v = paseo; break;       // lower back in time
            case 2: v = az.pct(25) ? 0 : nivel; break;                                // gaps
            case 3: v = az.entre(50000, 600000) / 100.0; break;                       // anything, over the ceiling too
            case 4: v = k > 120 && az.pct(60) ? 0 : nivel * (1 + az.entre(-10, 10) / 100.0); break;
            default: break;
            }
            // These months carry the case level with a type code from a list where 1 and 9 weigh
            // twice.
            if (patron == 5 && az.pct(40)) {  // filled by a base type, recomputed from the tables
                tipo = QString::number(az.de(std::vector<int>{0, 1, 1, 2, 3, 5, 6, 7, 9, 9}));
                base = importe(nivel);
                moneda = QStringLiteral("E");
            } else if (v > 0) {
                if (pesetas && mes.year() < 2002) {
                    // Rounded to whole units and padded to eight characters; the amounts drawn
                    // here stay within six digits.
                    base = QString::number(qRound(v * 166.386)).rightJustified(8, QLatin1Char(' '));
                    moneda = QStringLiteral("P");
                } else {
                    base = importe(v);
                    moneda = QStringLiteral("E");
                }
            }
        }
        // Each array has a fixed stride: slot 1 sits at 590, 4370 and 5630, slot 2 at 599, 4373
        // and 5632.
        const int kb = kBases + 9 * (k - 1), kt = kTipos + 3 * (k - 1), km = kMonedas + 2 * (k - 1);
        poner(b, Campo{kb, 8}, base);
        poner(b, Campo{kt, 2}, tipo);
        poner(b, Campo{km, 1}, moneda);
    }
    return b;
}

// The name is the case number on three digits, "p001" for n 1.
CarenciaGenerada generarCarencia(Azar& az, int n)
{
    CarenciaGenerada c;
    c.nombre = QStringLiteral("p%1").arg(n, 3, 10, QLatin1Char('0'));
    c.incapacidad = az.pct(40);
    const QDate nac = QDate(1940, 1, 1).addDays(az.entre(0, 40 * 365));
    QDate hc = nac.addYears(c.incapacidad ? az.entre(18, 66) : az.entre(60, 70)).addDays(az.entre(0, 364));
    // A causing date past 2030 is replaced by one up to 3000 days before 31/12/2030.
    if (hc > QDate(2030, 12, 31))
        hc = QDate(2030, 12, 31).addDays(-az.entre(0, 3000));
    c.fnac = fecha(nac);
    c.fhcau = fecha(hc);
    // Periods from the 16th birthday on, some overlapping, some part-time.
    QDate desde = nac.addYears(16).addDays(az.entre(0, 2000));
    const int periodos = az.entre(1, 8);
    // Stops once a start reaches hc, so a case can end up with no period at all.
    for (int i = 0; i < periodos && desde < hc; ++i) {
        // Each period lasts 30..4000 days but never ends after hc.
        const QDate hasta = std::min(desde.addDays(az.entre(30, 4000)), hc);
        const int coef = az.pct(70) ? 1000 : az.entre(100, 999);
        c.periodos += (fecha(desde) + QLatin1Char(';') + fecha(hasta) + QLatin1Char(';') + QString::number(coef))
                          .toLatin1()
            + '\n';
        // In 20% of steps the next period starts 1..200 days before this one ends, overlapping it;
        // otherwise it starts 1..900 days after.
        desde = hasta.addDays(az.pct(20) ? -az.entre(1, 200) : az.entre(1, 900));
    }
    return c;
}

}  // namespace

// Uses its own Azar from the seed, so these inputs do not depend on GenerarCorpus or on how many
// cases it made.
std::vector<CarenciaGenerada> GenerarCarencias(int n, std::uint32_t semilla)
{
    Azar az(semilla);
    std::vector<CarenciaGenerada> v;
    for (int i = 1; i <= n; ++i)
        v.push_back(generarCarencia(az, i));
    return v;
}

// Cases are numbered from 1, giving "g0001.BCO" and identifiers derived from the number; n 0 gives
// an empty vector.
std::vector<CasoGenerado> GenerarCorpus(int n, std::uint32_t semilla)
{
    Azar az(semilla);
    std::vector<CasoGenerado> casos;
    casos.reserve(std::size_t(n));
    for (int i = 1; i <= n; ++i)
        casos.push_back({QStringLiteral("g%1.BCO").arg(i, 4, 10, QLatin1Char('0')), generarUno(az, i)});
    return casos;
}

}  // namespace qvgolden
