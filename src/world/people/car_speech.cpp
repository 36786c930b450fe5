// The lines followers say when clicked, and the own mercenary's window.
#include <algorithm>
#include <array>

#include "base/message_sink.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "windows/social/qe_mercenary_form.h"
#include "world/own/role.h"
#include "world/people/car.h"
#include "world/people/man.h"
#include "world/scene/scene_ctrl.h"

namespace car_speech_detail {

// The escort line table: rows 0..4 name one of the five places each (comes
// from, goes to, take me to, the scenery towards, how long to) and row 5
// holds the five common lines (weather, trust, tiredness, wish to arrive,
// homesickness); the home-town line of kind 51501; the 16 season lines (four
// per season, spring first), the 12 festival lines by date and the 4 lines of
// martial lore. The lines of rows 0..4 and the home-town line consist of the
// game world's place names, which the client does not know: they are empty,
// and a pick of one of them says nothing.
using TEscortRows = std::array<std::array<std::string, 5>, 6>;
const TEscortRows& EscortLines() {
  static const TEscortRows rows = [] {
    TEscortRows t;
    t[5] = {GBK("今天天气真好，正适合赶路。"), GBK("有你一路护送，我就放心了。"), GBK("走了这么久，我的腿都酸了。"),
            GBK("真希望早点到达目的地啊。"), GBK("离家这么久，不知家里人可好。")};
    return t;
  }();
  return rows;
}
const std::string& HomeTownLine() {
  static const std::string line;
  return line;
}
const std::array<std::string, 16>& SeasonLines() {
  static const std::array<std::string, 16> lines = {
      GBK("春暖花开，正是行走江湖的好时节。"),   GBK("春雨绵绵，路上可要当心脚下。"),
      GBK("柳树发芽了，又是一年春天。"),         GBK("春风拂面，练起功来也格外有劲。"),
      GBK("天气好热，找个树荫歇歇吧。"),         GBK("夏天的蚊虫真多，咬得我浑身是包。"),
      GBK("这么热的天，来碗凉茶就好了。"),       GBK("夏夜的星空真美，正好露宿赏星。"),
      GBK("秋高气爽，正是赶路的好天气。"),       GBK("满山红叶，真是好景致。"),
      GBK("秋风起了，该多添件衣裳了。"),         GBK("又到了收成的时候，家家户户都忙着呢。"),
      GBK("天寒地冻，手都快冻僵了。"),           GBK("下雪了，路上可要小心。"),
      GBK("这么冷的天，真想喝口热酒暖暖身子。"), GBK("冬天日短，咱们得趁天亮多赶些路。")};
  return lines;
}
// Line 1 for the last month of the year, 2..6 for the first month (its
// second day, the days after it, the lantern days up to and on the festival,
// the day after it, the rest of the month), 7..9 around the dragon-boat
// festival and 10..12 around the mid-autumn festival. The calendar counts
// its days from 0, so line 2 is said on the 2nd (the 1st has no festival
// line), line 4 from the 10th to the 15th (the festival) and line 5 on the
// 16th.
const std::array<std::string, 12>& FestivalLines() {
  static const std::array<std::string, 12> lines = {
      GBK("腊月到了，家家户户都在准备过年。"),   GBK("新年到了，给你拜个年！"),
      GBK("正月里走亲访友，到处都是鞭炮声。"),   GBK("街上挂满了花灯，正是闹元宵的日子。"),
      GBK("元宵刚过，街上的花灯还没撤呢。"),     GBK("年过完了，又该出门闯荡了。"),
      GBK("端午节快到了，家里该包粽子了。"),     GBK("今天是端午节，听说河边有赛龙舟呢！"),
      GBK("端午刚过，粽子的香味好像还在嘴边。"), GBK("中秋快到了，真想回家和家人团聚。"),
      GBK("今晚的月亮又圆又亮，中秋快乐！"),     GBK("中秋过了，月饼还没吃够呢。")};
  return lines;
}
const std::array<std::string, 4>& LoreLines() {
  static const std::array<std::string, 4> lines = {
      GBK("练拳不练功，到老一场空。"), GBK("招式再巧，没有内力也只是花架子。"), GBK("高手过招，胜负往往只在一瞬之间。"),
      GBK("轻功练到深处，可以踏雪无痕。")};
  return lines;
}

int32_t Roll(uint32_t Range) {
  return static_cast<int32_t>(vd::Rng().Next(Range));
}

// The festival line (1..12) of a calendar date; 0 when the date is none.
int32_t FestivalLine(int32_t Month, int32_t Day) {
  switch (Month) {
    case 0:
      if (Day == 1) return 2;
      if (Day >= 2 && Day <= 8) return 3;
      if (Day >= 9 && Day <= 14) return 4;
      if (Day == 15) return 5;
      if (Day >= 16 && Day <= 29) return 6;
      return 0;
    case 3:
      return Day >= 6 && Day <= 29 ? 7 : 0;
    case 4:
      if (Day >= 0 && Day <= 3) return 7;
      if (Day == 4) return 8;
      if (Day >= 5 && Day <= 29) return 9;
      return 0;
    case 7:
      if (Day >= 0 && Day <= 13) return 10;
      if (Day == 14) return 11;
      if (Day >= 15 && Day <= 29) return 12;
      return 0;
    case 11:
      return Day >= 0 && Day <= 29 ? 1 : 0;
    default:
      return 0;
  }
}

TCarLine MercenaryLine(bool Own) {
  const int32_t r = Roll(Own ? 7 : 9);
  const int32_t month = vr_SceneCtrl ? vr_SceneCtrl->FMonth : 0;
  const int32_t day = vr_SceneCtrl ? vr_SceneCtrl->FDay : 0;
  const int32_t season = std::clamp(month, 0, 11) / 3;
  if (r <= 2) return {TCarLineTable::Season, 0, season * 4 + Roll(4)};
  if (r <= 4) {
    const bool festivalMonth = month == 0 || month == 3 || month == 4 || month == 7 || month == 11;
    if (festivalMonth) {
      const int32_t line = FestivalLine(month, day);
      if (line != 0) return {TCarLineTable::Festival, 0, line - 1};
      return {TCarLineTable::Season, 0, season * 4 + Roll(3)};
    }
    const int32_t q = Roll(5);
    if (q <= 3) return {TCarLineTable::Season, 0, season * 4 + q};
    return {TCarLineTable::Escort, 5, 0};
  }
  if (r <= 6) return {TCarLineTable::Lore, 0, Roll(4)};
  return {TCarLineTable::Bodyguard, 0, 0};
}

}  // namespace car_speech_detail

