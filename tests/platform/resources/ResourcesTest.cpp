// Resources: lookup by path without extension for each kind, refused paths (logged, missing),
// reads of text and bytes, a missing root, and the folder beside the program.
// Relies on a small resource tree written into a temporary folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/resources/Resources.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The tree covers the cases the lookup has to tell apart: two files that share a stem, a dot in a
// folder name, names with a full extension, and several file types for one kind.
class ResourcesTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(testing::TempDir()) / "tumbrix-res-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        for (const char* file : {"1-Easy/EasyBoard-0000.json", "main.json", "notes.txt", "title-eng.png",
                                 "PromoteImage/Game.jpg", "sounds/roll.wav", "sounds/music.ogg", "both.png",
                                 "both.json", "SelectButton-0.jpg", "blob.bytes", "dots.v2/file.json"}) {
            // Opening an ofstream does not create missing folders, so the parent comes first. Each
            // file holds its own relative path, which lets a read prove which file was opened.
            fs::create_directories((root_ / file).parent_path());
            std::ofstream(root_ / file, std::ios::binary) << "content of " << file;
        }
        fs::create_directories(root_ / "folder.json");  // a directory never counts as a resource
    }
    void TearDown() override { fs::remove_all(root_); }

    // The found file relative to the root, or "-" when nothing is found.
    std::string Found(const Resources& r, std::string_view path, ResourceKind kind) {
        const std::optional<fs::path> p = r.Locate(path, kind);
        return p ? p->lexically_relative(root_).generic_string() : "-";
    }

    fs::path root_;
};

TEST_F(ResourcesTest, LookupByPathWithoutExtension) {
    const Resources r(root_);
    struct Case {
        std::string_view path;
        ResourceKind kind;
        std::string expected;
    };
    // The kind decides which extensions are tried, so "sounds/roll" is found as a clip but not as
    // text. The dot in "dots.v2" belongs to a folder and does not count as an extension of the
    // file.
    const Case cases[] = {
        {"1-Easy/EasyBoard-0000", ResourceKind::Text, "1-Easy/EasyBoard-0000.json"},
        {"1-Easy/EasyBoard-0000", ResourceKind::Any, "1-Easy/EasyBoard-0000.json"},
        {"1-Easy/EasyBoard-0000", ResourceKind::Sprite, "-"},
        {"1-Easy/EasyBoard-0001", ResourceKind::Text, "-"},
        {"notes", ResourceKind::Text, "notes.txt"},
        {"title-eng", ResourceKind::Sprite, "title-eng.png"},
        {"PromoteImage/Game", ResourceKind::Sprite, "PromoteImage/Game.jpg"},
        {"sounds/roll", ResourceKind::Clip, "sounds/roll.wav"},
        {"sounds/music", ResourceKind::Clip, "sounds/music.ogg"},
        {"sounds/roll", ResourceKind::Text, "-"},
        {"both", ResourceKind::Sprite, "both.png"},
        {"both", ResourceKind::Text, "both.json"},
        {"both", ResourceKind::Any, "both.json"},  // Any tries text first
        {"blob", ResourceKind::Any, "blob.bytes"},
        {"SelectButton-0.jpg", ResourceKind::Sprite, "SelectButton-0.jpg"},  // already has one
        {"SelectButton-0.jpg", ResourceKind::Text, "-"},
        {"folder", ResourceKind::Text, "-"},
        {"dots.v2/file", ResourceKind::Text, "dots.v2/file.json"},
        {"./main", ResourceKind::Text, "main.json"},
        {"1-Easy", ResourceKind::Any, "-"},
    };
    // Capture starts before the lookups so that the check after the loop covers all of them,
    // including those that find nothing.
    testing::internal::CaptureStderr();
    for (const Case& c : cases) EXPECT_EQ(Found(r, c.path, c.kind), c.expected) << c.path;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // missing is not an error
}

