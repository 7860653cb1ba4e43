/*
 * Computes the sign expected for a text and sorts a request's sign into valid, missing or wrong.
 */
#include "tools/collector/Signature.h"

#include "engine/net/Md5.h"

namespace tw::collector {

std::string ExpectedSign(std::string_view signedText, std::string_view trackingKey) {
    std::string message(signedText);
    // No separator goes in between: text "abc" with key "K" hashes "abcK".
    message.append(trackingKey);
    return Md5Hex(message);
}

SignatureCheck CheckSignature(std::string_view signedText, const std::optional<std::string>& sign,
                              std::string_view trackingKey) {
    // An empty header counts as missing, so Wrong means that some sign was sent but differed.
    if (!sign || sign->empty()) return SignatureCheck::Missing;
    return *sign == ExpectedSign(signedText, trackingKey) ? SignatureCheck::Valid : SignatureCheck::Wrong;
}

const char* SignatureCheckName(SignatureCheck check) {
    switch (check) {
        case SignatureCheck::Valid: return "valid sign";
        case SignatureCheck::Missing: return "missing sign";
        case SignatureCheck::Wrong: return "wrong sign";
    }
    return "wrong sign";
}

}  // namespace tw::collector
