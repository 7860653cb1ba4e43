/*
 * Turns a level source into the JSON template the game loads plus its one-line catalogue entry,
 * and lists source files in play order. BuildLevel walks the pieces once: LayPiece supplies the
 * placements of domino pieces, while crates and pickups are recognised beside it and placed
 * directly. The objects are ordered JSON values, so members appear in the text in the order they
 * are inserted here. LayDominoes makes the same walk without writing JSON. CatalogueText only
 * joins entries that BuildLevel has already formatted.
 */
#include "tools/levels/LevelBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "game/core/Layers.h"
#include "tools/levels/Arrangements.h"
#include "tools/levels/LevelJson.h"

namespace tw::levels {

namespace {

using Json = nlohmann::ordered_json;

/// Millimetres are plenty, and rounding keeps the built files stable and short.
double Rounded(float value) {
    // Widening to double comes first, so the result is the double nearest the decimal: 0.1f widens
    // to about 0.1000000015, rounds to 100 thousandths and is written as 0.1.
    const double rounded = std::round(static_cast<double>(value) * 1000.0) / 1000.0;
    // A small negative such as -0.0004 rounds to -0.0, which compares equal to 0.0 but would be
    // written with its sign, so plain zero is returned instead.
    return rounded == 0.0 ? 0.0 : rounded;
}

Json Triple(float x, float y, float z) { return Json::array({Rounded(x), Rounded(y), Rounded(z)}); }
Json Triple(const Vector3& v) { return Triple(v.x, v.y, v.z); }

std::string Hex(const Color& color) {
    // Clamping keeps each byte within 0..255 and therefore within two hex digits. For kCream,
    // 0.953 * 255 = 243.0 gives F3 and 0.863 * 255 = 220.1 gives DC, so the text is "#FFF3DC".
    auto byte = [](float channel) { return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); };
    // Eight characters hold the hash sign, six digits and the terminator exactly.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b));
    return text;
}

const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kCream{1.0f, 0.953f, 0.863f, 1.0f};

// Builds one box whose collider size stays 1 by 1 by 1; the real dimensions are carried by the
// object's scale alone, so a change of size belongs there. The castShadows and rotation members
// are written only when they differ from shadows on and no yaw.
Json Box(const std::string& name, const Vector3& centre, const Vector3& size, float yaw, const Color& color,
         double glossiness, bool shadows, double friction, double bounciness) {
    Json renderer = {{"type", "MeshRenderer"}, {"mesh", "RoundedBox"}};
    if (!shadows) renderer["castShadows"] = false;
    renderer["material"] = {{"shader", "Lit"}, {"color", Hex(color)}, {"glossiness", glossiness}};
    Json object = {{"name", name}, {"layer", game::kDefaultLayer}, {"position", Triple(centre)}};
    if (yaw != 0.0f) object["rotation"] = Triple(0.0f, yaw, 0.0f);
    object["scale"] = Triple(size);
    object["components"] = Json::array({renderer,
                                        {{"type", "BoxCollider"},
                                         {"size", Json::array({1, 1, 1})},
                                         {"material", {{"friction", friction}, {"bounciness", bounciness}}}}});
    return object;
}

// The width comes from `digits` and pads without cutting: index 7 with three digits ends in
// "_007", while 1234 ends in "_1234". The whole name is cut at 31 characters.
std::string Numbered(const char* prefix, size_t index, int digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%s_%0*zu", prefix, digits, index);
    return text;
}

Json Ground(const LevelSource& source) {
    // Colours the source leaves out are mixed from the theme towards white, the floor further than
    // the walls, so the floor comes out paler.
    const Color floorColor = source.floorColor.value_or(Lerp(source.theme, kWhite, 0.62f));
    const Color wallColor = source.wallColor.value_or(Lerp(source.theme, kWhite, 0.22f));
    Json children = Json::array();
    for (size_t i = 0; i < source.floors.size(); ++i) {
        const FloorSource& floor = source.floors[i];
        // A floor is given by its upper surface, so the box centre lies half the depth below it:
        // top 0 and depth 0.5 put the centre at y = -0.25. The 2D y of a source position becomes
        // world z.
        children.push_back(Box(source.floors.size() == 1 ? "Floor" : Numbered("Floor", i, 2),
                               {floor.at.x, floor.top - floor.depth / 2.0f, floor.at.y},
                               {floor.size.x, floor.depth, floor.size.y}, 0.0f, floorColor, 0.05, false, 0.6, 0.0));
    }
    for (size_t i = 0; i < source.walls.size(); ++i) {
        const WallSource& wall = source.walls[i];
        // A wall runs between two points on the ground, and its length goes into the box's z size.
        // From (0, 0) to (0, 4) the centre is at x 0, z 2 and the length is 4; AngleOf then
        // supplies the yaw that turns the box along the wall.
        const Vector2 middle = (wall.from + wall.to) * 0.5f;
        const float length = glm::length(wall.to - wall.from);
        children.push_back(Box(Numbered("Wall", i, 2), {middle.x, wall.base + wall.height / 2.0f, middle.y},
                               {wall.thickness, wall.height, length}, AngleOf(wall.to - wall.from), wallColor, 0.15,
                               true, 0.4, 0.3));
    }
    return {{"name", "Ground"}, {"children", children}};
}

Json DominoColours(const LevelSource& source) {
    // By default the dominoes fade from cream to the theme's complementary colour.
    const Color& theme = source.theme;
    // The complement is pulled a quarter of the way back to the theme: a channel of 0.8 has the
    // complement 0.2 and ends at 0.35.
    const Color fallen = Lerp(Color{1.0f - theme.r, 1.0f - theme.g, 1.0f - theme.b, 1.0f}, theme, 0.25f);
    const std::vector<Color> colors = source.dominoColors.empty()
                                          ? std::vector<Color>{kCream, Lerp(kCream, fallen, 0.55f), fallen}
                                          : source.dominoColors;
    Json gradient = Json::array();
    for (size_t i = 0; i < colors.size(); ++i) {
        // Times are spread evenly from 0 to 1, so the three default colours land at 0, 0.5 and 1.
        gradient.push_back(
            {{"time", static_cast<double>(i) / static_cast<double>(colors.size() - 1)}, {"color", Hex(colors[i])}});
    }
    return {{"type", "DominoGradient"}, {"StandingColor", Hex(colors.front())}, {"Gradient", gradient}};
}

// Crates and pickups match none of these kinds and give an empty list, which lets callers loop
// over every piece without filtering first. A new kind of domino piece has to be added here to be
// laid at all.
std::vector<Placement> LayPiece(const PieceSource& piece) {
    if (const auto* domino = std::get_if<SingleDomino>(&piece)) return LayDomino(*domino);
    if (const auto* chain = std::get_if<DominoChain>(&piece)) return LayChain(*chain);
    if (const auto* curve = std::get_if<DominoCurve>(&piece)) return LayCurve(*curve);
    if (const auto* structure = std::get_if<DominoStructure>(&piece)) return LayStructure(*structure);
    if (const auto* wall = std::get_if<DominoWall>(&piece)) return LayWall(*wall);
    return {};
}

Json PieceAt(const char* templateName, const std::string& name, const Vector3& position) {
    return {{"template", templateName}, {"name", name}, {"position", Triple(position)}};
}

// The diamond case leaves the switch for the final return, which also answers for a value outside
// the enum. PickupHeight is built the same way.
const char* PickupTemplate(PickupKind kind) {
    switch (kind) {
        case PickupKind::Bomb: return "Pieces/Bomb";
        case PickupKind::Key: return "Pieces/Key";
        case PickupKind::Diamond: break;
    }
    return "Pieces/Diamond";
}

/// How high each pickup floats over the floor it stands on.
float PickupHeight(PickupKind kind) {
    switch (kind) {
        case PickupKind::Bomb: return 0.4f;
        case PickupKind::Key: return 0.55f;
        case PickupKind::Diamond: break;
    }
    return 0.6f;
}

}  // namespace

