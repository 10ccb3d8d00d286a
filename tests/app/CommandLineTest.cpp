// The game's command line: good lines give the options they say, and each kind of mistake gets a
// message that names it instead of a crash or a quiet default.
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <utility>

#include "app/CommandLine.h"

using app::parseCommandLine;

namespace {

// The order matters: the test of an unknown scene looks for the first two names quoted one after
// the other, as they stand here.
const std::vector<std::string> scenes = {"0_MainMenu", "1_LevelSelection", "RC Car OI"};

// Lets a test write its arguments as a braced list. The views point at string literals, which live
// as long as the program, so a result can be kept after the call.
app::ParsedCommandLine parse(std::vector<std::string_view> args) {
    return parseCommandLine(args, scenes);
}

// `none`, the parse of an empty line, is kept through the test as the baseline: after an option is
// shown to set its field, the same field is often read from `none` to show that it stays off or 0
// when not asked for.
TEST(CommandLineTest, GoodLinesSayWhatTheyMean) {
    const auto none = parse({});
    ASSERT_TRUE(none.ok);
    EXPECT_EQ(none.options.scene, "0_MainMenu");
    EXPECT_FALSE(none.options.secondsGiven);

    // One long line mixes switches with options that take a value, so a value read as the next
    // option, or the reverse, would upset the fields after it. The capital .PNG shows that the
    // ending is matched whatever its case and the name kept as typed.
    const auto full = parse({"--scene", "RC Car OI", "--fullscreen", "--window", "1600x900", "--seconds", "2.5",
                             "--screenshot", "shot.PNG", "--verbose", "--level", "12"});
    ASSERT_TRUE(full.ok) << full.error;
    EXPECT_EQ(full.options.scene, "RC Car OI");
    EXPECT_TRUE(full.options.fullscreen);
    EXPECT_EQ(full.options.width, 1600);
    EXPECT_EQ(full.options.height, 900);
    EXPECT_DOUBLE_EQ(full.options.seconds, 2.5);
    EXPECT_EQ(full.options.screenshot, "shot.PNG");
    EXPECT_TRUE(full.options.verbose);
    EXPECT_EQ(full.options.level, 12);
    EXPECT_EQ(none.options.level, 0);
    EXPECT_TRUE(parse({"--headless", "--autopilot"}).options.autopilot);
    EXPECT_FALSE(none.options.autopilot);
    // The report options go together with --headless here; the table of mistakes below holds the
    // same --child and --one-key without it, where they are refused.
    const auto report = parse({"--headless", "--child", "5", "--child-seeds", "20", "--jobs", "3", "--level", "4"});
    ASSERT_TRUE(report.ok) << report.error;
    EXPECT_EQ(report.options.child, 5);
    EXPECT_EQ(report.options.childSeeds, 20);
    EXPECT_EQ(report.options.jobs, 3);
    EXPECT_EQ(report.options.level, 4);
    EXPECT_EQ(none.options.child, 0);
    EXPECT_TRUE(parse({"--headless", "--pars"}).options.pars);
    EXPECT_TRUE(parse({"--headless", "--one-key"}).options.oneKey);
    EXPECT_TRUE(parse({"--version"}).options.version);
    EXPECT_TRUE(parse({"-h"}).options.help);
    for (const char* quality : {"fast", "smooth", "auto"})
        EXPECT_EQ(parse({"--quality", quality}).options.quality, quality);
    EXPECT_EQ(none.options.quality, "") << "as remembered";
    EXPECT_TRUE(parse({"--startup-mark"}).options.startupMark);
    EXPECT_FALSE(none.options.startupMark);
    EXPECT_TRUE(parse({"--touch"}).options.touch);
    EXPECT_FALSE(none.options.touch);

    // Plain decimals up to a day.
    for (auto [text, seconds] : std::vector<std::pair<std::string_view, double>>{
             {"3", 3}, {"0.5", 0.5}, {".25", 0.25}, {"2.", 2}, {"86400", 86400}, {"007", 7}}) {
        // The texts cover the edges of the number format: digits may be missing on one side of the
        // point, leading zeros do not make a number octal, and 86400 itself is still allowed,
        // while 86400.5 is refused in the table below.
        const auto parsed = parse({"--seconds", text});
        ASSERT_TRUE(parsed.ok) << text << ": " << parsed.error;
        EXPECT_DOUBLE_EQ(parsed.options.seconds, seconds) << text;
    }
}

// Checks two things for each line: that it is refused, and that the message holds a telling
// fragment. Only the fragment is compared, so the wording around it can change freely.
TEST(CommandLineTest, MistakesGetAClearMessage) {
    struct Case {
        std::vector<std::string_view> args;
        const char* says;
    };
    // Neighbouring cases differ in why they fail. 1e999 is too big for a double while 1e300 fits
    // but exceeds a day; 1e2 would be 100, well in range, yet exponents are not accepted. 100x100
    // has the right form but is too small, whereas 1280x lacks a height. W@3-1 would let go of the
    // key before pressing it.
    const Case cases[] = {
        {{"--seconds", "0"}, "above 0"},
        {{"--seconds", "-3"}, "above 0"},
        {{"--seconds", "inf"}, "above 0"},
        {{"--seconds", "nan"}, "above 0"},
        {{"--seconds", "3s"}, "not \"3s\""},
        {{"--seconds", "1e999"}, "above 0"},
        {{"--seconds", "1e300"}, "at most 86400 (a day)"},
        {{"--seconds", "86400.5"}, "not \"86400.5\""},
        {{"--seconds", "1e2"}, "not \"1e2\""},
        {{"--seconds", "0x10"}, "not \"0x10\""},
        {{"--seconds", "+3"}, "not \"+3\""},
        {{"--seconds", " 3"}, "not \" 3\""},
        {{"--seconds", "."}, "not \".\""},
        {{"--seconds", "1.2.3"}, "not \"1.2.3\""},
        {{"--seconds"}, "--seconds needs"},
        {{"--screenshot", "shot.jpg"}, "ending in .png"},
        {{"--screenshot", "png"}, "ending in .png"},
        {{"--headless", "--screenshot", "a.png"}, "cannot go with --headless"},
        {{"--headless", "--fullscreen"}, "cannot go with --headless"},
        {{"--window", "big"}, "like 1280x720"},
        {{"--window", "100x100"}, "from 640x480"},
        {{"--window", "1280x"}, "like 1280x720"},
        {{"--scene", "Moon"}, "\"0_MainMenu\", \"1_LevelSelection\""},
        {{"--level", "0"}, "from 1 to 12"},
        {{"--level", "13"}, "from 1 to 12"},
        {{"--level", "3a"}, "not \"3a\""},
        {{"--level"}, "--level needs"},
        {{"--fly"}, "unknown option \"--fly\""},
        {{"--headless", "--child", "6"}, "5, 7 or 9 years, not \"6\""},
        {{"--headless", "--child", "11"}, "5, 7 or 9 years"},
        {{"--headless", "--child"}, "--child needs"},
        {{"--child", "7"}, "add --headless"},
        {{"--one-key"}, "add --headless"},
        {{"--headless", "--child", "7", "--autopilot"}, "cannot go with a report"},
        {{"--headless", "--one-key", "--child", "9"}, "cannot go with --child"},
        {{"--headless", "--child", "7", "--child-seeds", "0"}, "from 1 to 1000"},
        {{"--headless", "--child", "7", "--jobs", "many"}, "not \"many\""},
        {{"--tap", "BtnPlay"}, "like BtnPlay@2.5"},
        {{"--tap", "@2"}, "like BtnPlay@2.5"},
        {{"--tap", "BtnPlay@soon"}, "like BtnPlay@2.5"},
        {{"--key", "Tab@1"}, "like Escape@11"},
        {{"--key", "W@3-1"}, "like Escape@11"},
        {{"--key"}, "--key needs"},
        {{"--quality", "ultra"}, "fast, smooth or auto, not \"ultra\""},
        {{"--quality"}, "--quality needs"},
    };
    // The checks are EXPECT, not ASSERT, so one wrong message does not hide the cases after it.
    for (const Case& c : cases) {
        const auto parsed = parse(c.args);
        // Joins the arguments again for the failure output, for example "--window big ", since the
        // cases have no names of their own.
        std::string line;
        for (auto a : c.args)
            line += std::string(a) + " ";
        EXPECT_FALSE(parsed.ok) << line;
        // No fragment is empty, so a refusal without any message fails here too.
        EXPECT_NE(parsed.error.find(c.says), std::string::npos) << line << "-> " << parsed.error;
    }
}

// Taps and keys share one list that keeps the order of the command line and is not sorted by time:
// Escape at 11 seconds stays ahead of w at 1 second. The lower-case w gives the same key as a
// capital would, and a digit gives the key of the number row.
TEST(CommandLineTest, ScriptedTapsAndKeysAreReadInOrderGiven) {
    const auto parsed = parse({"--tap", "BtnPlay@2.5", "--key", "Escape@11", "--key", "w@1-2.5", "--key", "7@3"});
    ASSERT_TRUE(parsed.ok) << parsed.error;
    const auto& script = parsed.options.script;
    // Has to stop the test on a wrong count, because the lines below index the entries directly.
    ASSERT_EQ(script.size(), 4u);
    EXPECT_EQ(script[0].tap, "BtnPlay");
    EXPECT_DOUBLE_EQ(script[0].at, 2.5);
    EXPECT_EQ(script[1].key, engine::Key::Escape);
    EXPECT_FALSE(script[1].until.has_value()) << "a press of one frame";
    EXPECT_EQ(script[2].key, engine::Key::W);
    // Also an ASSERT, as reading through an empty optional on the next line would be undefined
    // behaviour.
    ASSERT_TRUE(script[2].until.has_value());
    EXPECT_DOUBLE_EQ(*script[2].until, 2.5);
    EXPECT_EQ(script[3].key, engine::Key::Alpha7);
}

TEST(CommandLineTest, TheHelpListsEveryOptionAndEveryScene) {
    // The help is built from the same list the scene check below walks through. The option names
    // are written out by hand, so a new option is only covered once it is added to them.
    const std::string help = app::usageText(scenes);
    for (const char* option : {"--scene", "--fullscreen", "--window", "--seconds", "--screenshot", "--headless",
                               "--level", "--verbose", "--version", "--help", "--autopilot", "--child", "--child-seeds",
                               "--jobs", "--one-key", "--pars", "--tap", "--key", "--quality", "--startup-mark", "--touch", "F11", "F12"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    for (const std::string& s : scenes)
        EXPECT_NE(help.find(s), std::string::npos) << s;
}

} // namespace
