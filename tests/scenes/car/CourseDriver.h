// A scripted driver for the car levels: it follows a level's course line through the player's
// own inputs only (keys, the on-screen buttons or the on-screen steering wheel), reading where
// the car and the dummy enemies are, and waits when an enemy is about to cross its way. It never
// writes game state, so what it does a child can do.
#pragma once

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Host.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/UiInput.h"

namespace scenetest {

enum class DriveWith { Keys, Buttons, Wheel };

struct DriveStyle {
    // Fraction of full speed it keeps (an ordinary drive dawdles).
    float cruise = 1.0f;
    // Waits for enemies crossing the way.
    bool careful = true;
};

class CourseDriver {
public:
    using Style = DriveStyle;

    CourseDriver(testsupport::TestHost& host, engine::Object& car, std::vector<engine::Vec3> route,
                 DriveWith with = DriveWith::Keys, Style style = {})
        : host_(host), car_(car), route_(std::move(route)), with_(with), style_(style) {
        for (std::size_t i = 0; i + 1 < route_.size(); ++i)
            total_ += glm::length(flat(route_[i + 1]) - flat(route_[i]));
    }

    // Drives one frame: sets the inputs for it, then runs it.
    void step() {
        const engine::Vec3 pos = flat(car_.transform().position());
        const engine::Vec3 fwd = glm::normalize(flat(car_.transform().forward()) + engine::Vec3{0, 0, 1e-6f});
        const float speed = glm::length(car_.getComponent<engine::Rigidbody>()->velocity());
        progress_ = std::max(progress_, project(pos));
        const float lookahead = 2.0f + 0.35f * speed;
        const engine::Vec3 target = pointAt(progress_ + lookahead);
        const engine::Vec3 to = target - pos;
        const float error = glm::degrees(std::atan2(fwd.x * to.z - fwd.z * to.x, glm::dot(fwd, to))); // + left
        const float cornering = std::abs(angleAhead());
        float wanted = style_.cruise * (cornering > 50 ? 5.0f : cornering > 25 ? 7.0f : 9.5f);
        if (style_.careful && enemyAhead(pos, speed)) wanted = 0;
        const bool gas = speed < wanted;
        const bool brake = speed > wanted + 2.0f || (wanted == 0 && speed > 0.3f);
        const float steer = std::clamp(-error / 25.0f, -1.0f, 1.0f); // + right
        apply(gas, brake, steer);
        host_.runFrame(testsupport::kFrame);
    }

    // Drives until `done` or `maxSeconds` of frames; returns whether `done` held.
    template <class Done> bool driveUntil(Done done, double maxSeconds) {
        for (double t = 0; t < maxSeconds; t += testsupport::kFrame) {
            if (done()) {
                release();
                return true;
            }
            step();
        }
        release();
        return done();
    }

    void release() { apply(false, false, 0); }
    float progress() const { return progress_; }
    float length() const { return total_; }

private:
    static engine::Vec3 flat(engine::Vec3 v) { return {v.x, 0, v.z}; }

