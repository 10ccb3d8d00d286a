/*
 * Each pass waits, plays, then starts a fresh sequence, so the first sound comes only after one
 * full interval.
 */
#include "game/effects/SoundController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"

void SoundController::start() { startSequence(PlaySound()); }

engine::Sequence SoundController::PlaySound() {
    co_await engine::waitSeconds(time);
    if (auto* source = getComponent<engine::AudioSource>()) source->play();
    startSequence(PlaySound());
}
