// The translation pass (LanguageManager.changeTextPart, changeText,
// changeEnglishImage) over a small panel written as a scene file, authored in
// English or in Chinese, for players of several language types.

#include <gtest/gtest.h>

#include <string>

#include "localisation/language_manager.h"
#include "localisation/localisation_fixture.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/recorder.h"

namespace quiver {
namespace {

using test::LocalisationContent;

// The two fonts differ so that a text's font tells whether the pass touched it, even where its
// wording stays the same.
constexpr const char* kManagerFont = "fonts/NotoSansSC-Regular.otf";
constexpr const char* kAuthoredFont = "fonts/Authored.ttf";

// The panel: texts (one hidden, one sharing its object with an image), images,
// a sprite-swap button without widgets of its own and one with an image.
std::string panelScene(const std::string& title) {
    // The order of the children is part of the tests: the run without spriteArr expects Title and
    // Hidden to be done before Icon stops the pass, and Both and Swap to be untouched after it.
    // Moving an object across Icon breaks those checks.
    std::string text = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Title", "components": [{"type": "Text", "text": "TITLE", "font": "FONT"}]},
      {"name": "Next", "components": [{"type": "Text", "text": "Next", "font": "FONT"}]},
      {"name": "Hidden", "active": false, "children": [
         {"name": "Deep", "components": [{"type": "Text", "text": "TITLE", "font": "FONT"}]}]},
      {"name": "Icon", "components": [{"type": "Image", "sprite": "resources/ui/icon.png"}]},
      {"name": "Badge", "components": [{"type": "Image", "sprite": "resources/ui/badge.png"}]},
      {"name": "Blank", "components": [{"type": "Image"}]},
      {"name": "Both", "components": [{"type": "Text", "text": "TITLE", "font": "FONT"},
                                      {"type": "Image", "sprite": "resources/ui/icon.png"}]},
      {"name": "Swap", "components": [{"type": "Button", "transition": "SpriteSwap", "spriteState": {
         "highlightedSprite": "resources/ui/btn.png", "pressedSprite": "resources/ui/btnp.png",
         "selectedSprite": "resources/ui/btn.png", "disabledSprite": "resources/ui/btnd.png"}}]},
      {"name": "SwapWithImage", "components": [{"type": "Image", "sprite": "resources/ui/icon.png"},
         {"type": "Button", "transition": "SpriteSwap", "spriteState": {"highlightedSprite": "resources/ui/btn.png"}}]},
      {"name": "Tinted", "components": [{"type": "Button", "spriteState": {"highlightedSprite": "resources/ui/btn.png"}}]}
    ]}]})";
    // Fills in the two placeholders. Each search resumes behind the inserted text (5 characters on
    // for "PAUSE"), so a replacement is never scanned again and the loop ends. The match is
    // case-sensitive, which leaves the object name "Title" alone.
    for (auto [from, to] : {std::pair<std::string, std::string>{"TITLE", title}, {"FONT", kAuthoredFont}})
        for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    return text;
}

class TranslationPassTest : public testing::Test {
protected:
    void SetUp() override { putSprites(); }

    // The sizes of the button sprites count: a state is looked up by name, width and height, so
    // "btn" at 200 by 80 needs a localised sprite called "btn_200_80". "btnd" gets no localised
    // counterpart on purpose of the missing-key check. "icon" and "badge" have one each, but in
    // different folders, and the tests expect just the icon to be replaced.
    void putSprites() const {
        for (const char* name : {"icon", "badge"}) content.sprite(std::string("ui/") + name, 8, 8);
        content.sprite("ui/btn", 200, 80);
        content.sprite("ui/btnp", 120, 40);
        content.sprite("ui/btnd", 64, 64);
        content.sprite("chinese/UI 2.0/2.0/icon", 16, 16);
        content.sprite("chinese/Textures/badge", 16, 16);
        content.sprite("chinese/UI 2.0/btn_200_80", 400, 160);
        content.sprite("chinese/Textures/btnp_120_40", 240, 80);
    }

    // A fresh process with the manager for `hostCode` and the panel loaded.
    void load(int hostCode, bool authoredInChinese, const std::string& title) {
        // The order is needed: the reset comes before anything is set up, the content folder
        // outlives it and must be pointed to again, and the manager has to exist before the panel
        // is loaded, since it is kept across scene loads.
        ProcessState::reset();
        content.use();
        manager = test::loadManagerFor(hostCode, authoredInChinese, kManagerFont);
        test::loadSceneText(panelScene(title));
    }

