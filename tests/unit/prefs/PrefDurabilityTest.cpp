/*
 * Checks that what PrefStore saves is on disk once Save returns, even if the process dies at once.
 * A forked child opens the store, changes it, saves and reports one byte through a pipe; the
 * parent then kills it with SIGKILL, so no destructor or exit handler can run. The parent reopens
 * the folder and looks for the two new values and the deleted key.
 */
#include "engine/prefs/PrefStore.h"

#include "tests/unit/prefs/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

namespace tw {
namespace {

// Runs in the forked child: saves, reports the outcome through the pipe and
// then waits to be killed, so nothing after Save() can help the data along.
[[noreturn]] void SaveThenWait(const std::filesystem::path& folder, int reportPipe) {
    PrefStoreOpenResult opened = PrefStore::Open(folder);
    opened.store.SetInt("score", 4242);
    opened.store.SetString("name", "张伟");
    opened.store.DeleteKey("old");
    const char outcome = opened.store.Save() && !opened.message ? 'y' : 'n';
    if (write(reportPipe, &outcome, 1) != 1) {
        // Ends the child without running the exit handlers it copied from the test process.
        _exit(3);
    }
    for (;;) {
        pause();
    }
}

TEST(PrefDurabilityTest, SavedChangesSurviveSigkillRightAfterSave) {
    test::TempFolder folder;
    {
        // The enclosing block closes this store before the fork, so the child inherits no open
        // one.
        PrefStoreOpenResult opened = PrefStore::Open(folder.Path());
        opened.store.SetInt("old", 1);
        ASSERT_TRUE(opened.store.Save());
    }

    int pipeEnds[2] = {-1, -1};
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeEnds[0]);
        SaveThenWait(folder.Path(), pipeEnds[1]);
    }
    // With the parent's write end closed, read returns 0 if the child dies early, instead of
    // waiting forever.
    close(pipeEnds[1]);

    char outcome = 0;
    const ssize_t received = read(pipeEnds[0], &outcome, 1);
    close(pipeEnds[0]);
    // Comes before the checks on the report, so a failed one leaves no child waiting behind.
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(received, 1) << "child ended before reporting";
    ASSERT_EQ(outcome, 'y') << "child could not save";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    PrefStoreOpenResult reopened = PrefStore::Open(folder.Path());
    EXPECT_FALSE(reopened.message.has_value()) << *reopened.message;
    EXPECT_EQ(reopened.store.GetInt("score"), 4242);
    EXPECT_EQ(reopened.store.GetString("name"), "张伟");
    EXPECT_FALSE(reopened.store.HasKey("old"));
}

}  // namespace
}  // namespace tw
