/*
 * Compares the read-out with the text last heard until go has been handled.
 */
#include "game/racing/CountdownBeeps.h"

#include "engine/core/Object.h"

void CountdownBeeps::lateUpdate() {
    const engine::Text* text = counter.get();
    if (!text || done_) return;
    const bool up = text->object().activeInHierarchy();
    if (up && text->text() != shown_) {
        shown_ = text->text();
        counting_ = true;
        if (engine::AudioSource* sound = beep.get()) sound->play();
    } else if (!up && counting_) {
        // counting_ keeps a read-out that has not shown yet from triggering go.
        done_ = true;
        if (engine::AudioSource* sound = go.get()) sound->play();
    }
}
