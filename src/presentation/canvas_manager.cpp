#include "presentation/canvas_manager.h"

#include <limits>
#include <string>

#include "host/ad_manager.h"
#include "platform/core/instance.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_list.h"
#include "platform/core/settings.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "presentation/level_loader.h"
#include "run/game_manager.h"
#include "run/run_cues.h"

namespace quiver {

namespace {

// Tints the first own material of the enemy's model (its first child's
// skinned-mesh renderer); returns why it could not, or "" when done.
std::string tintModel(const Ref<SceneObject>& enemy, Color color) {
    if (!enemy) return "an enemy listed by the run record no longer exists";
    auto model = enemy->child(0);
    if (!model) return "enemy '" + enemy->name + "' has no child carrying its model";
    auto skin = model->getComponent<SkinnedMeshRenderer>();
    if (!skin) return "enemy '" + enemy->name + "': child '" + model->name + "' has no SkinnedMeshRenderer";
    auto& materials = skin->materials();
    if (materials.empty()) return "enemy '" + enemy->name + "': its SkinnedMeshRenderer has no material";
    materials.front()->setColor("_Color", color);
    return "";
}

void reportUntinted(const std::string& why) { Log::error("enemy tint: " + why); }

// A counter one step on, staying at the most an int holds.
int oneMore(int counter) { return counter < std::numeric_limits<int>::max() ? counter + 1 : counter; }

}  // namespace

void CanvasManager::onLoad() {
    instance = selfAs<CanvasManager>();
    RunCues::showHook = showPanel;
    int levelNumber = Settings::get().getInt("levelnumber", 1);
    required(levelNumberText, "CanvasManager.levelNumberText").text = "- " + std::to_string(levelNumber);
}

void CanvasManager::everyFrame() {
    if (once) return;
    // Set first, so that a scene without a run record reports it once rather than every frame.
    once = true;
    if (colors.empty()) {
        auto& record = live(GameManager::instance);
        size_t untinted = record.enemies.size() + record.Finalenemies.size();
        if (untinted)
            reportUntinted("CanvasManager.colors is empty; enemies left as authored: " + std::to_string(untinted));
        return;
    }
    int index = Random::range(0, int(colors.size()));
    Log::write(std::to_string(index));
    auto& record = live(GameManager::instance);
    for (auto* list : {&record.enemies, &record.Finalenemies})
        for (auto& enemy : *list)
            if (auto why = tintModel(enemy, colors[size_t(index)]); !why.empty()) reportUntinted(why);
}

void CanvasManager::NextButtonPress() {
    auto& settings = Settings::get();
    auto& scenes = SceneList::get();
    int last = scenes.count() - 1;
    // The random phase draws from 0 to last - 1: the start-up scene forwards to the last one.
    int level = savedLevel();
    int target = level < last ? scenes.activeIndex() + 1 : Random::range(0, last);
    scenes.load(target);
    // One write for both: a crash leaves them both old or both new.
    settings.setInts({{"level", oneMore(level)}, {"levelnumber", oneMore(settings.getInt("levelnumber", 1))}});
}

void CanvasManager::RetryButton() {
    auto& scenes = SceneList::get();
    scenes.load(scenes.activeIndex());
}

void CanvasManager::YinsiBtn() { live(ADManager::_instance).yizc(); }

void CanvasManager::privacyPolicyy() {}

void CanvasManager::showLevelComplete() {
    required(live(instance).levelCompletePanel, "CanvasManager.levelCompletePanel").setActive(true);
}

void CanvasManager::showLevelFail() {
    required(live(instance).levelFailPanel, "CanvasManager.levelFailPanel").setActive(true);
}

void CanvasManager::showPanel(RunCues::Panel panel) {
    if (panel == RunCues::Panel::LevelComplete) showLevelComplete();
    else showLevelFail();
}

}  // namespace quiver
