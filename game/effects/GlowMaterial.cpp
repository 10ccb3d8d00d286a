/*
 * Runs one endless sequence from start that toggles the keyword and ends once the renderer is
 * gone.
 */
#include "game/effects/GlowMaterial.h"

#include "engine/core/Object.h"
#include "engine/render/Material.h"

void GlowMaterial::start() {
    skin = getComponent<engine::MeshRenderer>();
    startSequence(Glow());
}

engine::Sequence GlowMaterial::Glow() {
    for (;;) {
        // Fetched again each round and tested again after the first wait, because the renderer may
        // be destroyed while the sequence is suspended.
        engine::MeshRenderer* renderer = skin.get();
        if (!renderer) co_return;
        renderer->material()->enableKeyword("_EMISSION");
        co_await engine::waitSeconds(firstDelay);
        if (skin) skin->material()->disableKeyword("_EMISSION");
        co_await engine::waitSeconds(secondDelay);
    }
}
