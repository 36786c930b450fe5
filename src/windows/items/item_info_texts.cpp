/*
 * Turns the numeric codes of item records and entries into GBK text for the tooltip's lines. Small
 * tables are kept here as UTF-8 literals and converted on each lookup, while station, double-hour,
 * gem stat and basic skill names come from shared data tables. The functions mostly shift a
 * 1-based code to a 0-based row and answer an index out of range with an empty string, so callers
 * need no check of their own. The rest splits lottery numbers and resolves a house deed's value to
 * a town and plot.
 */
#include "windows/items/item_info_texts.h"

#include <array>
#include <string>
#include <vector>

#include "data/attribute_names.h"
#include "data/basic_art_names.h"
#include "data/earthly_branches.h"
#include "data/transport_names.h"
#include "platform/code_page.h"
#include "windows/items/item_info_form.h"

namespace item_info_texts {

namespace {

// The text of a 1-based or 0-based row of a table of literal texts.
template <size_t N>
std::string RowText(const std::array<const char*, N>& Rows, int32_t Index) {
  // The negative test must come first: cast to size_t, -1 would become a huge number. It also
  // catches code 0 of the 1-based tables, whose callers pass Code - 1.
  if (Index < 0 || static_cast<size_t>(Index) >= N) return std::string();
  return platform::Utf8ToGbk(Rows[static_cast<size_t>(Index)]);
}

}  // namespace

std::string StationName(int32_t Route, int32_t Station) {
  // A ticket's stations are positions on its line: the line's stop names.
  return StopName(Route, Station - 1);
}

std::string PoisonName(int32_t) {
  return std::string();
}

std::string WeaponName(int32_t) {
  return std::string();
}

// The range is checked here because the shared list is indexed directly below.
std::string DoubleHourName(int32_t Index) {
  if (Index < 0 || Index >= 12) return std::string();
  return DoubleHourNames()[static_cast<size_t>(Index)];
}

// Counts from 0, and row 0 is a real text meaning "none", so status 0 does not give an empty
// string.
std::string StatusName(int32_t Index) {
  static constexpr std::array<const char*, 7> kRows = {"无", "无力", "流血", "内伤", "封穴", "麻痹", "混乱"};
  return RowText(kRows, Index);
}

std::string GemStatName(int32_t Code) {
  if (Code < 1 || Code > kAttributeCount) return std::string();
  // This is the shared table's AttributeName, counted from 0, and not the tooltip's static method
  // of the same name, which takes item attribute codes. Code 1 reads row 0.
  return AttributeName(Code - 1) + ":";
}

std::string SuitEffectName(int32_t Kind) {
  static constexpr std::array<const char*, 5> kRows = {"攻加", "防加", "闪避加", "反击加", "爆击加"};
  return RowText(kRows, Kind - 1);
}

std::string StudyBonus(int32_t Byte) {
  // The bonus is 4% per step only up to byte 7 (28%); byte 8 jumps to 36% and byte 10 to 60%,
  // hence a table instead of a product.
  static constexpr std::array<const char*, 10> kRows = {"4%",  "8%",  "12%", "16%", "20%",
                                                        "24%", "28%", "36%", "44%", "60%"};
  return RowText(kRows, Byte - 1);
}

std::string BasicSkillName(int32_t Index) {
  // The one table of the fifteen basic arts, as the character sheet names them.
  return BasicArtName(Index);
}

std::string AntidoteModeText(int32_t Mode) {
  static constexpr std::array<const char*, 5> kRows = {
      "可以解同级与同等级以下的毒", "只能解同级的毒", "逐量减轻同等级的毒",
      "可解同等级以下的毒，但只逐量减轻同等级的毒", "逐量减轻同等级与同等级以下的毒"};
  // Mode 2 reads row 1, an antidote that cures only poison of its own level.
  return RowText(kRows, Mode - 1);
}

std::string SocketText(int32_t Socket, int32_t Code) {
  // Rows by gem code 0..15, columns by socket; "" where a code has no text.
  static constexpr std::array<std::array<const char*, 3>, 16> kRows = {{
      {"", "", ""},
      {"日加5", "日加5", "日加5"},
      {"月加5", "月加5", "月加5"},
      {"星加5", "星加5", "星加5"},
      {"日加15", "麻痹加10%", "胆识加3"},
      {"月加15", "流血加10%", "根骨加3"},
      {"星加15", "混乱加10%", "日攻加20、日防加100"},
      {"麻痹减10%", "麻痹减50%", "月攻加20、月防加100"},
      {"流血减10%", "流血减50%", "星攻加20、星防加100"},
      {"混乱减10%", "混乱减50%", ""},
      {"防加50", "攻加50", ""},
      {"冰加5", "防加100", "冰加5"},
      {"冰加15", "冰加5", "冰攻加20,冰防加100"},
      {"攻加30", "", "防加200"},
      {"", "", ""},
      {"", "", "攻加100"},
  }};
  // The same gem code means different things in different sockets: code 7 in socket 1 gives
  // "麻痹减10%", in socket 2 "麻痹减50%". Both indexes are checked before the casts.
  if (Socket < 1 || Socket > 3 || Code < 0 || Code >= static_cast<int32_t>(kRows.size())) return std::string();
  return platform::Utf8ToGbk(kRows[static_cast<size_t>(Code)][static_cast<size_t>(Socket - 1)]);
}

std::string BonusPoisonName(int32_t) {
  return std::string();
}

}  // namespace item_info_texts

