// Clicks through the real routing: press and release go through the Input service and reach
// the top-most button under the pointer, unless something that catches pointers lies above it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "tests/engine/ui/UiBuilder.h"
#include "tests/support/UiInput.h"

using namespace engine;
using testsupport::tapButton;
using testsupport::tapScreen;
using testsupport::TestHost;
using uitest::at;

namespace {

// A menu panel with a Play button, and a full-screen fade panel in front of it.
struct MenuWithFade : ::testing::Test {
    // Members are built from top to bottom and the later initializers use the earlier ones, so the
    // order must stay. It also sets the stacking: Fade is added to the canvas after Menu and
    // therefore lies in front of it.
    TestHost host;
    uitest::UiBuilder ui{host};
    // Counts Play's clicks; declared before play, which is handed its address.
    int clicks = 0;
    Object& canvasObject = ui.canvas("Canvas");
    Object& menu = ui.panel("Menu", canvasObject);
    Button& play = ui.button("Play", menu, at({540, 320}, {200, 80}), &clicks);
    Object& fade = ui.panel("Fade", canvasObject);
    // Left at its defaults, which block pointers, so tests that want to reach Play turn blocking
    // off first.
    CanvasGroup& fadeGroup = fade.addComponent<CanvasGroup>();
};

TEST_F(MenuWithFade, BlockingFadePanelSwallowsTheClickUntilItStopsBlocking) {
    // The tap is aimed at Play but goes through the routing, so the fade in front takes it.
    tapButton(host, play);
    EXPECT_EQ(clicks, 0);

    // Clear but still blocking: alpha does not decide, the flag does.
    fadeGroup.setAlpha(0);
    tapButton(host, play);
    EXPECT_EQ(clicks, 0);

    // Alpha is still 0 here, so the flag is the one thing that changed between the failing and the
    // working tap.
    fadeGroup.setBlocksRaycasts(false);
    tapButton(host, play);
    EXPECT_EQ(clicks, 1);
}

TEST_F(MenuWithFade, ButtonsThatMustNotClick) {
    // Opens the way to Play, so that a missing click in the table comes from the case's own
    // change.
    fadeGroup.setBlocksRaycasts(false);
    struct Case {
        const char* what;
        std::function<void()> change;
        // The cases share one fixture, so each puts back what it changed before the next begins.
        std::function<void()> undo;
        int expected;
    };
    // Added with its defaults, which must not get in the way; the first case, with no change,
    // shows that they do not.
    CanvasGroup& menuGroup = menu.addComponent<CanvasGroup>();
    Canvas& canvas = *canvasObject.getComponent<Canvas>();
    const std::vector<Case> cases = {
        {"an untouched button clicks", [] {}, [] {}, 1},
        {"switched-off button component", [&] { play.setEnabled(false); }, [&] { play.setEnabled(true); }, 0},
        {"not interactable", [&] { play.setInteractable(false); }, [&] { play.setInteractable(true); }, 0},
        {"button object inactive", [&] { play.object().setActive(false); },
         [&] { play.object().setActive(true); }, 0},
        {"parent panel inactive", [&] { menu.setActive(false); }, [&] { menu.setActive(true); }, 0},
        {"enclosing group not interactable", [&] { menuGroup.setInteractable(false); },
         [&] { menuGroup.setInteractable(true); }, 0},
        {"canvas switched off", [&] { canvas.setEnabled(false); }, [&] { canvas.setEnabled(true); }, 0},
        {"the fade panel blocks again", [&] { fadeGroup.setBlocksRaycasts(true); },
         [&] { fadeGroup.setBlocksRaycasts(false); }, 0},
    };
    for (const Case& c : cases) {
        // Clears the count from the case before, so expected is the result of this one tap.
        clicks = 0;
        c.change();
        tapButton(host, play);
        EXPECT_EQ(clicks, c.expected) << c.what;
        c.undo();
    }
    // A change left in place would make the later cases that expect 0 pass for the wrong reason,
    // so a last tap proves that Play still works.
    clicks = 0;
    tapButton(host, play);
    EXPECT_EQ(clicks, 1) << "every change was undone";
}

TEST_F(MenuWithFade, PressOnOneButtonAndReleaseOnAnotherClicksNeither) {
    fadeGroup.setBlocksRaycasts(false);
    int otherClicks = 0;
    Button& other = ui.button("Other", menu, at({100, 100}, {200, 80}), &otherClicks);
    auto& input = host.service<Input>();
    // Taken once up front; neither button moves during the test, so the points stay valid.
    const Vec2 onPlay = play.screenRect().center(), onOther = other.screenRect().center();

    // Dragged both ways, so neither the button pressed first nor the one released on may claim the
    // click.
    testsupport::dragPointer(host, onPlay, onOther);
    testsupport::dragPointer(host, onOther, onPlay);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(otherClicks, 0);

    // Sliding off and back before the release still counts as a click on the pressed button.
    input.pressPointer(onPlay);
    // Frames run between press, move and release so that the routing handles them as separate
    // steps, including one spent over Other.
    host.advanceFrames(1);
    input.movePointer(onOther);
    host.advanceFrames(1);
    // The release carries its own position, so no move back to Play is needed first.
    input.releasePointer(onPlay);
    host.advanceFrames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(otherClicks, 0);
}

TEST_F(MenuWithFade, ImagesThatDoNotCatchPointersLetClicksThrough) {
    Image& fadeImage = *fade.getComponent<Image>();
    // The fade group still blocks here; taking its image out of pointer tests is enough to clear
    // the way.
    fadeImage.setRaycastTarget(false);
    tapButton(host, play);
    EXPECT_EQ(clicks, 1) << "the only blocker stopped catching pointers";

    // A group that does not block makes its whole subtree transparent, buttons included.
    fadeImage.setRaycastTarget(true);
    fadeGroup.setBlocksRaycasts(false);
    int fadeButtonClicks = 0;
    // Skip covers the same spot as Play and lies in front of it, so it would take the click if the
    // group's flag did not reach its children.
    ui.button("Skip", fade, at({540, 320}, {200, 80}), &fadeButtonClicks);
    tapButton(host, play);
    // One click from the first tap plus this one.
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(fadeButtonClicks, 0);
}

TEST_F(MenuWithFade, ClosingAPopupFromItsClickLetsTheNextTapReachWhatWasBehindIt) {
    fadeGroup.setBlocksRaycasts(false);
    Object& popup = ui.panel("Popup", canvasObject, at({440, 220}, {400, 280}));
    // The popup starts at (440, 220) and Close at (100, 100) inside it, which puts Close at (540,
    // 320), right over Play.
    Button& close = ui.button("Close", popup, at({100, 100}, {200, 80}));
    // The popup goes inactive while its own button's click is still being delivered.
    close.onClick().subscribe([&] { popup.setActive(false); });
    ASSERT_EQ(close.screenRect().center(), play.screenRect().center()) << "the two buttons overlap exactly";

    tapButton(host, close);
    EXPECT_FALSE(popup.activeSelf());
    // The tap that closed the popup must not fall through to Play, although nothing covers Play
    // any more.
    EXPECT_EQ(clicks, 0);
    tapButton(host, play);
    EXPECT_EQ(clicks, 1);
}

TEST_F(MenuWithFade, AButtonFollowsItsObjectWhenMoved) {
    fadeGroup.setBlocksRaycasts(false);
    const Vec2 oldCentre = play.screenRect().center();
    // Play is 200 wide, so a move of 300 leaves its old centre uncovered.
    play.transform().setLocalPosition(play.transform().localPosition() + Vec3{-300, 0, 0});
    // No frame is run by hand after the move, and the tap must already go by the new place.
    tapScreen(host, oldCentre);
    EXPECT_EQ(clicks, 0);
    tapScreen(host, oldCentre - Vec2{300, 0});
    EXPECT_EQ(clicks, 1);
}

TEST(PointerRouting, TopMostOfOverlappingButtonsWins) {
    struct Case {
        const char* what;
        // Builds one case's objects and fills the vector with the buttons to listen to; it points
        // at buttons owned by that case's host.
        std::function<void(uitest::UiBuilder&, std::vector<Button*>&)> build;
        const char* winner;
    };
    // Spans (500, 300) to (700, 400), so the shared tap at (600, 350) hits the middle of the
    // buttons placed here.
    const RectTransformDesc spot = at({500, 300}, {200, 100});
    const std::vector<Case> cases = {
        {"the later sibling draws on top",
         [&](uitest::UiBuilder& ui, std::vector<Button*>& b) {
             Object& c = ui.canvas("C");
             b = {&ui.button("first", c, spot), &ui.button("second", c, spot)};
         },
         "second"},
        {"moving the first to the end of its siblings brings it on top",
         [&](uitest::UiBuilder& ui, std::vector<Button*>& b) {
             Object& c = ui.canvas("C");
             b = {&ui.button("first", c, spot), &ui.button("second", c, spot)};
             b[0]->transform().setAsLastSibling();
         },
         "first"},
        {"a child draws over its parent",
         [&](uitest::UiBuilder& ui, std::vector<Button*>& b) {
             Object& c = ui.canvas("C");
             Button& parent = ui.button("parent", c, spot);
             // The child stretches over its parent, so both lie under the tap, and the parent must
             // not click along with it.
             b = {&parent, &ui.button("child", parent.object(), RectTransformDesc::stretched())};
         },
         "child"},
        {"a canvas with a higher sort order wins over one made later",
         [&](uitest::UiBuilder& ui, std::vector<Button*>& b) {
             Object& top = ui.canvas("Top", 5);
             // Made later but with the lower order, so order of creation and sort order disagree.
             Object& low = ui.canvas("Low", 0);
             b = {&ui.button("on top canvas", top, spot), &ui.button("on low canvas", low, spot)};
         },
         "on top canvas"},
        {"a label inside a button passes the click to it",
         [&](uitest::UiBuilder& ui, std::vector<Button*>& b) {
             Object& c = ui.canvas("C");
             // Catches a click that goes through the labelled button altogether; if the label kept
             // the click instead, the list would stay empty.
             Button& under = ui.button("under", c, spot);
             Button& labelled = ui.button("labelled", c, spot);
             ui.element("Label", labelled.object(), RectTransformDesc::stretched())
                 .addComponent<Text>(TextDesc{.text = "Play"});
             b = {&under, &labelled};
         },
         "labelled"},
    };
    for (const Case& c : cases) {
        // A new host for each case, so canvases from one case cannot cover the next.
        TestHost host;
        uitest::UiBuilder ui{host};
        std::vector<Button*> buttons;
        c.build(ui, buttons);
        std::vector<std::string> clicked;
        for (Button* b : buttons)
            b->onClick().subscribe([&clicked, b] { clicked.push_back(b->name()); });
        tapScreen(host, {600, 350});
        // Comparing the whole list also shows that the winner clicked once and that no other
        // button clicked.
        EXPECT_EQ(clicked, std::vector<std::string>{c.winner}) << c.what;
    }
}

TEST(PointerRouting, ListenersAddedAndRemovedAtRunTime) {
    TestHost host;
    uitest::UiBuilder ui{host};
    Button& b = ui.button("B", ui.canvas("C"), at({0, 0}, {100, 100}));
    std::vector<std::string> calls;
    EventToken removed = b.onClick().subscribe([&] { calls.push_back("removed"); });
    // Declared ahead and captured by reference: the listener needs its own token, which is known
    // only after subscribe() returns, and the token of a listener added later still.
    EventToken once = 0, victim = 0;
    // Changes the listener list while it is being called: it removes itself and one further on,
    // and adds a new one at the end.
    once = b.onClick().subscribe([&] {
        calls.push_back("once");
        b.onClick().unsubscribe(once);
        b.onClick().unsubscribe(victim);
        b.onClick().subscribe([&] { calls.push_back("added during a click"); });
    });
    victim = b.onClick().subscribe([&] { calls.push_back("removed by an earlier listener"); });
    b.onClick().subscribe([&] { calls.push_back("kept"); });
    EXPECT_TRUE(b.onClick().unsubscribe(removed));
    // A token works once; the second attempt finds nothing to remove and says so.
    EXPECT_FALSE(b.onClick().unsubscribe(removed));

    tapButton(host, b);
    // The victim is skipped although it was subscribed when the click began, and the new listener
    // has to wait for the next click.
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "kept"}));
    calls.clear();
    tapButton(host, b);
    // The listener added during the first click comes after kept, in order of subscription.
    EXPECT_EQ(calls, (std::vector<std::string>{"kept", "added during a click"}));
}

