// How much of a frame must be drawn. A frame that would look exactly like the last one is not
// drawn at all (the loop does not swap). While time stands still (time scale 0: the pause, the
// result popup) and the 3D scene, its cameras and the window are as they were when the scene
// was last drawn, the kept 3D picture is shown again and only the UI is drawn over it.
#pragma once

namespace engine {

enum class FrameWork { Everything, UiOverKeptScene, Nothing };

struct FrameFacts {
    // The cameras see meshes, trails, particles or a sky (not only plain-colour clears).
    bool hasScene = false;
    bool timeStopped = false;
    // The kept 3D picture shows this frame's scene: same cameras, renderers, window and quality.
    bool keptSceneMatches = false;
    // The UI's triangles and textures, the cameras and the window are as last drawn.
    bool lookMatches = false;
    // The last frame had immediate-mode GUI drawing (made afresh every frame, never kept).
    bool lastHadGui = false;
    bool redrawRequested = false;
};

FrameWork frameWorkFor(const FrameFacts& facts);

} // namespace engine
