// What a clip does when playback runs past its end.
#pragma once

namespace engine {

enum class WrapMode {
    Default,      // whatever the playing Animation component's wrap mode says
    Once,         // stops at the end
    Loop,         // starts over
    PingPong,     // plays back and forth
    ClampForever, // holds the last pose and keeps playing
};

} // namespace engine
