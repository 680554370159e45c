#pragma once
// What must hold after every frame of a level, whatever the player touches.
// The soak (quiver_soak) checks it frame by frame:
// - no step ended with an error: every "ERROR" line is a violation, since on
//   shipped content the engine guards nothing that should ever throw, and a
//   service's error line (a missing asset, a failed save) is a fault too;
// - the swarm's list (Adder.instance's arrows) holds only live arrows, apart
//   from dead entries that the scene itself placed there;
// - every count label (FollowArrows) shows the list's size;
// - a result panel once shown stays shown until the scene changes;
// - the saved counters "level" and "levelnumber" never fall.
// A new scene is recognised by a new Adder.instance or CanvasManager.instance.

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "presentation/canvas_manager.h"
#include "run/adder.h"
#include "run/follow_arrows.h"

namespace quiver::reliability {

class RunInvariants {
public:
    // The world after a frame, with the log lines written during it; what broke, empty when all holds.
    std::vector<std::string> check(const std::vector<std::string>& newLogLines) {
        std::vector<std::string> broken;
        for (auto& line : newLogLines)
            if (line.rfind("ERROR", 0) == 0) broken.push_back("log: " + line);
        checkSwarm(broken);
        checkPanels(broken);
        checkCounters(broken);
        return broken;
    }

    // Dead entries that the scenes seen so far placed in the list themselves.
    size_t scenePlacedDeadEntries() const { return scenePlacedDead_; }

private:
    void checkSwarm(std::vector<std::string>& broken) {
        Ref<Adder> adder = Adder::instance.get();
        if (!adder) return;
        auto& arrows = adder->arrows;
        if (adder != swarm_) {  // a new scene: what is dead now is the scene's own
            swarm_ = adder;
            placedDead_.clear();
            for (auto& a : arrows)
                if (!a) placedDead_.push_back(a);
            scenePlacedDead_ += placedDead_.size();
            return;  // no frame step of the new scene has run yet
        }
        for (size_t i = 0; i < arrows.size(); ++i)
            if (!arrows[i] && std::find(placedDead_.begin(), placedDead_.end(), arrows[i]) == placedDead_.end())
                broken.push_back("Adder.arrows[" + std::to_string(i) + "] is a dead arrow");
        std::string size = std::to_string(arrows.size());
        for (auto& c : World::get().componentsInOrder()) {
            auto* label = dynamic_cast<FollowArrows*>(c.get());
            if (!label || !label->isActiveAndEnabled() || !label->arrowCountText) continue;
            if (label->arrowCountText->text != size)
                broken.push_back("the count label shows " + label->arrowCountText->text + " for " + size + " arrows");
        }
    }

    void checkPanels(std::vector<std::string>& broken) {
        Ref<CanvasManager> canvas = CanvasManager::instance.get();
        if (!canvas) return;
        if (canvas != canvas_) {
            canvas_ = canvas;
            completeShown_ = failShown_ = false;
        }
        checkPanel(canvas->levelCompletePanel, completeShown_, "level-complete", broken);
        checkPanel(canvas->levelFailPanel, failShown_, "level-fail", broken);
    }

    static void checkPanel(const Ref<SceneObject>& panel, bool& wasShown, const char* name,
                           std::vector<std::string>& broken) {
        bool shown = panel && panel->activeInHierarchy();
        if (wasShown && !shown) broken.push_back(std::string("the ") + name + " panel was hidden again");
        wasShown = wasShown || shown;
    }

    void checkCounters(std::vector<std::string>& broken) {
        auto& settings = Settings::get();
        checkCounter("level", settings.getInt("level", 1), level_, broken);
        checkCounter("levelnumber", settings.getInt("levelnumber", 1), levelNumber_, broken);
    }

    static void checkCounter(const char* key, int now, int& highest, std::vector<std::string>& broken) {
        if (highest != kNotSeen && now < highest)
            broken.push_back(std::string("\"") + key + "\" fell from " + std::to_string(highest) + " to " +
                             std::to_string(now));
        highest = std::max(highest, now);
    }

    static constexpr int kNotSeen = -2147483647 - 1;
    Ref<Adder> swarm_;
    std::vector<Ref<SceneObject>> placedDead_;
    size_t scenePlacedDead_ = 0;
    Ref<CanvasManager> canvas_;
    bool completeShown_ = false;
    bool failShown_ = false;
    int level_ = kNotSeen;
    int levelNumber_ = kNotSeen;
};

}  // namespace quiver::reliability
