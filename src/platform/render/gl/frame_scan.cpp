#include "platform/render/gl/frame_scan.h"

#include <algorithm>
#include <typeinfo>

#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rich_text_label.h"

namespace quiver {

void FrameScan::scan() {
    rootCanvases.clear();
    worldLabels.clear();
    for (const auto& ref : World::get().componentsInOrder()) {
        Component* c = ref.get();
        if (!c) continue;
        const std::type_info& type = typeid(*c);
        if (type == typeid(Canvas)) {
            auto* canvas = static_cast<Canvas*>(c);
            if (canvas->isActiveAndEnabled() && canvas->isRoot()) rootCanvases.push_back(canvas);
        } else if (type == typeid(RichTextLabel)) {
            auto* label = static_cast<RichTextLabel*>(c);
            if (label->inWorld && label->isActiveAndEnabled()) worldLabels.push_back(label);
        }
    }
    std::stable_sort(rootCanvases.begin(), rootCanvases.end(),
                     [](const Canvas* a, const Canvas* b) { return Canvas::drawsBefore(*a, *b); });
}

}  // namespace quiver
