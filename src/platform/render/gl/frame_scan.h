#pragma once
// One walk over the world's components per frame for what the renderer draws
// that has no list of its own: the active root canvases in canvas order
// (sorting order, then creation) and the active labels standing in the world.
// Components are matched by their exact type, which keeps the walk cheap
// when the world holds tens of thousands of renderers.

#include <vector>

namespace quiver {

class Canvas;
class RichTextLabel;

struct FrameScan {
    std::vector<Canvas*> rootCanvases;
    std::vector<RichTextLabel*> worldLabels;

    void scan();
};

}  // namespace quiver
