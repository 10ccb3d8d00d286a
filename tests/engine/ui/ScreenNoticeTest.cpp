// The desktop's short notices ("Screenshot saved"): on screen for their real seconds, then gone;
// a new one replaces the text and the time; they go on while the app is suspended.
#include <gtest/gtest.h>

#include "engine/ui/ScreenNotice.h"
#include "tests/support/TestHost.h"

using namespace engine;

namespace {

TEST(ScreenNoticeTest, ShowsForItsRealSecondsAndANewOneReplacesIt) {
    testsupport::TestHost host;
    ScreenNotice::show(host, "Screenshot saved", 2.0);
    host.advanceSeconds(1.5);
    ASSERT_NE(ScreenNotice::current(host), nullptr);
    EXPECT_EQ(ScreenNotice::current(host)->text(), "Screenshot saved");
    ScreenNotice::show(host, "Again", 2.0);
    host.advanceSeconds(1.5);
    ASSERT_NE(ScreenNotice::current(host), nullptr) << "the new notice has its own time";
    EXPECT_EQ(ScreenNotice::current(host)->text(), "Again");
    host.advanceSeconds(0.6);
    EXPECT_EQ(ScreenNotice::current(host), nullptr);
}

TEST(ScreenNoticeTest, ItGoesAwayWhileTheAppIsSuspendedToo) {
    testsupport::TestHost host;
    ScreenNotice::show(host, "Screenshot saved", 1.0);
    host.advanceFrames(1);
    host.setSuspended(true);
    host.advanceSeconds(1.2);
    EXPECT_EQ(ScreenNotice::current(host), nullptr);
}

} // namespace
