// The shipped levels' result panels at the end of their replays: a winning
// replay's panel shows the arrows its swarm kept; a losing one (which never
// widens the swarm, so it leaves a final enemy standing) says so, in English
// and in Chinese, and the count badge has been put away. Only a win plays the
// confetti, over the canvas and in front of the camera.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game_components.h"
#include "platform/anim/particle_effect.h"
#include "platform/core/process_state.h"
#include "platform/core/world.h"
#include "platform/host/desktop_host.h"
#include "platform/render/camera.h"
#include "platform/resources/resources.h"
#include "platform/scene_io/scene_file.h"
#include "platform/ui/text.h"
#include "presentation/canvas_manager.h"
#include "replay/run_report.h"
#include "support/shipped_content.h"

namespace quiver {
namespace {

RunReport play(const std::string& name, const std::string& locale) {
    test::loadShippedContent(locale);
    return playReplay(test::shippedReplay(name));
}

Ref<SceneObject> panelPart(const char* panel, const char* part) {
    auto* canvas = CanvasManager::instance.get().get();
    return canvas ? canvas->sceneObject().findChild(std::string(panel) + "/" + part) : Ref<SceneObject>();
}

std::string textOf(const Ref<SceneObject>& o) {
    auto text = o ? o->getComponent<Text>() : Ref<Text>();
    return text ? text->text : "(no text)";
}

TEST(ResultPanelsTest, AWinningRunShowsTheArrowsItKept) {
    for (int level : {1, 5, 8}) {
        SCOPED_TRACE(level);
        ProcessState::reset();
        RunReport report = play("level" + std::to_string(level) + "-win", "en");
        ASSERT_TRUE(report.levelComplete);
        EXPECT_EQ(textOf(panelPart("LevelComplete", "ArrowsLeft")), std::to_string(report.arrows));
        EXPECT_FALSE(World::get().find("CountBadge")) << "the badge is put away";
    }
}

TEST(ResultPanelsTest, ALosingRunSaysAnEnemyWasLeftStandingInThePlayersLanguage) {
    struct Case {
        const char* replay;
        const char* locale;
        const char* reason;
    };
    for (auto c :
         {Case{"level1-lose", "en", "An enemy was left standing"}, Case{"level4-lose", "zh", "还有敌人没有被击倒"},
          Case{"level8-lose", "en", "An enemy was left standing"}}) {
        SCOPED_TRACE(c.replay);
        ProcessState::reset();
        RunReport report = play(c.replay, c.locale);
        ASSERT_TRUE(report.levelFail);
        auto standing = panelPart("LevelFail", "EnemyStanding");
        auto ranOut = panelPart("LevelFail", "RanOut");
        ASSERT_TRUE(standing && ranOut);
        EXPECT_TRUE(standing->activeSelf());
        EXPECT_FALSE(ranOut->activeSelf());
        EXPECT_EQ(textOf(standing), c.reason);
    }
}

TEST(ResultPanelsTest, OnlyAWinPlaysTheConfettiOverTheCanvasInFrontOfTheCamera) {
    for (const char* replay : {"level1-win", "level5-win", "level8-win", "level1-lose", "level8-lose"}) {
        SCOPED_TRACE(replay);
        ProcessState::reset();
        RunReport report = play(replay, "en");
        auto confetti = World::get().find("Confetti");
        ASSERT_TRUE(confetti);
        auto effect = confetti->getComponent<ParticleEffect>();
        ASSERT_TRUE(effect);
        EXPECT_TRUE(effect->drawOverCanvas);
        ASSERT_EQ(effect->isAlive(), report.levelComplete) << "still falling at the replay's end after a win only";
        Camera* camera = Camera::main();
        ASSERT_TRUE(camera);
        Vec3 eye = camera->transform().position(), forward = camera->transform().forward();
        for (const Particle& p : effect->particles()) ASSERT_GT(dot(p.position - eye, forward), 1.0f);
    }
}

}  // namespace
}  // namespace quiver
