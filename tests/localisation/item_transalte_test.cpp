// ItemTransalte: the authors' fixed replacement text and sprite, used only
// where the player's language differs from the authoring language.

#include "localisation/item_transalte.h"

#include <gtest/gtest.h>

#include <string>

#include "localisation/localisation_fixture.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"
#include "support/recorder.h"

namespace quiver {
namespace {

// The one trancsprite serves both images: the Image takes the sprite and the RawImage takes that
// sprite's texture.
constexpr const char* kScene = R"({"objects": [{"name": "Item", "components": [
  {"type": "Text", "text": "PAUSE", "font": "fonts/Authored.ttf"},
  {"type": "Image", "sprite": "resources/ui/icon.png"},
  {"type": "RawImage", "texture": "resources/ui/icon.png"},
  {"type": "ItemTransalte", "transstr": "手枪皮肤", "trancsprite": "resources/chinese/item.png"}]}]})";

// Replacement happens when "the player is Chinese" and isChinese differ. Host code 9 counts as not
// Chinese: with isChinese false the two agree and the authored content stays, with isChinese true
// they differ and it is replaced.
TEST(ItemTransalteTest, ReplacesTextSpriteAndTextureOnlyWhereThePlayerReadsTheOtherLanguage) {
    struct Case {
        bool isChinese;
        int hostCode;
        // The font the manager offers; an empty string leaves it unset.
        std::string managerFont;
        bool replaces;
        const char* font;
    };
    const Case cases[] = {
        {false, test::kChineseCode, "fonts/Manager.otf", true, "fonts/Manager.otf"},
        {false, test::kChineseCode, "", true, "fonts/Authored.ttf"},  // an unset font is not given
        {false, test::kEnglishCode, "fonts/Manager.otf", false, "fonts/Authored.ttf"},
        {false, 9, "fonts/Manager.otf", false, "fonts/Authored.ttf"},
        {true, test::kEnglishCode, "fonts/Manager.otf", true, "fonts/Manager.otf"},
        {true, 9, "fonts/Manager.otf", true, "fonts/Manager.otf"},
        {true, test::kChineseCode, "fonts/Manager.otf", false, "fonts/Authored.ttf"},
    };
    test::LocalisationContent content;
    content.sprite("ui/icon", 8, 8);
    content.sprite("chinese/item", 16, 16);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.isChinese ? "isChinese" : "not isChinese") + ", host code " +
                     std::to_string(c.hostCode) + ", manager font '" + c.managerFont + "'");
        ProcessState::reset();
        // Each reset is followed by use(), and the content must be back in place before the
        // manager and the scene load from it.
        content.use();
        test::loadManagerFor(c.hostCode, c.isChinese, c.managerFont);
        test::loadSceneText(kScene);
        test::runFrames(1);
        auto item = World::get().find("Item");
        EXPECT_EQ(item->getComponent<Text>()->text, c.replaces ? "手枪皮肤" : "PAUSE");
        // The font changes only together with the text, and only if the manager has one; otherwise
        // the authored font stays even under replaced text.
        EXPECT_EQ(item->getComponent<Text>()->font, c.font);
        auto sprite = content.load(c.replaces ? "chinese/item" : "ui/icon");
        EXPECT_EQ(item->getComponent<Image>()->sprite, sprite);
        EXPECT_EQ(item->getComponent<RawImage>()->texture, sprite->texture);
    }
}

// The player's language does call for replacement here, so the unset trancsprite is the only
// reason the Image keeps its icon; an empty sprite must not overwrite it. The object has no Text
// either, so transstr has no widget to go to.
TEST(ItemTransalteTest, WithoutATrancspriteTheImagesKeepTheirs) {
    test::LocalisationContent content;
    content.sprite("ui/icon", 8, 8);
    test::loadManagerFor(test::kChineseCode, false);
    test::loadSceneText(R"({"objects": [{"name": "Item", "components": [
      {"type": "Image", "sprite": "resources/ui/icon.png"}, {"type": "ItemTransalte", "transstr": "x"}]}]})");
    test::runFrames(1);
    EXPECT_EQ(World::get().find("Item")->getComponent<Image>()->sprite, content.load("ui/icon"));
}

}  // namespace
}  // namespace quiver
