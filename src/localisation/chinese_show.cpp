#include "localisation/chinese_show.h"

#include "localisation/language_manager.h"

namespace quiver {

void Chinese_show::onEnable() { showorhide(); }

void Chinese_show::onFirstFrame() { showorhide(); }

void Chinese_show::showorhide() {
    bool chinesePlayer = LanguageManager::getLanguageType() == 1;
    switch (chinaShow) {
        case showType::chinese_show: sceneObject().setActive(chinesePlayer); break;
        case showType::english_show: sceneObject().setActive(!chinesePlayer); break;
        default: break;  // a value outside the enumeration leaves the object as it is
    }
}

}  // namespace quiver
