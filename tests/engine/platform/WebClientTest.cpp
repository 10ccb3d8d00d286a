#include "engine/platform/WebClient.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

#include "tests/engine/platform/LargeAllocationRefusal.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <vector>
#include <fstream>
#include <thread>
#include <vector>

using engine::Log;
using engine::LogLevel;
using engine::WebClient;
using engine::WebLimits;
using engine::WebRequest;
using platformtest::TempDirectory;
using testsupport::LocalHttpServer;
using namespace std::chrono_literals;

namespace {

constexpr std::int64_t bodyCap = 4096;

std::vector<engine::Rgba8> plain512() {
    return std::vector<engine::Rgba8>(512 * 512, engine::Rgba8{40, 120, 200, 255});
}

WebLimits testLimits() {
    WebLimits limits;
    limits.connectTimeoutSeconds = 2;
    limits.totalTimeoutSeconds = 5;
    limits.lowSpeedBytesPerSecond = 1;
    limits.lowSpeedSeconds = 5;
    limits.maxBodyBytes = bodyCap;
    limits.maxImagePixels = 1000 * 1000;
    limits.maxRedirects = 3;
    return limits;
}

// Sends `total` bytes in pieces without announcing a length (chunked transfer).
void chunked(httplib::Response& response, std::size_t total) {
    response.set_chunked_content_provider("text/plain", [total](std::size_t offset, httplib::DataSink& sink) {
        if (offset >= total) {
            sink.done();
            return true;
        }
        const std::string piece(std::min<std::size_t>(1000, total - offset), 'c');
        return sink.write(piece.data(), piece.size());
    });
}

class WebClientTest : public testing::Test {
protected:
    WebClientTest() {
        Log::setEcho(false);
        Log::clear();
        std::ofstream(folder / "secret.txt") << "top secret";
        std::filesystem::create_directories(folder / "content");
        std::ofstream(folder / "content" / "feed.json") << R"([{"name": "local"}])";

        server.get("/text",
                   [](const auto&, auto& response) { response.set_content("hello pilots", "text/plain"); });
        server.get("/missing", [](const auto&, auto& response) {
            response.status = 404;
            response.set_content("no such page", "text/plain");
        });
        server.get("/broken", [](const auto&, auto& response) {
            response.status = 500;
            response.set_content("oops", "text/plain");
        });
        server.get("/hang", [this](const auto&, auto& response) {
            server.holdFor(30s);
            response.set_content("too late", "text/plain");
        });
        server.get("/exactly-the-cap", [](const auto&, auto& response) {
            response.set_content(std::string(bodyCap, 'x'), "text/plain");
        });
        server.get("/over-the-cap", [](const auto&, auto& response) {
            response.set_content(std::string(bodyCap + 1, 'x'), "text/plain");
        });
        server.get("/over-the-cap-chunked",
                   [](const auto&, auto& response) { chunked(response, 5 * bodyCap); });
        server.get("/under-the-cap-chunked",
                   [](const auto&, auto& response) { chunked(response, bodyCap - 96); });
        server.get("/loop", [](const auto&, auto& response) { response.set_redirect("/loop"); });
        server.get("/hop", [](const auto&, auto& response) { response.set_redirect("/text"); });
        server.get("/to-file", [this](const auto&, auto& response) {
            response.set_redirect("file://" + (folder / "secret.txt").string());
        });
        server.get("/to-local-content", [this](const auto&, auto& response) {
            response.set_redirect("file://" + (folder / "content" / "feed.json").string());
        });
        server.get("/image.png", [](const auto&, auto& response) {
            response.set_content(platformtest::makePng(3, 2, platformtest::pattern(3, 2)), "image/png");
        });
        server.get("/corrupt.png", [](const auto&, auto& response) {
            std::string png = platformtest::makePng(16, 16, platformtest::pattern(16, 16));
            for (std::size_t i = 40; i < png.size(); ++i)
                png[i] = static_cast<char>(i * 31);
            response.set_content(png, "image/png");
        });
        // One colour, so the files are small while their pixels take a megabyte. Made here, before any
        // test makes memory scarce.
        server.get("/plain.png",
                   [png = platformtest::makePng(512, 512, plain512())](const auto&, auto& response) {
                       response.set_content(png, "image/png");
                   });
        server.get("/plain.jpg",
                   [jpg = platformtest::makeJpeg(512, 512, plain512())](const auto&, auto& response) {
                       response.set_content(jpg, "image/jpeg");
                   });
        server.get("/hostile.jpg", [](const auto&, auto& response) {
            response.set_content(platformtest::fuzzFile("crashes/image_decoder/dht-counts-over-256.jpg"), "image/jpeg");
        });
        server.get("/hostile.png", [](const auto&, auto& response) {
            response.set_content(platformtest::fuzzFile("crashes/image_decoder/chunk-length-2gib.png"), "image/png");
        });
        server.get("/huge.png", [](const auto&, auto& response) {
            response.set_content(platformtest::pngClaimingSize(20000, 20000), "image/png");
        });
        server.get("/drip", [this](const auto&, auto& response) {
            response.set_chunked_content_provider("text/plain", [this](std::size_t, httplib::DataSink& sink) {
                if (!server.holdFor(1s)) return false;
                return sink.write("d", 1);
            });
        });
        // Holds each answer a moment and notes how many run at once, in all and for the host asked for.
        server.get("/slow", [this](const httplib::Request& request, auto& response) {
            const std::string host = request.get_header_value("Host");
            {
                std::lock_guard lock(concurrencyMutex);
                const int all = ++runningNow;
                const int onHost = ++runningOnHost[host];
                mostAtOnce = std::max(mostAtOnce, all);
                mostOnOneHost = std::max(mostOnOneHost, onHost);
            }
            server.holdFor(40ms);
            {
                std::lock_guard lock(concurrencyMutex);
                --runningNow;
                --runningOnHost[host];
            }
            ++answered;
            response.set_content("slow", "text/plain");
        });
        server.get("/wide.png", [](const auto&, auto& response) {
            response.set_content(platformtest::makePng(64, 32, std::vector<engine::Rgba8>(64 * 32, {200, 100, 50, 255})),
                                 "image/png");
        });
        server.get("/bomb.png", [](const auto&, auto& response) {
            // Within the test body cap: 2 MiB of zeros deflate to about 2 KB.
            static const std::string bomb = platformtest::pngInflatingTo(8, 8, 2ull << 20);
            response.set_content(bomb, "image/png");
        });
        server.post("/echo", [](const auto& request, auto& response) {
            response.set_content(request.get_header_value("Content-Type") + "|" + request.body, "text/plain");
        });
        server.start();
        client = std::make_unique<WebClient>(testLimits(), folder / "content");
    }

