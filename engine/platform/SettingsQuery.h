// Settings from the query of a browser page's address, on top of what settings.json gave:
// `?setting.promotionFeedUrl=https%3A%2F%2Ffeeds.example%2Ffeed.json&setting.maxBodyBytes=65536`. Each
// `setting.<key>` takes the keys of the settings file. A value is read as JSON when it is JSON the key
// takes (a number, a list such as ["a","b"], true), else as a text, so a text needs no quotes. A bad value
// or an unknown key is logged and changes nothing; parameters without the prefix belong to the game's
// arguments and are left alone.
#pragma once

#include "engine/platform/Settings.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class SettingsQuery {
public:
    static constexpr std::string_view prefix = "setting.";
    // Longer queries are no page address of ours.
    static constexpr std::size_t maxQueryBytes = 16 * 1024;

    // `query` with or without its leading '?'; `source` names it in log lines.
    static void apply(Settings& settings, std::string_view query, std::string_view source);

    // The decoded name=value pairs in order ('+' is a space, %XX a byte); a pair whose escapes are
    // broken is left out (and put in `broken` as it stood, when given). Nothing when the query is too long.
    static std::vector<std::pair<std::string, std::string>> pairs(std::string_view query,
                                                                  std::vector<std::string>* broken = nullptr);
};

} // namespace engine
