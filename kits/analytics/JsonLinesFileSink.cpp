/*
 * Each write puts the new events into the bounded backlog and then tries to store the whole
 * backlog as one batch, so events left from a failed flush go out ahead of newer ones. The batch
 * is built as text first, because its size decides whether the current file is moved aside before
 * it is opened. The backlog is emptied only after the data is synced; a failure on the way logs
 * the reason and leaves the events for the next write, as this sink does no work per frame.
 */
#include "kits/analytics/JsonLinesFileSink.h"

#include "engine/core/Log.h"
#include "kits/analytics/EventJson.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kits::analytics {
namespace {

std::string quoted(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

// Closes the descriptor on every way out of writeBacklog.
struct FileDescriptor {
    int fd;
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// One write call may take only part of the text: if 60 of 100 bytes go out, the next call starts
// at byte 60 with 40 left. On false, errno still holds the cause for the caller to report.
bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

} // namespace

JsonLinesFileSink::JsonLinesFileSink(std::filesystem::path directory, std::size_t backlogCapacity,
                                     std::uintmax_t maxFileBytes)
    : directory_(std::move(directory)), file_(directory_ / fileName), oldFile_(directory_ / oldFileName),
      maxFileBytes_(maxFileBytes), backlog_("file", backlogCapacity) {}

// Only reports the loss; events are still here only if the last write failed.
JsonLinesFileSink::~JsonLinesFileSink() {
    if (!backlog_.empty())
        engine::Log::error("analytics file " + quoted(file_) + ": " + std::to_string(backlog_.size()) +
                           " events could not be written before shutdown");
}

void JsonLinesFileSink::write(const std::vector<AnalyticsEvent>& events) {
    backlog_.push(events);
    writeBacklog();
}

bool JsonLinesFileSink::writeBacklog() {
    const auto keep = [&](const std::string& why) {
        engine::Log::error("analytics file " + quoted(file_) + " could not be written (" + why + "); " +
                           std::to_string(backlog_.size()) + " events kept for the next flush");
        return false;
    };

    std::error_code folderError;
    std::filesystem::create_directories(directory_, folderError);
    if (folderError) return keep("cannot create its folder: " + folderError.message());

    std::string lines;
    for (const auto& entry : backlog_.entries()) {
        lines += EventJson::dump(EventJson::toJson(entry.event));
        lines += '\n';
    }
    // Must come before the open, since a descriptor opened earlier would follow the renamed file.
    rotateBefore(lines.size());

    // Read access is needed for the pread below. Append mode puts each write at the current end,
    // and a newly created file is open to its owner only.
    FileDescriptor file{::open(file_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0600)};
    if (file.fd < 0) return keep(std::strerror(errno));
    struct stat before {};
    if (::fstat(file.fd, &before) != 0) return keep(std::strerror(errno));

    std::string text;
    // A line cut short by an earlier crash must not swallow our first event.
    if (before.st_size > 0) {
        // Starts as a newline so that a failed read adds nothing.
        char last = '\n';
        if (::pread(file.fd, &last, 1, before.st_size - 1) == 1 && last != '\n') text += '\n';
    }
    text += lines;

    if (!writeAll(file.fd, text) || ::fsync(file.fd) != 0) {
        // Copied before ftruncate, which may overwrite errno.
        const std::string why = std::strerror(errno);
        // Cut back to the old end so the retry neither duplicates lines nor leaves half of one.
        if (::ftruncate(file.fd, before.st_size) != 0)
            engine::Log::error("analytics file " + quoted(file_) +
                               ": a partly written batch could not be removed (" + std::strerror(errno) +
                               ")");
        return keep(why);
    }
    backlog_.clear();
    return true;
}

void JsonLinesFileSink::rotateBefore(std::uintmax_t adding) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file_, error);
    // A missing file (or one that cannot be read) has nothing to move; a batch larger than the limit on
    // its own still goes into a fresh file rather than nowhere.
    if (error || size == 0 || size + adding <= maxFileBytes_) return;
    std::filesystem::rename(file_, oldFile_, error);
    if (error) {
        engine::Log::error("analytics file " + quoted(file_) + " reached its limit of " +
                           std::to_string(maxFileBytes_) + " bytes but could not be moved to " + quoted(oldFile_) +
                           " (" + error.message() + "); it goes on growing");
        return;
    }
    engine::Log::info("analytics file " + quoted(file_) + " reached its limit of " + std::to_string(maxFileBytes_) +
                      " bytes; moved to " + quoted(oldFile_) + ", replacing the older one");
}

} // namespace kits::analytics
