// What app/main's browser entry asks of engine/web: the settings and the platform services of a run in a
// browser page.
#pragma once

#include "engine/platform/PlatformServices.h"
#include "engine/platform/Settings.h"

#include <memory>

namespace engine::web {

// Where the page put the game's content (--preload-file).
constexpr const char* contentFolder = "/content";

// The built-in defaults, then settings.json beside the page (read before main; none is the usual case),
// then the page address's `setting.<key>=value` parameters (SettingsQuery), each checked as the desktop's
// settings file is. The data folder is always the browser's storage (/data); the local content folder is
// /content unless the settings name another.
Settings browserSettings();

// The platform services for a browser run, for the host to own (Host::setService<PlatformServices>):
// the preferences store in /data kept in the browser's storage after every commit, links in a new tab,
// the browser's reachability, vibration and wake lock, and the page hidden as a focus loss.
std::unique_ptr<PlatformServices> browserPlatform(Settings settings);

} // namespace engine::web
