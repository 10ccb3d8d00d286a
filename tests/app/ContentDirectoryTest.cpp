// Finding the content folder: an installed game reads its own prefix's copy wherever that prefix was
// put, and a game run from a build folder (no installed copy beside it) reads the source tree's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/ContentDirectory.h"
#include "tests/support/TempDirectory.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kInstalled = "../share/pocket-pilots/content";

// An installed tree: PREFIX/bin/pocket-pilots and, when `withContent`, PREFIX/share/pocket-pilots/content.
fs::path installTree(const fs::path& prefix, bool withContent) {
    fs::create_directories(prefix / "bin");
    std::ofstream(prefix / "bin" / "pocket-pilots") << "#!/bin/true\n";
    if (withContent) fs::create_directories(prefix / "share" / "pocket-pilots" / "content" / "promo");
    return prefix / "bin" / "pocket-pilots";
}

TEST(ContentDirectoryTest, AnInstalledGameReadsItsOwnPrefixsContentWhereverThePrefixIs) {
    platformtest::TempDirectory root;
    const fs::path source = root / "source/content";
    for (const char* prefix : {"usr", "opt/games/pocket pilots", "home/kid/unpacked"}) {
        const fs::path exe = installTree(root / prefix, true);
        EXPECT_EQ(app::findContentDirectory(exe, kInstalled, source), root / prefix / "share/pocket-pilots/content")
            << prefix;
    }
}

TEST(ContentDirectoryTest, WithoutAnInstalledCopyTheSourceTreesContentIsRead) {
    platformtest::TempDirectory root;
    const fs::path source = root / "source/content";
    const fs::path exe = installTree(root / "build/dev", false);
    EXPECT_EQ(app::findContentDirectory(exe, kInstalled, source), source);
    // A file where the folder would be is no content folder.
    fs::create_directories(root / "build/dev/share/pocket-pilots");
    std::ofstream(root / "build/dev/share/pocket-pilots/content") << "not a folder";
    EXPECT_EQ(app::findContentDirectory(exe, kInstalled, source), source);
    // Nor does an unknown executable or an empty relative path look anywhere else.
    EXPECT_EQ(app::findContentDirectory({}, kInstalled, source), source);
    EXPECT_EQ(app::findContentDirectory(installTree(root / "usr", true), "", source), source);
}

TEST(ContentDirectoryTest, TheRunningExecutableIsThisProgramsOwnFile) {
    const fs::path self = app::runningExecutable();
    ASSERT_FALSE(self.empty());
    EXPECT_TRUE(self.is_absolute());
    EXPECT_EQ(self.filename(), "test_app");
    EXPECT_TRUE(fs::is_regular_file(self));
}

} // namespace
