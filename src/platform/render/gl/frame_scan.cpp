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

void FrameScan::scan() {
    rootCanvases.clear();
    worldLabels.clear();
    for (Canvas* canvas : Canvas::all())
        if (canvas->isActiveAndEnabled() && canvas->isRoot()) rootCanvases.push_back(canvas);
    for (RichTextLabel* label : RichTextLabel::all())
        if (label->inWorld && label->isActiveAndEnabled()) worldLabels.push_back(label);
    // The live lists keep no order: creation order first, then canvas order over it (its ties keep creation order).
    std::sort(rootCanvases.begin(), rootCanvases.end(), createdBefore<Canvas>);
    std::stable_sort(rootCanvases.begin(), rootCanvases.end(),
                     [](const Canvas* a, const Canvas* b) { return Canvas::drawsBefore(*a, *b); });
    std::sort(worldLabels.begin(), worldLabels.end(), createdBefore<RichTextLabel>);
}

}  // namespace quiver
