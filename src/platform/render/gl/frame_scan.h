#pragma once
// What the renderer draws that is not a mesh, found for the frame from the
// live lists of canvases and labels (never by searching the world, so it
// costs nothing per renderer): the active root canvases in canvas order
// (sorting order, then creation) and the active labels standing in the world,
// in creation order.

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
