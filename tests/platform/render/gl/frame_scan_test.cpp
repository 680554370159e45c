/*
 * Checks which canvases and labels a FrameScan collects from the world, and in what order. The
 * helpers add components to the one shared World, and each test destroys the first it made before
 * scanning. The results are compared by object name, so both membership and order show in a single
 * list.
 */
#include "platform/render/gl/frame_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rich_text_label.h"

namespace quiver {
namespace {

template <class T>
std::vector<std::string> namesOf(const std::vector<T*>& components) {
    std::vector<std::string> names;
    for (const T* c : components) names.push_back(c->sceneObject().name);
    return names;
}

Ref<Canvas> canvas(const std::string& name, int sortingOrder, Ref<SceneObject> parent = {}) {
    auto canvas = World::get().create(name, parent)->addComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

Ref<RichTextLabel> label(const std::string& name, bool inWorld) {
    auto label = World::get().create(name)->addComponent<RichTextLabel>();
    label->inWorld = inWorld;
    return label;
}

// The first one made is destroyed, so that the live lists no longer hold the rest in creation order.
TEST(FrameScanTest, RootCanvasesGoBySortingOrderThenCreation) {
    auto gone = canvas("gone", 0);
    auto a = canvas("a", 0);
    canvas("b", 0);
    // The lowest order goes first though it was made after a and b; those two and d tie at 0 and
    // keep their creation order.
    canvas("c", -1);
    canvas("d", 0);
    // At -2 and -3 the nested and inactive canvases would come before c if they were counted.
    canvas("nested", -2, a->object());
    canvas("inactive", -3)->sceneObject().setActive(false);
    World::get().destroyImmediate(gone->object());

    FrameScan scan;
    scan.scan();
    EXPECT_EQ(namesOf(scan.rootCanvases), (std::vector<std::string>{"c", "a", "b", "d"}));
}

TEST(FrameScanTest, WorldLabelsAreTheActiveOnesInTheWorldInCreationOrder) {
    auto gone = label("gone", true);
    label("first", true);
    label("on a canvas", false);
    label("inactive", true)->sceneObject().setActive(false);
    // Here the object stays active and only the component is switched off, unlike the label before
    // it.
    auto disabled = label("disabled", true);
    disabled->setEnabled(false);
    label("last", true);
    World::get().destroyImmediate(gone->object());

    FrameScan scan;
    scan.scan();
    EXPECT_EQ(namesOf(scan.worldLabels), (std::vector<std::string>{"first", "last"}));
}

}  // namespace
}  // namespace quiver
