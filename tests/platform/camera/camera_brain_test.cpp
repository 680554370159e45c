/*
 * Checks how the camera brain picks one live camera and turns it into a view. Each test builds
 * rigs with makeCamera, advances time with runFrames and then reads the brain, because the choice,
 * the blend progress and the pipeline runs are worked out during a frame, not when a field is set.
 * All tests reach the same brain through its singleton, so a test that depends on the default
 * blend length sets defaultBlend itself. PipelineCount reveals which cameras were really computed,
 * and SetsPriority changes a priority from inside a running frame.
 */
#include "platform/camera/camera_brain.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/camera/camera_extension.h"
#include "platform/core/process_state.h"
#include "platform/core/world.h"
#include "platform/engine/engine.h"
#include "support/recorder.h"

namespace quiver {
namespace {

using test::runFrames;

// Counts the pipelines run on its camera (one Body call each).
class PipelineCount : public CameraExtensionBehaviour<PipelineCount> {
public:
    int runs = 0;
    void postPipelineStage(VirtualCamera&, CameraStage stage, CameraState&, float) override {
        // Counting a single stage makes runs equal the number of pipeline runs; counting every
        // call would add one per stage.
        if (stage == CameraStage::Body) ++runs;
    }
};

// Sets a camera's priority from its every-frame step, as the run's triggers do.
class SetsPriority : public Behaviour<SetsPriority> {
public:
    Ref<VirtualCamera> camera;
    int priority = 0;
    void everyFrame() override {
        if (camera) camera->priority = priority;
        // One write is enough. If this step stayed enabled it would put the camera back to 0 every
        // frame and undo the priority of 11 that the test sets later.
        setEnabled(false);
    }
};

class CameraBrainTest : public testing::Test {
public:  // the case table's makers use it
    CameraBrain& brain = CameraBrain::get();

