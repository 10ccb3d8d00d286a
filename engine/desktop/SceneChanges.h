// Where one camera's picture of the scene may differ from the last frame's, in whole pixels: the
// places, then and now, of every renderer that moved, changed its mesh or paint, came or went, and
// the surfaces the sun's shadow of a moved caster may fall on. Whatever touches every pixel (a
// light, the ambient light, the fog, the sky, the camera) is folded into one `global` value the
// caller gives; when it changes, the whole picture may have.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/desktop/CameraView.h"
#include "engine/desktop/PixelRegion.h"
#include "engine/render/Bounds.h"

namespace engine {

struct SceneItemLook {
    const void* key;
    // Folds in all that decides how the item looks (mesh, matrix, materials and their versions).
    std::uint64_t look;
    Bounds bounds;
    // Opaque: it casts the sun's shadow.
    bool caster;
};

class SceneChanges {
public:
    // Adds to `into` the pixels of the camera's view `seen` that may differ since the last call;
    // false when all of them may (the first frame, a changed `global`, no `seen`: the camera moved)
    // or when more than `limit` pixels do, and it stops looking. Either way the items are
    // remembered for the next call. `sunForward` is null when the sun casts no shadows. The items
    // are the ones the camera's layers show.
    bool compare(const std::vector<SceneItemLook>& items, std::uint64_t global, const CameraView* seen,
                 const Vec3* sunForward, std::int64_t limit, PixelRegion& into);
    // The next comparison finds everything changed.
    void forget() { known_ = false; }

    // The pixels `bounds` may cover in `view`, a little grown; the whole viewport when part of it
    // lies behind the eye; empty when it is out of sight.
    static PixelRect screenRect(const Bounds& bounds, const CameraView& view);

private:
    void addShadow(const Bounds& caster, const Vec3& sun, float length,
                   const std::vector<SceneItemLook>& items, const CameraView& view, PixelRegion& into) const;

    // Last frame's items and this frame's, by key.
    std::vector<SceneItemLook> last_, now_;
    std::uint64_t global_ = 0;
    bool known_ = false;
};

} // namespace engine
