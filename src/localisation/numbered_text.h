#pragma once
// A label that words a number in the player's language: `pattern` ("Level
// {n}") looked up in the translation table, with every "{n}" replaced by the
// settings value `settingsKey` (1 when unset). Written on its first frame, so
// after every on-load step: the level label it words is the one CanvasManager
// writes its bare number form into on load. Without a language manager loaded
// the pattern is used as written.

#include <string>

#include "platform/core/scene_object.h"
#include "platform/ui/rich_text_label.h"

namespace quiver {

class NumberedText : public Behaviour<NumberedText> {
public:
    Ref<RichTextLabel> label;
    std::string pattern = "{n}";
    std::string settingsKey = "levelnumber";

    void onFirstFrame() override;

    static std::string worded(const std::string& pattern, int number);
};

}  // namespace quiver
