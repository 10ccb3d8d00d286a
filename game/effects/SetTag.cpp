/*
 * Copies the configured tag onto the object once, at start.
 */
#include "game/effects/SetTag.h"

#include "engine/core/Object.h"

void SetTag::start() { object().setTag(_tag); }
