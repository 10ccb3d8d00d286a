/*
 * Translates SDL key events into the engine's Key values through two independent lookups, one by
 * key code and one by scan code. keyFromKeysym() tries the key code first and turns to the scan
 * code only when the first lookup answers Key::None. Both lookups handle consecutive keys by
 * arithmetic and the rest by a switch, and neither keeps any state. A key added to one lookup
 * usually belongs in the other too, or it will be found on some layouts only.
 */
#include "engine/desktop/KeyMapping.h"

namespace engine {
namespace {

// Steps along the Key enum by number, without a range check. It relies on Key listing A to Z,
// Alpha0 to Alpha9, F1 to F12 and Keypad1 to Keypad9 each in unbroken ascending order; inserting a
// value inside one of these runs would shift the keys after it.
Key offset(Key first, int steps) {
    return static_cast<Key>(static_cast<int>(first) + steps);
}

} // namespace

Key keyFromKeycode(SDL_Keycode k) {
    // SDL's codes for letters are the lower-case ASCII values, so SDLK_c - SDLK_a = 2 leads to the
    // third letter, Key::C.
    if (k >= SDLK_a && k <= SDLK_z) return offset(Key::A, k - SDLK_a);
    // Key codes for digits follow ASCII, with 0 first, so one range covers all ten; the scan codes
    // below need two steps.
    if (k >= SDLK_0 && k <= SDLK_9) return offset(Key::Alpha0, k - SDLK_0);
    if (k >= SDLK_F1 && k <= SDLK_F12) return offset(Key::F1, k - SDLK_F1);
    switch (k) {
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_RETURN:
        return Key::Return;
    // SDL's second Return code is folded into the first, so callers test for one key.
    case SDLK_RETURN2:
        return Key::Return;
    case SDLK_ESCAPE:
        return Key::Escape;
    case SDLK_AC_BACK:
        return Key::Escape;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_CAPSLOCK:
        return Key::CapsLock;
    case SDLK_PAUSE:
        return Key::Pause;
    case SDLK_INSERT:
        return Key::Insert;
    case SDLK_DELETE:
        return Key::Delete;
    case SDLK_HOME:
        return Key::Home;
    case SDLK_END:
        return Key::End;
    case SDLK_PAGEUP:
        return Key::PageUp;
    case SDLK_PAGEDOWN:
        return Key::PageDown;
    case SDLK_UP:
        return Key::UpArrow;
    case SDLK_DOWN:
        return Key::DownArrow;
    case SDLK_LEFT:
        return Key::LeftArrow;
    case SDLK_RIGHT:
        return Key::RightArrow;
    case SDLK_LSHIFT:
        return Key::LeftShift;
    case SDLK_RSHIFT:
        return Key::RightShift;
    case SDLK_LCTRL:
        return Key::LeftControl;
    case SDLK_RCTRL:
        return Key::RightControl;
    case SDLK_LALT:
        return Key::LeftAlt;
    case SDLK_RALT:
        return Key::RightAlt;
    // The keypad digits are listed singly because SDL places KP_0 after KP_9, not before KP_1.
    case SDLK_KP_0:
        return Key::Keypad0;
    case SDLK_KP_1:
        return Key::Keypad1;
    case SDLK_KP_2:
        return Key::Keypad2;
    case SDLK_KP_3:
        return Key::Keypad3;
    case SDLK_KP_4:
        return Key::Keypad4;
    case SDLK_KP_5:
        return Key::Keypad5;
    case SDLK_KP_6:
        return Key::Keypad6;
    case SDLK_KP_7:
        return Key::Keypad7;
    case SDLK_KP_8:
        return Key::Keypad8;
    case SDLK_KP_9:
        return Key::Keypad9;
    // Keypad Enter stays distinct from Return, so code that accepts either has to test for both.
    case SDLK_KP_ENTER:
        return Key::KeypadEnter;
    case SDLK_KP_PLUS:
        return Key::KeypadPlus;
    case SDLK_KP_MINUS:
        return Key::KeypadMinus;
    case SDLK_KP_MULTIPLY:
        return Key::KeypadMultiply;
    case SDLK_KP_DIVIDE:
        return Key::KeypadDivide;
    case SDLK_KP_PERIOD:
        return Key::KeypadPeriod;
    // These codes are the characters themselves. A key that gives another character, such as "ö"
    // on a German layout, matches no case here and is left to its scan code.
    case SDLK_MINUS:
        return Key::Minus;
    case SDLK_EQUALS:
        return Key::Equals;
    case SDLK_COMMA:
        return Key::Comma;
    case SDLK_PERIOD:
        return Key::Period;
    case SDLK_SLASH:
        return Key::Slash;
    case SDLK_BACKSLASH:
        return Key::Backslash;
    case SDLK_SEMICOLON:
        return Key::Semicolon;
    case SDLK_QUOTE:
        return Key::Quote;
    case SDLK_LEFTBRACKET:
        return Key::LeftBracket;
    case SDLK_RIGHTBRACKET:
        return Key::RightBracket;
    case SDLK_BACKQUOTE:
        return Key::BackQuote;
    // None is more than a failure value: keyFromKeysym() takes it as the signal to try the scan
    // code.
    default:
        return Key::None;
    }
}

// Scan codes name positions by the US layout, so the result is the same whatever layout is active:
// the key right of Tab is Key::Q even where it types "a".
Key keyFromScancode(SDL_Scancode s) {
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return offset(Key::A, s - SDL_SCANCODE_A);
    // SDL numbers the digit row as it lies, 1 to 9 then 0.
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return offset(Key::Alpha1, s - SDL_SCANCODE_1);
    // SDL_SCANCODE_0 comes after SDL_SCANCODE_9 while Alpha0 comes before Alpha1, so zero cannot
    // join the range above.
    if (s == SDL_SCANCODE_0) return Key::Alpha0;
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12) return offset(Key::F1, s - SDL_SCANCODE_F1);
    // SDL_SCANCODE_KP_5 - SDL_SCANCODE_KP_1 = 4 leads to Keypad5. KP_0 lies after KP_9 and is
    // handled in the switch.
    if (s >= SDL_SCANCODE_KP_1 && s <= SDL_SCANCODE_KP_9) return offset(Key::Keypad1, s - SDL_SCANCODE_KP_1);
    switch (s) {
    case SDL_SCANCODE_KP_0:
        return Key::Keypad0;
    case SDL_SCANCODE_SPACE:
        return Key::Space;
    case SDL_SCANCODE_RETURN:
        return Key::Return;
    case SDL_SCANCODE_RETURN2:
        return Key::Return;
    case SDL_SCANCODE_ESCAPE:
        return Key::Escape;
    case SDL_SCANCODE_AC_BACK:
        return Key::Escape;
    case SDL_SCANCODE_BACKSPACE:
        return Key::Backspace;
    case SDL_SCANCODE_TAB:
        return Key::Tab;
    case SDL_SCANCODE_CAPSLOCK:
        return Key::CapsLock;
    case SDL_SCANCODE_PAUSE:
        return Key::Pause;
    case SDL_SCANCODE_INSERT:
        return Key::Insert;
    case SDL_SCANCODE_DELETE:
        return Key::Delete;
    case SDL_SCANCODE_HOME:
        return Key::Home;
    case SDL_SCANCODE_END:
        return Key::End;
    case SDL_SCANCODE_PAGEUP:
        return Key::PageUp;
    case SDL_SCANCODE_PAGEDOWN:
        return Key::PageDown;
    case SDL_SCANCODE_UP:
        return Key::UpArrow;
    case SDL_SCANCODE_DOWN:
        return Key::DownArrow;
    case SDL_SCANCODE_LEFT:
        return Key::LeftArrow;
    case SDL_SCANCODE_RIGHT:
        return Key::RightArrow;
    case SDL_SCANCODE_LSHIFT:
        return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT:
        return Key::RightShift;
    case SDL_SCANCODE_LCTRL:
        return Key::LeftControl;
    case SDL_SCANCODE_RCTRL:
        return Key::RightControl;
    case SDL_SCANCODE_LALT:
        return Key::LeftAlt;
    case SDL_SCANCODE_RALT:
        return Key::RightAlt;
    case SDL_SCANCODE_KP_ENTER:
        return Key::KeypadEnter;
    case SDL_SCANCODE_KP_PLUS:
        return Key::KeypadPlus;
    case SDL_SCANCODE_KP_MINUS:
        return Key::KeypadMinus;
    case SDL_SCANCODE_KP_MULTIPLY:
        return Key::KeypadMultiply;
    case SDL_SCANCODE_KP_DIVIDE:
        return Key::KeypadDivide;
    case SDL_SCANCODE_KP_PERIOD:
        return Key::KeypadPeriod;
    case SDL_SCANCODE_MINUS:
        return Key::Minus;
    case SDL_SCANCODE_EQUALS:
        return Key::Equals;
    case SDL_SCANCODE_COMMA:
        return Key::Comma;
    case SDL_SCANCODE_PERIOD:
        return Key::Period;
    case SDL_SCANCODE_SLASH:
        return Key::Slash;
    case SDL_SCANCODE_BACKSLASH:
        return Key::Backslash;
    case SDL_SCANCODE_SEMICOLON:
        return Key::Semicolon;
    case SDL_SCANCODE_APOSTROPHE:
        return Key::Quote;
    case SDL_SCANCODE_LEFTBRACKET:
        return Key::LeftBracket;
    case SDL_SCANCODE_RIGHTBRACKET:
        return Key::RightBracket;
    case SDL_SCANCODE_GRAVE:
        return Key::BackQuote;
    // Coming from keyFromKeysym(), this means that neither lookup knows the key, and the caller
    // receives None.
    default:
        return Key::None;
    }
}

// On a Russian layout the key at the A position carries "ф", which has no key code case, so its
// scan code gives Key::A. On a French layout the key at the Q position carries "a", so the key
// code gives Key::A and the scan code is not consulted.
Key keyFromKeysym(const SDL_Keysym& keysym) {
    const Key byCode = keyFromKeycode(keysym.sym);
    return byCode != Key::None ? byCode : keyFromScancode(keysym.scancode);
}

} // namespace engine
