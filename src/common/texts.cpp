#include "common/texts.h"

#include <QStringList>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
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
    const auto r = std::to_chars(buf, buf + sizeof buf - 1, magnitude, std::chars_format::scientific, kSignificant - 1);
    *r.ptr = '\0';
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

constexpr double kPowersOf10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// |value| x 10^decimals rounded, computed in binary without the decimal digits.
// The 15-digit form lies within 5e-15 of the value (relative), so away from a
// half by more than that both round alike; near a half, or with more digits
// than the form holds, there is no answer and the digits decide.
std::optional<double> roundedScaled(double magnitude, int decimals)
{
    if (decimals < 0 || decimals > 15)
        return std::nullopt;
    const double scaled = magnitude * kPowersOf10[decimals];
    if (!(scaled < 1e13))
        return std::nullopt;
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    if (std::fabs(fraction - 0.5) <= scaled * 1e-13)
        return std::nullopt;
    return fraction > 0.5 ? whole + 1 : whole;
}

Fixed roundedFixed(double magnitude, int decimals)
{
    if (const auto scaled = roundedScaled(magnitude, decimals)) {
        const auto unit = static_cast<long long>(kPowersOf10[decimals]);
        auto rest = static_cast<long long>(*scaled);
        Fixed f;
        f.integer = std::to_string(rest / unit);
        f.fraction.assign(decimals, '0');
        rest %= unit;
        for (int i = decimals - 1; i >= 0; --i, rest /= 10)
            f.fraction[i] = char('0' + rest % 10);
        return f;
    }
    // One-digit texts by assign(count, char): g++ 12 at -O3 warns wrongly
    // (-Wrestrict) on assigning a literal.
    std::string kept;  // the rounded value times 10^decimals
    if (magnitude == 0.0) {
        kept.assign(1, '0');
    } else {
        const Digits d = significantDigits(magnitude);
        const int keep = d.point + decimals;
        if (keep < 0) {
            kept.assign(1, '0');
        } else if (keep == 0) {
            kept.assign(1, d.digits[0] >= '5' ? '1' : '0');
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

}  // namespace

std::optional<double> parseNumber(QStringView text)
{
    // The digits as C text: "." (thousands) dropped, "," becomes the point.
    char buf[64];
    int n = 0;
    int digits = 0;
    bool comma = false;
    bool sign = false;
    const QStringView t = text.trimmed();
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar ch = t[i];
        if (ch == QLatin1Char('.'))
            continue;
        if (n >= int(sizeof buf) - 1)
            return std::nullopt;
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) {
            ++digits;
            buf[n++] = char(ch.unicode());
        } else if (ch == QLatin1Char(',') && !comma) {
            comma = true;
            buf[n++] = '.';
        } else if ((ch == QLatin1Char('-') || ch == QLatin1Char('+')) && n == 0 && !sign) {
            sign = true;
            if (ch == QLatin1Char('-'))
                buf[n++] = '-';
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0)
        return std::nullopt;
    buf[n] = '\0';
    double v = 0;
    const char* inicio = buf[0] == '-' ? buf + 1 : buf;
    const auto r = std::from_chars(inicio, buf + n, v);
    if (r.ec != std::errc() || r.ptr != buf + n || !std::isfinite(v))
        return std::nullopt;
    return buf[0] == '-' ? -v : v;
}

double readNumber(QStringView text)
{
    return parseNumber(text).value_or(0.0);
}

QString formatNumber(double value, QStringView picture)
{
    if (!std::isfinite(value))
        return QString::number(value);

    // One pass over the picture: where the digits begin and end, the first
    // decimal point, the first "," of the integer part, and the digit counts.
    int first = -1;
    int last = -1;
    int point = -1;
    int comma = -1;
    int minInt = 0;
    int minDec = 0;
    int maxDec = 0;
    for (int i = 0; i < picture.size(); ++i) {
        const char16_t c = picture[i].unicode();
        if (c == u'0' || c == u'#') {
            if (first < 0)
                first = i;
            last = i;
            if (point < 0) {
                minInt += c == u'0';
            } else {
                ++maxDec;
                minDec += c == u'0';
            }
        } else if (c == u'.') {
            if (first < 0)
                first = i;
            if (point < 0)
                point = i;
        } else if (c == u',' && first >= 0 && point < 0 && comma < 0) {
            comma = i;
        }
    }
    if (last < 0)
        return picture.toString();

    const QStringView prefix = picture.left(first);
    const QStringView suffix = picture.mid(last + 1);
    const bool thousands = comma >= 0 && comma < last;

    const Fixed f = roundedFixed(std::fabs(value), maxDec);
    const bool negative = value < 0 && !f.isZero();
    int decimals = int(f.fraction.size());
    while (decimals > minDec && f.fraction[decimals - 1] == '0')
        --decimals;
    const int significant = f.integer == "0" ? 0 : int(f.integer.size());
    const int zeros = std::max(0, minInt - significant);
    const int digits = zeros + significant;
    const int separators = thousands && digits > 0 ? (digits - 1) / 3 : 0;

    // Written in place: indices are formatted hundreds at a time.
    QString out(prefix.size() + int(negative) + digits + separators + (decimals > 0 ? decimals + 1 : 0) + suffix.size(),
                Qt::Uninitialized);
    QChar* o = out.data();
    o = std::copy(prefix.begin(), prefix.end(), o);
    if (negative)
        *o++ = QLatin1Char('-');
    for (int i = 0; i < digits; ++i) {
        if (thousands && i > 0 && (digits - i) % 3 == 0)
            *o++ = QLatin1Char('.');
        *o++ = QLatin1Char(i < zeros ? '0' : f.integer[i - zeros]);
    }
    if (decimals > 0) {
        *o++ = QLatin1Char(',');
        for (int i = 0; i < decimals; ++i)
            *o++ = QLatin1Char(f.fraction[i]);
    }
    std::copy(suffix.begin(), suffix.end(), o);
    return out;
}

QString formatAmount(double value, bool euros)
{
    return formatNumber(value, euros ? u"#,##0.00" : u"#,##0");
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

double generalRounded(double value)
{
    return readNumber(generalNumber(value));
}

double roundHalfAway(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    // An integer over an exact power of ten is the double nearest the decimal.
    if (const auto scaled = roundedScaled(std::fabs(value), decimals))
        return value < 0 ? -(*scaled / kPowersOf10[decimals]) : *scaled / kPowersOf10[decimals];
    const Fixed f = roundedFixed(std::fabs(value), decimals);
    const double magnitude = std::strtod((f.integer + "." + f.fraction + "0").c_str(), nullptr);
    return value < 0 ? -magnitude : magnitude;
}

double roundHalfEven(double value, int decimals)
{
    if (!std::isfinite(value) || value == 0.0)
        return value;
    const double magnitude = std::fabs(value);
    // Away from a half both roundings agree, and binary arithmetic is exact enough.
    if (const auto scaled = roundedScaled(magnitude, decimals))
        return std::copysign(*scaled / kPowersOf10[decimals], value);
    const Digits d = significantDigits(magnitude);
    const int keep = d.point + decimals;  // digits left of the rounding point
    if (keep >= kSignificant)
        return value;
    if (keep < 0)
        return std::copysign(0.0, value);
    std::int64_t kept = 0;
    for (int i = 0; i < keep; ++i)
        kept = kept * 10 + (d.digits[i] - '0');
    bool restZero = true;
    for (int i = keep + 1; i < kSignificant; ++i)
        restZero = restZero && d.digits[i] == '0';
    const char next = d.digits[keep];
    if (next > '5' || (next == '5' && (!restZero || kept % 2 == 1)))
        ++kept;
    return std::copysign(double(kept) / std::pow(10.0, decimals), value);
}

bool escribirFecha(const QDate& date, char16_t* destino)
{
    if (!date.isValid())
        return false;
    int y = 0, m = 0, d = 0;
    date.getDate(&y, &m, &d);
    if (y < 1000 || y > 9999)
        return false;
    const char16_t t[10] = {char16_t(u'0' + d / 10),   char16_t(u'0' + d % 10),       u'/',
                            char16_t(u'0' + m / 10),   char16_t(u'0' + m % 10),       u'/',
                            char16_t(u'0' + y / 1000), char16_t(u'0' + y / 100 % 10), char16_t(u'0' + y / 10 % 10),
                            char16_t(u'0' + y % 10)};
    std::copy(t, t + 10, destino);
    return true;
}

QString formatDate(const QDate& date)
{
    // Written digit by digit: the case search writes four dates per case file.
    char16_t t[10];
    if (!escribirFecha(date, t))
        return date.toString(QStringLiteral("dd/MM/yyyy"));
    return QString(reinterpret_cast<const QChar*>(t), 10);
}

std::optional<QDate> parseDate(QStringView text)
{
    // Three groups of digits between two slashes, blanks allowed around each.
    int partes[3] = {0, 0, 0};
    int cifras[3] = {0, 0, 0};
    int p = 0;
    bool espacioTras = false;
    for (const QChar ch : text) {
        if (ch == QLatin1Char('/')) {
            if (++p > 2)
                return std::nullopt;
            espacioTras = false;
        } else if (ch == QLatin1Char(' ')) {
            espacioTras = cifras[p] > 0;
        } else if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) {
            if (espacioTras || ++cifras[p] > (p == 2 ? 4 : 2))
                return std::nullopt;
            partes[p] = partes[p] * 10 + (ch.unicode() - '0');
        } else {
            return std::nullopt;
        }
    }
    if (p != 2 || cifras[0] == 0 || cifras[1] == 0 || cifras[2] == 0)
        return std::nullopt;
    int y = partes[2];
    if (cifras[2] <= 2) {
        // Two-digit years fall in the hundred years that start fifty years ago.
        const int base = QDate::currentDate().year() - 50;
        y += base / 100 * 100;
        if (y < base)
            y += 100;
    }
    if (y < 1)
        return std::nullopt;
    const QDate d(y, partes[1], partes[0]);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

}  // namespace qv
