/*
 * Runs changetext at each activation, logging the text before the pass rewrites it. The text
 * widget is required first, so without one the pass is not reached.
 */
#include "localisation/translate_object_enable.h"

#include "localisation/language_manager.h"
#include "platform/core/instance.h"
#include "platform/core/log.h"
#include "platform/ui/text.h"

namespace quiver {

void TranslateObject_enable::onEnable() { changetext(); }

void TranslateObject_enable::changetext() {
    Log::write(
        required(sceneObject().getComponent<Text>(), "TranslateObject_enable's text widget on its own object").text);
    live(LanguageManager::_instance).changeTextPart(object());
}

}  // namespace quiver
