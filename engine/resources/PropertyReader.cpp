/*
 * Turns members of a parsed JSON object into typed C++ values. A Read overload hands its key and a
 * converter to Convert, which looks the key up and runs the converter on the value found. The
 * converters know nothing of files: they throw a ValueFault holding a pointer relative to the
 * value, and Convert joins it to the reader's own place and throws a ResourceError. Lookups also
 * record the key in the shared ResourceContext, and Child and Elements hand that context and its
 * tracking on to nested readers, so that unread keys can be found after loading.
 */
#include "engine/resources/PropertyReader.h"

#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/resources/ResourceContext.h"
#include "engine/resources/internal/JsonDocument.h"

namespace tw {

using resources_internal::AppendPointer;
using resources_internal::Describe;
using resources_internal::Json;

namespace {

/// A value of the wrong kind: where below the value (an element's "/2"), and what was wrong.
struct ValueFault {
    // Convert appends this to the key's pointer; it is empty when the value as a whole is at
    // fault.
    std::string suffix;
    std::string message;
};

// One static object, so a reader for a missing child can hold its address without owning anything.
const Json& EmptyObject() {
    static const Json empty = Json::object();
    return empty;
}

const Json& AsJson(const void* json) { return json ? *static_cast<const Json*>(json) : EmptyObject(); }

[[noreturn]] void WrongKind(const Json& value, std::string_view expected, std::string suffix = {}) {
    throw ValueFault{std::move(suffix), "expected " + std::string(expected) + ", got " + Describe(value)};
}

/// Runs a conversion; the fault it threw, if any.
template <class Convert>
std::optional<ValueFault> Attempt(Convert convert) {
    // Only a ValueFault is caught; any other exception from the conversion passes through
    // unchanged.
    try {
        convert();
        return std::nullopt;
    } catch (ValueFault& fault) {
        return std::move(fault);
    }
}

bool ToBool(const Json& value, std::string suffix = {}) {
    // Nothing is coerced: 0, 1 and "true" are all refused.
    if (!value.is_boolean()) WrongKind(value, "true or false", std::move(suffix));
    return value.get<bool>();
}

double ToDouble(const Json& value, std::string suffix = {}) {
    // Integers pass this test too, so 3 reads as 3.0.
    if (!value.is_number()) WrongKind(value, "a number", std::move(suffix));
    return value.get<double>();
}

float ToFloat(const Json& value, std::string suffix = {}) {
    // The suffix is copied rather than moved, because the range error below still needs it.
    const double number = ToDouble(value, suffix);
    // Checked while still a double, since converting a double outside float's range is undefined.
    // 1e39 fails here, while 1e-60 passes and becomes 0.
    if (std::fabs(number) > std::numeric_limits<float>::max()) {
        throw ValueFault{std::move(suffix), "the number " + value.dump() + " is too large"};
    }
    return static_cast<float>(number);
}

int ToInt(const Json& value, std::string suffix = {}) {
    constexpr double kLowest = std::numeric_limits<int>::min();
    constexpr double kHighest = std::numeric_limits<int>::max();
    // Must come before the is_number_integer test, which is also true of unsigned values. Read as
    // a long long, 18446744073709551615 would turn into -1 and pass the range check there.
    if (value.is_number_unsigned()) {
        if (value.get<unsigned long long>() > static_cast<unsigned long long>(kHighest)) {
            throw ValueFault{std::move(suffix), "the number " + value.dump() + " is too large"};
        }
        return value.get<int>();
    }
    // Negative whole numbers in a file arrive here, as the parser stores the others as unsigned.
    // -3000000000 is refused.
    if (value.is_number_integer()) {
        const long long number = value.get<long long>();
        if (number < static_cast<long long>(kLowest) || number > static_cast<long long>(kHighest)) {
            throw ValueFault{std::move(suffix), "the number " + value.dump() + " is out of range"};
        }
        return static_cast<int>(number);
    }
    // Tools that write every number as a float still give whole numbers as 3.0.
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // The range is tested before the cast, which is undefined for a value int cannot hold. 3.0
        // gives 3; 2.5 and 1e10 fall through to the error below.
        if (number == std::floor(number) && number >= kLowest && number <= kHighest) return static_cast<int>(number);
    }
    WrongKind(value, "a whole number", std::move(suffix));
}

template <int N>
glm::vec<N, float> ToVector(const Json& value, std::string suffix = {}) {
    // Indexed by N, so N must be 2, 3 or 4; the blanks only fill places 0 and 1.
    static constexpr const char* kShapes[] = {"", "", "[x, y]", "[x, y, z]", "[x, y, z, w]"};
    // The length must match exactly: [1, 2] for a Vector3 is an error, not a vector with z left at
    // 0.
    if (!value.is_array() || value.size() != static_cast<size_t>(N)) {
        WrongKind(value, std::string(kShapes[N]) + " (" + std::to_string(N) + " numbers)", std::move(suffix));
    }
    glm::vec<N, float> vector{0.0f};
    // Elements get a pointer of their own, so a string in third place is reported at "/2" and not
    // at the whole array.
    for (int i = 0; i < N; ++i)
        vector[i] = ToFloat(value[static_cast<size_t>(i)], AppendPointer(suffix, static_cast<size_t>(i)));
    return vector;
}

// Gives 0 to 15, or -1 for a character that is not a hex digit; 'b' and 'B' both give 11.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Color ToColor(const Json& value, std::string suffix = {}) {
    constexpr std::string_view kExpected = "a colour: [r, g, b], [r, g, b, a] in 0..1, \"#RRGGBB\" or \"#RRGGBBAA\"";
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        // Besides refusing other lengths, this leaves an even number of characters after the '#',
        // so text[i + 1] below stays inside the string.
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') WrongKind(value, kExpected, std::move(suffix));
        float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        // Starts past the '#' and takes two characters per channel: i = 1, 3, 5 and, with alpha,
        // 7. Without alpha the fourth channel keeps its 1.
        for (size_t i = 1, channel = 0; i < text.size(); i += 2, ++channel) {
            const int high = HexDigit(text[i]);
            const int low = HexDigit(text[i + 1]);
            if (high < 0 || low < 0) WrongKind(value, kExpected, std::move(suffix));
            // "80" is 8 * 16 + 0 = 128, and 128 / 255 is about 0.502; "FF" gives exactly 1.
            channels[channel] = static_cast<float>(high * 16 + low) / 255.0f;
        }
        return {channels[0], channels[1], channels[2], channels[3]};
    }
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) WrongKind(value, kExpected, std::move(suffix));
    // Starting at 1 makes a three-element colour opaque.
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (size_t i = 0; i < value.size(); ++i) {
        // Kept in a variable because both the conversion and the range error need it.
        std::string place = AppendPointer(suffix, i);
        channels[i] = ToFloat(value[i], place);
        if (channels[i] < 0.0f || channels[i] > 1.0f) {
            throw ValueFault{std::move(place), "colour channels are 0..1, got " + value[i].dump()};
        }
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

std::string ToString(const Json& value, std::string suffix = {}) {
    if (!value.is_string()) WrongKind(value, "a string", std::move(suffix));
    return value.get<std::string>();
}

template <class T, class Convert>
std::vector<T> ToList(const Json& value, Convert convert) {
    // No suffix parameter here: a list is converted only as the whole value of a key, so its own
    // place is the key's.
    if (!value.is_array()) WrongKind(value, "an array");
    std::vector<T> list;
    list.reserve(value.size());
    // The index starts the suffix and the converter extends it: a bad y in the first vector of a
    // list is reported at "/0/1".
    for (size_t i = 0; i < value.size(); ++i) list.push_back(convert(value[i], AppendPointer("", i)));
    return list;
}

/// A conversion for PropertyReader::Convert that stores its result in `value`.
template <class T, class ToValue>
std::function<void(const void*)> Into(T& value, ToValue toValue) {
    // Assigns only after toValue has returned, so a value that fails, even at its last element,
    // leaves the field as it was. The field is captured by reference, so the function must not
    // outlive the Read call that made it.
    return [&value, toValue](const void* json) { value = toValue(AsJson(json)); };
}

std::string JoinNames(const std::vector<std::string_view>& names) {
    std::string joined;
    for (const std::string_view name : names) {
        if (!joined.empty()) joined += ", ";
        joined += name;
    }
    return joined;
}

}  // namespace

