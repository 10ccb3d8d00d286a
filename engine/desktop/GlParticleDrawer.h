// Draws the live particles of every enabled particle system one camera sees, as soft round
// billboards, and the trails it sees as soft ribbons, blended over the scene, tested against its
// depth without writing to it.
#pragma once

#include <vector>

#include "engine/desktop/CameraView.h"
#include "engine/desktop/GlApi.h"
#include "engine/desktop/GlProgram.h"
#include "engine/desktop/ParticleBillboards.h"

namespace engine {

class Host;

class GlParticleDrawer {
public:
    explicit GlParticleDrawer(const GlApi& gl);
    ~GlParticleDrawer();
    GlParticleDrawer(const GlParticleDrawer&) = delete;
    GlParticleDrawer& operator=(const GlParticleDrawer&) = delete;

    // Returns how many particles it drew (trails are not counted).
    int draw(Host& host, const CameraView& view);

private:
    const GlApi& gl_;
    GlProgram program_;
    GLint viewProjection_ = -1;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    std::vector<BillboardVertex> vertices_;
};

} // namespace engine
