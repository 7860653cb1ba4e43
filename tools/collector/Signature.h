#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace tw::collector {

enum class SignatureCheck { Valid, Missing, Wrong };

/// The "sign" a client sends with `signedText` (a body, or a GET's path and query):
/// the lower-case hexadecimal MD5 of the text followed directly by the tracking key.
std::string ExpectedSign(std::string_view signedText, std::string_view trackingKey);

/// Compares the sign a request carried (none when the header is absent) with the
/// expected one. Only the exact lower-case digits pass: the client must send them so.
SignatureCheck CheckSignature(std::string_view signedText, const std::optional<std::string>& sign,
                              std::string_view trackingKey);

/// A short name for logs and the rejection table ("missing sign", "wrong sign").
const char* SignatureCheckName(SignatureCheck check);

}  // namespace tw::collector
