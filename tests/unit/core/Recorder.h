/*
 * Gives the tests a component that logs its hooks as text, in the order they arrive. Each override
 * passes a name to Note, which adds the label in front and appends to a journal that several
 * recorders may share. Focus and pause hooks turn their flag into two different names.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace tw::test {

/// Writes every hook it receives into a shared journal as "<name>.<Hook>".
class Recorder : public Behaviour {
    TW_COMPONENT(Recorder)
    Recorder() = default;
    Recorder(std::vector<std::string>* journal, std::string label) : m_journal(journal), m_label(std::move(label)) {}

    /// A copy writes into the same journal under the same label.
    template <class Field>
    static void ListFields(Field& field) {
        field("journal", &Recorder::m_journal);
        field("label", &Recorder::m_label);
    }

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationFocus(bool focused) override { Note(focused ? "Focus" : "Blur"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

private:
    // A label of "a" and the hook "Awake" append "a.Awake". Without a journal, as after default
    // construction, nothing is written.
    void Note(const char* hook) {
        if (m_journal) m_journal->push_back(m_label + "." + hook);
    }
    // Not owned; the test holds the vector, and copying this field copies the pointer.
    std::vector<std::string>* m_journal = nullptr;
    std::string m_label;
};

}  // namespace tw::test