    Ref<SceneObject> at(const char* path) const { return World::get().find("Canvas")->findChild(path); }
    Ref<Text> text(const char* path) const { return at(path)->getComponent<Text>(); }
    SpriteRef sprite(const char* path) const { return at(path)->getComponent<Image>()->sprite; }
    // Returns a reference to the button's own state, not a copy, so it must not be used after the
    // scene is replaced.
    const SpriteState& states(const char* path) const { return at(path)->getComponent<Button>()->spriteState; }

    LocalisationContent content;
    Ref<LanguageManager> manager;
};

TEST_F(TranslationPassTest, ThePassRunsOnlyWhenThePlayersLanguageDiffersFromTheAuthoringLanguage) {
    struct Case {
        bool authoredInChinese;
        int hostCode;
        // The expected line is the player's language type, a plus sign, then the authoring type,
        // where 1 is Chinese and 2 English. "1+2" is a Chinese player in English scenes; equal
        // numbers mean that the pass leaves everything alone. The types are not the host codes:
        // code 0 gives type 2, code 2 gives type 3 and code 9 gives type 5.
        const char* log;
        bool runs;
        const char* title;
        const char* translatedTitle;
    };
    const Case cases[] = {
        {false, test::kEnglishCode, "2+2", false, "PAUSE", "PAUSE"},
        {false, test::kChineseCode, "1+2", true, "PAUSE", "暂停"},
        {false, 9, "5+2", true, "PAUSE", "PAUSE"},  // type 5 has no texts of its own
        {true, test::kChineseCode, "1+1", false, "暂停", "暂停"},
        {true, test::kEnglishCode, "2+1", true, "暂停", "PAUSE"},
        {true, 2, "3+1", true, "暂停", "PAUSE"},  // type 3 reads the English column
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.authoredInChinese ? "Chinese" : "English") + " scenes, expected log " + c.log);
        load(c.hostCode, c.authoredInChinese, c.title);
        // Read before the pass, to compare with afterwards; in the rows that do not run, the same
        // sprite must still be there.
        auto authoredIcon = sprite("Icon");
        LogCapture log;
        manager->changeTextPart(World::get().find("Canvas"));
        EXPECT_EQ(log.lines(), std::vector<std::string>{c.log});

        // The manager's font is set on all texts the pass visits, whether or not their wording
        // changes. In the type 5 row the title stays "PAUSE" but its font still changes.
        const std::string font = c.runs ? kManagerFont : kAuthoredFont;
        for (const char* path : {"Title", "Next", "Hidden/Deep", "Both"}) {
            SCOPED_TRACE(path);
            EXPECT_EQ(text(path)->font, font);
        }
        for (const char* path : {"Title", "Hidden/Deep", "Both"})
            EXPECT_EQ(text(path)->text, c.translatedTitle) << path;
        // This text keeps its wording in all six rows, while the loop above shows its font
        // changing whenever the pass runs.
        EXPECT_EQ(text("Next")->text, "Next");
        EXPECT_EQ(sprite("Icon"), c.runs ? content.load("chinese/UI 2.0/2.0/icon") : authoredIcon);
        EXPECT_EQ(sprite("Badge"), content.load("ui/badge")) << "only the last folder's sprites replace images";
        EXPECT_EQ(sprite("Both"), authoredIcon) << "an object with a text is treated as a text only";
        // On an object with both an image and a sprite-swap button, the image is replaced and the
        // button's states are left as authored, although "btn" has a localised sprite.
        EXPECT_EQ(sprite("SwapWithImage"), c.runs ? content.load("chinese/UI 2.0/2.0/icon") : authoredIcon);
        EXPECT_EQ(states("SwapWithImage").highlightedSprite, content.load("ui/btn"));
        // This button has a highlighted sprite but is not set to SpriteSwap, so its states are not
        // touched.
        EXPECT_EQ(states("Tinted").highlightedSprite, content.load("ui/btn"));
        EXPECT_EQ(states("Swap").highlightedSprite,
                  c.runs ? content.load("chinese/UI 2.0/btn_200_80") : content.load("ui/btn"));
    }
}

