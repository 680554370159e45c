// Scene-file table of the host services' components, fields in declaration
// order, and the host messages that the bridge's object receives.

#include "game_components.h"
#include "host/ad_gg_type.h"
#include "host/ad_manager.h"
#include "host/demo.h"
#include "host/more_script.h"
#include "host/yszc_scripte.h"
#include "platform/host/host_messages.h"

namespace quiver {

// Gives each gnhw value its scene-file name, for the Locale_area field below; a value added to the
// enumeration needs a pair here too.
template <>
struct FieldTraits<ADManager::gnhw> : EnumTraits<ADManager::gnhw> {
    static std::vector<std::pair<std::string, ADManager::gnhw>> names() {
        return {{"EN", ADManager::gnhw::EN}, {"CN", ADManager::gnhw::CN}};
    }
};

// Each entry lists a type's fields, then its callable methods. ADManager's isGuoNei is not a field
// here because onLoad derives it from Locale_area, and a ggtype read from a scene lasts only until
// onFirstFrame replaces it through getGGType. The names are plain strings, so renaming a C++
// member leaves the scene-file name unchanged.
ComponentTable hostComponents() {
    return {
        component<ADManager>("ADManager",
                             {field("calssl", &ADManager::calssl), field("ggtype", &ADManager::ggtype),
                              field("Locale_area", &ADManager::Locale_area)},
                             {method("yizc", &ADManager::yizc), method("more", &ADManager::more),
                              method("exitGame", &ADManager::exitGame)}),
        component<ADGGType>("ADGGType", {}),
        component<MoreScript>("MoreScript", {}, {method("clickMore", &MoreScript::clickMore)}),
        component<YszcScripte>("YszcScripte", {}, {method("clickMore", &YszcScripte::clickMore)}),
        component<Demo>("Demo", {field("goodnum", &Demo::goodnum), field("menu", &Demo::menu)},
                        {method("showVideo", &Demo::showVideo), method("more", &Demo::more),
                         method("yszc", &Demo::yszc), method("exitgame", &Demo::exitgame),
                         method("enterGameCenter", &Demo::enterGameCenter)}),
    };
}

// Routes six messages to the object name that ADManager::onVideoComplete also looks up in the
// world, so a renamed object needs both places changed. The strings must match what the host
// sends, letter for letter, including the triple c in enterTarnelGameCenterSucccess.
void registerHostMessages() {
    HostMessages::get().setReceiver("ADManager", {
                                                     hostRoute("onVideoComplete", &ADManager::onVideoComplete),
                                                     hostRoute("onVideoFailed", &ADManager::onVideoFailed),
                                                     hostRoute("onVideoClose", &ADManager::onVideoClose),
                                                     hostRoute("onVideoShow", &ADManager::onVideoShow),
                                                     hostRoute("enterTarnelGameCenterSucccess",
                                                               &ADManager::enterTarnelGameCenterSucccess),
                                                     hostRoute("korvaExitGame", &ADManager::korvaExitGame),
                                                 });
}

}  // namespace quiver
