#pragma once
// The count label: after every frame, shows the number of arrows and moves
// its own object to the first arrow plus `offset`.

#include "platform/core/math.h"
#include "platform/core/scene_object.h"
#include "platform/ui/rich_text_label.h"

namespace quiver {

class FollowArrows : public Behaviour<FollowArrows> {
public:
    Ref<RichTextLabel> arrowCountText;
    Ref<SceneObject> target;
    Vec3 offset;

    void onFirstFrame() override;
    void afterEveryFrame() override;
};

}  // namespace quiver
