/*
 * Shows the racer's place by swapping the plane's main texture: the zero-based place is the index,
 * so the leader gets raceTextures[0]. The material stays as it was while no position is found or
 * the textures are fewer than the racers.
 */
#include "game/racing/Rankline_PositionTexture.h"

#include "engine/render/Material.h"
#include "game/racing/RanklineReadout.h"
#include "game/racing/Rankline_Position.h"

void Rankline_PositionTexture::start() {
    rankline::fetchPosition(*this, posScript, "Rankline_PositionTexture", true);
}

void Rankline_PositionTexture::update() {
    const Rankline_Position* pos = rankline::fetchPosition(*this, posScript, "Rankline_PositionTexture", false);
    if (!pos) return;
    if (raceTextures.size() < rankline::racerCount(*pos)) {
        setupFaults_.error(
            "Rankline Error: Rankline_PositionTexture script does not have enough raceTextures assigned.");
        return;
    }
    auto place = static_cast<std::size_t>(pos->currentRacePosition);
    engine::Renderer* renderer = planeRenderer.get();
    if (!renderer || pos->currentRacePosition < 0 || place >= raceTextures.size()) return;
    // Writes to the material only when the place has changed, not on every frame.
    if (renderer->material()->mainTexture() != raceTextures[place])
        renderer->material()->setMainTexture(raceTextures[place]);
}
