/*
 * Lays a route out as one holder object with an empty child per point.
 */
#include "scenes/common/RouteMarkers.h"

#include <string>

namespace scenes::levels {

void buildRouteMarkers(engine::Host& host, engine::Object& root, int level, const std::vector<engine::Vec3>& route) {
    engine::Object& holder = host.createObject("Route" + std::to_string(level), &root.transform());
    // World positions, set after parenting, so the root's own transform shifts none.
    for (std::size_t i = 0; i < route.size(); ++i)
        host.createObject("W" + std::to_string(i + 1), &holder.transform()).transform().setPosition(route[i]);
}

} // namespace scenes::levels
