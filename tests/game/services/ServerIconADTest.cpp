// The cross-promotion feed against a real HTTP server on 127.0.0.1: filtering, placements,
// icon downloads and taps, the offline spacing, retries with backoff after error answers,
// and hostile answers (huge or endless bodies, bad images) bounded by the web client.
#include <gtest/gtest.h>
#include "tests/support/ParentalGateAnswer.h"
#include "scenes/common/ParentalGatePanel.h"

#include "engine/physics/BoxCollider.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/services/IconAdSlot.h"
#include "game/services/MobAdsNetwork.h"
#include "game/services/ServerIconAD.h"
#include "scenes/GameScenes.h"
#include "scenes/menus/MoreGamesPanel.h"
#include "scenes/common/SceneUi.h"
#include "tests/support/GameTestHost.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TestImages.h"
#include "tests/support/UiInput.h"

using namespace engine;
using testsupport::GameTestHost;

namespace {

// Prefix of a store page address: the expected link is this text followed by the entry's bundle
// id. start() hands it to the settings as storeWebHost.
constexpr const char* storeHost = "https://store.test/details?id=";

// Builds one feed entry as JSON by plain joining, with no escaping, so a caller who wants a quote
// inside a text must pass it already escaped. The extra text lands in hit_link, and image_url is
// left empty.
std::string entry(int id, const std::string& bundle, bool active, const std::string& image,
                  const std::string& extra = "") {
    return "{\"id\": " + std::to_string(id) + ", \"bundle_id\": \"" + bundle + "\", \"image_url\": \"\", \"active\": " +
           (active ? "true" : "false") + ", \"image_link\": \"" + image + "\", \"hit_link\": \"" + extra + "\"}";
}

// Draws a square PNG from the shared test pattern, so a test can compare a pixel of the finished
// texture with patternPixel() at the same coordinates.
std::string iconPng(int size = 8) { return platformtest::makePng(size, size, platformtest::pattern(size, size)); }

// A test fills in feedBody, failuresLeft and bodyCap first, then calls start() to bring up server,
// host and menu, then run() to let frames and web answers pass. The host is declared after the
// server, so it is destroyed before it.
struct FeedTest : ::testing::Test {
    testsupport::LocalHttpServer server;
    std::unique_ptr<GameTestHost> host;
    // The counters are atomic because the server's handlers change them on its own threads while
    // the test reads them. feedBody is a plain string, so the tests set it before start().
    std::atomic<int> feedHits{0};
    std::atomic<int> iconHits{0};
    // How many feed requests are still to be answered with status 500. Each failure takes one off,
    // and at zero the feed body is served.
    std::atomic<int> failuresLeft{0};
    std::string feedBody = "[]";
    // Body limit in bytes given to the web client. start() copies it, so a change afterwards has
    // no effect. Tests that serve 512 x 512 icons raise it to 2 MiB first.
    std::int64_t bodyCap = 64 * 1024;
    Object* canvas = nullptr;
    // Icons served under /icons/many/N.png: how many were asked for and how many at once at most.
    std::atomic<int> manyHits{0};
    // Requests inside the handler for the many icons at this moment: raised on entry, lowered just
    // before the handler returns.
    std::atomic<int> manyRunning{0};
    std::atomic<int> manyMostAtOnce{0};

