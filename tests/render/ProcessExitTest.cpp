#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Runtime.h"
#include "engine/render/RenderComponents.h"
#include "engine/resources/Resources.h"

namespace tw {
namespace {

// Libraries may end the process with exit() in the middle of a frame: Xlib does
// when the display goes away. Static destruction then starts while a world is still
// alive and the resource cache still holds templates, and every render component
// must get through it. Nothing here fails in a plain build; under the sanitizers
// any use of freed memory on the way out makes the child's exit status non-zero.
TEST(ProcessExit, ExitInTheMiddleOfARunLeavesCleanly) {
    EXPECT_EXIT(
        {
            RegisterRenderComponents();
            Resources::SetRoot(TW_TEST_DATA_DIR);
            Resources::SetFallbackRoots({TW_TEST_ASSETS_DIR});
            const Result<const Template*> loaded = Resources::TryLoadTemplate("Templates/ToyPieces");
            if (!loaded) std::_Exit(2);
            // Alive when exit() runs, as the host's world is when Xlib gives up.
            Runtime runtime;
            runtime.world().Instantiate((*loaded)->root());
            runtime.Frame(1.0 / 60.0);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace tw
