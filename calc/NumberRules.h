#pragma once

#include <string>
#include <string_view>

namespace holecraft {

/// The number a text begins with. Blanks, tabs and line feeds are dropped wherever they
/// stand; then an optional sign, digits with an optional point, and an optional exponent
/// (E or e, optional sign, digits) are read as far as they fit. A text without a digit
/// reads as 0. Only the point separates decimals, whatever the locale. A number beyond the
/// range of a double reads as an infinity of its sign; one too small to hold reads as 0.
double LeadingNumber(std::string_view text);

/// A number as the sheet shows it: 15 significant digits, no trailing zeros, no 0 before
/// the point, a minus sign or a blank in front (‹ 72›, ‹ .33›, ‹-.25›). Magnitudes below
/// 1E-04 or of 1E+15 and more take the exponent form ‹ 1E+15›, ‹-1.5E-07›.
std::string NumberText(double x);

/// NumberText without the blank in front of a value that is not negative (‹7›).
std::string PlainNumberText(double x);

/// Whether an entry, without blanks around it, is a mark that a hole was not scored on
/// purpose: "-", "x", "NR", or "P" or "PU" for a pick-up, in either case.
bool MarksNoScore(std::string_view entry);

/// `z` cut down to two decimals: floor(z × 100) / 100 in doubles, so 41/10 gives 4.09.
double NK(double z);

} // namespace holecraft
