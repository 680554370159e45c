#pragma once
// The canvas text widget: a string drawn in a font inside the object's
// rectangle. The font is a content path ("fonts/NotoSansSC.ttf"); empty means
// the renderer's default font.

#include <string>

#include "platform/core/scene_object.h"
#include "platform/ui/text_alignment.h"

namespace quiver {

class Text : public Behaviour<Text> {
public:
    std::string text;
    std::string font;
    int fontSize = 14;
    Color color{0, 0, 0, 1};
    TextAlignment alignment = TextAlignment::UpperLeft;
};

}  // namespace quiver