    // The priority is set after the component is added but before any frame runs, so the brain
    // first chooses with the requested value. An empty parent puts the rig at the root.
    Ref<VirtualCamera> makeCamera(const std::string& name, int priority, Vec3 position = {},
                                  Ref<SceneObject> parent = {}) {
        auto rig = World::get().create(name, parent);
        rig->transform().setPosition(position);
        auto camera = rig->addComponent<VirtualCamera>();
        camera->priority = priority;
        return camera;
    }
    // Gives "none" when no camera is live, so a test can compare names without checking the
    // reference first. During a blend this is already the incoming camera.
    std::string liveName() const {
        auto live = brain.liveCamera();
        return live ? live->sceneObject().name : "none";
    }
};

TEST_F(CameraBrainTest, LoweringTheLiveCamerasPriorityHandsTheViewOverInTheSameFrame) {
    auto first = makeCamera("first", 20);
    makeCamera("second", 10);
    runFrames(1);
    EXPECT_EQ(liveName(), "first");
    // The drop to 0 happens within the next frame, not ahead of it. "second" can be live at the
    // end of that frame only if the brain chooses after the every-frame steps.
    auto lowering = World::get().create("finish")->addComponent<SetsPriority>();
    lowering->camera = first;
    lowering->priority = 0;
    runFrames(1);
    EXPECT_EQ(liveName(), "second");
    // 11 is just above the 10 of "second", so the view goes back.
    first->priority = 11;
    runFrames(1);
    EXPECT_EQ(liveName(), "first");
}

TEST_F(CameraBrainTest, OnATieTheMostRecentlyActivatedCameraIsLive) {
    auto a = makeCamera("a", 10);
    auto b = makeCamera("b", 10);
    runFrames(1);
    EXPECT_EQ(liveName(), "b");
    // Switching the object off and on counts as a new activation, which puts "a" ahead of "b"
    // although "b" was created later.
    a->sceneObject().setActive(false);
    a->sceneObject().setActive(true);
    runFrames(1);
    EXPECT_EQ(liveName(), "a");
    // Toggling only the component counts as well, so both ways of activating a camera renew its
    // place in the tie.
    b->setEnabled(false);
    b->setEnabled(true);
    runFrames(1);
    EXPECT_EQ(liveName(), "b");
}

// Each case offers a camera that would win on priority, 50 against 1, but is ruled out in one
// particular way. It must neither become live nor have its pipeline run.
TEST_F(CameraBrainTest, ACameraThatIsNotALiveCandidateIsNeverChosen) {
    struct Case {
        const char* name;
        std::function<Ref<VirtualCamera>(CameraBrainTest&)> makeUnavailable;
    };
    const Case cases[] = {
        {"component disabled",
         [](CameraBrainTest& t) {
             auto c = t.makeCamera("top", 50);
             c->setEnabled(false);
             return c;
         }},
        {"object inactive",
         [](CameraBrainTest& t) {
             auto c = t.makeCamera("top", 50);
             c->sceneObject().setActive(false);
             return c;
         }},
        {"parent inactive",
         [](CameraBrainTest& t) {
             auto parent = World::get().create("parent");
             auto c = t.makeCamera("top", 50, {}, parent);
             // Only the parent is switched off; the camera's own object and component keep their
             // settings, so the check has to take ancestors into account.
             parent->setActive(false);
             return c;
         }},
        {"on a template",
         [](CameraBrainTest&) { return World::get().createTemplate("top")->addComponent<VirtualCamera>(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left, so that its "low" and "top" cameras do not compete
        // in this one.
        ProcessState::reset();
        makeCamera("low", 1);
        auto unavailable = c.makeUnavailable(*this);
        // Needed for the template case, whose camera is not built by makeCamera and so has not
        // been given the 50 yet.
        unavailable->priority = 50;
        auto count = unavailable->sceneObject().addComponent<PipelineCount>();
        runFrames(3);
        EXPECT_EQ(liveName(), "low");
        EXPECT_EQ(count->runs, 0);
    }
}

// A run nobody watches skips the cameras altogether, and picks them up again where they stand.
TEST_F(CameraBrainTest, FramesWithoutTheViewRunNoCameraUntilItIsComputedAgain) {
    auto camera = makeCamera("only", 10);
    auto count = camera->sceneObject().addComponent<PipelineCount>();
    Engine::get().setViewComputed(false);
    runFrames(3);
    EXPECT_EQ(liveName(), "none");
    EXPECT_EQ(count->runs, 0);
    Engine::get().setViewComputed(true);
    runFrames(2);
    EXPECT_EQ(liveName(), "only");
    // Two frames with the view on give two runs; the three skipped frames are not made up
    // afterwards.
    EXPECT_EQ(count->runs, 2);
}

// The blend starts at progress 0 in the frame that switches, so a 1 second blend at 0.25 s per
// frame takes that frame plus four more. Cameras 8 apart on x make the weight readable from the
// position: at progress 1/4 the weight is 0.15625 and x is 1.25.
TEST_F(CameraBrainTest, ASwitchBlendsWithEaseInOutAndWritesTheOutput) {
    brain.defaultBlend = 1;
    auto mainCamera = World::get().create("Main Camera");
    brain.setOutput(mainCamera);
    auto from = makeCamera("from", 20, {0, 2, 0});
    auto to = makeCamera("to", 10, {8, 2, 0});
    to->transform().setRotation(Quat::euler(0, 90, 0));
    runFrames(1, 0.25f);
    EXPECT_EQ(brain.viewPosition(), (Vec3{0, 2, 0})) << "the first camera cuts in";

    from->priority = 0;
    // Progress 0, 1/4, 1/2, 3/4, 1 eased by 3t^2 - 2t^3.
    const float weights[] = {0, 0.15625f, 0.5f, 0.84375f, 1};
    for (int k = 0; k < 5; ++k) {
        runFrames(1, 0.25f);
        SCOPED_TRACE(testing::Message() << "update " << k << " of the blend");
        EXPECT_EQ(liveName(), "to");
        EXPECT_NEAR(brain.viewPosition().x, 8 * weights[k], 1e-4f);
        // The update that reaches progress 1 also ends the blend, so isBlending is already false
        // at k = 4.
        EXPECT_EQ(brain.isBlending(), k < 4);
        // The output object is moved in the same frame as the view, without lagging one behind.
        EXPECT_EQ(mainCamera->transform().position(), brain.viewPosition());
    }
    // A turn of 90 degrees about y takes +z to +x, so the finished blend must show the orientation
    // of "to".
    Vec3 forward = brain.viewOrientation() * Vec3{0, 0, 1};
    EXPECT_NEAR(forward.x, 1, 1e-5f);

    to->priority = 0;
    from->priority = 5;
    // The three frames stand at progress 0, 1/4 and 1/2. Half of the 90 degree turn is 45, which
    // makes x and z of the forward vector both sqrt(0.5).
    runFrames(3, 0.25f);  // halfway back
    forward = mainCamera->transform().forward();
    EXPECT_NEAR(forward.x, std::sqrt(0.5f), 1e-4f) << "orientations blend too";
    EXPECT_NEAR(forward.z, std::sqrt(0.5f), 1e-4f);
}

// A negative blendIn falls back to defaultBlend, zero cuts, and a positive value is the length in
// seconds. With frames of 0.25 s, -1 gives 2 / 0.25 = 8 further updates, and 0.5 gives 2.
TEST_F(CameraBrainTest, TheIncomingCameraMayNameItsOwnBlend) {
    struct Case {
        float blendIn;
        int updatesBlending;  // of 0.25 s each, after the switch's own
    };
    const Case cases[] = {{-1, 8}, {0.5f, 2}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blendIn);
        ProcessState::reset();
        brain.defaultBlend = 2;
        auto from = makeCamera("from", 20, {0, 0, 0});
        auto to = makeCamera("to", 10, {8, 0, 0});
        to->blendIn = c.blendIn;
        runFrames(1, 0.25f);
        from->priority = 0;
        runFrames(1, 0.25f);
        int blending = 0;
        // The limit of 20 keeps a blend that never ends from hanging the test; the count then
        // fails the comparison below.
        while (brain.isBlending() && blending < 20) {
            runFrames(1, 0.25f);
            ++blending;
        }
        EXPECT_EQ(blending, c.updatesBlending);
        EXPECT_EQ(brain.viewPosition(), (Vec3{8, 0, 0}));
    }
}

// While it can still be chosen, the outgoing camera goes on following its target during the blend.
// Once disabled it is no longer computed, and the blend carries on from the last state it had.
TEST_F(CameraBrainTest, TheOutgoingCameraRunsDuringTheBlendWhileItIsStillACandidate) {
    brain.defaultBlend = 1;
    auto target = World::get().create("arrow");
    auto outgoing = makeCamera("outgoing", 20);
    outgoing->follow = target;
    auto incoming = makeCamera("incoming", 10, {0, 0, 0});
    auto outgoingRuns = outgoing->sceneObject().addComponent<PipelineCount>();
    auto incomingRuns = incoming->sceneObject().addComponent<PipelineCount>();
    runFrames(1, 0.25f);
    EXPECT_EQ(outgoingRuns->runs, 1);
    EXPECT_EQ(incomingRuns->runs, 0) << "a standby camera is not computed";

    outgoing->priority = 0;
    target->transform().setPosition({4, 0, 0});
    runFrames(3, 0.25f);  // the switch, then halfway: the view is the mean of both
    EXPECT_NEAR(brain.viewPosition().x, 2, 1e-4f);
    outgoing->setEnabled(false);
    target->transform().setPosition({40, 0, 0});
    runFrames(1, 0.25f);
    // At progress 3/4 the outgoing share is 0.15625, giving 4 * 0.15625 = 0.625. Had the camera
    // still followed the target to 40, x would be 6.25.
    EXPECT_NEAR(brain.viewPosition().x, 4 * (1 - 0.84375f), 1e-4f) << "its last state, frozen";
    runFrames(3, 0.25f);
    // One run alone and three in the blend before it was disabled. The incoming camera ran in each
    // of the 3 + 1 + 3 frames since the switch.
    EXPECT_EQ(outgoingRuns->runs, 4);
    EXPECT_EQ(incomingRuns->runs, 7);
}

TEST_F(CameraBrainTest, ACameraReplacingADestroyedOneCutsAndWithNoneTheViewStays) {
    auto old = makeCamera("old", 10, {5, 5, 5});
    runFrames(1);
    // With the old camera gone there is nothing to blend from, so the next one cuts in even at a
    // lower priority.
    World::get().destroyImmediate(old->object());
    auto next = makeCamera("next", 1, {1, 2, 3});
    runFrames(1);
    EXPECT_EQ(liveName(), "next");
    EXPECT_FALSE(brain.isBlending());
    EXPECT_EQ(brain.viewPosition(), (Vec3{1, 2, 3}));

    next->sceneObject().setActive(false);
    runFrames(1);
    EXPECT_EQ(liveName(), "none");
    EXPECT_EQ(brain.viewPosition(), (Vec3{1, 2, 3}));
}

}  // namespace
}  // namespace quiver