// A null node is replaced at once, so m_json is never null and can serve as the object's identity
// in the context.
PropertyReader::PropertyReader(const void* json, std::shared_ptr<ResourceContext> context, std::string place)
    : m_json(json ? json : &EmptyObject()), m_context(std::move(context)), m_place(std::move(place)) {}

// The common path for keyed access. The key counts as read as soon as it is found, before anyone
// checks the kind of its value.
const void* PropertyReader::Lookup(std::string_view key) const {
    const Json& object = AsJson(m_json);
    if (!object.is_object()) return nullptr;
    auto found = object.find(std::string(key));
    if (found == object.end()) {
        // Filed under this object's address, so CheckAllRead can offer the key as a suggestion for
        // a misspelt one beside it.
        if (m_context) m_context->NoteAbsent(m_json, key);
        return nullptr;
    }
    if (m_context) m_context->MarkRead(m_json, key);
    // Points into the parsed document, so it holds only while that document is alive and
    // unchanged.
    return &*found;
}

std::string PropertyReader::PointerOf(std::string_view key) const {
    // An empty key stands for the object itself. Place "/components/1" with key "mass" gives
    // "/components/1/mass".
    return key.empty() ? m_place : AppendPointer(m_place, key);
}

std::string PropertyReader::Where(std::string_view key) const {
    const std::string pointer = PointerOf(key);
    if (m_context) return m_context->Where(pointer);
    return pointer.empty() ? std::string("(properties)") : pointer;
}

