// The interface rows of the translation table: every text the shipped scenes
// show on a canvas (and every numbered pattern) has its Chinese row, and the
// shipped font draws every character of those rows.

#include "localisation/language_config.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/text/font_library.h"
#include "platform/text/utf8.h"

namespace quiver {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Texts a player reads: Text widgets and NumberedText patterns; bare numbers are filled in at run time.
void collectTexts(const Json& node, std::set<std::string>& out) {
    if (node.is_object()) {
        auto type = node.find("type");
        if (type != node.end() && *type == "Text" && node.contains("text")) out.insert(node["text"].get<std::string>());
        if (type != node.end() && *type == "NumberedText" && node.contains("pattern"))
            out.insert(node["pattern"].get<std::string>());
    }
    if (node.is_structured())
        for (auto& child : node) collectTexts(child, out);
}

bool isNumber(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

const LanguageConfig::Row* interfaceRowOf(const std::string& english) {
    for (auto& row : LanguageConfig::interfaceArray)
        if (row[LanguageConfig::kEnglishColumn] == english) return &row;
    return nullptr;
}

TEST(LanguageConfigTest, EveryTextOfTheShippedScenesHasItsChineseRow) {
    std::set<std::string> texts;
    for (auto& entry : fs::directory_iterator(fs::path(QUIVER_SOURCE_CONTENT_DIR) / "scenes"))
        collectTexts(Json::parse(std::ifstream(entry.path())), texts);
    ASSERT_GT(texts.size(), 8u);
    for (auto& text : texts) {
        if (text.empty() || isNumber(text)) continue;
        SCOPED_TRACE(text);
        auto* row = interfaceRowOf(text);
        ASSERT_NE(row, nullptr) << "add an interface row to src/localisation/language_config.cpp";
        EXPECT_FALSE((*row)[LanguageConfig::kChineseColumn].empty());
        EXPECT_NE((*row)[LanguageConfig::kChineseColumn], text);
    }
}

TEST(LanguageConfigTest, TheInterfaceRowsAreWholeAndTheFontDrawsThem) {
    auto font = FontLibrary::get().defaultFont();
    ASSERT_TRUE(font);
    std::string missing;
    for (auto& row : LanguageConfig::interfaceArray) {
        SCOPED_TRACE(std::string(row[LanguageConfig::kEnglishColumn]));
        EXPECT_EQ(row[0], "1.0");
        EXPECT_FALSE(row[LanguageConfig::kChineseColumn].empty());
        EXPECT_FALSE(row[LanguageConfig::kEnglishColumn].empty());
        for (std::string_view cell : {row[1], row[2]})
            for (char32_t c : decodeUtf8(cell))
                if (c > 0x7E && font->glyphIndex(c) == 0) missing += encodeUtf8(c);
    }
    EXPECT_EQ(missing, "") << "choose words the shipped font has, or rebuild it with scripts/make-font";
}

}  // namespace
}  // namespace quiver
