/*
 * Follows one shared photo from QXUtils through the desktop platform and back to the game as an
 * event. BridgeInstallation connects the native side for as long as it lives, and a replaced
 * clipboard writer records the text that would otherwise reach the real clipboard. Preferences and
 * files stay in a temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefStore.h"
#include "game/bridge/BridgeInstallation.h"
#include "game/bridge/QXUtils.h"
#include "platform/desktop/DesktopGameServices.h"
#include "platform/desktop/DesktopPlatform.h"
#include "tests/support/ResetGame.h"
#include "tests/support/TemporaryFolder.h"

namespace tw::game {
namespace {

TEST(DesktopShareEventTest, TheGameHearsWhereTheDesktopPutTheSharedFiles) {
    tw::test::FreshGameState freshState;
    Log::SetSink([](std::string_view, std::string_view) {});
    tw::test::TemporaryFolder folder("tw-share-event");
    PrefStore store = PrefStore::Open(folder.path()).store;
    PlayerPrefs::Attach(&store);
    {
        // The inner scope ends the subscription, then the installation, then the services and
        // platform, all while the preference store is still attached.
        platform::DesktopPlatform native;
        std::vector<std::string> clipboard;
        native.SetClipboardWriter([&](const std::string& text) {
            clipboard.push_back(text);
            return true;
        });
        platform::DesktopGameServices services;
        BridgeInstallation installation(native, services);
        std::vector<std::string> folders;
        const Subscription heard =
            QXUtils::onPhotoShared.Subscribe([&](const std::string& where) { folders.push_back(where); });

        folder.Write("icon.png", "bytes");
        QXUtils::SharePhoto((folder.folder() / "icon.png").string(), "come and play", "");
        // The event carries the folder the file was put in, "Shared", not the path of the icon
        // itself.
        EXPECT_EQ(folders, (std::vector<std::string>{(folder.folder() / "Shared").string()}));
        EXPECT_EQ(clipboard, (std::vector<std::string>{"come and play"}));
    }
    // Detached before store goes out of scope, so PlayerPrefs does not keep a pointer to a
    // destroyed object.
    PlayerPrefs::Attach(nullptr);
    Log::SetSink(nullptr);
}

}  // namespace
}  // namespace tw::game
