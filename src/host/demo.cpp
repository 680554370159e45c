/*
 * Passes button presses to the bridge and keeps an item count in the settings. The bridge runs
 * reward inside the showVideo call itself, and reward goes on through orderSuccess, which stores
 * the new count before showCount reads it back for the label.
 */
#include "host/demo.h"

#include <string>

#include "host/ad_manager.h"
#include "platform/core/instance.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"

namespace quiver {

namespace {
constexpr const char* kItemCount = "gooditme";
}

void Demo::onLoad() { showCount(); }

void Demo::onFirstFrame() {
    // Both delays start here, so the menu is hidden for about two seconds.
    invoke(2.0f, [self = selfAs<Demo>()] { self->hide(); });
    invoke(4.0f, [self = selfAs<Demo>()] { self->show(); });
}

void Demo::showVideo() {
    // The empty second callback replaces the bridge's previous falsecb, so an older one cannot run
    // on a later failure or close message.
    live(ADManager::_instance).showVideo(Callback::method(selfAs<Demo>(), &Demo::reward), Callback());
}

void Demo::reward() {
    Log::write("这里写获得奖励的方法");
    orderSuccess(2);
}

void Demo::orderSuccess(int id) {
    // Only id 2 earns an item: with 3 stored, it stores 4 and the label reads "4".
    if (id != 2) return;
    auto& settings = Settings::get();
    settings.setInt(kItemCount, settings.getInt(kItemCount, 0) + 1);
    showCount();
}

void Demo::more() { live(ADManager::_instance).more(); }

void Demo::yszc() { live(ADManager::_instance).yizc(); }

void Demo::exitgame() { live(ADManager::_instance).exitGame(); }

void Demo::enterGameCenter() {
    ADManager& bridge = live(ADManager::_instance);
    if (!gameCenterSuccess.get()) gameCenterSuccess = Callback::closure([] { Log::write("获得奖励"); });
    bridge.enterTarnelGameCenter(gameCenterSuccess);
}

void Demo::hide() { required(menu, "Demo.menu").setActive(false); }

void Demo::show() { required(menu, "Demo.menu").setActive(true); }

void Demo::showCount() {
    required(goodnum, "Demo.goodnum").text = std::to_string(Settings::get().getInt(kItemCount, 0));
}

}  // namespace quiver
