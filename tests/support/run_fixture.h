/*
 * Builds a small playable level in code, so run tests need no scene file. The constructor creates
 * the objects and wires their references inside one batch, then by default runs a frame; tests
 * afterwards change the public handles and call the components directly. Enemies and the sound
 * player are not part of the level: static helpers make them on request. Everything lives in the
 * shared World, and the fixture holds only handles to it.
 */
#pragma once
// A minimal level built in code: run record with an arrow template, swarm
// owner, runner and count label, canvas with its panels, and a sound player.

#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/headless_audio_device.h"
#include "platform/core/world.h"
#include "platform/physics/rigid_body.h"
#include "presentation/audio_manager.h"
#include "presentation/canvas_manager.h"
#include "run/adder.h"
#include "run/follow_arrows.h"
#include "run/game_manager.h"
#include "run/player_arrow.h"
#include "support/recorder.h"

namespace quiver::test {

// The clips the headless audio device has started, in order.
inline std::vector<std::string> cuesPlayed() {
    // Without an active headless device the list is empty, the same as when nothing has been
    // played.
    std::vector<std::string> names;
    if (auto* device = HeadlessAudioDevice::active())
        for (auto& s : device->starts()) names.push_back(s.clip->name);
    return names;
}

struct RunFixture {
    Ref<SceneObject> arrowTemplate;
    Ref<GameManager> record;
    Ref<Adder> adder;
    Ref<PlayerArrow> runner;
    Ref<FollowArrows> label;
    Ref<CanvasManager> canvas;
    Ref<SceneObject> hitTemplate;
    std::vector<Ref<VirtualCamera>> cameras;

    // Builds the level with `startArrows` arrows placed by the scene, loads it and runs its first frame.
    explicit RunFixture(int startArrows = 0, bool runFirstFrame = true) {
        auto& w = World::get();
        {
            // The batch closes at the end of this block, when all the references below are filled
            // in and before the first frame runs.
            World::Batch batch;
            arrowTemplate = w.createTemplate("Arrow");
            arrowTemplate->transform().setLocalRotation(Quat::euler(0, 0, 90));
            record = w.create("GameManager")->addComponent<GameManager>();
            record->arrowPrefab = arrowTemplate;
            // Tests count on this number: one final contact leaves 1.
            record->finalEnemyCount = 2;
            hitTemplate = w.createTemplate("Hit");
            record->hitParticle = hitTemplate->addComponent<ParticleEffect>();
            for (int i = 0; i < 2; ++i) {
                auto cam = w.create("TriggerCamera" + std::to_string(i))->addComponent<VirtualCamera>();
                // The priorities fall in list order, 20 and then 19, so the first camera ranks
                // highest.
                cam->priority = 20 - i;
                cameras.push_back(cam);
            }
            record->TriggerCameras = cameras;
            auto swarm = w.create("Swarm");
            adder = swarm->addComponent<Adder>();
            for (int i = 0; i < startArrows; ++i) {
                // Each arrow is both a child of the swarm and an entry in the owner's list, in the
                // same order: a0 at local x 0, a1 at 1, and so on. Code that walks the children
                // and code that walks the list then see the same arrows.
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
            // Both panels start inactive, so one found active later was raised by the run.
            complete->setActive(false);
            fail->setActive(false);
            canvas = canvasObject->addComponent<CanvasManager>();
            canvas->levelNumberText = levelText;
            canvas->levelCompletePanel = complete;
            canvas->levelFailPanel = fail;
        }
        // A caller that passes false can add or rewire objects first, as FeedbackFixture does with
        // the count label's text, and then run the first frame itself.
        if (runFirstFrame) runFrames(1);
    }

    // An enemy as levels have them: rigid body, animator with "Fall", hit marks at child path 1/0/2/0/0/0.
    static Ref<SceneObject> makeEnemy(const std::string& tag, Vec3 at = {}, int marks = 4) {
        auto& w = World::get();
        auto enemy = w.create(tag);
        enemy->tag = tag;
        enemy->transform().setPosition(at);
        enemy->addComponent<RigidBody>();
        auto animator = enemy->addComponent<Animator>();
        animator->clips.push_back({"Fall", {{0, {}, {}}, {0.5f, {0, -1, 0}, {}}}});
        Ref<SceneObject> node = enemy;
        // Each level gets just enough children to reach its index, named by their position. Index
        // 1 creates n0 and n1 and steps into n1, index 0 creates n0 there, index 2 creates n0 to
        // n2, and so on down to the node that holds the marks.
        for (size_t index : {1, 0, 2, 0, 0, 0}) {
            while (node->childCount() <= index) w.create("n" + std::to_string(node->childCount()), node);
            node = node->child(index);
        }
        // The marks start inactive, so a test can tell which ones a hit has switched on.
        for (int m = 0; m < marks; ++m) w.create("mark" + std::to_string(m), node)->setActive(false);
        return enemy;
    }
    // This is the path makeEnemy builds, written as names, so the two must change together. It
    // returns the parent of the marks, not a mark.
    static Ref<SceneObject> hitMarks(Ref<SceneObject> enemy) { return enemy->findChild("n1/n0/n2/n0/n0/n0"); }

    // A sound player with short clips on a kept object.
    static Ref<AudioManager> makeAudio() {
        // The batch stays open until the function returns, by which time the source and the three
        // clips are set.
        auto o = World::get().create("AudioManager");
        World::Batch batch;
        auto m = o->addComponent<AudioManager>();
        m->audioSource = o->addComponent<AudioSource>();
        // The loop goes over the addresses of the three clip fields, so it can fill each one and
        // also pick its name by comparing addresses. These names are what cuesPlayed returns.
        for (auto* clip : {&m->rotationSound, &m->levelComplete, &m->levelFail}) {
            auto c = std::make_shared<AudioClip>();
            c->name = clip == &m->rotationSound ? "tap" : clip == &m->levelComplete ? "complete" : "fail";
            c->sampleRate = 1000;
            c->channels = 1;
            // 100 samples at 1000 per second on one channel make 0.1 s of silence.
            c->samples.assign(100, 0);
            *clip = c;
        }
        return m;
    }

    std::vector<std::string> arrowNames() const {
        std::vector<std::string> names;
        // A handle whose object is gone tests false and is listed as "(dead)", so the other names
        // keep their places in the list.
        for (auto& a : adder->arrows) names.push_back(a ? a->name : "(dead)");
        return names;
    }
};

}  // namespace quiver::test