    // Polls as a frame loop would until the request is done or the deadline passes.
    static bool finish(WebClient& web, const std::shared_ptr<WebRequest>& request,
                       std::chrono::seconds limit = 15s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!request->done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            web.poll();
            std::this_thread::sleep_for(2ms);
        }
        return true;
    }
    bool finish(const std::shared_ptr<WebRequest>& request) { return finish(*client, request); }

    TempDirectory folder;
    // Before the server, so they outlive its threads.
    std::mutex concurrencyMutex;
    int runningNow = 0;
    int mostAtOnce = 0;
    int mostOnOneHost = 0;
    std::map<std::string, int> runningOnHost;
    std::atomic<int> answered{0};
    LocalHttpServer server;
    std::unique_ptr<WebClient> client;
};

// A feed of thousands of entries once put thousands of transfers on one handle at once, and the frame
// spent seconds in the poll. Now only so many run, in all and per host, and the rest wait their turn.
TEST_F(WebClientTest, TransfersRunWithinTheConnectionLimitsInAllAndPerHost) {
    WebLimits limits = testLimits();
    limits.maxConnections = 3;
    limits.maxConnectionsPerHost = 2;
    WebClient web(limits);
    std::vector<std::shared_ptr<WebRequest>> requests;
    const std::string localhost = "http://localhost:" + std::to_string(server.port()) + "/slow";
    for (int i = 0; i < 12; ++i) {
        requests.push_back(web.getText(server.url("/slow")));
        requests.push_back(web.getText(localhost));
    }
    EXPECT_LE(web.transfersRunning(), 3u);
    EXPECT_EQ(web.transfersRunning() + web.transfersWaiting(), 24u);
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    std::size_t mostRunning = 0;
    while (std::any_of(requests.begin(), requests.end(), [](const auto& r) { return !r->done(); }) &&
           std::chrono::steady_clock::now() < deadline) {
        web.poll();
        mostRunning = std::max(mostRunning, web.transfersRunning());
        std::this_thread::sleep_for(1ms);
    }
    for (const auto& request : requests) EXPECT_TRUE(request->succeeded()) << request->error();
    EXPECT_LE(mostRunning, 3u);
    EXPECT_LE(mostAtOnce, 3) << "seen by the server";
    EXPECT_LE(mostOnOneHost, 2);
    EXPECT_EQ(answered.load(), 24);
}

