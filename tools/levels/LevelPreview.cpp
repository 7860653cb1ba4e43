/*
 * Makes a copy of the assets that holds a single level, and runs a program to its end.
 */
#include "tools/levels/LevelPreview.h"

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

extern char** environ;

namespace tw::levels {

void PrepareLevelPreview(const std::string& assetsFolder, const SourcedLevel& level, const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    // Everything in `folder` is deleted first, so it must not be the assets folder itself. Only
    // the copy's error is judged, since each call overwrites the code of the one before.
    fs::remove_all(folder, error);
    fs::create_directories(fs::path(folder).parent_path(), error);
    fs::copy(assetsFolder, folder, fs::copy_options::recursive, error);
    if (error) throw std::runtime_error(folder + ": could not copy the assets (" + error.message() + ")");
    fs::remove_all(fs::path(folder) / "Levels", error);

    BuiltCatalogue single;
    single.levels.push_back(level);
    // Building again as number 1 renames the level, so level 12 is written as Level_001.
    single.levels.back().built = BuildLevel(*level.source, 1);
    WriteCatalogue(single, folder);
}

int RunProgram(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // These pointers refer into `words`, which must be complete by now and must not change until
    // the child is started.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return 127;
    int status = 0;
    if (waitpid(child, &status, 0) < 0) return 127;
    // A child ended by a signal answers 128 plus its number, so signal 9 gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace tw::levels