TEST_F(TranslationPassTest, ASpriteSwapButtonTakesTheMapsSpritesByStateKeyExceptTheSelectedOne) {
    load(test::kChineseCode, false, "PAUSE");
    EXPECT_EQ(LanguageManager::stateSpriteKey(*content.load("ui/btn")), "btn_200_80");
    manager->changeTextPart(World::get().find("Canvas"));
    const SpriteState& s = states("Swap");
    EXPECT_EQ(s.highlightedSprite, content.load("chinese/UI 2.0/btn_200_80"));
    EXPECT_EQ(s.pressedSprite, content.load("chinese/Textures/btnp_120_40"));
    // The selected state shows the same sprite as the highlighted one, and its key is in the map.
    // It stays because the pass skips this state, not because the lookup finds nothing.
    EXPECT_EQ(s.selectedSprite, content.load("ui/btn"));
    EXPECT_EQ(s.disabledSprite, content.load("ui/btnd")) << "btnd_64_64 is not in the map";
}

TEST_F(TranslationPassTest, ARepeatedPassLeavesTranslatedTextsImagesAndStatesAsTheyAre) {
    load(test::kChineseCode, false, "PAUSE");
    manager->changeTextPart(World::get().find("Canvas"));
    // The second pass meets texts and sprites that are already localised and must neither change
    // them back nor fail on them.
    manager->changeTextPart(World::get().find("Canvas"));
    EXPECT_EQ(text("Title")->text, "暂停");
    EXPECT_EQ(sprite("Icon"), content.load("chinese/UI 2.0/2.0/icon"));
    EXPECT_EQ(states("Swap").highlightedSprite, content.load("chinese/UI 2.0/btn_200_80"));
}

TEST_F(TranslationPassTest, ThePassOverOneObjectLeavesItsSiblingsAlone) {
    load(test::kChineseCode, false, "PAUSE");
    // The starting object is itself inactive, and the text below it is still reached.
    manager->changeTextPart(at("Hidden"));
    EXPECT_EQ(text("Hidden/Deep")->text, "暂停");
    EXPECT_EQ(text("Title")->text, "PAUSE");
    EXPECT_EQ(text("Title")->font, kAuthoredFont);
}

TEST_F(TranslationPassTest, WithoutSpriteArrThePassEndsWithAnErrorAtTheFirstImageThatShowsASprite) {
    ProcessState::reset();
    content.use();
    ScriptedHost::install().failOn("getLanguageType");  // type 1, no spriteArr
    auto failed = test::loadManager(false, kManagerFont);
    test::loadSceneText(panelScene("PAUSE"));
    // The rest of the test means something only if the failed host query left the map unset, so it
    // stops here otherwise.
    ASSERT_FALSE(failed->spriteArr.has_value());
    // The exception comes out of the pass at Icon, the first image with a sprite in the order of
    // the children. Nothing is rolled back: what was translated before it stays translated.
    EXPECT_THROW(failed->changeTextPart(World::get().find("Canvas")), std::logic_error);
    // Objects before the icon were translated; the ones after it were not reached.
    EXPECT_EQ(text("Title")->text, "暂停");
    EXPECT_EQ(text("Hidden/Deep")->text, "暂停");
    EXPECT_EQ(text("Both")->text, "PAUSE");
    EXPECT_EQ(states("Swap").highlightedSprite, content.load("ui/btn"));
    // An image without a sprite needs no spriteArr.
    EXPECT_NO_THROW(failed->changeEnglishImage(at("Blank")->getComponent<Image>()));
}

TEST_F(TranslationPassTest, ChangeTextTranslatesTheCanvasAndNeedsOne) {
    load(test::kChineseCode, false, "PAUSE");
    manager->changeText();
    EXPECT_EQ(text("Title")->text, "暂停");

    struct Case {
        int hostCode;
        const char* log;
        bool fails;
    };
    // After the reset no panel is loaded, so there is no canvas to find. The Chinese player needs
    // the pass and fails on the missing canvas; for the English player the languages match and the
    // canvas is not needed. The log line is expected in both rows, so it is written before the
    // failure.
    for (auto c : {Case{test::kChineseCode, "1+2", true}, Case{test::kEnglishCode, "2+2", false}}) {
        SCOPED_TRACE(c.log);
        ProcessState::reset();
        content.use();
        auto lone = test::loadManagerFor(c.hostCode, false);
        LogCapture log;
        if (c.fails) EXPECT_THROW(lone->changeText(), DeadReferenceError);
        else EXPECT_NO_THROW(lone->changeText());
        EXPECT_EQ(log.lines(), std::vector<std::string>{c.log});
    }
}

}  // namespace
}  // namespace quiver
