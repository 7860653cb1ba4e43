/*
 * Builds the built-in shapes as indexed triangle meshes and shares each finished mesh between
 * callers. Get turns a name, and for RoundedBox the scale, into a key and looks it up under a
 * lock; on a miss it runs the matching Make function. Each of those fills a MeshBuilder and ends
 * with Finish, which works out the bounds and gives up the data as const. ShadowProxy answers with
 * simpler meshes for the curved and rounded shapes, keeping the ones it builds in a second cache.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <mutex>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace tw {

namespace {

class MeshBuilder {
public:
    explicit MeshBuilder(std::string key) { m_mesh.key = std::move(key); }

    // Indices are 16 bits wide, so a mesh must stay within 65536 vertices; the Plane, 33 by 33,
    // uses 1089.
    uint16_t AddVertex(const Vector3& position, const Vector3& normal, const Vector2& uv) {
        m_mesh.vertices.push_back({position, normal, uv});
        return static_cast<uint16_t>(m_mesh.vertices.size() - 1);
    }
    /// Winds the triangle so that it faces along its vertices' normals (every
    /// built-in shape has outward normals, so this keeps all of them consistent).
    void AddTriangle(uint16_t a, uint16_t b, uint16_t c) {
        const auto& v = m_mesh.vertices;
        const Vector3 facing = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
        const Vector3 outward = v[a].normal + v[b].normal + v[c].normal;
        // Swapping two corners reverses the winding, so callers may pass them in either order.
        // Corners at the origin, +x and +z give a cross product along -y; with normals along +y
        // the last two are swapped.
        if (glm::dot(facing, outward) < 0.0f) std::swap(b, c);
        m_mesh.indices.insert(m_mesh.indices.end(), {a, b, c});
    }
    // The corners must go round the outline in order, since the quad is split along the diagonal
    // from a to c. Crosswise corners would make the two triangles overlap.
    void AddQuad(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
        AddTriangle(a, b, c);
        AddTriangle(a, c, d);
    }
    /// A triangle with its own vertices and a flat normal facing away from the origin.
    void AddFlatTriangle(const Vector3& a, const Vector3& b, const Vector3& c) {
        // The three corners must span some area, or there is no direction to normalize.
        Vector3 normal = glm::normalize(glm::cross(b - a, c - a));
        // The sum of the corners points from the origin towards the triangle's centre, so a
        // negative dot product means the normal points inwards. This holds for a shape whose
        // facets all face away from the origin, as the gem's do.
        if (glm::dot(normal, a + b + c) < 0.0f) normal = -normal;
        const uint16_t ia = AddVertex(a, normal, {0.5f + a.x, 0.5f + a.z});
        const uint16_t ib = AddVertex(b, normal, {0.5f + b.x, 0.5f + b.z});
        const uint16_t ic = AddVertex(c, normal, {0.5f + c.x, 0.5f + c.z});
        AddTriangle(ia, ib, ic);
    }

    // Call this once, last: it moves the mesh out of the builder. At least one vertex must have
    // been added, because the bounds start inside out and only a vertex brings them to real
    // values.
    std::shared_ptr<const MeshData> Finish() {
        Vector3 low{1e30f};
        Vector3 high{-1e30f};
        for (const MeshVertex& vertex : m_mesh.vertices) {
            low = glm::min(low, vertex.position);
            high = glm::max(high, vertex.position);
        }
        m_mesh.boundsCenter = (low + high) * 0.5f;
        m_mesh.boundsHalfSize = (high - low) * 0.5f;
        float radius = 0.0f;
        for (const MeshVertex& vertex : m_mesh.vertices) {
            // Measured to the vertices and not to the corner of the bounding box, which gives a
            // tighter sphere: for the Sphere shape it is 0.5, where the box corner would give
            // about 0.87.
            radius = std::max(radius, glm::length(vertex.position - m_mesh.boundsCenter));
        }
        m_mesh.boundsRadius = radius;
        return std::make_shared<const MeshData>(std::move(m_mesh));
    }

private:
    MeshData m_mesh;
};

/// A face of an axis-aligned box: outward axis, the two in-plane axes, and the
/// directions a texture's u and v run when the face is seen from outside.
struct BoxFace {
    int normalAxis;
    float normalSign;
    // The grid steps along these two axes, which need not match the texture's directions: the +x
    // face steps along y and z, while its texture's u runs along z.
    int uAxis;
    int vAxis;
    Vector3 textureU;
    Vector3 textureV;
};

// On the four side faces v follows +y, so a picture stands upright. The +z face runs u along -x,
// because in a left-handed world that is to the right for someone looking at it from outside.
constexpr std::array<BoxFace, 6> kBoxFaces{{
    {0, +1.0f, 1, 2, {0, 0, 1}, {0, 1, 0}},
    {0, -1.0f, 1, 2, {0, 0, -1}, {0, 1, 0}},
    {1, +1.0f, 0, 2, {1, 0, 0}, {0, 0, 1}},
    {1, -1.0f, 0, 2, {1, 0, 0}, {0, 0, -1}},
    {2, +1.0f, 0, 1, {-1, 0, 0}, {0, 1, 0}},
    {2, -1.0f, 0, 1, {1, 0, 0}, {0, 1, 0}},
}};

Vector3 Axis(int index) {
    Vector3 axis{0.0f};
    axis[index] = 1.0f;
    return axis;
}

/// Grid positions along one axis of a rounded box: the bevel at each end sampled
/// at even angles (tan spacing), and the flat middle.
std::vector<float> RoundedAxisStops(float half, float radius, int segments) {
    // Gives 2 * segments + 2 stops in rising order from -half to half, as tan of 45 degrees is 1.
    // With half 0.5, radius 0.1 and one segment they are -0.5, -0.4, 0.4 and 0.5.
    const float inner = half - radius;
    std::vector<float> stops;
    // Counts down so that the outermost stop comes first and the list stays in order.
    for (int k = segments; k >= 1; --k) {
        const float angle = glm::quarter_pi<float>() * static_cast<float>(k) / static_cast<float>(segments);
        stops.push_back(-(inner + radius * std::tan(angle)));
    }
    stops.push_back(-inner);
    stops.push_back(inner);
    for (int k = 1; k <= segments; ++k) {
        const float angle = glm::quarter_pi<float>() * static_cast<float>(k) / static_cast<float>(segments);
        stops.push_back(inner + radius * std::tan(angle));
    }
    return stops;
}

/// A box of `size` with edges rounded by `radius`, stored in unit space (divided
/// by `size`) so that the object's scale brings it back to `size`. Normals are
/// pre-multiplied by the size so that after the scale's inverse transpose they are
/// the true normals of the rounded shape.
std::shared_ptr<const MeshData> MakeRoundedBox(std::string key, const Vector3& size, float radius, int segments) {
    MeshBuilder builder(std::move(key));
    const Vector3 half = size * 0.5f;
    // Staying just under half the smallest side keeps the inner box thicker than zero on each
    // axis, so the two middle stops never fall together.
    radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}) * 0.999f);
    const Vector3 inner = half - Vector3{radius};
    for (const BoxFace& face : kBoxFaces) {
        // Without rounding a face needs only its two ends on each axis, so the segment count is
        // not used.
        const std::vector<float> uStops = radius > 0.0f ? RoundedAxisStops(half[face.uAxis], radius, segments)
                                                        : std::vector<float>{-half[face.uAxis], half[face.uAxis]};
        const std::vector<float> vStops = radius > 0.0f ? RoundedAxisStops(half[face.vAxis], radius, segments)
                                                        : std::vector<float>{-half[face.vAxis], half[face.vAxis]};
        // Each face has its own vertices, also along the edges it shares with its neighbours,
        // because normals or texture coordinates differ there. They are stored row by row, u
        // running fastest.
        std::vector<uint16_t> grid;
        for (float v : vStops) {
            for (float u : uStops) {
                Vector3 onFace{0.0f};
                onFace[face.normalAxis] = face.normalSign * half[face.normalAxis];
                onFace[face.uAxis] = u;
                onFace[face.vAxis] = v;
                Vector3 position = onFace;
                Vector3 normal = Axis(face.normalAxis) * face.normalSign;
                if (radius > 0.0f) {
                    // The nearest point of the inner box; the surface lies one radius out from it.
                    // With half 0.5 and radius 0.1, the face point (0.5, 0.5, 0) has its core at
                    // (0.4, 0.4, 0) and moves to about (0.471, 0.471, 0). The difference is never
                    // zero, since it measures a full radius along the face's axis; at radius 0 it
                    // would be, hence the test above.
                    const Vector3 core = glm::clamp(onFace, -inner, inner);
                    normal = glm::normalize(onFace - core);
                    position = core + normal * radius;
                }
                // The texture spans each face once, whatever the box's size.
                const Vector2 uv{glm::dot(onFace / size, face.textureU) + 0.5f,
                                 glm::dot(onFace / size, face.textureV) + 0.5f};
                grid.push_back(builder.AddVertex(position / size, glm::normalize(normal * size), uv));
            }
        }
        const size_t columns = uStops.size();
        for (size_t row = 0; row + 1 < vStops.size(); ++row) {
            for (size_t column = 0; column + 1 < columns; ++column) {
                builder.AddQuad(grid[row * columns + column], grid[row * columns + column + 1],
                                grid[(row + 1) * columns + column + 1], grid[(row + 1) * columns + column]);
            }
        }
    }
    return builder.Finish();
}

// Rings run from the +y pole to the -y pole at radius 0.5. The last column repeats the first one's
// positions with u at 1, since sharing them would squeeze the whole texture backwards into the
// last segment.
std::shared_ptr<const MeshData> MakeSphere(std::string key, int kRings, int kSegments) {
    MeshBuilder builder(std::move(key));
    for (int ring = 0; ring <= kRings; ++ring) {
        const float latitude = glm::pi<float>() * static_cast<float>(ring) / kRings;
        for (int segment = 0; segment <= kSegments; ++segment) {
            const float longitude = glm::two_pi<float>() * static_cast<float>(segment) / kSegments;
            const Vector3 normal{std::sin(latitude) * std::cos(longitude), std::cos(latitude),
                                 std::sin(latitude) * std::sin(longitude)};
            builder.AddVertex(normal * 0.5f, normal,
                              {static_cast<float>(segment) / kSegments, 1.0f - static_cast<float>(ring) / kRings});
        }
    }
    for (int ring = 0; ring < kRings; ++ring) {
        for (int segment = 0; segment < kSegments; ++segment) {
            const auto at = [&](int r, int s) { return static_cast<uint16_t>(r * (kSegments + 1) + s); };
            // At a pole the whole ring is one point, so one triangle of each cell would have no
            // area. Leaving those out gives 960 triangles for 16 rings and 32 segments.
            if (ring > 0) builder.AddTriangle(at(ring, segment), at(ring, segment + 1), at(ring + 1, segment));
            if (ring < kRings - 1) {
                builder.AddTriangle(at(ring, segment + 1), at(ring + 1, segment + 1), at(ring + 1, segment));
            }
        }
    }
    return builder.Finish();
}

// The cylinder has radius 0.5 and runs from y -1 to 1, so it is 2 high. Its side is stored as
// pairs, bottom then top, with the first pair repeated at the end for the texture seam.
std::shared_ptr<const MeshData> MakeCylinder(std::string key, int kSegments) {
    MeshBuilder builder(std::move(key));
    for (int segment = 0; segment <= kSegments; ++segment) {
        const float angle = glm::two_pi<float>() * static_cast<float>(segment) / kSegments;
        const Vector3 normal{std::cos(angle), 0.0f, std::sin(angle)};
        const float u = static_cast<float>(segment) / kSegments;
        builder.AddVertex(normal * 0.5f + Vector3{0, -1, 0}, normal, {u, 0.0f});
        builder.AddVertex(normal * 0.5f + Vector3{0, 1, 0}, normal, {u, 1.0f});
    }
    for (int segment = 0; segment < kSegments; ++segment) {
        const auto base = static_cast<uint16_t>(segment * 2);
        // Bottom, next bottom, next top, top: the order round the outline that AddQuad needs.
        builder.AddQuad(base, static_cast<uint16_t>(base + 2), static_cast<uint16_t>(base + 3),
                        static_cast<uint16_t>(base + 1));
    }
    // The caps have their own rim vertices because their normals point along y; sharing the side's
    // vertices would shade the sharp edge as if it were round.
    for (float side : {-1.0f, 1.0f}) {
        const Vector3 normal{0.0f, side, 0.0f};
        const uint16_t centre = builder.AddVertex({0.0f, side, 0.0f}, normal, {0.5f, 0.5f});
        std::vector<uint16_t> rim;
        for (int segment = 0; segment <= kSegments; ++segment) {
            const float angle = glm::two_pi<float>() * static_cast<float>(segment) / kSegments;
            const Vector3 position{std::cos(angle) * 0.5f, side, std::sin(angle) * 0.5f};
            rim.push_back(builder.AddVertex(position, normal, {position.x + 0.5f, position.z + 0.5f}));
        }
        for (int segment = 0; segment < kSegments; ++segment) {
            // Both caps pass their corners in the same turning order; AddTriangle flips those of
            // the top one.
            builder.AddTriangle(centre, rim[static_cast<size_t>(segment)], rim[static_cast<size_t>(segment) + 1]);
        }
    }
    return builder.Finish();
}

/// A square grid; lighting and fog are worked out at vertices, so a large floor
/// needs vertices across it, not only at its corners.
std::shared_ptr<const MeshData> MakeRectangle(std::string key, const Vector3& right, const Vector3& up,
                                              const Vector3& normal, float extent, int cells) {
    MeshBuilder builder(std::move(key));
    for (int row = 0; row <= cells; ++row) {
        for (int column = 0; column <= cells; ++column) {
            const Vector2 uv{static_cast<float>(column) / static_cast<float>(cells),
                             static_cast<float>(row) / static_cast<float>(cells)};
            // Centred on the origin, with extent as the full side length: 10 gives -5 to 5. There
            // must be at least one cell, as uv divides by the count.
            builder.AddVertex((right * (uv.x - 0.5f) + up * (uv.y - 0.5f)) * extent, normal, uv);
        }
    }
    const auto at = [&](int row, int column) { return static_cast<uint16_t>(row * (cells + 1) + column); };
    for (int row = 0; row < cells; ++row) {
        for (int column = 0; column < cells; ++column) {
            builder.AddQuad(at(row, column), at(row, column + 1), at(row + 1, column + 1), at(row + 1, column));
        }
    }
    return builder.Finish();
}

// Each of the eight sides adds six flat triangles, three above the girdle and three below, which
// makes 48 triangles and 144 vertices. Corners are not shared, so each facet keeps its own normal.
std::shared_ptr<const MeshData> MakeGem() {
    MeshBuilder builder("Gem");
    constexpr int kSides = 8;
    constexpr float kTableHeight = 0.5f;
    constexpr float kTableRadius = 0.28f;
    constexpr float kGirdleHeight = 0.15f;
    constexpr float kGirdleRadius = 0.5f;
    const Vector3 culet{0.0f, -0.5f, 0.0f};
    const Vector3 tableCentre{0.0f, kTableHeight, 0.0f};
    const float step = glm::two_pi<float>() / kSides;
    const auto onRing = [](float angle, float radius, float height) {
        return Vector3{std::cos(angle) * radius, height, std::sin(angle) * radius};
    };
    for (int side = 0; side < kSides; ++side) {
        const float angle = step * static_cast<float>(side);
        const Vector3 girdle = onRing(angle, kGirdleRadius, kGirdleHeight);
        const Vector3 girdleNext = onRing(angle + step, kGirdleRadius, kGirdleHeight);
        // The table's corners sit half a step round from the girdle's, so triangles pointing up
        // and down by turns close the band between the two rings.
        const Vector3 table = onRing(angle + step * 0.5f, kTableRadius, kTableHeight);
        const Vector3 tablePrevious = onRing(angle - step * 0.5f, kTableRadius, kTableHeight);
        builder.AddFlatTriangle(girdle, girdleNext, table);
        builder.AddFlatTriangle(girdle, table, tablePrevious);
        builder.AddFlatTriangle(tableCentre, tablePrevious, table);
        // Two facets per side of the pavilion catch light at different angles.
        const Vector3 middle = onRing(angle + step * 0.5f, kGirdleRadius * 0.55f, -0.12f);
        // The middle point has radius 0.275, a little outside the flat face from girdle to culet,
        // which is at about 0.270 at that height. That slight bulge tilts the three lower facets
        // apart.
        builder.AddFlatTriangle(girdle, girdleNext, middle);
        builder.AddFlatTriangle(girdle, middle, culet);
        builder.AddFlatTriangle(middle, girdleNext, culet);
    }
    return builder.Finish();
}

/// The rounding of a RoundedBox relative to its smallest side.
constexpr float kRoundness = 0.22f;
// One segment gives each face a 4 by 4 grid, so a rounded box has 96 vertices and 108 triangles.
constexpr int kBevelSegments = 1;

// The mutex guards the map. The transparent comparison lets a string_view be looked up without
// making a string.
struct MeshCache {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const MeshData>, std::less<>> meshes;
};

MeshCache& Cache() {
    static MeshCache cache;
    return cache;
}

// A name added here needs a branch in Get as well, or it falls through to the gem.
constexpr std::array<std::string_view, 7> kNames{"Box", "RoundedBox", "Sphere", "Cylinder", "Plane", "Quad", "Gem"};

// Kept apart from the main cache because both use the plain name as key: "Sphere" here is the
// coarse one.
MeshCache& ProxyCache() {
    static MeshCache cache;
    return cache;
}

}  // namespace

// A RoundedBox uses the plain Box, which fills the same unit space, so its proportions do not
// matter. Other shapes use their own mesh, and an unknown name gives nullptr through Get.
std::shared_ptr<const MeshData> BuiltInMeshes::ShadowProxy(std::string_view name) {
    if (name == "RoundedBox") return Get("Box");
    if (name != "Sphere" && name != "Cylinder") return Get(name);
    MeshCache& cache = ProxyCache();
    std::lock_guard lock(cache.mutex);
    if (auto found = cache.meshes.find(name); found != cache.meshes.end()) return found->second;
    // Same size as the full shapes with fewer vertices: 325 against 561 for the sphere, 54 against
    // 134 for the cylinder.
    auto made = name == "Sphere" ? MakeSphere("Sphere shadow", 12, 24) : MakeCylinder("Cylinder shadow", 12);
    cache.meshes.emplace(std::string(name), made);
    return made;
}

bool BuiltInMeshes::IsKnown(std::string_view name) {
    return std::find(kNames.begin(), kNames.end(), name) != kNames.end();
}

std::shared_ptr<const MeshData> BuiltInMeshes::Get(std::string_view name, const Vector3& scale) {
    if (!IsKnown(name)) return nullptr;
    std::string key(name);
    Vector3 size{1.0f};
    if (name == "RoundedBox") {
        // The unit-space mesh depends only on the proportions of the box (the
        // rounding follows the smallest side), so boxes of one shape share a mesh
        // whatever their size, and growing a box does not make new meshes.
        size = glm::max(glm::abs(scale), Vector3{1e-6f});
        // Makes the largest side 1, so that only the proportions are left.
        size /= std::max({size.x, size.y, size.z});
        // Steps of 1/256 let nearly equal shapes share a mesh, and the floor of one step keeps a
        // very thin side from becoming a zero divisor. Scales (2, 1, 4) and (4, 2, 8) both become
        // (0.5, 0.25, 1), with the key "RoundedBox@128,64,256".
        size = glm::max(glm::round(size * 256.0f), Vector3{1.0f}) / 256.0f;
        for (int axis = 0; axis < 3; ++axis) {
            key += axis == 0 ? '@' : ',';
            key += std::to_string(static_cast<int>(size[axis] * 256.0f));
        }
    }
    MeshCache& cache = Cache();
    // Held while the mesh is built too, so two threads asking for the same new shape get one mesh;
    // other callers wait meanwhile.
    std::lock_guard lock(cache.mutex);
    if (auto found = cache.meshes.find(key); found != cache.meshes.end()) return found->second;
    std::shared_ptr<const MeshData> made;
    if (name == "Box") {
        made = MakeRoundedBox(key, Vector3{1.0f}, 0.0f, 0);
    } else if (name == "RoundedBox") {
        // Built from the rounded proportions and not from the caller's scale, so that the mesh
        // depends on its key alone and not on who asked first.
        made = MakeRoundedBox(key, size, kRoundness * std::min({size.x, size.y, size.z}), kBevelSegments);
    } else if (name == "Sphere") {
        made = MakeSphere(key, 16, 32);
    } else if (name == "Cylinder") {
        made = MakeCylinder(key, 32);
    } else if (name == "Plane") {
        made = MakeRectangle(key, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 10.0f, 32);
    } else if (name == "Quad") {
        // Faces -z, towards a camera that looks along +z.
        made = MakeRectangle(key, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}, 1.0f, 1);
    } else {
        made = MakeGem();
    }
    cache.meshes.emplace(key, made);
    return made;
}

}  // namespace tw
