#pragma once
// The services test panel: buttons that try every host entry point through
// the bridge, and a label with the stored item count ("gooditme").

#include "platform/core/callback.h"
#include "platform/core/process_state.h"
#include "platform/core/scene_object.h"
#include "platform/ui/text.h"

namespace quiver {

class Demo : public Behaviour<Demo> {
public:
    Ref<Text> goodnum;
    Ref<SceneObject> menu;

    void onLoad() override;
    void onFirstFrame() override;

    void showVideo();
    void orderSuccess(int id);
    void more();
    void yszc();
    void exitgame();
    void enterGameCenter();

private:
    // The game-centre success callback: made on the first press, handed to the bridge on every press.
    inline static ClassWide<Callback> gameCenterSuccess{"Demo.gameCenterSuccess"};

    void reward();
    void hide();
    void show();
    void showCount();
};

}  // namespace quiver
