/*
 * Checks how the app reaches out to the system: opening links, quitting, vibrating, the sleep
 * timeout, network reachability and starting programs. Link tests give AppServices a recording
 * launcher and compare the argument lists it was handed, so no browser opens. Reachability tests
 * write small route tables and interface folders into a temporary directory and point the probe at
 * them instead of at the machine. Launcher tests start real programs, whose effects arrive later,
 * so they poll up to a deadline. The log is shared state, cleared before a test looks for a
 * message in it.
 */
#include "engine/platform/AppServices.h"
#include "engine/core/Log.h"
#include "engine/platform/RecordingProcessLauncher.h"
#include "engine/platform/SpawnProcessLauncher.h"

#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

using engine::AppServices;
using engine::Log;
using engine::LogLevel;
using engine::NetworkReachability;
using engine::ReachabilityProbe;
using engine::RecordingProcessLauncher;
using engine::Settings;
using engine::SpawnProcessLauncher;
using platformtest::TempDirectory;

namespace {

class AppServicesTest : public testing::Test {
protected:
    AppServicesTest() {
        Log::setEcho(false);
        Log::clear();
        // The raw pointer has to be taken before the move, which leaves the unique_ptr empty.
        auto recording = std::make_unique<RecordingProcessLauncher>();
        launcher = recording.get();
        app = std::make_unique<AppServices>(settings, std::move(recording));
    }
    Settings settings;
    // Not owned: the recorder belongs to the app, so this pointer is good only while the app
    // lives.
    RecordingProcessLauncher* launcher = nullptr;
    std::unique_ptr<AppServices> app;
};

// The upper-case scheme must be accepted and passed on unchanged. The last link is full of shell
// characters, which are harmless as long as the whole link stays one argument and no shell reads
// it.
TEST_F(AppServicesTest, WebAndStoreLinksGoToTheOpenerAsOneArgument) {
    const std::vector<std::string> links = {
        "https://pocketpilots.example/privacy",
        "http://127.0.0.1:8080/page?x=1&y=2",
        "HTTPS://store.example/apps/details?id=com.pocketpilots.game",
        "https://store.example/a;b$(id)`id`'\"",
    };
    for (const auto& link : links)
        EXPECT_TRUE(app->openURL(link)) << link;
    // Stops the test here on a mismatch, because the loop below indexes calls by the position in
    // links.
    ASSERT_EQ(launcher->calls.size(), links.size());
    for (std::size_t i = 0; i < links.size(); ++i)
        EXPECT_EQ(launcher->calls[i], (std::vector<std::string>{"xdg-open", links[i]}));
    EXPECT_FALSE(Log::contains(LogLevel::Error, "openURL"));
}

TEST_F(AppServicesTest, AStoreLinkOpensTheStoresWebPageOrNothingWithoutOne) {
    EXPECT_TRUE(app->openURL("market://details?id=com.pocketpilots.game"));
    ASSERT_EQ(launcher->calls.size(), 1u);
    // The package id from the link is appended to storeWebHost, so the opener gets a web page and
    // not the market link itself.
    EXPECT_EQ(launcher->calls[0], (std::vector<std::string>{"xdg-open", Settings{}.storeWebHost + "com.pocketpilots.game"}));

    // With no web page to fall back on, the link is well formed but has nowhere to go, hence a
    // warning and not an error, and the launcher is not called.
    Settings noStore;
    noStore.storeWebHost.clear();
    auto recorder = std::make_unique<RecordingProcessLauncher>();
    RecordingProcessLauncher* calls = recorder.get();
    AppServices phoneOnly(noStore, std::move(recorder));
    EXPECT_FALSE(phoneOnly.openURL("market://details?id=com.pocketpilots.game"));
    EXPECT_TRUE(calls->calls.empty());
    EXPECT_TRUE(Log::contains(LogLevel::Warning, "the store opens on a phone"));

    // The page built from the settings is checked too: the market link is the same kind as before,
    // but the host in front of it makes a javascript link, which is refused.
    Settings badStore;
    badStore.storeWebHost = "javascript:alert(1)//";
    AppServices forged(badStore, std::make_unique<RecordingProcessLauncher>());
    EXPECT_FALSE(forged.openURL("market://details?id=x"));
    EXPECT_TRUE(Log::contains(LogLevel::Error, "openURL refused the store page"));
}

TEST_F(AppServicesTest, OtherLinksAreRefusedWithALoggedErrorAndNothingIsStarted) {
    // Each entry fails in its own way: a scheme that is not allowed, no scheme, a space or line
    // break inside, missing slashes, a leading dash that the opener could read as an option, a
    // market link without details, or more than 5000 characters.
    const std::vector<std::string> links = {
        "file:///etc/passwd",
        "javascript:alert(1)",
        "; rm -rf ~",
        "",
        "https://store.example/a b",
        "https://store.example/\nforged log line",
        "http:",
        "https:/one-slash",
        "-e http://x",
        "mailto:someone@example.com",
        "market:",
        "ftp://pocketpilots.example/file",
        "https://" + std::string(5000, 'a'),
    };
    for (const auto& link : links) {
        // Cleared for each link, so a refusal logged for an earlier one cannot stand in for this
        // one.
        Log::clear();
        EXPECT_FALSE(app->openURL(link)) << link;
        EXPECT_TRUE(Log::contains(LogLevel::Error, "openURL refused")) << link;
    }
    EXPECT_TRUE(launcher->calls.empty());
    for (const auto& entry : Log::entries())
        EXPECT_EQ(entry.text.find('\n'), std::string::npos);
}

TEST_F(AppServicesTest, AnOpenerThatCannotStartIsReportedAsFailure) {
    // The link itself is valid, so the false result can only come from the launcher: openURL
    // reports whether the opener started, not just whether the link passed the checks.
    launcher->succeeds = false;
    EXPECT_FALSE(app->openURL("https://pocketpilots.example/privacy"));
}

TEST_F(AppServicesTest, QuitOnlyRaisesTheFlagTheHostLoopReads) {
    EXPECT_FALSE(app->quitRequested());
    app->quit();
    EXPECT_TRUE(app->quitRequested());
}

TEST_F(AppServicesTest, VibrationIsCountedAndPassedToTheHandler) {
    // Made before a handler is set: the call is counted but nobody is told, which is why three
    // vibrations give only two rumbles.
    app->vibrate();
    int rumbles = 0;
    app->setVibrationHandler([&] { ++rumbles; });
    app->vibrate();
    app->vibrate();
    EXPECT_EQ(app->vibrationCount(), 3);
    EXPECT_EQ(rumbles, 2);
}

TEST_F(AppServicesTest, SleepTimeoutTakesSecondsOrTheTwoConstants) {
    EXPECT_EQ(app->sleepTimeout(), AppServices::SystemSetting);
    app->setSleepTimeout(AppServices::NeverSleep);
    EXPECT_EQ(app->sleepTimeout(), -1);
    app->setSleepTimeout(30);
    EXPECT_EQ(app->sleepTimeout(), 30);
    // Zero is no duration, and -3 and -100 are neither of the two constants, which are -1 and -2.
    // A refused value leaves the earlier 30 in place and is named in the log.
    for (int wrong : {0, -3, -100}) {
        Log::clear();
        app->setSleepTimeout(wrong);
        EXPECT_EQ(app->sleepTimeout(), 30);
        EXPECT_TRUE(Log::contains(LogLevel::Error, std::to_string(wrong)));
    }
    app->setSleepTimeout(AppServices::SystemSetting);
    EXPECT_EQ(app->sleepTimeout(), -2);
}

TEST_F(AppServicesTest, TheAppIdentifierIsThePackageNameFromTheSettings) {
    EXPECT_EQ(app->appIdentifier(), "com.pocketpilots.game");
    Settings other;
    other.packageName = "com.pocketpilots.beta";
    // No link is opened here, so this instance can do without a launcher.
    EXPECT_EQ(AppServices(other, nullptr).appIdentifier(), "com.pocketpilots.beta");
}

// ---- Reachability -----------------------------------------------------------------------------------

class ReachabilityTest : public testing::Test {
protected:
    // The starting point is a machine with no routes: an IPv4 table holding only its header line
    // and an empty IPv6 table. Each test then adds just what it needs.
    ReachabilityTest() {
        std::filesystem::create_directories(folder / "net");
        writeFile("route",
                  "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n");
        writeFile("ipv6_route", "");
    }
    void writeFile(const std::string& name, const std::string& text) {
        std::ofstream(folder / name, std::ios::trunc) << text;
    }
    // Appends one row in the layout of the Linux route table, where addresses and masks are
    // hexadecimal. Destination and mask both zero make a default route. The lowest bit of flags
    // says the route is up, so the default "0003" has it and "0002" does not.
    void addIpv4Route(const std::string& interface, const std::string& destination, const std::string& mask,
                      int metric, const std::string& flags = "0003") {
        std::ofstream(folder / "route", std::ios::app)
            << interface << "\t" << destination << "\t0102A8C0\t" << flags << "\t0\t0\t" << metric << "\t"
            << mask << "\t0\t0\t0\n";
    }
    // Calling this again for the same name rewrites its state files, which lets a test change an
    // interface halfway through. A marker folder or file made by an earlier call stays, though.
    void addInterface(const std::string& name, const std::string& state, const std::string& extra = "") {
        const auto interface = folder / "net" / name;
        std::filesystem::create_directories(interface);
        std::ofstream(interface / "operstate") << state << "\n";
        if (extra == "wireless") std::filesystem::create_directories(interface / "wireless");
        if (extra == "wwan")
            std::ofstream(interface / "uevent") << "DEVTYPE=wwan\nINTERFACE=" << name << "\n";
        // The lowest bit of the interface flags means up: it is set in 0x1051 and clear in 0x1002.
        if (extra == "flags-up") std::ofstream(interface / "flags") << "0x1051\n";
        if (extra == "flags-down") std::ofstream(interface / "flags") << "0x1002\n";
    }
    // Builds a new probe for each call, so the answer reflects the files as the test last left
    // them.
    NetworkReachability probe() const {
        return ReachabilityProbe({folder / "route", folder / "ipv6_route", folder / "net"}).probe();
    }
    TempDirectory folder;
};

TEST_F(ReachabilityTest, NoDefaultRouteIsNotReachable) {
    addInterface("eth0", "up");
    // The interface is up and the route is too, but a 24-bit mask covers only the local network,
    // so nothing leads further out.
    addIpv4Route("eth0", "0002A8C0", "00FFFFFF", 100);
    EXPECT_EQ(probe(), NetworkReachability::NotReachable);
}

TEST_F(ReachabilityTest, ADefaultRouteOnAnInterfaceThatIsUpIsLocalAreaNetwork) {
    addInterface("eth0", "up");
    addIpv4Route("eth0", "00000000", "00000000", 100);
    EXPECT_EQ(probe(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST_F(ReachabilityTest, WifiCountsAsLocalAndMobileBroadbandAsCarrier) {
    struct Case {
        const char* interface;
        const char* extra;
        NetworkReachability expected;
    };
    // The two carrier names starting with "ww" have no marker and must be known by name alone;
    // usb0 has an ordinary name and is known only by the DEVTYPE line in its uevent file.
    for (const Case& c : {Case{"wlan0", "wireless", NetworkReachability::ReachableViaLocalAreaNetwork},
                          Case{"wwan0", "", NetworkReachability::ReachableViaCarrierDataNetwork},
                          Case{"wwp0s20f0u6", "", NetworkReachability::ReachableViaCarrierDataNetwork},
                          Case{"usb0", "wwan", NetworkReachability::ReachableViaCarrierDataNetwork}}) {
        // Drops the route of the case before. All cases use metric 600, so an old route would
        // compete on equal terms with the new one.
        writeFile("route", "Iface\tDestination\tGateway\tFlags\tRefCnt\tUse\tMetric\tMask\n");
        addInterface(c.interface, "up", c.extra);
        addIpv4Route(c.interface, "00000000", "00000000", 600);
        EXPECT_EQ(probe(), c.expected) << c.interface;
    }
}

TEST_F(ReachabilityTest, ARouteOnADownInterfaceIsSkippedForTheNextBestOne) {
    addInterface("eth0", "down");
    addInterface("wwan0", "up");
    // eth0 has the better metric, 100 against 700, but is down, so the choice falls to wwan0.
    addIpv4Route("eth0", "00000000", "00000000", 100);
    addIpv4Route("wwan0", "00000000", "00000000", 700);
    EXPECT_EQ(probe(), NetworkReachability::ReachableViaCarrierDataNetwork);

    // Now three routes stand in the table: eth0 at 100 is still skipped, and wlan0 at 600 beats
    // wwan0 at 700, which turns the answer from carrier to local.
    addInterface("wlan0", "up", "wireless");
    addIpv4Route("wlan0", "00000000", "00000000", 600);
    EXPECT_EQ(probe(), NetworkReachability::ReachableViaLocalAreaNetwork) << "the lowest metric wins";
}

TEST_F(ReachabilityTest, ARouteThatIsNotUpDoesNotCount) {
    addInterface("eth0", "up");
    // The same route as in the passing case above except for the flags, so the missing up bit
    // alone decides.
    addIpv4Route("eth0", "00000000", "00000000", 100, "0002");
    EXPECT_EQ(probe(), NetworkReachability::NotReachable);
}

TEST_F(ReachabilityTest, PointToPointLinksInUnknownStateAreJudgedByTheirFlags) {
    // The state "unknown" says neither up nor down, so the flags have to settle it. The route
    // stays the same through the test; only the flags file changes between the two probes.
    addInterface("ppp0", "unknown", "flags-down");
    addIpv4Route("ppp0", "00000000", "00000000", 100);
    EXPECT_EQ(probe(), NetworkReachability::NotReachable);
    addInterface("ppp0", "unknown", "flags-up");
    EXPECT_EQ(probe(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST_F(ReachabilityTest, AnIpv6OnlyDefaultRouteCountsButLoopbacksUnreachableOneDoesNot) {
    addInterface("eth0", "up");
    // Made to look up by its flags, like the ppp0 link that counts, so the loopback row has to be
    // turned down for what the route says and not for the state of the interface.
    addInterface("lo", "unknown", "flags-up");
    const std::string zero(32, '0');
    // Destination and prefix length are zero, so by those fields alone this is a default route. It
    // differs from the eth0 row added below in its next hop, its highest possible metric and its
    // flags, whose up bit is clear.
    writeFile("ipv6_route",
              zero + " 00 " + zero + " 00 " + zero + " ffffffff 00000001 00000000 00200200       lo\n");
    EXPECT_EQ(probe(), NetworkReachability::NotReachable);
    // Appended after the loopback row, which stays in the table: a useless default route must not
    // hide a good one further down.
    std::ofstream(folder / "ipv6_route", std::ios::app)
        << zero << " 00 " << zero
        << " 00 fe800000000000000000000000000001 00000400 00000001 00000000 00000003 eth0\n";
    EXPECT_EQ(probe(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST_F(ReachabilityTest, OddOrMissingTablesCountAsNoRoute) {
    // Covers a line without tabs, a row of empty fields, and a row that is a default route with
    // the up flag but whose interface name climbs out of the net folder. None may count or throw.
    writeFile("route",
              "Iface\tDestination\nbroken line\n\t\t\t\n../../etc\t00000000\tX\t0003\t0\t0\t1\t00000000\n");
    writeFile("ipv6_route", "garbage\n");
    EXPECT_EQ(probe(), NetworkReachability::NotReachable);
    // Files that do not exist at all give the same answer as unreadable rows, not an exception.
    EXPECT_EQ(ReachabilityProbe({folder / "none", folder / "none6", folder / "no-net"}).probe(),
              NetworkReachability::NotReachable);
}

TEST_F(AppServicesTest, AForcedReachabilityWinsOverTheMachine) {
    Settings offline;
    offline.forcedReachability = NetworkReachability::NotReachable;
    // No probe is given, and the expected values hold on any machine because a forced value is in
    // place throughout.
    AppServices forced(offline, nullptr);
    EXPECT_EQ(forced.internetReachability(), NetworkReachability::NotReachable);
    forced.setForcedReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(forced.internetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
}

TEST_F(ReachabilityTest, WithoutAForcedValueTheAppAsksTheMachine) {
    addInterface("wwan0", "up");
    addIpv4Route("wwan0", "00000000", "00000000", 100);
    AppServices app(Settings{}, nullptr,
                    ReachabilityProbe({folder / "route", folder / "ipv6_route", folder / "net"}));
    EXPECT_EQ(app.internetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
    app.setForcedReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(app.internetReachability(), NetworkReachability::NotReachable);
    // An empty value lifts the force, and the app goes back to the probe's answer instead of
    // keeping the last forced one.
    app.setForcedReachability(std::nullopt);
    EXPECT_EQ(app.internetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
}

// ---- Starting a real program ------------------------------------------------------------------------

bool waitForFile(const std::filesystem::path& file) {
    // launch can return before the child has done its work, so the file is waited for. The steady
    // clock keeps the limit right even if the system time is changed meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(file)) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(SpawnProcessLauncher, PassesEachArgumentAsItIsWithNoShellBetween) {
    Log::setEcho(false);
    TempDirectory folder;
    // A shell would split this at the spaces and run the part after ';'.
    const auto strange = folder / "a b; touch injected $(id) 'q'";
    SpawnProcessLauncher launcher;
    ASSERT_TRUE(launcher.launch({"touch", strange.string()}));
    EXPECT_TRUE(waitForFile(strange));
    EXPECT_FALSE(std::filesystem::exists(folder / "injected"));
    // Exactly one entry means the name arrived whole; a split at the first space would have left a
    // file called "a" here.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(SpawnProcessLauncher, AProgramThatDoesNotExistIsALoggedFailure) {
    Log::setEcho(false);
    Log::clear();
    SpawnProcessLauncher launcher;
    EXPECT_FALSE(launcher.launch({"pocket-pilots-no-such-program"}));
    EXPECT_TRUE(Log::contains(LogLevel::Error, "pocket-pilots-no-such-program"));
    // An empty list has no program name to look up, and must come back as a failure too.
    EXPECT_FALSE(launcher.launch({}));
}

TEST(SpawnProcessLauncher, FinishedChildrenAreReaped) {
    SpawnProcessLauncher launcher;
    ASSERT_TRUE(launcher.launch({"true"}));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // poll is not called here, so asking for runningCount has to be enough for the count to fall.
    // A finished child that is never waited for would stay in the process table.
    while (launcher.runningCount() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(launcher.runningCount(), 0u);
}

} // namespace

namespace {

TEST(SpawnProcessLauncher, WhatTheProgramSaysGoesToTheLogNotTheTerminal) {
    Log::setEcho(false);
    Log::clear();
    SpawnProcessLauncher launcher;
    // Covers both output streams and a last piece of text with no line break, which must still be
    // logged and not left waiting for the rest of its line.
    ASSERT_TRUE(launcher.launch({"sh", "-c", "echo to-output; echo to-errors 1>&2; printf no-newline"}));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Each line is expected under the name of the program that said it, and text from the error
    // stream is logged at Info level like the rest.
    auto heard = [] {
        return Log::contains(LogLevel::Info, "sh: to-output") && Log::contains(LogLevel::Info, "sh: to-errors") &&
               Log::contains(LogLevel::Info, "sh: no-newline");
    };
    while (!heard() && std::chrono::steady_clock::now() < deadline) {
        // Called on every round because the output may come in several pieces after launch has
        // returned.
        launcher.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Asked again because the loop also ends when the time runs out.
    EXPECT_TRUE(heard());
}

} // namespace
