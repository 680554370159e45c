// Field values at the edges of their types: what is read, and the message for a
// value its type cannot hold, which is never read as a wrapped integer or an
// infinite float.

#include "platform/scene_io/field_traits.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>

#include "platform/core/world.h"
#include "platform/scene_io/scene_files_fixture.h"

namespace quiver {
namespace {

// Left is -1 on purpose: 18446744073709551615 cut down to an int is also -1, so a wrapping reader
// would take it for Left.
enum class Lean { Left = -1, Upright = 0, Right = 1 };

}  // namespace

// Stands outside the unnamed namespace because a specialization must be declared in a namespace
// enclosing its template, and ahead of the field() call that uses it.
template <>
struct FieldTraits<Lean> : EnumTraits<Lean> {
    // The order here is the order in which the error message lists the names: Left|Upright|Right.
    static std::vector<std::pair<std::string, Lean>> names() {
        return {{"Left", Lean::Left}, {"Upright", Lean::Upright}, {"Right", Lean::Right}};
    }
};

namespace {

using test::Probe;

class Leaner : public Behaviour<Leaner> {
public:
    Lean lean = Lean::Upright;
};

class FieldTraitsTest : public test::SceneFilesFixture {
protected:
    void SetUp() override {
        SceneFilesFixture::SetUp();
        // Scenes can name a Leaner only once it is in the registry; otherwise they fail on the
        // component type and never reach the field.
        ComponentRegistry::get().add({component<Leaner>("Leaner", {field("lean", &Leaner::lean)})});
    }
    // A scene of one object carrying `type` with `field` written as `value`.
    static std::string sceneWith(const std::string& type, const std::string& field, const std::string& value) {
        // `value` is pasted in unquoted, so the parser sees the number exactly as the case spells
        // it, be it 1e10 or a whole list.
        return R"({"objects": [{"components": [{"type": ")" + type + R"(", ")" + field + R"(": )" + value + "}]}]}";
    }
};

TEST_F(FieldTraitsTest, NumbersBeyondTheirTypeAreRangeErrorsWithFileAndPlace) {
    struct Case {
        const char* type;
        const char* field;
        const char* value;
        const char* message;
    };
    const std::string at = "s.json: /objects/0/components/0/";
    // The integers are 2^64-1, 2^63, and one step outside each end of int. 1e10 is whole but too
    // large, and is echoed in the form 10000000000.0. The float cases all fit a double, so only
    // the narrowing can refuse them. Inside a list the place gains the element's index, as in
    // offset/1.
    const Case cases[] = {
        {"Probe", "count", "18446744073709551615", "count: integer out of range: 18446744073709551615"},
        {"Probe", "count", "9223372036854775808", "count: integer out of range: 9223372036854775808"},
        {"Probe", "count", "2147483648", "count: integer out of range: 2147483648"},
        {"Probe", "count", "-2147483649", "count: integer out of range: -2147483649"},
        {"Probe", "count", "1e10", "count: integer out of range: 10000000000.0"},
        {"Probe", "speed", "1e300", "speed: number out of range for a float: 1e+300"},
        {"Probe", "speed", "3.4e39", "speed: number out of range for a float: 3.4e+39"},
        {"Probe", "speed", "-3.4e39", "speed: number out of range for a float: -3.4e+39"},
        {"Probe", "offset", "[0, 1e300, 0]", "offset/1: number out of range for a float: 1e+300"},
        {"Probe", "tint", "[1, 1, 1, 3.4e39]", "tint/3: number out of range for a float: 3.4e+39"},
        {"Leaner", "lean", "18446744073709551615",
         "lean: expected one of Left|Upright|Right, got 18446744073709551615"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value);
        try {
            SceneFiles::get().buildSceneText("s.json", sceneWith(c.type, c.field, c.value));
            ADD_FAILURE() << "loaded a value its field cannot hold";
        } catch (const SceneLoadError& e) {
            // Compares the whole list, so a second problem reported for the same value fails the
            // test too.
            EXPECT_EQ(e.problems, std::vector<std::string>{at + c.message});
        }
    }
}

TEST_F(FieldTraitsTest, TheEdgesOfEachTypeAreRead) {
    struct IntCase {
        const char* value;
        int read;
    };
    // A number written with a decimal point is accepted for an int when its value is whole, as
    // with 3.0.
    const IntCase ints[] = {{"2147483647", INT_MAX}, {"-2147483648", INT_MIN}, {"-2147483648.0", INT_MIN}, {"3.0", 3}};
    for (auto& c : ints) {
        SCOPED_TRACE(c.value);
        auto roots = SceneFiles::get().buildSceneText("s.json", sceneWith("Probe", "count", c.value));
        EXPECT_EQ(roots[0]->getComponent<Probe>()->count, c.read);
    }
    struct FloatCase {
        const char* value;
        float read;
    };
    // 3.4028234e38 is not exactly FLT_MAX but rounds to it as a float. 1e-50 is smaller than the
    // least positive float and becomes zero: underflow is accepted, overflow is not.
    const FloatCase floats[] = {{"3.4028234e38", FLT_MAX}, {"-3.4028234e38", -FLT_MAX}, {"1e-50", 0.0f}, {"7", 7.0f}};
    for (auto& c : floats) {
        SCOPED_TRACE(c.value);
        auto roots = SceneFiles::get().buildSceneText("s.json", sceneWith("Probe", "speed", c.value));
        EXPECT_EQ(roots[0]->getComponent<Probe>()->speed, c.read);
    }
    // Left differs from the default Upright, so the check can't pass on a field that was skipped.
    auto roots = SceneFiles::get().buildSceneText("s.json", sceneWith("Leaner", "lean", "-1"));
    EXPECT_EQ(roots[0]->getComponent<Leaner>()->lean, Lean::Left) << "an enumeration is read by its number too";
}

}  // namespace
}  // namespace quiver
