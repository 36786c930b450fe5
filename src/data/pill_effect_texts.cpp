/*
 * Builds the pills' status texts once, as three blocks of 17: in effect at 0..16, started at
 * 17..33, ended at 34..50. Pill n, counted from 1, has n - 1, 16 + n and 33 + n.
 */
#include "data/pill_effect_texts.h"

#include <array>

#include "platform/code_page.h"
#include "platform/range_error.h"

namespace {

// The names of the 17 pills as their texts use them.
constexpr std::array<const char*, kPillEffects> kPillNames = {
    "自修加倍丹",     "海洋之心",   "圣洁之心",   "热血之心",   "涌泉之心", "清心丸",
    "战斗狼烟",       "朝阳无极丹", "烈阳乾坤丹", "炽阳扭转丹", "幸运之星", "无敌幸运之星",
    "自修加倍丹(大)", "无极武卷",   "无极铠卷",   "爆击丹",     "闪避丹"};

std::array<std::string, 51> BuildPillEffectTexts() {
  std::array<std::string, 51> t;
  for (size_t n = 1; n <= kPillEffects; ++n) {
    const std::string name = kPillNames[n - 1];
    // The two scrolls are used, not taken.
    const bool scroll = n == 14 || n == 15;
    const bool silent = n >= 16;
    t[n - 1] = platform::Utf8ToGbk(name + (scroll ? "使用中..." : "药效中..."));
    // Pills 16 and 17 get no start or end text, so entries 32, 33, 49 and 50 stay empty.
    if (silent) continue;
    t[16 + n] = platform::Utf8ToGbk(name + (scroll ? "开始使用" : "药效开始"));
    t[33 + n] = platform::Utf8ToGbk(name + (scroll ? "结束使用" : "药效结束"));
  }
  return t;
}

}  // namespace

const std::string& PillEffectText(int32_t Entry) {
  static const std::array<std::string, 51> texts = BuildPillEffectTexts();
  vd::CheckIndex(Entry, 0, 50);
  return texts[static_cast<size_t>(Entry)];
}

const std::string& PillStartText(int32_t N) {
  // Checked here as well, since N = 0 would pass as entry 16, another pill's running text.
  vd::CheckIndex(N, 1, kPillEffects);
  return PillEffectText(16 + N);
}

const std::string& PillEndText(int32_t N) {
  vd::CheckIndex(N, 1, kPillEffects);
  return PillEffectText(33 + N);
}
