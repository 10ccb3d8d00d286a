// One key of an animation curve: a value at a time in seconds.
#pragma once

namespace engine {

template <class T> struct Keyframe {
    float time = 0;
    T value{};
};

} // namespace engine
