/*
 * Runs the game binary as a child process in a temporary folder and collects its exit status,
 * error output and dumped state. RunGame puts its own options before the caller's, spawns the
 * process, waits for it and only then reads the files it wrote.
 */
#include "GameRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tw::test {

DataFolder::DataFolder() {
    // mkdtemp replaces the X's in place, so it needs a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "tumblewick-run-XXXXXX").string();
    m_path = mkdtemp(pattern.data());
}

DataFolder::~DataFolder() {
    // Passing an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

pid_t SpawnGameProcess(const std::vector<std::string>& arguments, const std::filesystem::path& errorFile) {
    // Built before the fork: the child only redirects and replaces itself.
    std::vector<std::string> argv = {TW_GAME_BINARY};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> raw;
    // These pointers refer into the strings of `argv`, which must not change until execv has used
    // them.
    for (std::string& each : argv) raw.push_back(each.data());
    raw.push_back(nullptr);
    const std::string errors = errorFile.string();
    const pid_t child = fork();
    if (child == 0) {
        std::FILE* sink = std::freopen(errors.c_str(), "w", stderr);
        (void)sink;
        execv(raw[0], raw.data());
        // Reached only when execv fails. _exit ends the child without running the exit handlers
        // copied from the test process.
        _exit(127);
    }
    return child;
}

GameRun RunGame(const DataFolder& data, const std::vector<std::string>& arguments) {
    const std::filesystem::path dump = data.path() / "state.json";
    const std::filesystem::path errors = data.path() / "stderr.txt";
    // A dump from an earlier run in the same folder would otherwise be read as this run's state if
    // the game ended without writing one.
    std::filesystem::remove(dump);
    std::vector<std::string> options = {"--headless", "--data-dir", data.path().string(), "--dump-state",
                                        dump.string()};
    options.insert(options.end(), arguments.begin(), arguments.end());

    GameRun run;
    const pid_t child = SpawnGameProcess(options, errors);
    int status = 0;
    waitpid(child, &status, 0);
    // A run ended by a signal gets 128 plus its number, so signal 11 gives 139.
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream errorStream(errors);
    std::ostringstream errorText;
    errorText << errorStream.rdbuf();
    run.errors = errorText.str();
    if (std::ifstream dumped{dump}) run.state = nlohmann::json::parse(dumped, nullptr, false);
    return run;
}

// Searches depth first, a parent before its children. The result points into `objects` and is
// valid only as long as that is.
const nlohmann::json* FindObject(const nlohmann::json& objects, const std::string& name) {
    for (const nlohmann::json& object : objects) {
        if (object.value("name", "") == name) return &object;
        if (const nlohmann::json* found = FindObject(object["children"], name)) return found;
    }
    return nullptr;
}

}  // namespace tw::test
