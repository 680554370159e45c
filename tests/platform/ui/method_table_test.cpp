// Binding a button to a component's method by name.

#include "platform/ui/method_table.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"

namespace quiver {
namespace {

class Counter : public Behaviour<Counter> {
public:
    int presses = 0;
    void NextButtonPress() { ++presses; }
    void Reset() { presses = 0; }
};

TEST(MethodTableTest, BindsANamedMethodOfTheGivenComponent) {
    MethodTable table;
    table.define("NextButtonPress", &Counter::NextButtonPress);
    table.define("Reset", &Counter::Reset);
    auto a = World::get().create("a")->addComponent<Counter>();
    auto b = World::get().create("b")->addComponent<Counter>();

    Callback next = table.bind(a, "NextButtonPress");
    // Calls go to the instance given to bind, so the other component of the same class must keep
    // its count at 0.
    next();
    next();
    EXPECT_EQ(a->presses, 2);
    EXPECT_EQ(b->presses, 0);
    EXPECT_EQ(next, Callback::method(a, &Counter::NextButtonPress)) << "a bound name is the same callback as code's";
    // Entries are found by class name together with method name, though define was given only the
    // latter.
    EXPECT_TRUE(table.has("Counter", "Reset"));

    EXPECT_THROW(table.bind(a, "nextbuttonpress"), std::invalid_argument) << "names are case-sensitive";
    World::get().destroyImmediate(b->object());
    // Reset is defined for this class, so the refusal comes from the component being destroyed.
    EXPECT_THROW(table.bind(b, "Reset"), std::invalid_argument);
}

}  // namespace
}  // namespace quiver
