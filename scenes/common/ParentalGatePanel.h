// The grown-ups' gate of a scene (ParentalGate): its own canvas above the scene's menus and popups
// (ads still draw above it), a shade, a card with "Ask a grown-up", the question, the digits typed,
// a keypad 1–9 and 0, and "Not now". Made by every scene with a way out of the game.
//
// By name: "ParentalGate" (canvas, carries the behaviour) > "GatePanel" > "Card" > "Question",
// "Typed", "Digit0" … "Digit9", "BtnGateClose".
#pragma once

#include "engine/core/Host.h"

class ParentalGate;

namespace scenes {

ParentalGate& buildParentalGate(engine::Host& host);

} // namespace scenes
