/*
 * Maps a frame's facts to the least drawing they allow, a requested redraw overriding the rest.
 */
#include "engine/desktop/FrameReuse.h"

namespace engine {

FrameWork frameWorkFor(const FrameFacts& f) {
    if (f.redrawRequested) return FrameWork::Everything;
    // Without a scene, UiOverKeptScene is never chosen.
    if (!f.hasScene) return f.lookMatches && !f.lastHadGui ? FrameWork::Nothing : FrameWork::Everything;
    if (!f.timeStopped || !f.keptSceneMatches) return FrameWork::Everything;
    return f.lookMatches && !f.lastHadGui ? FrameWork::Nothing : FrameWork::UiOverKeptScene;
}

} // namespace engine
