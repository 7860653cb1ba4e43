/*
 * Turns a line of points into a flat strip of triangles facing the camera: a first pass finds a
 * unit sideways direction at each point, and a second joins neighbouring points into quads. Quads
 * that meet at a point share its direction, width and colour, so the strip has no gaps at bends.
 */
#include "engine/render/Ribbon.h"

#include <glm/geometric.hpp>

namespace tw {

void BuildRibbon(std::span<const RibbonPoint> points, const Vector3& cameraPosition, std::vector<DynamicVertex>& out) {
    if (points.size() < 2) return;
    Vector3 lastSide{0.0f, 1.0f, 0.0f};
    std::vector<Vector3> sides(points.size());
    for (size_t index = 0; index < points.size(); ++index) {
        // An end point stands in for its own missing neighbour: three points take their directions
        // from 0 to 1, 0 to 2 and 1 to 2.
        const Vector3& before = points[index > 0 ? index - 1 : index].position;
        const Vector3& after = points[index + 1 < points.size() ? index + 1 : index].position;
        const Vector3 along = after - before;
        const Vector3 toCamera = cameraPosition - points[index].position;
        Vector3 side = glm::cross(along, toCamera);
        const float length = glm::length(side);
        // Pointing straight at the camera (or repeated points): keep the last side.
        side = length > 1e-8f ? side / length : lastSide;
        lastSide = side;
        sides[index] = side;
    }
    for (size_t index = 0; index + 1 < points.size(); ++index) {
        const RibbonPoint& a = points[index];
        const RibbonPoint& b = points[index + 1];
        const Vector3 aLeft = a.position - sides[index] * (a.width * 0.5f);
        const Vector3 aRight = a.position + sides[index] * (a.width * 0.5f);
        const Vector3 bLeft = b.position - sides[index + 1] * (b.width * 0.5f);
        const Vector3 bRight = b.position + sides[index + 1] * (b.width * 0.5f);
        const DynamicVertex v0{aLeft, {a.u, 0.0f}, a.color};
        const DynamicVertex v1{aRight, {a.u, 1.0f}, a.color};
        const DynamicVertex v2{bRight, {b.u, 1.0f}, b.color};
        const DynamicVertex v3{bLeft, {b.u, 0.0f}, b.color};
        // Two triangles sharing the v0-v2 diagonal, unindexed: 3 points append 12 vertices.
        out.insert(out.end(), {v0, v1, v2, v0, v2, v3});
    }
}

}  // namespace tw
