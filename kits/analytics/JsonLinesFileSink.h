// The default analytics sink: appends one JSON line per event to analytics.jsonl in the data directory
// and syncs it to disk on every flush. Events that could not be written stay queued for the next flush.
// A game left running (the attract mode) must not fill the disk: a flush that would take the file past
// its size limit first moves it to analytics.jsonl.1, replacing the older one, so at most two files of
// about the limit each are kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "kits/analytics/AnalyticsSink.h"
#include "kits/analytics/BoundedEventQueue.h"

namespace kits::analytics {

class JsonLinesFileSink : public AnalyticsSink {
public:
    static constexpr const char* fileName = "analytics.jsonl";

    static constexpr const char* oldFileName = "analytics.jsonl.1";
    static constexpr std::uintmax_t defaultMaxFileBytes = 1024 * 1024;

    explicit JsonLinesFileSink(std::filesystem::path directory, std::size_t backlogCapacity = 10000,
                               std::uintmax_t maxFileBytes = defaultMaxFileBytes);
    ~JsonLinesFileSink() override;

    std::string_view name() const override { return "file"; }
    void write(const std::vector<AnalyticsEvent>& events) override;
    std::size_t pendingCount() const override { return backlog_.size(); }

    const std::filesystem::path& file() const { return file_; }
    const std::filesystem::path& oldFile() const { return oldFile_; }

private:
    // True when the whole backlog reached the disk; otherwise the file is left as it was.
    bool writeBacklog();
    // Moves a file that `adding` more bytes would take past the limit to the old file's name.
    void rotateBefore(std::uintmax_t adding);

    std::filesystem::path directory_;
    std::filesystem::path file_;
    std::filesystem::path oldFile_;
    std::uintmax_t maxFileBytes_;
    BoundedEventQueue backlog_;
};

} // namespace kits::analytics
