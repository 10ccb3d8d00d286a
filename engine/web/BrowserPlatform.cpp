/*
 * Assembles the settings of a browser run in layers, then builds the platform services from them.
 * The JavaScript helpers hand strings over through one shared slot, the page text, so each string
 * must be taken with takePageText() before the next helper overwrites it. Values from the page
 * address are applied after the file and win over it; the data folder is fixed last, so neither
 * source can move it.
 */
#include "engine/web/BrowserPlatform.h"

#include "engine/core/Log.h"
#include "engine/platform/SettingsFile.h"
#include "engine/platform/SettingsQuery.h"
#include "engine/platform/SqlitePreferences.h"
#include "engine/web/BrowserPlatformServices.h"
#include "engine/web/BrowserStorage.h"
#include "engine/web/PageText.h"

#include <emscripten.h>

namespace {
// 1: settings.json was read (its text left as the page text); 0: there is none; -1: it could not be read
// (the reason left as the page text).
EM_JS(int, pp_settings_text, (), {
    var pp = Module["ppBrowser"];
    var settings = pp && pp.settings;
    if (!settings) return 0;
    if (settings.problem) {
        pp.text = settings.problem;
        return -1;
    }
    if (settings.text === null || settings.text === undefined) return 0;
    pp.text = settings.text;
    return 1;
});

EM_JS(void, pp_settings_source, (), {
    var pp = Module["ppBrowser"];
    pp.text = pp && pp.settings ? pp.settings.source : "settings file";
});

EM_JS(void, pp_page_query, (), { Module["ppBrowser"].text = location.search || ""; });
} // namespace

namespace engine::web {

Settings browserSettings() {
    pp_settings_source();
    const std::string source = takePageText();
    Settings settings;
    const int read = pp_settings_text();
    // Zero means the helper wrote nothing to the slot, so there is nothing to take.
    const std::string text = read != 0 ? takePageText() : std::string();
    if (read > 0) settings = SettingsFile::parse(text, source);
    // Settings keep their defaults after a failed read, and the page address can still change them
    // below.
    if (read < 0) Log::error(source + " could not be read (" + text + "); using the built-in settings");

    pp_page_query();
    SettingsQuery::apply(settings, takePageText(), "page address");

    // Warns only about a folder somebody chose; an empty or matching value is replaced silently.
    if (!settings.dataDirectory.empty() && settings.dataDirectory != BrowserStorage::dataFolder)
        Log::warning("dataDirectory \"" + settings.dataDirectory + "\" ignored: in a browser progress is kept in " +
                     BrowserStorage::dataFolder + ", the folder the browser's storage holds");
    settings.dataDirectory = BrowserStorage::dataFolder;
    if (settings.localContentDirectory.empty()) settings.localContentDirectory = contentFolder;
    return settings;
}

std::unique_ptr<PlatformServices> browserPlatform(Settings settings) {
    BrowserStorage storage;
    // The file path is worked out from the settings before they are moved into the services below.
    auto preferences = std::make_unique<SqlitePreferences>(SqlitePreferences::defaultFile(settings));
    return std::make_unique<BrowserPlatformServices>(std::move(settings), std::move(preferences), std::move(storage));
}

} // namespace engine::web
