/*
 * Runs on the first frame, by which time on-load steps have set _instance.
 */
#include "localisation/translate_object.h"

#include "localisation/language_manager.h"
#include "platform/core/instance.h"

namespace quiver {

void TranslateObject::onFirstFrame() { live(LanguageManager::_instance).changeTextPart(object()); }

}  // namespace quiver
