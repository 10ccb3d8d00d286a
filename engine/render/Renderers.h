// The host's lists of enabled renderers by kind (meshes, trails), kept by the renderers
// themselves as they are enabled and disabled, so drawing a camera walks only what can be
// drawn instead of searching every object. Removal is constant time (the last entry takes the
// leaving one's place), so the lists hold no meaningful order. In the animation step (after
// every update) it records this frame's point of every trail.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/HostService.h"

namespace engine {

class MeshRenderer;
class TrailRenderer;

class Renderers : public HostService {
public:
    void add(MeshRenderer& renderer);
    void remove(MeshRenderer& renderer);
    void add(TrailRenderer& renderer);
    void remove(TrailRenderer& renderer);

    const std::vector<MeshRenderer*>& meshes() const { return meshes_; }
    const std::vector<TrailRenderer*>& trails() const { return trails_; }

    void animationPass(Host& host) override;

private:
    template <class T> static void insert(std::vector<T*>& list, T& item);
    template <class T> static void erase(std::vector<T*>& list, T& item);

    std::vector<MeshRenderer*> meshes_;
    std::vector<TrailRenderer*> trails_;
};

} // namespace engine
