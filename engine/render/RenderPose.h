#pragma once
#include "engine/core/Math.h"

namespace tw {

/// Where an object was at the last two fixed steps, so that drawing can place it
/// between them while game logic only ever sees the real transform.
///
/// The renderer calls Rebase at the start of each frame, Snapshot after each
/// fixed step (after physics has moved things) and DrawMatrix when drawing. An
/// object whose transform differs from the last snapshot at either of those was
/// moved outside the fixed step (in Update, or between frames): it is drawn where
/// it is, and blending starts afresh from there.
class RenderPose {
public:
    /// Before the frame's fixed steps: forgets the motion if the object was moved
    /// since the last snapshot.
    void Rebase(const Matrix4& now);
    void Snapshot(const Matrix4& now);
    /// `interpolation` is how far game time has run past the last fixed step, as a
    /// share of a step (FrameClock::fixedStepInterpolation).
    Matrix4 DrawMatrix(const Matrix4& now, float interpolation);
    void Reset() { m_hasSnapshot = false; }

private:
    Matrix4 m_previous{1.0f};
    Matrix4 m_current{1.0f};
    bool m_hasSnapshot = false;
};

/// A blend of two position-rotation-scale matrices: positions and scales linearly,
/// rotations along the shorter arc.
Matrix4 BlendPoses(const Matrix4& from, const Matrix4& to, float factor);

}  // namespace tw
