// The swarm's feedback beside the rules: a sign (with its sound) for the gate
// the rules took and none for the gates they passed by, in whichever order
// the two hear of a contact; the final fight's hit sounds climbing one step a
// contact; the camera's shake at hits only; the vibration's pulses at hits
// only, and none while the player's switch is off.

#include "presentation/swarm_feedback.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/vibrator.h"
#include "platform/core/settings.h"
#include "presentation/camera_shake.h"
#include "presentation/floating_text.h"
#include "presentation/vibration.h"
#include "support/feedback_fixture.h"

namespace quiver {
namespace {

using test::cuesPlayed;
using test::runFrames;

enum class Op { Add, Subtract, Multiply, Divide };

// Exactly one of the four flags is set. The number is stored with its sign, so Subtract with 3
// becomes -3, while a divisor stays positive and is told apart by its flag alone.
Ref<SceneObject> makeGate(Op op, int number) {
    auto gate = World::get().create("Gate");
    gate->tag = "Boards";
    auto record = gate->addComponent<Thismany>();
    record->thismanyarrow = op == Op::Subtract ? -number : number;
    record->add = op == Op::Add;
    record->subtract = op == Op::Subtract;
    record->multiplication = op == Op::Multiply;
    record->division = op == Op::Divide;
    return gate;
}

// A tenth of a second of silence: 100 samples at 1000 a second. The name is what matters, since
// the tests recognise a played cue by it.
std::shared_ptr<const AudioClip> clip(const std::string& name) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->sampleRate = 1000;
    c->channels = 1;
    c->samples.assign(100, 0);
    return c;
}

// A sign template as the levels' prefabs are: a rectangle, the rising text, its label and its sound.
Ref<SceneObject> makeSign(const std::string& sound) {
    auto sign = World::get().createTemplate("GateSign");
    sign->addComponent<RectLayout>();
    auto text = sign->addComponent<FloatingText>();
    text->labels.push_back(sign->addComponent<RichTextLabel>());
    auto source = sign->addComponent<AudioSource>();
    source->clip = clip(sound);
    // The sound belongs to the sign and starts as the sign loads, so a gate's cue is heard only
    // when its sign is raised.
    source->playOnLoad = true;
    return sign;
}

struct SwarmFeedbackTest : testing::Test {
    test::FeedbackFixture hud{3};
    Ref<SwarmFeedback> feedback;

