#include "engine/render/gl/ViewInBox.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace tw::gl {

namespace {

/// Half-spaces as (normal, offset): a point p is inside when dot(normal, p) + offset >= 0.
using HalfSpaces = std::vector<Vector4>;

/// Pairs of corners joined by an edge of a box-shaped solid whose corner i sits at
/// the binary digits of i (the view's corners and a box's both follow that order).
constexpr std::array<std::array<int, 2>, 12> kEdges{
    {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3}, {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}}};

HalfSpaces BoxHalfSpaces(const WorldBox& box) {
    HalfSpaces spaces;
    for (int axis = 0; axis < 3; ++axis) {
        Vector3 normal{0.0f};
        normal[axis] = 1.0f;
        spaces.emplace_back(normal, -box.low[axis]);
        spaces.emplace_back(-normal, box.high[axis]);
    }
    return spaces;
}

/// Each face of the view is the four corners sharing one binary digit, turned to
/// face the middle of the view.
HalfSpaces ViewHalfSpaces(const ViewCorners& view) {
    Vector3 middle{0.0f};
    for (const Vector3& corner : view) middle += corner / 8.0f;
    HalfSpaces spaces;
    for (int bit : {1, 2, 4}) {
        for (int side : {0, bit}) {
            std::array<Vector3, 4> face;
            int count = 0;
            for (int index = 0; index < 8; ++index) {
                if ((index & bit) == side) face[static_cast<size_t>(count++)] = view[static_cast<size_t>(index)];
            }
            // Corners 0 and 3 of a face are opposite: the diagonals span its plane
            // even when one side of it has shrunk to nothing.
            Vector3 normal = glm::cross(face[3] - face[0], face[2] - face[1]);
            const float length = glm::length(normal);
            if (length < 1e-12f) continue;
            normal /= length;
            const Vector3 centre = (face[0] + face[1] + face[2] + face[3]) * 0.25f;
            if (glm::dot(normal, middle - centre) < 0.0f) normal = -normal;
            spaces.emplace_back(normal, -glm::dot(normal, centre));
        }
    }
    return spaces;
}

/// Adds the ends of the part of segment a-b inside every half-space, if any.
void AddClipped(const Vector3& a, const Vector3& b, const HalfSpaces& spaces, std::vector<Vector3>& points) {
    float enter = 0.0f;
    float leave = 1.0f;
    for (const Vector4& space : spaces) {
        const Vector3 normal{space};
        const float atA = glm::dot(normal, a) + space.w;
        const float atB = glm::dot(normal, b) + space.w;
        if (atA < 0.0f && atB < 0.0f) return;
        if (atA < 0.0f) enter = std::max(enter, atA / (atA - atB));
        if (atB < 0.0f) leave = std::min(leave, atA / (atA - atB));
        if (enter > leave) return;
    }
    points.push_back(glm::mix(a, b, enter));
    points.push_back(glm::mix(a, b, leave));
}

}  // namespace

void WorldBox::Add(const WorldBox& other) {
    low = glm::min(low, other.low);
    high = glm::max(high, other.high);
}

WorldBox WorldBox::Around(const Matrix4& model, const Vector3& localCenter, const Vector3& localHalfSize) {
    const Vector3 centre = Vector3(model * Vector4(localCenter, 1.0f));
    const Vector3 half = glm::abs(Vector3(model[0])) * localHalfSize.x + glm::abs(Vector3(model[1])) * localHalfSize.y +
                         glm::abs(Vector3(model[2])) * localHalfSize.z;
    return {centre - half, centre + half};
}

std::vector<Vector3> ViewInBox(const ViewCorners& view, const WorldBox& box) {
    std::vector<Vector3> points;
    if (box.empty()) return points;
    // Every corner of the overlap of two convex solids is a corner of one inside
    // the other or where an edge of one crosses a face of the other: the ends of
    // each one's edges clipped to the other.
    const HalfSpaces boxSpaces = BoxHalfSpaces(box);
    for (const auto& [from, to] : kEdges) {
        AddClipped(view[static_cast<size_t>(from)], view[static_cast<size_t>(to)], boxSpaces, points);
    }
    const HalfSpaces viewSpaces = ViewHalfSpaces(view);
    const auto boxCorner = [&](int index) {
        return Vector3{(index & 4) ? box.high.x : box.low.x, (index & 2) ? box.high.y : box.low.y,
                       (index & 1) ? box.high.z : box.low.z};
    };
    for (const auto& [from, to] : kEdges) AddClipped(boxCorner(from), boxCorner(to), viewSpaces, points);
    return points;
}

}  // namespace tw::gl
