/*
 * Answers with the overlay's words from a fixed table whose rows follow OverlayText and whose
 * columns are the two languages. The system's language is looked up separately, so TextOf depends
 * only on its arguments.
 */
#include "platform/desktop/adverts/OverlayTexts.h"

#include "engine/device/SystemLanguage.h"

namespace tw::platform {

namespace {

struct Entry {
    std::string_view english;
    std::string_view chinese;
};

// In the order of OverlayText.
constexpr Entry kTexts[] = {
    {"Ad", "广告"},
    {"Close", "关闭"},
    {"{0} s", "{0} 秒"},
    {"Reward earned!", "已获得奖励！"},
    {"Close and lose the reward?", "关闭并放弃奖励？"},
    {"Yes", "是"},
    {"No", "否"},
    {"Quit?", "退出游戏？"},
    {"Rate", "评分"},
    {"Later", "以后再说"},
    {"Enjoying Tumblewick?", "喜欢 Tumblewick 吗？"},
    {"A rating in the store helps a lot!", "去商店给我们评个分吧！"},
    {"Best levels", "最佳关卡"},
    {"Nothing reported yet", "暂无记录"},
    {"New ball skins in Tumblewick!", "Tumblewick 新球皮肤上架！"},
    {"Fresh themes for every level", "每一关都有新主题"},
    {"Spin the lucky turntable!", "转动幸运转盘！"},
    {"Play Tumblewick", "来玩 Tumblewick"},
};

}  // namespace

OverlayLanguage SystemOverlayLanguage() {
    switch (DetectSystemLanguage()) {
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
        case SystemLanguage::ChineseTraditional: return OverlayLanguage::Chinese;
        default: return OverlayLanguage::English;
    }
}

// The enum's value is used directly as the row number, so a new text needs its row at the same
// place in both lists. SecondsLeft is 2 and gives "{0} s", with the placeholder still in it.
std::string_view TextOf(OverlayText text, OverlayLanguage language) {
    const Entry& entry = kTexts[static_cast<int>(text)];
    return language == OverlayLanguage::Chinese ? entry.chinese : entry.english;
}

}  // namespace tw::platform
