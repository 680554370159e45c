// TranslateObject runs the pass on its first frame only; TranslateObject_enable
// logs its text and runs the pass each time its object becomes active.

#include "localisation/translate_object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "localisation/localisation_fixture.h"
#include "platform/core/log.h"
#include "platform/ui/text.h"
#include "support/recorder.h"

namespace quiver {
namespace {

using Lines = std::vector<std::string>;

// Looks the object up again on each call, so a check after a pass or a scene load reads the
// current widget.
Ref<Text> textOf(const char* path) { return World::get().find("Canvas")->findChild(path)->getComponent<Text>(); }

TEST(TranslateObjectTest, TranslatesItsSubtreeOnItsFirstFrameAndNotOnLaterEnables) {
    test::LocalisationContent content;
    // A Chinese player with scenes marked as authored in English: the two differ, so the pass has
    // work to do.
    test::loadManagerFor(test::kChineseCode, false);
    test::loadSceneText(R"({"objects": [{"name": "Canvas", "children": [
      {"name": "Panel", "components": [{"type": "TranslateObject"}],
       "children": [{"name": "Label", "components": [{"type": "Text", "text": "PAUSE"}]}]},
      {"name": "Other", "components": [{"type": "Text", "text": "PAUSE"}]}]}]})");
    // Loading the scene does not translate by itself; the text is still as authored until a frame
    // has run.
    EXPECT_EQ(textOf("Panel/Label")->text, "PAUSE");
    test::runFrames(1);
    EXPECT_EQ(textOf("Panel/Label")->text, "暂停");
    // "Other" is a sibling of the panel that carries the component, so it lies outside the
    // translated subtree.
    EXPECT_EQ(textOf("Other")->text, "PAUSE");

    auto panel = World::get().find("Canvas")->findChild("Panel");
    // The English text is put back so that a second pass would show up as "暂停". It survives the
    // switch off and on and two more frames, which ties the pass to the first frame and not to
    // enabling.
    textOf("Panel/Label")->text = "PAUSE";
    panel->setActive(false);
    panel->setActive(true);
    test::runFrames(2);
    EXPECT_EQ(textOf("Panel/Label")->text, "PAUSE");
}

TEST(TranslateObjectEnableTest, LogsItsTextAndTranslatesEachTimeItsObjectBecomesActive) {
    test::LocalisationContent content;
    test::loadManagerFor(test::kChineseCode, false);
    // Capturing starts after the manager has loaded, so the lines compared below come from the
    // scene load alone.
    LogCapture log;
    test::loadSceneText(R"({"objects": [{"name": "Canvas", "children": [
      {"name": "Label", "components": [{"type": "Text", "text": "PAUSE"}, {"type": "TranslateObject_enable"}],
       "children": [{"name": "Sub", "active": false, "components": [{"type": "Text", "text": "KILLED"}]}]}]}]})");
    // The order matters: the component logs its text while it is still "PAUSE", then the pass logs
    // "1+2" and translates. All of it happens during the load, before any frame.
    EXPECT_EQ(log.lines(), (Lines{"scene -1 loading: scene.json", "PAUSE", "1+2"}));
    EXPECT_EQ(textOf("Label")->text, "暂停");
    // The inactive child is translated too.
    EXPECT_EQ(textOf("Label/Sub")->text, "击败");

    log.clear();
    auto label = World::get().find("Canvas")->findChild("Label");
    label->setActive(false);
    label->setActive(true);
    // The logged text is now what the first pass left behind, "暂停". The second "1+2" shows that
    // the pass ran again.
    EXPECT_EQ(log.lines(), (Lines{"暂停", "1+2"}));
    EXPECT_EQ(textOf("Label")->text, "暂停");
}

TEST(TranslateObjectEnableTest, WithoutATextWidgetOfItsOwnTheStepFailsAndThePassDoesNotRun) {
    test::LocalisationContent content;
    test::loadManagerFor(test::kChineseCode, false);
    LogCapture log;
    test::loadSceneText(R"({"objects": [{"name": "Canvas", "children": [
      {"name": "Panel", "components": [{"type": "TranslateObject_enable"}],
       "children": [{"name": "Label", "components": [{"type": "Text", "text": "PAUSE"}]}]}]}]})");
    // Exactly two lines also means that the pass logged no "1+2". The assertion stops the test
    // here because the next check indexes the second line.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[1].rfind("ERROR: TranslateObject_enable.onEnable on 'Panel'", 0), 0u) << log.lines()[1];
    EXPECT_EQ(textOf("Panel/Label")->text, "PAUSE");
}

TEST(TranslateObjectTest, WithoutAManagerTheStepEndsWithAnErrorAndTheTextsStay) {
    test::LocalisationContent content;
    // loadManager normally registers the component types; this test does not call it, so it must
    // register them before the scene text names one.
    registerGameComponents();
    LogCapture log;
    test::loadSceneText(R"({"objects": [{"name": "Canvas", "components": [{"type": "TranslateObject"}],
      "children": [{"name": "Label", "components": [{"type": "Text", "text": "PAUSE"}]}]}]})");
    test::runFrames(1);
    EXPECT_TRUE(log.contains("ERROR: TranslateObject.onFirstFrame on 'Canvas': LanguageManager._instance is not set"));
    EXPECT_EQ(textOf("Label")->text, "PAUSE");
}

}  // namespace
}  // namespace quiver