// Takes a complete pointer instead of a key, so that callers can name a spot deeper than a member.
void PropertyReader::FailAt(const std::string& pointer, std::string_view message) const {
    const std::string where = m_context ? m_context->Where(pointer) : (pointer.empty() ? "(properties)" : pointer);
    throw ResourceError(where + ": " + std::string(message));
}

void PropertyReader::Fail(std::string_view key, std::string_view message) const { FailAt(PointerOf(key), message); }

// Goes through Lookup, so merely testing for a key marks it as read.
bool PropertyReader::Has(std::string_view key) const { return Lookup(key) != nullptr; }

void PropertyReader::Convert(std::string_view key, const std::function<void(const void* json)>& convert) const {
    const void* found = Lookup(key);
    if (!found) return;
    // With place "/components/1", key "offset" and a bad third number, the error is placed at
    // "/components/1/offset/2".
    if (auto fault = Attempt([&] { convert(found); })) FailAt(PointerOf(key) + fault->suffix, fault->message);
}

void PropertyReader::Read(std::string_view key, bool& value) const {
    Convert(key, Into(value, [](const Json& json) { return ToBool(json); }));
}
void PropertyReader::Read(std::string_view key, int& value) const {
    Convert(key, Into(value, [](const Json& json) { return ToInt(json); }));
}
void PropertyReader::Read(std::string_view key, float& value) const {
    Convert(key, Into(value, [](const Json& json) { return ToFloat(json); }));
}
void PropertyReader::Read(std::string_view key, double& value) const {
    Convert(key, Into(value, [](const Json& json) { return ToDouble(json); }));
}
void PropertyReader::Read(std::string_view key, std::string& value) const {
    Convert(key, Into(value, [](const Json& json) { return ToString(json); }));
}
void PropertyReader::Read(std::string_view key, Vector2& value) const {
    Convert(key, Into(value, [](const Json& json) { return ToVector<2>(json); }));
}
void PropertyReader::Read(std::string_view key, Vector3& value) const {
    Convert(key, Into(value, [](const Json& json) { return ToVector<3>(json); }));
}
void PropertyReader::Read(std::string_view key, Vector4& value) const {
    Convert(key, Into(value, [](const Json& json) { return ToVector<4>(json); }));
}
void PropertyReader::Read(std::string_view key, Quaternion& value) const {
    // Takes three angles, so a four-number quaternion is refused as the wrong shape.
    Convert(key, Into(value, [](const Json& json) { return QuaternionFromEuler(ToVector<3>(json)); }));
}
void PropertyReader::Read(std::string_view key, Color& value) const {
    Convert(key, Into(value, [](const Json& json) { return ToColor(json); }));
}
void PropertyReader::Read(std::string_view key, std::vector<int>& value) const {
    // ToInt decays to a function pointer, which carries no default arguments; ToList therefore
    // passes the suffix itself.
    Convert(key, Into(value, [](const Json& json) { return ToList<int>(json, ToInt); }));
}
void PropertyReader::Read(std::string_view key, std::vector<float>& value) const {
    Convert(key, Into(value, [](const Json& json) { return ToList<float>(json, ToFloat); }));
}
void PropertyReader::Read(std::string_view key, std::vector<std::string>& value) const {
    Convert(key, Into(value, [](const Json& json) { return ToList<std::string>(json, ToString); }));
}
void PropertyReader::Read(std::string_view key, std::vector<Vector3>& value) const {
    Convert(key, Into(value, [](const Json& json) { return ToList<Vector3>(json, ToVector<3>); }));
}
void PropertyReader::Read(std::string_view key, std::vector<Vector2>& value) const {
    Convert(key, Into(value, [](const Json& json) { return ToList<Vector2>(json, ToVector<2>); }));
}
void PropertyReader::Read(std::string_view key, std::vector<Color>& value) const {
    Convert(key, Into(value, [](const Json& json) { return ToList<Color>(json, ToColor); }));
}

