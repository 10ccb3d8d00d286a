// Brings a finished opponent to a stop: external control off, its AI driver removed, engine
// stopped, body at rest. The finish-line path also removes its box collider and disables its
// navigation agent. Parts already gone are skipped, so a second stop does the rest.
#pragma once

#include "engine/core/Object.h"

namespace racing {

enum class OpponentStop { AtFinishLine, ByTracker };

void stopOpponent(engine::Object& vehicle, OpponentStop path);

} // namespace racing
