#pragma once
// Decimal text of a 32-bit float in the engine's default form, the same on
// every machine and under every C locale:
//
//   at most 7 significant digits (rounded), trailing zeros dropped, '.' as the
//   decimal point; exponent form for magnitudes below 1E-04 or at or above
//   1E+07, the exponent signed and at least two digits ("1.234568E+07",
//   "1E-05"); "Infinity", "-Infinity", "NaN".
//
// Negative zero is written "0": a sign on a zero carries no meaning for a
// player reading a label or an author reading a log.

#include <string>

namespace quiver {

std::string floatText(float value);

}  // namespace quiver
