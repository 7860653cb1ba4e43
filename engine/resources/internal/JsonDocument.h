#pragma once
// Private to engine/resources: the only header that brings in nlohmann/json, so
// include it from this module's .cpp files and nowhere else.
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace tw::resources_internal {

/// Objects keep their keys in file order, so errors and Keys() follow the file.
using Json = nlohmann::ordered_json;

/// Parses a resource file's text. Throws ResourceError "file:line:column: message"
/// for bad syntax, a key given twice in one object, or absurdly deep nesting.
std::shared_ptr<const Json> ParseJson(const std::string& text, const std::string& fileName);

/// Byte offset in valid JSON text of the member (its key) or element a JSON pointer
/// names; when part of the pointer does not exist, of the deepest part that does.
size_t OffsetOfPointer(std::string_view text, std::string_view pointer);

/// `pointer` extended by one object key (escaped) or array index.
std::string AppendPointer(std::string_view pointer, std::string_view key);
std::string AppendPointer(std::string_view pointer, size_t index);

/// A short description of a value for error messages: `a string "abc"`, `the number 2.5`.
std::string Describe(const Json& value);

}  // namespace tw::resources_internal