bool Tvr_Car::EscortPlaces(int32_t Kind, int32_t& Origin, int32_t& Destination) {
  if (Kind >= 51019 && Kind <= 51054) {
    const int32_t i = (Kind - 51019) % 12;
    static constexpr std::array<int32_t, 12> kTo = {1, 2, 3, 0, 2, 3, 1, 0, 3, 1, 0, 2};
    Origin = i / 3;
    Destination = kTo[static_cast<size_t>(i)];
    return true;
  }
  if ((Kind >= 51297 && Kind <= 51320) || Kind == 51501) {
    const int32_t i = (Kind - 51297) % 8;
    static constexpr std::array<int32_t, 8> kFrom = {4, 4, 4, 4, 2, 3, 0, 1};
    static constexpr std::array<int32_t, 8> kTo = {2, 3, 0, 1, 4, 4, 4, 4};
    Origin = kFrom[static_cast<size_t>(i)];
    Destination = kTo[static_cast<size_t>(i)];
    return true;
  }
  if (Kind >= 51204 && Kind <= 51209) {
    const int32_t i = Kind - 51204;
    static constexpr std::array<int32_t, 6> kTo = {1, 2, 3, 2, 3, 0};
    Origin = i <= 2 ? 0 : 1;
    Destination = kTo[static_cast<size_t>(i)];
    return true;
  }
  if (Kind >= 51283 && Kind <= 51296) {
    const int32_t i = Kind - 51283;
    static constexpr std::array<int32_t, 14> kFrom = {4, 4, 4, 4, 2, 3, 0, 1, 2, 2, 2, 3, 3, 3};
    static constexpr std::array<int32_t, 14> kTo = {2, 3, 0, 1, 4, 4, 4, 4, 0, 1, 3, 0, 1, 2};
    Origin = kFrom[static_cast<size_t>(i)];
    Destination = kTo[static_cast<size_t>(i)];
    return true;
  }
  return false;
}

TCarLine Tvr_Car::PickLine() const {
  using namespace car_speech_detail;
  if (FClass == 7) {
    // A mercenary says nothing while its man rides a public vehicle.
    if (FOwner && FOwner->FPublicCart != 0) return {};
    return MercenaryLine(OwnersFollower());
  }
  if (FClass < 3 || FClass > 6) return {};
  int32_t origin = 0, destination = 0;
  if (!EscortPlaces(FKind, origin, destination)) return {};
  const bool homeTown = FKind == 51501;
  const int32_t r = Roll(9);
  if (r == 3) {
    if (homeTown) return {TCarLineTable::HomeTown, 0, 0};
    return {TCarLineTable::Escort, 0, origin};
  }
  if (r >= 4) {
    if (r == 8 && FKind >= 51019 && FKind <= 51054) return {};
    return {TCarLineTable::Escort, 5, r - 4};
  }
  if (!OwnersFollower()) return {TCarLineTable::Escort, 1, destination};
  const int32_t g = vr_Role1 ? vr_Role1->ToolWearClass(static_cast<uint16_t>(FKind)) : -1;
  if (g < 0 || g > 2) return {};
  if (homeTown) return {TCarLineTable::HomeTown, 0, 0};
  return {TCarLineTable::Escort, g + 2, destination};
}

std::string Tvr_Car::LineText(const TCarLine& Line) const {
  using namespace car_speech_detail;
  const auto at = [](const auto& Table, int32_t I) -> std::string {
    return I >= 0 && static_cast<size_t>(I) < Table.size() ? Table[static_cast<size_t>(I)] : std::string();
  };
  switch (Line.Table) {
    case TCarLineTable::Escort:
      if (Line.Row < 0 || Line.Row > 5) return {};
      return at(EscortLines()[static_cast<size_t>(Line.Row)], Line.Index);
    case TCarLineTable::HomeTown:
      return HomeTownLine();
    case TCarLineTable::Season:
      return at(SeasonLines(), Line.Index);
    case TCarLineTable::Festival:
      return at(FestivalLines(), Line.Index);
    case TCarLineTable::Lore:
      return at(LoreLines(), Line.Index);
    case TCarLineTable::Bodyguard:
      return GBK("我是") + (FOwner ? FOwner->GetName() : std::string()) + GBK("的") + GBK("保镖");
    default:
      return {};
  }
}

void Tvr_Car::OpenMercenaryWindow() {
  if (FClass != 7 || !OwnersFollower() || FOwner->FPublicCart != 0) return;
  if (!vr_Role1 || !vr_Role1->MercenaryFollows()) {
    vd::RaiseNotice(GBK("目前无佣兵跟随,无法使用此指令"), 0);
    return;
  }
  OpenFollowingMercenary();
}
