/*
 * Checks that folder names listed in a text file next to the program are resolved against the
 * program's folder and not the current one. The fixture builds both places under one temporary
 * root and makes the decoy's parent the current directory, so a lookup that used the working
 * folder would still find something there and give itself away.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "engine/host/AssetLocation.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

/// A program folder and, apart from it, a working folder that holds a decoy "assets".
class AssetLocation : public ::testing::Test {
protected:
    fs::path root = fs::temp_directory_path() / ("tw-asset-location-" + std::to_string(::getpid()));
    fs::path program = root / "build" / "tumblewick";
    fs::path working = root / "elsewhere";
    fs::path before = fs::current_path();

    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(program.parent_path() / "assets");
        fs::create_directories(working / "assets");
        fs::current_path(working);
    }
    void TearDown() override {
        // Leave the tree before deleting it, so the process doesn't stay in a removed folder.
        fs::current_path(before);
        fs::remove_all(root);
    }
    void WriteFolders(const std::string& text) const {
        std::ofstream(program.parent_path() / kAssetFoldersFileName, std::ios::binary) << text;
    }
};

TEST_F(AssetLocation, RelativeAndWindowsEndedLinesNameFoldersBesideTheProgram) {
    WriteFolders("assets\r\n" + (program.parent_path() / "assets").string() + "\n");
    const Result<std::vector<fs::path>> folders = LocateAssetFolders(program, "tumblewick");
    ASSERT_TRUE(folders) << folders.error();
    // The relative line and the absolute line both yield the same path, with no carriage return
    // left on it.
    const std::vector<fs::path> expected(2, program.parent_path() / "assets");
    EXPECT_EQ(*folders, expected);
}

TEST_F(AssetLocation, AFolderGoneFromBesideTheProgramIsAnErrorEvenIfTheWorkingFolderHasOne) {
    fs::remove(program.parent_path() / "assets");
    WriteFolders("assets\n");
    const Result<std::vector<fs::path>> folders = LocateAssetFolders(program, "tumblewick");
    ASSERT_FALSE(folders);
    EXPECT_NE(folders.error().find("which is not a folder"), std::string::npos) << folders.error();
}

}  // namespace
}  // namespace tw
