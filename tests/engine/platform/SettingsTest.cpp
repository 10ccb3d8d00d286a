#include "engine/core/Log.h"
#include "engine/platform/SettingsFile.h"
#include "engine/platform/UserDirectories.h"

#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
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
    void set(const char* name, const char* value) {
        if (!saved_.contains(name)) {
            const char* old = std::getenv(name);
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

class SettingsTest : public testing::Test {
protected:
    SettingsTest() {
        Log::setEcho(false);
        Log::clear();
    }
    std::filesystem::path writeSettings(const std::string& text) {
        const auto file = folder / "settings.json";
        std::ofstream(file, std::ios::trunc) << text;
        return file;
    }
    TempDirectory folder;
};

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
    EXPECT_LE(settings.web.connectTimeoutSeconds, settings.web.totalTimeoutSeconds);
}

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
    EXPECT_EQ(settings.interstitialAdUnits, std::vector<std::string>{"only-one"});
    EXPECT_EQ(settings.web.totalTimeoutSeconds, 2.5);
    EXPECT_EQ(settings.forcedReachability, NetworkReachability::ReachableViaCarrierDataNetwork);
    const Settings defaults;
    EXPECT_EQ(settings.privacyPolicySite, defaults.privacyPolicySite);
    EXPECT_EQ(settings.web.connectTimeoutSeconds, defaults.web.connectTimeoutSeconds);
    EXPECT_TRUE(Log::entries().empty());
}

TEST_F(SettingsTest, AMalformedFileKeepsEveryDefaultAndNamesTheFile) {
    for (const char* text : {R"({"packageName": "com.other", )", "[1, 2, 3]", "", "\x01\x02\x03"}) {
        Log::clear();
        const auto file = writeSettings(text);
        expectDefaults(SettingsFile::load(file));
        EXPECT_TRUE(Log::contains(LogLevel::Error, file.string())) << text;
    }
}

struct BadValue {
    const char* json;
    const char* key;
};

class SettingsBadValue : public SettingsTest, public testing::WithParamInterface<BadValue> {};

TEST_P(SettingsBadValue, IsLoggedByKeyAndTheDefaultKeptWhileGoodKeysApply) {
    const std::string text =
        std::string(R"({"packageName": "com.pocketpilots.test", )") + GetParam().json + "}";
    const Settings settings = SettingsFile::load(writeSettings(text));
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

INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsBadValue,
    testing::Values(BadValue{R"("privacyPolicySite": 42)", "privacyPolicySite"},
                    BadValue{R"("interstitialAdUnits": "pp-1")", "interstitialAdUnits"},
                    BadValue{R"("interstitialAdUnits": ["pp-1", 2])", "interstitialAdUnits"},
                    BadValue{R"("connectTimeoutSeconds": "10")", "connectTimeoutSeconds"},
                    BadValue{R"("connectTimeoutSeconds": 0)", "connectTimeoutSeconds"},
                    BadValue{R"("maxBodyBytes": -1)", "maxBodyBytes"},
                    BadValue{R"("maxRedirects": 1.5)", "maxRedirects"},
                    BadValue{R"("forcedReachability": "sometimes")", "forcedReachability"},
                    BadValue{R"("forcedReachability": true)", "forcedReachability"}));

TEST_F(SettingsTest, AnUnknownKeyIsReportedSoATypoIsNoticed) {
    const Settings settings = SettingsFile::load(writeSettings(R"({"promotionFeedURL": "http://x/feed"})"));
    EXPECT_EQ(settings.promotionFeedUrl, Settings{}.promotionFeedUrl);
    EXPECT_TRUE(Log::contains(LogLevel::Warning, "\"promotionFeedURL\""));
}

TEST_F(SettingsTest, TheFileLivesInTheUserConfigDirectory) {
    ScopedEnvironment environment;
    environment.set("XDG_CONFIG_HOME", folder.path().c_str());
    EXPECT_EQ(SettingsFile::defaultPath(), folder / "pocket-pilots" / "settings.json");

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
    environment.set("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(UserDirectories::dataHome(), folder / "home" / ".local" / "share");
    environment.set("XDG_DATA_HOME", (folder / "data").c_str());
    EXPECT_EQ(UserDirectories::dataHome(), folder / "data");
}

} // namespace
