/*
 * Lets physics tests build a small scene in a headless way and step it frame by frame. A test
 * places objects through the helpers, advances time with Frames, then reads transforms, queries or
 * a ContactLog. The body helpers go through Object, so name, position and layer are set before a
 * collider or rigidbody is added.
 */
#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace tw::test {

inline constexpr double kFrame = 1.0 / 60.0;

/// A runtime with physics, and quick ways to put bodies in it.
class PhysicsScene : public ::testing::Test {
protected:
    Runtime runtime;
    // Built from runtime, so it must be declared after it; it is also destroyed first, while the
    // runtime it refers to still exists.
    PhysicsWorld physics{runtime};

    // Steps are fixed at 1/60 s whatever the real time, so Frames(120) simulates two seconds. A
    // count of zero or less does nothing.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime.Frame(kFrame);
    }
    GameObject& Object(const std::string& name, const Vector3& position, int layer = 0) {
        GameObject& object = runtime.world().CreateObject(name);
        object.transform().SetPosition(position);
        object.SetLayer(layer);
        return object;
    }
    GameObject& StaticBox(const std::string& name, const Vector3& position, const Vector3& size, int layer = 0) {
        GameObject& object = Object(name, position, layer);
        object.AddComponent<BoxCollider>(size);
        return object;
    }
    GameObject& Ball(const std::string& name, const Vector3& position, float radius = 0.5f, float mass = 1.0f) {
        GameObject& object = Object(name, position);
        object.AddComponent<SphereCollider>(radius);
        object.AddComponent<Rigidbody>().SetMass(mass);
        return object;
    }
    GameObject& DynamicBox(const std::string& name, const Vector3& position, const Vector3& size, float mass = 1.0f) {
        GameObject& object = Object(name, position);
        object.AddComponent<BoxCollider>(size);
        object.AddComponent<Rigidbody>().SetMass(mass);
        return object;
    }
};

/// Keeps what contact hooks report to its object.
class ContactLog : public Behaviour {
    TW_COMPONENT(ContactLog)
    ContactLog() = default;
    // The journal is borrowed and must outlive the component. Several logs may share one to show
    // the order of contacts across objects; with null, just the two lists below are filled.
    explicit ContactLog(std::vector<std::string>* journal) : m_journal(journal) {}

    void OnCollisionEnter(const Collision& collision) override {
        collisions.push_back(collision);
        // "A<B" means A was told of a collision with B; a trigger is written "A~B".
        if (m_journal) m_journal->push_back(gameObject().name() + "<" + collision.gameObject->name());
    }
    void OnTriggerEnter(Collider& other) override {
        triggers.push_back(&other);
        if (m_journal) m_journal->push_back(gameObject().name() + "~" + other.gameObject().name());
    }

    std::vector<Collision> collisions;
    std::vector<Collider*> triggers;

private:
    std::vector<std::string>* m_journal = nullptr;
};

}  // namespace tw::test
