// Materials: named colour properties and independent instances.

#include "platform/render/material.h"

#include <gtest/gtest.h>

namespace quiver {
namespace {

// Setting a name again replaces its value, so three calls leave two colours.
TEST(MaterialTest, ColourPropertiesAreSetReadAndReplacedByName) {
    Material m("Gradient", "Background");
    EXPECT_FALSE(m.hasProperty("_ColorTop"));
    EXPECT_EQ(m.getColor("_ColorTop"), (Color{0, 0, 0, 0})) << "an unset property reads as transparent black";

    m.setColor("_ColorTop", {1, 0, 0, 1});
    m.setColor("_ColorMid", {0, 0, 1, 1});
    m.setColor("_ColorTop", {0, 1, 0, 0.5f});
    EXPECT_TRUE(m.hasProperty("_ColorTop"));
    EXPECT_FALSE(m.hasProperty("_colortop")) << "names are case-sensitive";
    EXPECT_EQ(m.getColor("_ColorTop"), (Color{0, 1, 0, 0.5f}));
    EXPECT_EQ(m.getColor("_ColorMid"), (Color{0, 0, 1, 1}));
    EXPECT_EQ(m.colors().size(), 2u);
}

// The copy takes over shader and colours and gets a marked name. Replacing a colour or adding one
// in the copy must leave the shared material as it was, or one renderer's change would show on
// others.
TEST(MaterialTest, AnInstanceIsAnIndependentCopy) {
    Material shared("Flat", "Enemy");
    shared.setColor("_Color", {1, 1, 1, 1});
    auto copy = shared.instance();
    EXPECT_EQ(copy->shader, "Flat");
    EXPECT_EQ(copy->name, "Enemy (Instance)");
    EXPECT_EQ(copy->getColor("_Color"), (Color{1, 1, 1, 1}));

    copy->setColor("_Color", {1, 0, 0, 1});
    copy->setColor("_Extra", {0, 0, 0, 1});
    EXPECT_EQ(shared.getColor("_Color"), (Color{1, 1, 1, 1}));
    EXPECT_FALSE(shared.hasProperty("_Extra"));
}

// An alpha below 1 is enough by itself, and so is the flag with an alpha of 1. A material without
// a _Color is opaque, although getColor() reads an unset property with an alpha of 0, so blended()
// has to tell unset from transparent.
TEST(MaterialTest, ALetThroughColourOrTheTransparentFlagMakesItBlended) {
    struct Case {
        const char* what;
        bool setColor;
        float alpha;
        bool transparent;
        bool blended;
    };
    const Case cases[] = {
        {"no colour", false, 1, false, false},
        {"an opaque colour", true, 1, false, false},
        {"a colour that lets some through", true, 0.55f, false, true},
        {"flagged transparent", true, 1, true, true},
    };
    for (const Case& c : cases) {
        Material m;
        if (c.setColor) m.setColor("_Color", {1, 1, 1, c.alpha});
        m.transparent = c.transparent;
        EXPECT_EQ(m.blended(), c.blended) << c.what;
        // Both the colour and the flag must survive the copy, or an instance would change from
        // blended to opaque.
        EXPECT_EQ(m.instance()->blended(), c.blended) << c.what << ", copied";
    }
}

}  // namespace
}  // namespace quiver
