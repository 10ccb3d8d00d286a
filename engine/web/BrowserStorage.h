// The saved progress's copy in the browser's IndexedDB, as the page's startup script left it
// (BrowserStartup.pre.js): loaded into /data before main ran, or refused (a private window, no
// IndexedDB, another tab holding it). Copies of /data into the storage are started here and their
// outcomes collected once a frame; StorageSync decides when.
#pragma once

#include <optional>
#include <string>

namespace engine::web {

class BrowserStorage {
public:
    // Where the preferences store lives in the module's file system.
    static constexpr const char* dataFolder = "/data";

    // Reads the outcome of the load the page did before main.
    BrowserStorage();

    // False when the browser gave no storage: progress lasts for this run only. `problem` says why.
    bool available() const { return available_; }
    const std::string& problem() const { return problem_; }

    // Starts one copy of /data into the storage; its outcome comes from takeOutcome().
    void startCopy();
    struct Outcome {
        bool saved = false;
        std::string reason;
    };
    // The outcome of a copy that ended since the last call, if one did.
    std::optional<Outcome> takeOutcome();

private:
    bool available_ = false;
    std::string problem_;
};

} // namespace engine::web
