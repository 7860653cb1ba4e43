#include "engine/ui/UiMesh.h"

namespace tw {

void UiMesh::Use(const UiTexture& texture) {
    if (!batches.empty() && batches.back().texture == texture) return;
    if (!batches.empty() && batches.back().count == 0) {
        batches.back().texture = texture;
        return;
    }
    batches.push_back({texture, static_cast<uint32_t>(vertices.size()), 0});
}

void UiMesh::AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    if (batches.empty()) Use({});
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    vertices.push_back(c);
    batches.back().count += 4;
}

void UiMesh::AddQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], const Color& color) {
    if (batches.empty()) Use({});
    for (int corner = 0; corner < 4; ++corner) vertices.push_back({corners[corner], uvs[corner], color});
    batches.back().count += 4;
}

void UiMesh::Append(const UiMesh& other) {
    const auto offset = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (const UiBatch& batch : other.batches) {
        if (batch.count == 0) continue;
        if (!batches.empty() && batches.back().texture == batch.texture &&
            batches.back().first + batches.back().count == batch.first + offset) {
            batches.back().count += batch.count;
        } else {
            batches.push_back({batch.texture, batch.first + offset, batch.count});
        }
    }
}

void UiMesh::AppendBatch(const UiMesh& other, const UiBatch& batch) {
    if (batch.count == 0) return;
    Use(batch.texture);
    vertices.insert(vertices.end(), other.vertices.begin() + batch.first,
                    other.vertices.begin() + batch.first + batch.count);
    batches.back().count += batch.count;
}

}  // namespace tw
