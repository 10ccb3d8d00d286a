/*
 * Runs each play in a forked child process and gathers the results. The parent makes a pipe and
 * forks; the child plays the level, sends the run back as one line of text and leaves. The parent
 * maps process ids to play indexes and pipe ends, waits for whichever child ends next, and decodes
 * its line into the slot of that index. So results keep the order of the plays however the
 * children finish.
 */
#include "app/LevelRunPool.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>
#include <string>

#include "app/AutopilotRun.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"
#include "game/SceneNames.h"
#include "game/progress/_PlayerPrefs.h"
#include "kits/ads/LocalAdNetwork.h"
#include "kits/analytics/AnalyticsService.h"
#include "scenes/GameScenes.h"

namespace app {

namespace {

// Real seconds of frames after which a run that has not ended is cut off (its level timeout
// normally ends it long before).
constexpr double kMostSeconds = 1200;

// One run as a line of text through the pipe, and back.
std::string encode(const autopilot::LevelRun& r) {
    std::ostringstream out;
    // Nine significant digits bring a float back exactly; a double is rounded, so 1234.56789012
    // arrives as 1234.56789.
    out.precision(9);
    // decode reads these fourteen values in this same order, so a field added here must be added
    // there too.
    out << r.level << ' ' << r.won << ' ' << r.time << ' ' << r.par << ' ' << r.stars << ' ' << r.place << ' '
        << static_cast<int>(r.end) << ' ' << r.shotDown << ' ' << r.panics << ' ' << r.frames << ' '
        << r.wallSeconds << ' ' << r.position.x << ' ' << r.position.y << ' ' << r.position.z;
    return out.str();
}

bool decode(const std::string& text, autopilot::LevelRun& r) {
    std::istringstream in(text);
    int end = 0;
    in >> r.level >> r.won >> r.time >> r.par >> r.stars >> r.place >> end >> r.shotDown >> r.panics >>
        r.frames >> r.wallSeconds >> r.position.x >> r.position.y >> r.position.z;
    r.end = static_cast<autopilot::RunEnd>(end);
    return static_cast<bool>(in);
}

void writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        // write may take only part of the text, so the loop goes on from `done`; on an error it
        // gives up quietly, and a child that sent nothing fails decode in the parent.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

// Reads to end of file, which comes only once every copy of the write end is closed;
// playInProcesses therefore closes the parent's copy before a later child can inherit it.
std::string readAll(int fd) {
    std::string text;
    char buffer[512];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

} // namespace

autopilot::LevelRun playLevelHere(int level, const autopilot::AutopilotOptions& options) {
    engine::Host host;
    engine::Settings settings;
    // A report run reaches out to nothing.
    settings.promotionFeedUrl.clear();
    auto& platform = host.setService<engine::PlatformServices>(autopilotPlatform(std::move(settings)));
    host.setService<kits::analytics::AnalyticsService>(std::make_unique<kits::analytics::AnalyticsService>());
    host.setService<kits::ads::AdNetwork>(std::make_unique<kits::ads::LocalAdNetwork>(platform.app()));
    scenes::registerGameScenes(host.scenes().registry());
    _PlayerPrefs::SetLevelNumber(level);
    _PlayerPrefs::SetCurrentLevelNumber(level);
    autopilot::AutopilotOptions one = options;
    one.wholeGame = false;
    autopilot::Autopilot& pilot = autopilot::Autopilot::install(host, one);
    if (!host.scenes().loadScene(game::sceneForLevel(level))) return {};
    while (!pilot.finished() && host.time().realTimeAsDouble() < kMostSeconds)
        host.runFrame(kHeadlessFrame);
    if (pilot.runs().empty()) {
        autopilot::LevelRun cut;
        cut.level = level;
        cut.note = "cut off";
        cut.end = autopilot::RunEnd::GaveUp;
        return cut;
    }
    return pilot.runs().back();
}

std::vector<LevelPlayResult> playInProcesses(const std::vector<LevelPlay>& plays, int jobs,
                                             const std::function<void(int, int)>& progress) {
    std::vector<LevelPlayResult> results(plays.size());
    struct Running {
        std::size_t index;
        int fd;
    };
    std::map<pid_t, Running> running;
    std::size_t next = 0;
    int done = 0;
    // Text still buffered here would be copied into each child and printed again when the child
    // flushes.
    std::fflush(stdout);
    std::fflush(stderr);
    while (next < plays.size() || !running.empty()) {
        // A `jobs` of 0 or less still plays one at a time.
        while (next < plays.size() && static_cast<int>(running.size()) < std::max(jobs, 1)) {
            results[next].play = plays[next];
            int fds[2];
            if (::pipe(fds) != 0) {
                results[next++].crashed = true;
                continue;
            }
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(fds[0]);
                engine::Log::setEchoLevel(engine::LogLevel::Error);
                writeAll(fds[1], encode(playLevelHere(plays[next].level, plays[next].options)));
                ::close(fds[1]);
                // _exit skips the stdio flush and the exit handlers inherited from the parent, so
                // the output is flushed by hand.
                std::fflush(nullptr);
                ::_exit(0);
            }
            ::close(fds[1]);
            if (pid < 0) {
                ::close(fds[0]);
                results[next++].crashed = true;
                continue;
            }
            running[pid] = {next++, fds[0]};
        }
        int status = 0;
        const pid_t pid = ::waitpid(-1, &status, 0);
        if (pid < 0) break;
        const auto found = running.find(pid);
        if (found == running.end()) continue;
        LevelPlayResult& result = results[found->second.index];
        // The child has already ended: its short line fits in the pipe's buffer, so it could write
        // and exit before anyone read.
        const std::string text = readAll(found->second.fd);
        ::close(found->second.fd);
        running.erase(found);
        // The order matters: the exit status means something only after a normal exit, and the
        // text is decoded only when that status is 0.
        result.crashed = !WIFEXITED(status) || WEXITSTATUS(status) != 0 || !decode(text, result.run);
        if (result.crashed) result.run.level = result.play.level;
        if (progress) progress(++done, static_cast<int>(plays.size()));
    }
    return results;
}

} // namespace app
