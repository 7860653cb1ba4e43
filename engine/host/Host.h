#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Result.h"
#include "engine/core/Runtime.h"
#include "engine/host/HostOptions.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefStore.h"

namespace tw {

class AudioSystem;
class HostVideo;
class InterfaceInput;
class PhysicsWorld;
class ScriptRunner;

/// Runs a game (or a showcase) from the command line: the data folder and its
/// preference store, the clocks, the seed, the window or the headless loop, the
/// automation script and the state dump at exit.
class Host {
public:
    explicit Host(HostOptions options);
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
    ~Host();

    /// Sets everything up, lets `setUpGame` register scenes (an error stops the run),
    /// loads scene 0 and runs frames until the game quits, the frame count is reached
    /// or the script fails. Returns the exit status.
    using SetUp = std::function<Result<void>(Host& host)>;
    int Run(const SetUp& setUpGame);

    Runtime& runtime() { return *m_runtime; }
    InputSystem& input() { return *m_input; }
    PrefStore& prefs() { return m_prefs; }
    const HostOptions& options() const { return m_options; }
    /// The saved-data folder; empty when none could be made.
    const std::filesystem::path& dataFolder() const { return m_dataFolder; }

private:
    Result<void> Prepare();
    void RunFrames();
    int Finish();

    HostOptions m_options;
    std::filesystem::path m_dataFolder;
    PrefStore m_prefs;
    std::unique_ptr<Runtime> m_runtime;
    std::unique_ptr<InputSystem> m_input;
    std::unique_ptr<InterfaceInput> m_interface;
    std::unique_ptr<ScriptRunner> m_script;
    std::unique_ptr<PhysicsWorld> m_physics;
    std::unique_ptr<AudioSystem> m_audio;
    std::unique_ptr<HostVideo> m_video;
};

}  // namespace tw
