/*
 * Turns one level's JSON into a LevelSource and rejects values that can't be laid out.
 * ReadLevelSource has Resources parse the file, which hands the properties to LevelSource::Read;
 * that reads the plain settings first, then passes each element of the three lists to ReadFloor,
 * ReadWall or ReadPiece. Each reader fills a struct that starts with its defaults, then checks it
 * and reports a bad value through PropertyReader::Fail under the key at fault. Chains and curves
 * share DominoCount::Read for their count or spacing.
 */
#include "tools/levels/LevelSource.h"

#include "engine/resources/PropertyReader.h"
#include "engine/resources/ResourceError.h"
#include "engine/resources/Resources.h"

namespace tw::levels {

namespace {

// The names in kPieceTypes stand in the order of these enumerators, and ReadEnum gets only the
// names, so add or move an entry in both lists together.
enum class PieceType { Domino, Chain, Curve, Structure, Wall, Crate, Bomb, Diamond, Key };
const std::vector<std::string_view> kPieceTypes = {"domino", "chain", "curve",   "structure", "wall",
                                                   "crate",  "bomb",  "diamond", "key"};

// Written as a negated comparison so that NaN fails too; `value <= 0` would let it through.
void RequirePositive(const PropertyReader& properties, std::string_view key, float value) {
    if (!(value > 0.0f)) properties.Fail(key, "must be greater than 0");
}

void RequireAtLeast(const PropertyReader& properties, std::string_view key, int value, int least) {
    if (value < least) properties.Fail(key, "must be at least " + std::to_string(least));
}

FloorSource ReadFloor(const PropertyReader& properties) {
    FloorSource floor;
    properties.Read("at", floor.at);
    properties.Read("size", floor.size);
    properties.Read("top", floor.top);
    properties.Read("depth", floor.depth);
    if (!(floor.size.x > 0.0f && floor.size.y > 0.0f)) properties.Fail("size", "both sides must be greater than 0");
    RequirePositive(properties, "depth", floor.depth);
    return floor;
}

WallSource ReadWall(const PropertyReader& properties) {
    WallSource wall;
    properties.Read("from", wall.from);
    properties.Read("to", wall.to);
    properties.Read("height", wall.height);
    properties.Read("thickness", wall.thickness);
    properties.Read("base", wall.base);
    // Compares the length, not the points, so a sliver fails as well: from [0, 0] to [0.006,
    // 0.006] is about 0.0085 long and is refused.
    if (glm::length(wall.to - wall.from) < 0.01f) properties.Fail("to", "a wall needs two different ends");
    RequirePositive(properties, "height", wall.height);
    RequirePositive(properties, "thickness", wall.thickness);
    return wall;
}

PieceSource ReadPiece(const PropertyReader& properties) {
    PieceType type = PieceType::Domino;
    // `type` already holds Domino at this point, so a missing key needs its own check rather than
    // relying on the value.
    if (!properties.Has("type")) properties.Fail("", "a piece needs a \"type\"");
    properties.ReadEnum("type", type, kPieceTypes);
    switch (type) {
        case PieceType::Domino: {
            SingleDomino domino;
            properties.Read("at", domino.at);
            properties.Read("facing", domino.facing);
            properties.Read("size", domino.size);
            properties.Read("top", domino.top);
            RequirePositive(properties, "size", domino.size);
            return domino;
        }
        case PieceType::Chain: {
            DominoChain chain;
            properties.Read("from", chain.from);
            properties.Read("to", chain.to);
            properties.Read("top", chain.top);
            chain.dominoes.Read(properties);
            if (glm::length(chain.to - chain.from) < 0.01f) properties.Fail("to", "a chain needs two different ends");
            return chain;
        }
        case PieceType::Curve: {
            DominoCurve curve;
            // The presence of "points" picks the form, not its contents. An empty list therefore
            // fails the size check below, which matters because IsArc() takes an empty `points`
            // for an arc.
            const bool bezier = properties.Has("points");
            if (bezier) {
                properties.Read("points", curve.points);
                if (curve.points.size() != 3 && curve.points.size() != 4) {
                    properties.Fail("points", "a Bézier curve takes 3 or 4 points");
                }
            } else {
                properties.Read("centre", curve.centre);
                properties.Read("radius", curve.radius);
                properties.Read("start", curve.start);
                properties.Read("end", curve.end);
                RequirePositive(properties, "radius", curve.radius);
                // Only equal numbers are refused: 0 to 360 passes although both angles point the
                // same way.
                if (curve.start == curve.end) properties.Fail("end", "an arc needs different start and end angles");
            }
            properties.Read("top", curve.top);
            curve.dominoes.Read(properties);
            return curve;
        }
        case PieceType::Structure: {
            DominoStructure structure;
            properties.Read("at", structure.at);
            properties.Read("facing", structure.facing);
            properties.Read("rows", structure.rows);
            properties.Read("columns", structure.columns);
            properties.Read("layers", structure.layers);
            properties.Read("pyramid", structure.pyramid);
            properties.Read("spacing", structure.spacing);
            properties.Read("top", structure.top);
            RequireAtLeast(properties, "rows", structure.rows, 1);
            RequireAtLeast(properties, "columns", structure.columns, 1);
            RequireAtLeast(properties, "layers", structure.layers, 1);
            RequirePositive(properties, "spacing", structure.spacing);
            // Each pyramid layer has one row fewer than the one below: 3 rows give layers of 3, 2
            // and 1, and a fourth would have none. Plain stacks have no such limit.
            if (structure.pyramid && structure.layers > structure.rows) {
                properties.Fail("layers", "a pyramid of " + std::to_string(structure.rows) + " rows has at most " +
                                              std::to_string(structure.rows) + " layers");
            }
            return structure;
        }
        case PieceType::Wall: {
            DominoWall wall;
            properties.Read("at", wall.at);
            properties.Read("facing", wall.facing);
            properties.Read("columns", wall.columns);
            properties.Read("layers", wall.layers);
            properties.Read("top", wall.top);
            RequireAtLeast(properties, "columns", wall.columns, 1);
            RequireAtLeast(properties, "layers", wall.layers, 1);
            return wall;
        }
        case PieceType::Crate: {
            Crate crate;
            properties.Read("at", crate.at);
            properties.Read("top", crate.top);
            return crate;
        }
        // The three pickups differ only in kind, so they leave the switch and share the code after
        // it.
        case PieceType::Bomb:
        case PieceType::Diamond:
        case PieceType::Key: break;
    }
    Pickup pickup;
    // Every other type has returned by now, so what is neither a bomb nor a key is a diamond.
    pickup.kind = type == PieceType::Bomb  ? PickupKind::Bomb
                  : type == PieceType::Key ? PickupKind::Key
                                           : PickupKind::Diamond;
    properties.Read("at", pickup.at);
    properties.Read("top", pickup.top);
    return pickup;
}

}  // namespace

void DominoCount::Read(const PropertyReader& properties) {
    properties.Read("count", count);
    properties.Read("spacing", spacing);
    // Equal answers mean both keys or neither, and both cases are refused: exactly one of them
    // must set the layout.
    if (properties.Has("count") == properties.Has("spacing")) {
        properties.Fail("", "give the dominoes either a \"count\" or a \"spacing\"");
    }
    // Only the key that was given is checked, since the other field still holds 0 and would fail
    // its own check. Two is the least count because the dominoes spread from end to end.
    if (properties.Has("count")) RequireAtLeast(properties, "count", count, 2);
    if (properties.Has("spacing")) RequirePositive(properties, "spacing", spacing);
}

void LevelSource::Read(const PropertyReader& properties) {
    properties.Read("note", note);
    properties.Read("theme", theme);
    properties.Read("background", background);
    // The optional is filled only when its key is there; calling emplace() regardless would make a
    // missing colour look like a chosen one. The two angles below follow the same rule.
    if (properties.Has("floorColor")) properties.Read("floorColor", floorColor.emplace());
    if (properties.Has("wallColor")) properties.Read("wallColor", wallColor.emplace());
    properties.Read("dominoColors", dominoColors);
    // A level without the key keeps an empty list and passes, but a key with an empty list fails.
    if (properties.Has("dominoColors") && dominoColors.size() != 3) {
        properties.Fail("dominoColors", "give three colours: standing, halfway and fallen");
    }
    properties.Read("timeScale", timeScale);
    properties.Read("maxAngleSpeed", maxAngleSpeed);
    properties.Read("winTitle", winTitle);
    properties.Read("bonus", bonus);
    properties.Read("ball", ball);
    properties.Read("guide", guide);
    // No points means no guide, so only a single point is refused.
    if (guide.size() == 1) properties.Fail("guide", "the guide's path needs at least two points");
    if (properties.Has("winAngle")) properties.Read("winAngle", winAngle.emplace());
    if (properties.Has("missAngle")) properties.Read("missAngle", missAngle.emplace());
    for (const PropertyReader& floor : properties.Elements("floors")) floors.push_back(ReadFloor(floor));
    for (const PropertyReader& wall : properties.Elements("walls")) walls.push_back(ReadWall(wall));
    for (const PropertyReader& piece : properties.Elements("pieces")) pieces.push_back(ReadPiece(piece));
    if (floors.empty()) properties.Fail("floors", "a level needs at least one floor");
}

std::shared_ptr<const LevelSource> ReadLevelSource(const std::string& path) {
    Result<std::shared_ptr<const LevelSource>> read = Resources::ReadConfigFile<LevelSource>(path);
    if (!read) throw ResourceError(read.error());
    // The object read is shared and const, so a copy is made to record the path in. The first `*`
    // opens the Result, the second the shared pointer; the error check above has to come first.
    auto source = std::make_shared<LevelSource>(**read);
    source->path = path;
    return source;
}

}  // namespace tw::levels
