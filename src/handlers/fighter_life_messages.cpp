// Message 169, fighters of the special battles: inner force, life of players
// and NPCs, poison, role kinds, the kill tally and the state marks and labels
// (sub-codes 29 to 31, 37, 38, 41 to 43, 45, 118, 119, 191, 196 and 197).
// Every step on the battle state happens only while a battle runs.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "app/stage_ctrl.h"
#include "battle/battle_role_table.h"
#include "battle/engine/qm_fight.h"
#include "data/battle_event_tables.h"
#include "data/contest_tables.h"
#include "handlers/battle_event_kit.h"
#include "handlers/contest_sub_families.h"
#include "handlers/fighter_life.h"
#include "handlers/handler_kit.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"

namespace fighter_life {

namespace kit = battle_event_kit;

// A living fighter goes through the full update with reactions, trail and death check. One already
// at 0 or below skips all that, and only a player then still takes the new life. Index must lie
// inside the table, as it is not checked here.
void ApplyLife(TQM_Fight& Fight, int32_t Index, int32_t Table, int32_t Life, bool RaiseMaximum) {
  Human& h = (Table == 1 ? Fight.PlayerTable : Fight.NpcTable)[static_cast<size_t>(Index)];
  if (h.Life > 0) {
    // The hurt or the heal reaction, and the change into the hit history.
    if (Life < h.Life) h.ReactionCounter = 1;
    if (Life > h.Life) h.ReactionCounter2 = 1;
    // A loss is positive and a heal negative: 500 down to 380 gives 120. The subtraction is done
    // in 64 bits because a large life against a far negative one would not fit in 32.
    const int64_t change = static_cast<int64_t>(h.Life) - Life;
    if (change > INT32_MAX || change < INT32_MIN) throw vd::RangeError("code 169: life change overflows");
    h.TrailInput = static_cast<int32_t>(change);
    h.Life = Life;
    // Compares the life just stored, so it has to follow the assignment above.
    if (RaiseMaximum && h.MaxLife < h.Life) h.MaxLife = h.Life;
    h.TrailTicks = 1;
    if (Table == 2) {
      // A building NPC carries its object's life; NPC 60393 enrages.
      Fight.ApplyBuildingLife(Index, Life);
      Fight.EnrageAtLowLife(Index);
    }
    // Comes after the new life is stored and, for NPCs, after the building and enrage steps.
    Fight.CheckFighterDeath(Index, Table);
  }
  if (Table == 1) {
    Fight.FightersChanged = 1;
    // Outside the living branch, so a positive life brings a fallen player back. For a living one
    // it runs after the death check, so the sent value is the one that stays.
    h.Life = Life;
  }
}

// Copies the life alone, without reactions or a death check; an id that is not merged is ignored.
void MergedLife(TQM_Fight& Fight, int32_t Id, int32_t Life) {
  const int32_t m = kit::MergedEntryOf(Fight, Id);
  if (m >= 0) Fight.MergedTable[static_cast<size_t>(m)].Life = Life;
}

// Looks up the fixed maximum of certain NPC types and returns Kept for the rest: 58070 gives
// 320000, while 60393 keeps what it had.
int32_t NpcMaximumLife(int32_t Type, int32_t Kept) {
  if (Type == 58058 || Type == 58059) return 600000;
  if (Type == 58066) return 350000;
  if (Type == 58067 || Type == 58072) return 300000;
  if (Type >= 58068 && Type <= 58071) return 320000;
  if (Type >= 58088 && Type <= 58097) return 15000;
  if (Type == 58128 || Type == 58129) return 90000;
  if (Type == 58130) return 70000;
  if (Type >= 58131 && Type <= 58135) return 50000;
  return Kept;
}

// Covers the types with a fixed maximum except 58128 and 58129, which get the maximum but no AI. A
// type added to one list may need adding to the other.
bool NpcGetsAi(int32_t Type) {
  return Type == 58058 || Type == 58059 || (Type >= 58066 && Type <= 58072) || (Type >= 58088 && Type <= 58097) ||
         (Type >= 58130 && Type <= 58135);
}

void ApplyLifeEntries(TQM_Fight& Fight, const std::string& Payload) {
  TPayloadReader r(Payload, 1);
  // The sub-code is left out and a partial tail ignored: 20 bytes give 19 / 8 = 2 entries. The
  // size is unsigned, so the payload must hold at least its sub-code.
  const size_t entries = (Payload.size() - 1) / 8;
  for (size_t n = 0; n < entries; ++n) {
    const int32_t id = r.Count32();
    const int32_t life = r.Int32();
    // An id equal to the base itself is neither player nor NPC here, yet it still reaches
    // MergedLife below.
    if (id < kNpcIdBase) {
      const int32_t i = kit::PlayerFighterOf(Fight, id, true);
      if (i >= 0) ApplyLife(Fight, i, 1, life, true);
    } else if (id > kNpcIdBase) {
      // Id 100758066 leaves 758066 after the base, which gives index 7 and type 58066.
      const int32_t index = (id % kNpcIdBase) / 100000;
      const int32_t type = id % 100000;
      // The id's digits allow an index up to 999, so it is checked before it touches the table.
      if (index >= TQM_Fight::kTableSize) throw vd::RangeError("code 169/42: NPC index above 249");
      Human& npc = Fight.NpcTable[static_cast<size_t>(index)];
      // The type must match as well, so an entry for an NPC no longer in that slot does not hit
      // its successor.
      if (npc.Present && npc.TypeId == type) {
        // The maximum is settled here, which is why ApplyLife is called below without raising it.
        npc.MaxLife = NpcMaximumLife(type, npc.MaxLife);
        if (NpcGetsAi(type)) {
          npc.AiFlag = 1;
          Fight.SetNpcAiProfile(index);
          // Copied only after SetNpcAiProfile has run for this index.
          npc.Profile = Fight.NpcProfiles[static_cast<size_t>(index)];
        }
        // An NPC at 0 or below is not brought back, unlike a player.
        if (npc.Life > 0) ApplyLife(Fight, index, 2, life, false);
      }
    }
    MergedLife(Fight, id, life);
  }
}

}  // namespace fighter_life

