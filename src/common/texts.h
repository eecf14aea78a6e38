#pragma once
// Number and date texts as the user reads and types them: "," decimal separator,
// "." thousands separator, dates "dd/mm/yyyy". Every reading or writing of a
// number or a date in the program goes through here.

#include <QDate>
#include <QString>
#include <QStringView>
#include <optional>

namespace qv {

// Reads a typed number: surrounding blanks ignored, every "." removed (thousands),
// "," read as the decimal separator. Returns nothing when the text is empty or
// is not a number ("12a", "1,2,3").
std::optional<double> parseNumber(QStringView text);

// The lenient reading used wherever a text becomes a number: unreadable or empty
// text counts as 0.
double readNumber(QStringView text);

// Formats with a picture of the kind "#,##0.00", "#,##0", "##0.00#", "0.0000000":
// "0" is a digit always written, "#" a digit written only when significant, "."
// marks the decimal point (written ","), a "," anywhere in the integer part asks
// for thousands groups (written "."). Text before the first and after the last
// placeholder is copied as it stands. The value is rounded half away from zero
// on its 15-significant-digit decimal form, so 1,005 with two decimals gives 1,01.
QString formatNumber(double value, QStringView picture);

// An amount as the program shows money: euros with cents ("1.234,56"),
// pesetas whole ("205.423").
QString formatAmount(double value, bool euros);

// The general number text: the shortest decimal form of at most 15 significant
// digits ("0,3", "1234,5", "100"); scientific ("1E20", "1,5E-6") only for very
// large or very small values.
QString generalNumber(double value);
// The value as generalNumber writes it, read back: the figure a box shows.
double generalRounded(double value);

// Rounds to a number of decimals, halves away from zero, on the 15-significant-
// digit decimal form of the value (the rounding the formats above perform).
double roundHalfAway(double value, int decimals);

// The same with halves to the even neighbour (0,125 -> 0,12; 0,375 -> 0,38), a half
// judged on the 15-significant-digit decimal form as well.
double roundHalfEven(double value, int decimals);

// "dd/mm/yyyy".
QString formatDate(const QDate& date);
// The ten characters of "dd/mm/yyyy" written at `destino`, without building a
// text; false (nothing written) when the date is invalid or its year has not four
// digits, where formatDate is the way.
bool escribirFecha(const QDate& date, char16_t* destino);

// Reads "d/m/yyyy" or "dd/mm/yyyy" (two-digit years are placed within fifty years
// of today). Blanks around the parts are ignored. Returns nothing for an empty
// mask, a non-existent day or any other text.
std::optional<QDate> parseDate(QStringView text);

}  // namespace qv