    void SetUp() override {
        // The feedback goes on the same object as the Adder, where both components hear of the
        // same contacts.
        auto swarm = hud.level.adder->object();
        World::Batch batch;
        feedback = swarm->addComponent<SwarmFeedback>();
        feedback->goodGateSign = makeSign("good");
        feedback->badGateSign = makeSign("bad");
        feedback->badge = hud.badge;
        feedback->audioSource = swarm->addComponent<AudioSource>();
        // The order in this list is the order of the climb, from final1 to final3.
        for (int i = 1; i <= 3; ++i) feedback->finalHits.push_back(clip("final" + std::to_string(i)));
    }
    // A contact as the trigger phase delivers it to both components on the swarm.
    void contact(const Ref<SceneObject>& other, bool feedbackFirst = false) {
        // Either component may hear of a contact first, so the caller picks the order and the
        // feedback has to give the same answer both ways.
        if (feedbackFirst) feedback->onTriggerEntry(other);
        hud.level.adder->onTriggerEntry(other);
        if (!feedbackFirst) feedback->onTriggerEntry(other);
    }
    // Collects the label of each sign now on the in-game layer, in child order. Children without a
    // FloatingText are skipped, so other widgets there do not count.
    std::vector<std::string> signs() const {
        std::vector<std::string> shown;
        for (auto& child : hud.inGame->children())
            if (auto text = child->getComponent<FloatingText>()) shown.push_back(text->labels.front()->text);
        return shown;
    }
};

TEST_F(SwarmFeedbackTest, TheGateTheRulesTookRaisesItsSignWithItsSound) {
    struct Case {
        Op op;
        int number;
        const char* sign;
        const char* sound;
        bool feedbackFirst;
    };
    // The gains expect the good sign and the losses the bad one, and each kind is tried in both
    // orders of delivery. The subtraction is stored as -3 but must show a single minus, written
    // with the true minus character and not a hyphen.
    const Case cases[] = {
        {Op::Add, 5, "+5", "good", false},
        {Op::Subtract, 3, "\u22123", "bad", false},
        {Op::Multiply, 2, "\u00d72", "good", true},
        {Op::Divide, 2, "\u00f72", "bad", true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.sign);
        runFrames(60);  // the gate lock of the case before opens, its sign is gone
        ASSERT_EQ(signs(), std::vector<std::string>{});
        // Cues pile up over the cases, so the count from before the contact is kept, and exactly
        // one more is expected.
        size_t soundsBefore = cuesPlayed().size();
        contact(makeGate(c.op, c.number), c.feedbackFirst);
        EXPECT_EQ(signs(), std::vector<std::string>{c.sign});
        auto sounds = cuesPlayed();
        ASSERT_EQ(sounds.size(), soundsBefore + 1);
        EXPECT_EQ(sounds.back(), c.sound);
    }
}

TEST_F(SwarmFeedbackTest, GatesTheRulesPassedByRaiseNoSign) {
    runFrames(1);
    // The swarm of 3 becomes 8 here. Had the second gate counted too, 6 would be left, and the
    // later multiplication would change the number again.
    contact(makeGate(Op::Add, 5));
    contact(makeGate(Op::Subtract, 2));  // side by side: met in the same frame, after the first
    EXPECT_EQ(signs(), std::vector<std::string>{"+5"});
    EXPECT_EQ(hud.level.adder->arrows.size(), 8u) << "the rules took the first gate only";
    // Two frames are too few for the lock to open; the test above waits 60 between its gates.
    runFrames(2);
    contact(makeGate(Op::Multiply, 3));  // the gate lock is still closed
    EXPECT_EQ(signs(), std::vector<std::string>{"+5"});
    EXPECT_EQ(hud.level.adder->arrows.size(), 8u);
}

TEST_F(SwarmFeedbackTest, TheSignRisesFromAboveTheBadgeFadesAndGoes) {
    runFrames(1);
    contact(makeGate(Op::Add, 5));
    // The reference is kept so that the last check can see the sign destroyed. The plain
    // references to its parts below are used only while it still exists.
    Ref<SceneObject> sign = hud.inGame->children().back();
    auto& text = *sign->getComponent<FloatingText>();
    auto& layout = *sign->getComponent<RectLayout>();
    auto& badge = *hud.badge->sceneObject().getComponent<RectLayout>();
    runFrames(1);
    // The start is read after one frame, once the sign has been placed by the badge.
    float startY = layout.anchoredPosition.y;
    EXPECT_NEAR(layout.anchoredPosition.x, badge.anchoredPosition.x, 1e-3f);
    EXPECT_GT(startY, badge.anchoredPosition.y);
    // Lifetime is in seconds and a frame is a sixtieth of one, so a lifetime of 1 would mean 45
    // frames here and 15 + 2 below. The two spare frames carry the sign past its end.
    runFrames(int(text.lifetime * 60 * 0.75f));
    EXPECT_GT(layout.anchoredPosition.y, startY + text.rise / 2);
    EXPECT_LT(text.labels.front()->color.a, 0.6f) << "fading";
    runFrames(int(text.lifetime * 60 * 0.25f) + 2);
    EXPECT_FALSE(sign) << "gone after its lifetime";
}

TEST_F(SwarmFeedbackTest, FinalContactsClimbOneSoundAContactAndTheLastRepeats) {
    std::vector<std::string> heard;
    for (int i = 0; i < 5; ++i) {
        auto enemy = World::get().create("FinalEnemy");
        enemy->tag = "FinalEnemies";
        // Only the feedback hears of these contacts, so the swarm loses no arrows and the run
        // cannot end before the fifth.
        feedback->onTriggerEntry(enemy);
    }
    for (auto& name : cuesPlayed())
        if (name.rfind("final", 0) == 0) heard.push_back(name);
    // Five contacts meet three clips: once the list is used up the last clip repeats, while the
    // contact count goes on to 5.
    EXPECT_EQ(heard, (std::vector<std::string>{"final1", "final2", "final3", "final3", "final3"}));
    EXPECT_EQ(feedback->finalContacts(), 5);
}

TEST_F(SwarmFeedbackTest, HitsShakeTheCameraAndGatesDoNot) {
    // The feedback is handed no reference to this component, so it has to reach the shake by
    // itself.
    auto shake = World::get().create("Rig")->addComponent<CameraShake>();
    struct Case {
        const char* tag;
        bool shakes;
    };
    for (auto c : {Case{"Boards", false}, Case{"Enemy", true}, Case{"EnemyM", true}, Case{"EnemyB", true},
                   Case{"FinalEnemies", true}, Case{"Finish", false}}) {
        SCOPED_TRACE(c.tag);
        runFrames(60);  // any shake before is over
        auto other = World::get().create("Other");
        other->tag = c.tag;
        feedback->onTriggerEntry(other);
        runFrames(1);
        // The offset is exactly zero at rest, so any other value means a shake is under way.
        EXPECT_EQ(shake->offsetNow() != Vec3{}, c.shakes);
    }
}

TEST_F(SwarmFeedbackTest, HitsPulseTheVibrationWhileTheSwitchIsOn) {
    // Ownership passes to the installed Vibrator; the plain pointer is kept only to read the
    // recorded pulses and holds good while that one stays installed.
    auto* vibrator = new SilentVibrator();
    Vibrator::install(std::unique_ptr<Vibrator>(vibrator));
    feedback->hitVibration = 20;
    feedback->finalVibration = 40;
    struct Case {
        const char* tag;
        std::vector<int> pulses;
    };
    const Case cases[] = {{"Boards", {}},   {"Enemy", {20}},        {"EnemyM", {20}},
                          {"EnemyB", {20}}, {"FinalEnemies", {40}}, {"Finish", {}}};
    // The on pass runs first and on the default, without touching the switch; the off pass then
    // repeats the same contacts.
    for (bool on : {true, false}) {
        if (!on) Vibration::setEnabled(false);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.tag) + (on ? " switched on" : " switched off"));
            size_t before = vibrator->pulses().size();
            auto other = World::get().create("Other");
            other->tag = c.tag;
            feedback->onTriggerEntry(other);
            // The recorder keeps all pulses since it was installed, so only those added by this
            // contact are compared. A hit must give one pulse, not several.
            std::vector<int> felt(vibrator->pulses().begin() + long(before), vibrator->pulses().end());
            EXPECT_EQ(felt, on ? c.pulses : std::vector<int>{});
        }
    }
}