// The poll hands over finished work until its budget is spent and leaves the rest for the next frame. The
// clock is the test's: every reading after the first says the budget is long gone.
TEST_F(WebClientTest, APollHandsOverFinishedWorkOnlyWithinItsBudget) {
    WebClient web(testLimits());
    double now = 0;
    int readings = 0;
    web.setClock([&] { return readings++ == 0 ? now : now += 1.0; });
    std::vector<std::shared_ptr<WebRequest>> requests;
    for (int i = 0; i < 6; ++i) requests.push_back(web.getText(server.url("/text")));
    const auto deadline = std::chrono::steady_clock::now() + 15s;
    std::size_t mostInOnePoll = 0;
    std::size_t done = 0;
    while (done < requests.size() && std::chrono::steady_clock::now() < deadline) {
        readings = 0;
        web.poll();
        const auto nowDone = static_cast<std::size_t>(
            std::count_if(requests.begin(), requests.end(), [](const auto& r) { return r->done(); }));
        mostInOnePoll = std::max(mostInOnePoll, nowDone - done);
        done = nowDone;
        // Long enough for several answers to be waiting at the next poll.
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_EQ(done, requests.size()) << "every request still ends";
    EXPECT_EQ(mostInOnePoll, 1u) << "one hand-over a poll once the budget is spent";
    for (const auto& request : requests) EXPECT_TRUE(request->succeeded());
}

TEST_F(WebClientTest, ACancelledRequestEndsAtOnceAndNothingComesOfIt) {
    auto waiting = client->getText(server.url("/hang"));
    auto picture = client->getImage(server.url("/image.png"));
    client->cancel(waiting);
    EXPECT_TRUE(waiting->done());
    EXPECT_EQ(waiting->error(), "cancelled");
    ASSERT_TRUE(finish(picture));
    client->cancel(picture);
    EXPECT_TRUE(picture->succeeded()) << "a finished request stays as it ended";
    for (int i = 0; i < 10; ++i) client->poll();
    EXPECT_EQ(waiting->error(), "cancelled");
    EXPECT_EQ(client->activeCount(), 0u);
}

// Four bombs once kept the worker busy for seconds each, and quitting waited for them. Now each costs no
// more inflating than its 8 x 8 pixels need, and a client that goes abandons whatever is left.
TEST_F(WebClientTest, FourBombsCostNoMoreInflatingThanTheirPixelsAndQuittingWaitsForNone) {
    std::vector<std::shared_ptr<WebRequest>> bombs;
    for (int i = 0; i < 4; ++i) bombs.push_back(client->getImage(server.url("/bomb.png")));
    for (const auto& bomb : bombs) {
        ASSERT_TRUE(finish(bomb));
        EXPECT_NE(bomb->error().find("pixels need"), std::string::npos) << bomb->error();
    }
    EXPECT_LE(client->bytesInflated(), 4u * (8 * (1 + 8 * 4) + 1));

    for (int i = 0; i < 4; ++i) bombs.push_back(client->getImage(server.url("/bomb.png")));
    while (client->transfersRunning() + client->transfersWaiting() > 0) client->poll();
    client.reset();
    for (const auto& bomb : bombs) {
        EXPECT_TRUE(bomb->done());
        EXPECT_FALSE(bomb->succeeded());
    }
}

TEST_F(WebClientTest, AnImageAskedToFitIsShrunkInProportionAndABombIsRefusedOnTheWay) {
    auto wide = client->getImage(server.url("/wide.png"), engine::ImageFit{.maxWidth = 16, .maxHeight = 16});
    auto small = client->getImage(server.url("/image.png"), engine::ImageFit{.maxWidth = 16, .maxHeight = 16});
    auto bomb = client->getImage(server.url("/bomb.png"));
    ASSERT_TRUE(finish(wide));
    ASSERT_TRUE(finish(small));
    ASSERT_TRUE(finish(bomb));
    ASSERT_TRUE(wide->succeeded()) << wide->error();
    EXPECT_EQ(wide->texture()->width(), 16);
    EXPECT_EQ(wide->texture()->height(), 8);
    EXPECT_EQ(wide->texture()->pixel(5, 3), (engine::Rgba8{200, 100, 50, 255})) << "averaged, not sampled at random";
    EXPECT_EQ(small->texture()->width(), 3) << "a picture that fits is kept as it is";
    EXPECT_FALSE(bomb->succeeded());
    EXPECT_NE(bomb->error().find("pixels need"), std::string::npos) << bomb->error();
}

TEST_F(WebClientTest, TextAnswersCarryTheirStatusAndBody) {
    struct Case {
        const char* path;
        long status;
        const char* body;
    };
    for (const Case& c : {Case{"/text", 200, "hello pilots"}, Case{"/missing", 404, "no such page"},
                          Case{"/broken", 500, "oops"}, Case{"/hop", 200, "hello pilots"}}) {
        auto request = client->getText(server.url(c.path));
        EXPECT_FALSE(request->done()) << "nothing completes before a poll";
        ASSERT_TRUE(finish(request)) << c.path;
        EXPECT_EQ(request->statusCode(), c.status) << c.path;
        EXPECT_EQ(request->text(), c.body) << c.path;
        EXPECT_EQ(request->succeeded(), c.status == 200) << c.path;
        EXPECT_EQ(request->error().empty(), c.status == 200) << c.path;
        if (c.status != 200) {
            EXPECT_NE(request->error().find(std::to_string(c.status)), std::string::npos);
        }
    }
    EXPECT_EQ(client->activeCount(), 0u);
}

TEST_F(WebClientTest, SeveralRequestsRunAtOnceOnOnePollLoop) {
    std::vector<std::shared_ptr<WebRequest>> requests;
    for (int i = 0; i < 6; ++i)
        requests.push_back(client->getText(server.url(i % 2 ? "/text" : "/missing")));
    EXPECT_EQ(client->activeCount(), 6u);
    for (const auto& request : requests)
        ASSERT_TRUE(finish(request));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(requests[i]->statusCode(), i % 2 ? 200 : 404);
}

TEST_F(WebClientTest, AServerThatNeverAnswersEndsAtTheTotalTimeout) {
    WebLimits limits = testLimits();
    limits.totalTimeoutSeconds = 1;
    limits.lowSpeedSeconds = 60;
    WebClient web(limits);
    const auto started = std::chrono::steady_clock::now();
    auto request = web.getText(server.url("/hang"));
    ASSERT_TRUE(finish(web, request));
    EXPECT_LT(std::chrono::steady_clock::now() - started, 8s) << "a hang guard, not a speed target";
    EXPECT_FALSE(request->succeeded());
    EXPECT_EQ(request->statusCode(), 0);
    EXPECT_NE(request->error().find("timed out"), std::string::npos) << request->error();
    EXPECT_TRUE(request->text().empty());
}

TEST_F(WebClientTest, AServerThatTricklesIsAbortedByTheLowSpeedLimit) {
    WebLimits limits = testLimits();
    limits.totalTimeoutSeconds = 30;
    limits.lowSpeedBytesPerSecond = 100;
    limits.lowSpeedSeconds = 1;
    WebClient web(limits);
    const auto started = std::chrono::steady_clock::now();
    auto request = web.getText(server.url("/drip"));
    ASSERT_TRUE(finish(web, request));
    EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
    EXPECT_FALSE(request->succeeded());
    EXPECT_NE(request->error().find("too slow"), std::string::npos) << request->error();
}

TEST_F(WebClientTest, TheBodyCapHoldsWithAndWithoutAnAnnouncedLength) {
    struct Case {
        const char* path;
        bool accepted;
    };
    for (const Case& c : {Case{"/exactly-the-cap", true}, Case{"/under-the-cap-chunked", true},
                          Case{"/over-the-cap", false}, Case{"/over-the-cap-chunked", false}}) {
        Log::clear();
        auto request = client->getText(server.url(c.path));
        ASSERT_TRUE(finish(request)) << c.path;
        EXPECT_EQ(request->succeeded(), c.accepted) << c.path << ": " << request->error();
        if (c.accepted) continue;
        EXPECT_TRUE(request->text().empty()) << c.path;
        EXPECT_NE(request->error().find("larger than 4096 bytes"), std::string::npos) << request->error();
        EXPECT_TRUE(Log::contains(LogLevel::Error, c.path));
    }
}

TEST_F(WebClientTest, ARedirectLoopIsCutOffAtTheLimit) {
    auto request = client->getText(server.url("/loop"));
    ASSERT_TRUE(finish(request));
    EXPECT_FALSE(request->succeeded());
    EXPECT_NE(request->error().find("redirects"), std::string::npos) << request->error();
}

TEST_F(WebClientTest, ARedirectToAFileAddressIsRefusedEvenIntoTheLocalContentFolder) {
    for (const char* path : {"/to-file", "/to-local-content"}) {
        auto request = client->getText(server.url(path));
        ASSERT_TRUE(finish(request));
        EXPECT_FALSE(request->succeeded()) << path;
        EXPECT_TRUE(request->text().empty()) << path;
        EXPECT_FALSE(request->error().empty()) << path;
    }
}

TEST_F(WebClientTest, FileAddressesAreFetchedOnlyFromTheLocalContentFolder) {
    const std::string content = "file://" + (folder / "content").string();
    auto inside = client->getText(content + "/feed.json");
    ASSERT_TRUE(finish(inside));
    EXPECT_TRUE(inside->succeeded()) << inside->error();
    EXPECT_EQ(inside->text(), R"([{"name": "local"}])");

    std::filesystem::create_symlink(folder / "secret.txt", folder / "content" / "link.txt");
    const std::string secret = (folder / "secret.txt").string();
    for (const std::string& address :
         {"file://" + secret, content + "/../secret.txt", content + "/%2e%2e/secret.txt",
          content + "/link.txt", "file://otherhost" + secret}) {
        auto request = client->getText(address);
        EXPECT_TRUE(request->done()) << "refused at once: " << address;
        EXPECT_FALSE(request->succeeded()) << address;
        EXPECT_EQ(request->text().find("top secret"), std::string::npos) << address;
    }
    WebClient withoutLocalContent(testLimits());
    auto refused = withoutLocalContent.getText(content + "/feed.json");
    EXPECT_TRUE(refused->done());
    EXPECT_FALSE(refused->succeeded());
}

TEST_F(WebClientTest, OnlyWebAddressesAreFetched) {
    const std::vector<std::string> addresses = {
        "ftp://127.0.0.1/file",  "gopher://127.0.0.1/",
        "not an address",        "",
        "http://127.0.0.1:1/\n", std::string("http://127.0.0.1/\0x", 18)};
    for (const auto& address : addresses) {
        Log::clear();
        auto request = client->getText(address);
        EXPECT_TRUE(request->done()) << address;
        EXPECT_FALSE(request->succeeded()) << address;
        EXPECT_TRUE(Log::contains(LogLevel::Error, "refused")) << address;
    }
    EXPECT_EQ(client->activeCount(), 0u);
}

TEST_F(WebClientTest, AnImageIsDecodedToItsSizeAndPixels) {
    auto request = client->getImage(server.url("/image.png"));
    ASSERT_TRUE(finish(request));
    ASSERT_TRUE(request->succeeded()) << request->error();
    ASSERT_NE(request->texture(), nullptr);
    EXPECT_EQ(request->texture()->width(), 3);
    EXPECT_EQ(request->texture()->height(), 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(request->texture()->pixel(x, y), platformtest::patternPixel(x, y));
}

// A local file arrives within one poll, which is one frame; a picture's decoding must not ride along in
// that frame but come back at the start of a later one, so even a full-size icon never stalls it.
TEST_F(WebClientTest, AnImageIsHandedOverOnALaterFrameThanTheOneItsBytesArrivedIn) {
    std::ofstream(folder / "content" / "icon.png", std::ios::binary)
        << platformtest::makePng(3, 2, platformtest::pattern(3, 2));
    const std::string url = "file://" + (folder / "content" / "icon.png").string();
    auto text = client->getText(url);
    auto image = client->getImage(url);
    client->poll();
    ASSERT_TRUE(text->done()) << "the bytes take one poll, so the next check means something";
    ASSERT_TRUE(text->succeeded()) << text->error();
    EXPECT_FALSE(image->done()) << "decoded inside the frame its bytes arrived in";
    EXPECT_EQ(client->activeCount(), 1u) << "the picture counts as work in progress while it is decoded";
    ASSERT_TRUE(finish(image));
    ASSERT_TRUE(image->succeeded()) << image->error();
    EXPECT_EQ(image->texture()->pixel(2, 1), platformtest::patternPixel(2, 1));
    EXPECT_EQ(client->activeCount(), 0u);
}
TEST_F(WebClientTest, AnImageThatCannotOrMustNotBeDecodedGivesAnErrorAndNoTexture) {
    struct Case {
        const char* path;
        const char* reason;
    };
    for (const Case& c : {Case{"/corrupt.png", "damaged"}, Case{"/huge.png", "20000 x 20000"},
                          Case{"/text", "not a readable"}, Case{"/missing", "404"},
                          Case{"/hostile.jpg", "libjpeg: Bogus Huffman table"}, Case{"/hostile.png", "libpng"}}) {
        Log::clear();
        auto request = client->getImage(server.url(c.path));
        ASSERT_TRUE(finish(request)) << c.path;
        EXPECT_FALSE(request->succeeded()) << c.path;
        EXPECT_EQ(request->texture(), nullptr) << c.path;
        EXPECT_NE(request->error().find(c.reason), std::string::npos) << c.path << ": " << request->error();
        EXPECT_TRUE(Log::contains(c.path)) << c.path << ": the failure is logged with its address";
    }
    // The client (and the game) go on with the next picture.
    auto next = client->getImage(server.url("/image.png"));
    ASSERT_TRUE(finish(next));
    EXPECT_TRUE(next->succeeded()) << next->error();
    EXPECT_EQ(client->activeCount(), 0u);
}

// The memory for a picture's pixels can run out at sizes the limits allow: the request fails with that
// reason, nothing escapes the decoding thread, and the next picture decodes.
TEST_F(WebClientTest, AnImageWhosePixelsFindNoMemoryFailsWithThatReasonAndTheClientGoesOn) {
    WebClient web; // the default limits: the files are above the test limits' body cap
    for (const char* path : {"/plain.png", "/plain.jpg"}) {
        SCOPED_TRACE(path);
        Log::clear();
        std::shared_ptr<WebRequest> request;
        const std::size_t refusedBefore = platformtest::LargeAllocationRefusal::refused();
        {
            const platformtest::LargeAllocationRefusal refusal(512 * 1024);
            request = web.getImage(server.url(path));
            ASSERT_TRUE(finish(web, request));
        }
        EXPECT_GT(platformtest::LargeAllocationRefusal::refused(), refusedBefore) << "the memory did run out";
        EXPECT_FALSE(request->succeeded());
        EXPECT_EQ(request->texture(), nullptr);
        EXPECT_NE(request->error().find("not enough memory"), std::string::npos) << request->error();
        EXPECT_TRUE(Log::contains(LogLevel::Error, path)) << "the failure is logged with its address";
    }
    auto next = web.getImage(server.url("/plain.png"));
    ASSERT_TRUE(finish(web, next));
    ASSERT_TRUE(next->succeeded()) << next->error();
    EXPECT_EQ(next->texture()->width(), 512);
    EXPECT_EQ(web.activeCount(), 0u);
}

// Whether the client goes while the picture is still arriving or while the worker decodes it, the request
// ends, and a decode in progress is waited for, never left running against a client that is gone.
TEST_F(WebClientTest, AnImageRequestEndsWhenTheClientGoesAtAnyStage) {
    std::vector<engine::Rgba8> pixels(512 * 512, engine::Rgba8{10, 200, 30, 255});
    std::ofstream(folder / "content" / "big.png", std::ios::binary) << platformtest::makePng(512, 512, pixels);
    WebLimits limits = testLimits();
    limits.maxBodyBytes = 8 * 1024 * 1024;
    int cancelled = 0, finished = 0;
    for (int polls : {0, 1, 2, 3, 5, 8, 13, 21, 34, 200}) {
        auto web = std::make_unique<WebClient>(limits, folder / "content");
        auto request = web->getImage("file://" + (folder / "content" / "big.png").string());
        for (int i = 0; i < polls && !request->done(); ++i) {
            web->poll();
            std::this_thread::sleep_for(1ms);
        }
        web.reset();
        ASSERT_TRUE(request->done()) << polls;
        if (request->succeeded()) {
            ++finished;
            EXPECT_EQ(request->texture()->pixel(511, 511), (engine::Rgba8{10, 200, 30, 255}));
        } else {
            ++cancelled;
            EXPECT_NE(request->error().find("cancelled"), std::string::npos) << polls << ": " << request->error();
        }
    }
    EXPECT_GT(cancelled, 0);
    EXPECT_GT(finished, 0);
}

TEST_F(WebClientTest, AJsonBodyIsPostedWithItsContentType) {
    auto request = client->postJson(server.url("/echo"), R"({"event": "LevelWin"})");
    ASSERT_TRUE(finish(request));
    ASSERT_TRUE(request->succeeded()) << request->error();
    EXPECT_EQ(request->text(), R"(application/json|{"event": "LevelWin"})");
}

TEST_F(WebClientTest, LoggedAddressesLeaveOutCredentialsAndQueries) {
    auto request = client->getText("http://pilot:hunter2@127.0.0.1:" + std::to_string(server.port()) +
                                   "/missing?key=topsecret");
    ASSERT_TRUE(finish(request));
    ASSERT_FALSE(Log::entries().empty());
    for (const auto& entry : Log::entries()) {
        EXPECT_EQ(entry.text.find("hunter2"), std::string::npos) << entry.text;
        EXPECT_EQ(entry.text.find("topsecret"), std::string::npos) << entry.text;
    }
    EXPECT_TRUE(Log::contains("/missing"));
}

TEST_F(WebClientTest, ALongAddressIsLoggedAsABoundedHead) {
    auto request = client->getText(server.url("/missing/" + std::string(5000, 'p')));
    ASSERT_TRUE(finish(request));
    ASSERT_FALSE(Log::entries().empty());
    const std::string& line = Log::entries().back().text;
    EXPECT_NE(line.find("/missing/ppp"), std::string::npos) << line.substr(0, 300);
    EXPECT_NE(line.find("p... failed: HTTP status "), std::string::npos) << line.substr(0, 300);
    EXPECT_LT(line.size(), 300u) << line.substr(0, 300);
}

TEST_F(WebClientTest, RequestsStillRunningWhenTheClientGoesEndAsCancelled) {
    auto request = client->getText(server.url("/hang"));
    client->poll();
    client.reset();
    EXPECT_TRUE(request->done());
    EXPECT_FALSE(request->succeeded());
    EXPECT_NE(request->error().find("cancelled"), std::string::npos);
}

TEST_F(WebClientTest, TheSettingsGiveTheLimitsAndTheLocalContentFolder) {
    engine::Settings settings;
    settings.web = testLimits();
    settings.localContentDirectory = (folder / "content").string();
    WebClient web(settings);
    EXPECT_EQ(web.limits().maxBodyBytes, bodyCap);
    auto request = web.getText("file://" + (folder / "content" / "feed.json").string());
    ASSERT_TRUE(finish(web, request));
    EXPECT_TRUE(request->succeeded()) << request->error();
}

} // namespace
