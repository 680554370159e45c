// The domestic-only buttons (MoreScript, YszcScripte) and every button that
// forwards to the bridge, CanvasManager.YinsiBtn included, pressed through
// their scene-file bindings as a button would.

#include "host/more_script.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/bridge_fixture.h"
#include "host/yszc_scripte.h"
#include "platform/core/log.h"
#include "platform/ui/rich_text_label.h"
#include "presentation/canvas_manager.h"

namespace quiver {
namespace {

using gnhw = ADManager::gnhw;
using Lines = std::vector<std::string>;

// One row per button. The log and hostMethod fields are what a press must produce, with hostMethod
// lacking the class name and parentheses; domesticOnly says whether the object must hide for
// region EN.
struct Button {
    const char* type;
    const char* method;
    std::function<Ref<Component>(Ref<SceneObject>)> add;
    const char* log;
    const char* hostMethod;
    bool domesticOnly;
};

// Unlike the two scripts, CanvasManager gets fields set here, before its first frame runs.
Ref<Component> addCanvas(Ref<SceneObject> object) {
    auto canvas = object->addComponent<CanvasManager>();
    canvas->levelNumberText = World::get().create("Level", object)->addComponent<RichTextLabel>();
    canvas->once = true;  // no enemy tint here
    return canvas;
}

const std::vector<Button>& buttons() {
    static const std::vector<Button> all = {
        {"MoreScript", "clickMore", [](Ref<SceneObject> o) { return Ref<Component>(o->addComponent<MoreScript>()); },
         "==more==", "more", true},
        {"YszcScripte", "clickMore", [](Ref<SceneObject> o) { return Ref<Component>(o->addComponent<YszcScripte>()); },
         "==yszc==", "yszc", true},
        {"CanvasManager", "YinsiBtn", addCanvas, "==yszc==", "yszc", false},
    };
    return all;
}

// Looks the method up by its registered name, binds it to the target and calls it at once. The
// game components must be registered beforehand: BridgeFixture does that in the first test, the
// second does it itself.
void press(const Button& b, Ref<Component> target) {
    ComponentRegistry::get().find(b.type)->method(b.method)->bind(target)();
}

// Runs three buttons in two regions. Overseas, MoreScript and YszcScripte hide their objects while
// YinsiBtn's object stays visible. The press calls the bound method directly, so even a hidden
// button must log and forward.
TEST(HostButtonsTest, DomesticOnlyButtonsHideOverseasAndEveryButtonForwardsToTheBridge) {
    for (auto& b : buttons())
        for (auto region : {gnhw::CN, gnhw::EN}) {
            SCOPED_TRACE(std::string(b.type) + (region == gnhw::CN ? ", domestic" : ", overseas"));
            ProcessState::reset();
            Ref<SceneObject> object;
            Ref<Component> button;
            // The button joins the bridge's batch, so both have loaded before the first frame
            // decides whether the object stays active.
            test::BridgeFixture f(region, 1, false, [&](ADManager&) {
                object = World::get().create("Button");
                button = b.add(object);
            });
            test::runFrames(1);
            EXPECT_EQ(object->activeSelf(), region == gnhw::CN || !b.domesticOnly);
            f.host.clearCalls();
            LogCapture log;
            press(b, button);
            EXPECT_EQ(log.lines(), Lines{b.log});
            EXPECT_EQ(f.host.calls(), Lines{std::string("com.game.common.KorvaMainActivity.") + b.hostMethod + "()"});
        }
}

// The capture starts before the first frame, so it holds errors from that step as well as from the
// press. The object must stay active: without a bridge there is no region to hide it for.
TEST(HostButtonsTest, WithoutABridgeTheStepEndsWithAnErrorAndNothingChanges) {
    registerGameComponents();
    auto& host = ScriptedHost::install();
    for (auto& b : buttons()) {
        SCOPED_TRACE(b.type);
        auto object = World::get().create("Button");
        auto button = b.add(object);
        LogCapture log;
        test::runFrames(1);
        EXPECT_TRUE(object->activeSelf());
        World::guarded(*button, b.method, [&] { press(b, button); });
        EXPECT_TRUE(log.contains("ADManager._instance is not set"));
        EXPECT_TRUE(host.calls().empty());
    }
}

}  // namespace
}  // namespace quiver
