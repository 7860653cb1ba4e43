/*
 * Drives level sources from JSON text to written level files, all inside temporary folders. The
 * parameterised test feeds ReadLevelSource one malformed source at a time and checks that the
 * error starts with the file and line and says what is wrong. The later tests go through a whole
 * folder: listing it in number order, building it with good and bad sources side by side, and
 * writing the result. Most sources come from WithFloor, whose fixed layout is what makes the
 * expected line numbers predictable.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/resources/ResourceError.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/levels/Catalogue.h"
#include "tools/levels/LevelSource.h"

namespace tw::levels {
namespace {

/// A malformed source, the line its error must point at and words the message says.
struct Malformed {
    const char* name;
    std::string text;
    int line;
    const char* says;
};

// A valid floor entry without the enclosing braces, so that another key can follow it in the same
// object.
constexpr const char* kFloor = R"("floors": [{"at": [0, 2], "size": [6, 18]}])";

std::string WithFloor(const std::string& body) { return "{\n  " + std::string(kFloor) + ",\n" + body + "\n}\n"; }

class MalformedSource : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedSource, IsRefusedWithTheFileTheLineAndWhatIsWrong) {
    const Malformed& bad = GetParam();
    test::TemporaryFolder folder("tw-level-source");
    folder.Write("001_bad.json", bad.text);
    const std::string path = folder.path() + "/001_bad.json";
    try {
        ReadLevelSource(path);
        // FAIL returns from the test. An exception of another type is not caught below, so it
        // fails the test as well.
        FAIL() << "accepted:\n" << bad.text;
    } catch (const ResourceError& error) {
        const std::string message = error.what();
        // Searching backwards from position 0 can only match at the very start, so this asks
        // whether the message begins with "path:line:" and not merely contains it.
        EXPECT_EQ(message.rfind(path + ":" + std::to_string(bad.line) + ":", 0), 0u) << message;
        EXPECT_NE(message.find(bad.says), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sources, MalformedSource,
    ::testing::Values(
        Malformed{"BrokenJson", "{\n  \"floors\": [\n    {\"at\": [0, 2],}\n  ]\n}\n", 3, ""},
        Malformed{"UnknownKey", WithFloor(R"(  "wallz": [])"), 3, "wallz"},
        Malformed{"NoFloor", "{\n  \"pieces\": []\n}\n", 1, "at least one floor"},
        Malformed{"WrongKindOfValue", WithFloor(R"(  "ball": "near the bottom")"), 3, "/ball"},
        Malformed{"PieceWithoutType", WithFloor(R"(  "pieces": [{"at": [0, 0]}])"), 3, "needs a \"type\""},
        Malformed{"MisspeltPieceType", WithFloor(R"(  "pieces": [{"type": "chian"}])"), 3, "'chian'"},
        Malformed{"KeyOfAnotherPiece", WithFloor(R"(  "pieces": [{"type": "bomb", "at": [0, 1], "spacing": 0.6}])"), 3,
                  "spacing"},
        Malformed{"CountAndSpacing",
                  WithFloor(R"(  "pieces": [{"type": "chain", "from": [0, 0], "to": [0, 3], "count": 5,)"
                            "\n    \"spacing\": 0.6}]"),

                  3, "either a \"count\" or a \"spacing\""},
        Malformed{"ChainOfOne",
                  WithFloor(R"(  "pieces": [{"type": "chain", "from": [0, 0], "to": [0, 3], "count": 1}])"), 3,
                  "/pieces/0/count: must be at least 2"},
        Malformed{"CurveOfTwoPoints",
                  WithFloor(R"(  "pieces": [{"type": "curve", "points": [[0, 0], [1, 1]], "count": 4}])"), 3,
                  "3 or 4 points"},
        Malformed{"TallPyramid",
                  WithFloor(R"(  "pieces": [{"type": "structure", "rows": 3, "layers": 4, "pyramid": true}])"), 3,
                  "at most 3 layers"},
        Malformed{"TwoDominoColours", WithFloor(R"(  "dominoColors": ["#FFFFFF", "#000000"])"), 3, "three colours"}),
    [](const ::testing::TestParamInfo<Malformed>& param) { return std::string(param.param.name); });

TEST(LevelSources, AreNamedByTheirNumberInPlayOrder) {
    test::TemporaryFolder folder("tw-level-sources");
    const std::string level = WithFloor(R"(  "pieces": [{"type": "domino", "at": [0, 0]}])");
    folder.Write("001_first.json", level);
    folder.Write("002_second.json", level);
    // A file that is not a numbered JSON source must not be counted, which leaves two.
    folder.Write("notes.txt", "not a level");
    EXPECT_EQ(ListLevelSources(folder.path()).size(), 2u);

    // After 001 and 002 the next number has to be 003, so the error must name both the file that
    // was found and the prefix that was expected.
    folder.Write("004_skips_one.json", level);
    try {
        ListLevelSources(folder.path());
        FAIL() << "a gap in the numbers is accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("004_skips_one.json"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("003_"), std::string::npos) << error.what();
    }
}

TEST(LevelCatalogue, BuildsEveryGoodSourceAndNamesEveryBadOne) {
    test::TemporaryFolder sources("tw-level-sources");
    sources.Write("001_good.json",
                  WithFloor(R"(  "pieces": [{"type": "chain", "from": [0, 0], "to": [0, 3], "count": 6}])"));
    sources.Write("002_bad.json", "{\n  \"floors\": 3\n}\n");
    sources.Write("003_good.json", WithFloor(R"(  "pieces": [{"type": "domino", "at": [0, 0]}], "bonus": true)"));
    // A bad source becomes an entry in errors and the build goes on: 003 comes after the bad one
    // and still counts among the two levels.
    const BuiltCatalogue catalogue = BuildCatalogue(sources.path());
    ASSERT_EQ(catalogue.errors.size(), 1u);
    EXPECT_NE(catalogue.errors[0].find("002_bad.json:2:"), std::string::npos) << catalogue.errors[0];
    ASSERT_EQ(catalogue.levels.size(), 2u);
    // The chain asks for a count of 6, and that is the number of dominoes built.
    EXPECT_EQ(catalogue.levels[0].built.dominoes, 6);
    EXPECT_THROW(WriteCatalogue(catalogue, sources.path()), std::logic_error) << "nothing is written with an error";
}

TEST(LevelCatalogue, WrittenFilesMatchTheSourcesUntilASourceChanges) {
    test::TemporaryFolder sources("tw-level-sources");
    test::TemporaryFolder assets("tw-level-assets");
    const std::string chain = R"(  "pieces": [{"type": "chain", "from": [0, 0], "to": [0, 3], "count": 6}])";
    sources.Write("001_chain.json", WithFloor(chain));
    sources.Write("002_chain.json", WithFloor(chain));
    assets.Write("Levels/Level_003.json", "{}");  // left over from a longer catalogue

    // The count is 4 for two levels, so it covers more than the level files themselves. The same
    // call returns 0 further down, so it counts changes and not the size of the catalogue.
    EXPECT_EQ(WriteCatalogue(BuildCatalogue(sources.path()), assets.path()), 4);
    // A level file beyond the last source has to go, or a shortened catalogue would keep its old
    // tail.
    EXPECT_FALSE(std::filesystem::exists(assets.folder() / "Levels/Level_003.json"));
    EXPECT_TRUE(StaleFiles(BuildCatalogue(sources.path()), assets.path()).empty());
    EXPECT_EQ(WriteCatalogue(BuildCatalogue(sources.path()), assets.path()), 0) << "an unchanged build writes nothing";

    // Only the second source changes, so exactly one file may be stale; the first level must still
    // match what is on disk.
    sources.Write("002_chain.json", WithFloor(R"(  "pieces": [{"type": "domino", "at": [1, 0]}])"));
    const std::vector<std::string> stale = StaleFiles(BuildCatalogue(sources.path()), assets.path());
    ASSERT_EQ(stale.size(), 1u);
    EXPECT_NE(stale[0].find("Level_002.json"), std::string::npos) << stale[0];
}

}  // namespace
}  // namespace tw::levels