    // Registers the routes only; the server starts listening in start(), after the test has chosen
    // its feed.
    void SetUp() override {
        server.get("/feed.json", [this](const httplib::Request&, httplib::Response& res) {
            ++feedHits;
            if (failuresLeft > 0) {
                --failuresLeft;
                res.status = 500;
                res.set_content("busy", "text/plain");
                return;
            }
            res.set_content(feedBody, "application/json");
        });
        server.get("/icons/good.png", [this](const httplib::Request&, httplib::Response& res) {
            ++iconHits;
            res.set_content(iconPng(8), "image/png");
        });
        server.get("/icons/big.png", [this](const httplib::Request&, httplib::Response& res) {
            ++iconHits;
            res.set_content(iconPng(16), "image/png");
        });
        server.get("/icons/missing.png", [this](const httplib::Request&, httplib::Response& res) {
            ++iconHits;
            res.status = 404;
        });
        server.get("/icons/garbage.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("this is not a picture at all", "image/png");
        });
        // The picture claims 100000 x 100000, or 10,000,000,000 pixels, against the limit of
        // 262,144 that start() sets. The refusal has to come from the claimed size.
        server.get("/icons/claims-huge.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(platformtest::pngClaimingSize(100000, 100000), "image/png");
        });
        // 1 MiB of body is sixteen times the default bodyCap of 64 KiB, so this answer runs into
        // the byte limit before its content matters.
        server.get("/icons/huge-body.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(1 << 20, 'x'), "image/png");
        });
        server.get(R"(/icons/many/(\d+)\.png)", [this](const httplib::Request&, httplib::Response& res) {
            ++manyHits;
            const int now = ++manyRunning;
            // Raises the recorded maximum without a lock. A failed exchange reloads most, so the
            // loop ends as soon as another thread has stored an equal or larger value. With now at
            // 3 and most at 2, if another thread stores 4 first, the exchange fails, most becomes
            // 4 and the loop stops.
            for (int most = manyMostAtOnce; now > most && !manyMostAtOnce.compare_exchange_weak(most, now);) {
            }
            // Holding each answer for 5 ms gives parallel requests time to overlap; with instant
            // answers the maximum could stay low whatever the client does.
            server.holdFor(std::chrono::milliseconds(5));
            // Encoded once and shared by all requests. At 512 x 512 it has exactly the number of
            // pixels that maxImagePixels allows.
            static const std::string large = iconPng(512);
            res.set_content(large, "image/png");
            --manyRunning;
        });
        server.get("/endless.json", [this](const httplib::Request&, httplib::Response& res) {
            ++feedHits;
            // The provider is called again and again for as long as it returns true, so the body
            // has no end of its own. It stops when the client hangs up and the write fails, or
            // when the server is stopping; without the second check a shutdown could wait on this
            // handler.
            res.set_chunked_content_provider("application/json", [this](std::size_t, httplib::DataSink& sink) {
                if (server.stopping()) return false;
                const std::string piece(4096, '[');
                return sink.write(piece.data(), piece.size());
            });
        });
    }

    // Brings up server, host and menu in that order, and runs no frame. A test can therefore still
    // change the controller's fields before its first update.
    void start(NetworkReachability network = NetworkReachability::ReachableViaLocalAreaNetwork,
               const std::string& path = "/feed.json") {
        server.start();
        const std::string url = server.url(path);
        host = std::make_unique<GameTestHost>(network, nullptr, [url, cap = bodyCap](Settings& s) {
            s.promotionFeedUrl = url;
            s.storeWebHost = storeHost;
            // The small limits let the tests for oversized answers cross them with little data.
            s.web.maxBodyBytes = cap;
            s.web.maxImagePixels = 512 * 512;
        });
        scenes::registerGameScenes(host->scenes().registry());
        // The ads object has to exist along with the panel, because opening and closing the panel
        // changes the banner's state through MobAdsNetwork::instance.
        Object& ads = host->createObject("MobAdsNetwork");
        ads.addComponent<MobAdsNetwork>().ApplySettings(host->platform->settings());
        canvas = &scenes::ui::canvas(*host, "MenuCanvas");
        host->beginBuild();
        scenes::buildMoreGamesPanel(*host, *canvas);
        // A tapped icon opens its store page only after the parental gate is answered, so the gate
        // is built beside the panel.
        scenes::buildParentalGate(*host);
        host->endBuild();
    }

    void run(double seconds, double frame = 1.0 / 16) {
        // Rounds up to whole frames: 0.05 s is 0.8 of a frame and becomes 1, and 14.9 s is 238.4
        // frames and becomes 239. The small subtraction keeps a rounding error in an exact
        // quotient from adding a frame.
        const int frames = static_cast<int>(std::ceil(seconds / frame - 1e-9));
        for (int i = 0; i < frames; ++i) {
            // The web work is settled before each frame, so game time moves by a fixed step
            // however long the real server takes to answer.
            host->settleWeb();
            host->runFrame(frame);
        }
    }

    // Looks the controller up afresh on each call, so it follows whichever copy is the current
    // instance. It needs start(), or a controller built by the test, to have come first.
    ServerIconAD& feed() { return *ServerIconAD::serverAdInstance; }
    // Searches depth first under the first canvas and takes the first object of that name. It
    // ignores whether objects are active, so a closed panel and its slots are found too.
    Object& named(const std::string& name) {
        std::function<Object*(Object&)> find = [&](Object& o) -> Object* {
            if (o.name() == name) return &o;
            for (Transform* c : o.transform().children())
                if (Object* f = find(c->object())) return f;
            return nullptr;
        };
        Object* found = find(*canvas);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    Object& slot(int i) { return named("IconSlot" + std::to_string(i)); }
    // True only if the whole chain holds: the slot and its parents are active, the slot says it
    // shows an ad, and its image is enabled and has a sprite. With the panel closed it is false
    // even for a downloaded icon.
    bool slotShows(int i) {
        Object& s = slot(i);
        return s.activeInHierarchy() && s.getComponent<IconAdSlot>()->showingAd && s.getComponent<Image>()->enabled() &&
               s.getComponent<Image>()->sprite();
    }
    std::vector<std::string> openedLinks() {
        std::vector<std::string> links;
        // The link is the last argument of each recorded launcher call, whatever comes before it.
        for (const auto& call : host->launcher->calls) links.push_back(call.back());
        return links;
    }
};

