/*
 * Runs a WebClient against a transport that performs no transfers, to pin down what the client
 * itself decides. The fixture builds the client with small limits and a content folder, and hands
 * it the scripted transport while keeping a pointer to it. A request's path then shows in the
 * transport's lists: its order is recorded, its id joins the running ones if a place is free, and
 * the test ends it by queueing an outcome and calling poll().
 */
#include "engine/core/Log.h"
#include "engine/platform/CurlTransport.h"
#include "engine/platform/WebClient.h"

#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <fstream>

using engine::Log;
using engine::LogLevel;
using engine::TransferOrder;
using engine::TransferOutcome;
using engine::WebClient;
using engine::WebLimits;
using engine::WebTransport;
using platformtest::TempDirectory;

namespace {

// The browser's transport trusts WebClient with the rules (which addresses, how many at once, how an
// outcome is worded): this one stands in for it, reading addresses as libcurl does and ending transfers
// when the test says, so the client's half of the bargain shows without a network.
class ScriptedTransport final : public WebTransport {
public:
    std::optional<engine::WebAddress> parse(std::string_view url) const override { return reader_.parse(url); }
    // Orders are never removed, so orders[n] belongs to the nth request that got past the client's
    // own checks, even after that request has ended. The empty result lets the request go on.
    std::optional<std::string> prepare(Id id, const TransferOrder& order) override {
        orders.emplace_back(id, order);
        return std::nullopt;
    }
    bool begin(Id id) override {
        if (refuseBegin) return false;
        running.push_back(id);
        return true;
    }
    // Erasing an id that isn't running does nothing, so a transfer still waiting for its place can
    // be dropped too.
    void drop(Id id) override {
        dropped.push_back(id);
        std::erase(running, id);
    }
    void perform() override {}
    // Hands over one outcome per call, oldest first, and nullopt once the queue is empty. The id
    // leaves running here, so a test sees a place freed only when the client has collected the
    // outcome.
    std::optional<std::pair<Id, TransferOutcome>> takeFinished() override {
        if (finished.empty()) return std::nullopt;
        auto next = std::move(finished.front());
        finished.pop_front();
        std::erase(running, next.first);
        return next;
    }

