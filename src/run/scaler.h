#pragma once
// The finish-zone spread control: past the finish line, horizontal drags of
// the first touch widen or narrow the formation (tweens of the object's and
// each direct child's local X scale), and half a second after the first drag
// the object advances at 8 units a second.

#include <vector>

#include "platform/core/math.h"
#include "platform/core/scene_object.h"
#include "platform/ui/rich_text_label.h"

namespace quiver {

class Scaler : public Behaviour<Scaler> {
public:
    float speed = 0;
    float scalingFactor = 0;
    float childScalingFactor = 0;
    float shrinkFactor = 0;
    float childShrinkingFactor = 0;
    float moreShrinkFactor = 0;
    std::vector<Ref<SceneObject>> arrows;
    Ref<SceneObject> parent;
    bool isEnlarge = false;
    bool isConstrict = false;
    Vec2 lastTouchPos{0, 0};
    float dragSpeed = 0;
    Vec3 pos;
    float minX = 0;
    float maxX = 0;
    bool afterFinish = false;
    float delay = 0;
    Ref<RichTextLabel> scaleText;

    void everyFrame() override;

    void Scaling(float scaleX, float childAdjust);
    void ScaleNeg(float scaleX, float childAdjust);
    void SwipedEn();
    void SwipedShr();
    void newMethod();
    void Neutral();

private:
    void dragStep();
    void advanceStep();
    void tweenChildren(float childAdjust, void (Scaler::*onDone)());
};

}  // namespace quiver
