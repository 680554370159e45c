// Fill amount limits and the part of a filled image that is drawn.

#include "platform/ui/image.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/world.h"

namespace quiver {
namespace {

TEST(ImageTest, FillAmountIsKeptWithinZeroToOne) {
    struct Case {
        float set;
        float stored;
    };
    auto image = World::get().create("image")->addComponent<Image>();
    EXPECT_EQ(image->fillAmount(), 1) << "a new image is full";
    // NaN needs a case of its own because its comparisons are all false, so an ordinary clamp can
    // let it through; here it has to become 0. Infinity simply clamps to 1.
    for (auto c : {Case{0.25f, 0.25f}, Case{-0.5f, 0}, Case{1.5f, 1}, Case{NAN, 0}, Case{INFINITY, 1}}) {
        image->setFillAmount(c.set);
        EXPECT_EQ(image->fillAmount(), c.stored) << c.set;
    }
}

TEST(ImageTest, FilledImageDrawsItsFractionFromTheOriginEdge) {
    auto image = World::get().create("image")->addComponent<Image>();
    const Rect full{100, 50, 200, 40};
    image->setFillAmount(0.25f);
    EXPECT_EQ(image->visibleRect(full), full) << "only Filled images are cut";
    image->type = ImageType::Filled;
    // A quarter of 200 is 50, measured from the left edge until another origin is set.
    EXPECT_EQ(image->visibleRect(full), (Rect{100, 50, 50, 40}));
    image->fillOrigin = FillOrigin::Right;
    // The right edge stays at 300, so the visible part starts at 300 - 50 = 250.
    EXPECT_EQ(image->visibleRect(full), (Rect{250, 50, 50, 40}));
}

}  // namespace
}  // namespace quiver
