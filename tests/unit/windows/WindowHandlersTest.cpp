/*
 * Tests how the text of a template is turned into a call on a window: a name alone, or a name with
 * one argument in brackets. Each case looks the text up in a small handler table and, if a
 * callable comes back, runs it and compares the recorded call.
 */
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "game/ui/WindowHandlers.h"

namespace tw::game::test {
namespace {

struct PagedWindow {
    std::vector<std::string> calls;
    void ButtonEvent_Close() { calls.emplace_back("close"); }
    void ButtonEvent_Next(std::string_view page) { calls.emplace_back("next " + std::string(page)); }

    // One table holds operations of both shapes, so an entry must remember whether its method
    // takes an argument.
    static constexpr WindowHandler<PagedWindow> kHandlers[] = {{"ButtonEvent_Close", &PagedWindow::ButtonEvent_Close},
                                                               {"ButtonEvent_Next", &PagedWindow::ButtonEvent_Next}};
};

TEST(WindowHandlers, TemplatesNameOperationsWithOrWithoutAnArgument) {
    struct Case {
        std::string_view text;
        bool binds;
        std::string call;
    };
    // The argument runs to the closing bracket at the end of the text, so a(b) keeps its own
    // brackets. Empty brackets pass an empty argument, which is not the same as none.
    const Case cases[] = {
        {"ButtonEvent_Close", true, "close"},
        {"ButtonEvent_Next(2)", true, "next 2"},
        {"ButtonEvent_Next(https://example.org/a(b))", true, "next https://example.org/a(b)"},
        {"ButtonEvent_Next()", true, "next "},
        {"ButtonEvent_Next", false, ""},      // the operation needs its argument
        {"ButtonEvent_Close(1)", false, ""},  // and this one takes none
        {"ButtonEvent_Open", false, ""},
        {"ButtonEvent_Next(2", false, ""},
    };
    for (const Case& c : cases) {
        // A new window for each case, so that the list holds the one call of this case.
        PagedWindow window;
        std::function<void()> handler = FindWindowHandler(window, PagedWindow::kHandlers, c.text);
        ASSERT_EQ(static_cast<bool>(handler), c.binds) << c.text;
        if (!handler) continue;
        handler();
        EXPECT_EQ(window.calls, std::vector<std::string>{c.call}) << c.text;
    }
}

}  // namespace
}  // namespace tw::game::test
