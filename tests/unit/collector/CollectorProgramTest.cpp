/*
 * Starts the real collector program as a child process, sends it signed HTTP requests and reads
 * its database back through the report command. CollectorProcess handles the fork, the output pipe
 * and the shutdown; a test first reads the port from the program's first line, then posts, then
 * ends it and looks at the exit status and collected output. Keys reach the program through a file
 * or an environment variable, and without either it must refuse to start.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/TemporaryFolder.h"
#include "tools/collector/Signature.h"

namespace tw::collector {
namespace {

constexpr const char* kKey = "9f8e7d6c5b4a3921";

// One levelStart event for level 1001, which is what the report test expects to count. The
// signature is made from this exact text, so signing and posting must use the same string.
const std::string kLogin =
    R"({"app":"1098","client":"Android","uid":"desk-01","ver":"1.1.0","confVersion":1100,"fbid":null,)"
    R"("events":[{"action":"levelStart","level":1001,"time":"1766664000","v1":"1","v2":"Ball_01","v3":"1",)"
    R"("v4":"Forest"}]})";

/// The collector program as a child process with its output in a pipe, ended with SIGTERM.
class CollectorProcess {
public:
    // Returns as soon as the child is forked, without waiting for it to serve; ListeningPort does
    // that waiting.
    explicit CollectorProcess(const std::vector<std::string>& arguments, const std::string& keySetting = "") {
        int output[2];
        if (pipe(output) != 0) throw std::runtime_error("pipe failed");
        m_pid = fork();
        if (m_pid == 0) {
            // Both output streams go into the one pipe, so error messages are collected too.
            dup2(output[1], STDOUT_FILENO);
            dup2(output[1], STDERR_FILENO);
            close(output[0]);
            close(output[1]);
            if (keySetting.empty()) {
                // The child inherits the environment, so a key set on the developer's machine has
                // to be removed or the tests without a key would find one.
                unsetenv("TUMBLEWICK_TRACKING_KEY");
            } else {
                setenv("TUMBLEWICK_TRACKING_KEY", keySetting.c_str(), 1);
            }
            std::vector<char*> argv{const_cast<char*>(TW_TEST_COLLECTOR_PROGRAM)};
            for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
            // execv finds the end of the arguments by this null pointer.
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // Reached only when execv fails. _exit leaves without running the exit handlers or
            // flushing the buffers copied from the test process, and 127 is the shell's status for
            // a command that was not found.
            _exit(127);
        }
        // The parent must give up its copy of the writing end; otherwise reading would never meet
        // the end of the output after the child exits.
        close(output[1]);
        m_output = fdopen(output[0], "r");
    }
    // A copy would signal the same process and close the same file a second time.
    CollectorProcess(const CollectorProcess&) = delete;
    CollectorProcess& operator=(const CollectorProcess&) = delete;
    ~CollectorProcess() {
        // Positive only while the child has not been waited for, so a test may call End or Wait
        // itself.
        if (m_pid > 0) End();
        if (m_output) std::fclose(m_output);
    }

    /// The next line the program printed, without its line break; empty at the end.
    std::string ReadLine() {
        char line[4096];
        if (!std::fgets(line, sizeof line, m_output)) return {};
        std::string text(line);
        if (!text.empty() && text.back() == '\n') text.pop_back();
        return text;
    }

    /// The port from the first line ("listening on 127.0.0.1:PORT"), or 0.
    int ListeningPort() {
        // Blocks until the program prints its first line, so no test posts before the port is
        // known. The line is kept in m_everything for failure messages.
        const std::string line = ReadLine();
        const std::string prefix = "listening on 127.0.0.1:";
        m_everything += line + "\n";
        return line.rfind(prefix, 0) == 0 ? std::stoi(line.substr(prefix.size())) : 0;
    }

    /// Sends SIGTERM, waits, and answers the exit status; the rest of the output is in everything().
    int End() {
        kill(m_pid, SIGTERM);
        return Wait();
    }
    int Wait() {
        // The output is read before waiting, because a child blocked on a full pipe would never
        // exit.
        for (std::string line = ReadLine(); !line.empty(); line = ReadLine()) m_everything += line + "\n";
        int status = 0;
        waitpid(m_pid, &status, 0);
        // Once waited for, the number may be given to another process, so it is forgotten and the
        // destructor sends it no signal.
        m_pid = -1;
        // A child killed by a signal gives -1. A status of 0 from End therefore shows that the
        // program handled SIGTERM and left by itself.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    const std::string& everything() const { return m_everything; }

private:
    pid_t m_pid = -1;
    std::FILE* m_output = nullptr;
    std::string m_everything;
};

int Post(int port, const std::string& body, const std::string& sign) {
    httplib::Client client("127.0.0.1", port);
    httplib::Result result = client.Post("/track.do", {{"sign", sign}}, body, "application/json");
    // No response at all, such as a refused connection, gives -1, which cannot be mistaken for an
    // HTTP status.
    return result ? result->status : -1;
}

std::string RunReport(const std::string& database) {
    // The same program serves and reports. The quotes keep a database path with spaces as one
    // argument.
    const std::string command = std::string(TW_TEST_COLLECTOR_PROGRAM) + " report --json --db '" + database + "'";
    std::FILE* pipe = popen(command.c_str(), "r");
    std::string text;
    char buffer[4096];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, read);
    pclose(pipe);
    return text;
}

TEST(CollectorProgram, ServesWithAKeyFileFailsOnRequestAndReportsAsJson) {
    tw::test::TemporaryFolder folder("tw-collector");
    // The file ends in a line break while the tests sign with the bare key, so the program has to
    // strip it for the second post to be accepted.
    folder.Write("key", std::string(kKey) + "\n");
    const std::string database = folder.path() + "/events.sqlite";
    // Port 0 lets the system choose a free one, so parallel runs do not collide. With "--fail-next
    // 1" only the first request is refused.
    CollectorProcess collector(
        {"--port", "0", "--db", database, "--key-file", folder.path() + "/key", "--fail-next", "1"});
    const int port = collector.ListeningPort();
    ASSERT_GT(port, 0) << collector.everything();

    // The identical request is sent twice: the first uses up the planned failure with 500, the
    // second is stored with 200. The third is signed with a different key and gets 400.
    EXPECT_EQ(Post(port, kLogin, ExpectedSign(kLogin, kKey)), 500);
    EXPECT_EQ(Post(port, kLogin, ExpectedSign(kLogin, kKey)), 200);
    EXPECT_EQ(Post(port, kLogin, ExpectedSign(kLogin, "0000000000000000")), 400);
    EXPECT_EQ(collector.End(), 0);
    // End has read the remaining output by now, so this covers everything the program printed.
    EXPECT_EQ(collector.everything().find(kKey), std::string::npos) << collector.everything();

    // With exceptions off, bad JSON gives a discarded value that fails the is_object check below.
    const nlohmann::json report = nlohmann::json::parse(RunReport(database), nullptr, false);
    ASSERT_TRUE(report.is_object());
    // Of three posts only the accepted one counts: neither the planned failure nor the bad
    // signature left an event.
    EXPECT_EQ(report["events"], 1);
    EXPECT_EQ(report["levels"], nlohmann::json::parse(R"([{"level":1001,"starts":1,"wins":0,"losses":0,"skips":0,)"
                                                      R"("replays":0,"returns":0,"medianPlayTime":null}])"));
    EXPECT_EQ(report["rejectedSignatures"], 1);
}

TEST(CollectorProgram, TakesTheKeyFromTheSettingWithoutAFile) {
    // Declared before the process, so the folder is removed only after the destructor has ended
    // the collector using it.
    tw::test::TemporaryFolder folder("tw-collector");
    CollectorProcess collector({"--port", "0", "--db", folder.path() + "/events.sqlite"}, kKey);
    const int port = collector.ListeningPort();
    ASSERT_GT(port, 0) << collector.everything();
    EXPECT_EQ(Post(port, kLogin, ExpectedSign(kLogin, kKey)), 200);
}

TEST(CollectorProgram, RefusesToServeWithoutAKey) {
    tw::test::TemporaryFolder folder("tw-collector");
    const std::string database = folder.path() + "/events.sqlite";
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"no file and no setting", {"--port", "0", "--db", database}},
        {"a missing file", {"--port", "0", "--db", database, "--key-file", folder.path() + "/none"}},
    };
    for (const auto& [what, arguments] : cases) {
        CollectorProcess collector(arguments);
        // Wait without a signal: the program has to stop by itself, with status 2, and say
        // something about the key.
        EXPECT_EQ(collector.Wait(), 2) << what;
        EXPECT_NE(collector.everything().find("key"), std::string::npos) << what << ": " << collector.everything();
    }
}

}  // namespace
}  // namespace tw::collector
