#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace tw {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

/// Triangles on the CPU; the renderer uploads each once. Front faces wind so that
/// (b - a) x (c - a) points out of the surface.
struct MeshData {
    std::string key;
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
    /// Bounding sphere in the mesh's own space; the bounding box has the same centre.
    Vector3 boundsCenter{0.0f};
    float boundsRadius = 0.0f;
    Vector3 boundsHalfSize{0.0f};
};

/// The meshes a MeshRenderer can name, made on first use and shared:
///   Box        1 x 1 x 1 cube
///   RoundedBox the cube with edges rounded; the rounding is made for the object's
///              scale, so a stretched box (a domino) keeps evenly round edges
///   Sphere     diameter 1
///   Cylinder   diameter 1, height 2, along y
///   Plane      10 x 10 in x and z, facing +y
///   Quad       1 x 1 in x and y, facing -z (towards a camera looking along +z)
///   Gem        a faceted diamond, 1 across and 1 high, point down
class BuiltInMeshes {
public:
    static bool IsKnown(std::string_view name);
    /// nullptr for an unknown name. `scale` matters only to RoundedBox.
    static std::shared_ptr<const MeshData> Get(std::string_view name, const Vector3& scale = Vector3{1.0f});
    /// A cheaper mesh of nearly the same outline for drawing into the shadow map
    /// (a plain box for a rounded one, coarser spheres and cylinders); a soft
    /// shadow cannot show the difference, and the shadow pass draws every caster.
    static std::shared_ptr<const MeshData> ShadowProxy(std::string_view name);
};

}  // namespace tw
