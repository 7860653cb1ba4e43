/*
 * Smooths drawn motion between fixed steps by keeping the last two world matrices and blending
 * them by the interpolation factor. Snapshot shifts the current matrix into the previous one,
 * while Rebase and DrawMatrix set both to the live matrix when it no longer equals the last
 * snapshot. Blending splits each matrix into position, rotation and scale, because mixing matrix
 * elements directly would distort a turning object.
 */
#include "engine/render/RenderPose.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace tw {

namespace {
struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

Pose Decompose(const Matrix4& matrix) {
    Pose pose;
    pose.position = Vector3(matrix[3]);
    glm::mat3 axes(matrix);
    for (int column = 0; column < 3; ++column) {
        pose.scale[column] = glm::length(axes[column]);
        // A column of almost no length is left undivided, which avoids dividing by zero for an
        // object flattened along an axis.
        if (pose.scale[column] > 1e-12f) axes[column] /= pose.scale[column];
    }
    if (glm::dot(glm::cross(axes[0], axes[1]), axes[2]) < 0.0f) {
        // A mirrored matrix: keep the rotation proper and put the flip in the scale.
        pose.scale.x = -pose.scale.x;
        axes[0] = -axes[0];
    }
    pose.rotation = glm::normalize(glm::quat_cast(axes));
    return pose;
}
}  // namespace

Matrix4 BlendPoses(const Matrix4& from, const Matrix4& to, float factor) {
    const Pose a = Decompose(from);
    const Pose b = Decompose(to);
    const Vector3 position = a.position + (b.position - a.position) * factor;
    const Vector3 scale = a.scale + (b.scale - a.scale) * factor;
    const Quaternion rotation = glm::slerp(a.rotation, b.rotation, factor);
    return glm::scale(glm::translate(Matrix4{1.0f}, position) * glm::mat4_cast(rotation), scale);
}

void RenderPose::Rebase(const Matrix4& now) {
    if (m_hasSnapshot && now != m_current) m_previous = m_current = now;
}

void RenderPose::Snapshot(const Matrix4& now) {
    // The first snapshot fills both slots, so an object does not slide in from the identity
    // matrix.
    m_previous = m_hasSnapshot ? m_current : now;
    m_current = now;
    m_hasSnapshot = true;
}

Matrix4 RenderPose::DrawMatrix(const Matrix4& now, float interpolation) {
    if (!m_hasSnapshot) return now;
    if (now != m_current) {
        m_previous = now;
        m_current = now;
        return now;
    }
    // An object at rest skips the decomposition and gets its exact matrix back.
    if (m_previous == m_current) return m_current;
    return BlendPoses(m_previous, m_current, interpolation);
}

}  // namespace tw
