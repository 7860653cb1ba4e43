#pragma once
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tw::test {

/// A fresh data folder for one test, removed afterwards.
class DataFolder {
public:
    DataFolder();
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

/// What one run of the game binary left behind.
struct GameRun {
    int exitStatus = -1;
    std::string errors;    ///< standard error
    nlohmann::json state;  ///< the --dump-state file, when one was written
};

/// Starts the game binary with `arguments` in the background, its standard error
/// into `errorFile`; the child's process id, for the caller to wait on or kill.
pid_t SpawnGameProcess(const std::vector<std::string>& arguments, const std::filesystem::path& errorFile);

/// Runs the game headless with `arguments` and a state dump into `data`.
GameRun RunGame(const DataFolder& data, const std::vector<std::string>& arguments);

/// The first object called `name` anywhere in a dumped object list.
const nlohmann::json* FindObject(const nlohmann::json& objects, const std::string& name);

}  // namespace tw::test
