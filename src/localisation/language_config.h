#pragma once
// The translation table: 155 rows of version, Chinese text and English text,
// then the game's own interface texts in rows of the same form (the HUD, the
// result panels, the onboarding hints, the services test panel), searched
// after them. A language's column index equals its language type (1 Chinese,
// 2 English). Constant data, so it exists before anything uses it and never
// changes; new rows arrive in the form the harvest tool writes them
// ({"1.0","","TEXT"},). A number inside a text is written "{n}" (NumberedText).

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
    static constexpr std::size_t kInterfaceRows = 13;
    static const std::array<Row, kInterfaceRows> interfaceArray;
    // Created empty with the table; nothing adds to it.
    inline static const std::vector<std::string> arlarr{};
};

}  // namespace quiver
