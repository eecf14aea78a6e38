/*
 * Implements the calendar arithmetic declared in fechas.h on top of QDate, with no state of its
 * own. Three private helpers carry the three rules for a day a month lacks: clampDown moves to the
 * month's last day, rollForward to the 1st of the next month, and oneDayBack one day earlier. The
 * date-building functions each use one of these. The two interval functions share ordenar, so they
 * accept their dates in either order. The functions that test validity return an empty value or
 * zero before any arithmetic.
 */
#include "engine/fechas.h"

#include "common/texts.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// Division rounding toward negative infinity rather than toward zero, so a negative month total
// still gives the right year: floorDiv(-1, 12) is 0 - 1 = -1, and the month comes out as 12.
int floorDiv(int a, int b)
{
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

// Day `dia` of the month `meses` months after month `mes` of `anyo`, or that
// month's last day when it is shorter.
QDate clampDown(int anyo, int mes, int meses, int dia)
{
    // Months are counted from year 0, so adding `meses` crosses year ends with no special case.
    // For example, 2023, month 1, plus 1 month, day 31 gives total 2023*12 + 1, which is year
    // 2023, month 2, day min(31, 28) = 28.
    const int total = anyo * 12 + mes - 1 + meses;
    const int y = floorDiv(total, 12);
    const int m = total - y * 12 + 1;
    return QDate(y, m, std::min(dia, QDate(y, m, 1).daysInMonth()));
}

QDate rollForward(int anyo, int mes, int dia)
{
    // QDate::isValid rejects a missing day, which then becomes the 1st of the following month:
    // 31/04/2024 gives 01/05/2024.
    if (QDate::isValid(anyo, mes, dia))
        return QDate(anyo, mes, dia);
    return QDate(anyo, mes, 1).addMonths(1);
}

QDate oneDayBack(int anyo, int mes, int dia)
{
    // The day is lowered only once. The callers shift only the year of a valid date, so 29/02 of a
    // common year is the only day that can be missing, and it becomes 28/02.
    if (QDate::isValid(anyo, mes, dia))
        return QDate(anyo, mes, dia);
    return QDate(anyo, mes, dia - 1);
}

// The later date first.
struct Ordenadas {
    QDate posterior;
    QDate anterior;
    bool permutado;
};

Ordenadas ordenar(const QDate& a, const QDate& b)
{
    // Equal dates keep their order and report no swap.
    if (b > a)
        return {b, a, true};
    return {a, b, false};
}

int diasMesAntesDe(const QDate& fecha, int meses)
{
    // Built from the 1st so that addMonths never has to clamp the day.
    return QDate(fecha.year(), fecha.month(), 1).addMonths(-meses).daysInMonth();
}

// |value| rounded to `decimals` places, halves to even, read on its decimal
// form of 15 significant digits.
}  // namespace

Edad CalculaEdad(const QDate& referencia, const QDate& nacimiento)
{
    if (!referencia.isValid() || !nacimiento.isValid() || nacimiento > referencia)
        return {};
    const int y = nacimiento.year();
    const int m = nacimiento.month();
    const int d = nacimiento.day();
    // One count of month-anniversaries since birth, every twelfth a birthday; the
    // last one not after the reference is in the reference's month or the one before.
    int meses = (referencia.year() - y) * 12 + referencia.month() - m;
    // Example: born 15/03/2000, at 10/06/2024. Here meses is 291, and the anniversary 15/06/2024
    // falls after the reference. So meses drops to 290 and the anniversary to 15/05/2024, giving
    // 24 years, 2 months and 26 days.
    QDate aniversario = clampDown(y, m, meses, d);
    if (aniversario > referencia)
        aniversario = clampDown(y, m, --meses, d);
    // Plain division and remainder are enough here because meses is not negative once the birth
    // date is not after the reference.
    return {meses / 12, meses % 12, int(aniversario.daysTo(referencia))};
}

QDate Hace65anyos(const QDate& fecha)
{
    return rollForward(fecha.year() - 65, fecha.month(), fecha.day());
}

