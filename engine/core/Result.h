#pragma once
#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace tw {

/// Why an operation failed: one line for a person, naming what failed and where
/// ("assets/UI/MainMenu.json:12:5: /children/0: unknown component type 'Buton'").
struct Error {
    std::string message;
};

/// The outcome of an operation that can fail: a value, or the Error that stopped it.
/// Every fallible operation that crosses a module boundary returns one; exceptions
/// stay inside the module that throws them, and no caller passes a string to be
/// filled in.
///
///   Result<Script> script = Script::Load(file);
///   if (!script) return Error{"--script: " + script.error()};
///   runner.Play(*script);
///
/// Situations a game expects (a missing save key, a missing sound) are not errors:
/// they read as defaults and are logged where the caller would want to know.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : m_outcome(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : m_outcome(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return m_outcome.index() == 0; }
    explicit operator bool() const { return ok(); }

    /// The value; only for a result that is ok().
    T& value() & {
        assert(ok());
        return std::get<0>(m_outcome);
    }
    const T& value() const& {
        assert(ok());
        return std::get<0>(m_outcome);
    }
    T&& value() && {
        assert(ok());
        return std::get<0>(std::move(m_outcome));
    }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    /// The reason; only for a result that is not ok().
    const std::string& error() const {
        assert(!ok());
        return std::get<1>(m_outcome).message;
    }

private:
    std::variant<T, Error> m_outcome;
};

/// The outcome of an operation that gives nothing back but can fail.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : m_error(std::move(error.message)), m_failed(true) {}

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const {
        assert(m_failed);
        return m_error;
    }

private:
    std::string m_error;
    bool m_failed = false;
};

}  // namespace tw
