// The page bridge's answers, which the browser test and page scripts rely on: a button's place in
// the page's pixels (top-left origin, as a finger's tap is given), what shows and what is hidden
// (nested names), texts, poses, stored numbers, the app's commands, and bad questions answered
// with an error instead of a crash.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/platform/MemoryPreferences.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/RecordingProcessLauncher.h"
#include "engine/web/PageBridge.h"
#include "tests/engine/ui/UiBuilder.h"

namespace {

using namespace engine;
using nlohmann::json;

// host comes first because the other two members are initialised from it. The bridge is registered
// as a service of the host, and the fixture keeps only a reference.
struct BridgeFixture : ::testing::Test {
    testsupport::TestHost host;
    uitest::UiBuilder ui{host};
    web::PageBridge& bridge = host.setService<web::PageBridge>(std::make_unique<web::PageBridge>(host));

    // Goes through text both ways, as a page would. An answer that isn't JSON makes json::parse
    // throw, which fails the test.
    json ask(const json& question) { return json::parse(bridge.answer(question.dump())); }
};

TEST_F(BridgeFixture, AButtonsRectIsInPagePixelsFromTheTopLeft) {
    Object& canvas = ui.canvas("Canvas", 0, {1280, 720});
    ui.button("BtnPlay", canvas, uitest::at({100, 50}, {200, 80}));
    host.advanceFrames(1);
    const json rect = ask({{"what", "rect"}, {"name", "BtnPlay"}});
    ASSERT_TRUE(rect["found"]) << rect;
    // Only y is turned over; x is measured from the left edge in both systems.
    EXPECT_FLOAT_EQ(rect["x"].get<float>(), 100);
    // 50 up from the bottom, 80 tall, on a 720 screen: its top is 590 down from the top.
    EXPECT_FLOAT_EQ(rect["y"].get<float>(), 720 - 50 - 80);
    EXPECT_FLOAT_EQ(rect["w"].get<float>(), 200);
    EXPECT_FLOAT_EQ(rect["h"].get<float>(), 80);
    EXPECT_EQ(ask({{"what", "state"}})["screen"], json::array({1280, 720}));
}

TEST_F(BridgeFixture, OnlyWhatShowsIsFoundAndNestedNamesLookBelowTheirParent) {
    Object& canvas = ui.canvas("Canvas");
    Object& first = ui.panel("Level1", canvas, uitest::at({0, 0}, {100, 100}));
    Object& second = ui.panel("Level2", canvas, uitest::at({200, 0}, {100, 100}));
    Object& ringOne = ui.panel("Outline", first);
    ui.panel("Outline", second);
    // Leaves two objects of one name, one hidden and one showing. Plain "Outline" must then be
    // found through the second, while "Level1/Outline" must not fall back to it.
    ringOne.setActive(false);
    Object& hidden = ui.panel("Popup", canvas);
    ui.button("BtnOk", hidden, uitest::at({0, 0}, {10, 10}));
    // Only the parent is switched off. BtnOk keeps its own active flag and must count as hidden
    // through Popup.
    hidden.setActive(false);
    host.advanceFrames(1);
    struct Case {
        const char* name;
        bool shown;
    };
    // The last two names have an empty part: neither may match, not even "Level2/", whose parent
    // is showing.
    for (const Case& c : {Case{"Level1", true}, Case{"Level1/Outline", false}, Case{"Level2/Outline", true},
                          Case{"Outline", true}, Case{"Popup", false}, Case{"BtnOk", false}, Case{"Popup/BtnOk", false},
                          Case{"Nothing", false}, Case{"", false}, Case{"Level2/", false}})
        EXPECT_EQ(ask({{"what", "shown"}, {"name", c.name}})["shown"], c.shown) << c.name;
    EXPECT_FALSE(ask({{"what", "rect"}, {"name", "BtnOk"}})["found"]) << "a hidden button cannot be tapped";
}

TEST_F(BridgeFixture, TextsPosesAndStoredNumbers) {
    Object& canvas = ui.canvas("Canvas");
    Object& label = ui.element("StarCounter", canvas, uitest::at({0, 0}, {100, 40}));
    label.addComponent<Text>().setText("7");
    Object& car = host.createObject("PlayerCar");
    car.transform().setPosition({1, 2, 3});
    car.transform().setEulerAngles({0, 90, 0});
    // Preferences held in memory give the test a known start: l1Star is the only number stored, so
    // "missing" really is absent.
    auto& platform = host.setService<PlatformServices>(std::make_unique<PlatformServices>(
        Settings{}, std::make_unique<MemoryPreferences>(), std::make_unique<RecordingProcessLauncher>()));
    platform.preferences().setInt("l1Star", 3);
    host.advanceFrames(1);

    EXPECT_EQ(ask({{"what", "text"}, {"name", "StarCounter"}})["text"], "7");
    const json pose = ask({{"what", "pose"}, {"name", "PlayerCar"}});
    ASSERT_TRUE(pose["found"]);
    EXPECT_NEAR(pose["position"][2].get<float>(), 3, 1e-5);
    // The yaw is in degrees, the same 90 that was set as the y Euler angle.
    EXPECT_NEAR(pose["yaw"].get<float>(), 90, 1e-3);
    EXPECT_EQ(ask({{"what", "pref"}, {"key", "l1Star"}})["value"], 3);
    // An absent key reads as 0 and not as an error, so a page can't tell it from a stored 0.
    EXPECT_EQ(ask({{"what", "pref"}, {"key", "missing"}})["value"], 0);
}

TEST_F(BridgeFixture, CommandsRunByNameAndSayWhatWentWrong) {
    int runs = 0;
    // The returned string is the command's verdict: empty becomes {"ok": true}, anything else
    // becomes the error text. The first call raises runs to 1 and succeeds, the second raises it
    // to 2 and is turned down. The lambda holds a reference to the local runs, so the command must
    // not be called once this test has returned.
    bridge.addCommand("autopilot", [&runs] {
        ++runs;
        return runs == 1 ? std::string() : std::string("playing already");
    });
    EXPECT_EQ(ask({{"what", "command"}, {"name", "autopilot"}}), (json{{"ok", true}}));
    EXPECT_EQ(ask({{"what", "command"}, {"name", "autopilot"}}), (json{{"error", "playing already"}}));
    EXPECT_TRUE(ask({{"what", "command"}, {"name", "fly"}}).contains("error"));
    // Both calls to autopilot ran, the failing one included, and the unknown name ran nothing.
    EXPECT_EQ(runs, 2);
}

TEST_F(BridgeFixture, BadQuestionsGetAnErrorNotACrash) {
    // These go straight to answer(), since ask() can only send well-formed JSON. They cover text
    // that doesn't parse, JSON that isn't an object, fields of the wrong type and an unknown kind
    // of question.
    for (const char* question : {"", "not json", "[1,2]", "{\"what\":7}", "{\"what\":\"rect\",\"name\":5}",
                                 "{\"what\":\"warp\"}", "{\"what\":\"pref\",\"key\":[]}", "\"state\""}) {
        const json answer = json::parse(bridge.answer(question));
        EXPECT_TRUE(answer.contains("error")) << question << " -> " << answer;
    }
}

TEST_F(BridgeFixture, ItSaysWhichSceneLoaded) {
    host.scenes().registry().add("Garden", 0, [](Host&) {});
    // Capturing has to start before the load, or the line could be printed unseen.
    testing::internal::CaptureStdout();
    host.scenes().loadScene("Garden");
    host.advanceFrames(2);
    // Fetching the output also ends the capture, so it can be done only once. The newline in the
    // search text makes sure the name ends there.
    EXPECT_NE(testing::internal::GetCapturedStdout().find("scene loaded: Garden\n"), std::string::npos);
    EXPECT_EQ(ask({{"what", "state"}})["scene"], "Garden");
}

} // namespace
