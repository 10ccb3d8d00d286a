// The pure mappings of the desktop layer: SDL keys to engine keys, SDL window and touch
// coordinates to engine screen pixels (origin bottom-left, high-DPI scaled), and SDL's finger
// numbers to small reusable finger ids. None of it needs a window.
#include <gtest/gtest.h>

#include "engine/desktop/FingerSlots.h"
#include "engine/desktop/KeyMapping.h"
#include "engine/desktop/WindowMetrics.h"

using namespace engine;

namespace {

struct KeyCase {
    SDL_Keycode keycode;
    SDL_Scancode scancode;
    Key key;
};

// Each key both ways: by the layout's key code and by the key's place.
const KeyCase keyTable[] = {
    {SDLK_a, SDL_SCANCODE_A, Key::A},
    {SDLK_m, SDL_SCANCODE_M, Key::M},
    {SDLK_z, SDL_SCANCODE_Z, Key::Z},
    {SDLK_0, SDL_SCANCODE_0, Key::Alpha0},
    {SDLK_1, SDL_SCANCODE_1, Key::Alpha1},
    {SDLK_9, SDL_SCANCODE_9, Key::Alpha9},
    {SDLK_UP, SDL_SCANCODE_UP, Key::UpArrow},
    {SDLK_DOWN, SDL_SCANCODE_DOWN, Key::DownArrow},
    {SDLK_LEFT, SDL_SCANCODE_LEFT, Key::LeftArrow},
    {SDLK_RIGHT, SDL_SCANCODE_RIGHT, Key::RightArrow},
    {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDLK_AC_BACK, SDL_SCANCODE_AC_BACK, Key::Escape},
    {SDLK_SPACE, SDL_SCANCODE_SPACE, Key::Space},
    {SDLK_RETURN, SDL_SCANCODE_RETURN, Key::Return},
    {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, Key::LeftShift},
    {SDLK_RCTRL, SDL_SCANCODE_RCTRL, Key::RightControl},
    {SDLK_F1, SDL_SCANCODE_F1, Key::F1},
    {SDLK_F12, SDL_SCANCODE_F12, Key::F12},
    {SDLK_KP_0, SDL_SCANCODE_KP_0, Key::Keypad0},
    {SDLK_KP_1, SDL_SCANCODE_KP_1, Key::Keypad1},
    {SDLK_KP_9, SDL_SCANCODE_KP_9, Key::Keypad9},
    {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, Key::KeypadEnter},
    {SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE, Key::Quote},
    {SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, Key::BackQuote},
    {SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, Key::LeftBracket},
};

TEST(KeyMappingTest, KeyCodesAndScanCodesReachTheSameKeys) {
    for (const KeyCase& c : keyTable) {
        SCOPED_TRACE(SDL_GetScancodeName(c.scancode));
        EXPECT_EQ(keyFromKeycode(c.keycode), c.key);
        EXPECT_EQ(keyFromScancode(c.scancode), c.key);
    }
}

TEST(KeyMappingTest, EveryLetterAndDigitLandsOnItsOwnKey) {
    for (int i = 0; i < 26; ++i) {
        const Key expected = static_cast<Key>(static_cast<int>(Key::A) + i);
        EXPECT_EQ(keyFromKeycode(SDLK_a + i), expected) << char('a' + i);
        EXPECT_EQ(keyFromScancode(static_cast<SDL_Scancode>(SDL_SCANCODE_A + i)), expected) << char('a' + i);
    }
    // The digit row's scan codes run 1..9 then 0; the key codes run 0..9.
    for (int d = 0; d <= 9; ++d) {
        const Key expected = static_cast<Key>(static_cast<int>(Key::Alpha0) + d);
        EXPECT_EQ(keyFromKeycode(SDLK_0 + d), expected) << d;
        const SDL_Scancode s = d == 0 ? SDL_SCANCODE_0 : static_cast<SDL_Scancode>(SDL_SCANCODE_1 + d - 1);
        EXPECT_EQ(keyFromScancode(s), expected) << d;
    }
}

TEST(KeyMappingTest, LayoutLettersWinAndUnknownCodesFallBackToThePlace) {
    // On a French layout the key where Q sits types 'a': the game sees A.
    EXPECT_EQ(keyFromKeysym(SDL_Keysym{SDL_SCANCODE_Q, SDLK_a, 0, 0}), Key::A);
    // A Cyrillic layout's letter has no engine key: the key's place answers.
    EXPECT_EQ(keyFromKeysym(SDL_Keysym{SDL_SCANCODE_W, 0x0446, 0, 0}), Key::W);
    EXPECT_EQ(keyFromKeysym(SDL_Keysym{SDL_SCANCODE_AC_BACK, SDLK_AC_BACK, 0, 0}), Key::Escape);
    EXPECT_EQ(keyFromKeysym(SDL_Keysym{SDL_SCANCODE_VOLUMEUP, SDLK_VOLUMEUP, 0, 0}), Key::None);
    EXPECT_EQ(keyFromKeycode(SDLK_UNKNOWN), Key::None);
    EXPECT_EQ(keyFromScancode(SDL_SCANCODE_UNKNOWN), Key::None);
}

TEST(WindowMetricsTest, MousePositionsFlipToTheBottomLeftAndScaleWithTheDisplayDensity) {
    const WindowMetrics plain{{640, 360}, {640, 360}};
    const WindowMetrics retina{{640, 360}, {1280, 720}};
    EXPECT_EQ(plain.pixelScale(), Vec2(1, 1));
    EXPECT_EQ(retina.pixelScale(), Vec2(2, 2));
    // Each integer position is the centre of its point-sized cell.
    EXPECT_EQ(plain.mouseToScreen(0, 0), Vec2(0.5f, 359.5f));
    EXPECT_EQ(plain.mouseToScreen(639, 359), Vec2(639.5f, 0.5f));
    EXPECT_EQ(retina.mouseToScreen(0, 0), Vec2(1, 719));
    EXPECT_EQ(retina.mouseToScreen(100, 50), Vec2(201, 619));
    EXPECT_EQ(retina.toScreen({320, 180}), Vec2(640, 360));
    // Motion in points, y down, becomes pixels, y up.
    EXPECT_EQ(retina.motionToScreen(3, 4), Vec2(6, -8));
    // A drawable that does not scale evenly keeps each axis's own factor.
    const WindowMetrics uneven{{800, 600}, {1200, 1200}};
    EXPECT_EQ(uneven.toScreen({400, 150}), Vec2(600, 900));
}

TEST(WindowMetricsTest, TouchPositionsSpanTheDrawableFromItsBottomLeftCorner) {
    const WindowMetrics retina{{640, 360}, {1280, 720}};
    EXPECT_EQ(retina.touchToScreen(0, 0), Vec2(0, 720));
    EXPECT_EQ(retina.touchToScreen(1, 1), Vec2(1280, 0));
    EXPECT_EQ(retina.touchToScreen(0.25f, 0.75f), Vec2(320, 180));
}

TEST(WindowMetricsTest, AWindowWithNoSizeYetDoesNotDivideByZero) {
    const WindowMetrics none{{0, 0}, {0, 0}};
    EXPECT_EQ(none.pixelScale(), Vec2(1, 1));
    EXPECT_EQ(none.mouseToScreen(3, 3), Vec2(3.5f, -3.5f));
}

TEST(FingerSlotsTest, FingersGetTheLowestFreeIdAndGiveItBackWhenTheyLift) {
    FingerSlots slots;
    const std::int64_t a = 0x7fff0001, b = -42, c = 99;
    EXPECT_EQ(slots.press(a), 0);
    EXPECT_EQ(slots.press(b), 1);
    EXPECT_EQ(slots.press(a), 0) << "a repeated press keeps its id";
    EXPECT_EQ(slots.release(a), 0);
    EXPECT_EQ(slots.press(c), 0) << "the freed id is reused first";
    EXPECT_EQ(slots.find(b), 1);
    EXPECT_EQ(slots.release(b), 1);
    EXPECT_EQ(slots.release(b), std::nullopt) << "a finger lifts once";
    EXPECT_EQ(slots.find(a), std::nullopt);
    EXPECT_EQ(slots.size(), 1u);
}

} // namespace
