#pragma once
// The swarm's count as a badge on the canvas. After every frame it stands
// `lift` canvas units above where the world object `anchor` shows (the count
// label's object, which FollowArrows keeps at the swarm's first arrow), moved
// as little as it takes to be whole on the screen, `margin` units from its
// edges and below the top `topBand` units (the HUD band); while the anchor is
// out of the camera's view it stays where it stood, still whole on the screen.
// Its width grows with the count's digits, so any count fits.
//
// When the swarm's count changes, the badge pops (a tween of its object's
// scale, which its rectangle and its number's size follow) and its fill
// flashes `gainColor` for a gain or `lossColor` for a loss, fading back to
// `fillColor` over `flashSeconds`. The count is read from the swarm's owner;
// without one loaded the badge only follows.
//
// It places its own RectLayout: anchors at its parent's lower-left corner,
// pivot in the middle. Its parent should cover the screen.

#include "platform/core/math.h"
#include "platform/core/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/rich_text_label.h"

namespace quiver {

class CountBadge : public Behaviour<CountBadge> {
public:
    Ref<SceneObject> anchor;
    Ref<Image> fill;
    Ref<RichTextLabel> number;
    float lift = 90;
    float margin = 24;
    float topBand = 180;
    Color fillColor{0.13f, 0.17f, 0.36f, 0.94f};
    Color gainColor{0.18f, 0.74f, 0.3f, 1};
    Color lossColor{0.9f, 0.2f, 0.24f, 1};
    float popScale = 1.35f;
    float popSeconds = 0.16f;  // up and back
    float flashSeconds = 0.45f;

    void onLoad() override;
    void afterEveryFrame() override;

    // Canvas units of the badge at rest for `count`: its authored size, wider for counts of more digits.
    Vec2 sizeFor(int count) const;
    // The count the badge last saw; -1 before it saw one.
    int shownCount() const { return shown_; }

private:
    void react(int count);
    void pop();
    void settle();
    void fade();
    void resize();
    void follow();

    Vec2 restSize_{};
    float restFontSize_ = 0;
    int shown_ = -1;
    float flashLeft_ = 0;
    Color flashColor_{};
};

}  // namespace quiver
