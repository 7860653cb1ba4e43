/*
 * Runs the level tool as a separate process and judges it by its exit status and printed text. The
 * fixture gives each test its own two sources and its own copy of the assets, then builds once, so
 * a test starts from files that agree with each other. Tests then edit a source or add a file and
 * run check, solve, build or preview on the result. An edited source has to be built again before
 * check can judge its shots; without that, check reports the outdated file.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/TemporaryFolder.h"

namespace tw::levels {
namespace {

namespace fs = std::filesystem;

// The status stays -1 when the tool could not be started or did not exit by itself, so such a run
// matches neither the 0 nor the 1 the tests expect.
struct ToolRun {
    int exitStatus = -1;
    std::string output;
};

/// A scratch catalogue of two shipped levels (a straight chain and a bomb) with a
/// copy of the assets, and the tool run on it.
class LevelTool : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests write into the assets, so they work on a copy and leave the shared folder
        // alone.
        fs::copy(TW_TEST_ASSETS_DIR, m_assets, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        for (const auto& entry : fs::directory_iterator(TW_TEST_LEVEL_SOURCES_DIR)) {
            const std::string name = entry.path().filename().string();
            // The sources are picked by number and copied under new ones. Level 11 becomes 002
            // because the numbers in a folder must run without a gap.
            if (name.rfind("001_", 0) == 0) fs::copy_file(entry.path(), m_sources.folder() / "001_chain.json");
            if (name.rfind("011_", 0) == 0) fs::copy_file(entry.path(), m_sources.folder() / "002_bomb.json");
        }
        // A failed assertion in SetUp keeps the test body from running, so no test works on a
        // half-built catalogue.
        ASSERT_EQ(Run("build").exitStatus, 0);
    }

    // The command is put into a shell line unquoted, so "check --jobs 2" arrives as three
    // arguments, while the folder paths are quoted and may hold spaces. Standard error is joined
    // to standard output because the pipe carries only the latter.
    ToolRun Run(const std::string& command) const {
        // TMPDIR keeps the preview's scratch folder inside this test's own.
        const std::string line = "TMPDIR='" + m_scratch.path() + "' " + std::string(TW_TEST_LEVELS_PROGRAM) +
                                 " --sources '" + m_sources.path() + "' --assets '" + m_assets.string() + "' " +
                                 command + " 2>&1";
        ToolRun run;
        FILE* pipe = popen(line.c_str(), "r");
        if (!pipe) return run;
        // The pipe is read until it is empty before it is closed; a tool still writing would
        // otherwise lose its reader halfway.
        char buffer[4096];
        while (size_t read = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, read);
        const int status = pclose(pipe);
        // pclose returns a wait status, not the exit code. A tool ended by a signal has no exit
        // code and is reported as -1.
        run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

    /// Rewrites one key's value in a source file, as a designer's edit would.
    void Edit(const std::string& file, const std::string& key, const std::string& value) const {
        const fs::path path = m_sources.folder() / file;
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        std::string source = text.str();
        // Finds the first place where the key is followed by a colon and exactly one space, so the
        // source must be laid out that way and the key's first occurrence must be the one meant.
        const size_t at = source.find("\"" + key + "\": ");
        // A fatal assertion in a helper only leaves the helper: the test is marked as failed but
        // carries on with the unedited file.
        ASSERT_NE(at, std::string::npos) << key;
        // The 4 stands for two quotes, the colon and the space. For "ball" the value starts 8
        // characters after the opening quote.
        const size_t start = at + key.size() + 4;
        source.replace(start, ValueEnd(source, start) - start, value);
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the next Run reads it.
        std::ofstream(path) << source;
    }

    /// Where the value starting at `start` ends: after its closing bracket, or at the
    /// comma or line end after a plain value.
    static size_t ValueEnd(const std::string& source, size_t start) {
        // Stops at the first closing bracket, so the array must not hold another one. With "[0.5,
        // -4]," the result lies just behind the bracket and the comma stays in the file.
        if (source[start] == '[') return source.find(']', start) + 1;
        return source.find_first_of(",\n", start);
    }

    // Returns the value as it is written, with any quotes or brackets, so it can be handed
    // straight to Edit. The key must be in the file, since its absence is not checked here.
    std::string Value(const std::string& file, const std::string& key) const {
        std::ifstream in(m_sources.folder() / file);
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        const size_t start = source.find("\"" + key + "\": ") + key.size() + 4;
        return source.substr(start, ValueEnd(source, start) - start);
    }

    test::TemporaryFolder m_sources{"tw-level-tool-sources"};
    // Must be declared before m_assets, whose initialiser asks it for its folder. The assets sit
    // one level down, which leaves room beside them for the preview's folder and the dumped state.
    test::TemporaryFolder m_scratch{"tw-level-tool-assets"};
    fs::path m_assets = m_scratch.folder() / "assets";
};

TEST_F(LevelTool, ABuiltCatalogueWithItsRecordedShotsPassesTheCheck) {
    const ToolRun check = Run("check --jobs 2");
    EXPECT_EQ(check.exitStatus, 0) << check.output;
    EXPECT_NE(check.output.find("checked 2 levels, 8 shots"), std::string::npos) << check.output;
}

TEST_F(LevelTool, TheCheckFailsARecordedShotThatMissesAndNamesTheLevel) {
    // The angle recorded as a miss takes the place of the winning one, so the replayed shot is
    // sure to miss.
    Edit("002_bomb.json", "winAngle", Value("002_bomb.json", "missAngle"));
    // Without this build the check would complain about an outdated level file, not about the
    // shot.
    ASSERT_EQ(Run("build").exitStatus, 0);
    const ToolRun check = Run("check --jobs 2");
    EXPECT_EQ(check.exitStatus, 1);
    EXPECT_NE(check.output.find("level 2 ("), std::string::npos) << check.output;
    EXPECT_NE(check.output.find("the recorded shot at"), std::string::npos) << check.output;
    EXPECT_NE(check.output.find("FAILED"), std::string::npos) << check.output;
}

TEST_F(LevelTool, TheCheckJudgesHowTheRecordedShotLooksUnlessToldToSkipIt) {
    // Boosted this hard the chain still falls and the level is won, but its dominoes hop.
    Edit("001_chain.json", "timeScale", "3");
    Edit("001_chain.json", "maxAngleSpeed", "20");
    ASSERT_EQ(Run("build").exitStatus, 0);
    // The message has to name the level, its source file and the domino that rose too high.
    const ToolRun judged = Run("check --jobs 2");
    EXPECT_EQ(judged.exitStatus, 1);
    EXPECT_NE(judged.output.find("level 1 (" + (m_sources.folder() / "001_chain.json").string() +
                                 "): the recorded shot: domino "),
              std::string::npos)
        << judged.output;
    EXPECT_NE(judged.output.find("above where it stood"), std::string::npos) << judged.output;
    // The same build passes once the looks are left out, which shows that the failure above came
    // from them alone and that the shot still wins.
    const ToolRun skipped = Run("check --jobs 2 --skip-feel");
    EXPECT_EQ(skipped.exitStatus, 0) << skipped.output;
}

TEST_F(LevelTool, TheCheckFailsAShotWithoutAResultWithinTheTimeLimitAndNamesItsAngle) {
    // Half a second is too short for any level to decide: every replayed shot is undecided.
    const ToolRun check = Run("check --jobs 2 --time-limit 0.5");
    EXPECT_EQ(check.exitStatus, 1);
    // The source's full path is part of the expected text, so a designer can tell which file to
    // open.
    const std::string recorded =
        "level 1 (" + (m_sources.folder() / "001_chain.json").string() + "): the recorded shot at ";
    EXPECT_NE(check.output.find(recorded), std::string::npos) << check.output;
    EXPECT_NE(check.output.find("ends without a result within the time limit"), std::string::npos) << check.output;
    EXPECT_EQ(check.output.find(" loses"), std::string::npos) << "an undecided shot is no ordinary miss\n"
                                                              << check.output;
}

TEST_F(LevelTool, SolveReportsALossToldWhileTheLevelStillMovesAndIsWonAtRestAsAnError) {
    // A crate sinks slowly (high drag) onto the only domino, long after the shot and
    // after the longest wait the level gives a moving level: the loss is told first.
    std::ofstream(m_assets / "Levels" / "SlowDrop.json") << R"({"name": "SlowDrop", "children": [
  {"name": "Ground", "children": [
    {"template": "Pieces/Floor", "name": "Floor", "position": [0, -0.25, 2], "scale": [8, 0.5, 16]}]},
  {"name": "BallPos", "position": [0, 0, -4]},
  {"name": "Domino", "children": [{"template": "Pieces/Domino", "name": "D0", "position": [3, 0.5, 6]}]},
  {"name": "Crate", "layer": 8, "position": [3, 20, 6.3], "scale": [0.6, 0.6, 0.6], "components": [
    {"type": "BoxCollider", "size": [1, 1, 1]}, {"type": "Rigidbody", "mass": 5, "drag": 10}]},
  {"template": "Pieces/Finish", "name": "Finish"}]})";
    // The level is written straight into the assets and has no source, so it is named by its
    // resource path. A step of 180 degrees tries two angles, 0 and 180.
    const ToolRun solve = Run("solve Levels/SlowDrop --step 180 --jobs 2");
    EXPECT_EQ(solve.exitStatus, 1) << solve.output;
    EXPECT_NE(solve.output.find("Levels/SlowDrop: error: the shot at 0.00 deg is announced lost, yet every domino is "
                                "down once the level is at rest"),
              std::string::npos)
        << solve.output;
    // The audit sums up the same two shots, and both must land in the count of losses with every
    // domino down.
    const ToolRun audit = Run("solve Levels/SlowDrop --audit --step 180 --jobs 2");
    EXPECT_EQ(audit.exitStatus, 1) << audit.output;
    EXPECT_NE(audit.output.find("2 shots, 0 won, 2 lost with every domino down at rest, 0 without a result"),
              std::string::npos)
        << audit.output;
}

TEST_F(LevelTool, TheAuditSweepsEveryLevelAndCountsItsFaults) {
    // Four angles, 90 degrees apart, on two levels make the 8 shots expected in the summary.
    const ToolRun clean = Run("solve --audit --step 90 --jobs 2");
    EXPECT_EQ(clean.exitStatus, 0) << clean.output;
    EXPECT_NE(clean.output.find("All 2 levels: 8 shots in"), std::string::npos) << clean.output;
    EXPECT_NE(clean.output.find("0 lost with every domino down at rest, 0 without a result"), std::string::npos)
        << clean.output;

    // With half a second per shot none of the 8 is decided. All four angles are listed for a
    // level, and both levels count as being at fault.
    const ToolRun rushed = Run("solve --audit --step 90 --jobs 2 --time-limit 0.5");
    EXPECT_EQ(rushed.exitStatus, 1) << rushed.output;
    EXPECT_NE(rushed.output.find("Level 2 (Levels/Level_002): error: no result within the time limit at 0.00, 90.00, "
                                 "180.00, 270.00 deg"),
              std::string::npos)
        << rushed.output;
    EXPECT_NE(rushed.output.find("8 without a result (2 levels at fault)"), std::string::npos) << rushed.output;
}

TEST_F(LevelTool, TheCheckFailsASourceEditedButNotBuilt) {
    // Deliberately not followed by a build: the check has to notice by itself that the level file
    // no longer matches its source, and say which command puts that right.
    Edit("001_chain.json", "ball", "[0.5, -4]");
    const ToolRun check = Run("check --jobs 2");
    EXPECT_EQ(check.exitStatus, 1);
    EXPECT_NE(check.output.find("Level_001.json: differs from what"), std::string::npos) << check.output;
    EXPECT_NE(check.output.find("run tumblewick-levels build"), std::string::npos) << check.output;
}

TEST_F(LevelTool, TheCheckFailsADiamondLaidOnTheChain) {
    // The first level's chain runs straight up the middle: a diamond in it is picked
    // up by a standing domino before any shot.
    const fs::path path = m_sources.folder() / "001_chain.json";
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::string source = text.str();
    // The search text is 11 characters long, so adding 11 lands just behind the opening bracket.
    // The inserted diamond ends in a comma because the chain follows it in the array.
    const size_t pieces = source.find("\"pieces\": [");
    ASSERT_NE(pieces, std::string::npos);
    source.insert(pieces + 11, "\n    {\"type\": \"diamond\", \"at\": [0, 3.0]},");
    std::ofstream(path) << source;
    // The build accepts such a level; only the check, which plays it, finds the fault.
    ASSERT_EQ(Run("build").exitStatus, 0);
    const ToolRun check = Run("check --jobs 2");
    EXPECT_EQ(check.exitStatus, 1);
    EXPECT_NE(check.output.find("level 1 ("), std::string::npos) << check.output;
    EXPECT_NE(check.output.find("taken before the shot"), std::string::npos) << check.output;
}

TEST_F(LevelTool, ABadSourceStopsTheBuildWithItsPlaceAndWritesNothing) {
    const fs::path built = m_assets / "Levels" / "Level_001.json";
    // Taken after the build in SetUp, so any later write to the file would show as a newer time.
    const auto before = fs::last_write_time(built);
    // A string takes the place of the array of coordinates, so the error must name both the file
    // and the "/ball" key.
    Edit("001_chain.json", "ball", "\"low\"");
    Edit("002_bomb.json", "theme", "\"#FF4F9B\"");
    const ToolRun build = Run("build");
    EXPECT_EQ(build.exitStatus, 1);
    EXPECT_NE(build.output.find("001_chain.json:"), std::string::npos) << build.output;
    EXPECT_NE(build.output.find("/ball"), std::string::npos) << build.output;
    EXPECT_NE(build.output.find("nothing written"), std::string::npos) << build.output;
    // An equal time shows that the level file was left alone, not rewritten with the same content.
    EXPECT_EQ(fs::last_write_time(built), before);
}

TEST_F(LevelTool, APreviewPlaysTheOneLevelInTheGame) {
    // What follows the bare "--" is meant for the game, here a short run without a window that
    // leaves its state in a file.
    const ToolRun preview =
        Run("preview 2 -- --headless --frames 30 --dump-state " + (m_scratch.folder() / "state.json").string());
    // Has to be fatal, since a failed run may leave no state file to read.
    ASSERT_EQ(preview.exitStatus, 0) << preview.output;
    std::ifstream state(m_scratch.folder() / "state.json");
    std::stringstream text;
    text << state.rdbuf();
    // The scratch catalogue starts with the level asked for, so the game shows it first.
    EXPECT_NE(text.str().find("\"Level_001\""), std::string::npos);
    // The level asked for is number 2 but is shown as Level_001, so the number alone would not
    // tell it from the first source; the bomb does.
    EXPECT_NE(text.str().find("Bomb_00"), std::string::npos) << "the second source, with its bomb, is the one shown";
}

}  // namespace
}  // namespace tw::levels