    std::vector<std::pair<Id, TransferOrder>> orders;
    std::vector<Id> running;
    std::vector<Id> dropped;
    std::deque<std::pair<Id, TransferOutcome>> finished;
    bool refuseBegin = false;

private:
    engine::CurlTransport reader_{WebLimits{}};
};

TransferOutcome outcome(long status, std::string body, std::string error = {}, bool overCap = false,
                        bool refused = false) {
    TransferOutcome out;
    out.status = status;
    out.body = std::move(body);
    out.error = std::move(error);
    out.overCap = overCap;
    out.refused = refused;
    return out;
}

class WebTransportTest : public testing::Test {
protected:
    WebTransportTest() {
        Log::setEcho(false);
        // The log is shared by the whole process; a line left by an earlier test could satisfy
        // Log::contains.
        Log::clear();
        std::filesystem::create_directories(folder / "content");
        std::ofstream(folder / "content" / "feed.json") << "[]";
        // Lies beside the content folder, not in it, so it is a real file that the client must
        // still refuse.
        std::ofstream(folder / "secret.txt") << "top secret";
        limits.maxConnections = 2;
        // Equal to the total because the tests use a single host: a lower value would hold
        // requests back before maxConnections did.
        limits.maxConnectionsPerHost = 2;
        limits.maxBodyBytes = 4096;
        auto owned = std::make_unique<ScriptedTransport>();
        // Taken before the move below, which leaves owned null. The pointer is good only while web
        // lives.
        transport = owned.get();
        web = std::make_unique<WebClient>(limits, folder / "content", std::move(owned));
    }
    TempDirectory folder;
    WebLimits limits;
    ScriptedTransport* transport = nullptr;
    std::unique_ptr<WebClient> web;
};

TEST_F(WebTransportTest, OnlyWhatTheRulesAllowReachesTheTransportAndSaysWhatItIs) {
    const std::string content = "file://" + (folder / "content").string();
    // In turn: a file outside the content folder, a path that starts inside and climbs out through
    // "..", a scheme that isn't served, and text that is no address.
    for (const std::string& refused : {"file://" + (folder / "secret.txt").string(), content + "/../secret.txt",
                                       std::string("ftp://127.0.0.1/x"), std::string("no address")}) {
        auto request = web->getText(refused);
        EXPECT_TRUE(request->done()) << refused;
        EXPECT_FALSE(request->succeeded()) << refused;
    }
    // The file exists and lies inside the folder, so only the posting can be the reason for the
    // refusal.
    EXPECT_TRUE(web->postJson(content + "/feed.json", "{}")->done()) << "nothing is posted to a file";
    EXPECT_TRUE(transport->orders.empty()) << "the transport never saw a refused address";

    web->getText(content + "/feed.json");
    web->postJson("http://127.0.0.1:9/collect", R"({"event": "LevelWin"})");
    ASSERT_EQ(transport->orders.size(), 2u);
    EXPECT_TRUE(transport->orders[0].second.localFile);
    EXPECT_FALSE(transport->orders[0].second.postJson);
    EXPECT_FALSE(transport->orders[1].second.localFile);
    EXPECT_TRUE(transport->orders[1].second.postJson);
    EXPECT_EQ(transport->orders[1].second.body, R"({"event": "LevelWin"})");
}

TEST_F(WebTransportTest, TheClientKeepsTheConnectionLimitAndWordsEveryOutcome) {
    // With two places, indices 0 and 1 start at once and 2 to 4 wait, though all five are already
    // prepared.
    const std::vector<std::string> paths = {"/capped", "/missing", "/refused", "/ok", "/cancelled"};
    std::vector<std::shared_ptr<engine::WebRequest>> requests;
    for (const auto& path : paths) requests.push_back(web->getText("http://127.0.0.1:9" + path));
    EXPECT_EQ(transport->running.size(), 2u) << "two at once, the rest wait";
    web->cancel(requests[4]);
    EXPECT_NE(std::find(transport->dropped.begin(), transport->dropped.end(), transport->orders[4].first),
              transport->dropped.end())
        << "a cancelled transfer is dropped by the transport";

    auto id = [&](std::size_t index) { return transport->orders[index].first; };
    // The status is 200, yet passing the cap makes it a failure, and the partial body is withheld.
    // The 404 below keeps its body, so the caller can read the server's explanation.
    transport->finished.push_back({id(0), outcome(200, "partial", {}, true)});
    transport->finished.push_back({id(1), outcome(404, "no such page")});
    EXPECT_FALSE(requests[0]->done()) << "nothing is handed over between polls";
    web->poll();
    EXPECT_EQ(requests[0]->error(), "the answer is larger than 4096 bytes");
    EXPECT_TRUE(requests[0]->text().empty());
    EXPECT_TRUE(Log::contains(LogLevel::Error, "/capped"));
    EXPECT_EQ(requests[1]->error(), "HTTP status 404");
    EXPECT_EQ(requests[1]->text(), "no such page");
    // Both outcomes freed a place during the poll, and /refused and /ok moved up; /cancelled, also
    // waiting earlier, must not take one.
    EXPECT_EQ(transport->running.size(), 2u) << "the waiting ones took the freed places";

    transport->finished.push_back({id(2), outcome(0, {}, "redirects to file: are not followed", false, true)});
    transport->finished.push_back({id(3), outcome(204, "")});
    // This id never ran: it was cancelled while waiting. Its outcome must neither replace the
    // "cancelled" error nor upset the active count.
    transport->finished.push_back({id(4), outcome(200, "too late")});
    web->poll();
    EXPECT_TRUE(Log::contains(LogLevel::Error, "redirects to file: are not followed"));
    EXPECT_TRUE(requests[3]->succeeded());
    EXPECT_EQ(requests[4]->error(), "cancelled") << "an answer for a cancelled request changes nothing";
    EXPECT_EQ(web->activeCount(), 0u);
}

TEST_F(WebTransportTest, ATransferTheTransportCannotStartFailsAtOnce) {
    // The order is still accepted by prepare(); it is begin() that fails. The request has to be
    // done when getText returns, with no poll, and must not go on counting as active.
    transport->refuseBegin = true;
    auto request = web->getText("http://127.0.0.1:9/text");
    EXPECT_TRUE(request->done());
    EXPECT_EQ(request->error(), "the transfer could not be started");
    EXPECT_EQ(web->activeCount(), 0u);
}

} // namespace
