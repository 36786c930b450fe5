// The lines followers say when clicked, and the own mercenary's window.
#include <algorithm>
#include <array>

#include "base/message_sink.h"
#include "battle/engine/qm_fight.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "windows/social/qe_mercenary_form.h"
#include "world/own/role.h"
#include "world/people/car.h"
#include "world/people/man.h"
#include "world/scene/scene_ctrl.h"

namespace car_speech_detail {

// The escort line table: rows 0..4 name one of the five places each (comes
// from, goes to, take me to, the scenery towards, how long to), row 5 the
// five common lines; the home-town line of kind 51501; the 16 season lines
// (four per season), the 12 festival lines and the 4 lines of martial lore.
// The game's texts are not known to this client: the entries stay empty, so
// the follower says nothing for such a pick, until they are supplied.
using TEscortRows = std::array<std::array<std::string, 5>, 6>;
// Built by an ordinary call: clang 14 crashes trying to constant-evaluate a
// const array of strings with an empty initialiser.
template <class TTable>
TTable EmptyLineTable() {
  return TTable();
}
const TEscortRows& EscortLines() {
  static const TEscortRows rows = EmptyLineTable<TEscortRows>();
  return rows;
}
const std::string& HomeTownLine() {
  static const std::string line;
  return line;
}
const std::array<std::string, 16>& SeasonLines() {
  static const auto lines = EmptyLineTable<std::array<std::string, 16>>();
  return lines;
}
const std::array<std::string, 12>& FestivalLines() {
  static const auto lines = EmptyLineTable<std::array<std::string, 12>>();
  return lines;
}
const std::array<std::string, 4>& LoreLines() {
  static const auto lines = EmptyLineTable<std::array<std::string, 4>>();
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
  if (!vr_Role1 || vr_Role1->FCurMercenary < 1 || vr_Role1->FCurMercenary > 4) {
    vd::RaiseNotice(GBK("目前无佣兵跟随,无法使用此指令"), 0);
    return;
  }
  Tqe_MercenaryForm& form = Tqe_MercenaryForm::Ensure();
  Tqe_MercenaryForm::TEntry e;
  e.Id = GetCurMercenaryId();
  e.Name = GetCurMercenaryName().substr(0, 10);
  e.Level = GetCurMercenaryLevel();
  e.Exp = GetCurMercenaryExp();
  e.Qi = GetCurMercenaryQi();
  e.QiMax = GetCurMercenaryQiMax();
  e.Mode = GetCurMercenaryMode();
  form.FList.assign(1, e);
  if (QMFight == nullptr)
    form.ShowMode(0);
  else if (form.FListForm)
    form.FListForm->ShowModes();
  if (vr_MsgSender) vr_MsgSender->SendMercenaryInfo();
}
