/*
 * Checks three things the level's canvas does: showing the level number, tinting enemies with one
 * drawn colour, and bringing in a result panel. The label and panel tests work on a ready level
 * fixture. The tint tests build their own enemies before the first frame, run some frames, and
 * then read both the renderers and the captured log. Since the draw is random, the log is where a
 * test learns which colour was picked. Frames stand for time in the panel tests, at about 60 to
 * the second.
 */
#include "presentation/canvas_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/settings.h"
#include "platform/core/time.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "support/run_fixture.h"

namespace quiver {
namespace {

TEST(CanvasManagerTest, TheLevelLabelShowsTheStoredLevelNumber) {
    // A stored number of 0 means that the setting is left out, and the label must then fall back
    // to 1.
    for (auto [stored, shown] : {std::pair<int, const char*>{0, "- 1"}, {7, "- 7"}}) {
        ProcessState::reset();
        if (stored) Settings::get().setInt("levelnumber", stored);
        test::RunFixture level(1);
        EXPECT_EQ(level.canvas->levelNumberText->text, shown);
        EXPECT_EQ(CanvasManager::instance.get(), level.canvas);
    }
}

// The enemy tint: an enemy's model is its first child, drawn by a skinned-mesh
// renderer whose first material takes the colour.
enum class Model { Skinned, NoChild, NoRenderer, NoMaterial };

// Describes one enemy to build: the tag decides whether the tint finds it, and the model says how
// much of the expected structure is there.
struct EnemySpec {
    const char* name;
    const char* tag;
    Model model = Model::Skinned;
};

const Color kAuthored{0.8f, 0.8f, 0.8f, 1};
const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

// Builds levels with chosen colours and enemies and reads back tints and log lines. The skinned
// enemies share the same two materials, so a tint written to the asset, not to a renderer's own
// copy, would show up in `skin`.
class EnemyTintTest : public testing::Test {
protected:
    std::shared_ptr<Material> skin = std::make_shared<Material>("Flat", "Skin");
    std::shared_ptr<Material> eyes = std::make_shared<Material>("Flat", "Eyes");
    // Keyed by enemy name. An enemy built without a child or without a renderer has no entry, and
    // asking for its tint throws.
    std::map<std::string, Ref<SkinnedMeshRenderer>> renderers;
    LogCapture log;

    void SetUp() override {
        skin->setColor("_Color", kAuthored);
        eyes->setColor("_Color", kAuthored);
    }

    // Plays `frames` frames of a level with these colours and enemies, from its first.
    Ref<CanvasManager> play(std::vector<Color> colors, const std::vector<EnemySpec>& enemies, int frames = 1) {
        // A test may call this several times, so renderers and log lines from the round before
        // must not be counted again.
        renderers.clear();
        log.clear();
        test::RunFixture level(1, false);
        // Colours and enemies are in place before any frame runs, because the tint happens once
        // and would miss what came later.
        level.canvas->colors = std::move(colors);
        for (auto& wanted : enemies) addEnemy(wanted);
        test::runFrames(frames);
        return level.canvas;
    }

    void addEnemy(const EnemySpec& wanted) {
        auto& w = World::get();
        auto enemy = w.create(wanted.name);
        enemy->tag = wanted.tag;
        if (wanted.model == Model::NoChild) return;
        auto model = w.create("Model", enemy);
        // Created after the model, so the model stays the first child. It has no renderer, so a
        // tint that went to the wrong child would find nothing to colour.
        w.create("HitMark", enemy);
        if (wanted.model == Model::NoRenderer) return;
        auto renderer = model->addComponent<SkinnedMeshRenderer>();
        // A model without materials still gets its renderer and its entry in the map; just the
        // material list stays empty.
        if (wanted.model == Model::Skinned) renderer->sharedMaterials = {skin, eyes};
        renderers[wanted.name] = renderer;
    }

    Color tintOf(const std::string& enemy, size_t slot = 0) {
        return renderers.at(enemy)->drawnMaterial(slot)->getColor("_Color");
    }