QString LiteralAnysMesos(AnysMeses p)
{
    QString texto;
    if (p.anys > 0)
        texto = QString::number(p.anys) + QStringLiteral(" años");
    if (p.meses > 0) {
        if (p.anys > 0)
            texto += QStringLiteral(" y");
        texto += p.meses == 1 ? QStringLiteral(" 1 mes") : QStringLiteral(" %1 meses").arg(p.meses);
    }
    return texto;
}

QString LiteralEdad(const Edad& edad)
{
    QString texto = QString::number(edad.anys) + QStringLiteral(" años");
    // The months part ends with a full stop; a whole number of years has none.
    if (edad.meses > 0)
        texto += QStringLiteral(" y %1 %2").arg(edad.meses).arg(edad.meses == 1 ? u"mes." : u"meses.");
    return texto;
}

QDate SumarAnysMesFecha(AnysMeses p, const QDate& fecha)
{
    if (!fecha.isValid())
        return {};
    // Months are added on a zero-based month, so the carry into the year is a plain division. For
    // example, 31/08/2020 plus 6 months gives mes 13, which is February 2021, day 31, and that
    // rolls forward to 01/03/2021.
    const int mes = fecha.month() - 1 + p.meses;
    return rollForward(fecha.year() + p.anys + mes / 12, mes % 12 + 1, fecha.day());
}

QDate CalcularFechaXXanys(int anys, const QDate& fecha)
{
    // 29/02/2000 plus 65 years gives 29/02/2065, which is missing, so the result is 28/02/2065.
    return oneDayBack(fecha.year() + anys, fecha.month(), fecha.day());
}

QDate SumarAnysFecha(int anys, const QDate& fecha)
{
    return oneDayBack(fecha.year() + anys, fecha.month(), fecha.day());
}

QDate SumarXXMeses(int meses, const QDate& fecha)
{
    return clampDown(fecha.year(), fecha.month(), meses, fecha.day());
}

bool EsFindeMes(const QDate& fecha)
{
    // An invalid date is never a month end.
    return fecha.isValid() && fecha.day() == fecha.daysInMonth();
}

int UltimoDiaMesAnterior(const QDate& fecha)
{
    return diasMesAntesDe(fecha, 1);
}

Intervalo CalculoDMAentrefechas(const QDate& a, const QDate& b)
{
    if (!a.isValid() || !b.isValid())
        return {};
    const auto [A, B, permutado] = ordenar(a, b);
    Intervalo r;
    r.permutado = permutado;
    // A year is lost when the later date's month comes earlier in the year; when the months are
    // equal, the day test below decides.
    r.anys = A.year() - B.year() - (A.month() < B.month() ? 1 : 0);
    r.meses = A.month() - B.month();
    if (r.meses < 0)
        r.meses += 12;
    // An incomplete last month is borrowed. When the months are equal, meses was 0, so the borrow
    // takes a year and leaves 11 months: 20/05/2020 to 10/05/2024 is 3 years, 11 months and 10 -
    // 20 + 30 (April) = 20 days.
    if (A.day() < B.day()) {
        --r.meses;
        if (A.month() == B.month()) {
            --r.anys;
            r.meses = 11;
        }
    }
    r.dias = A.day() - B.day();
    if (r.dias < 0)
        r.dias += UltimoDiaMesAnterior(A);
    if (r.dias < 0) {
        // Only a March date can get here (31/01 to 01/03): February is too short
        // to hold the anniversary, so the days count from January's.
        --r.meses;
        r.dias += diasMesAntesDe(A, 2);
    }
    r.texto = QStringLiteral("%1 años, %2 meses, %3 días").arg(r.anys).arg(r.meses).arg(r.dias);
    return r;
}