TEST_F(ResourcesTest, PathsThatCouldLeaveTheRootAreRefusedWithALogLine) {
    // This file really exists above the root, and so does main.json for "../main". A lookup that
    // merely joined the paths would find them, so the refusals cannot be mistaken for missing
    // files.
    std::ofstream(root_.parent_path() / "outside.json") << "secret";
    const Resources r(root_ / "1-Easy");
    // The last entry passes its length of 6 explicitly. Built from the literal alone, the string
    // would stop at the zero byte and become the valid path "main".
    const std::string refused[] = {
        "../main",
        "../../outside",
        "1-Easy/../main",
        "a/..",
        "..",
        "/etc/passwd",
        "1-Easy\\EasyBoard-0000",
        "",
        std::string("main\0x", 6),
    };
    for (const std::string& path : refused) {
        SCOPED_TRACE(path);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(r.Exists(path));
        EXPECT_FALSE(r.ReadText(path).has_value());
        const std::string log = testing::internal::GetCapturedStderr();
        // Exists and ReadText are two requests, and each logs its own refusal, which gives two
        // lines.
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;  // one per request
        EXPECT_EQ(log.rfind("[Resources] [", 0), 0u) << log;
        EXPECT_FALSE(Resources::IsSafePath(path));
    }
    // The file lies outside root_, so the removal in TearDown does not reach it.
    fs::remove(root_.parent_path() / "outside.json");
    // Only a whole segment equal to ".." is refused. The segments here are "a..b", "..c" and
    // "d..", so a plain search for two dots would be too strict.
    EXPECT_TRUE(Resources::IsSafePath("a..b/..c/d.."));  // dots inside names are fine
}

TEST_F(ResourcesTest, ReadsTextAndBytes) {
    const Resources r(root_);
    EXPECT_EQ(r.ReadText("1-Easy/EasyBoard-0000"), "content of 1-Easy/EasyBoard-0000.json");
    const std::optional<std::vector<std::uint8_t>> png = r.ReadBytes("title-eng", ResourceKind::Sprite);
    ASSERT_TRUE(png.has_value());
    EXPECT_EQ(std::string(png->begin(), png->end()), "content of title-eng.png");
    EXPECT_FALSE(r.ReadText("nothing").has_value());
    // An empty file is a successful read: the optional holds an empty string, unlike the missing
    // resource just before, which gives no value.
    std::ofstream(root_ / "empty.json");
    EXPECT_EQ(r.ReadText("empty"), "");
}

TEST_F(ResourcesTest, AMissingRootIsLoggedOnceAndHoldsNothing) {
    // Capture begins before construction because the line may be written there. One line is
    // allowed in total for the constructor and both lookups.
    testing::internal::CaptureStderr();
    const Resources r(root_ / "no-such-folder");
    EXPECT_FALSE(r.Exists("main"));
    EXPECT_FALSE(r.ReadText("main").has_value());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
}

TEST(Resources, BesideExecutableIsTheProgramsFolder) {
    const fs::path beside = Resources::BesideExecutable();
    EXPECT_EQ(beside.filename(), "Resources");
    EXPECT_TRUE(fs::exists(beside.parent_path() / "tumbrix_platform_resources_tests"));
}

#if GTEST_HAS_DEATH_TEST  // none where no process can be forked (the wasm build)
TEST(ResourcesDeathTest, CurrentWithoutABackendStopsWithAMessage) {
    ASSERT_FALSE(Resources::IsInstalled());
    EXPECT_DEATH(Resources::Current(), "no backend installed resources");
}
#endif

TEST(Resources, ScopeInstallsAndRestores) {
    // Neither root exists, so constructing them logs. Capturing and discarding the text keeps the
    // test output free of those lines.
    testing::internal::CaptureStderr();
    Resources a("/nonexistent-a"), b("/nonexistent-b");
    testing::internal::GetCapturedStderr();
    {
        // Scopes nest like a stack. Leaving the inner one brings back the outer resources, and
        // leaving the outer one brings back the state with nothing installed.
        ResourcesScope outer(a);
        {
            ResourcesScope inner(b);
            EXPECT_EQ(&Resources::Current(), &b);
        }
        EXPECT_EQ(&Resources::Current(), &a);
    }
    EXPECT_FALSE(Resources::IsInstalled());
}

}  // namespace
}  // namespace platform
