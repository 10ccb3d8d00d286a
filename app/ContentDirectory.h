// Where the game's content folder (the offline promotion feed and its icons) is: an installed game
// keeps it under its prefix's data folder, found relative to the executable so that the installed
// tree can live anywhere (/usr, /usr/local, a folder unpacked by hand); a game run from its build
// folder reads the source tree's.
#pragma once

#include <filesystem>
#include <string_view>

namespace app {

// `installedRelative` is the content folder's path relative to the installed executable's folder
// (for example "../share/pocket-pilots/content"). The installed folder wins when it exists beside
// `executable`; otherwise `sourceTree`, the content folder of the tree the game was built from.
std::filesystem::path findContentDirectory(const std::filesystem::path& executable, std::string_view installedRelative,
                                           const std::filesystem::path& sourceTree);

// The running program's own file (symbolic links resolved), or an empty path where the system
// does not say.
std::filesystem::path runningExecutable();

} // namespace app
