#pragma once
// The run's feedback on a level built in code (RunFixture): a main camera at
// the origin looking down +z, a canvas over the 1080 x 1920 reference screen
// whose in-game panel holds the count badge (fill, and the number that the
// count label writes), and a world object the badge follows.

#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/screen.h"
#include "presentation/count_badge.h"
#include "support/run_fixture.h"

namespace quiver::test {

struct FeedbackFixture {
    RunFixture level;
    Ref<SceneObject> inGame;
    Ref<CountBadge> badge;
    Ref<SceneObject> anchor;

    explicit FeedbackFixture(int startArrows = 3) : level(startArrows, false) {
        auto& w = World::get();
        {
            World::Batch batch;
            w.create("Main Camera")->addComponent<Camera>();
            anchor = w.create("Anchor");
            anchor->transform().setPosition({0, 0, 5});
            auto canvas = w.create("HUD");
            canvas->addComponent<Canvas>();
            inGame = w.create("InGame", canvas);
            stretch(inGame->addComponent<RectLayout>());
            auto badgeObject = w.create("CountBadge", inGame);
            auto layout = badgeObject->addComponent<RectLayout>();
            layout->sizeDelta = {150, 100};
            badgeObject->addComponent<Image>();
            auto fillObject = w.create("Fill", badgeObject);
            stretch(fillObject->addComponent<RectLayout>());
            auto numberObject = w.create("Count", badgeObject);
            stretch(numberObject->addComponent<RectLayout>());
            auto number = numberObject->addComponent<RichTextLabel>();
            number->fontSize = 60;
            badge = badgeObject->addComponent<CountBadge>();
            badge->anchor = anchor;
            badge->fill = fillObject->addComponent<Image>();
            badge->number = number;
            level.label->arrowCountText = number;  // as the levels wire it: FollowArrows writes the count
        }
        runFrames(1);
    }

    static void stretch(Ref<RectLayout> layout) {
        layout->anchorMin = {0, 0};
        layout->anchorMax = {1, 1};
        layout->sizeDelta = {0, 0};
    }
    // The swarm's owner lists `count` arrows (copies of one handle: only their number counts here).
    void setCount(size_t count) {
        auto& arrows = level.adder->arrows;
        Ref<SceneObject> arrow = arrows.empty() ? World::get().create("arrow") : arrows.front();
        arrows.assign(count, arrow);
    }
    Rect badgeRect() const { return RectLayout::screenRectOf(badge->sceneObject()); }
};

}  // namespace quiver::test