TEST(VibrationSwitchTest, OnUntilSetAndKeptInTheSettingsOnlyOnceFlipped) {
    EXPECT_TRUE(Vibration::enabled());
    // Checked after the setting has been read, so a read that stored its default would fail here.
    EXPECT_FALSE(Settings::get().hasKey(Vibration::kSettingKey)) << "an untouched switch writes nothing";
    Vibration::setEnabled(false);
    EXPECT_FALSE(Vibration::enabled());
    // The fallback of -1 is neither of the stored values, so a missing key cannot pass for off or
    // on.
    EXPECT_EQ(Settings::get().getInt(Vibration::kSettingKey, -1), 0);
    Vibration::setEnabled(true);
    EXPECT_EQ(Settings::get().getInt(Vibration::kSettingKey, -1), 1);
}

TEST(VibrationSwitchTest, ATapFlipsTheSettingAndTheIconShowsIt) {
    auto on = std::make_shared<Sprite>();
    auto off = std::make_shared<Sprite>();
    Ref<VibrationSwitch> toggle;
    {
        World::Batch batch;
        auto object = World::get().create("Vibration");
        toggle = object->addComponent<VibrationSwitch>();
        toggle->icon = object->addComponent<Image>();
        toggle->onSprite = on;
        toggle->offSprite = off;
    }
    // Saved as off before the first frame runs. The default is on, so the off icon can only come
    // from reading the setting.
    Settings::get().setInt(Vibration::kSettingKey, 0);
    runFrames(1);
    EXPECT_EQ(toggle->icon->sprite, off) << "the first frame shows the saved setting";
    // From off, three taps give on, off, on. No frame runs between a tap and its checks, so Toggle
    // itself must change both the setting and the icon.
    for (bool expected : {true, false, true}) {
        toggle->Toggle();
        EXPECT_EQ(Vibration::enabled(), expected);
        EXPECT_EQ(toggle->icon->sprite, expected ? on : off);
    }
}

}  // namespace
}  // namespace quiver
