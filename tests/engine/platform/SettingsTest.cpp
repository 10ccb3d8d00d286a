/*
 * Checks how Settings are read from a JSON file, where that file is looked for, and which limits a
 * WebClient accepts. The loading tests write a file with writeSettings, pass it to
 * SettingsFile::load and compare the result with default-constructed values. They then look in the
 * shared log, because a refused value shows there and not as a failure of the load. Two
 * parameterised fixtures run the same check over tables of bad values and of limits out of range.
 */
#include "engine/core/Log.h"
#include "engine/platform/SettingsFile.h"
#include "engine/platform/UserDirectories.h"
#include "engine/platform/WebClient.h"

#include "tests/support/TempDirectory.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <limits>
#include <fstream>
#include <map>
#include <optional>

using engine::Log;
using engine::LogLevel;
using engine::NetworkReachability;
using engine::Settings;
using engine::SettingsFile;
using engine::UserDirectories;
using platformtest::TempDirectory;

namespace {

// Sets environment variables for one test and puts the old values back.
class ScopedEnvironment {
public:
    // A null value unsets the variable. The environment belongs to the whole process, so a change
    // left behind would reach later tests.
    void set(const char* name, const char* value) {
        // Only the first call for a name saves the old value. A test that sets XDG_CONFIG_HOME
        // three times would otherwise restore its own second value.
        if (!saved_.contains(name)) {
            const char* old = std::getenv(name);
            // The text is copied before setenv runs, since the pointer from getenv may not survive
            // a change. An empty optional records that the variable was not set at all, which
            // differs from being set to an empty text.
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // Runs when the test's scope ends, also after a failed ASSERT, and unsets the names that did
    // not exist before.
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

class SettingsTest : public testing::Test {
protected:
    // Tests that expect Log::entries() to be empty rely on this clear.
    SettingsTest() {
        Log::setEcho(false);
        Log::clear();
    }
    std::filesystem::path writeSettings(const std::string& text) {
        const auto file = folder / "settings.json";
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a caller loads the file. Truncating lets one test write several versions under
        // the same name.
        std::ofstream(file, std::ios::trunc) << text;
        return file;
    }
    TempDirectory folder;
};

// Compares a selection of fields with a fresh Settings. It shows that a load changed nothing
// there, but cannot notice a change to the defaults themselves; the test below pins some of those
// to literal values.
void expectDefaults(const Settings& settings) {
    const Settings defaults;
    EXPECT_EQ(settings.privacyPolicySite, defaults.privacyPolicySite);
    EXPECT_EQ(settings.storeWebHost, defaults.storeWebHost);
    EXPECT_EQ(settings.promotionFeedUrl, defaults.promotionFeedUrl);
    EXPECT_EQ(settings.bannerAdUnit, defaults.bannerAdUnit);
    EXPECT_EQ(settings.interstitialAdUnits, defaults.interstitialAdUnits);
    EXPECT_EQ(settings.packageName, defaults.packageName);
    EXPECT_EQ(settings.analyticsCollectorUrl, defaults.analyticsCollectorUrl);
    EXPECT_EQ(settings.web.totalTimeoutSeconds, defaults.web.totalTimeoutSeconds);
    EXPECT_EQ(settings.web.maxBodyBytes, defaults.web.maxBodyBytes);
    EXPECT_FALSE(settings.forcedReachability.has_value());
}

TEST_F(SettingsTest, TheShippedDefaultsAreNeutralAndAnalyticsIsOff) {
    const Settings settings;
    EXPECT_EQ(settings.packageName, "com.pocketpilots.game");
    EXPECT_EQ(settings.privacyPolicySite, "https://pocketpilots.example");
    EXPECT_EQ(settings.interstitialAdUnits,
              (std::vector<std::string>{"pp-interstitial-1", "pp-interstitial-2", "pp-interstitial-3"}));
    EXPECT_TRUE(settings.analyticsCollectorUrl.empty());
    EXPECT_GT(settings.web.connectTimeoutSeconds, 0.0);
    // The connect timeout has to fit inside the total one, or it could never be the limit that
    // ends a request.
    EXPECT_LE(settings.web.connectTimeoutSeconds, settings.web.totalTimeoutSeconds);
}

// Absent and empty are different cases: no file is normal and logs nothing, while an empty file
// counts as malformed and is an Error.
TEST_F(SettingsTest, AMissingFileGivesTheDefaultsQuietly) {
    expectDefaults(SettingsFile::load(folder / "absent.json"));
    EXPECT_TRUE(Log::entries().empty());
}

TEST_F(SettingsTest, AnOverrideChangesOnlyItsValue) {
    const Settings settings = SettingsFile::load(writeSettings(R"({
        "promotionFeedUrl": "http://127.0.0.1:8080/feed.json",
        "interstitialAdUnits": ["only-one"],
        "totalTimeoutSeconds": 2.5,
        "forcedReachability": "carrier"
    })"));
    EXPECT_EQ(settings.promotionFeedUrl, "http://127.0.0.1:8080/feed.json");
    // The list replaces the three default units and is not appended to them.
    EXPECT_EQ(settings.interstitialAdUnits, std::vector<std::string>{"only-one"});
    EXPECT_EQ(settings.web.totalTimeoutSeconds, 2.5);
    EXPECT_EQ(settings.forcedReachability, NetworkReachability::ReachableViaCarrierDataNetwork);
    const Settings defaults;
    EXPECT_EQ(settings.privacyPolicySite, defaults.privacyPolicySite);
    EXPECT_EQ(settings.web.connectTimeoutSeconds, defaults.web.connectTimeoutSeconds);
    EXPECT_TRUE(Log::entries().empty());
}

TEST_F(SettingsTest, AMalformedFileKeepsEveryDefaultAndNamesTheFile) {
    // The first text breaks off after a complete packageName. That value must not be applied
    // either, so a file that fails to parse has no partial effect. The second is valid JSON, but
    // its root is an array where an object is needed.
    for (const char* text : {R"({"packageName": "com.other", )", "[1, 2, 3]", "", "\x01\x02\x03"}) {
        Log::clear();
        const auto file = writeSettings(text);
        expectDefaults(SettingsFile::load(file));
        EXPECT_TRUE(Log::contains(LogLevel::Error, file.string())) << text;
    }
}

struct BadValue {
    // A whole member, key and value, spliced as it stands into the JSON object of the test.
    const char* json;
    const char* key;
};

// SettingsTest already brings in testing::Test, so only the parameter interface is added;
// testing::TestWithParam would bring in a second Test base.
class SettingsBadValue : public SettingsTest, public testing::WithParamInterface<BadValue> {};

TEST_P(SettingsBadValue, IsLoggedByKeyAndTheDefaultKeptWhileGoodKeysApply) {
    const std::string text =
        std::string(R"({"packageName": "com.pocketpilots.test", )") + GetParam().json + "}";
    const Settings settings = SettingsFile::load(writeSettings(text));
    // The file parses, so one bad value costs only its own key. This is the difference from a
    // malformed file, where nothing is applied.
    EXPECT_EQ(settings.packageName, "com.pocketpilots.test");
    const Settings defaults;
    EXPECT_EQ(settings.privacyPolicySite, defaults.privacyPolicySite);
    EXPECT_EQ(settings.interstitialAdUnits, defaults.interstitialAdUnits);
    EXPECT_EQ(settings.web.connectTimeoutSeconds, defaults.web.connectTimeoutSeconds);
    EXPECT_EQ(settings.web.maxBodyBytes, defaults.web.maxBodyBytes);
    EXPECT_EQ(settings.web.maxRedirects, defaults.web.maxRedirects);
    EXPECT_FALSE(settings.forcedReachability.has_value());
    EXPECT_TRUE(Log::contains(LogLevel::Error, "\"" + std::string(GetParam().key) + "\""));
}

// A list with one wrong element is refused whole: ["pp-1", 2] does not become ["pp-1"]. Numbers
// are not read out of texts, so "10" in quotes is an error, and 1.5 is not rounded to a redirect
// count.
INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsBadValue,
    testing::Values(BadValue{R"("privacyPolicySite": 42)", "privacyPolicySite"},
                    BadValue{R"("interstitialAdUnits": "pp-1")", "interstitialAdUnits"},
                    BadValue{R"("interstitialAdUnits": ["pp-1", 2])", "interstitialAdUnits"},
                    BadValue{R"("connectTimeoutSeconds": "10")", "connectTimeoutSeconds"},
                    BadValue{R"("connectTimeoutSeconds": 0)", "connectTimeoutSeconds"},
                    BadValue{R"("storeWebHost": [[[[["deep"]]]]])", "storeWebHost"},
                    BadValue{R"("maxBodyBytes": -1)", "maxBodyBytes"},
                    BadValue{R"("maxRedirects": 1.5)", "maxRedirects"},
                    BadValue{R"("forcedReachability": "sometimes")", "forcedReachability"},
                    BadValue{R"("forcedReachability": true)", "forcedReachability"}));

// Keys are matched by case: promotionFeedURL is not promotionFeedUrl. The value is dropped with a
// Warning, and the rest of the load goes on.
TEST_F(SettingsTest, AnUnknownKeyIsReportedSoATypoIsNoticed) {
    const Settings settings = SettingsFile::load(writeSettings(R"({"promotionFeedURL": "http://x/feed"})"));
    EXPECT_EQ(settings.promotionFeedUrl, Settings{}.promotionFeedUrl);
    EXPECT_TRUE(Log::contains(LogLevel::Warning, "\"promotionFeedURL\""));
}

TEST_F(SettingsTest, TheFileLivesInTheUserConfigDirectory) {
    ScopedEnvironment environment;
    environment.set("XDG_CONFIG_HOME", folder.path().c_str());
    EXPECT_EQ(SettingsFile::defaultPath(), folder / "pocket-pilots" / "settings.json");

    // Unset, not emptied, so the path must now come from HOME with .config below it.
    environment.set("XDG_CONFIG_HOME", nullptr);
    environment.set("HOME", (folder / "home").c_str());
    EXPECT_EQ(SettingsFile::defaultPath(), folder / "home" / ".config" / "pocket-pilots" / "settings.json");
    // The XDG rules ignore a relative value.
    environment.set("XDG_CONFIG_HOME", "relative/config");
    EXPECT_EQ(SettingsFile::defaultPath(), folder / "home" / ".config" / "pocket-pilots" / "settings.json");
}

TEST_F(SettingsTest, TheDataDirectoryFollowsTheSameRules) {
    ScopedEnvironment environment;
    environment.set("HOME", (folder / "home").c_str());
    // The variable may be set on the machine running the test, which would hide the fallback to
    // HOME.
    environment.set("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(UserDirectories::dataHome(), folder / "home" / ".local" / "share");
    environment.set("XDG_DATA_HOME", (folder / "data").c_str());
    EXPECT_EQ(UserDirectories::dataHome(), folder / "data");
}

// Every limit against the values that once switched a guard off: 0.0004 s passed "above 0" and became 0 ms
// (libcurl: no timeout); 1e300 overflowed the conversion to milliseconds.
struct LimitCase {
    const char* key;
    // Raw JSON text, written into the file without added quotes. A case that wants a JSON string
    // therefore carries its own, as in R"("10")".
    const char* value;
};

class SettingsLimitOutOfRange : public SettingsTest, public testing::WithParamInterface<LimitCase> {};

TEST_P(SettingsLimitOutOfRange, KeepsTheDefaultWithAnErrorNamingTheKey) {
    const auto [key, value] = GetParam();
    const auto file = writeSettings(std::string(R"({"packageName": "com.pocketpilots.test", ")") + key +
                                    "\": " + value + "}");
    const Settings settings = SettingsFile::load(file);
    const engine::WebLimits defaults;
    // Visits the web limits by name and pointer to member. Comparing them all, and not just the
    // one under test, also catches a bad value that lands in the wrong member. The lambda is
    // generic because the members differ in type.
    engine::forEachWebLimit([&](const char* limit, auto member, auto, auto) {
        EXPECT_EQ(settings.web.*member, defaults.*member) << limit;
    });
    if (std::string_view(value) == "NaN") {
        // Not JSON at all: the whole file is refused, which keeps every default.
        EXPECT_EQ(settings.packageName, Settings{}.packageName);
        EXPECT_TRUE(Log::contains(LogLevel::Error, "malformed JSON"));
    } else {
        // packageName stands in the same file as the bad limit, so its new value proves that the
        // file was read and only the limit refused.
        EXPECT_EQ(settings.packageName, "com.pocketpilots.test");
        EXPECT_TRUE(Log::contains(LogLevel::Error, "\"" + std::string(key) + "\" should be a"));
        EXPECT_TRUE(Log::contains(LogLevel::Error, "keeping its default"));
    }
}

// Crosses nine keys with six bad values for 54 cases, then adds ten edge cases, 64 in all. The
// edges sit close to the bounds: 268435457 is one more than the largest maxBodyBytes accepted
// further down, and 21 one more than the largest maxRedirects. The cases hold pointers to string
// literals, which outlive the vector.
std::vector<LimitCase> outOfRangeLimits() {
    std::vector<LimitCase> cases;
    for (const char* key : {"connectTimeoutSeconds", "totalTimeoutSeconds", "lowSpeedBytesPerSecond",
                            "lowSpeedSeconds", "maxBodyBytes", "maxImagePixels", "maxRedirects", "maxConnections",
                            "maxConnectionsPerHost"})
        for (const char* value : {"0.0004", "0", "-1", "1e300", "NaN", R"("10")"})
            cases.push_back({key, value});
    // Just past each end of the documented ranges.
    for (const LimitCase& edge : {LimitCase{"connectTimeoutSeconds", "0.0999"}, {"totalTimeoutSeconds", "3600.5"},
                                  {"lowSpeedSeconds", "3601"}, {"maxBodyBytes", "268435457"},
                                  {"maxImagePixels", "67108865"}, {"maxRedirects", "21"}, {"maxConnections", "257"},
                                  {"maxConnectionsPerHost", "65"}, {"pollBudgetSeconds", "0.0001"},
                                  {"pollBudgetSeconds", "1.5"}})
        cases.push_back(edge);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Settings, SettingsLimitOutOfRange, testing::ValuesIn(outOfRangeLimits()),
                         [](const testing::TestParamInfo<LimitCase>& info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, and they must be unique. The first case becomes
                             // connectTimeoutSeconds_0_0004_0; the index at the end keeps two
                             // names apart even if their values look alike once the other
                             // characters are replaced.
                             std::string name = std::string(info.param.key) + "_" + info.param.value;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name + "_" + std::to_string(info.index);
                         });

TEST_F(SettingsTest, TheEndsOfEachLimitsRangeAreAccepted) {
    // Both ends belong to the range, so these values must be taken without a word in the log.
    const Settings low = SettingsFile::load(writeSettings(R"({"connectTimeoutSeconds": 0.1,
        "totalTimeoutSeconds": 0.1, "lowSpeedBytesPerSecond": 1, "lowSpeedSeconds": 1, "maxBodyBytes": 1,
        "maxImagePixels": 1, "maxRedirects": 1})"));
    EXPECT_EQ(low.web.connectTimeoutSeconds, 0.1);
    EXPECT_EQ(low.web.totalTimeoutSeconds, 0.1);
    EXPECT_EQ(low.web.maxRedirects, 1);
    const Settings high = SettingsFile::load(writeSettings(R"({"connectTimeoutSeconds": 3600,
        "totalTimeoutSeconds": 3600, "lowSpeedSeconds": 3600, "maxBodyBytes": 268435456,
        "maxImagePixels": 67108864, "maxRedirects": 20})"));
    EXPECT_EQ(high.web.totalTimeoutSeconds, 3600.0);
    EXPECT_EQ(high.web.maxBodyBytes, 268435456);
    EXPECT_EQ(high.web.maxImagePixels, 67108864);
    EXPECT_EQ(high.web.maxRedirects, 20);
    // Covers both loads, including limits whose values are not compared above, such as
    // lowSpeedSeconds: a refusal would have left an Error here.
    EXPECT_TRUE(Log::entries().empty());
}

// Limits set in code (not read from a file) are checked where they are used, NaN included.
TEST_F(SettingsTest, AWebClientGivenLimitsOutOfRangeRunsOnTheDefaults) {
    engine::WebLimits limits;
    limits.connectTimeoutSeconds = 0.0004;
    // NaN compares false with everything, so a check written as "below the minimum or above the
    // maximum" would let it through.
    limits.totalTimeoutSeconds = std::numeric_limits<double>::quiet_NaN();
    limits.lowSpeedSeconds = -1;
    limits.maxBodyBytes = 0;
    limits.maxRedirects = 1000;
    // The one good value among the bad ones. It shows that limits are replaced one by one and the
    // set is not thrown away as a whole.
    limits.maxImagePixels = 4096;
    const engine::WebClient client(limits);
    const engine::WebLimits defaults;
    EXPECT_EQ(client.limits().connectTimeoutSeconds, defaults.connectTimeoutSeconds);
    EXPECT_EQ(client.limits().totalTimeoutSeconds, defaults.totalTimeoutSeconds);
    EXPECT_EQ(client.limits().lowSpeedSeconds, defaults.lowSpeedSeconds);
    EXPECT_EQ(client.limits().maxBodyBytes, defaults.maxBodyBytes);
    EXPECT_EQ(client.limits().maxRedirects, defaults.maxRedirects);
    EXPECT_EQ(client.limits().maxImagePixels, 4096) << "a value in range is kept";
    for (const char* key : {"\"connectTimeoutSeconds\" is 0.0004", "\"totalTimeoutSeconds\" is nan",
                            "\"lowSpeedSeconds\" is -1", "\"maxBodyBytes\" is 0", "\"maxRedirects\" is 1000"})
        EXPECT_TRUE(Log::contains(LogLevel::Error, key)) << key;
    // Five bad limits give exactly five messages; the good one and those left untouched add none.
    EXPECT_EQ(Log::count("using the default"), 5u);
}

TEST_F(SettingsTest, ASettingsFileNestedAHundredThousandDeepStartsTheGameOnTheDefaults) {
    // The file as it once crashed every start: 200 KB, under the size cap, 100,000 arrays deep in a known key.
    const std::string deep = platformtest::fuzzFile("crashes/settings_reader/deep-nesting.json");
    // Guards the test's own input: the 100,000 brackets must start right after the 16 characters
    // of the key part. If the stored file were changed or shortened, the test would stop here and
    // not pass on harmless input.
    ASSERT_EQ(deep.find(std::string(100000, '[')), std::string(R"({"packageName": )").size());
    const auto file = writeSettings(deep);
    const Settings settings = SettingsFile::load(file);
    expectDefaults(settings);
    EXPECT_TRUE(Log::contains(LogLevel::Error, file.string()));
    // The depth limit has to be what refuses the file. Checking only for defaults would also pass
    // if the file were turned down for some other reason.
    EXPECT_TRUE(Log::contains(LogLevel::Error, "nested deeper than 64 levels"));
}

} // namespace
