// Taps reach canvas buttons through real frames: touches fed as raw finger
// events, sampled by the engine, delivered by the canvas's every-frame step.

#include "platform/ui/ui_events.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/screen.h"
#include "support/recorder.h"

namespace quiver {
namespace {

using test::runFrames;

// A 540 x 960 screen (canvas scale 0.5); each button is 400 x 200 canvas units
// at the centre, so {170, 430, 200, 100} on the screen.
constexpr Vec2 kInside{270, 480};
// Left of the button's x range, 170 to 370, and below its y range, 430 to 530, so it misses on
// both axes.
constexpr Vec2 kOutside{50, 50};

// Sets the screen size before the canvas is created, since the points above hold for a 540 x 960
// screen. Touches go straight to the engine's input and take effect as frames run.
class UiEventsTest : public testing::Test {
protected:
    void SetUp() override {
        Screen::setSize(540, 960);
        canvas_ = World::get().create("Canvas");
        canvas_->addComponent<Canvas>();
    }

    // Builds a button that appends its name to `clicks` when clicked. The callback holds the list
    // by reference, so the list must outlive any click on the button; the name is held by copy.
    // Without a parent the button goes under the fixture's canvas, after those added before it,
    // which puts it on top of them.
    Ref<Button> addButton(const std::string& name, std::vector<std::string>& clicks, Ref<SceneObject> parent = {}) {
        auto o = World::get().create(name, parent ? parent : canvas_);
        o->addComponent<RectLayout>()->sizeDelta = {400, 200};
        auto button = o->addComponent<Button>();
        button->targetGraphic = o->addComponent<Image>();
        button->onClick.push_back(Callback::closure([&clicks, name] { clicks.push_back(name); }));
        return button;
    }

    static void down(Vec2 p, int64_t finger = 1) { Engine::get().input().fingerDown(finger, p); }
    static void up(Vec2 p, int64_t finger = 1) { Engine::get().input().fingerUp(finger, p); }
    // Runs a frame after each event, so the press and the release are seen in different frames. On
    // return the click has been delivered and the clicks list can be read.
    static void tap(Vec2 p) {
        down(p);
        runFrames(1);
        up(p);
        runFrames(1);
    }