// The order matches the dominoes in the template, but crates are absent here although BuildLevel
// puts them in the same array. An index into this list is therefore not an index into that array
// once a crate comes earlier.
std::vector<Placement> LayDominoes(const LevelSource& source) {
    std::vector<Placement> placements;
    for (const PieceSource& piece : source.pieces) {
        for (const Placement& placement : LayPiece(piece)) placements.push_back(placement);
    }
    return placements;
}

std::string LevelResourceName(int number) { return "Levels/" + Numbered("Level", static_cast<size_t>(number), 3); }

BuiltLevel BuildLevel(const LevelSource& source, int number) {
    BuiltLevel built;
    built.number = number;
    // LevelResourceName pads to the same three digits; the two must agree, or the catalogue would
    // name a template that does not exist.
    built.name = Numbered("Level", static_cast<size_t>(number), 3);

    Json dominoes = Json::array();
    Json pickups = Json::array();
    size_t crates = 0;
    size_t counts[3] = {0, 0, 0};
    for (const PieceSource& piece : source.pieces) {
        for (const Placement& placement : LayPiece(piece)) {
            // The number is the array's current size, crates included: after Domino_000 and
            // Crate_00 the next domino is Domino_002. Names stay unique but may skip numbers.
            Json domino = PieceAt("Pieces/Domino", Numbered("Domino", dominoes.size(), 3), placement.position);
            // A standing domino with no facing gets no rotation member; a lying one is tipped by
            // 90 about x.
            if (placement.lying || placement.facing != 0.0f) {
                domino["rotation"] = Triple(placement.lying ? 90.0f : 0.0f, placement.facing, 0.0f);
            }
            // The written scale is the finished size, the domino's standard dimensions times the
            // factor, and not the factor itself.
            if (placement.scale != Vector3{1.0f}) {
                domino["scale"] = Triple(Vector3{kDominoWidth, kDominoHeight, kDominoThickness} * placement.scale);
            }
            dominoes.push_back(domino);
        }
        if (const auto* crate = std::get_if<Crate>(&piece)) {
            dominoes.push_back(PieceAt("Pieces/Crate", Numbered("Crate", crates++, 2),
                                       {crate->at.x, crate->top + 0.25f, crate->at.y}));
        }
        if (const auto* pickup = std::get_if<Pickup>(&piece)) {
            // Both this table and `counts` are indexed by the enum's value, so the names must
            // follow the order of PickupKind, and a new kind needs a place in each.
            static const char* const kNames[] = {"Bomb", "Diamond", "Key"};
            const auto kind = static_cast<size_t>(pickup->kind);
            pickups.push_back(PieceAt(PickupTemplate(pickup->kind), Numbered(kNames[kind], counts[kind]++, 2),
                                      {pickup->at.x, pickup->top + PickupHeight(pickup->kind), pickup->at.y}));
        }
    }
    // Crates share the array and are counted too.
    built.dominoes = static_cast<int>(dominoes.size());

    Json children = Json::array();
    children.push_back(Ground(source));
    children.push_back({{"name", "BallPos"}, {"position", Triple(source.ball.x, 0.0f, source.ball.y)}});
    children.push_back(
        {{"name", "Domino"}, {"components", Json::array({DominoColours(source)})}, {"children", dominoes}});
    children.push_back({{"name", "Pickups"}, {"children", pickups}});
    children.push_back({{"template", "Pieces/Finish"}, {"name", "Finish"}});
    if (!source.guide.empty()) {
        Json points = Json::array();
        for (size_t i = 0; i < source.guide.size(); ++i) {
            points.push_back(
                {{"name", Numbered("Point", i, 1)}, {"position", Triple(source.guide[i].x, 0.0f, source.guide[i].y)}});
        }
        children.push_back({{"name", "GuidePoint"}, {"children", points}});
    }
    const Json level = {{"name", built.name}, {"children", children}};
    built.templateText = FormatReadableJson(level);

    // LevelSetting reads these values back under the same keys, so a key renamed here has to be
    // renamed there as well.
    Json entry = {{"m_LevelObj", LevelResourceName(number)},
                  {"m_ThemeColor", Hex(source.theme)},
                  {"m_ThemeBG", source.background},
                  {"TimeScale", Rounded(source.timeScale)},
                  {"MaxAngleSpeed", Rounded(source.maxAngleSpeed)},
                  {"WinTitle", source.winTitle},
                  {"IsBonusLevel", source.bonus}};
    built.catalogueEntry = FormatOneLine(entry);
    return built;
}

