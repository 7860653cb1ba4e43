#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tw::game {

/// Masks listed words in text a player could write. The list is configuration: the
/// catalogue's SENSITIVE, words separated by '@'.
///
///   SensitiveWord::CheckSensitive("you idiot");   // "you *****" when "idiot" is listed
class SensitiveWord {
public:
    static constexpr char kSeparator = '@';

    /// The catalogue's word list.
    static const std::string& SENSITIVE();
    /// `str` with every listed word replaced by as many '*' as it has characters.
    static std::string CheckSensitive(std::string str);

    /// The words of an '@'-separated list, empty ones included.
    static std::vector<std::string> Split(std::string_view list);
    /// Masks `words` in list order: a word that overlapped one masked before it no
    /// longer matches. Matching is exact and case-sensitive; empty words are skipped.
    static std::string Mask(std::string str, const std::vector<std::string>& words);

private:
    /// The split list, built on first use and kept for the process.
    static const std::vector<std::string>& m_sensitiveSpilt();
};

}  // namespace tw::game
