// The host's list of enabled cameras and the one being drawn. Cameras register themselves;
// the desktop renderer walks `inDrawOrder()` and marks the camera it draws as current.
#pragma once

#include <vector>

#include "engine/core/HostService.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;

class Cameras : public HostService {
public:
    void add(Camera& camera);
    void remove(Camera& camera);
    // Lower depth first; equal depths keep the order in which the cameras were enabled.
    std::vector<Camera*> inDrawOrder() const;
    const std::vector<Camera*>& enabled() const { return cameras_; }

    Camera* current() const;
    // Set by the renderer around the drawing of each camera; null when it is done.
    void setCurrent(Camera* camera);

private:
    std::vector<Camera*> cameras_;
    Ref<Camera> current_;
};

} // namespace engine
