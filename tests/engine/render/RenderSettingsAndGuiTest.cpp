// The scene's sky and the per-frame GUI drawing list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Gui.h"
#include "engine/render/GuiPass.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextureFactory.h"
#include "tests/support/TestHost.h"

using namespace engine;
using testsupport::TestHost;

namespace {

// Turns the sky with game time, the way the gameplay scenes do.
class SkyTurner : public Behaviour {
public:
    void fixedUpdate() override {
        // skybox() is null when the scene has set no sky, so the pointer is tested before it is
        // written through.
        if (auto& sky = host().service<RenderSettings>().skybox())
            sky->setFloat("_Rotation", time().time() * 2.0f);
    }
};

// The test holds its own shared_ptr to the sky and the scene's builder captures another, so the
// material can still be read and compared whatever the settings let go of.
TEST(RenderSettingsTest, TheSceneSkyTakesNamedFloatsAndDoesNotOutliveItsScene) {
    TestHost host;
    auto sky = std::make_shared<Material>("Skybox/Panoramic", "Sky");
    host.scenes().registry().add("Level", 0, [sky](Host& h) {
        h.service<RenderSettings>().setSkybox(sky);
        h.service<RenderSettings>().setFog(true);
        h.createObject("controller").addComponent<SkyTurner>();
    });
    host.scenes().registry().add("Menu", 1, [](Host& h) { h.createObject("menu"); });
    host.scenes().loadScene("Level");
    // 50 steps of 0.02 s make 1 s of game time, and SkyTurner writes time x 2, so _Rotation should
    // end at 2.0.
    host.advanceFrames(50, 0.02);
    EXPECT_NEAR(sky->getFloat("_Rotation"), 2.0f, 1e-4f) << "twice the game time after 1 s of fixed steps";
    EXPECT_EQ(host.service<RenderSettings>().skybox(), sky);

    // Menu's builder touches neither sky nor fog, so the null and the false below must come from
    // the scene change itself.
    host.scenes().loadScene("Menu");
    EXPECT_EQ(host.service<RenderSettings>().skybox(), nullptr);
    EXPECT_FALSE(host.service<RenderSettings>().fog());
}

class Hud : public Behaviour {
public:
    TexturePtr crosshair = TextureFactory::solid(16, 16, Color::white());
    std::vector<std::string>* order = nullptr;
    std::string id;
    // The order of calls matters: the crosshair goes out before the tint turns red, so the first
    // Hud's is white and the second Hud's picks up the red left behind.
    void onGUI() override {
        if (order) order->push_back(id);
        Gui::drawTexture(Rect::fromCenter({640, 360}, {16, 16}), crosshair);
        Gui::setColor(Color::red());
        Gui::label({680, 100, 200, 30}, "57m.");
        // Must add no command; otherwise two Huds would give 6 entries instead of 4.
        Gui::drawTexture({0, 0, 4, 4}, nullptr);
    }
};

TEST(GuiTest, OnGuiDrawingIsRecordedForOneFrameInCallOrder) {
    TestHost host;
    std::vector<std::string> order;
    auto& first = host.createObject("a").addComponent<Hud>();
    auto& second = host.createObject("b").addComponent<Hud>();
    first.order = second.order = &order;
    first.id = "a";
    second.id = "b";
    host.advanceFrames(1);

    const auto& list = host.service<GuiPass>().commands();
    ASSERT_EQ(list.size(), 4u) << "two textures and two labels; a null texture draws nothing";
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(list[0].kind, GuiCommand::Kind::Texture);
    // Centre (640, 360) less half of 16 on both axes gives (632, 352).
    EXPECT_EQ(list[0].rect, (Rect{632, 352, 16, 16}));
    EXPECT_EQ(list[0].texture, first.crosshair);
    EXPECT_EQ(list[0].color, Color::white());
    EXPECT_EQ(list[1].kind, GuiCommand::Kind::Label);
    EXPECT_EQ(list[1].text, "57m.");
    EXPECT_EQ(list[1].color, Color::red());
    EXPECT_EQ(list[2].color, Color::red()) << "the tint holds for the rest of the frame";
    EXPECT_EQ(list[2].texture, second.crosshair);

    host.advanceFrames(1);
    EXPECT_EQ(list.size(), 4u) << "last frame's drawing is replaced, not added to";
    EXPECT_EQ(list[0].color, Color::white()) << "the tint starts white each frame";

    // With both Huds off nothing is drawn, and the list has to empty all the same rather than keep
    // the last picture.
    first.setEnabled(false);
    second.setEnabled(false);
    host.advanceFrames(1);
    EXPECT_TRUE(list.empty());
}

} // namespace