    Ref<SceneObject> canvas_;
};

TEST_F(UiEventsTest, ATapInsideClicksOnceWhenTheTouchEnds) {
    std::vector<std::string> clicks;
    addButton("play", clicks);
    down(kInside);
    runFrames(1);
    EXPECT_TRUE(clicks.empty()) << "nothing on touch down";
    // The finger slides but stays within the button (x 170 to 370, y 430 to 530), so it is still a
    // tap: what counts is where the touch begins and ends, not that it keeps still.
    Engine::get().input().fingerMove(1, {300, 500});
    runFrames(1);
    up({300, 500});
    // Frames beyond the one that delivers the release would show a click that was repeated.
    runFrames(3);
    EXPECT_EQ(clicks, (std::vector<std::string>{"play"}));
}

TEST_F(UiEventsTest, TouchesThatAreNotTapsOnALiveButtonClickNothing) {
    struct Case {
        const char* what;
        // `to` is where the finger lifts; it is not used when the touch is cancelled.
        Vec2 from, to;
        std::function<void(Ref<Button>)> before;  // applied before the touch goes down
        std::function<void(Ref<Button>)> held;    // applied while the touch is down
        bool cancel;
        bool clicks;
    };
    // Stands in for a hook with nothing to do, so the loop can call both hooks without testing for
    // an empty function.
    auto none = [](Ref<Button>) {};
    // The baseline row does click, which shows that the same steps work when nothing is in the
    // way; without it the other rows would pass even if no touch ever arrived.
    const Case cases[] = {
        {"tap inside (baseline)", kInside, kInside, none, none, false, true},
        {"began inside, ended outside", kInside, kOutside, none, none, false, false},
        {"began outside, ended inside", kOutside, kInside, none, none, false, false},
        {"not interactable", kInside, kInside, [](Ref<Button> b) { b->interactable = false; }, none, false, false},
        {"object inactive", kInside, kInside, [](Ref<Button> b) { b->sceneObject().setActive(false); }, none, false,
         false},
        {"button component disabled", kInside, kInside, [](Ref<Button> b) { b->setEnabled(false); }, none, false,
         false},
        {"made not interactable while held", kInside, kInside, none, [](Ref<Button> b) { b->interactable = false; },
         false, false},
        {"deactivated while held", kInside, kInside, none, [](Ref<Button> b) { b->sceneObject().setActive(false); },
         false, false},
        {"touch cancelled", kInside, kInside, none, none, true, false},
    };
    for (const auto& c : cases) {
        std::vector<std::string> clicks;
        auto button = addButton("b", clicks);
        c.before(button);
        down(c.from);
        // The press must be sampled before `held` runs, or the change would count as made before
        // the touch.
        runFrames(1);
        c.held(button);
        if (c.cancel) Engine::get().input().fingerCancel(1);
        else up(c.to);
        runFrames(2);
        EXPECT_EQ(clicks.size(), c.clicks ? 1u : 0u) << c.what;
        // The next case puts its button in the same place, and this button's callback refers to a
        // list that ends with this pass of the loop, so the button has to go now rather than
        // later.
        World::get().destroyImmediate(button->object());
    }
}

// All the buttons here share one place on the screen, so the order alone decides who gets the tap.
// The steps build on each other: the state left by one is the setting of the next.
TEST_F(UiEventsTest, TheTopmostTakingButtonUnderThePointWins) {
    std::vector<std::string> clicks;
    auto back = addButton("back", clicks);
    auto front = addButton("front", clicks);
    tap(kInside);
    EXPECT_EQ(clicks, (std::vector<std::string>{"front"})) << "later in the hierarchy is on top";

    clicks.clear();
    front->interactable = false;
    tap(kInside);
    EXPECT_EQ(clicks, (std::vector<std::string>{"back"})) << "a button that takes no touches does not block";

    clicks.clear();
    // `front` still takes no touches, so the contest is between `back` and its new child, which
    // overlap fully.
    addButton("child", clicks, back->object());
    tap(kInside);
    EXPECT_EQ(clicks, (std::vector<std::string>{"child"})) << "a child is above its parent";

    clicks.clear();
    auto overlay = World::get().create("Overlay");
    // The new button is the last one created, so it would win if age decided; the order of -1 puts
    // its whole canvas beneath the fixture's.
    overlay->addComponent<Canvas>()->sortingOrder = -1;
    addButton("under", clicks, overlay);
    tap(kInside);
    EXPECT_EQ(clicks, (std::vector<std::string>{"child"})) << "a canvas of lower order is below, though created later";
}

TEST_F(UiEventsTest, EachTapIsDeliveredOnceHoweverManyCanvasesRun) {
    std::vector<std::string> clicks;
    // Each canvas runs its own step in a frame, so a touch handled once per canvas would give
    // three clicks here instead of one.
    World::get().create("Second")->addComponent<Canvas>();
    World::get().create("Third")->addComponent<Canvas>();
    addButton("play", clicks);
    tap(kInside);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(UiEventsTest, AFingerUpAndDownWithinOneFrameStillTaps) {
    std::vector<std::string> clicks;
    addButton("play", clicks);
    // Both events arrive before a frame runs. Input that kept just the finger's latest state would
    // see it up before and after, and lose the tap.
    down(kInside);
    up(kInside);
    runFrames(2);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(UiEventsTest, AFailingHandlerIsLoggedAndTheOthersStillRun) {
    std::vector<std::string> clicks;
    auto button = addButton("play", clicks);
    // The throwing handler goes in front of the recording one, so the recorded click proves that
    // the list went on after the exception.
    button->onClick.insert(button->onClick.begin(), Callback::closure([] { throw std::runtime_error("boom"); }));
    LogCapture log;
    tap(kInside);
    EXPECT_EQ(clicks, (std::vector<std::string>{"play"}));
    EXPECT_TRUE(log.contains("Button.onClick on 'play': boom"));
}

TEST_F(UiEventsTest, AHandlerMayDestroyItsOwnButton) {
    std::vector<std::string> clicks;
    auto button = addButton("close", clicks);
    // The handle is taken while the button is alive and captured by copy, so neither the handler
    // nor the check below has to go through the destroyed button.
    Ref<SceneObject> object = button->object();
    // Placed first, so the button is already gone when the recording handler's turn comes. That
    // handler still runs, which means the click cannot depend on a list that dies with the button.
    button->onClick.insert(button->onClick.begin(),
                           Callback::closure([object] { World::get().destroyImmediate(object); }));
    tap(kInside);
    EXPECT_FALSE(object);
    EXPECT_EQ(clicks, (std::vector<std::string>{"close"})) << "the click's own list runs to its end";
}

}  // namespace
}  // namespace quiver
