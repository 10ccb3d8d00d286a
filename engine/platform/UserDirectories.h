// Where the user's config and data live on the desktop (XDG base directories with the usual fallbacks).
#pragma once

#include <filesystem>

namespace engine {

class UserDirectories {
public:
    // The folder of ours inside the user's config and data directories.
    static constexpr const char* appFolder = "pocket-pilots";

    // $XDG_CONFIG_HOME, else ~/.config. A relative XDG value is ignored, as the XDG rules say.
    static std::filesystem::path configHome();
    // $XDG_DATA_HOME, else ~/.local/share.
    static std::filesystem::path dataHome();
    // The user's pictures folder: $XDG_PICTURES_DIR, else the XDG_PICTURES_DIR line of
    // user-dirs.dirs in the config directory, else ~/Pictures.
    static std::filesystem::path picturesHome();
    // $HOME, else the home folder of the password database, else the current folder.
    static std::filesystem::path home();
};

} // namespace engine
