// Chinese_show: an object shown only for Chinese players, or only for all
// others, decided on enable and on the first frame.

#include "localisation/chinese_show.h"

#include <gtest/gtest.h>

#include <string>

#include "localisation/localisation_fixture.h"
#include "support/recorder.h"

namespace quiver {
namespace {

// The value is pasted between two halves of the JSON without escaping, so it must be a plain name
// such as chinese_show.
std::string scene(const char* showType) {
    return std::string(R"({"objects": [{"name": "Shown", "components": [{"type": "Chinese_show", "chinaShow": ")") +
           showType + R"("}]}]})";
}

// Host code 2 is neither the Chinese nor the English code. It hides chinese_show and shows
// english_show, so english_show means every player who is not Chinese.
TEST(ChineseShowTest, ShowsItsObjectForTheLanguageItIsSetTo) {
    struct Case {
        const char* showType;
        int hostCode;
        bool shown;
    };
    test::LocalisationContent content;
    for (auto c : {Case{"chinese_show", test::kChineseCode, true}, Case{"chinese_show", test::kEnglishCode, false},
                   Case{"chinese_show", 2, false}, Case{"english_show", 2, true},
                   Case{"english_show", test::kEnglishCode, true}, Case{"english_show", test::kChineseCode, false}}) {
        SCOPED_TRACE(std::string(c.showType) + ", host code " + std::to_string(c.hostCode));
        ProcessState::reset();
        content.use();
        // The manager comes first because the component needs the language as soon as it is
        // enabled.
        test::loadManagerFor(c.hostCode, false);
        test::loadSceneText(scene(c.showType));
        test::runFrames(1);
        // The scene is loaded after the manager, so its object is the last root.
        EXPECT_EQ(World::get().roots().back()->activeSelf(), c.shown);
    }
}

TEST(ChineseShowTest, DecidesAnewEachTimeItsObjectIsActivated) {
    test::LocalisationContent content;
    test::loadManagerFor(test::kChineseCode, false);
    test::loadSceneText(scene("english_show"));
    auto shown = World::get().roots().back();
    EXPECT_FALSE(shown->activeSelf()) << "hidden by its on-enable step";
    // Activation runs the on-enable step again, which hides the object within this call, before
    // any frame.
    shown->setActive(true);
    EXPECT_FALSE(shown->activeSelf());
    test::runFrames(2);
    EXPECT_FALSE(shown->activeSelf());
}

}  // namespace
}  // namespace quiver
