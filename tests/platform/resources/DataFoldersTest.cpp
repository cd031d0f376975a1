// Data folder lookup: the order of the candidates and which one wins, on made-up layouts (a build
// tree, an installed prefix, the XDG folders, nothing at all) written into a temporary folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/resources/DataFolders.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The tests create real folders, since the lookup checks the disk. Each test has its own temporary
// root, and paths are compared relative to it because its name differs on every run.
class DataFoldersTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(testing::TempDir()) / "tumbrix-data-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs writable storage, and root_ is
        // taken from the pattern only after the call has succeeded.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override { fs::remove_all(root_); }

    void MakeFolders(const std::vector<std::string>& folders) {
        for (const std::string& f : folders) fs::create_directories(root_ / f);
    }
    // The found folder relative to the root, or "-".
    std::string Found(const DataSearch& search, std::string_view name) {
        // lexically_relative works on the path text alone, and generic_string gives forward
        // slashes, so results compare directly with the literals in the tests.
        const DataFolderLookup lookup = FindDataFolder(search, name);
        return lookup.found ? lookup.found->lexically_relative(root_).generic_string() : "-";
    }
    // Describes where to look without creating anything. The relative entry sits between the two
    // system folders, so ignoring it must not end the walk before the second one.
    DataSearch Search() {
        DataSearch s;
        s.programFolder = root_ / "prefix/bin";
        s.home = (root_ / "home").string();
        s.xdgDataDirs = (root_ / "sys1").string() + ":relative/ignored:" + (root_ / "sys2").string();
        return s;
    }

    fs::path root_;
};

TEST_F(DataFoldersTest, TheFirstFolderThatExistsWinsInTheDocumentedOrder) {
    struct Case {
        const char* layout;
        std::vector<std::string> folders;
        const char* expected;
    };
    // Several layouts list folders in a different order from their priority, such as sys2 before
    // sys1, so creation order cannot explain the winner.
    const std::vector<Case> cases = {
        {"build tree: beside the program",
         {"prefix/bin/Resources", "prefix/share/tumbrix/Resources", "home/.local/share/tumbrix/Resources"},
         "prefix/bin/Resources"},
        {"installed prefix",
         {"prefix/share/tumbrix/Resources", "sys1/tumbrix/Resources"},
         "prefix/share/tumbrix/Resources"},
        {"the player's data home before the system's",
         {"home/.local/share/tumbrix/Resources", "sys1/tumbrix/Resources"},
         "home/.local/share/tumbrix/Resources"},
        {"system folders in their order",
         {"sys2/tumbrix/Resources", "sys1/tumbrix/Resources"},
         "sys1/tumbrix/Resources"},
        {"only the last system folder", {"sys2/tumbrix/Resources"}, "sys2/tumbrix/Resources"},
        {"a relative XDG entry is never used", {"prefix/bin/relative/ignored/tumbrix/Resources"}, "-"},
        {"nothing anywhere", {}, "-"},
    };
    for (const Case& c : cases) {
        // Folders left from the previous layout could outrank those of the next one, so each case
        // starts from an empty root.
        fs::remove_all(root_);
        fs::create_directories(root_);
        MakeFolders(c.folders);
        EXPECT_EQ(Found(Search(), "Resources"), c.expected) << c.layout;
    }
}

TEST_F(DataFoldersTest, AFileOfTheRightNameIsNotAFolder) {
    fs::create_directories(root_ / "prefix/bin");
    // The file takes the place of highest priority. The lookup must pass over it and go on to the
    // shared folder. The temporary stream closes at the end of the statement, so the file is on
    // disk before the search.
    std::ofstream(root_ / "prefix/bin/Generated") << "not a folder";
    MakeFolders({"prefix/share/tumbrix/Generated"});
    EXPECT_EQ(Found(Search(), "Generated"), "prefix/share/tumbrix/Generated");
}

TEST_F(DataFoldersTest, XdgDataHomeReplacesTheHomeDefaultAndEmptyDirsFallBackToUsrShare) {
    DataSearch s = Search();
    s.xdgDataHome = (root_ / "data-home").string();
    s.xdgDataDirs.clear();
    // The candidate list is built from the search values alone: none of these folders has been
    // created, yet all five appear in order.
    const std::vector<fs::path> looked = DataFolderCandidates(s, "Resources");
    const std::vector<fs::path> expected = {
        root_ / "prefix/bin/Resources", root_ / "prefix/share/tumbrix/Resources",
        root_ / "data-home/tumbrix/Resources", "/usr/local/share/tumbrix/Resources",
        "/usr/share/tumbrix/Resources"};
    EXPECT_EQ(looked, expected);
    EXPECT_EQ(UserDataFolder(s), root_ / "data-home/tumbrix");

    s.xdgDataHome = "not/absolute";  // ignored, as XDG asks
    // A refused data home falls back to the home default rather than to nothing.
    EXPECT_EQ(UserDataFolder(s), root_ / "home/.local/share/tumbrix");
    s.home.clear();
    // With no usable data home and no home there is no base to build on, so the result is an empty
    // path and callers must check for it.
    EXPECT_EQ(UserDataFolder(s), fs::path());
}

TEST_F(DataFoldersTest, TheMissingLineNamesEveryPlaceLookedAt) {
    // SetUp made only the bare root, so each candidate under it fails and the lookup reports the
    // places it tried.
    const DataFolderLookup lookup = FindDataFolder(Search(), "Resources");
    ASSERT_FALSE(lookup.found);
    const std::string line = MissingDataFolderLine("tumbrix", "Resources", lookup.looked);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_NE(line.find("tumbrix: no \"Resources\" data folder"), std::string::npos) << line;
    for (const fs::path& p : lookup.looked) EXPECT_NE(line.find(p.string()), std::string::npos) << p;
}

}  // namespace
}  // namespace platform
