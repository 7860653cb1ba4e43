#pragma once
#include <string>
#include <string_view>

namespace tw::game {

/// The tracking service's own A/B grouping. Nothing opens it, so both calls do
/// nothing; the grouping actually reported is GameData::Version_ABTest.
class AbTest {
public:
    static inline bool IsOpenABTest = false;
    static constexpr std::string_view ABTESTSIGN = "A_BTEST1.0.0";
    static inline std::string ABTYPE;
    static inline std::string confVersion;

    /// On the first start of an installation: marks it as taking part.
    static void InstallInit();
    /// On every start: the group from the device id's last six hexadecimal digits.
    static void LoginInit();
};

}  // namespace tw::game
