#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/progress/GameDate.h"

namespace tw::game {

/// The player's saved state: every key of the preference store is named, typed and
/// defaulted here. Nothing is cached; every setter writes its key and makes it
/// durable before it returns, so a process killed right after a reward loses nothing.
class GameData {
public:
    enum class GameModeType { Mode_Default = 0, Mode_OldUser = 1 };
    static constexpr int kGameModeTypeCount = 2;

    static constexpr std::string_view KEY_COIN = "Coin";
    static constexpr std::string_view KEY_OWN_KEY = "OwnKey";
    static constexpr std::string_view KEY_LEVEL_INDEX = "LevelIndex";
    static constexpr std::string_view KEY_LEVEL_LAST_PLAY = "LevelLastPlay";
    static constexpr std::string_view KEY_LEVEL_DATA = "LevelData";
    static constexpr std::string_view KEY_SKIN_USE = "SkinUse";
    static constexpr std::string_view KEY_SKIN_OWNED = "SkinOwn";
    static constexpr std::string_view KEY_DATA_VERSION = "DataVersion";
    static constexpr std::string_view KEY_THEME_DATA = "ThemeData";
    static constexpr std::string_view KEY_THEME_USE = "ThemeUse";
    static constexpr std::string_view KEY_TURNTABLE_PLAYED = "TurntablePlayed";
    static constexpr std::string_view KEY_VIBRATE = "Vibrate";
    static constexpr std::string_view KEY_FIRST_LOGIN_DATE = "FirstLoginDate";
    static constexpr std::string_view KEY_LOGIN_DATE = "LoginDate";
    static constexpr std::string_view KEY_LOGIN_DAYS = "LoginDays";
    static constexpr std::string_view KEY_LOGIN_AWARD_GET = "LoginAwardGET";
    static constexpr std::string_view KEY_LOGIN_AWARD_INDEX = "LoginAwardIndex";
    static constexpr std::string_view KEY_TOTAL_PLAY_TIMES = "TotalPlayTimes";
    static constexpr std::string_view KEY_WATCH_VIDEO_TIMES = "WatchVideoTimes";
    static constexpr std::string_view KEY_BM_BACKGROUND_PLAY = "BM_BackgroundPlay";
    static constexpr std::string_view KEY_GDPR_EU_USER = "GDPR_EUUser";
    static constexpr std::string_view KEY_GDPR_VERIFY = "GDPR_Verify";
    static constexpr std::string_view KEY_GDPR_ANALYTICS = "GDPR_ANALYTICS";
    static constexpr std::string_view KEY_GDPR_ADS = "GDPR_ADS";
    static constexpr std::string_view KEY_AB_TEST = "ABTest";
    static constexpr std::string_view KEY_AB_INIT_VERSION = "ABInitVersion";
    /// Where a "LoginDate" text that cannot be read is kept before a new date replaces it.
    static constexpr std::string_view KEY_LOGIN_DATE_UNREADABLE = "LoginDate.unreadable";

    /// The A/B version this build starts new installations under.
    static constexpr std::string_view AB_VERSION = "1.1.0";
    /// What a missing or unreadable date text reads as.
    static constexpr std::string_view DEFAULT_DATE = "1970-1-1";

    /// Raised after each write of "Coin" with the new total and the point the reward
    /// animation starts from. A subscriber keeps its Subscription as a member.
    static tw::Event<int, std::optional<Vector3>> OnCoinUpdate;
    /// The A/B group and the configuration version reported for it; in memory only,
    /// set by InitABType at every start.
    static GameModeType ABGameType;
    static std::string Version_ABTest;
    static int DEFAULT_AB_VERSION;

    /// The skin and theme catalogues name their default keys through these hooks,
    /// asked whenever "SkinUse" or "ThemeUse" was never written. An empty hook leaves
    /// that side unchanged; with no hook at all the default reads as "".
    using DefaultKeySource = std::function<std::string()>;
    static void SetDefaultKeys(DefaultKeySource skinKey, DefaultKeySource themeKey);
    /// Forgets the default-key hooks, the coin subscribers and the A/B group (for tests).
    static void ResetForTests();

    /// Adds `num` to the total when `isAdd`, else replaces it.
    static void SetCoin(int num, std::optional<Vector3> startPos = std::nullopt, bool isAdd = true);
    static int GetCoin();
    /// Keys are capped at 3 (and never below 0).
    static void SetOwnKey(int num);
    static int GetOwnKey();
    /// Raises the furthest level; a lower index is ignored.
    static void SetLevelIndex(int index);
    static int GetLevelIndex();
    static void SetLevelLastPlay(int index);
    static int GetLevelLastPlay();
    static void SetLevelData(std::string_view json);
    static std::string GetLevelData();
    static void SetSkinUse(std::string_view key);
    static std::string GetSkinUse();
    /// Stores the ownership and counts one more revision in "DataVersion".
    static void SetSkinOwn(std::string_view json);
    static std::string GetSkinOwn();
    /// Stores `version`, or the stored version plus one without it.
    static void SetDataVersion(std::optional<int> version = std::nullopt);
    static int GetDataVersion();
    static void SetThemeData(std::string_view json);
    static std::string GetThemeData();
    static void SetThemeUse(std::string_view key);
    static std::string GetThemeUse();
    static void SetTurntablePlayed(int turned);
    static bool GetTurntablePlayed();
    static void SetVibrate(bool open);
    static bool GetVibrate();

    /// Counts today as a login day unless it already is one.
    static void SetLogin();
    static GameDate GetLoginDate();
    static int GetLoginDays();
    static void SetLoginAwardGet(bool isGet);
    static bool GetLoginAwardGet();
    /// Adds one.
    static void SetLoginAwardIndex();
    static int GetLoginAwardIndex();
    /// Counts a won level and reports the total to the plays leaderboard.
    static void AddTotalPlayTimes();
    static int GetTotalPlayTimes();
    static void AddBMBackgroundPlay(bool reset);
    static int GetBMBackgroundPlay();

    static void SetGDPR_EUUser(int type);
    static bool GetGDPR_EUUser();
    static void SetGDPR_Verify(bool verify);
    static bool GetGDPR_Verify();
    static void SetGDPR_Analytics(bool allow);
    static bool GetGDPR_Analytics();
    static void SetGDPR_ADS(bool allow);
    static bool GetGDPR_ADS();
    /// Hands the stored consent of a consent-region player to the services.
    static void InitGDPRState();

    static void SetUserABTest(bool doTest);
    static bool GetUserABTest();
    static void SetABInitVersion();
    static std::string GetABInitVersion();
    static bool HadSetABVersionBefore();
    static void InitABType();
    static void SetTestModeABType(GameModeType type);

    /// Analytics milestones, each sent once per installation.
    static void Track_AF_Login();
    static void Track_AF_WatchVideoTimes();
    static void Track_Level_Achieved();
};

}  // namespace tw::game