namespace fighter_life_msgs {

namespace kit = battle_event_kit;

int32_t OwnFighter(const TQM_Fight& F) {
  return kit::PlayerFighterOf(F, kit::OwnManId(), true);
}

// Sets the own fighter's inner force. A sent 1500 becomes 1000 when Capped (sub-code 29) and stays
// 1500 otherwise (41). The value is read before the battle check, so a short payload throws even
// outside a battle.
void InnerForce(const std::string& Payload, bool Capped) {
  const uint16_t value = TPayloadReader(Payload).UInt16At(1);
  if (!QMFight) return;
  const int32_t i = OwnFighter(*QMFight);
  if (i < 0) return;
  QMFight->PlayerTable[static_cast<size_t>(i)].InnerForce = Capped ? std::min<int32_t>(value, 1000) : value;
}

void PlayerLife(const std::string& Payload) {
  TPayloadReader r(Payload, 1);
  while (!r.AtEnd()) {
    // Asks for the whole entry, 4 + 2 bytes, before any of it is applied.
    r.Need(6);
    const int32_t id = r.Count32();
    const uint16_t life = r.UInt16();
    // Goes on instead of returning, so the remaining entries are still read and checked for length
    // without a battle.
    if (!QMFight) continue;
    const int32_t i = kit::PlayerFighterOf(*QMFight, id, false);
    if (i >= 0) fighter_life::ApplyLife(*QMFight, i, 1, life, true);
    fighter_life::MergedLife(*QMFight, id, life);
  }
}

// Sub-codes 31 (hidden weapons: kinds 28, 29, 31, 32) and 43 (needles:
// kinds 20, 21); kind 0 cures.
void Poison(uint8_t Sub, const std::string& Payload) {
  TPayloadReader r(Payload, 1);
  while (!r.AtEnd()) {
    r.Need(5);
    const int32_t id = r.Count32();
    const uint8_t kind = r.Byte();
    if (!QMFight) continue;
    TQM_Fight& f = *QMFight;
    const int32_t i = kit::PlayerFighterOf(f, id, true);
    if (i < 0) continue;
    Human& h = f.PlayerTable[static_cast<size_t>(i)];
    // This timer belongs to the battle and not to the fighter: a later poisoning replaces it, and
    // a cure clears it.
    std::unique_ptr<TGTime>& timer = f.PillTimers[3];
    if (kind == 0) {
      h.PoisonA = 0;
      h.PoisonB = 0;
      timer.reset();
      handler_kit::Notice(kit::CutGbk(h.Name + GBK("中毒状态已解除"), 34));
      continue;
    }
    const char* label = nullptr;
    std::string art;
    if (Sub == 31) {
      static constexpr uint8_t kKinds[4] = {28, 29, 31, 32};
      static const char* const kLabels[4] = {"4", "3", "2", "1"};
      for (size_t k = 0; k < 4; ++k)
        if (kind == kKinds[k]) label = kLabels[k];
      // Kinds count from 1 and rows from 0, so kind 28 reads row 27. The table is touched only
      // once the kind is known.
      if (label) art = NpcContestRoles()[static_cast<size_t>(kind - 1)].Technique;
    } else if (kind == 20 || kind == 21) {
      label = kind == 20 ? "4" : "3";
      art = BattleRoleTable()[static_cast<size_t>(kind - 1)].ArtName;
    }
    // A kind foreign to the sub-code, such as 20 under sub-code 31, leaves fighter and timer as
    // they were.
    if (!label) continue;
    h.PoisonA = 200;
    h.PoisonB = 200;
    timer = std::make_unique<TGTime>();
    timer->Text = label;
    // Only the name and the verb are cut; the technique's name is appended whole.
    handler_kit::Notice(kit::CutGbk(h.Name + GBK("中了"), 24) + art);
  }
}

void RoleKinds(const std::string& Payload) {
  TPayloadReader r(Payload, 1);
  while (!r.AtEnd()) {
    r.Need(7);
    const int32_t id = r.Count32();
    uint8_t kind = r.Byte();
    const uint8_t b = r.Byte();
    const uint8_t c = r.Byte();
    // Kinds 41 and 42 are stored as 22 and 23, so the slots never hold 41 or 42 from here.
    if (kind == 41) kind = 22;
    if (kind == 42) kind = 23;
    if (vr_SceneCtrl) {
      auto& slots = vr_SceneCtrl->RoleKindSlots;
      // Id 0 marks a free slot and must not count as a held one.
      auto held = std::find_if(slots.begin(), slots.end(), [id](const auto& s) { return id != 0 && s.ManId == id; });
      if (held != slots.end()) {
        held->RoleNumber = kind;
        held->Byte1 = b;
        held->Byte2 = c;
      } else {
        // Tried only when the man has no slot yet, which avoids a second entry for him. With all
        // slots taken the entry is dropped.
        auto free = std::find_if(slots.begin(), slots.end(), [](const auto& s) { return s.ManId == 0; });
        if (free != slots.end()) *free = {id, kind, b, c};
      }
    }
    if (QMFight && QMFight->BattleKind == 13 && vr_Role1) {
      const int32_t m = kit::MergedEntryOf(*QMFight, id);
      // The tally comes from the own role's stored value, not from this message.
      if (m >= 0) QMFight->MergedTable[static_cast<size_t>(m)].KillTally = vr_Role1->FKillTally13;
    }
  }
}

// The tally is accepted only when the own character already has a role slot, as filled by
// RoleKinds. Own id 0 is excluded because it would match a free slot.
void OwnKillTally(const std::string& Payload) {
  const uint16_t value = TPayloadReader(Payload).UInt16At(1);
  if (!vr_SceneCtrl || !vr_Role1) return;
  const int32_t own = kit::OwnManId();
  for (const auto& s : vr_SceneCtrl->RoleKindSlots)
    if (own != 0 && s.ManId == own) {
      vr_Role1->FKillTally13 = value;
      return;
    }
}

void StatesAB(const std::string& Payload) {
  TPayloadReader r(Payload, 1);
  const int32_t id = r.Count32();
  const uint8_t kind = r.Byte();
  if (!QMFight) return;
  const int32_t i = kit::PlayerFighterOf(*QMFight, id, true);
  if (i < 0) return;
  Human& h = QMFight->PlayerTable[static_cast<size_t>(i)];
  // State A is the glow (its frames run 20..30, it starts at 21), state B
  // the two sparks (both from frame 0); the fighter pass plays them.
  if (kind == 1) {
    h.GlowShown = 1;
    h.GlowFrame = 21;
  } else if (kind == 2) {
    h.SparkShown = 1;
    h.SparkFrameA = 0;
    h.SparkFrameB = 0;
  }
}

// Every present counted player fighter with the id.
template <class Fn>
void EachPlayerFighter(TQM_Fight& F, int32_t Id, Fn&& Do) {
  // Clamped so that a count above the table size cannot run past the array.
  const int32_t count = std::min<int32_t>(F.PlayerCount, TQM_Fight::kTableSize);
  for (int32_t i = 0; i < count; ++i) {
    Human& h = F.PlayerTable[static_cast<size_t>(i)];
    if (h.Present && h.ManId == Id) Do(h);
  }
}

void StateMarkOnOff(const std::string& Payload) {
  TPayloadReader r(Payload, 1);
  const int32_t id = r.Count32();
  const uint8_t kind = r.Byte();
  // Other kinds are refused here, because the code below would treat anything but 1 as removal.
  if (!QMFight || (kind != 1 && kind != 2)) return;
  // The mark is the picture over the fighter: 6 stands still until kind 2
  // takes it away.
  EachPlayerFighter(*QMFight, id, [kind](Human& h) {
    h.PicKind = kind == 1 ? 6 : 0;
    h.StreakTicks = kind == 1 ? 1 : 0;
  });
}

void StateMarkByKind(const std::string& Payload) {
  TPayloadReader r(Payload, 1);
  const int32_t idA = r.Count32();
  const int32_t idB = r.Count32();
  const uint8_t kind = r.Byte();
  if (!QMFight) return;
  // The kind decides whose fighter is marked: 3 takes the first id, and 1, 2, 4, 5 and 7 the
  // second. Kind 6 is not accepted, as StateMarkOnOff sets that picture.
  int32_t id = 0;
  if (kind == 3)
    id = idA;
  else if (kind == 1 || kind == 2 || kind == 4 || kind == 5 || kind == 7)
    id = idB;
  else
    return;
  // Pictures 1..5 and 7 rise over the fighter from the start.
  EachPlayerFighter(*QMFight, id, [kind](Human& h) {
    h.PicKind = kind;
    h.StreakTicks = 1;
  });
}

void StateLabel(const std::string& Payload) {
  TPayloadReader r(Payload, 1);
  const int32_t id = r.Count32();
  const uint8_t state = r.Byte();
  // States count from 1, so the range test keeps the index state - 1 inside the label table. NPC
  // ids are dropped.
  if (!QMFight || state < 1 || state > kFighterStateCount || id >= fighter_life::kNpcIdBase) return;
  const int32_t i = kit::PlayerFighterOf(*QMFight, id, true);
  if (i < 0) return;
  // Floating text 3, where the martial-art captions of the event messages
  // rise: it starts again with the state's label.
  Human& h = QMFight->PlayerTable[static_cast<size_t>(i)];
  h.FloatTicksC = 1;
  h.FloatTexts[2] = kit::CutGbk(FighterStateTexts()[state - 1u], 30);
  // The place is taken from the fighter's position at this moment: drawn at 400, 300, the label
  // starts at 520, 330.
  h.FloatXs[2] = h.DrawX + 120;
  h.FloatY3 = h.DrawY + 30;
}

// Sub-codes 196 (players and the own character) and 197 (NPCs).
void StatusCleared(bool Players) {
  if (!QMFight) return;
  TQM_Fight& f = *QMFight;
  auto side = [Players](const Human& h) {
    return h.Present && (Players ? h.ManId < fighter_life::kNpcIdBase : h.ManId > fighter_life::kNpcIdBase);
  };
  for (Human& h : f.MergedTable)
    if (side(h)) h.StatusCounters = {};
  for (Human& h : Players ? f.PlayerTable : f.NpcTable)
    if (side(h)) h.StatusCounters = {};
  if (Players && vr_Role1) vr_Role1->FStatusCounters = {};
}

}  // namespace fighter_life_msgs

namespace contest_families {

// Sends a sub-code to its procedure, passing the whole payload because the readers start at offset
// 1. The payload must not be empty, since its first byte is read unchecked.
void FighterLife(Tvr_StageCtrl& /*Controller*/, const std::string& Payload) {
  using namespace fighter_life_msgs;
  const uint8_t sub = static_cast<uint8_t>(Payload[0]);
  switch (sub) {
    case 29: return InnerForce(Payload, true);
    case 41: return InnerForce(Payload, false);
    case 30: return PlayerLife(Payload);
    case 42:
      // Outside a battle this payload is not read at all, whereas the other sub-codes with fields
      // still read theirs.
      if (QMFight) fighter_life::ApplyLifeEntries(*QMFight, Payload);
      return;
    case 31:
    case 43: return Poison(sub, Payload);
    case 37: return RoleKinds(Payload);
    case 38: return OwnKillTally(Payload);
    case 45: return StatesAB(Payload);
    case 118: return StateMarkOnOff(Payload);
    case 119: return StateMarkByKind(Payload);
    case 191: return StateLabel(Payload);
    case 196: return StatusCleared(true);
    case 197: return StatusCleared(false);
    default: return;
  }
}

}  // namespace contest_families
