// guoneishow: shown only for Chinese players, with a loading object that is
// shown once per process, across scene loads.

#include "localisation/guoneishow.h"

#include <gtest/gtest.h>

#include "localisation/localisation_fixture.h"
#include "support/recorder.h"

namespace quiver {
namespace {

// LOADING_ACTIVE is a placeholder, so this text is not valid JSON until sceneWithLoading fills it
// in.
constexpr const char* kScene = R"({"objects": [
  {"name": "Domestic", "components": [{"type": "guoneishow", "loading": "@loading"}]},
  {"id": "loading", "name": "Loading", "active": LOADING_ACTIVE}]})";

std::string sceneWithLoading(bool active) {
    std::string text = kScene;
    // 14 is the length of "LOADING_ACTIVE".
    text.replace(text.find("LOADING_ACTIVE"), 14, active ? "true" : "false");
    return text;
}

struct Shown {
    bool domestic;
    bool loading;
};

// Loads one scene of the build list and reports whether its two objects are active. Both must
// exist as roots, since a name that is not found gives an empty Ref that is then dereferenced.
Shown shownAfterLoading(int buildIndex) {
    SceneList::get().load(buildIndex);
    test::runFrames(2);  // the load at the end of the first frame, the first frame of the scene in the second
    // Searches the roots directly, which also finds objects that are hidden.
    auto find = [](const char* name) {
        for (auto& root : World::get().roots())
            if (root->name == name) return root;
        return Ref<SceneObject>();
    };
    return {find("Domestic")->activeSelf(), find("Loading")->activeSelf()};
}

// Loading is authored in the state opposite to the one expected in the first scene. For the
// Chinese player it starts inactive, so only the component can have shown it; for the English
// player it starts active, so it must have been hidden. In the second scene the Chinese player's
// Loading stays inactive because hasshow is already set.
TEST(GuoneishowTest, OnlyTheFirstSceneShowsItsLoadingObjectToAChinesePlayer) {
    struct Case {
        int hostCode;
        bool loadingAuthoredActive;
        Shown first;
        Shown second;
    };
    test::LocalisationContent content;
    for (auto c : {Case{test::kChineseCode, false, {true, true}, {true, false}},
                   Case{test::kEnglishCode, true, {false, false}, {false, false}}}) {
        SCOPED_TRACE("host code " + std::to_string(c.hostCode));
        // Clears hasshow between players; the two loads inside one case must share it.
        ProcessState::reset();
        content.use();
        test::loadManagerFor(c.hostCode, false);
        std::string text = sceneWithLoading(c.loadingAuthoredActive);
        auto build = [text] { SceneFiles::get().buildSceneText("scene.json", text); };
        SceneList::get().setBuildList({{"first", build}, {"second", build}});

        Shown first = shownAfterLoading(0);
        EXPECT_EQ(first.domestic, c.first.domestic);
        EXPECT_EQ(first.loading, c.first.loading);
        Shown second = shownAfterLoading(1);
        EXPECT_EQ(second.domestic, c.second.domestic);
        EXPECT_EQ(second.loading, c.second.loading);
        // An English player leaves the flag unset, so the one showing is not used up.
        EXPECT_EQ(guoneishow::hasshow.get(), c.hostCode == test::kChineseCode);
    }
}

// The first scene has an object named Loading, but the component holds no reference to it. It
// therefore stays inactive and hasshow stays false, which leaves the showing to the second scene.
TEST(GuoneishowTest, WithoutALoadingObjectAChinesePlayerSeesItAndTheNextLoadingObjectStillShows) {
    test::LocalisationContent content;
    test::loadManagerFor(test::kChineseCode, false);
    SceneList::get().setBuildList(
        {{"bare",
          [] {
              SceneFiles::get().buildSceneText("bare.json", R"({"objects": [
            {"name": "Domestic", "components": [{"type": "guoneishow"}]}, {"name": "Loading", "active": false}]})");
          }},
         {"full", [] { SceneFiles::get().buildSceneText("full.json", sceneWithLoading(false)); }}});
    Shown bare = shownAfterLoading(0);
    EXPECT_TRUE(bare.domestic);
    EXPECT_FALSE(bare.loading);
    EXPECT_FALSE(guoneishow::hasshow.get());
    EXPECT_TRUE(shownAfterLoading(1).loading);
}

}  // namespace
}  // namespace quiver
