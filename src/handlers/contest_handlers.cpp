// Message 169: the first level (sign-up window and its failure) and the
// sub-code dispatch to the families, one table from sub-code to family.
#include <array>
#include <string>

#include "app/stage_ctrl.h"
#include "handlers/contest_sub_families.h"
#include "handlers/contest_sub_message.h"
#include "handlers/contest_window_messages.h"
#include "platform/range_error.h"

namespace {

using F = TContestFamily;

// Routes a contest message by its first byte. HandleContestMessage deals with sub-codes 1 and 2
// itself and passes the rest to HandleContestSubMessage, which looks the family up in a 256-entry
// table and calls the function ProcOf gives for it. The table is expanded at compile time from
// ranges whose First and Last are both included. A new sub-code needs a range here and a case in
// its family's function; a new family also needs a case in ProcOf.
struct TFamilyRange {
  uint8_t First, Last;
  F Family;
};

// Every sub-code with a family; the others are dropped.
constexpr TFamilyRange kFamilyRanges[] = {
    {3, 10, F::Contests},        {12, 24, F::Contests},       {25, 28, F::BattleCells},
    {29, 31, F::FighterLife},    {32, 32, F::BattleCells},    {33, 36, F::Sparring},
    {37, 38, F::FighterLife},    {39, 39, F::Sparring},       {40, 40, F::BattleCells},
    {41, 43, F::FighterLife},    {44, 44, F::Rewards},        {45, 45, F::FighterLife},
    {46, 47, F::TalkAndStates},  {48, 49, F::BattleCells},    {51, 51, F::HqObjects},
    {52, 52, F::Rewards},        {53, 54, F::HqObjects},      {55, 55, F::BattleCells},
    {56, 56, F::TalkAndStates},  {57, 58, F::BattleCells},    {59, 59, F::TalkAndStates},
    {60, 60, F::BattleCells},    {70, 70, F::BattleCells},    {71, 71, F::Sparring},
    {72, 73, F::HqObjects},      {75, 75, F::BattleCells},    {80, 80, F::Sparring},
    {81, 86, F::HorseRace},      {90, 93, F::Sparring},       {94, 94, F::TalkAndStates},
    {97, 97, F::ListsAndClock},  {98, 104, F::MapEvents},     {105, 108, F::Rewards},
    {109, 109, F::TalkAndStates}, {110, 112, F::MapEvents},   {113, 113, F::TalkAndStates},
    {114, 114, F::ListsAndClock}, {115, 116, F::TalkAndStates}, {117, 117, F::MapEvents},
    {118, 119, F::FighterLife},  {120, 120, F::TalkAndStates}, {121, 129, F::BattleHud},
    {130, 132, F::BattleCells},  {133, 138, F::BattleHud},    {140, 148, F::BattleHud},
    {149, 149, F::BestOrg},      {150, 150, F::TalkAndStates}, {151, 151, F::ListsAndClock},
    {152, 152, F::BattleCells},  {153, 154, F::ListsAndClock}, {170, 172, F::BestOrg},
    {173, 174, F::MapEvents},    {175, 176, F::BestOrg},      {177, 179, F::Rewards},
    {180, 180, F::MapEvents},    {181, 182, F::BattleHud},    {183, 183, F::MapEvents},
    {184, 184, F::ListsAndClock}, {185, 185, F::MapEvents},   {186, 189, F::TalkAndStates},
    {190, 190, F::BattleCells},  {191, 191, F::FighterLife},  {192, 193, F::TalkAndStates},
    {194, 194, F::BattleHud},    {195, 195, F::TalkAndStates}, {196, 197, F::FighterLife},
    {198, 198, F::MapEvents},    {200, 202, F::BattleCells},  {203, 203, F::MapEvents},
    {204, 204, F::BattleHud},    {205, 205, F::MapEvents},    {206, 206, F::TalkAndStates},
    {207, 207, F::BattleCells},  {208, 208, F::TalkAndStates}, {209, 212, F::Rewards},
    {213, 213, F::MapEvents},    {214, 214, F::BattleHud},    {215, 215, F::BestOrg},
};

// Expands the ranges into one entry per byte value: {98, 104} fills indexes 98 to 104. The ranges
// do not overlap; if two did, the later one would win without any error.
constexpr std::array<F, 256> MakeFamilyTable() {
  // Sub-codes in no range keep this value-initialised family, so it has to be one for which ProcOf
  // returns nullptr.
  std::array<F, 256> t{};
  for (const TFamilyRange& r : kFamilyRanges)
    for (int c = r.First; c <= r.Last; ++c) t[static_cast<size_t>(c)] = r.Family;
  return t;
}
// With 256 entries every uint8_t is a valid index, which is why ContestFamilyOf needs no range
// check.
constexpr std::array<F, 256> kFamilyOf = MakeFamilyTable();

using TFamilyProc = void (*)(Tvr_StageCtrl&, const std::string&);

TFamilyProc ProcOf(F Family) {
  // There is no default case, so a compiler that warns about unhandled enumerators can point out a
  // family added without a function.
  switch (Family) {
    case F::Contests: return contest_families::Contests;
    case F::Sparring: return contest_families::Sparring;
    case F::HorseRace: return contest_families::HorseRace;
    case F::BattleCells: return contest_families::BattleCells;
    case F::FighterLife: return contest_families::FighterLife;
    case F::HqObjects: return contest_families::HqObjects;
    case F::MapEvents: return contest_families::MapEvents;
    case F::BattleHud: return contest_families::BattleHud;
    case F::BestOrg: return contest_families::BestOrg;
    case F::ListsAndClock: return contest_families::ListsAndClock;
    case F::Rewards: return contest_families::Rewards;
    case F::TalkAndStates: return contest_families::TalkAndStates;
    case F::None: break;
  }
  // Tells HandleContestSubMessage that there is nothing to call.
  return nullptr;
}

uint8_t ContestSubCode(const std::string& Payload) {
  if (Payload.empty()) throw vd::RangeError("code 169 without a sub-code");
  // The cast matters where char is signed: sub-code 200 would otherwise come out as -56.
  return static_cast<uint8_t>(Payload[0]);
}

}  // namespace

TContestFamily ContestFamilyOf(uint8_t SubCode) {
  return kFamilyOf[SubCode];
}

// Sub-codes 1 and 2 must be caught here, because they are in no range and the table would drop
// them.
void Tvr_StageCtrl::HandleContestMessage(const std::string& payload) {
  const uint8_t sub = ContestSubCode(payload);
  if (sub == 1) return contest_windows::ShowSignUp(payload);
  if (sub == 2) return contest_windows::SignUpFailed();
  HandleContestSubMessage(*this, payload);
}

// Takes the sub-code from the payload again instead of receiving it, so a direct call with an
// empty payload throws as well. The family gets the payload whole, with the sub-code still at
// offset 0.
void HandleContestSubMessage(Tvr_StageCtrl& Stage, const std::string& Payload) {
  const TFamilyProc proc = ProcOf(ContestFamilyOf(ContestSubCode(Payload)));
  // A sub-code without a family ends here with no error.
  if (proc) proc(Stage, Payload);
}
