/*
 * Checks the signature scheme from the bottom up: first the MD5 digest against published vectors,
 * then the sign as the digest of text and key joined together, then the verdicts on a presented
 * sign. The collector's server tests rely on the same functions to sign their requests, so the
 * digests fixed here keep both sides from being wrong in the same way.
 */
#include <gtest/gtest.h>

#include "engine/net/Md5.h"
#include "tools/collector/Signature.h"

namespace tw::collector {
namespace {

TEST(Md5, MatchesTheRfc1321TestSuite) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    // The 80 digits of the last case exceed one 64-byte MD5 block, so the digest has to carry its
    // state into a second one.
    for (const auto& [text, digest] : cases) EXPECT_EQ(Md5Hex(text), digest) << '"' << text << '"';
}

TEST(Signature, IsTheDigestOfTheTextFollowedByTheKey) {
    // Computed outside the project: printf '%s%s' BODY KEY | md5sum.
    const std::string body =
        R"({"app":"1098","client":"Android","uid":"desk-01","ver":"1.1.0","confVersion":1100,"fbid":null,)"
        R"("events":[{"action":"login","level":1004,"time":"1766664000"}]})";
    // The key follows the body with no separator.
    EXPECT_EQ(ExpectedSign(body, "a1b2c3d4e5f60718"), "515c32feef9d0d380a37a2ba9286dc48");
}

TEST(Signature, OnlyTheExactLowerCaseDigestPasses) {
    const std::string sign = ExpectedSign("body", "key");
    std::string upper = sign;
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF.
    for (char& digit : upper) digit = static_cast<char>(std::toupper(static_cast<unsigned char>(digit)));
    EXPECT_EQ(CheckSignature("body", sign, "key"), SignatureCheck::Valid);
    EXPECT_EQ(CheckSignature("body", std::nullopt, "key"), SignatureCheck::Missing);
    // An empty sign counts as missing, the same as no sign at all.
    EXPECT_EQ(CheckSignature("body", std::string(), "key"), SignatureCheck::Missing);
    EXPECT_EQ(CheckSignature("body", upper, "key"), SignatureCheck::Wrong);
    EXPECT_EQ(CheckSignature("body", Md5Hex("body"), "key"), SignatureCheck::Wrong);
    // One trailing space in the text is enough to make the sign wrong, so the body must be checked
    // exactly as received.
    EXPECT_EQ(CheckSignature("body ", sign, "key"), SignatureCheck::Wrong);
}

}  // namespace
}  // namespace tw::collector
