#include "platform/core/float_text.h"

#include <cmath>
#include <cstdio>

namespace quiver {

namespace {

bool isNumberPart(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == 'E'; }

// printf writes the C locale's decimal point, which may be ',' or several
// bytes; whatever it wrote between the digits becomes one '.'.
std::string withDotDecimalPoint(const char* text) {
    std::string out;
    bool inSeparator = false;
    for (const char* p = text; *p; ++p) {
        if (isNumberPart(*p)) {
            out += *p;
            inSeparator = false;
        } else if (!inSeparator) {
            out += '.';
            inSeparator = true;
        }
    }
    return out;
}

}  // namespace

std::string floatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";
    // %.7G switches to exponent form exactly below 1E-04 and from 1E+07 on,
    // judged after rounding to 7 digits, and drops trailing zeros.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.7G", double(value));
    return withDotDecimalPoint(buffer);
}

}  // namespace quiver
