/*
 * Finds the content folder from where the executable lies, falling back to the source tree, which
 * is returned without checking that it exists.
 */
#include "app/ContentDirectory.h"

#include <system_error>

namespace app {

std::filesystem::path findContentDirectory(const std::filesystem::path& executable, std::string_view installedRelative,
                                           const std::filesystem::path& sourceTree) {
    if (!executable.empty() && !installedRelative.empty()) {
        std::error_code error;
        const std::filesystem::path installed =
            (executable.parent_path() / std::filesystem::path(installedRelative)).lexically_normal();
        // Passing an error code makes a failed lookup count as "not there" instead of throwing.
        if (std::filesystem::is_directory(installed, error)) return installed;
    }
    return sourceTree;
}

// Relies on Linux's /proc; where the link cannot be read, the empty path sends
// findContentDirectory to the source tree.
std::filesystem::path runningExecutable() {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self;
}

} // namespace app
