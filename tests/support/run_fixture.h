#pragma once
// A minimal level built in code: run record with an arrow template, swarm
// owner, runner and count label, canvas with its panels, and a sound player.

#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "presentation/audio_manager.h"
#include "presentation/canvas_manager.h"
#include "run/adder.h"
#include "run/follow_arrows.h"
#include "run/game_manager.h"
#include "run/player_arrow.h"
#include "support/recorder.h"

namespace quiver::test {

struct RunFixture {
    Ref<SceneObject> arrowTemplate;
    Ref<GameManager> record;
    Ref<Adder> adder;
    Ref<PlayerArrow> runner;
    Ref<FollowArrows> label;
    Ref<CanvasManager> canvas;

    // Builds the level with `startArrows` arrows placed by the scene, loads it and runs its first frame.
    explicit RunFixture(int startArrows = 0, bool runFirstFrame = true) {
        auto& w = World::get();
        {
            World::Batch batch;
            arrowTemplate = w.createTemplate("Arrow");
            arrowTemplate->transform().setLocalRotation(Quat::euler(0, 0, 90));
            record = w.create("GameManager")->addComponent<GameManager>();
            record->arrowPrefab = arrowTemplate;
            auto swarm = w.create("Swarm");
            adder = swarm->addComponent<Adder>();
            for (int i = 0; i < startArrows; ++i) {
                auto arrow = w.create("a" + std::to_string(i), swarm);
                arrow->transform().setLocalPosition({float(i), 0, 0});
                adder->arrows.push_back(arrow);
            }
            runner = w.create("Runner")->addComponent<PlayerArrow>();
            runner->minX = -2;
            runner->maxX = 2;
            runner->dragSpeed = 1;
            auto labelObject = w.create("CountLabel");
            label = labelObject->addComponent<FollowArrows>();
            label->arrowCountText = labelObject->addComponent<RichTextLabel>();
            auto canvasObject = w.create("Canvas");
            auto levelText = w.create("Level", canvasObject)->addComponent<RichTextLabel>();
            auto complete = w.create("LevelComplete", canvasObject);
            auto fail = w.create("LevelFail", canvasObject);
            complete->setActive(false);
            fail->setActive(false);
            canvas = canvasObject->addComponent<CanvasManager>();
            canvas->levelNumberText = levelText;
            canvas->levelCompletePanel = complete;
            canvas->levelFailPanel = fail;
        }
        if (runFirstFrame) runFrames(1);
    }

    std::vector<std::string> arrowNames() const {
        std::vector<std::string> names;
        for (auto& a : adder->arrows) names.push_back(a ? a->name : "(dead)");
        return names;
    }
};

}  // namespace quiver::test