std::string CatalogueText(const std::vector<BuiltLevel>& levels) {
    std::string text = "{\n  \"levels\": [\n";
    for (size_t i = 0; i < levels.size(); ++i) {
        text += "    " + levels[i].catalogueEntry + (i + 1 < levels.size() ? ",\n" : "\n");
    }
    return text + "  ]\n}\n";
}

std::vector<std::string> ListLevelSources(const std::string& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // If the folder cannot be opened, the iterator starts at its end, the loop does nothing, and
    // the test after it throws.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    if (error) throw std::runtime_error(folder + ": " + error.message());
    // Directory order is unspecified, and the check below derives each expected number from the
    // position in the list, so sorting must come first.
    std::sort(files.begin(), files.end());
    std::vector<std::string> sources;
    for (const std::filesystem::path& file : files) {
        const std::string name = file.filename().string();
        // A first non-digit at position 3 means exactly three leading digits, as in
        // "012_bank.json". That test runs first, so name[3] exists and stoi has digits to read.
        const size_t digits = name.find_first_not_of("0123456789");
        // Counting accepted files catches duplicates as well as gaps: a second file numbered 002
        // is compared with 3 and refused.
        const int expected = static_cast<int>(sources.size()) + 1;
        if (digits != 3 || name[3] != '_' || std::stoi(name.substr(0, 3)) != expected) {
            char wanted[16];
            std::snprintf(wanted, sizeof wanted, "%03d", expected);
            throw std::runtime_error(file.generic_string() +
                                     ": level sources are named by their number in play order (" + wanted +
                                     "_a_few_words.json is next)");
        }
        sources.push_back(file.generic_string());
    }
    return sources;
}

}  // namespace tw::levels
