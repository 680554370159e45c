#include "host/ad_manager.h"

#include <stdexcept>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/host/host_bridge.h"

namespace quiver {

// How the three failure-side host messages differ (onVideoComplete has its own rules).
struct ADManager::VideoMessage {
    const char* log;
    void (ADCallback::*notify)(int);
    bool runsFalsecb;
    const char* domestic;
    const char* overseas;
};

void ADManager::onLoad() {
    Log::write("===awake==");
    auto self = selfAs<ADManager>();
    if (!_instance.get()) {
        _instance = self;
    } else {
        World::get().destroy(object());
        // Its object goes at the end of the frame; until then it must not act
        // as a bridge (ask the host, show its logo, count down).
        setEnabled(false);
    }
    World::get().keepAcrossLoads(object());
    if (regionOverride.get()) Locale_area = *regionOverride.get();
    if (Locale_area == gnhw::EN) isGuoNei = false;
    else if (Locale_area == gnhw::CN) isGuoNei = true;
}

void ADManager::onFirstFrame() {
    Log::write("===Start==");
    ggtype = getGGType();
    Ref<SceneObject> canvas = sceneObject().findChild("Canvas");
    Ref<SceneObject> image = canvas ? canvas->findChild("Image") : Ref<SceneObject>();
    if (!image) throw std::runtime_error("the logo image (child 'Image' of child 'Canvas') is missing");
    logoimg = image;
    if (isGuoNei) {
        logoimg->setActive(true);
        invoke(2.5f, [self = selfAs<ADManager>()] { self->logo(); });
    } else {
        logoimg->setActive(false);
    }
}

// Real seconds since the previous frame: neither the time scale nor the longest frame step holds a countdown back.
void ADManager::everyFrame() { countDown(Time::realDeltaTime()); }

// The index is bounded by the live count, which shrinks as expired entries
// leave, so each removal leaves the snapshot's last entry for the next pass.
// It is bounded by the snapshot too: a callback that adds entries grows the
// live count past it.
void ADManager::countDown(float elapsed) {
    std::vector<Callback> snapshot = times.keys();
    for (size_t i = 0; i < times.size() && i < snapshot.size(); ++i) {
        const Callback& acb = snapshot.at(i);
        float* left = times.find(acb);
        if (!left) continue;
        *left -= elapsed;
        if (*left <= 0) {  // NaN never expires
            acb();
            times.remove(acb);
        }
    }
}

void ADManager::logo() { logoimg->setActive(false); }

int ADManager::getGGType() {
    ggtype = HostBridge::current().callActivityInt("getGGtype");
    if (!isGuoNei) ggtype = 3;
    Log::write("==ggtype==" + std::to_string(ggtype));
    return ggtype;
}

void ADManager::setTimeOut(Callback acb, float time) { times.add(std::move(acb), time); }

void ADManager::showVideo(std::shared_ptr<ADCallback> adc, int index) {
    action = Callback();
    Log::write("==showVideo==");
    adcallback = std::move(adc);
    ADIndex = index;
    if (ggtype == 0) Log::write("==ggtype=0=");
    onVideoComplete();
}

void ADManager::showVideo(Callback action1, Callback falsecb1) {
    action = std::move(action1);
    falsecb = std::move(falsecb1);
    onVideoComplete();
}

void ADManager::onVideoComplete() {
    if (!World::get().find("ADManager")) {
        Log::write("ADManager");
        return;
    }
    Log::write("==onVideoComplete==");
    if (action) action();
    else if (adcallback) adcallback->onVideoComplete(ADIndex);
    toast("成功获得奖励", "Reward for success");
}

void ADManager::onVideoMessage(const VideoMessage& message) {
    Log::write(message.log);
    if (adcallback) ((*adcallback).*message.notify)(ADIndex);
    if (message.runsFalsecb && falsecb) falsecb();
    toast(message.domestic, message.overseas);
}

void ADManager::onVideoFailed() {
    onVideoMessage(
        {"==onVideoFailed==", &ADCallback::onVideoFailed, true, "暂时无广告", "No advertising for the time being"});
}

void ADManager::onVideoClose() {
    onVideoMessage({"==onVideoClose==", &ADCallback::onVideoClose, true, "未观看完整视频无法获得奖励",
                    "No reward for not watching full video"});
}

void ADManager::onVideoShow() {
    onVideoMessage({"==onVideoShow==", &ADCallback::onVideoShow, false, "观看完整视频可获得奖励",
                    "Watch the full video for a reward"});
}

void ADManager::toast(const char* domestic, const char* overseas) { androidToast(isGuoNei ? domestic : overseas); }

void ADManager::yizc() {
    Log::write("==yszc==");
    HostBridge::current().callStatic(calssl, "yszc");
}

void ADManager::more() {
    Log::write("==more==");
    HostBridge::current().callStatic(calssl, "more");
}

void ADManager::exitGame() { HostBridge::current().callStatic(calssl, "exitGame"); }

void ADManager::korvaExitGame() {
    Log::write("==korvaExitGame==");
    if (exitcb) exitcb();
}

void ADManager::reigstExitCb(Callback ecb) { exitcb = std::move(ecb); }

void ADManager::androidToast(const std::string& str) { HostBridge::current().callStatic(calssl, "androidToast", str); }

void ADManager::enterTarnelGameCenter(Callback succcb) {
    evgcsuccb = std::move(succcb);
    HostBridge::current().callStatic(calssl, "enterTarnelGameCenter");
}

void ADManager::enterTarnelGameCenterSucccess() {
    if (evgcsuccb) evgcsuccb();
}

}  // namespace quiver
