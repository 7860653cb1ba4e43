/*
 * Turns an image's settings into triangles. BuildMesh chooses the texture and then one of three
 * ways: a single rectangle, a sliced picture or a radial fan. Slicing normally makes one quad
 * carrying slice data, and falls back to separate pieces when the middle is only a few pixels
 * across. Each way selects its texture on the mesh before adding the geometry that uses it, and
 * tints by the widget's colour and the groups' alpha.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiResources.h"

namespace tw {

namespace {

const Rect kWholePicture{{0.0f, 0.0f}, {1.0f, 1.0f}};

/// Below this many pixels a sliced picture's middle is drawn as a piece of its own:
/// one quad would sample such a sliver where the rasteriser's edges put it.
constexpr float kThinMiddle = 8.0f;

/// The largest rectangle of the picture's shape centred in `area`.
Rect FitInside(const Rect& area, const Vector2& pictureSize) {
    // Without a size there is no shape to keep, and the divisions below would be by zero.
    if (pictureSize.x <= 0.0f || pictureSize.y <= 0.0f) return area;
    // The smaller ratio keeps both sides inside: a 200x100 picture in a 100x100 area scales by 0.5
    // to 100x50.
    const float scale = std::min(area.width() / pictureSize.x, area.height() / pictureSize.y);
    const Vector2 half = pictureSize * scale * 0.5f;
    return {area.center() - half, area.center() + half};
}

}  // namespace

// Clamped before the comparison in Change, so going from 1 to 1.5 counts as no change and does not
// cause a rebuild.
void Image::SetFillAmount(float amount) { Change(m_fillAmount, std::clamp(amount, 0.0f, 1.0f)); }

void Image::SetNativeSize(UiResources& resources) {
    const Vector2 size = resources.PictureSize(m_picture);
    // A picture with no width leaves the widget's size as it was.
    if (size.x <= 0.0f) return;
    if (RectTransform* rect = gameObject().GetComponent<RectTransform>()) rect->SetSizeDelta(size);
}

void Image::BuildMesh(const GraphicFrame& frame, UiResources& resources, UiMesh& mesh) {
    const Vector2 pictureSize = m_picture.empty() ? Vector2{0.0f} : resources.PictureSize(m_picture);
    // A picture that reports no size is treated like none: the widget becomes a plain rectangle,
    // and a sliced one falls through to the code below.
    const bool hasPicture = pictureSize.x > 0.0f && pictureSize.y > 0.0f;
    if (hasPicture) {
        mesh.Use({UiTexture::Kind::Picture, m_picture, nullptr, 0});
    } else {
        mesh.Use({});
    }
    if (m_type == Type::Sliced && hasPicture) {
        BuildSliced(frame, frame.rect, pictureSize, resources, mesh);
        return;
    }
    // A border on one side is enough. Filled bars without one take the plain path further down.
    const bool sliced =
        hasPicture && (m_border.x > 0.0f || m_border.y > 0.0f || m_border.z > 0.0f || m_border.w > 0.0f);
    if (m_type == Type::Filled && m_fillMethod == FillMethod::Horizontal && sliced) {
        // A bar of a sliced picture fills as the picture sliced to the filled part, so
        // its right end stays rounded as it grows.
        if (m_fillAmount <= 0.0f) return;
        const Rect& area = frame.rect;
        BuildSliced(frame, {area.min, {area.min.x + area.width() * m_fillAmount, area.max.y}}, pictureSize, resources,
                    mesh);
        return;
    }
    const Rect where = m_preserveAspect && hasPicture ? FitInside(frame.rect, pictureSize) : frame.rect;
    if (m_type != Type::Filled) {
        AddRectangle(mesh, frame, where, kWholePicture, frame.Tint(m_color));
    } else if (m_fillMethod == FillMethod::Horizontal) {
        // Position and texture are cut by the same share, so the picture is uncovered rather than
        // squeezed: at 0.4 a bar 200 wide draws 80 units, showing the left 40% of the picture.
        const Rect part{where.min, {where.min.x + where.width() * m_fillAmount, where.max.y}};
        AddRectangle(mesh, frame, part, {{0.0f, 0.0f}, {m_fillAmount, 1.0f}}, frame.Tint(m_color));
    } else {
        BuildRadial(frame, where, mesh);
    }
}

void Image::BuildSliced(const GraphicFrame& frame, const Rect& area, const Vector2& pictureSize, UiResources& resources,
                        UiMesh& mesh) const {
    // Borders in canvas units, shrunk together when the rectangle is too small for them.
    Vector2 low{m_border.x * m_borderScale, m_border.y * m_borderScale};
    Vector2 high{m_border.z * m_borderScale, m_border.w * m_borderScale};
    for (int axis = 0; axis < 2; ++axis) {
        const float total = low[axis] + high[axis];
        const float room = area.size()[axis];
        // Borders of 30 and 30 in a room of 40 are each scaled by 40 / 60 to 20, which leaves no
        // middle. The test for a positive total avoids dividing by zero when the room is negative.
        if (total > room && total > 0.0f) {
            low[axis] *= room / total;
            high[axis] *= room / total;
        }
    }
    // Has to come before the edge shares below, which divide by the width and height.
    if (area.width() <= 0.0f || area.height() <= 0.0f) return;
    const Vector2 middleLow = frame.ToPixels(area.min + low);
    const Vector2 middleHigh = frame.ToPixels(area.max - high);
    // Measured in drawable pixels, not canvas units, so the choice depends on the screen's scale
    // as well as the widget's size. The absolute values allow for a map that mirrors the widget.
    if (std::min(std::abs(middleHigh.x - middleLow.x), std::abs(middleHigh.y - middleLow.y)) < kThinMiddle) {
        BuildSlicedPieces(frame, area, pictureSize, low, high, resources, mesh);
        return;
    }
    // One quad, its fragments placed in the nine regions by the program: the edges
    // where the regions meet as shares of the quad, and the picture's at them.
    const Vector4 edges{low.x / area.width(), low.y / area.height(), 1.0f - high.x / area.width(),
                        1.0f - high.y / area.height()};
    // These shares come from the unscaled border, because borderScale and the shrinking change
    // only the size on screen. A border of 20 on a picture 100 wide is 0.2 here, whatever its
    // share of the quad.
    const Vector4 texture{m_border.x / pictureSize.x, m_border.y / pictureSize.y, 1.0f - m_border.z / pictureSize.x,
                          1.0f - m_border.w / pictureSize.y};
    const SliceGuide slice = SliceGuide::From(edges, texture);
    const PackedColor tint = frame.Tint(m_color);
    const Vector2 places[4] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
    UiVertex vertices[4];
    for (size_t corner = 0; corner < 4; ++corner) {
        vertices[corner].position = frame.ToPixels(area.min + places[corner] * area.size());
        vertices[corner].uv = places[corner];
        vertices[corner].color = tint;
        vertices[corner].slice = slice;
    }
    // Replaces the plain picture BuildMesh selected; the separate pieces keep that one.
    mesh.Use({UiTexture::Kind::SlicedPicture, m_picture, nullptr, 0});
    mesh.AddQuad(vertices);
}

void Image::BuildSlicedPieces(const GraphicFrame& frame, const Rect& area, const Vector2& pictureSize,
                              const Vector2& low, const Vector2& high, UiResources& resources, UiMesh& mesh) const {
    // Four cut lines on each axis bound the three columns and three rows. A side without a border
    // gives two equal lines, and AddRectangle drops the empty pieces between them.
    const float xs[4] = {area.min.x, area.min.x + low.x, area.max.x - high.x, area.max.x};
    const float ys[4] = {area.min.y, area.min.y + low.y, area.max.y - high.y, area.max.y};
    const float us[4] = {0.0f, m_border.x / pictureSize.x, 1.0f - m_border.z / pictureSize.x, 1.0f};
    const float vs[4] = {0.0f, m_border.y / pictureSize.y, 1.0f - m_border.w / pictureSize.y, 1.0f};
    const Color tint = frame.Tint(m_color);
    const std::optional<CentreColors>& centre = resources.BlendedCentre(m_picture, m_border);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Skipped only when the resources supply centre colours; otherwise the middle is drawn
            // from the picture like the other eight.
            if (row == 1 && column == 1 && centre) continue;
            AddRectangle(mesh, frame, {{xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}},
                         {{us[column], vs[row]}, {us[column + 1], vs[row + 1]}}, tint);
        }
    }
    // The middle, a plain colour or a blend, in colours alone: no texture to read.
    if (!centre || xs[2] <= xs[1] || ys[2] <= ys[1]) return;
    const Vector2 corners[4] = {{xs[1], ys[1]}, {xs[1], ys[2]}, {xs[2], ys[2]}, {xs[2], ys[1]}};
    UiVertex vertices[4];
    for (size_t corner = 0; corner < 4; ++corner) {
        const Color& texel = (*centre)[corner];
        vertices[corner].position = frame.ToPixels(corners[corner]);
        // The tint is multiplied in at each corner, so the middle fades and colours together with
        // the textured pieces around it.
        vertices[corner].color = Color{texel.r * tint.r, texel.g * tint.g, texel.b * tint.b, texel.a * tint.a};
    }
    // Comes after the textured pieces, which still need the picture selected by BuildMesh.
    mesh.Use({});
    mesh.AddQuad(vertices);
}

void Image::BuildRadial(const GraphicFrame& frame, const Rect& where, UiMesh& mesh) const {
    if (m_fillAmount <= 0.0f || where.width() <= 0.0f || where.height() <= 0.0f) return;
    // Angles clockwise from twelve o'clock. The fan's outer points run along the
    // rectangle's edges, so the corners must be among them for the edges to stay straight.
    const Vector2 centre = where.center();
    const Vector2 half = where.size() * 0.5f;
    const float end = m_fillAmount * 2.0f * std::numbers::pi_v<float>;
    std::vector<float> angles{0.0f};
    // The arguments are x then y because the angle is measured from the upward axis; a square
    // gives 45 degrees. The four corner angles below then come out in ascending order, so the fan
    // needs no sorting.
    const float cornerAngle = std::atan2(half.x, half.y);
    for (float corner : {cornerAngle, std::numbers::pi_v<float> - cornerAngle, std::numbers::pi_v<float> + cornerAngle,
                         2.0f * std::numbers::pi_v<float> - cornerAngle}) {
        // Only corners the sweep has passed are added: half of a square has the angles 0, 45, 135
        // and 180 degrees, hence three triangles.
        if (corner < end) angles.push_back(corner);
    }
    angles.push_back(end);
    auto edgePoint = [&](float angle) {
        const Vector2 direction{std::sin(angle), std::cos(angle)};
        // The distance along the ray to the left or right side; the nearer of this and the top or
        // bottom one is where the ray leaves the rectangle. A ray parallel to a side never meets
        // it, hence infinity, and both cannot be infinite at once.
        const float reachX = std::abs(direction.x) > 1e-6f ? half.x / std::abs(direction.x) : INFINITY;
        const float reachY = std::abs(direction.y) > 1e-6f ? half.y / std::abs(direction.y) : INFINITY;
        return centre + direction * std::min(reachX, reachY);
    };
    auto vertex = [&](const Vector2& local) {
        // Texture coordinates are shares of the whole rectangle, so the picture stays still while
        // the fill sweeps over it.
        return UiVertex{frame.ToPixels(local), (local - where.min) / where.size(), frame.Tint(m_color)};
    };
    const UiVertex middle = vertex(centre);
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        // Drops the sliver left when the sweep ends almost exactly on a corner.
        if (angles[i + 1] - angles[i] <= 1e-6f) continue;
        mesh.AddTriangle(middle, vertex(edgePoint(angles[i])), vertex(edgePoint(angles[i + 1])));
    }
}

}  // namespace tw
