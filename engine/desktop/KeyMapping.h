// SDL's keys to the engine's: by key code (what the user's layout prints on the key) and by scan
// code (where the key sits), so letters follow the layout and keys a layout leaves without a
// Latin letter still arrive. The system's back button (AC_BACK) is Escape, the game's back key.
#pragma once

#include <SDL.h>

#include "engine/input/Key.h"

namespace engine {

// Key::None for keys the engine does not know.
Key keyFromKeycode(SDL_Keycode keycode);
Key keyFromScancode(SDL_Scancode scancode);
// The key code's key when it has one, else the scan code's.
Key keyFromKeysym(const SDL_Keysym& keysym);

} // namespace engine
