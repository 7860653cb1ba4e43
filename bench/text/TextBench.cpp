// A screen's worth of interface text (40 strings, English and Chinese, about
// 600 characters) laid out with outlines: cold, into an empty atlas, so every
// glyph is rasterised; and warm, with every glyph already packed, which is the
// cost of laying out a changed screen again. Reported as medians.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/text/GlyphCache.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"

namespace {

using namespace tw::text;

// The list is built on the first call and returned by reference, so later passes construct no
// strings. Layout and counters both walk it, so the counts describe exactly the text that was
// timed.
const std::vector<std::string>& ScreenTexts() {
    static const std::vector<std::string> texts = {
        "Tap to start the game",    "Level 12 complete!",      "Collect every diamond",  "Settings and sounds",
        "Music volume 80%",         "Watch a video for coins", "Best score: 125,400",    "Try again from here",
        "Unlock the golden ball",   "Daily reward ready",      "New theme: Autumn Park", "Restore purchases now",
        "Privacy and data use",     "Rate us five stars",      "Share with friends",     "Shots left: 3 of 5",
        "Bombs clear the way",      "Knock down all dominoes", "Level select page 2",    "Continue your progress",
        "点击开始游戏，收集钻石！", "第十二关完成，太棒了！",  "收集所有的钻石就能过关", "设置：音乐和音效的大小",
        "观看视频即可获得金币奖励", "最高分数：十二万五千分",  "从这里再试一次吧朋友们", "解锁金色的小球和新皮肤",
        "每日奖励已经准备好了！",   "新主题：秋天的公园景色",  "恢复之前购买的所有内容", "隐私政策与数据使用说明",
        "给我们五星好评，谢谢！",   "分享给你的好朋友们一起",  "剩余发射次数：三次机会", "炸弹可以帮你清除障碍物",
        "推倒所有的多米诺骨牌吧",   "选择关卡：第二页共五页",  "继续你之前保存的进度吧", "更多关卡即将推出敬请期待",
    };
    return texts;
}

struct Screen {
    FontLibrary fonts;
    FontChain chain;
    // Without the font chain there is nothing to measure, so a failed open ends the process.
    Screen() {
        auto opened = fonts.OpenChain({"WenQuanYi Micro Hei"});
        if (!opened) std::abort();
        chain = *opened;
    }
};

// Opened on the first call and kept until exit. Both benchmarks call this before their timed
// loops, so opening the font stays out of the results.
Screen& SharedScreen() {
    static Screen screen;
    return screen;
}

// Returns the number of glyph and outline quads, which gives callers a value for DoNotOptimize
// that depends on every layout.
size_t LayOutScreen(GlyphCache& glyphs, const FontChain& chain) {
    TextStyle style;
    style.outlineWidth = 3;
    style.horizontal = HorizontalAlign::Centre;
    style.vertical = VerticalAlign::Middle;
    size_t quads = 0;
    int row = 0;
    for (const std::string& text : ScreenTexts()) {
        style.pixelSize = row % 4 == 0 ? 56 : 36;  // a few headings among the labels
        // Rows start 30 apart but are 90 high, so neighbours overlap: row 39 spans 1170 to 1260.
        // Nothing is drawn here.
        const TextRect rect{20, static_cast<float>(row * 30), 680, 90};
        const TextLayout layout = LayoutText(glyphs, chain, text, rect, style);
        quads += layout.glyphs.size() + layout.outlines.size();
        ++row;
    }
    return quads;
}

void SetCounters(benchmark::State& state) {
    size_t characters = 0;
    // Counts decoded characters, not bytes: a Chinese character of three UTF-8 bytes adds one.
    for (const std::string& text : ScreenTexts()) characters += DecodeUtf8(text).size();
    state.counters["characters"] = static_cast<double>(characters);
    state.counters["strings"] = static_cast<double>(ScreenTexts().size());
}

void BM_TextScreenCold(benchmark::State& state) {
    Screen& screen = SharedScreen();
    int rasterised = 0;
    for (auto _ : state) {
        // A new cache each iteration keeps every pass cold; its construction and destruction are
        // timed too.
        GlyphCache glyphs(screen.fonts);
        benchmark::DoNotOptimize(LayOutScreen(glyphs, screen.chain));
        // Overwritten, not summed, so the counter reports one screen's glyphs however many
        // iterations run.
        rasterised = glyphs.rasterisedCount();
    }
    SetCounters(state);
    state.counters["rasterised"] = rasterised;
}

void BM_TextScreenWarm(benchmark::State& state) {
    Screen& screen = SharedScreen();
    GlyphCache glyphs(screen.fonts);
    // This untimed pass fills the cache with the same strings, sizes and style that the loop lays
    // out.
    LayOutScreen(glyphs, screen.chain);
    const int filled = glyphs.rasterisedCount();
    for (auto _ : state) benchmark::DoNotOptimize(LayOutScreen(glyphs, screen.chain));
    // A changed count means the loop's time included rasterising, so the run is reported as an
    // error.
    if (glyphs.rasterisedCount() != filled) state.SkipWithError("a warm layout rasterised again");
    SetCounters(state);
}

}  // namespace

BENCHMARK(BM_TextScreenCold)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_TextScreenWarm)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK_MAIN();
