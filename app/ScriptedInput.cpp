/*
 * Plays a list of timed taps and key presses into the input service from a behaviour's update.
 * Each update first lets go of what is due, then starts the steps whose time has come, so a press
 * made in one update lasts at least until the next. The steps must be in time order, which
 * installScriptedInput sees to.
 */
#include "app/ScriptedInput.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiService.h"

namespace app {
namespace {

class ScriptedInput : public engine::Behaviour {
public:
    std::vector<ScriptedStep> steps;

protected:
    void update() override {
        auto& input = host().service<engine::Input>();
        const double now = time().realtimeSinceStartup();
        if (lift_) {
            input.releasePointer(*lift_);
            lift_.reset();
        }
        for (std::size_t i = 0; i < held_.size();) {
            // A key without an end time was stored with the time of its press, so the next update
            // releases it.
            if (now >= held_[i].second) {
                input.setKey(held_[i].first, false);
                held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
        // A slow frame can pass several steps; all that are due start in this update.
        while (next_ < steps.size() && steps[next_].at <= now) {
            const ScriptedStep& step = steps[next_++];
            if (!step.tap.empty()) {
                tap(input, step.tap);
                continue;
            }
            input.setKey(step.key, true);
            held_.emplace_back(step.key, step.until ? *step.until : now);
        }
    }

private:
    void tap(engine::Input& input, const std::string& name) {
        engine::Object* object = host().find(name);
        if (!object) {
            engine::Log::warning("--tap: no button named \"" + name + "\" is on screen");
            return;
        }
        const engine::Vec2 at = host().service<engine::UiService>().screenRectOf(*object).center();
        input.pressPointer(at);
        lift_ = at;
        // The raycast serves only the log line: it shows whether something else covers the button
        // at that point.
        const engine::UiHit hit = host().service<engine::UiService>().raycast(at);
        engine::Log::info("--tap: " + name + " at " + std::to_string(at.x) + ", " + std::to_string(at.y) + " hits " +
                          (hit ? hit.graphic->object().name() : std::string("nothing")));
    }

    std::size_t next_ = 0;
    std::optional<engine::Vec2> lift_;
    std::vector<std::pair<engine::Key, double>> held_;
};

} // namespace

void installScriptedInput(engine::Host& host, std::vector<ScriptedStep> steps) {
    if (steps.empty()) return;
    engine::Object& o = host.createObject("ScriptedInput");
    o.dontDestroyOnLoad();
    auto& script = o.addComponent<ScriptedInput>();
    script.setRunsWhileSuspended(true);
    // update looks no further than the first step not yet due, so an early step behind a later one
    // would start late; steps with equal times keep their given order.
    std::stable_sort(steps.begin(), steps.end(), [](const ScriptedStep& a, const ScriptedStep& b) { return a.at < b.at; });
    script.steps = std::move(steps);
}

} // namespace app
