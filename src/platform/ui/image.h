#pragma once
// The canvas image widget: a sprite drawn over the object's rectangle.
//
// A Filled image shows only part of its rectangle and sprite: with the
// horizontal method, the fraction fillAmount of the width, measured from
// the left or the right edge. The fill amount is always within 0..1, which is
// why it is set through setFillAmount rather than as a plain field.

#include "platform/core/scene_object.h"
#include "platform/resources/sprite.h"

namespace quiver {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal };
enum class FillOrigin { Left, Right };

class Image : public Behaviour<Image> {
public:
    SpriteRef sprite;
    Color color;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; a value that is not a number counts as 0.
    void setFillAmount(float amount);

    // The part of `full` that is drawn: all of it unless the image is Filled.
    Rect visibleRect(Rect full) const;

private:
    float fillAmount_ = 1;
};

}  // namespace quiver
