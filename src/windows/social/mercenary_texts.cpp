/*
 * Serves fixed Chinese strings in GBK and wraps long GBK text into lines. Each text lookup keeps
 * its UTF-8 literals in a function-local table, converts them the first time the function runs and
 * from then on returns references into the converted copy. Numbers that have no text get a
 * reference to one shared empty string, so a caller receives a valid reference for every input.
 * MercenaryTextLines uses none of the tables and works on whatever text it is given.
 */
#include "windows/social/mercenary_texts.h"

#include <array>

#include "platform/code_page.h"
#include "platform/gbk_text.h"

namespace mercenary_texts {

const std::string& EmptyMercenaryText() {
  static const std::string empty;
  return empty;
}

// A table of source texts converted to GBK once.
template <size_t N>
std::array<std::string, N> MercenaryGbkTable(const char* const (&Texts)[N]) {
  // Entry i of the result is the conversion of Texts[i], so the callers can check an index against
  // the literal table and use it on this one.
  std::array<std::string, N> t;
  for (size_t i = 0; i < N; ++i) t[i] = platform::Utf8ToGbk(Texts[i]);
  return t;
}

}  // namespace mercenary_texts

const std::string& MercenaryModeName(int32_t Mode) {
  static const char* const kNames[kMercenaryModes] = {"主动攻击型", "弱点攻击型", "台柱攻击型", "回避攻击型",
                                                      "完全防御型", "保护雇主型", "退后防御型", "走为上策型"};
  static const auto names = mercenary_texts::MercenaryGbkTable(kNames);
  if (Mode < 0 || Mode >= kMercenaryModes) return mercenary_texts::EmptyMercenaryText();
  return names[static_cast<size_t>(Mode)];
}

const std::string& MercenaryModeExplanation(int32_t Mode) {
  static const char* const kTexts[kMercenaryModes] = {"不顾后果的攻击,先攻击最靠近的敌人,完全不管防御",
                                                      "先攻击最弱的敌人,不考虑防御",
                                                      "先攻击最强的敌人,不考虑防御",
                                                      "挑落单的敌人攻击,不敌时会退后防御",
                                                      "战斗从始至终都在防御...",
                                                      "会挡在雇主面前战斗,同时承受雇主所受的攻击",
                                                      "退到战线最后方战斗,通常是为了逃跑时先采取的战略",
                                                      "逃跑,逃跑,逃跑,三十六计走为上策"};
  static const auto texts = mercenary_texts::MercenaryGbkTable(kTexts);
  if (Mode < 0 || Mode >= kMercenaryModes) return mercenary_texts::EmptyMercenaryText();
  return texts[static_cast<size_t>(Mode)];
}

const std::string& MercenaryBackgroundText(int32_t KindId) {
  // Written for this client: where each kind comes from and what it does best.
  static const char* const kTexts[10] = {"来自山村的猎户之子，力大过人。", "江南书香门第出身，剑法轻灵。",
                                         "曾是镖局刀手，擅长以刀护人。",   "塞外长大的游侠，骑射俱佳。",
                                         "轻功了得的女侠，出手迅捷。",     "少林寺还俗武僧，拳脚刚猛。",
                                         "苗疆来的蛊师，善用毒物克敌。",   "漠北军中退伍枪手，长枪无双。",
                                         "东海渔村走出的剑侠，剑气纵横。", "隐居天山多年的老者，内力深厚。"};
  static const auto texts = mercenary_texts::MercenaryGbkTable(kTexts);
  if (KindId <= 0) return texts[0];
  // Id 43001 maps to index 0 and 43010 to index 9; this test keeps the subtraction below inside
  // the ten entries.
  if (KindId < 43001 || KindId > 43010) return mercenary_texts::EmptyMercenaryText();
  return texts[static_cast<size_t>(KindId - 43001)];
}

int32_t MercenaryBaselineOf(int32_t Figure) {
  if (Figure == 10020 || Figure == 10238 || Figure == 10317 || Figure == 10320) return 315;
  if (Figure == 10386) return 290;
  return 300;
}

std::vector<std::string> MercenaryTextLines(const std::string& Text, size_t Width) {
  std::vector<std::string> lines;
  std::string_view rest = Text;
  while (!rest.empty()) {
    // A cut of 0 must not reach remove_prefix: rest would never shrink and the loop would not end.
    size_t cut = vd::GbkCutPoint(rest, Width);
    // A lone double-byte character wider than the line still goes out whole.
    if (cut == 0) cut = rest.size() < 2 ? rest.size() : 2;
    lines.emplace_back(rest.substr(0, cut));
    rest.remove_prefix(cut);
  }
  return lines;
}
