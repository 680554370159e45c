#pragma once
// Runs the translation pass over its own object each time the object becomes
// active. Repeating the pass is harmless: a translated text is not found in
// the search column again. Needs a canvas text widget on its own object.

#include "platform/core/scene_object.h"

namespace quiver {

class TranslateObject_enable : public Behaviour<TranslateObject_enable> {
public:
    void onEnable() override;

    // Logs its own text widget's current text, then runs the pass.
    void changetext();
};

}  // namespace quiver
