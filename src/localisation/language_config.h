#pragma once
// The translation table: 155 rows of version, Chinese text and English text.
// A language's column index equals its language type (1 Chinese, 2 English).
// Constant data, so it exists before anything uses it and never changes; new
// rows arrive in the form the harvest tool writes them ({"1.0","","TEXT"},).

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quiver {

class LanguageConfig {
public:
    static constexpr std::size_t kRows = 155;
    static constexpr std::size_t kChineseColumn = 1;
    static constexpr std::size_t kEnglishColumn = 2;

    using Row = std::array<std::string_view, 3>;

    static const std::array<Row, kRows> languageArray;
    // Created empty with the table; nothing adds to it.
    inline static const std::vector<std::string> arlarr{};
};

}  // namespace quiver