    float project(engine::Vec3 p) const {
        float best = std::numeric_limits<float>::max(), at = 0, walked = 0;
        for (std::size_t i = 0; i + 1 < route_.size(); ++i) {
            const engine::Vec3 a = flat(route_[i]), b = flat(route_[i + 1]);
            const float len = glm::length(b - a);
            const float t = len > 0 ? std::clamp(glm::dot(p - a, b - a) / (len * len), 0.0f, 1.0f) : 0.0f;
            const float d = glm::length(p - (a + t * (b - a)));
            // Only the stretch near where it got to counts, so a loop back past earlier parts
            // does not make it jump ahead.
            if (d < best && walked + t * len <= progress_ + 12.0f) {
                best = d;
                at = walked + t * len;
            }
            walked += len;
        }
        return at;
    }
    engine::Vec3 pointAt(float s) const {
        float walked = 0;
        for (std::size_t i = 0; i + 1 < route_.size(); ++i) {
            const engine::Vec3 a = flat(route_[i]), b = flat(route_[i + 1]);
            const float len = glm::length(b - a);
            if (s <= walked + len && len > 0) return a + (b - a) * ((s - walked) / len);
            walked += len;
        }
        const engine::Vec3 a = flat(route_[route_.size() - 2]), b = flat(route_.back());
        return b + glm::normalize(b - a) * (s - walked);
    }
    // How sharply the way turns over the next stretch (degrees).
    float angleAhead() const {
        const engine::Vec3 a = pointAt(progress_), b = pointAt(progress_ + 4), c = pointAt(progress_ + 10);
        const engine::Vec3 u = b - a, v = c - b;
        if (glm::length(u) < 1e-3f || glm::length(v) < 1e-3f) return 0;
        return glm::degrees(std::atan2(u.x * v.z - u.z * v.x, glm::dot(u, v)));
    }
    // Whether to wait for an enemy on the way ahead, or about to roll onto it: where it is now
    // and where it will be over the next second and a half at the speed it goes. An enemy the
    // car can no longer stop short of is driven past instead.
    bool enemyAhead(engine::Vec3 pos, float speed) {
        const float stopping = speed * speed / (2 * 8.0f) + 1.0f;
        float nearest = std::numeric_limits<float>::max();
        for (engine::Object* enemy : host_.findObjectsWithTag("DummyEnemy")) {
            const engine::Vec3 e = flat(enemy->transform().position());
            auto [last, first] = lastSeen_.try_emplace(enemy, e);
            const engine::Vec3 velocity =
                first ? engine::Vec3{0, 0, 0} : (e - last->second) / static_cast<float>(testsupport::kFrame);
            last->second = e;
            if (glm::length(e - pos) > 25.0f) continue;
            for (float t = 0; t <= 1.5f; t += 0.25f) {
                const engine::Vec3 then = e + velocity * t;
                for (float s = 0; s <= stopping + 6.0f; s += 0.5f)
                    if (glm::length(pointAt(progress_ + s) - then) < 2.2f) nearest = std::min(nearest, s);
            }
        }
        return nearest < std::numeric_limits<float>::max() && nearest > stopping;
    }

    void apply(bool gas, bool brake, float steer) {
        engine::Input& input = host_.service<engine::Input>();
        switch (with_) {
        case DriveWith::Keys:
            input.setKey(engine::Key::UpArrow, gas);
            input.setKey(engine::Key::DownArrow, brake);
            input.setKey(engine::Key::RightArrow, steer > 0.2f);
            input.setKey(engine::Key::LeftArrow, steer < -0.2f);
            break;
        case DriveWith::Buttons:
            finger(0, gas, "Gas");
            finger(1, brake, "Brake");
            finger(2, steer > 0.2f, "Right");
            finger(3, steer < -0.2f, "Left");
            break;
        case DriveWith::Wheel: {
            finger(0, gas, "Gas");
            finger(1, brake, "Brake");
            turnWheel(steer);
            break;
        }
        }
    }
    engine::Object* named(const char* name) const {
        for (engine::Object* root : host_.rootObjects())
            if (engine::Object* found = findIn(*root, name)) return found;
        return nullptr;
    }
    static engine::Object* findIn(engine::Object& o, const char* name) {
        if (o.name() == name) return &o;
        for (engine::Transform* c : o.transform().children())
            if (engine::Object* f = findIn(c->object(), name)) return f;
        return nullptr;
    }
    void finger(int id, bool down, const char* control) {
        bool& held = held_[id];
        if (down == held) return;
        engine::Input& input = host_.service<engine::Input>();
        const engine::Vec2 at = testsupport::screenCentre(host_, *named(control));
        if (down)
            input.pressTouch(10 + id, at);
        else
            input.releaseTouch(10 + id, at);
        held = down;
    }
    // A finger on the wheel's rim, moved round to the angle that steers `steer` (120 degrees
    // of the wheel's turn either way for full steering, well inside its lock).
    void turnWheel(float steer) {
        engine::Input& input = host_.service<engine::Input>();
        engine::Object* wheel = named("SteeringWheel");
        const engine::Vec2 centre = testsupport::screenCentre(host_, *wheel);
        const float angle = glm::radians(steer * 120.0f);
        const engine::Vec2 at = centre + 60.0f * engine::Vec2{std::sin(angle), std::cos(angle)};
        if (!wheelHeld_) {
            input.pressTouch(20, centre + engine::Vec2{0, 60});
            wheelHeld_ = true;
        }
        input.moveTouch(20, at);
    }

    testsupport::TestHost& host_;
    engine::Object& car_;
    std::vector<engine::Vec3> route_;
    DriveWith with_;
    Style style_;
    float total_ = 0;
    float progress_ = 0;
    bool held_[4] = {false, false, false, false};
    bool wheelHeld_ = false;
    std::map<engine::Object*, engine::Vec3> lastSeen_;
};

} // namespace scenetest
