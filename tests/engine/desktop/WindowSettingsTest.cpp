// What the window remembers in window.json: full screen, the measured quality and the player's
// choice survive a save and a load; a damaged file or a value of the wrong kind is logged and
// leaves the defaults, never a crash.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/desktop/WindowSettings.h"
#include "tests/support/TempDirectory.h"

using namespace engine;

namespace {

// The temporary stream closes at the end of the statement, so the text is on disk before the next
// load. Opening it this way also empties the file, so one case leaves nothing behind for the next.
void write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

TEST(WindowSettingsTest, WhatIsSavedLoadsBack) {
    platformtest::TempDirectory dir;
    const auto file = dir / "sub" / "window.json";
    EXPECT_FALSE(WindowSettings::load(file).fullscreen) << "no file: the defaults";
    EXPECT_FALSE(WindowSettings::load(file).measuredQuality.has_value());
    EXPECT_FALSE(WindowSettings::load(file).chosenQuality.has_value());
    // Nothing in this test creates "sub", so the save also has to make the missing parent folder.
    ASSERT_TRUE((WindowSettings{
        .fullscreen = true, .measuredQuality = QualityLevel::Fast, .chosenQuality = std::nullopt}
                     .save(file)));
    WindowSettings loaded = WindowSettings::load(file);
    EXPECT_TRUE(loaded.fullscreen);
    EXPECT_EQ(loaded.measuredQuality, QualityLevel::Fast);
    EXPECT_FALSE(loaded.chosenQuality.has_value()) << "saved as \"auto\"";
    // Changing one field of a loaded value and saving it again must keep the others: Fast,
    // measured before the first save, still has to be there after the second.
    loaded.chosenQuality = QualityLevel::Smooth;
    ASSERT_TRUE(loaded.save(file));
    EXPECT_EQ(WindowSettings::load(file).chosenQuality, QualityLevel::Smooth);
    EXPECT_EQ(WindowSettings::load(file).measuredQuality, QualityLevel::Fast);
}

TEST(WindowSettingsTest, BadValuesAreLoggedAndTheDefaultsKept) {
    platformtest::TempDirectory dir;
    const auto file = dir / "window.json";
    struct Case {
        const char* text;
        const char* logged;
    };
    // The first two texts are not objects at all; the rest are objects with one bad value. "auto"
    // is refused for "quality" but accepted for "graphics" below, since a measurement is either a
    // level or absent.
    const Case cases[] = {
        {"not json", "is not a JSON object"},           {"[1, 2]", "is not a JSON object"},
        {R"({"fullscreen": "yes"})", "\"fullscreen\""}, {R"({"quality": "auto"})", "\"quality\""},
        {R"({"quality": 2})", "\"quality\""},           {R"({"graphics": "ultra"})", "\"graphics\""},
        {R"({"graphics": null})", "\"graphics\""},
    };
    Log::setEcho(false);
    for (const Case& c : cases) {
        write(file, c.text);
        // Without this, an entry from the case before could pass for this one: the first two look
        // for the same words.
        Log::clear();
        const WindowSettings loaded = WindowSettings::load(file);
        EXPECT_FALSE(loaded.fullscreen) << c.text;
        EXPECT_FALSE(loaded.measuredQuality.has_value()) << c.text;
        EXPECT_FALSE(loaded.chosenQuality.has_value()) << c.text;
        bool said = false;
        for (const auto& entry : Log::entries())
            said = said || (entry.level == LogLevel::Error && entry.text.find(c.logged) != std::string::npos);
        EXPECT_TRUE(said) << c.text;
    }
    // The good counterpart: "auto" loads as no choice, and the measured level beside it is still
    // read.
    write(file, R"({"graphics": "auto", "quality": "smooth"})");
    EXPECT_EQ(WindowSettings::load(file).measuredQuality, QualityLevel::Smooth);
    EXPECT_FALSE(WindowSettings::load(file).chosenQuality.has_value());
}

} // namespace
