#pragma once
// A label whose text may carry inline markup (<color=#ff0000>, <b>, <size=40>);
// the markup is kept as written and interpreted when the label is drawn.
//
// With inWorld set the label stands in the 3D world at its transform, facing
// the camera; otherwise it is a canvas widget inside its object's rectangle.
// An inWorld label without faceCamera lies in its transform's x-y plane
// instead, like a sign: read by a viewer looking along its +z (right along
// +x, up along +y, whatever the sign of its scale), and not drawn for a
// viewer behind it, so it is never seen mirrored. An inWorld label fades
// out by its distance from the eye with nearFade, as a pane it lies on does.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/live_list.h"
#include "platform/core/near_fade.h"
#include "platform/core/scene_object.h"
#include "platform/ui/text_alignment.h"

namespace quiver {

class RichTextLabel : public Behaviour<RichTextLabel> {
public:
    std::string text;
    std::string font;
    float fontSize = 36;
    Color color;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool inWorld = false;
    bool faceCamera = true;
    NearFade nearFade;

    // Every attached label, templates, inactive ones and those on a canvas included, in no set order:
    // the frame renderer finds the labels standing in the world here without searching the world.
    static const std::vector<RichTextLabel*>& all() { return LiveList<RichTextLabel>::members(); }
    // Grows with every label attached: ordering by it gives the order the world created them in.
    uint64_t attachedAs() const { return attachedAs_; }

protected:
    void attached() override {
        attachedAs_ = ++attachedCount_;
        LiveList<RichTextLabel>::join(this, liveSlot_);
    }
    void detached() override { LiveList<RichTextLabel>::leave(this, liveSlot_); }

private:
    friend class LiveList<RichTextLabel>;
    LiveList<RichTextLabel>::Slot& liveSlot() { return liveSlot_; }

    inline static uint64_t attachedCount_ = 0;  // only ever compared for order, so it needs no reset
    LiveList<RichTextLabel>::Slot liveSlot_;
    uint64_t attachedAs_ = 0;
};

}  // namespace quiver