TEST_F(FeedTest, KeepsActiveEntriesForOtherAppsShowsTheirIconsAndOpensTheirStorePages) {
    feedBody = "[" + entry(1, "com.other.alpha", true, "/icons/good.png") + ", " +
               entry(2, "com.other.beta", false, "/icons/good.png") + ",\n " +
               entry(3, "com.pocketpilots.game", true, "/icons/good.png") + "," +
               entry(4, "com.other.gamma", true, "/icons/big.png") + "]";
    start();
    // 0.25 s is four frames, enough for the feed and then its icons to be fetched.
    run(0.25);
    ASSERT_TRUE(feed().adsFetched);
    ASSERT_EQ(feed().fetchedAds.size(), 2u) << "the inactive entry and the game's own are dropped";
    EXPECT_EQ(feed().fetchedAds[0]->bundle_id, "com.other.alpha");
    EXPECT_EQ(feed().fetchedAds[1]->bundle_id, "com.other.gamma");
    EXPECT_TRUE(slot(0).activeSelf());
    EXPECT_TRUE(slot(1).activeSelf());
    EXPECT_FALSE(slot(2).activeSelf());
    EXPECT_FALSE(slot(3).activeSelf());
    EXPECT_EQ(iconHits.load(), 2) << "one download per kept entry";

    testsupport::tapButton(*host, *named("BtnMoreGames").getComponent<Button>());
    ASSERT_TRUE(named("MoreGamesPanel").activeSelf());
    EXPECT_FALSE(named("BtnMoreGames").activeSelf());
    EXPECT_FALSE(slotShows(0)) << "a slot shows its icon after its first wait";
    run(1.5);
    ASSERT_TRUE(slotShows(0));
    ASSERT_TRUE(slotShows(1));
    const auto& sprite = *slot(1).getComponent<Image>()->sprite();
    // At 16 x 16 the icon is well below the 150-pixel size the panel asks for, so it arrives
    // unscaled and its pixels can be compared directly below.
    EXPECT_EQ(sprite.rect, Vec4(0, 0, 16, 16));
    EXPECT_EQ(sprite.pivot, Vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(sprite.pixelsPerUnit, 100);
    EXPECT_EQ(sprite.texture, feed().fetchedAds[1]->myTexture);
    EXPECT_EQ(sprite.texture->pixel(3, 5), platformtest::patternPixel(3, 5));
    testsupport::tapButton(*host, *slot(1).getComponent<Button>());
    // The tap alone opens nothing; the link goes to the launcher once the gate has its answer.
    ASSERT_TRUE(testsupport::answerParentalGate(*host));
    EXPECT_EQ(openedLinks(), std::vector<std::string>{std::string(storeHost) + "com.other.gamma"});
}

// Splitting the feed at braces would cut these entries apart. After C++ unescaping, the second
// hit_link holds backslash-escaped quotes, so to the JSON reader it is one text that merely looks
// like the end of an entry and the start of an inactive one.
TEST_F(FeedTest, AClosingBraceInsideATextDoesNotSplitTheEntry) {
    feedBody = "[" + entry(1, "com.other.alpha", true, "/icons/good.png", "https://x.test/?q={a}") + "," +
               entry(2, "com.other.beta", true, "/icons/good.png", "}},{\\\"active\\\": false}") + "]";
    start();
    run(0.25);
    ASSERT_EQ(feed().fetchedAds.size(), 2u);
    EXPECT_EQ(feed().fetchedAds[0]->hit_link, "https://x.test/?q={a}");
    EXPECT_EQ(feed().fetchedAds[1]->hit_link, "}},{\"active\": false}");
    EXPECT_EQ(feed().fetchedAds[1]->bundle_id, "com.other.beta");
}

TEST_F(FeedTest, AnEmptyFeedClosesThePanelAndTheButtonOnlyHidesTheBanner) {
    feedBody = "[]";
    start();
    run(0.25);
    // An empty list is still a successful answer: the feed counts as fetched, it just has nothing
    // to show.
    EXPECT_TRUE(feed().adsFetched);
    EXPECT_TRUE(feed().fetchedAds.empty());
    EXPECT_FALSE(named("MoreGamesPanel").activeSelf());
    testsupport::tapButton(*host, *named("BtnMoreGames").getComponent<Button>());
    EXPECT_EQ(MobAdsNetwork::instance->statusOfBanner, BannerStatus::Hide);
    EXPECT_FALSE(named("MoreGamesPanel").activeSelf());
    EXPECT_TRUE(named("BtnMoreGames").activeSelf());
}

TEST_F(FeedTest, ClosingThePanelAsksForTheBannerAgain) {
    feedBody = "[" + entry(1, "com.other.alpha", true, "/icons/good.png") + "]";
    start();
    run(1.5);
    // Starting from a hidden banner means the Show state checked below can only have come from
    // closing the panel.
    MobAdsNetwork::instance->HideBanner(); // hidden before the panel opened
    feed().MoreGamesClicked();
    ASSERT_TRUE(named("MoreGamesPanel").activeSelf());
    testsupport::tapButton(*host, *named("BtnCloseMoreGames").getComponent<Button>());
    EXPECT_EQ(MobAdsNetwork::instance->statusOfBanner, BannerStatus::Show);
    EXPECT_FALSE(named("MoreGamesPanel").activeSelf());
    EXPECT_TRUE(named("BtnMoreGames").activeSelf());
}

TEST_F(FeedTest, SlotsPastTheEntriesOrWithoutAnIconNeverShowAndIgnoreTaps) {
    feedBody = "[" + entry(1, "com.other.alpha", true, "/icons/good.png") + "," +
               entry(2, "com.other.beta", true, "/icons/missing.png") + "," +
               entry(3, "com.other.gamma", true, "/icons/good.png") + "]";
    start();
    // A slot for entry 5 with three entries.
    Object& extra = scenes::ui::element(named("Card"), "IconSlot5", scenes::ui::centred({50, 50}, {0, -100}));
    extra.addComponent<Image>();
    extra.addComponent<Button>();
    extra.addComponent<IconAdSlot>().indexOfAd = 5;
    // This click comes before any frame has run, so no entry has arrived yet. The one after 0.25 s
    // finds the list filled.
    feed().MoreGamesClicked();
    run(0.25);
    feed().MoreGamesClicked();
    // Five seconds is far more than a slot's first wait, so a slot still blank afterwards has no
    // icon rather than being early.
    run(5);
    EXPECT_TRUE(slotShows(0));
    EXPECT_TRUE(slotShows(2));
    EXPECT_FALSE(slotShows(1)) << "its icon never came";
    EXPECT_TRUE(slot(1).activeSelf()) << "the placement is there, waiting";
    EXPECT_FALSE(slot(1).getComponent<Button>()->enabled());
    EXPECT_FALSE(extra.getComponent<IconAdSlot>()->showingAd);
    EXPECT_FALSE(extra.getComponent<Image>()->enabled());

    testsupport::tapButton(*host, *slot(1).getComponent<Button>());
    testsupport::tapButton(*host, *extra.getComponent<Button>());
    EXPECT_TRUE(openedLinks().empty()) << "taps on icons that are not shown do nothing";
    // Calls the handler directly, past the disabled button, to check that the slot itself refuses
    // when it shows no ad.
    slot(1).getComponent<IconAdSlot>()->onclick();
    EXPECT_TRUE(openedLinks().empty());
}

TEST_F(FeedTest, OfflineTheReachabilityChecksSpreadOutToEveryTenSeconds) {
    struct Case {
        // When the device comes online, and when the first request is then expected, both in
        // seconds of game time. Coming online at 2.5 misses the check at 1, so the request goes
        // out with the next one, at 3.
        double online;
        double firstRequest;
    };
    // Checks at 0, 1, 3, 6, 10, 15, 21, 28, 36, 45, 55, then every 10 s.
    const Case cases[] = {{0, 0},    {0.5, 1},   {2.5, 3},   {5, 6},     {9.5, 10},  {14, 15},  {20, 21},
                          {27, 28},  {35, 36},   {44, 45},   {54, 55},   {58, 65},   {66, 75}};
    server.start();
    for (const Case& c : cases) {
        const std::string url = server.url("/feed.json");
        host = std::make_unique<GameTestHost>(NetworkReachability::NotReachable, nullptr,
                                              [url](Settings& s) { s.promotionFeedUrl = url; });
        // For the case at 0 the network must be up before the controller is built, or its very
        // first check would already find it offline.
        if (c.online <= 0) host->setNetwork(NetworkReachability::ReachableViaLocalAreaNetwork);
        host->beginBuild();
        Object& controller = host->createObject("ServerIconAD");
        // Here the controller stands alone, without the menu, and gets its address directly.
        controller.addComponent<ServerIconAD>().fetchURL = url;
        host->endBuild();
        const double frame = 1.0 / 16;
        double sentAt = -1;
        // The limit of 1,280 frames is 80 s, just past the latest expected request at 75 s. If
        // none is sent, sentAt stays at -1 and the comparison fails.
        for (int i = 0; sentAt < 0 && i < 80 * 16; ++i) {
            if (host->time().timeAsDouble() >= c.online - 1e-9) host->setNetwork(NetworkReachability::ReachableViaLocalAreaNetwork);
            if (feed().requestsSent() > 0) sentAt = host->time().timeAsDouble();
            host->settleWeb();
            host->runFrame(frame);
        }
        // Sending is noticed between frames, so the measured time may be off by up to one frame.
        EXPECT_NEAR(sentAt, c.firstRequest, frame + 1e-6) << "online from " << c.online;
        // Ends the old host before the next pass. Assigning a new one over it would construct the
        // new host while the old one and its controller were still alive.
        host.reset();
    }
}

TEST_F(FeedTest, ErrorAnswersAreRetriedWithAGrowingDelayAndASuccessIsNeverFetchedAgain) {
    failuresLeft = 4;
    feedBody = "[" + entry(1, "com.other.alpha", true, "/icons/good.png") + "]";
    start();
    // Failures at 0, 1, 3 and 7 s; the fifth request, at 15 s, succeeds.
    run(14.9);
    EXPECT_EQ(feedHits.load(), 4) << "not once a frame";
    EXPECT_FALSE(feed().adsFetched);
    // The delay doubles with each failure: waits of 1, 2, 4 and 8 s follow the four failures, and
    // 16 s is already set for a fifth.
    EXPECT_FLOAT_EQ(feed().retryDelay(), 16);
    EXPECT_TRUE(Log::contains(LogLevel::Error, "trying again in 4 s"));
    run(0.6);
    EXPECT_EQ(feedHits.load(), 5);
    EXPECT_TRUE(feed().adsFetched);
    run(60);
    EXPECT_EQ(feedHits.load(), 5) << "fetched once per run";

    // The menu built again: its copy hands the new panel to the kept controller and goes.
    Object& oldSlot = slot(0);
    // The second menu brings its own controller. Afterwards one controller must remain, with the
    // feed it already fetched, pointing at the new panel's slots instead of the old ones.
    Object& second = scenes::ui::canvas(*host, "MenuCanvas2");
    host->beginBuild();
    scenes::buildMoreGamesPanel(*host, second);
    host->endBuild();
    run(0.25);
    feed().MoreGamesClicked();
    run(2);
    EXPECT_EQ(host->findObjectsOfType<ServerIconAD>().size(), 1u);
    EXPECT_EQ(feedHits.load(), 5);
    EXPECT_NE(feed().iconsPlacements[0].get(), &oldSlot);
    EXPECT_TRUE(feed().iconsPlacements[0]->getComponent<IconAdSlot>()->showingAd);
}

TEST_F(FeedTest, HostileAnswersAreBoundedAndShowNothing) {
    // The first three icons fail in different ways: bytes that are no picture, a claimed size over
    // the pixel limit, and a body over the byte limit. The fourth shows that the rest of the list
    // still loads.
    feedBody = "[" + entry(1, "com.other.garbage", true, "/icons/garbage.png") + "," +
               entry(2, "com.other.claims", true, "/icons/claims-huge.png") + "," +
               entry(3, "com.other.heavy", true, "/icons/huge-body.png") + "," +
               entry(4, "com.other.fine", true, "/icons/good.png") + "]";
    start();
    run(0.25);
    feed().MoreGamesClicked();
    run(3);
    ASSERT_EQ(feed().fetchedAds.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(feed().fetchedAds[static_cast<std::size_t>(i)]->ready) << i;
        EXPECT_FALSE(slotShows(i)) << i;
    }
    EXPECT_TRUE(slotShows(3)) << "one bad icon spoils nothing else";
}

TEST_F(FeedTest, AnEndlessOrMalformedFeedIsCutOffAndLeavesThePanelEmpty) {
    start(NetworkReachability::ReachableViaLocalAreaNetwork, "/endless.json");
    run(2);
    EXPECT_FALSE(feed().adsFetched);
    EXPECT_GE(feedHits.load(), 1);
    // With a first delay of 1 s, requests go out at about 0 and 1 s; a third would wait until
    // about 3 s, after this run ends.
    EXPECT_LE(feedHits.load(), 2) << "the cut-off answer is retried with backoff";
    EXPECT_TRUE(Log::contains(LogLevel::Error, "promotion feed"));
    for (int i = 0; i < scenes::kMoreGamesIcons; ++i) EXPECT_FALSE(slotShows(i));
}

TEST_F(FeedTest, TheControllersOwnIconAndSceneSwitch) {
    feedBody = "[" + entry(1, "com.other.alpha", true, "/icons/big.png") + "]";
    start();
    Image& own = feed().object().addComponent<Image>();
    run(0.5);
    // The feed has one entry, so index 3 is out of range and must leave the image without a
    // sprite.
    feed().ShowAdIcon(3);
    EXPECT_FALSE(own.sprite()) << "no entry there";
    feed().ShowAdIcon(0);
    ASSERT_TRUE(own.sprite());
    EXPECT_EQ(own.sprite(), feed().fetchedAds[0]->spriteRunTime);
    // Showing the same icon twice checks that the tap area is replaced rather than added to. The
    // single frame that follows runs before the areas are counted.
    feed().ShowAdIcon(0);
    run(0.05);
    const auto areas = feed().object().getComponents<BoxCollider>();
    ASSERT_EQ(areas.size(), 1u) << "the old tap area gave way to the new one";
    const Texture& icon = *feed().fetchedAds[0]->myTexture;
    // The tap area matches the sprite in world units: a 16-pixel icon gives 0.16.
    EXPECT_NEAR(areas[0]->size().x, static_cast<float>(icon.width()) / 100, 1e-5f) << "100 pixels a unit";
    EXPECT_NEAR(areas[0]->size().y, static_cast<float>(icon.height()) / 100, 1e-5f);
    EXPECT_TRUE(areas[0]->isTrigger()) << "the kept controller must never be a wall in a level";

    // Remembered by address, to prove that the same controller outlives both scene changes; the
    // unchanged feed count below shows it did not fetch again either.
    ServerIconAD* kept = &feed();
    kept->SwitchScene(); // outside the build order's first scene: go there
    run(0.25);
    EXPECT_EQ(host->scenes().activeSceneName(), scenes::kMainMenu);
    EXPECT_EQ(ServerIconAD::serverAdInstance.get(), kept) << "the menu's own copy gave way";
    kept->SwitchScene();
    run(0.25);
    EXPECT_EQ(host->scenes().activeSceneName(), scenes::kLevelSelection);
    EXPECT_EQ(feedHits.load(), 1);
}

// Builds a feed of active entries, each with its own bundle id and icon path, so each icon is a
// separate download that the server can count. A count of 0 gives an empty list.
std::string manyEntries(int count) {
    std::string body = "[";
    for (int i = 0; i < count; ++i)
        body += (i ? "," : "") + entry(i, "com.other.app" + std::to_string(i), true, "/icons/many/" + std::to_string(i) + ".png");
    return body + "]";
}

// 3,000 entries once meant 3,000 icon downloads in one frame on one transfer handle (a frame of 0.7 s; 15 s
// at 10,000). What is bounded now, frame by frame: the entries read, the icons asked for, the transfers
// running at once.
TEST_F(FeedTest, AFeedOfThousandsReadsACappedListAndFetchesOnlyTheIconsItCanPlace) {
    feedBody = manyEntries(3000);
    // At over 100 bytes an entry, 3,000 entries take more than 300,000 bytes and would not fit the
    // default 64 KiB.
    bodyCap = 2 * 1024 * 1024;
    start();
    const std::size_t connectionLimit = static_cast<std::size_t>(host->platform->settings().web.maxConnections);
    std::size_t mostRunning = 0;
    // Does the work of run(3) by hand, because the running transfers must be sampled between
    // poll() and settleWeb(); once settled, they would no longer show.
    for (int frame = 0; frame < 48; ++frame) {
        host->platform->web().poll();
        mostRunning = std::max(mostRunning, host->platform->web().transfersRunning());
        host->settleWeb();
        host->runFrame(1.0 / 16);
    }
    ASSERT_TRUE(feed().adsFetched);
    EXPECT_EQ(feed().fetchedAds.size(), ServerIconAD::maxFeedEntries);
    EXPECT_TRUE(Log::contains(LogLevel::Warning, "has 3000 entries; only the first 100 are read"));
    const int placed = scenes::kMoreGamesIcons;
    EXPECT_EQ(manyHits.load(), placed + static_cast<int>(ServerIconAD::iconLookahead))
        << "the placed icons and the next few, no more";
    EXPECT_LE(mostRunning, connectionLimit);
    // The same promise seen from the other side: the client's own count is checked against its
    // total limit, the server's count against the limit per host.
    EXPECT_LE(manyMostAtOnce.load(), host->platform->settings().web.maxConnectionsPerHost) << "seen by the server";
    feed().MoreGamesClicked();
    run(1.5);
    for (int i = 0; i < placed; ++i) EXPECT_TRUE(slotShows(i)) << i;
}

// Each icon was kept as a full-size copy (up to 17 MB at the pixel cap); 100 of them took 1.7 GB. Icons
// now come shrunk to the size the panel draws, only for the entries placed or next in line, and within a
// budget for all of them.
TEST_F(FeedTest, OneHundredLargeIconsAreKeptSmallFewAndWithinTheBudget) {
    feedBody = manyEntries(100);
    bodyCap = 2 * 1024 * 1024;
    start();
    run(3);
    feed().MoreGamesClicked();
    run(1.5);
    std::size_t kept = 0;
    std::size_t bytes = 0;
    for (const auto& ad : feed().fetchedAds) {
        // Entries that are neither placed nor next in line have no texture and cost nothing.
        if (!ad->myTexture) continue;
        ++kept;
        // Four bytes a pixel: an icon shrunk to 150 x 150 takes 90,000 bytes, where the served 512
        // x 512 picture would take 1,048,576. The sum must equal the controller's own account, or
        // its budget would be checked against a wrong figure.
        bytes += static_cast<std::size_t>(ad->myTexture->width()) * ad->myTexture->height() * 4;
        EXPECT_LE(ad->myTexture->width(), feed().iconSizePixels);
        EXPECT_LE(ad->myTexture->height(), feed().iconSizePixels);
    }
    EXPECT_EQ(feed().iconSizePixels, 150) << "the size of the panel's placements";
    EXPECT_LE(kept, scenes::kMoreGamesIcons + ServerIconAD::iconLookahead);
    EXPECT_LE(bytes, feed().iconMemoryBudget);
    EXPECT_EQ(bytes, feed().iconBytes());
    for (int i = 0; i < scenes::kMoreGamesIcons; ++i) EXPECT_TRUE(slotShows(i)) << i;
}

TEST_F(FeedTest, IconsPastTheMemoryBudgetAreNotKeptAndItIsLoggedOnce) {
    feedBody = manyEntries(10);
    bodyCap = 2 * 1024 * 1024;
    start();
    // Room for two icons of 150 x 150.
    feed().iconMemoryBudget = 2 * 150 * 150 * 4 + 100;
    // The budget was set before this first frame, so it holds from the first icon on. It is
    // 180,100 bytes: two icons take 180,000 and a third would need 270,000.
    run(3);
    std::size_t kept = 0;
    for (const auto& ad : feed().fetchedAds) kept += ad->ready ? 1 : 0;
    EXPECT_EQ(kept, 2u);
    EXPECT_LE(feed().iconBytes(), feed().iconMemoryBudget);
    int lines = 0;
    // Counts the log lines about the budget: the panel has more placements than the two icons that
    // fit, yet the message may appear only once.
    for (const auto& e : Log::entries()) lines += e.text.find("memory budget") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
}

TEST(IconAdTest, ReadsOneEntryByKeyAndEncodesItsStoreLink) {
    GameTestHost host(NetworkReachability::ReachableViaLocalAreaNetwork, nullptr,
                      [](Settings& s) { s.storeWebHost = storeHost; });
    // The unknown key is ignored and the absent hit_link stays empty. The bundle id holds
    // characters with a meaning in a query, so each must come out encoded: & as %26, = as %3D and
    // the space as %20.
    const IconAd ad = IconAd::CreateIconFromJSON(
        R"({"id": 7, "bundle_id": "com.a&b=c d", "active": true, "image_link": "x.png", "extra": 1})");
    EXPECT_EQ(ad.id, 7);
    EXPECT_TRUE(ad.active);
    EXPECT_EQ(ad.image_link, "x.png");
    EXPECT_TRUE(ad.hit_link.empty()) << "missing keys stay empty";
    EXPECT_EQ(ad.storePageUrl(), std::string(storeHost) + "com.a%26b%3Dc%20d") << "feed text cannot add to the query";
    scenes::buildParentalGate(host);
    host.advanceFrames(1);
    ad.CallIcon();
    ASSERT_TRUE(testsupport::answerParentalGate(host));
    ASSERT_EQ(host.launcher->calls.size(), 1u);
    EXPECT_EQ(host.launcher->calls[0].back(), ad.storePageUrl());

    // Text cut off in the middle gives an entry with default values instead of an error. As it is
    // not active, the feed's filter would drop it.
    const IconAd broken = IconAd::CreateIconFromJSON("{\"id\": ");
    EXPECT_EQ(broken.id, 0);
    EXPECT_FALSE(broken.active);
}

} // namespace
