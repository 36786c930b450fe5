// Message 169: the horse race (sub-codes 81 to 86).
#include <string>

#include "app/stage_ctrl.h"
#include "data/contest_tables.h"
#include "data/numeral_names.h"
#include "handlers/contest_sub_families.h"
#include "handlers/handler_kit.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"

namespace horse_race_msgs {

// Ids from here on are the client's own NPC racers, drawn from the line-up
// as two fixed figures: odd entries the first, even entries the second.
constexpr int32_t kNpcRacerBase = 100000000;
constexpr int32_t kOddNpcRacer = 100020708;
constexpr int32_t kEvenNpcRacer = 100020709;
constexpr size_t kRacers = 7;
constexpr uint32_t kEntryFee = 300;

bool IsNpcRacer(int32_t Id) {
  return Id >= kNpcRacerBase;
}

Tvr_Man* ManOnMap(int32_t Id) {
  return vr_Mans ? vr_Mans->ManAt(vr_Mans->IndexOfId(Id)) : nullptr;
}

void LineUp(TPayloadReader& R) {
  // The sub-code was only looked at by offset in HorseRace, so each reading function first steps
  // past it.
  R.Seek(1);
  for (size_t k = 1; k <= kRacers; ++k) {
    const int32_t id = R.Count32();
    const uint8_t speed = R.Byte();
    const uint8_t lane = R.Byte();
    // Lanes are stored less one, and a 0 would wrap to 255 in the byte.
    if (lane == 0) throw vd::RangeError("code 169/81: lane 0");
    // Without a role the loop still goes through all seven entries, checking their length and
    // lanes.
    if (!vr_Role1) continue;
    Tvr_Role& role = *vr_Role1;
    Tvr_Role::THorseRacer& entry = role.HorseRaceTable[k - 1];
    if (IsNpcRacer(id)) {
      // The id sent for an NPC is not kept. Entry 1 gets the odd figure, entry 2 the even one, and
      // so on by position.
      entry = {k % 2 == 1 ? kOddNpcRacer : kEvenNpcRacer, speed, static_cast<uint8_t>(lane - 1)};
    } else if (Tvr_Man* man = ManOnMap(id)) {
      entry = {id, speed, static_cast<uint8_t>(lane - 1)};
      // The step is rebased before the new speed is set, here and in SpeedChange; keep that order.
      man->RebaseStep();
      man->SetSpeedLevel(speed);
    }
    role.FRacers[k - 1] = entry.Id;
    role.FRacePhase = 1;
    role.FRaceSpread = 0;
  }
  // The fee is taken once, after all entries. A purse of 299 is left alone instead of going below
  // zero.
  if (vr_Role1 && vr_Role1->FMoney >= kEntryFee) vr_Role1->FMoney -= kEntryFee;
}

void RaceStart(uint8_t Signal) {
  if (!vr_Role1) return;
  Tvr_Role& role = *vr_Role1;
  role.FRaceStart = Signal;
  role.FRacePhase = 1;
  role.FRaceShown = 1;
  role.FRaceRunning = true;
  // Clears a sprint left over from before the start.
  role.FSprinting = 0;
}

// The own man's change is a sprint when the new speed beats his line-up
// speed; without a line-up entry of his id it counts as a sprint too.
void SpeedChange(TPayloadReader& R) {
  R.Seek(1);
  const int32_t id = R.Count32();
  const uint8_t speed = R.Byte();
  if (IsNpcRacer(id)) return;
  Tvr_Man* man = ManOnMap(id);
  if (!man) return;
  if (man->IsOwnMan() && vr_Role1) {
    Tvr_Role& role = *vr_Role1;
    bool sprint = true;
    for (const Tvr_Role::THorseRacer& e : role.HorseRaceTable)
      if (e.Id == id) {
        // With a line-up speed of 5, a change to 6 is a sprint, while 5 or less counts as the
        // return to normal speed.
        sprint = speed > e.Speed;
        break;
      }
    if (sprint) {
      role.FSprinting = 1;
      role.FSprintCount = 0;
      handler_kit::Notice(man->GetName() + GBK("加速冲刺"));
    } else {
      role.FSprinting = 0;
      handler_kit::Notice(man->GetName() + GBK("恢复一般速度"));
    }
  }
  // The new speed is applied to every man found, whichever notice the own man received.
  man->RebaseStep();
  man->SetSpeedLevel(speed);
}

// Place R's name: NPC racers by the contest role of that place, players by name.
std::string LeaderName(int32_t Id, size_t Place) {
  // Place counts from 1 and the table from 0, so the first place reads entry 0. An unknown player
  // gives an empty name, and the standings then show only the number and the point.
  if (IsNpcRacer(Id)) return NpcContestRoles()[Place - 1].Name;
  const Tvr_Player* p = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(Id) : nullptr;
  return p ? p->GetName() : std::string();
}

void Standings(TPayloadReader& R) {
  R.Seek(1);
  std::array<int32_t, 3> leaders{};
  for (int32_t& id : leaders) id = R.Count32();
  const uint8_t rank = R.Byte();
  std::string text = GBK("赛马目前领先名次:");
  for (size_t place = 1; place <= leaders.size(); ++place)
    text += " " + std::to_string(place) + "." + LeaderName(leaders[place - 1], place);
  handler_kit::Notice(text);
  // A rank of 0 or above 7 gives no second notice, which also keeps the index inside the seven
  // places: rank 3 reads entry 2.
  if (rank >= 1 && rank <= kRacers) handler_kit::Notice(GBK("您目前排名第") + NumeralNames()[rank - 1u], 2);
}

void RacerPosition(TPayloadReader& R) {
  R.Seek(1);
  const int32_t id = R.Count32();
  const uint16_t x1 = R.UInt16();
  const uint16_t y1 = R.UInt16();
  const uint16_t x2 = R.UInt16();
  const uint16_t y2 = R.UInt16();
  if (IsNpcRacer(id)) return;
  Tvr_Man* man = ManOnMap(id);
  // The own man is left out, so the server's position never moves him here; neither does it move
  // an NPC racer.
  if (!man || man->IsOwnMan()) return;
  man->WalkFrom(x1, y1, x2, y2);
}

}  // namespace horse_race_msgs

namespace contest_families {

void HorseRace(Tvr_StageCtrl& /*Controller*/, const std::string& Payload) {
  using namespace horse_race_msgs;
  TPayloadReader r(Payload);
  // ByteAt looks at the sub-code by offset. Sub-codes outside 81 to 86 are ignored.
  switch (r.ByteAt(0)) {
    case 81:
      return LineUp(r);
    case 82: {
      const uint8_t ready = r.ByteAt(1);
      if (vr_Role1) vr_Role1->FSprintCount = ready;
      return;
    }
    case 83:
      return RaceStart(r.ByteAt(1));
    case 84:
      return SpeedChange(r);
    case 85:
      return Standings(r);
    case 86:
      return RacerPosition(r);
    default:
      return;
  }
}

}  // namespace contest_families