// Writes `index` only on a match. ReadEnum fills it with the current value first, so an absent key
// casts back to the same enumerator.
void PropertyReader::ReadEnumIndex(std::string_view key, int& index, const std::vector<std::string_view>& names) const {
    const void* found = Lookup(key);
    if (!found) return;
    const Json& json = *static_cast<const Json*>(found);
    if (!json.is_string()) Fail(key, "expected one of " + JoinNames(names) + ", got " + Describe(json));
    const std::string& name = json.get_ref<const std::string&>();
    for (size_t i = 0; i < names.size(); ++i) {
        // The comparison is exact, including case, and the first match wins if a name is listed
        // twice.
        if (names[i] == name) {
            index = static_cast<int>(i);
            return;
        }
    }
    Fail(key, "unknown value '" + name + "'; allowed: " + JoinNames(names));
}

void PropertyReader::ReadObject(std::string_view key, Handle<GameObject>& value) const {
    const void* found = Lookup(key);
    if (!found) return;
    const Json& json = *static_cast<const Json*>(found);
    // An explicit null clears the handle, unlike an absent key, which leaves it alone.
    if (json.is_null()) {
        value.Reset();
        return;
    }
    if (!json.is_string()) Fail(key, "expected the path of an object from the template's root, got " + Describe(json));
    if (!m_context || !m_context->referencesAllowed()) Fail(key, "object references are possible only in templates");
    // The handle is not set yet: its address is queued, and it keeps its present value until
    // ResolveReferences runs. The field must not move before then.
    m_context->AddReference(value, json.get<std::string>(), PointerOf(key));
}

PropertyReader PropertyReader::Child(std::string_view key) const {
    const void* found = Lookup(key);
    const std::string place = PointerOf(key);
    // Reads on this empty reader find nothing, so nested fields keep their defaults, while its
    // place still names the missing key.
    if (!found) return PropertyReader(&EmptyObject(), m_context, place);
    const Json& json = *static_cast<const Json*>(found);
    if (!json.is_object()) Fail(key, "expected an object, got " + Describe(json));
    // A nested object inherits tracking and owner from its parent, so a misspelt key inside it is
    // caught too.
    if (m_context && m_context->IsTracked(m_json)) m_context->Track(found, place, m_context->OwnerOf(m_json));
    return PropertyReader(found, m_context, place);
}

std::vector<PropertyReader> PropertyReader::Elements(std::string_view key) const {
    std::vector<PropertyReader> elements;
    const void* found = Lookup(key);
    // An absent key and an empty array give the same result, no readers.
    if (!found) return elements;
    const Json& json = *static_cast<const Json*>(found);
    if (!json.is_array()) Fail(key, "expected an array of objects, got " + Describe(json));
    const std::string place = PointerOf(key);
    const bool tracked = m_context && m_context->IsTracked(m_json);
    for (size_t i = 0; i < json.size(); ++i) {
        const std::string elementPlace = AppendPointer(place, i);
        // Uses the element's own pointer, so the error names the bad element and not the array.
        if (!json[i].is_object()) FailAt(elementPlace, "expected an object, got " + Describe(json[i]));
        if (tracked) m_context->Track(&json[i], elementPlace, m_context->OwnerOf(m_json));
        elements.emplace_back(&json[i], m_context, elementPlace);
    }
    return elements;
}

std::vector<std::string> PropertyReader::Keys() const {
    std::vector<std::string> keys;
    const Json& object = AsJson(m_json);
    if (!object.is_object()) return keys;
    // The caller receives the keys themselves, so none of them can be reported as unread
    // afterwards.
    if (m_context) m_context->MarkAllRead(m_json);
    for (const auto& member : object.items()) keys.push_back(member.key());
    return keys;
}

}  // namespace tw
