#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/automation/Script.h"
#include "engine/core/Result.h"
#include "engine/core/Runtime.h"

namespace tw {

class InputSystem;

/// Plays a script into the input system, one frame at a time. Add it to the runtime
/// before the input system so that what it queues is handled in the same frame.
class ScriptRunner final : public RuntimeSystem {
public:
    /// Taps the widget at a path; an error when there is none.
    using WidgetTapper = std::function<Result<void>(std::string_view path)>;
    using ScreenshotTaker = std::function<Result<void>(const std::string& file)>;

    ScriptRunner(Script script, InputSystem& input);

    void SetWidgetTapper(WidgetTapper tapper) { m_tapper = std::move(tapper); }
    void SetScreenshotTaker(ScreenshotTaker taker) { m_screenshot = std::move(taker); }

    bool finished() const { return m_next >= m_script.actions.size() && m_dragFramesLeft == 0; }
    /// The first action that could not be carried out, "line N: what went wrong".
    const std::string& failure() const { return m_failure; }

    void BeginFrame(Runtime& runtime) override;

private:
    /// Runs one action; false when the script must wait before the next.
    bool Run(const ScriptAction& action, Runtime& runtime);
    Vector2 ToScreen(Vector2 topLeftPoint) const;
    void Fail(const ScriptAction& action, const std::string& what, Runtime& runtime);

    Script m_script;
    InputSystem& m_input;
    WidgetTapper m_tapper;
    ScreenshotTaker m_screenshot;
    size_t m_next = 0;
    int m_waitFrames = 0;
    double m_waitUntil = -1.0;
    Vector2 m_pointer{0.0f};  ///< top-left coordinates
    Vector2 m_dragFrom{0.0f};
    Vector2 m_dragTo{0.0f};
    int m_dragFrames = 0;
    int m_dragFramesLeft = 0;
    std::string m_failure;
};

}  // namespace tw
