/*
 * Builds a per-test assets folder out of links to the shipped entries, filling the gaps in its UI
 * folder with copies of the tests' templates.
 */
#include "StandInAssets.h"

namespace tw::test {

namespace fs = std::filesystem;

fs::path StandInAssets(const DataFolder& data) {
    const fs::path shipped = TW_TEST_ASSETS_DIR;
    const fs::path standIns = fs::path(TW_TEST_DATA_DIR) / "UI";
    const fs::path folder = data.path() / "assets";
    // UI is a real directory, not a link, so the copies below land in the test's folder and not
    // among the shipped assets. Call this once per data folder: `create_symlink` throws if the
    // link exists.
    fs::create_directories(folder / "UI");
    for (const fs::directory_entry& entry : fs::directory_iterator(shipped)) {
        if (entry.path().filename() == "UI") continue;
        fs::create_symlink(entry.path(), folder / entry.path().filename());
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(shipped / "UI")) {
        fs::create_symlink(entry.path(), folder / "UI" / entry.path().filename());
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(standIns)) {
        // A shipped template wins over the tests' stand-in of the same name.
        const fs::path target = folder / "UI" / entry.path().filename();
        if (!fs::exists(target)) fs::copy_file(entry.path(), target);
    }
    return folder;
}

bool ShipsWindow(const char* name) {
    return fs::exists(fs::path(TW_TEST_ASSETS_DIR) / "UI" / (std::string(name) + ".json"));
}

}  // namespace tw::test
