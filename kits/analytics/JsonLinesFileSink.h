// The default analytics sink: appends one JSON line per event to analytics.jsonl in the data directory
// and syncs it to disk on every flush. Events that could not be written stay queued for the next flush.
#pragma once

#include <cstddef>
#include <filesystem>

#include "kits/analytics/AnalyticsSink.h"
#include "kits/analytics/BoundedEventQueue.h"

namespace kits::analytics {

class JsonLinesFileSink : public AnalyticsSink {
public:
    static constexpr const char* fileName = "analytics.jsonl";

    explicit JsonLinesFileSink(std::filesystem::path directory, std::size_t backlogCapacity = 10000);
    ~JsonLinesFileSink() override;

    std::string_view name() const override { return "file"; }
    void write(const std::vector<AnalyticsEvent>& events) override;
    std::size_t pendingCount() const override { return backlog_.size(); }

    const std::filesystem::path& file() const { return file_; }

private:
    // True when the whole backlog reached the disk; otherwise the file is left as it was.
    bool writeBacklog();

    std::filesystem::path directory_;
    std::filesystem::path file_;
    BoundedEventQueue backlog_;
};

} // namespace kits::analytics
