// Internet reachability as the browser knows it: navigator.onLine, which follows the online and offline
// events, read afresh at each question; a connection the browser says is cellular counts as the carrier
// network, anything else online as local.
#pragma once

#include "engine/platform/ReachabilityProbe.h"

namespace engine::web {

ReachabilityProbe browserReachability();

} // namespace engine::web
