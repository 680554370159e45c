// Decimal text of floats: digits, exponent form, specials, and independence
// from the C locale.

#include "platform/core/float_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <string>

namespace quiver {
namespace {

struct FloatCase {
    float value;
    const char* text;
};

// Plain notation runs from 0.0001 up to seven whole digits, so 9999999 stays plain while 1e7 gets
// an exponent. Trailing zeros are dropped, exponents have a sign and at least two digits, and
// negative zero loses its sign. The largest float ends in 823 because its exact value,
// 3.40282346..., is what gets rounded.
TEST(FloatTextTest, WritesSevenSignificantDigitsInTheDefaultForm) {
    const FloatCase cases[] = {
        {0.5f, "0.5"},
        {1.0f, "1"},
        {-0.0375f, "-0.0375"},
        {1.0f / 3.0f, "0.3333333"},
        {12345678.0f, "1.234568E+07"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {9999999.0f, "9999999"},
        {1e7f, "1E+07"},
        {2.5f, "2.5"},
        {100.0f, "100"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {-1.5e-7f, "-1.5E-07"},
        {3.4028235e38f, "3.402823E+38"},
        {0.017453292f, "0.01745329"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const auto& c : cases) EXPECT_EQ(floatText(c.value), c.text) << "for " << double(c.value);
}

// Restores the C locale however the test ends.
class NumericLocale {
public:
    // Passing nullptr only asks for the current name. The text is copied because a later setlocale
    // call may overwrite the returned buffer.
    NumericLocale() : saved_(std::setlocale(LC_NUMERIC, nullptr)) {}
    ~NumericLocale() { std::setlocale(LC_NUMERIC, saved_.c_str()); }
    // The first installed name takes effect and stays set until the destructor runs. On false the
    // locale is unchanged.
    bool useCommaDecimalPoint() {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "de_DE", "fr_FR"})
            if (std::setlocale(LC_NUMERIC, name)) return true;
        return false;
    }

private:
    std::string saved_;
};

TEST(FloatTextTest, DecimalPointStaysADotUnderACommaLocale) {
    NumericLocale locale;
    // The skip returns from the test, and the destructor still puts the locale back.
    if (!locale.useCommaDecimalPoint()) GTEST_SKIP() << "no locale with a comma decimal point is installed";
    EXPECT_EQ(floatText(-0.0375f), "-0.0375");
    EXPECT_EQ(floatText(12345678.0f), "1.234568E+07");
}

}  // namespace
}  // namespace quiver
