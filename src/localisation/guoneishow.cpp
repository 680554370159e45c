/*
 * Decides once, on the first frame: language type 1 shows the object, and any other type hides it
 * and the loading object.
 */
#include "localisation/guoneishow.h"

#include "localisation/language_manager.h"

namespace quiver {

void guoneishow::onFirstFrame() {
    if (LanguageManager::getLanguageType() == 1) {
        sceneObject().setActive(true);
        // Once hasshow is set, a later loading object keeps the state it had.
        if (loading && !hasshow) {
            hasshow = true;
            loading->setActive(true);
        }
    } else {
        sceneObject().setActive(false);
        if (loading) loading->setActive(false);
    }
}

}  // namespace quiver
