// Turns on/off steering (keys, the on-screen arrow buttons) into a steering value that swings in
// over a short time and back out a little quicker, faster at low speed: a held key gives a turn
// a child can control instead of full lock at once, and a tap gives a nudge.
#pragma once

namespace kits::vehicles {

struct KeySteeringTuning {
    // Seconds from straight to full steering with a key held, at a standstill and at speed.
    float rampInSlow = 0.1f;
    float rampInFast = 0.25f;
    // Seconds from full steering back to straight once the key is let go (and, turning the other
    // way, back through straight first).
    float rampOutSlow = 0.06f;
    float rampOutFast = 0.12f;
    // Speeds (m/s) up to which the slow times apply and from which the fast ones do.
    float slowSpeed = 1.0f;
    float fastSpeed = 7.0f;
};

class KeySteering {
public:
    KeySteeringTuning tuning;

    // One step of `dt` seconds with `held` steering (-1 left, 0 none, 1 right; values between
    // count as a target too) at `speed` m/s (either way); returns the steering now, -1..1.
    float step(float held, float speed, float dt);
    float value() const { return value_; }
    // Straight at once (another driver took over).
    void reset() { value_ = 0; }

private:
    float value_ = 0;
};

} // namespace kits::vehicles