// -- Attribute names ---------------------------------------------------------------------

std::string Tvr_ItemInfoForm::AttributeName(int32_t Code) {
  struct Row {
    int32_t code;
    const char* name;
  };
  // The codes are sparse, so the rows are searched instead of indexed. Different codes may share a
  // name, as 41 and 47 do.
  static constexpr Row kRows[] = {
      {22, "精"},       {24, "气"},       {26, "神"},       {27, "内力"},       {28, "最大内力"}, {30, "臂力"},
      {31, "胆识"},     {32, "悟性"},     {33, "福缘"},     {34, "定力"},       {35, "机敏"},     {36, "根骨"},
      {40, "学点"},     {41, "武器强度"}, {42, "防具强度"}, {44, "武攻"},       {45, "暗攻"},     {47, "武器强度"},
      {48, "防具强度"}, {52, "饱食度"},   {54, "饮水度"},   {55, "煞气"},       {61, "声望"},     {171, "读书"},
      {6201, "酒醉"},   {6202, "内伤"},   {6203, "麻痹"},   {6204, "走火入魔"}, {6206, "封穴"},   {6207, "气血失调"},
      {6208, "流血"},   {6209, "昏迷"},   {6210, "混乱"},   {6215, "无力"},     {10007, "照明"},
  };
  for (const Row& r : kRows)
    if (r.code == Code) return platform::Utf8ToGbk(r.name) + " ";
  switch (Code) {
    case 6211:
    case 6212:
    case 6216:
    case 6218:
    case 6220: {
      // The poison's name, or nothing at all while its text is unknown.
      const std::string name = item_info_texts::BonusPoisonName(Code);
      // The blank is added only behind a real name, so a caller can still recognise a code without
      // a name by the empty string.
      return name.empty() ? std::string() : name + " ";
    }
    default:
      return std::string();
  }
}

// The three fields use all 16 bits, the first ranging over 0..63 and the others over 0..31. Value
// 10407 = 10 * 1024 + 5 * 32 + 7 gives 10, 5 and 7.
std::array<int32_t, 3> Tvr_ItemInfoForm::SplitTicketNumbers(uint16_t Value) {
  return {(Value >> 10) & 63, (Value >> 5) & 31, Value & 31};
}

// -- House addresses ----------------------------------------------------------------------

namespace item_info_texts {
namespace {

struct THouseAddress {
  uint16_t Town = 0;
  uint8_t Plot = 0;
  std::string Address;  // GBK; the place names are not in the game's tables
};

// 384 records in town and plot order: towns 21000..21009 with plots 1..23,
// towns 22000..22006 with plots 1..22.
const std::vector<THouseAddress>& HouseAddressTable() {
  // Built once, on the first call, and shared afterwards. The loops add 10 * 23 + 7 * 22 = 384
  // rows, the number reserved; changing a range means changing both.
  static const std::vector<THouseAddress> table = [] {
    std::vector<THouseAddress> t;
    t.reserve(384);
    for (uint16_t town = 21000; town <= 21009; ++town)
      for (uint8_t plot = 1; plot <= 23; ++plot) t.push_back({town, plot, std::string()});
    for (uint16_t town = 22000; town <= 22006; ++town)
      for (uint8_t plot = 1; plot <= 22; ++plot) t.push_back({town, plot, std::string()});
    return t;
  }();
  return table;
}

}  // namespace
}  // namespace item_info_texts

std::string HouseAddressText(uint16_t Value) {
  // Two consecutive values share a plot: endings 05 and 06 both give 3. An ending of 00 gives plot
  // 0, which has no row.
  const int32_t plot = ((Value % 100) + 1) / 2;
  int32_t town = 0;
  // Value 23105 gives 105 / 100 = 1, so town 21001, and plot 3. Values from 24001 count from town
  // 22000 in the same way; 24999 leads to 22009, which is not in the table and ends in the empty
  // text.
  if (Value >= 23001 && Value <= 23999)
    town = (Value % 23000) / 100 + 21000;
  else if (Value >= 24001 && Value <= 24999)
    town = (Value % 24000) / 100 + 22000;
  else
    return std::string();
  for (const auto& r : item_info_texts::HouseAddressTable())
    if (r.Town == town && r.Plot == plot) return r.Address;
  return std::string();
}
