// Scene-file table of the tools' component types. FileManager, the harvest
// tool's component type, carries nothing.

#include "tools/tool_components.h"

#include "game_components.h"
#include "tools/file_manager.h"

namespace quiver {

ComponentTable toolComponents() {
    return {
        component<FileManager>("FileManager", {}),
    };
}

void registerToolComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    registerGameComponents();
    ComponentRegistry::get().add(toolComponents());
}

}  // namespace quiver
