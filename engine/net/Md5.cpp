/*
 * Hashes the bytes in one pass through libcrypto's EVP calls, then spells the digest in
 * hexadecimal, or throws when a step fails.
 */
#include "engine/net/Md5.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace tw {

std::string Md5Hex(std::string_view bytes) {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // The null test comes first, so a failed allocation skips the EVP calls; these return 1 on
    // success.
    if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest, &length) != 1) {
        // Only an exhausted or broken libcrypto gets here; nothing can be checked without it.
        throw std::runtime_error("libcrypto could not compute an MD5 digest");
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first, keeping leading zeros: byte 0x0a gives "0a".
        hex += kDigits[digest[i] >> 4];
        hex += kDigits[digest[i] & 0x0f];
    }
    return hex;
}

}  // namespace tw