Intervalo CalculoDMAentrefechas2(const QDate& a, const QDate& b)
{
    if (!a.isValid() || !b.isValid())
        return {};
    const auto [A, B, permutado] = ordenar(a, b);
    Intervalo r;
    r.permutado = permutado;
    r.meses = A.month() - B.month();
    if (r.meses < 0)
        r.meses += 12;
    r.anys = A.year() - B.year() - (A.month() < B.month() ? 1 : 0);
    r.dias = A.day() - B.day();
    // When both dates are month ends, a negative day difference is simply dropped. So 31/01 to
    // 28/02/2023 gives 1 month and 0 days, while a positive one stays: 28/02 to 31/03/2023 gives 1
    // month and 3 days.
    if (EsFindeMes(A) && EsFindeMes(B)) {
        if (r.dias < 0)
            r.dias = 0;
    } else if (r.dias < 0) {
        // The borrow can only go below zero when the months are equal, and then it takes a year.
        if (--r.meses < 0) {
            r.meses = 11;
            --r.anys;
        }
        // 31/01 to 15/03/2023: 15 - 31 + max(28, 31) = 15 days.
        r.dias += std::max(UltimoDiaMesAnterior(A), B.day());
    }

    QString anys;
    if (r.anys == 1)
        anys = QStringLiteral("1 año");
    else if (r.anys > 1)
        anys = QStringLiteral("%1 años").arg(r.anys);
    QString meses;
    if (r.meses == 1)
        meses = QStringLiteral("1 mes ");
    else if (r.meses > 1)
        meses = QStringLiteral("%1 meses ").arg(r.meses);
    // The months part gets ", " when days follow and " y " when it ends the text, and nothing when
    // there are no years. So 2 years, 3 months and 5 days read "2 años, 3 meses  y 5 días ".
    if (r.anys > 0 && !meses.isEmpty())
        meses.prepend(r.dias != 0 ? QStringLiteral(", ") : QStringLiteral(" y "));
    QString dias;
    if (r.dias == 1)
        dias = QStringLiteral("1 día ");
    else if (r.dias > 1)
        dias = QStringLiteral("%1 días ").arg(r.dias);
    if ((r.anys > 0 || r.meses > 0) && !dias.isEmpty())
        dias.prepend(QStringLiteral(" y "));
    r.texto = anys + meses + dias;
    return r;
}

int CalculoTrimDosFechas(const QDate& posterior, const QDate& anterior)
{
    if (!posterior.isValid() || !anterior.isValid() || posterior <= anterior)
        return 0;
    // Quarters ending before the month of `posterior` cannot reach it: start there.
    const int meses = (posterior.year() - anterior.year()) * 12 + posterior.month() - anterior.month();
    int trimestres = std::max(1, meses / 3);
    // Example: 15/01 to 20/07/2024 starts at 2 quarters; 15/07 is still earlier, so the loop stops
    // at 3 (15/10).
    while (SumarXXMeses(3 * trimestres, anterior) < posterior)
        ++trimestres;
    return trimestres;
}

int CalculoMesesDosFechas(const QDate& posterior, const QDate& anterior)
{
    if (!posterior.isValid() || !anterior.isValid() || posterior <= anterior)
        return 0;
    // The start is one month below the calendar-month difference, so it lands in the month before
    // `posterior`, and the loop adds the rest. For example, 10/01 to 11/03 starts at 1 and stops
    // at 3 (10/04). The floor of 1 covers dates in the same or the next month.
    int meses = std::max(1, (posterior.year() - anterior.year()) * 12 + posterior.month() - anterior.month() - 1);
    while (SumarXXMeses(meses, anterior) < posterior)
        ++meses;
    return meses;
}

int CalcularDiasAAMM(int meses, int anys)
{
    // Both constants are truncated to whole days in the sum. Converting back with the fractional
    // constants can then give fewer years or months than asked for, and one day more is added in
    // that case; the larger count is not checked again.
    const int dias = int(meses * DiasMes) + anys * int(DiasAnyo);
    const int anysVuelta = int(dias / DiasAnyo);
    const int mesesVuelta = int((dias - anysVuelta * DiasAnyo) / DiasMes);
    if (anys > anysVuelta || meses > mesesVuelta)
        return dias + 1;
    return dias;
}

}  // namespace qv
