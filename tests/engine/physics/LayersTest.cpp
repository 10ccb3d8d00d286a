// Layer names and masks.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/Layers.h"

using namespace engine;

namespace {

// Reads the built-in names first, then follows one user name from being set, through refusals and
// masks, to being cleared. Names and messages sit behind static calls, so they outlast any one
// statement. That is why the log is emptied at the start and layer 9 gives its name up near the
// end.
TEST(LayersTest, BuiltInNamesAndUserNamesLookUpBothWays) {
    Log::setEcho(false);
    Log::clear();
    EXPECT_EQ(Layers::nameToLayer("Default"), 0);
    EXPECT_EQ(Layers::nameToLayer("TransparentFX"), 1);
    EXPECT_EQ(Layers::nameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(Layers::nameToLayer("Water"), 4);
    EXPECT_EQ(Layers::nameToLayer("UI"), 5);
    EXPECT_EQ(Layers::nameToLayer("Nowhere"), -1);
    EXPECT_EQ(Layers::nameToLayer(""), -1) << "unnamed layers are not found by the empty name";
    EXPECT_EQ(Layers::layerToName(4), "Water");
    EXPECT_EQ(Layers::layerToName(40), "");

    ASSERT_TRUE(Layers::setName(9, "Opponents"));
    EXPECT_EQ(Layers::nameToLayer("Opponents"), 9);
    EXPECT_EQ(Layers::mask({"Opponents", "Water"}), Layers::bit(9) | Layers::bit(4));
    EXPECT_FALSE(Layers::setName(4, "Lava")) << "built-in names stay";
    EXPECT_FALSE(Layers::setName(10, "Opponents")) << "a name belongs to one layer";
    EXPECT_FALSE(Layers::setName(32, "Beyond"));
    // An unknown name adds no bit and logs a warning, while the known names beside it still count.
    EXPECT_EQ(Layers::mask({"Opponents", "Nowhere"}), Layers::bit(9));
    EXPECT_TRUE(Log::contains(LogLevel::Warning, "no layer is named \"Nowhere\""));
    EXPECT_TRUE(Log::contains(LogLevel::Error, "layer 4 is built in"));
    Layers::setName(9, "");
    EXPECT_EQ(Layers::defaultRaycastLayers & Layers::bit(Layers::ignoreRaycast), 0u);
}

} // namespace
