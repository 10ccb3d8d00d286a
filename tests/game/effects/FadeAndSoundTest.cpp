// The fade panel of the menus and the repeating sound.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/effects/FadeScript.h"
#include "game/effects/SoundController.h"
#include "tests/support/TestHost.h"
#include "tests/support/UiInput.h"

using namespace engine;
using testsupport::TestHost;

namespace {

// The pointers are null until build has run, so each test calls it first. It runs no frames
// itself, which leaves the host's clock at zero when a fade is started straight afterwards.
struct FadeTest : ::testing::Test {
    TestHost host;
    FadeScript* fade = nullptr;
    CanvasGroup* panel = nullptr;
    Button* button = nullptr;
    int clicks = 0;

    // A canvas with a button, covered by the fade panel (drawn last, so on top).
    void build(bool panelBlocks) {
        Object& canvas = host.createObject("Canvas");
        canvas.addComponent<Canvas>();
        canvas.addComponent<RectTransform>(RectTransformDesc::stretched());
        Object& b = host.createObject("Play", &canvas.transform());
        b.addComponent<RectTransform>(RectTransformDesc{.sizeDelta = {200, 80}});
        b.addComponent<Image>();
        button = &b.addComponent<Button>();
        button->onClick().subscribe([this] { ++clicks; });
        Object& p = host.createObject("Fade", &canvas.transform());
        p.addComponent<RectTransform>(RectTransformDesc::stretched());
        // The image starts disabled, so a test that finds it enabled knows that the fade script
        // switched it on.
        p.addComponent<Image>(ImageDesc{.color = Color::black()}).setEnabled(false);
        panel = &p.addComponent<CanvasGroup>(CanvasGroupDesc{.alpha = 0, .blocksRaycasts = panelBlocks});
        fade = &host.createObject("FadeController").addComponent<FadeScript>();
        fade->fadeImg = panel;
    }
};

// Clearing is linear in time: at 0.75 s the expected alpha is 1 - 0.75 / 1.5 = 0.5. The 100 frames
// run slightly past 1.5 s, where the expected value is held at 0. The host's time can stand for
// the fade's own time because FadeOut is called before the first frame.
TEST_F(FadeTest, FadeOutCoversAtOnceAndClearsLinearlyOverOneAndAHalfSeconds) {
    build(true);
    EXPECT_EQ(FadeScript::Static.get(), fade);
    fade->FadeOut();
    EXPECT_FLOAT_EQ(panel->alpha(), 1.0f) << "covered at once";
    EXPECT_TRUE(panel->object().getComponent<Image>()->enabled());
    std::vector<std::pair<double, float>> samples;
    for (int frame = 1; frame <= 100; ++frame) {
        host.runFrame(testsupport::kFrame);
        samples.emplace_back(host.time().timeAsDouble(), panel->alpha());
    }
    for (const auto& [t, alpha] : samples) {
        const float expected = std::max(0.0f, 1.0f - static_cast<float>(t) / 1.5f);
        EXPECT_NEAR(alpha, expected, 1e-4f) << "at " << t << " s";
    }
    EXPECT_FLOAT_EQ(panel->alpha(), 0.0f);
    EXPECT_FALSE(panel->blocksRaycasts()) << "passive at the end";
}

// Taps once during the fade and once after it, and the counter runs on: a blocking panel gives 0
// and then 1, a passive one 1 and then 2. It calls build itself, so the tests must not do so
// beforehand.
void checkTouchesDuringAndAfterTheFade(FadeTest& t, bool panelBlocks) {
    t.build(panelBlocks);
    t.fade->FadeOut();
    testsupport::tapButton(t.host, *t.button);
    EXPECT_EQ(t.clicks, panelBlocks ? 0 : 1) << "during the fade the scene's setting decides";
    // This wait alone is longer than the 1.5 s fade, whatever time the first tap took.
    t.host.advanceSeconds(1.6);
    testsupport::tapButton(t.host, *t.button);
    EXPECT_EQ(t.clicks, panelBlocks ? 1 : 2) << "after the fade the panel never blocks";
}

TEST_F(FadeTest, ABlockingPanelSwallowsTouchesOnlyWhileItFades) { checkTouchesDuringAndAfterTheFade(*this, true); }
TEST_F(FadeTest, APassivePanelLetsTouchesThroughWhileItFades) { checkTouchesDuringAndAfterTheFade(*this, false); }

// The panel is built as passive, so finding it blocking right after FadeIn shows that this
// direction sets the flag itself, while FadeOut leaves the scene's setting in place.
TEST_F(FadeTest, FadeInEndsCoveredButPassiveAndFreezesWhilePaused) {
    build(false);
    fade->FadeIn();
    EXPECT_TRUE(panel->blocksRaycasts());
    host.advanceSeconds(0.75);
    const float half = panel->alpha();
    EXPECT_NEAR(half, 0.5f, 0.02f);
    host.time().setTimeScale(0);
    // The pause lasts twice as long as the whole fade, so a fade running on unscaled time would
    // have finished.
    host.advanceSeconds(3);
    EXPECT_FLOAT_EQ(panel->alpha(), half) << "frozen at time scale 0";
    host.time().setTimeScale(1);
    // 0.75 + 0.8 = 1.55 s of scaled time, just enough to complete the fade.
    host.advanceSeconds(0.8);
    EXPECT_FLOAT_EQ(panel->alpha(), 1.0f);
    EXPECT_FALSE(panel->blocksRaycasts());
    testsupport::tapButton(host, *button);
    EXPECT_EQ(clicks, 1) << "a covered but passive panel lets touches through";
}

TEST_F(FadeTest, ZeroAlphaClearsAtOnce) {
    build(true);
    // Alpha is raised first because the panel is built at 0 and clearing it would otherwise show
    // nothing. No frame runs, so the change must happen inside the call.
    panel->setAlpha(1);
    fade->ZeroAlpha();
    EXPECT_FLOAT_EQ(panel->alpha(), 0.0f);
    EXPECT_FALSE(panel->blocksRaycasts());
    EXPECT_TRUE(panel->object().getComponent<Image>()->enabled());
}

struct SoundControllerTest : ::testing::Test {
    TestHost host;
    AudioSource* source = nullptr;
    SoundController* controller = nullptr;
    void build(float time) {
        Object& o = host.createObject("Horn");
        // The clip lasts 3 s, so it does not end by itself between the checks, and with
        // playOnAwake off it is the controller that starts it.
        source = &o.addComponent<AudioSource>(AudioSourceDesc{.clip = Synth::chime(ChimeDesc{.duration = 3.0f}), .playOnAwake = false});
        controller = &o.addComponent<SoundController>();
        controller->time = time;
    }
};

// With a period of 1 s the plays fall at 1 s and 2 s. The checks are made at 0.9, 1.1, 1.6 and
// 2.15 s. At the last one a restarted sound is about 0.15 s in, while one left running would be at
// about 1.15 s.
TEST_F(SoundControllerTest, PlaysEveryTimeSecondsFromItsStart) {
    build(1.0f);
    host.advanceSeconds(0.9);
    EXPECT_FALSE(source->isPlaying());
    host.advanceSeconds(0.2);
    EXPECT_TRUE(source->isPlaying());
    const float early = source->time();
    host.advanceSeconds(0.5);
    EXPECT_GT(source->time(), early);
    host.advanceSeconds(0.55);
    EXPECT_LT(source->time(), 0.2f) << "the second play restarted the sound";
}

TEST_F(SoundControllerTest, ZeroTimeRestartsEveryFrame) {
    build(0.0f);
    host.advanceFrames(3);
    for (int i = 0; i < 5; ++i) {
        host.runFrame(testsupport::kFrame);
        EXPECT_TRUE(source->isPlaying());
        // A sound restarted on each frame can be at most about one frame in. The limit of one and
        // a half frames leaves room for rounding but not for a missed restart.
        EXPECT_LT(source->time(), 1.5 * testsupport::kFrame) << "restarted on frame " << i;
    }
}

TEST_F(SoundControllerTest, ADeactivatedControllerStaysSilentAfterReactivation) {
    build(0.5f);
    host.advanceSeconds(0.2);
    // The object is switched off at 0.2 s, before the first play at 0.5 s, and on again with no
    // frame in between. That alone cancels the repetition, and the 3 s afterwards would have held
    // several plays.
    source->object().setActive(false);
    source->object().setActive(true);
    host.advanceSeconds(3);
    EXPECT_FALSE(source->isPlaying());
}

} // namespace
