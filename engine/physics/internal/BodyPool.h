#pragma once
// Rigid bodies made side by side in memory, as a plain Bullet program gets them by
// making them one after another: Bullet walks every body several times a step, and
// bodies scattered between our other records cost it cache misses.
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace tw::physics_internal {

class BodyPool {
public:
    BodyPool() = default;
    BodyPool(const BodyPool&) = delete;
    BodyPool& operator=(const BodyPool&) = delete;
    ~BodyPool() {
        for (void* chunk : m_chunks) ::operator delete (chunk, std::align_val_t{kAlignment});
    }

    btRigidBody* Make(const btRigidBody::btRigidBodyConstructionInfo& info) {
        if (m_free.empty()) Grow();
        void* slot = m_free.back();
        m_free.pop_back();
        return new (slot) btRigidBody(info);
    }
    void Release(btRigidBody* body) {
        body->~btRigidBody();
        m_free.push_back(body);
    }

private:
    static constexpr size_t kAlignment = 16;
    static constexpr size_t kSlot = (sizeof(btRigidBody) + kAlignment - 1) / kAlignment * kAlignment;
    static constexpr size_t kPerChunk = 256;

    void Grow() {
        auto* chunk = static_cast<char*>(::operator new (kSlot* kPerChunk, std::align_val_t{kAlignment}));
        m_chunks.push_back(chunk);
        // Handed out from the front of the chunk first.
        for (size_t i = kPerChunk; i-- > 0;) m_free.push_back(chunk + i * kSlot);
    }

    std::vector<void*> m_chunks;
    std::vector<void*> m_free;
};

/// Gives a pooled body back; the pool outlives every body it made.
struct PooledBodyDeleter {
    BodyPool* pool = nullptr;
    void operator()(btRigidBody* body) const {
        if (body) pool->Release(body);
    }
};
using PooledBody = std::unique_ptr<btRigidBody, PooledBodyDeleter>;

}  // namespace tw::physics_internal
