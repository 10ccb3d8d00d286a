// What the screen shows: draw order, group alpha, button tints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "tests/engine/ui/UiBuilder.h"
#include "tests/support/UiInput.h"

using namespace engine;
using testsupport::TestHost;
using uitest::at;

namespace {

// Checks the list of draw items that the UI service builds from canvases and their objects. The
// tests build a small hierarchy, change it, and ask for the list again, mostly without running a
// frame, so a change has to show in the very next call. Order is compared through the graphics'
// names, while colour, scale, rotation and rect are read from a single item looked up by name. The
// button test does run frames, since pointer input has to be processed before the state and its
// tint change.
std::vector<std::string> drawnNames(UiService& ui) {
    std::vector<std::string> out;
    for (const DrawItem& item : ui.drawList())
        out.push_back(item.graphic->name());
    return out;
}

// Copies the list into the caller's vector, so the returned pointer lives as long as that copy;
// the next call with the same vector makes it stale. Gives the first item with the name, or null
// if none matches.
const DrawItem* drawn(UiService& ui, const std::string& name, std::vector<DrawItem>& keep) {
    keep = ui.drawList();
    for (const DrawItem& item : keep)
        if (item.graphic->name() == name) return &item;
    return nullptr;
}

TEST(DrawList, CanvasesBySortOrderThenHierarchyOrder) {
    TestHost host;
    uitest::UiBuilder ui{host};
    // Hud is made before Back but has the higher sort order, so a list in order of creation would
    // fail the first check.
    Object& hud = ui.canvas("Hud", 1);
    Object& back = ui.canvas("Back", 0);
    Object& hudPanel = ui.panel("hud.panel", hud);
    ui.panel("hud.panel.icon", hudPanel);
    ui.panel("hud.label", hud);
    ui.panel("back.sky", back);
    Object& nested = ui.element("back.nested", back, RectTransformDesc::stretched());
    // The 99 must not lift the nested canvas above Hud: its item is expected to keep its place
    // inside Back.
    Canvas& nestedCanvas = nested.addComponent<Canvas>(CanvasDesc{.sortOrder = 99});
    ui.panel("back.nested.item", nested);
    auto& service = host.service<UiService>();

    EXPECT_EQ(drawnNames(service), (std::vector<std::string>{"back.sky", "back.nested.item", "hud.panel",
                                                             "hud.panel.icon", "hud.label"}));

    // Hidden things leave the list: a switched-off image, an inactive object, a nested canvas.
    hudPanel.getComponent<Image>()->setEnabled(false);
    host.find("hud.label")->setActive(false);
    nestedCanvas.setEnabled(false);
    // Switching off hud.panel's Image removes that one graphic, so its child icon is still drawn,
    // while switching off the nested Canvas takes the item below it along.
    EXPECT_EQ(drawnNames(service), (std::vector<std::string>{"back.sky", "hud.panel.icon"}));

    // Back moves from 0 to 2, past Hud's 1, so its sky now comes last.
    back.getComponent<Canvas>()->setSortOrder(2);
    EXPECT_EQ(drawnNames(service), (std::vector<std::string>{"hud.panel.icon", "back.sky"}));
}

TEST(DrawList, FollowsTheHierarchyAsItChanges) {
    TestHost host;
    uitest::UiBuilder ui{host};
    Object& c = ui.canvas("C");
    Object& a = ui.panel("a", c);
    ui.panel("b", c);
    // Has a rect and an image like a panel, but no canvas above it, which is what keeps it out at
    // first.
    Object& loose = host.createObject("loose");
    loose.addComponent<RectTransform>(RectTransformDesc::stretched());
    loose.addComponent<Image>();
    auto& service = host.service<UiService>();
    EXPECT_EQ(drawnNames(service), (std::vector<std::string>{"a", "b"})) << "under no canvas, not drawn";

    // The new child is drawn straight after its parent, before the parent's next sibling b.
    loose.transform().setParent(&a.transform());
    EXPECT_EQ(drawnNames(service), (std::vector<std::string>{"a", "loose", "b"}));
    // Moving a to the end carries its child along, so loose still follows it.
    a.transform().setAsLastSibling();
    EXPECT_EQ(drawnNames(service), (std::vector<std::string>{"b", "a", "loose"}));
    // A plain object made under a drawn one, then given an image.
    Object& late = host.createObject("late", &loose.transform());
    // An object without a graphic adds no item, so the count stays at 3 until the Image arrives.
    EXPECT_EQ(drawnNames(service).size(), 3u);
    late.addComponent<RectTransform>(RectTransformDesc::stretched());
    late.addComponent<Image>();
    EXPECT_EQ(drawnNames(service), (std::vector<std::string>{"b", "a", "loose", "late"}));
    // Detaching loose takes late off the canvas too, though late itself was not touched.
    loose.transform().setParent(nullptr);
    EXPECT_EQ(drawnNames(service), (std::vector<std::string>{"b", "a"}));
    // No frame runs after the destroy, so the list must drop the object at once and not hold on to
    // its graphic.
    host.destroy(a);
    EXPECT_EQ(drawnNames(service), (std::vector<std::string>{"b"}));
}

TEST(DrawList, CanvasGroupAlphaMultipliesThroughNestedGroups) {
    TestHost host;
    uitest::UiBuilder ui{host};
    Object& c = ui.canvas("C");
    Object& outer = ui.element("Outer", c, RectTransformDesc::stretched());
    CanvasGroup& outerGroup = outer.addComponent<CanvasGroup>(CanvasGroupDesc{.alpha = 0.5f});
    Object& inner = ui.element("Inner", outer, RectTransformDesc::stretched());
    CanvasGroup& innerGroup = inner.addComponent<CanvasGroup>(CanvasGroupDesc{.alpha = 0.4f});
    ui.panel("Picture", inner, RectTransformDesc::stretched(), Color{1, 0, 0, 0.5f});
    auto& service = host.service<UiService>();
    std::vector<DrawItem> keep;

    // Outer 0.5 x inner 0.4 x the picture's own 0.5 gives 0.1.
    EXPECT_FLOAT_EQ(drawn(service, "Picture", keep)->color.a, 0.5f * 0.4f * 0.5f);
    // The group's effective alpha covers the groups alone, 0.5 x 0.4, without the picture's
    // colour.
    EXPECT_FLOAT_EQ(innerGroup.effectiveAlpha(), 0.2f);
    EXPECT_FLOAT_EQ(drawn(service, "Picture", keep)->color.r, 1.0f) << "alpha fades, it does not darken";

    // A fade changes the alpha every frame without anything else changing.
    outerGroup.setAlpha(1);
    EXPECT_FLOAT_EQ(drawn(service, "Picture", keep)->color.a, 0.4f * 0.5f);
    // A switched-off group counts as a factor of 1, which leaves the picture's own 0.5.
    innerGroup.setEnabled(false);
    EXPECT_FLOAT_EQ(drawn(service, "Picture", keep)->color.a, 0.5f);
    // Values below 0 are clamped when set, so -3 reads back as 0.
    outerGroup.setAlpha(-3);
    EXPECT_FLOAT_EQ(outerGroup.alpha(), 0.0f);
}

TEST(DrawList, ButtonStateTintsItsGraphic) {
    TestHost host;
    uitest::UiBuilder ui{host};
    Object& c = ui.canvas("C");
    Button& b = ui.button("B", c, at({0, 0}, {100, 100}));
    // An alpha other than 1 tells multiplying from replacing: a tint that overwrote the colour
    // would lose the 0.7.
    b.targetGraphic()->setColor({1, 1, 1, 0.7f});
    ColorBlock colors;
    colors.highlighted = {0.9f, 0.9f, 0.9f, 1};
    colors.pressed = {0.5f, 0.5f, 0.5f, 1};
    colors.disabled = {0.2f, 0.2f, 0.2f, 0.5f};
    b.setColors(colors);
    auto& input = host.service<Input>();
    auto& service = host.service<UiService>();
    std::vector<DrawItem> keep;
    // Fetches the list anew on each call and returns the colour by value, so the next call may
    // overwrite keep. B has to be in the list, as the pointer is not tested.
    auto shown = [&] { return drawn(service, "B", keep)->color; };

    EXPECT_EQ(shown(), (Color{1, 1, 1, 0.7f}));
    input.movePointer({50, 50});
    host.advanceFrames(1);
    EXPECT_EQ(b.state(), SelectionState::Highlighted);
    EXPECT_EQ(shown(), (Color{0.9f, 0.9f, 0.9f, 0.7f}));
    input.pressPointer({50, 50});
    host.advanceFrames(1);
    EXPECT_EQ(b.state(), SelectionState::Pressed);
    EXPECT_EQ(shown(), (Color{0.5f, 0.5f, 0.5f, 0.7f}));
    // Dragged off while held: neither pressed nor highlighted.
    input.movePointer({500, 500});
    host.advanceFrames(1);
    EXPECT_EQ(b.state(), SelectionState::Normal);
    // Lets go outside the button, so no press is still held when the disabled state is checked.
    input.releasePointer({500, 500});
    host.advanceFrames(1);

    b.setInteractable(false);
    // Read without a frame in between: the state follows the flag immediately.
    EXPECT_EQ(b.state(), SelectionState::Disabled);
    // Alpha is the tint's 0.5 x the graphic's 0.7 = 0.35.
    EXPECT_EQ(shown(), (Color{0.2f, 0.2f, 0.2f, 0.35f}));
    // Switching the component off shows the graphic as it is, as the game dims it itself.
    b.setInteractable(true);
    b.setEnabled(false);
    EXPECT_EQ(shown(), (Color{1, 1, 1, 0.7f}));
}

TEST(DrawList, ItemsCarryWhatTheRendererNeeds) {
    TestHost host;
    host.service<Screen>().setSize(2560, 1440);
    Object& c = host.createObject("C");
    c.addComponent<Canvas>(CanvasDesc{.referenceResolution = {1280, 720}});
    Object& label = host.createObject("Label", &c.transform());
    label.addComponent<RectTransform>(RectTransformDesc{.pivot = {0, 1}, .sizeDelta = {200, 40}});
    label.transform().setLocalEulerAngles({0, 0, 30});
    label.addComponent<Text>(
        TextDesc{.text = "Ready", .fontSize = 24, .alignment = TextAnchor::MiddleCenter});
    std::vector<DrawItem> keep;
    const DrawItem* item = drawn(host.service<UiService>(), "Label", keep);
    // Stops the test here if the label is missing, since the lines below go through the pointer.
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->graphic->kind(), GraphicKind::Text);
    // 2560 / 1280 and 1440 / 720 are both 2.
    EXPECT_FLOAT_EQ(item->scale, 2.0f);
    EXPECT_NEAR(item->rotation, 30.0f, 1e-3f);
    EXPECT_NEAR(item->pivot.x, 0.0f, 1e-6f);
    EXPECT_NEAR(item->pivot.y, 1.0f, 1e-6f);
    // The rect is given before rotation, which travels separately. The top-left pivot sits at the
    // screen centre (1280, 720), and 200 x 40 units become 400 x 80 pixels to the right and
    // downwards.
    EXPECT_EQ(item->rect, (UiRect{{1280, 640}, {1680, 720}}));
}

} // namespace
