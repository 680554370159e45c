#pragma once
// The host services bridge: the one component that talks to the host
// application. It lives on the scene object named "ADManager" (with the logo
// image at child "Canvas/Image"), kept across scene loads; the first copy
// loaded stays, later copies remove themselves.
//
// Everything runs on the main thread: moments, buttons, scheduled calls and
// the host messages, which the engine delivers in the first phase of a frame.
// Host calls go through HostBridge::current(); one that fails throws
// HostError and ends the caller's step. Recorded callbacks stay until a later
// call replaces them, so a repeated host message runs the same one again.

#include <memory>
#include <optional>
#include <string>

#include "host/ad_callback.h"
#include "host/countdown_table.h"
#include "platform/core/callback.h"
#include "platform/core/process_state.h"
#include "platform/core/scene_object.h"

namespace quiver {

class ADManager : public Behaviour<ADManager> {
public:
    enum class gnhw { EN = 0, CN = 1 };

    CountdownTable times;
    std::string calssl = "com.game.common.KorvaMainActivity";
    int ggtype = 0;
    gnhw Locale_area = gnhw::EN;
    bool isGuoNei = false;
    inline static ClassWide<Ref<ADManager>> _instance{"ADManager._instance"};
    Callback action;
    Callback falsecb;
    Ref<SceneObject> logoimg;
    Callback evgcsuccb;
    std::shared_ptr<ADCallback> adcallback;
    int ADIndex = 0;
    Callback exitcb;

    // A region chosen for the whole run (the --region option), applied in
    // place of Locale_area when a bridge loads.
    inline static ClassWide<std::optional<gnhw>> regionOverride{"ADManager.regionOverride"};

    void onLoad() override;
    void onFirstFrame() override;
    // One countdown pass over `times` in real time (Time::realDeltaTime).
    void everyFrame() override;

    int getGGType();
    // Throws DuplicateKeyError, ending the caller's step, when `acb` is already pending; the table stays as it was.
    void setTimeOut(Callback acb, float time);

    // Reward requests; both complete at once through onVideoComplete.
    void showVideo(std::shared_ptr<ADCallback> adc, int index);
    void showVideo(Callback action1, Callback falsecb1);

    // Host messages.
    void onVideoComplete();
    void onVideoFailed();
    void onVideoClose();
    void onVideoShow();
    void korvaExitGame();
    void enterTarnelGameCenterSucccess();

    void yizc();
    void more();
    void exitGame();
    void reigstExitCb(Callback ecb);
    void androidToast(const std::string& str);
    void enterTarnelGameCenter(Callback succcb);

private:
    struct VideoMessage;
    void logo();
    void countDown(float elapsed);
    void onVideoMessage(const VideoMessage& message);
    void toast(const char* domestic, const char* overseas);
};

}  // namespace quiver
