// The named-clip player: sampled poses, wrap modes, cross-fades and queued clips, all in game time.
#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "tests/support/TestHost.h"

using namespace engine;
using testsupport::TestHost;

namespace {

constexpr double quarter = 0.25; // frames of a quarter second keep key times exact

// "walk" swings the arm along x from 0 to 2 over 1 s and turns the body a quarter turn;
// "idle" holds the arm up at y = 1.
AnimationClipPtr walkClip(WrapMode wrap = WrapMode::Default) {
    auto clip = std::make_shared<AnimationClip>("walk", wrap);
    clip->setPositionCurve("Body/Arm", {{0, {0, 0, 0}}, {1, {2, 0, 0}}});
    clip->setEulerCurve("Body", {{0, {0, 0, 0}}, {1, {0, 90, 0}}});
    return clip;
}

AnimationClipPtr idleClip() {
    auto clip = std::make_shared<AnimationClip>("idle", WrapMode::Loop);
    clip->setPositionCurve("Body/Arm", {{0, {0, 1, 0}}, {2, {0, 1, 0}}});
    return clip;
}

struct AnimationTest : ::testing::Test {
    TestHost host;
    Object& figure = host.createObject("fairy");
    Object& body = host.createObject("Body", &figure.transform());
    Object& arm = host.createObject("Arm", &body.transform());
    Animation* animation = nullptr;
    void SetUp() override {
        animation = &figure.addComponent<Animation>();
        animation->addClip(walkClip());
        animation->addClip(idleClip());
    }
    Vec3 armAt() const { return arm.transform().localPosition(); }
    float bodyYaw() const { return math::eulerAngles(body.transform().localRotation()).y; }
};

TEST_F(AnimationTest, SampledPoseBetweenAndAtKeys) {
    ASSERT_TRUE(animation->play("walk"));
    host.advanceFrames(2, quarter);
    EXPECT_NEAR(glm::length(armAt() - Vec3{1, 0, 0}), 0.0f, 1e-5f);
    EXPECT_NEAR(bodyYaw(), 45.0f, 1e-3f) << "rotations interpolate along the arc";
    host.advanceFrames(1, quarter);
    EXPECT_NEAR(armAt().x, 1.5f, 1e-5f);

    animation->state("walk")->setTime(0.1f);
    animation->sample();
    EXPECT_NEAR(armAt().x, 0.2f, 1e-5f) << "sample poses at the state's time without moving it on";
    EXPECT_FLOAT_EQ(animation->state("walk")->time(), 0.1f);

    host.time().setTimeScale(0);
    host.advanceFrames(4, quarter);
    EXPECT_FLOAT_EQ(animation->state("walk")->time(), 0.1f) << "clips advance with game time";
}

TEST_F(AnimationTest, WrapModesPastTheEnd) {
    const struct {
        WrapMode mode;
        bool playing;
        float armX;
    } cases[] = {
        {WrapMode::Once, false, 2.0f},        // the last pose, then it stops
        {WrapMode::Loop, true, 1.0f},         // 1.5 s is 0.5 s into the second pass
        {WrapMode::PingPong, true, 1.0f},     // on the way back, half way
        {WrapMode::ClampForever, true, 2.0f}, // holds the end and keeps playing
    };
    for (const auto& c : cases) {
        animation->addClip(walkClip(c.mode));
        animation->play("walk");
        animation->state("walk")->setTime(0);
        host.advanceFrames(6, quarter);
        EXPECT_EQ(animation->isPlaying("walk"), c.playing) << static_cast<int>(c.mode);
        EXPECT_NEAR(armAt().x, c.armX, 1e-4f) << static_cast<int>(c.mode);
        animation->stop();
    }
    // A Default clip takes the component's wrap mode.
    animation->addClip(walkClip());
    animation->wrapMode = WrapMode::Loop;
    animation->play("walk");
    host.advanceFrames(6, quarter);
    EXPECT_TRUE(animation->isPlaying("walk"));
}

TEST_F(AnimationTest, CrossFadeBlendsThenSwitchesTheClip) {
    animation->play("idle");
    host.advanceFrames(1, quarter);
    EXPECT_NEAR(armAt().y, 1.0f, 1e-5f);

    animation->crossFade("walk", 0.5f);
    host.advanceFrames(1, quarter); // half way through the fade, walk 0.25 s in
    EXPECT_TRUE(animation->isPlaying("walk"));
    EXPECT_TRUE(animation->isPlaying("idle")) << "the old clip plays on while it fades";
    EXPECT_NEAR(animation->state("walk")->weight(), 0.5f, 1e-5f);
    EXPECT_NEAR(armAt().x, 0.5f * 0.5f, 1e-4f);
    EXPECT_NEAR(armAt().y, 0.5f * 1.0f, 1e-4f);

    host.advanceFrames(1, quarter);
    EXPECT_TRUE(animation->isPlaying("walk"));
    EXPECT_FALSE(animation->isPlaying("idle"));
    EXPECT_NEAR(armAt().x, 1.0f, 1e-4f) << "walk alone now, 0.5 s in";
    EXPECT_NEAR(armAt().y, 0.0f, 1e-4f);

    // Cross-fading to what already plays keeps its time.
    animation->crossFade("walk", 0.3f);
    host.advanceFrames(1, quarter);
    EXPECT_NEAR(animation->state("walk")->time(), 0.75f, 1e-5f);

    EXPECT_FALSE(animation->play("fly"));
    EXPECT_TRUE(Log::contains(LogLevel::Warning, "'fly' could not be played"));
}

TEST_F(AnimationTest, AQueuedClipStartsWhenTheCurrentOneEnds) {
    animation->play("walk");
    ASSERT_TRUE(animation->playQueued("idle"));
    host.advanceFrames(2, quarter);
    EXPECT_FALSE(animation->isPlaying("idle"));
    EXPECT_EQ(animation->queuedCount(), 1u);
    host.advanceFrames(2, quarter); // walk reaches its end
    EXPECT_FALSE(animation->isPlaying("walk"));
    EXPECT_TRUE(animation->isPlaying("idle"));
    EXPECT_NEAR(armAt().x, 2.0f, 1e-5f) << "walk's last pose shows on the frame it ends";
    host.advanceFrames(1, quarter);
    EXPECT_NEAR(armAt().y, 1.0f, 1e-5f);
    EXPECT_NEAR(animation->state("idle")->time(), 0.25f, 1e-5f)
        << "the queued clip started from its beginning";

    // Behind a looping clip a queued clip waits; stop drops the queue.
    animation->playQueued("walk");
    host.advanceFrames(12, quarter);
    EXPECT_FALSE(animation->isPlaying("walk"));
    animation->stop();
    EXPECT_EQ(animation->queuedCount(), 0u);
    // With nothing playing, the queued clip starts at once.
    animation->playQueued("idle");
    host.advanceFrames(1, quarter);
    EXPECT_TRUE(animation->isPlaying("idle"));
}

TEST_F(AnimationTest, TheDefaultClipPlaysWhenTheComponentIsEnabled) {
    Object& other = host.createObject("other");
    host.createObject("Body", &other.transform());
    auto& player = other.addComponent<Animation>();
    player.setClip(idleClip());
    EXPECT_EQ(player.clipCount(), 1);
    EXPECT_FALSE(player.isPlaying()) << "the clip arrived after the component was enabled";
    other.setActive(false);
    other.setActive(true);
    EXPECT_TRUE(player.isPlaying("idle"));
}

} // namespace
