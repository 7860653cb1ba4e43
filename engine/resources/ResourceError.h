#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

namespace tw {

/// A fault in a resource file or name. what() is one line that names the file and,
/// where known, the place in it:
///   assets/Player/PlayerBall.json:12:5: /children/0/components/1: unknown component type 'SphereColider'
class ResourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A place in a text file, both counted from 1; 0 when unknown.
struct TextPosition {
    int line = 0;
    int column = 0;
};

/// The line and column of a byte offset into UTF-8 text. Columns count characters,
/// not bytes, as editors do.
TextPosition PositionOfOffset(std::string_view text, size_t offset);

}  // namespace tw
