/*
 * Runs the level scene's interface: it labels the level on load, tints the enemies on the first
 * frame and switches scenes on button presses. A verdict of the run arrives through the static
 * show hook and ends in raise, which activates the panel and adds an entrance that everyFrame then
 * steps. Two saved counters drive progress: "level" decides how the next scene is chosen, while
 * "levelnumber" is only the number on the label.
 */
#include "presentation/canvas_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "host/ad_manager.h"
#include "platform/core/instance.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_list.h"
#include "platform/core/settings.h"
#include "platform/core/time.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"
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

// The colour a canvas graphic draws with; none for a component that draws none.
Color* colourOf(Component& c) {
    if (auto* image = dynamic_cast<Image*>(&c)) return &image->color;
    if (auto* raw = dynamic_cast<RawImage*>(&c)) return &raw->color;
    if (auto* text = dynamic_cast<Text*>(&c)) return &text->color;
    if (auto* label = dynamic_cast<RichTextLabel*>(&c)) return &label->color;
    return nullptr;
}

void addTints(const SceneObject& object, bool descendants, std::vector<Ref<Component>>& out) {
    for (auto& c : descendants ? object.getComponentsInChildren<Component>(true) : object.getComponents<Component>())
        if (colourOf(*c)) out.push_back(c);
}

// Eases: smooth in and out; fast out with an overshoot that settles at 1.
float smooth(float t) { return t * t * (3 - 2 * t); }
float overshoot(float t) {
    constexpr float c = 1.70158f;
    float u = t - 1;
    return 1 + (c + 1) * u * u * u + c * u * u;
}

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
    tintEnemiesOnce();
    // Unscaled time keeps a panel coming in even while game time is slowed or stopped. Entrances
    // that have ended stay in the list, and their step returns at once.
    for (auto& entrance : entrances_) entrance.step(Time::unscaledDeltaTime());
}

void CanvasManager::tintEnemiesOnce() {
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
    // One draw serves both lists, so all enemies of a scene share a colour. An enemy that cannot
    // be tinted is reported and the loop goes on to the next.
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
    // With 5 scenes last is 4: at level 3 the scene after the active one loads, while at level 4
    // or above the draw gives 0 to 3. The level is read before the counters are raised, so the
    // choice rests on the level just played.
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
    auto& canvas = live(instance);
    canvas.raise(required(canvas.levelCompletePanel, "CanvasManager.levelCompletePanel"));
}

void CanvasManager::showLevelFail() {
    auto& canvas = live(instance);
    canvas.raise(required(canvas.levelFailPanel, "CanvasManager.levelFailPanel"));
}

void CanvasManager::raise(SceneObject& panel) {
    // A repeated verdict must stop here: starting again in mid-entrance would record the
    // half-faded colours and shifted layout as the authored ones.
    if (panel.activeSelf()) return;
    panel.setActive(true);
    entrances_.emplace_back().start(panel);
}

// ---- a result panel's entrance ----------------------------------------------

void PanelEntrance::start(SceneObject& panel) {
    // Whatever the panel holds now is taken as authored, so this has to run before any pose has
    // touched it.
    dimming_.clear();
    parts_.clear();
    std::vector<Ref<Component>> found;
    // Only the panel's own graphics count as dimming; those of its children belong to the parts
    // and fade on the later schedule.
    addTints(panel, false, found);
    for (auto& c : found) dimming_.push_back({c, *colourOf(*c)});
    for (auto& child : panel.children()) {
        Part part;
        part.layout = child->getComponent<RectLayout>();
        // A child without a RectLayout keeps its place and only fades.
        if (part.layout) {
            part.position = part.layout->anchoredPosition;
            part.size = part.layout->sizeDelta;
        }
        found.clear();
        // Graphics at any depth fade with their direct child, but only that child's own layout is
        // moved and sized.
        addTints(*child, true, found);
        for (auto& c : found) part.tints.push_back({c, *colourOf(*c)});
        parts_.push_back(std::move(part));
    }
    elapsed_ = 0;
    running_ = true;
    // Posing in the same call that activated the panel keeps the full authored look from showing
    // before the first step.
    pose(0);
}

bool PanelEntrance::step(float seconds) {
    if (!running_) return false;
    elapsed_ += seconds;
    // The cap makes a long frame land exactly on 1, which is the pose that restores the authored
    // values and stops the entrance.
    float t = std::min(1.0f, elapsed_ / kSeconds);
    pose(t);
    running_ = t < 1;
    return running_;
}

void PanelEntrance::pose(float t) {
    auto fade = [](const std::vector<Tint>& tints, float amount) {
        // Only alpha is written, as a share of the authored alpha, so a half-transparent graphic
        // ends half-transparent. A graphic that no longer exists is skipped.
        for (auto& tint : tints)
            if (tint.graphic) colourOf(*tint.graphic)->a = tint.authored.a * amount;
    };
    fade(dimming_, t < 1 ? smooth(t) : 1);
    constexpr float kContentFrom = kContentDelay / kSeconds;
    // The content's own progress: kContentFrom is 0.15 / 0.5 = 0.3, so u stays 0 until t = 0.3 and
    // is 0.5 at t = 0.65. There eased is about 1.088, which makes the scale about 1.013 and puts
    // the content some 79 units above its place before it settles back.
    float u = t < 1 ? std::max(0.0f, t - kContentFrom) / (1 - kContentFrom) : 1;
    float eased = u < 1 ? overshoot(u) : 1;
    float scale = kStartScale + (1 - kStartScale) * eased;
    Vec2 rise{0, -kRise * (1 - eased)};
    // Content is fully opaque from u = 0.4 on, well before it stops moving.
    float shown = u < 1 ? std::min(1.0f, 2.5f * u) : 1;
    for (auto& part : parts_) {
        if (part.layout) {
            // Computed from the recorded values on each pose rather than from the last pose, so
            // rounding does not build up.
            part.layout->anchoredPosition = part.position * scale + rise;
            part.layout->sizeDelta = part.size * scale;
        }
        fade(part.tints, shown);
    }
}

void CanvasManager::showPanel(RunCues::Panel panel) {
    // Any value other than LevelComplete raises the fail panel.
    if (panel == RunCues::Panel::LevelComplete) showLevelComplete();
    else showLevelFail();
}

}  // namespace quiver
