/*
 * Feeds malformed files and bad names to the loaders and compares the start of the error text.
 * Each row of kCases becomes one test, which loads the name twice: the Try variant hands the error
 * back, the plain variant returns null and logs it. Both texts must agree, so a changed message
 * needs its row changed as well. Two further tests call the loaders directly, without capturing
 * the log, for files given by path and for template cycles.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "TestComponents.h"

namespace tw::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

/// A field whose reader fails in its own way, not through PropertyReader.
struct Taste {};
// Found by argument-dependent lookup through Taste. It throws whatever the input, so that the
// loader has to turn a foreign exception into an ordinary error with a place.
void ReadField(const PropertyReader&, std::string_view, Taste&) { throw std::runtime_error("no settings suit me"); }

// Registered by LoadErrorTest for the Bad/Throws row, whose expected text joins the place, the
// type name Fussy and the exception's message.
class Fussy : public Component {
    TW_COMPONENT(Fussy)
    Taste taste;
    template <class Field>
    static void ListFields(Field& field) {
        field("taste", &Fussy::taste);
    }
};

/// A configuration asset that asks for something only templates can give.
struct WithReference {
    Handle<GameObject> target;
    // ReadObject is the call that the Bad/ConfigReference row expects to fail, since a
    // configuration has no object tree to look in.
    void Read(const PropertyReader& properties) { properties.ReadObject("target", target); }
};

// Picks the pair of loaders a row goes through; the two configuration kinds differ in the type
// that is read.
enum class Kind { Template, Config, ConfigWithReference };

struct Case {
    const char* name;
    Kind kind;
    /// The error, from its start; the data folder is written as '@'.
    std::string expected;
};

// GoogleTest finds this by its name and signature and prints the resource name in failures,
// instead of the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) { *out << '"' << c.name << '"'; }

// Replaces each '@', not just a leading one, because messages about nested templates can name two
// files. '@/Nope.json: no such file' becomes the data folder followed by '/Nope.json: no such
// file'.
std::string Expand(const std::string& pattern) {
    std::string expanded;
    for (const char c : pattern) {
        if (c == '@') {
            expanded += TW_TEST_DATA_DIR;
        } else {
            expanded += c;
        }
    }
    return expanded;
}

class LoadErrorTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        UseTestData();
        // The comma expression turns the call into a value for the static, so Fussy is registered
        // once per process, however many rows run. Registering a type again logs a warning, and
        // doing it here, ahead of the sink, keeps registration out of m_log.
        static const bool registered = (ComponentRegistry::Register<Fussy>(), true);
        (void)registered;
        Resources::UnloadAll();
        Log::SetSink([this](std::string_view level, std::string_view message) {
            m_log.push_back(std::string(level) + ": " + std::string(message));
        });
    }
    void TearDown() override { Log::SetSink(nullptr); }

    std::vector<std::string> m_log;
};

// Every row must fail. The error is copied out of each typed result because the result ends with
// its case block, while the checks below are shared by the three kinds.
TEST_P(LoadErrorTest, GivesOneErrorNamingTheFileAndThePlace) {
    const Case& c = GetParam();
    std::string error;
    bool loaded = false;
    switch (c.kind) {
        case Kind::Template: {
            Result<const Template*> result = Resources::TryLoadTemplate(c.name);
            loaded = result.ok();
            if (!loaded) error = result.error();
            // The second load runs the same failure through the logging variant. Its log line is
            // compared with error further down, which also shows that the first attempt left
            // nothing behind to change the outcome.
            EXPECT_EQ(Resources::LoadTemplate(c.name), nullptr);
            break;
        }
        case Kind::Config: {
            Result<const GameSettings*> result = Resources::TryLoadConfig<GameSettings>(c.name);
            loaded = result.ok();
            if (!loaded) error = result.error();
            EXPECT_EQ(Resources::LoadConfig<GameSettings>(c.name), nullptr);
            break;
        }
        case Kind::ConfigWithReference: {
            Result<const WithReference*> result = Resources::TryLoadConfig<WithReference>(c.name);
            loaded = result.ok();
            if (!loaded) error = result.error();
            EXPECT_EQ(Resources::LoadConfig<WithReference>(c.name), nullptr);
            break;
        }
    }
    EXPECT_FALSE(loaded);
    // Only the start is compared, so a row may leave out the tail, such as the rest of a parser's
    // message.
    EXPECT_THAT(error, StartsWith(Expand(c.expected)));
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    ASSERT_EQ(m_log.size(), 1u) << "the logging variant logs it once";
    EXPECT_EQ(m_log[0], "error: " + error);
}

const Case kCases[] = {
    {"Bad/Syntax", Kind::Template,
     "@/Bad/Syntax.json:4:3: syntax error while parsing object - unexpected string literal"},
    {"Bad/Truncated", Kind::Template,
     "@/Bad/Truncated.json:4:1: syntax error while parsing value - unexpected end of input"},
    {"Bad/Empty", Kind::Template, "@/Bad/Empty.json:1:1: syntax error while parsing value - unexpected end of input"},
    {"Bad/TooDeep", Kind::Template, "@/Bad/TooDeep.json:1:214: nesting deeper than 200 levels"},
    {"Bad/UnknownComponent", Kind::Template,
     "@/Bad/UnknownComponent.json:4:5: /components/1: unknown component type 'Spiner' (did you mean 'Spinner'?)"},
    {"Bad/UnknownProperty", Kind::Template,
     "@/Bad/UnknownProperty.json:4:7: /components/0/sped: 'sped' is not a property of Spinner (did you mean "
     "'speed'?)"},
    {"Bad/ChildTypo", Kind::Template,
     "@/Bad/ChildTypo.json:3:48: /components/0/limits/hihg: 'hihg' is not a property of Counter (did you mean "
     "'high'?)"},
    {"Bad/NoType", Kind::Template, "@/Bad/NoType.json:1:19: /components/0: a component needs a \"type\""},
    {"Bad/UnknownKey", Kind::Template,
     "@/Bad/UnknownKey.json:3:23: /children/0/positon: unknown key 'positon' (did you mean 'position'?); allowed: "
     "name, tag"},
    {"Bad/WrongKind", Kind::Template,
     "@/Bad/WrongKind.json:2:40: /components/0/speed: expected a number, got a string \"fast\""},
    {"Bad/WrongElement", Kind::Template,
     "@/Bad/WrongElement.json:2:53: /components/0/steps/1: expected a whole number, got the number 2.5"},
    {"Bad/BadEnum", Kind::Template,
     "@/Bad/BadEnum.json:2:40: /components/0/mode: unknown value 'Wobble'; allowed: Steady, Bounce, Wobbly"},
    {"Bad/BadColour", Kind::Template,
     "@/Bad/BadColour.json:2:49: /components/0/tint/0: colour channels are 0..1, got 255"},
    {"Bad/MissingNested", Kind::Template,
     "@/Bad/MissingNested.json:4:7: /children/1/template: no template 'Pieces/Nothing' (@/Pieces/Nothing.json: no "
     "such file)"},
    {"Bad/CycleA", Kind::Template,
     "@/Bad/CycleB.json:3:7: /children/0/template: template cycle: Bad/CycleA -> Bad/CycleB -> Bad/CycleA (in "
     "template 'Bad/CycleB' used at @/Bad/CycleA.json:2:19: /children/0/template)"},
    {"Bad/BadReference", Kind::Template,
     "@/Bad/BadReference.json:4:40: /components/0/target: no object at 'Track/Nowhere' below the root 'Holder'"},
    {"Bad/DuplicateKey", Kind::Template,
     "@/Bad/DuplicateKey.json:3:52: /components/0/speed: key 'speed' given twice in the same object"},
    {"Bad/LayerRange", Kind::Template, "@/Bad/LayerRange.json:1:3: /layer: a layer is 0 to 31, got 40"},
    {"Bad/NestedFault", Kind::Template,
     "@/Bad/WrongKind.json:2:40: /components/0/speed: expected a number, got a string \"fast\" (in template "
     "'Bad/WrongKind' used at @/Bad/NestedFault.json:2:19: /children/0/template)"},
    {"Bad/TemplateChildComponents", Kind::Template,
     "@/Bad/TemplateChildComponents.json:2:48: /children/0/components: a copy of another template takes no "
     "components of its own"},
    {"Bad/NotAnObject", Kind::Template,
     "@/Bad/NotAnObject.json:1:1: expected an object describing the template's root, got an array of 3"},
    {"Bad/Throws", Kind::Template,
     "@/Bad/Throws.json:2:19: /components/0: Fussy could not read its properties: no settings suit me"},
    {"Nope", Kind::Template, "@/Nope.json: no such file"},
    {"Level/Board.json", Kind::Template,
     "@/Level/Board.json.json: no such file (resource names leave out the .json extension)"},
    {"../outside", Kind::Template, "resource name '../outside' leaves the assets folder"},
    {"Pieces/../Level/Board", Kind::Template, "resource name 'Pieces/../Level/Board' leaves the assets folder"},
    {"/etc/passwd", Kind::Template, "resource name '/etc/passwd' is absolute"},
    {"Pieces\\Domino", Kind::Template, "resource name 'Pieces\\Domino' contains '\\'"},
    {"Pieces//Domino", Kind::Template, "resource name 'Pieces//Domino' has an empty or '.' part"},
    {"", Kind::Template, "the resource name is empty"},
    {"Bad/ConfigTypo", Kind::Config,
     "@/Bad/ConfigTypo.json:3:3: /musicVolum: 'musicVolum' is not a property of Bad/ConfigTypo (did you mean "
     "'musicVolume'?)"},
    {"Bad/ConfigWrongKind", Kind::Config,
     "@/Bad/ConfigWrongKind.json:2:17: /levels/1: expected a whole number, got a string \"two\""},
    {"../Game Setting", Kind::Config, "resource name '../Game Setting' leaves the assets folder"},
    {"Bad/ConfigReference", Kind::ConfigWithReference,
     "@/Bad/ConfigReference.json:1:3: /target: object references are possible only in templates"},
};

// GoogleTest wants unique names made of letters, digits and underscores. The index keeps them
// unique: 'Pieces\Domino' and 'Pieces//Domino' both shrink to PiecesDomino and become
// 27_PiecesDomino and 28_PiecesDomino. The empty name gives 29_.
INSTANTIATE_TEST_SUITE_P(Malformed, LoadErrorTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             std::string name;
                             for (const char c : std::string(param.param.name)) {
                                 // isalnum is undefined for most negative values, which a plain
                                 // char can hold, hence the cast.
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             }
                             return std::to_string(param.index) + "_" + name;
                         });

// Full paths are passed, so the test sets no resource root.
TEST(LoadError, AConfigFileOutsideTheResourcesGivesItsFaultBackRatherThanThrowing) {
    struct FileCase {
        std::string path;
        std::string expected;
    };
    const FileCase cases[] = {
        {Expand("@/Bad/ConfigWrongKind.json"),
         Expand("@/Bad/ConfigWrongKind.json:2:17: /levels/1: expected a whole number, got a string \"two\"")},
        {Expand("@/Bad/ConfigTypo.json"), Expand("@/Bad/ConfigTypo.json:3:3: /musicVolum: 'musicVolum' is not")},
        {Expand("@/Bad/Nothing.json"), Expand("@/Bad/Nothing.json: no such file")},
    };
    for (const FileCase& c : cases) {
        const Result<std::shared_ptr<const GameSettings>> read = Resources::ReadConfigFile<GameSettings>(c.path);
        ASSERT_FALSE(read) << c.path;
        EXPECT_THAT(read.error(), StartsWith(c.expected));
    }
    const Result<std::shared_ptr<const GameSettings>> good =
        Resources::ReadConfigFile<GameSettings>(Expand("@/Game Setting.json"));
    ASSERT_TRUE(good) << good.error();
    EXPECT_EQ((*good)->difficulty, Difficulty::Hard);
    EXPECT_EQ((*good)->lives, 3) << "an absent key keeps its default";
}

TEST(LoadError, AFailedLoadLeavesNothingHalfBuilt) {
    UseTestData();
    Resources::UnloadAll();
    // The cycle failed part-way through both files; each loads cleanly as a failure again.
    EXPECT_FALSE(Resources::TryLoadTemplate("Bad/CycleA"));
    // The second call starts at the other end of the same cycle. A mark left over from the first,
    // failed load would show up as a chain that starts elsewhere than Bad/CycleB.
    const Result<const Template*> cycle = Resources::TryLoadTemplate("Bad/CycleB");
    ASSERT_FALSE(cycle);
    EXPECT_THAT(cycle.error(), HasSubstr("template cycle: Bad/CycleB -> Bad/CycleA -> Bad/CycleB"));
    // A good template next to failed ones is unaffected.
    EXPECT_TRUE(Resources::TryLoadTemplate("Level/Board"));
}

}  // namespace
}  // namespace tw::test