    // The tint's log lines: the colour index alone.
    std::vector<int> loggedIndices() const {
        std::vector<int> out;
        // The check for an empty line is needed because all_of is true for an empty range, and
        // stoi would then throw on the empty text.
        for (auto& line : log.lines())
            if (!line.empty() && std::all_of(line.begin(), line.end(), [](char c) { return std::isdigit(c); }))
                out.push_back(std::stoi(line));
        return out;
    }

    int errorCount() const {
        // rfind with position 0 can match at the start alone, so a line that mentions the word
        // further on is not counted.
        return int(std::count_if(log.lines().begin(), log.lines().end(),
                                 [](const std::string& l) { return l.rfind("ERROR: ", 0) == 0; }));
    }
};

TEST_F(EnemyTintTest, OneDrawnColourTintsEveryListedEnemyOnce) {
    const std::vector<std::vector<Color>> colourLists{{kRed}, {kRed, kGreen, kBlue}};
    for (auto& colors : colourLists) {
        for (uint64_t seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(std::to_string(colors.size()) + " colours, seed " + std::to_string(seed));
            ProcessState::reset();
            Random::seed(seed);
            // Three frames rather than one, so that a tint repeated per frame would log more than
            // one index. Sentry is the control: it has a renderer like the rest, but its tag is
            // not one that gets tinted.
            play(colors, {{"Grunt", "Enemy"}, {"Brute", "Enemy"}, {"Boss", "FinalEnemies"}, {"Sentry", "EnemyM"}}, 3);
            auto indices = loggedIndices();
            ASSERT_EQ(indices.size(), 1u);
            int index = indices[0];
            // The index is used to look up the expected colour below, so a bad one must stop the
            // test here.
            ASSERT_LT(size_t(index), colors.size());
            if (colors.size() == 1) {
                EXPECT_EQ(index, 0);
            }
            for (auto name : {"Grunt", "Brute", "Boss"}) {
                EXPECT_EQ(tintOf(name), colors[size_t(index)]) << name;
                EXPECT_EQ(tintOf(name, 1), kAuthored) << name << ": only the first material";
            }
            EXPECT_TRUE(renderers.at("Sentry")->usesSharedMaterial(0)) << "not in the run record's lists";
            EXPECT_EQ(skin->getColor("_Color"), kAuthored);
            EXPECT_EQ(errorCount(), 0);
        }
    }
}

TEST_F(EnemyTintTest, WithBothListsEmptyTheIndexIsStillDrawnAndLogged) {
    // Sentry's tag puts it in neither list, so there is nothing to tint. The work still counts as
    // done: one index is logged and `once` is set.
    auto canvas = play({kRed, kGreen}, {{"Sentry", "EnemyB"}});
    EXPECT_EQ(loggedIndices().size(), 1u);
    EXPECT_TRUE(canvas->once);
    EXPECT_TRUE(renderers.at("Sentry")->usesSharedMaterial(0));
    EXPECT_EQ(errorCount(), 0);
}

TEST_F(EnemyTintTest, AnEnemyThatCannotBeTintedIsLoggedAndTheRestAreTinted) {
    struct Case {
        const char* name;
        std::vector<Color> colors;
        Model grunt;
        const char* error;
    };
    // The first row counts both enemies in a single error, since an empty colour list stops the
    // tint before an index is drawn. In the others the fault lies with Grunt alone, and Boss, from
    // the second list, must still turn blue.
    const Case cases[] = {
        {"no colours",
         {},
         Model::Skinned,
         "ERROR: enemy tint: CanvasManager.colors is empty; enemies left as authored: 2"},
        {"no first child", {kBlue}, Model::NoChild, "ERROR: enemy tint: enemy 'Grunt' has no child carrying its model"},
        {"no skinned-mesh renderer",
         {kBlue},
         Model::NoRenderer,
         "ERROR: enemy tint: enemy 'Grunt': child 'Model' has no SkinnedMeshRenderer"},
        {"no material",
         {kBlue},
         Model::NoMaterial,
         "ERROR: enemy tint: enemy 'Grunt': its SkinnedMeshRenderer has no material"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProcessState::reset();
        // Over three frames each error must appear once, so a tint that failed is not tried again
        // in the next frame.
        auto canvas = play(c.colors, {{"Grunt", "Enemy", c.grunt}, {"Boss", "FinalEnemies"}}, 3);
        EXPECT_EQ(log.count(c.error), 1);
        EXPECT_EQ(errorCount(), 1);
        EXPECT_TRUE(canvas->once);
        EXPECT_EQ(loggedIndices().size(), c.colors.empty() ? 0u : 1u);
        if (c.colors.empty()) EXPECT_TRUE(renderers.at("Boss")->usesSharedMaterial(0));
        else EXPECT_EQ(tintOf("Boss"), kBlue);
    }
}

// A result panel's entrance: the dimming fades in, the content rises and grows into its authored layout.
class PanelEntranceTest : public testing::Test {
protected:
    test::RunFixture level{1};
    Ref<RawImage> dimming;
    Ref<RectLayout> card;
    Ref<Image> cardImage;
    // Neither alpha is 1, so a fade that ran to full opacity instead of the authored alpha would
    // be caught.
    const Color kDim{0, 0, 0, 0.45f}, kCard{1, 1, 1, 0.96f};

    void SetUp() override {
        auto& panel = *level.canvas->levelCompletePanel;
        dimming = panel.addComponent<RawImage>();
        dimming->color = kDim;
        auto cardObject = World::get().create("Card", panel.self());
        card = cardObject->addComponent<RectLayout>();
        card->anchoredPosition = {0, 60};
        card->sizeDelta = {860, 820};
        cardImage = cardObject->addComponent<Image>();
        cardImage->color = kCard;
    }

    // The end state must equal the authored layout exactly, with no remainder of the fade, rise or
    // growth.
    void expectAuthored() {
        EXPECT_EQ(dimming->color, kDim);
        EXPECT_EQ(cardImage->color, kCard);
        EXPECT_EQ(card->anchoredPosition, (Vec2{0, 60}));
        EXPECT_EQ(card->sizeDelta, (Vec2{860, 820}));
    }
};

TEST_F(PanelEntranceTest, ThePanelIsUpAtOnceAndItsContentEntersInHalfASecond) {
    RunCues::show(RunCues::Panel::LevelComplete);
    EXPECT_TRUE(level.canvas->levelCompletePanel->activeSelf()) << "active, and so tappable, at once";
    EXPECT_EQ(dimming->color.a, 0.0f) << "the run behind still clear";
    EXPECT_EQ(cardImage->color.a, 0.0f);
    // The authored height is 60, so the card has to start below -740.
    EXPECT_LT(card->anchoredPosition.y, 60 - 800.0f) << "the content starts below its place";
    EXPECT_LT(card->sizeDelta.x, 860.0f);

    // Fifteen frames are about a quarter of a second, half of the entrance: the dimming must be
    // strictly between clear and its full alpha.
    test::runFrames(15);
    EXPECT_GT(dimming->color.a, 0.0f);
    EXPECT_LT(dimming->color.a, kDim.a);
    EXPECT_GT(cardImage->color.a, 0.0f);
    EXPECT_GT(card->anchoredPosition.y, 60 - 800.0f) << "on its way up";

    // That makes 32 frames, about 0.53 s, just past the half second.
    test::runFrames(17);
    expectAuthored();
}

TEST_F(PanelEntranceTest, AVerdictRaisedAgainDoesNotRestartItAndAStoppedGameDoesNotHoldItUp) {
    // With the time scale at 0 scaled time stands still, so the entrance can finish only if it
    // runs on real time.
    Time::setTimeScale(0);
    for (int frame = 0; frame < 32; ++frame) {
        // Showing the panel again in each frame would hold it at its start if a repeated call
        // began the entrance anew; after 32 frames it must have arrived.
        RunCues::show(RunCues::Panel::LevelComplete);  // as the referee raises a verdict it holds
        test::runFrames(1);
    }
    expectAuthored();
}

}  // namespace
}  // namespace quiver
