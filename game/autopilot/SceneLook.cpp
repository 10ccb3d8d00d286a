/*
 * Answers questions about the loaded scene by searching object names depth first from each root on
 * every call; no result is kept, so the answers follow objects as they come and go. `shown`,
 * `tappable` and `routeMarkers` build on that one search, and a name shared by several objects
 * resolves to the first one met.
 */
#include "game/autopilot/SceneLook.h"

#include "engine/core/Host.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiService.h"
#include "game/combat/HelicopterPlayerController.h"

namespace autopilot {

engine::Object* findIn(engine::Object& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (engine::Transform* child : root.transform().children())
        if (engine::Object* found = findIn(child->object(), name)) return found;
    return nullptr;
}

engine::Object* findNamed(engine::Host& host, const std::string& name) {
    for (engine::Object* root : host.rootObjects())
        if (engine::Object* found = findIn(*root, name)) return found;
    return nullptr;
}

bool shown(engine::Host& host, const std::string& name) {
    engine::Object* o = findNamed(host, name);
    return o && o->activeInHierarchy();
}

bool tappable(engine::Host& host, const std::string& name) {
    engine::Object* o = findNamed(host, name);
    if (!o || !o->activeInHierarchy()) return false;
    // The button has to sit on the named object itself; one on a child or parent does not count.
    engine::Button* b = o->getComponent<engine::Button>();
    return b && b->isInteractable();
}

std::vector<engine::Vec3> routeMarkers(engine::Host& host, int level) {
    std::vector<engine::Vec3> points;
    if (engine::Object* holder = findNamed(host, "Route" + std::to_string(level)))
        for (int i = 1;; ++i) {
            engine::Object* w = findIn(*holder, "W" + std::to_string(i));
            // Numbering has to run without gaps: with W1, W2 and W4 the line ends after W2.
            if (!w) break;
            points.push_back(w->transform().position());
        }
    return points;
}

engine::Vec2 screenCentre(engine::Host& host, const engine::Object& object) {
    return host.service<engine::UiService>().screenRectOf(object).center();
}

} // namespace autopilot

namespace autopilot {

Heliwing::Controllers::HelicopterPlayerController* playerHelicopter(engine::Host& host) {
    // With several controllers in the scene, the first one the host lists is taken.
    auto all = host.findObjectsOfType<Heliwing::Controllers::HelicopterPlayerController>();
    return all.empty() ? nullptr : all.front();
}

} // namespace autopilot
