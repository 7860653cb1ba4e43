/*
 * Runs SharePhoto against a temporary data folder and looks at its three results: files in the
 * "Shared" subfolder, the text given to the clipboard writer and the folder reported to the
 * listener. The fixture attaches a store opened in that folder, which tells the platform where to
 * write, and swaps the clipboard for a list. Tests then read the folder back from disk and compare
 * it with what the two recorders collected.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefStore.h"
#include "platform/PlatformListener.h"
#include "platform/desktop/DesktopPlatform.h"
#include "tests/support/TemporaryFolder.h"

namespace tw::platform {
namespace {

// Records the folder of each finished share, so a test can tell how often and with which path it
// was called. The advert callbacks play no part in sharing and do nothing.
class ShareListener final : public PlatformListener {
public:
    void OnInterstitialStarted() override {}
    void OnInterstitialStopped() override {}
    void OnRewardVideoStarted(const std::string&, bool) override {}
    void OnRewardVideoClosed(const std::string&, bool) override {}
    void OnAdvertClicked(AdsKind) override {}
    void OnPhotoShared(const std::string& folder) override { folders.push_back(folder); }

    std::vector<std::string> folders;
};

// Binary mode keeps line endings as they are on disk. A file that cannot be opened yields an empty
// string.
std::string Contents(const std::filesystem::path& file) {
    std::ifstream input(file, std::ios::binary);
    std::stringstream text;
    text << input.rdbuf();
    return text.str();
}

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
    // Directory order is unspecified, so sorting makes the indices used by the tests stable. A
    // missing folder throws earlier, in the iterator.
    std::sort(files.begin(), files.end());
    return files;
}

class DesktopShareTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetSink([](std::string_view, std::string_view) {});
        PlayerPrefs::Attach(&m_store);
        m_platform.SetClipboardWriter([this](const std::string& text) {
            m_clipboard.push_back(text);
            return true;
        });
        m_platform.SetListener(&m_listener);
    }
    void TearDown() override {
        PlayerPrefs::Attach(nullptr);
        Log::SetSink(nullptr);
    }

    test::TemporaryFolder m_folder{"tw-share"};
    // Declared after the folder because its initialiser needs the path, and kept as a member so
    // the attached pointer stays valid through the test body.
    PrefStore m_store = PrefStore::Open(m_folder.path()).store;
    DesktopPlatform m_platform;
    ShareListener m_listener;
    std::vector<std::string> m_clipboard;
};

TEST_F(DesktopShareTest, PictureAndTextAreCopiedIntoTheSharedFolderAndTheClipboard) {
    // The space, question mark and asterisk are legal in a Linux file name but must not reach the
    // name of the shared copy.
    const std::filesystem::path picture = m_folder.folder() / "my share?*.png";
    m_folder.Write("my share?*.png", "picture bytes");
    m_platform.SharePhoto(picture.string(), "Knock them all down! 🎯", "");

    const std::filesystem::path shared = m_folder.folder() / "Shared";
    ASSERT_EQ(m_listener.folders, (std::vector<std::string>{shared.string()}));
    EXPECT_EQ(m_clipboard, (std::vector<std::string>{"Knock them all down! 🎯"}));
    EXPECT_EQ(Contents(picture), "picture bytes") << "copied, not moved";

    const std::vector<std::filesystem::path> files = FilesIn(shared);
    ASSERT_EQ(files.size(), 2u);
    // The picture has to sort before the text, as ".png" does before ".txt" when both names share
    // a stem.
    EXPECT_EQ(files[0].extension(), ".png");
    EXPECT_EQ(Contents(files[0]), "picture bytes");
    EXPECT_EQ(files[1].extension(), ".txt");
    // The file ends with a newline that the clipboard text does not have.
    EXPECT_EQ(Contents(files[1]), "Knock them all down! 🎯\n");
    for (const auto& file : files) {
        const std::string name = file.filename().string();
        EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_."),
                  std::string::npos)
            << name;
    }
}

TEST_F(DesktopShareTest, SharingAgainKeepsTheEarlierFiles) {
    m_folder.Write("icon.png", "first");
    m_platform.SharePhoto((m_folder.folder() / "icon.png").string(), "one", "");
    m_folder.Write("icon.png", "second");
    m_platform.SharePhoto((m_folder.folder() / "icon.png").string(), "two", "");
    // Two shares of a picture and a text each make four files. A name reused by the second share
    // would leave fewer.
    EXPECT_EQ(FilesIn(m_folder.folder() / "Shared").size(), 4u);
    EXPECT_EQ(m_listener.folders.size(), 2u);
}

TEST_F(DesktopShareTest, AMissingPictureStillSharesTheText) {
    m_platform.SharePhoto((m_folder.folder() / "gone.png").string(), "just words", "");
    ASSERT_EQ(m_listener.folders.size(), 1u);
    const std::vector<std::filesystem::path> files = FilesIn(m_folder.folder() / "Shared");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(Contents(files[0]), "just words\n");
    EXPECT_EQ(m_clipboard.size(), 1u);
}

TEST_F(DesktopShareTest, WithoutADataFolderNothingIsShared) {
    // Replaces the fixture's store with one that has no folder; m_folder is then just the place
    // the picture comes from.
    PrefStore memory = PrefStore::InMemory();
    PlayerPrefs::Attach(&memory);
    m_folder.Write("icon.png", "bytes");
    m_platform.SharePhoto((m_folder.folder() / "icon.png").string(), "text", "");
    EXPECT_TRUE(m_listener.folders.empty());
    EXPECT_FALSE(std::filesystem::exists(m_folder.folder() / "Shared"));
}

}  // namespace
}  // namespace tw::platform
