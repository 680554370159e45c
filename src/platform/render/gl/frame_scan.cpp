/*
 * Refills both lists from the live objects, filtering the labels before sorting them so that only
 * those to be drawn are compared.
 */
#include "platform/render/gl/frame_scan.h"

#include <algorithm>

#include "platform/ui/canvas.h"
#include "platform/ui/rich_text_label.h"

namespace quiver {

namespace {

template <class T>
bool createdBefore(const T* a, const T* b) {
    return a->attachedAs() < b->attachedAs();
}

}  // namespace

// The lists hold raw pointers, so scan again each frame before using them.
void FrameScan::scan() {
    rootCanvases = Canvas::activeRootsInOrder();
    worldLabels.clear();
    for (RichTextLabel* label : RichTextLabel::all())
        if (label->inWorld && label->isActiveAndEnabled()) worldLabels.push_back(label);
    // The live list keeps no order: creation order.
    std::sort(worldLabels.begin(), worldLabels.end(), createdBefore<RichTextLabel>);
}

}  // namespace quiver
