#pragma once
// Shows its object only for Chinese players (chinese_show) or only for every
// other player (english_show), decided anew each time the object becomes
// active and on its first frame.

#include "platform/core/scene_object.h"

namespace quiver {

class Chinese_show : public Behaviour<Chinese_show> {
public:
    enum class showType { chinese_show = 0, english_show = 1 };

    showType chinaShow = showType::chinese_show;

    void onEnable() override;
    void onFirstFrame() override;

    void showorhide();
};

}  // namespace quiver
