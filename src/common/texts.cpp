#include "common/texts.h"

#include <QStringList>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace qv {

namespace {

constexpr int kSignificant = 15;

// The digits of |value| to 15 significant places: value = 0.d1d2...d15 x 10^point.
struct Digits {
    std::string digits;  // exactly 15 characters '0'..'9'
    int point = 0;       // position of the decimal point from the left of digits
};

Digits significantDigits(double magnitude)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", kSignificant - 1, magnitude);
    // buf looks like "d.dddddddddddddde+XX"
    Digits d;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            d.digits.push_back(*p);
    }
    const int exponent = (*p == 'e') ? std::atoi(p + 1) : 0;
    d.point = exponent + 1;
    return d;
}

void incrementDigits(std::string& s)
{
    for (int i = int(s.size()) - 1; i >= 0; --i) {
        if (s[i] == '9') {
            s[i] = '0';
        } else {
            ++s[i];
            return;
        }
    }
    s.insert(s.begin(), '1');
}

// |value| rounded half away from zero to `decimals` places, as integer and
// fraction digit texts (fraction exactly `decimals` long, integer at least "0").
struct Fixed {
    std::string integer;
    std::string fraction;
    bool isZero() const
    {
        return integer.find_first_not_of('0') == std::string::npos
            && fraction.find_first_not_of('0') == std::string::npos;
    }
};

Fixed roundedFixed(double magnitude, int decimals)
{
    std::string kept;  // the rounded value times 10^decimals
    if (magnitude == 0.0) {
        kept = "0";
    } else {
        const Digits d = significantDigits(magnitude);
        const int keep = d.point + decimals;
        if (keep < 0) {
            kept = "0";
        } else if (keep == 0) {
            kept = d.digits[0] >= '5' ? "1" : "0";
        } else if (keep < kSignificant) {
            kept = d.digits.substr(0, keep);
            if (d.digits[keep] >= '5')
                incrementDigits(kept);
        } else {
            kept = d.digits + std::string(keep - kSignificant, '0');
        }
    }
    if (int(kept.size()) < decimals + 1)
        kept.insert(0, decimals + 1 - kept.size(), '0');
    Fixed f;
    f.integer = kept.substr(0, kept.size() - decimals);
    f.fraction = kept.substr(kept.size() - decimals);
    const auto firstNonZero = f.integer.find_first_not_of('0');
    f.integer = firstNonZero == std::string::npos ? "0" : f.integer.substr(firstNonZero);
    return f;
}

QString groupThousands(const QString& integer)
{
    QString out;
    const int n = integer.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char('.');
        out += integer[i];
    }
    return out;
}

bool isPlaceholder(QChar c)
{
    return c == QLatin1Char('0') || c == QLatin1Char('#');
}

bool allDigits(QStringView s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

}  // namespace

std::optional<double> parseNumber(QStringView text)
{
    QString s = text.trimmed().toString();
    s.remove(QLatin1Char('.'));
    if (s.isEmpty())
        return std::nullopt;
    int i = 0;
    if (s[0] == QLatin1Char('-') || s[0] == QLatin1Char('+'))
        ++i;
    int digits = 0;
    bool comma = false;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            ++digits;
        } else if (c == QLatin1Char(',') && !comma) {
            comma = true;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0)
        return std::nullopt;
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = s.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

double readNumber(QStringView text)
{
    return parseNumber(text).value_or(0.0);
}

QString formatNumber(double value, QStringView picture)
{
    if (!std::isfinite(value))
        return QString::number(value);

    int first = -1;
    int last = -1;
    for (int i = 0; i < picture.size(); ++i) {
        const QChar c = picture[i];
        if (isPlaceholder(c) || c == QLatin1Char('.')) {
            if (first < 0)
                first = i;
            if (isPlaceholder(c))
                last = i;
        }
    }
    if (first < 0 || last < first)
        return picture.toString();

    const QStringView prefix = picture.left(first);
    const QStringView suffix = picture.mid(last + 1);
    const QStringView body = picture.mid(first, last - first + 1);
    const int point = body.indexOf(QLatin1Char('.'));
    const QStringView intPicture = point < 0 ? body : body.left(point);
    const QStringView fracPicture = point < 0 ? QStringView() : body.mid(point + 1);

    const int minInt = int(intPicture.count(QLatin1Char('0')));
    const bool thousands = intPicture.contains(QLatin1Char(','));
    const int minDec = int(fracPicture.count(QLatin1Char('0')));
    const int maxDec = minDec + int(fracPicture.count(QLatin1Char('#')));

    Fixed f = roundedFixed(std::fabs(value), maxDec);
    const bool negative = value < 0 && !f.isZero();
    while (int(f.fraction.size()) > minDec && f.fraction.back() == '0')
        f.fraction.pop_back();

    QString integer = QString::fromStdString(f.integer);
    if (integer == QLatin1String("0"))
        integer.clear();
    if (integer.size() < minInt)
        integer.prepend(QString(minInt - integer.size(), QLatin1Char('0')));
    if (thousands)
        integer = groupThousands(integer);

    QString out = prefix.toString();
    if (negative)
        out += QLatin1Char('-');
    out += integer;
    if (!f.fraction.empty())
        out += QLatin1Char(',') + QString::fromStdString(f.fraction);
    out += suffix;
    return out;
}

QString generalNumber(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    if (value == 0.0)
        return QStringLiteral("0");
    const double magnitude = std::fabs(value);
    Digits d = significantDigits(magnitude);
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();

    QString out = value < 0 ? QStringLiteral("-") : QString();
    const QString digits = QString::fromStdString(d.digits);
    if (d.point > kSignificant || magnitude < 1e-5) {
        out += digits[0];
        if (digits.size() > 1)
            out += QLatin1Char(',') + digits.mid(1);
        out += QLatin1Char('E') + QString::number(d.point - 1);
        return out;
    }
    if (d.point <= 0) {
        out += QStringLiteral("0,") + QString(-d.point, QLatin1Char('0')) + digits;
    } else if (d.point >= digits.size()) {
        out += digits + QString(d.point - digits.size(), QLatin1Char('0'));
    } else {
        out += digits.left(d.point) + QLatin1Char(',') + digits.mid(d.point);
    }
    return out;
}

double roundHalfAway(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    const Fixed f = roundedFixed(std::fabs(value), decimals);
    const double magnitude = std::strtod((f.integer + "." + f.fraction + "0").c_str(), nullptr);
    return value < 0 ? -magnitude : magnitude;
}

QString formatDate(const QDate& date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

std::optional<QDate> parseDate(QStringView text)
{
    const QStringList parts = text.toString().split(QLatin1Char('/'));
    if (parts.size() != 3)
        return std::nullopt;
    const QString day = parts[0].trimmed();
    const QString month = parts[1].trimmed();
    const QString year = parts[2].trimmed();
    if (!allDigits(day) || !allDigits(month) || !allDigits(year) || day.size() > 2
        || month.size() > 2 || year.size() > 4)
        return std::nullopt;
    int y = year.toInt();
    if (year.size() <= 2) {
        // Two-digit years fall in the hundred years that start fifty years ago.
        const int base = QDate::currentDate().year() - 50;
        y += base / 100 * 100;
        if (y < base)
            y += 100;
    }
    if (y < 1)
        return std::nullopt;
    const QDate d(y, month.toInt(), day.toInt());
    if (!d.isValid())
        return std::nullopt;
    return d;
}

}  // namespace qv
