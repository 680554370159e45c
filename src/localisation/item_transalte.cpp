/*
 * Compares the player's language with the manager's isChinese once, on the first frame, and
 * changes nothing when they agree. Otherwise it treats the text, image and raw image separately,
 * so an object may carry any of them.
 */
#include "localisation/item_transalte.h"

#include "localisation/language_manager.h"
#include "platform/core/instance.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"

namespace quiver {

void ItemTransalte::onFirstFrame() {
    const LanguageManager& manager = live(LanguageManager::_instance);
    bool chinesePlayer = LanguageManager::getLanguageType() == 1;
    if (chinesePlayer == manager.isChinese) return;  // already in the player's language
    if (auto text = sceneObject().getComponent<Text>()) {
        // An empty manager font keeps the text's own font; the string is still replaced.
        if (text->font != manager.font && !manager.font.empty()) text->font = manager.font;
        text->text = transstr;
    }
    // Without trancsprite, both picture widgets stay as they are.
    if (auto image = sceneObject().getComponent<Image>(); image && trancsprite) image->sprite = trancsprite;
    if (auto raw = sceneObject().getComponent<RawImage>(); raw && trancsprite) raw->texture = trancsprite->texture;
}

}  // namespace quiver
