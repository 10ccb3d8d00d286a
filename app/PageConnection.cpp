/*
 * Gives the host its page bridge and tilt services; the "autopilot" command holds the host by
 * reference, so it may run only while the host lives.
 */
#include "app/PageConnection.h"

#include <memory>

#include "app/AutopilotRun.h"
#include "engine/core/Host.h"
#include "engine/web/DeviceTilt.h"
#include "engine/web/PageBridge.h"

namespace app {

void connectPage(engine::Host& host) {
    auto& bridge = host.setService<engine::web::PageBridge>(std::make_unique<engine::web::PageBridge>(host));
    bridge.addCommand("autopilot", [&host] { return playRunningLevel(host); });
    host.setService<engine::web::DeviceTilt>(std::make_unique<engine::web::DeviceTilt>());
}

} // namespace app
