// Private run folders: a fresh unguessable name each time, closed to other users, gone with
// what is in it (but not what a link in it points to); new files there never go through a link.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/store/PrivateFolder.h"
#include "tests/platform/store/TempFolder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(PrivateFolder, IsFreshClosedToOthersAndRemovedWithoutFollowingLinks) {
    testing_support::TempFolder outside;
    std::ofstream(outside.path() / "kept.txt") << "kept";
    fs::path first;
    {
        std::string error;
        PrivateFolder a = PrivateFolder::Make("tumbrix-test", error);
        PrivateFolder b = PrivateFolder::Make("tumbrix-test", error);
        ASSERT_FALSE(a.path().empty()) << error;
        ASSERT_FALSE(b.path().empty()) << error;
        EXPECT_NE(a.path(), b.path());
        EXPECT_EQ(a.path().filename().string().rfind("tumbrix-test-", 0), 0u);
        struct stat info {};
        ASSERT_EQ(::stat(a.path().c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        ASSERT_EQ(::symlink(outside.path().c_str(), (a.path() / "link").c_str()), 0);
        std::ofstream(a.path() / "prefs.json") << "{}";
        first = a.path();
        PrivateFolder moved = std::move(a);  // the folder goes once, with its last owner
        EXPECT_TRUE(fs::exists(first));
    }
    EXPECT_FALSE(fs::exists(first));
    EXPECT_EQ(ReadFile(outside.path() / "kept.txt"), "kept");
}

TEST(PrivateFolder, ANewFileIsNeverWrittenThroughALinkOrOverAFile) {
    testing_support::TempFolder folder;
    const fs::path victim = folder.path() / "victim.txt";
    std::ofstream(victim) << "victim";
    ASSERT_EQ(::symlink(victim.c_str(), (folder.path() / "planted").c_str()), 0);
    std::string error;
    EXPECT_FALSE(WriteNewFile(folder.path() / "planted", "attack", error));
    EXPECT_NE(error.find("planted"), std::string::npos) << error;
    EXPECT_FALSE(WriteNewFile(victim, "attack", error));
    EXPECT_EQ(ReadFile(victim), "victim");

    error.clear();
    ASSERT_TRUE(WriteNewFile(folder.path() / "fresh.json", "{\"a\":1}", error)) << error;
    EXPECT_EQ(ReadFile(folder.path() / "fresh.json"), "{\"a\":1}");
}

}  // namespace
}  // namespace platform
