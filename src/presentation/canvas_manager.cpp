#include "presentation/canvas_manager.h"

#include <string>

#include "platform/core/instance.h"
#include "platform/core/settings.h"

namespace quiver {

void CanvasManager::onLoad() {
    instance = selfAs<CanvasManager>();
    int levelNumber = Settings::get().getInt("levelnumber", 1);
    required(levelNumberText, "CanvasManager.levelNumberText").text = "- " + std::to_string(levelNumber);
}

}  // namespace quiver