TEST(PointerRouting, FingersAreFollowedOneByOne) {
    TestHost host;
    uitest::UiBuilder ui{host};
    Object& c = ui.canvas("C");
    std::vector<std::string> clicked;
    Button& a = ui.button("A", c, at({0, 0}, {100, 100}));
    Button& b = ui.button("B", c, at({300, 0}, {100, 100}));
    for (Button* x : {&a, &b})
        x->onClick().subscribe([&clicked, x] { clicked.push_back(x->name()); });
    auto& input = host.service<Input>();

    // The first number identifies the finger and ties its press to its own release.
    input.pressTouch(0, {50, 50});
    host.advanceFrames(1);
    // A second finger taps B while the first still holds A.
    input.pressTouch(1, {350, 50});
    host.advanceFrames(1);
    input.releaseTouch(1, {350, 50});
    host.advanceFrames(1);
    EXPECT_EQ(clicked, std::vector<std::string>{"B"});
    // B's click must not end the press that finger 0 still holds on A.
    EXPECT_EQ(a.state(), SelectionState::Pressed);

    input.releaseTouch(0, {50, 50});
    host.advanceFrames(1);
    EXPECT_EQ(clicked, (std::vector<std::string>{"B", "A"}));

    // A finger the system takes away clicks nothing.
    input.pressTouch(2, {50, 50});
    host.advanceFrames(1);
    // Ends the press without a release, so the count stays at 2 and A goes back to Normal instead
    // of staying pressed.
    input.cancelTouch(2);
    host.advanceFrames(1);
    EXPECT_EQ(clicked.size(), 2u);
    EXPECT_EQ(a.state(), SelectionState::Normal);
}

TEST(PointerRouting, AButtonDestroyedWhileHeldIsForgotten) {
    TestHost host;
    uitest::UiBuilder ui{host};
    Object& c = ui.canvas("C");
    int clicks = 0;
    Button& doomed = ui.button("Doomed", c, at({0, 0}, {100, 100}), &clicks);
    auto& input = host.service<Input>();
    input.pressPointer({50, 50});
    host.advanceFrames(1);
    // The press is still held here, so whatever remembers the pressed button has to let it go
    // before the release comes.
    host.destroy(doomed.object());
    host.advanceFrames(1);
    // Takes the same place and the same counter, so a click credited to either button would show.
    Button& fresh = ui.button("Fresh", c, at({0, 0}, {100, 100}), &clicks);
    input.releasePointer({50, 50});
    host.advanceFrames(1);
    EXPECT_EQ(clicks, 0) << "the release lands on a button the press never reached";
    // Shows that Fresh can be clicked, so the 0 above was not due to an unreachable button.
    tapButton(host, fresh);
    EXPECT_EQ(clicks, 1);
}

} // namespace
