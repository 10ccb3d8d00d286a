/*
 * Keeps one program-wide lock flag and mirrors it to the host's cursor; the flag is stored even
 * when no host is current.
 */
#include "game/combat/MouseLock.h"

#include "engine/core/Host.h"
#include "engine/input/Input.h"

namespace Heliwing::Weapons {

bool MouseLock::mouseLocked = false;

void MouseLock::SetMouseLocked(bool locked) {
    mouseLocked = locked;
    engine::Host* host = engine::Host::current();
    if (!host) return;
    auto& input = host->service<engine::Input>();
    input.setCursorVisible(!locked);
    input.setCursorLocked(!input.cursorVisible());
}

} // namespace Heliwing::Weapons
