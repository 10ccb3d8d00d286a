// Steps both menu screens take before their first frame.
#pragma once

#include <string_view>

namespace engine {
class Host;
}

namespace menus {

// A gameplay scene may have left the game paused or the sound off: normal speed, sound on.
void ResumeNormalPlay(engine::Host& host);
// The music on the object named "AudioSource" at full volume; a missing object is a set-up
// fault logged under `owner`.
void MusicToFullVolume(engine::Host& host, std::string_view owner);
void KeepScreenAwake(engine::Host& host);

} // namespace menus
