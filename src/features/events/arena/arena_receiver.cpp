// Server message 252, the arena battleground: the dispatch of its sub-codes
// and the ones that keep the player records (hero choice, roster, blocks,
// attributes, items, movement range, skill levels and hero levels).
#include "features/events/arena/arena_receiver.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "app/stage_ctrl.h"
#include "battle/engine/qm_fight.h"
#include "battle/client/qm.h"
#include "features/events/arena/arena_players.h"
#include "features/events/arena/arena_tables.h"
#include "features/events/arena/warkind_19_form.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/note_form.h"
#include "world/own/npc_show_flags.h"
#include "world/own/role.h"
#include "world/people/npc.h"
#include "world/people/npc_manager.h"
#include "world/people/player_manager.h"

namespace arena_msg {

// Called with 0 it finds the first free slot, which is how Roster places new players.
int32_t SlotOfPlayer(int32_t Id) {
  for (int32_t s = 1; s <= kArenaPlayerSlots; ++s)
    if (ArenaPlayers[static_cast<size_t>(s - 1)].FPlayerId == Id) return s;
  return 0;
}

// The cap keeps the sum usable as a bound on the tables: 200 players and 80 NPCs give 250, not
// 280.
int32_t TotalCount(const TQM_Fight& Fight) {
  return std::min<int32_t>(Fight.PlayerCount + Fight.NpcCount, TQM_Fight::kTableSize);
}

// Both ends are clamped to the table and To itself is not searched. Entries whose Present is 0 are
// passed over even if they still carry the id.
int32_t PlayerFighterOf(const TQM_Fight& Fight, int32_t Id, int32_t From, int32_t To) {
  To = std::min<int32_t>(To, TQM_Fight::kTableSize);
  for (int32_t i = std::max(From, 0); i < To; ++i) {
    const Human& h = Fight.PlayerTable[static_cast<size_t>(i)];
    if (h.Present != 0 && h.ManId == Id) return i;
  }
  return -1;
}

int32_t NpcIndexOf(int32_t Id) {
  // Id 100312345 leaves 312345 after the modulo and gives index 3. The remainder can yield an
  // index up to 999, hence the check against the table size.
  const int32_t index = (Id % kNpcIdBase) / 100000;
  if (index < 0 || index >= TQM_Fight::kTableSize)
    throw vd::RangeError("arena NPC index " + std::to_string(index) + " of id " + std::to_string(Id));
  return index;
}

// The id leads straight to one table entry, so there is no search. The full id is then compared,
// because that entry may be absent or hold an NPC with another id. An index outside the table
// throws instead of returning null.
Human* PresentNpc(TQM_Fight& Fight, int32_t Id) {
  Human& h = Fight.NpcTable[static_cast<size_t>(NpcIndexOf(Id))];
  return h.Present != 0 && h.ManId == Id ? &h : nullptr;
}

uint8_t CellByte(uint32_t Value) {
  if (Value > 255) throw vd::RangeError("arena cell " + std::to_string(Value) + " beyond a byte");
  return static_cast<uint8_t>(Value);
}

void CheckArenaCell(int32_t Row, int32_t Col) {
  if (Row < 0 || Row >= TQM_Fight::kGridSide || Col < 0 || Col >= TQM_Fight::kGridSide)
    throw vd::RangeError("arena cell " + std::to_string(Row) + "," + std::to_string(Col));
}

void CellScreenPoint(const TQM_Fight& Fight, int32_t Row, int32_t Col, int32_t& X, int32_t& Y) {
  // Checked before the cell is looked up, so X and Y keep their old values when the cell is off
  // the grid.
  CheckArenaCell(Row, Col);
  const BattleCellRecord& cell = Fight.CellRecord(Row, Col);
  X = cell.ScreenX - 81 - Fight.ViewX;
  Y = cell.ScreenY - 91 - Fight.ViewY;
}

void MarkFightersChanged(TQM_Fight& Fight) {
  Fight.FightersChanged = 1;
  Fight.RebuildWanted = 1;
  Fight.FightersMoved = 1;
}

void FightersArrived(TQM_Fight& Fight) {
  Fight.RecountFighters();
  Fight.CountPlayersByCamp();
  MarkFightersChanged(Fight);
}

void NoteTeamMarker(int32_t PlayerId, int32_t Row, int32_t Col, int32_t Map) {
  if (!vr_Warkind19Form) return;
  auto& markers = vr_Warkind19Form->FTeamMarkers;
  // Two passes are needed. The first looks through all seven markers for the player, and only when
  // it fails does the second take a free one. A single pass could stop at a free marker ahead of
  // the player's own and show the player twice.
  int32_t slot = 0;
  for (int32_t m = 1; m <= 7 && slot == 0; ++m)
    if (markers[static_cast<size_t>(m - 1)].FPlayerId == PlayerId) slot = m;
  for (int32_t m = 1; m <= 7 && slot == 0; ++m)
    if (markers[static_cast<size_t>(m - 1)].FPlayerId == 0) slot = m;
  if (slot == 0) return;
  THudTeamMarker& marker = markers[static_cast<size_t>(slot - 1)];
  marker.FPlayerId = PlayerId;
  marker.FRow = Row;
  marker.FCol = Col;
  marker.FMapId = Map;
  vr_Warkind19Form->UpdateTeamMarker(slot);
}

void Notice(const std::string& Text, int32_t Colour) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, Colour);
}

}  // namespace arena_msg

namespace arena_records_detail {

using namespace arena_msg;

// Zeroes bytes [Offset, Offset + Size) of a record, then writes the block.
void ReplaceBlock(TArenaPlayer& P, size_t Offset, size_t Size, TPayloadReader& R) {
  // The block is taken off the payload before the record is touched, and WriteBlock then replaces
  // just the bytes that were read.
  const std::string bytes = R.Text(Size);
  P.WriteBlock(Offset, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

// The hero-choice maps, where a statue stands for each hero kind.
bool IsHeroChoiceMap(int32_t Map) {
  // Overlaps the arena map sets without matching them: 17174, 17175 and 17316..17333 are also in
  // set C, 17004 is in no set, and 17347..17356 are not arena maps to IsArenaMap.
  return Map == 17004 || Map == 17174 || Map == 17175 || (Map >= 17316 && Map <= 17333) ||
         (Map >= 17347 && Map <= 17356);
}

// Announces the choice, hides the statue of the chosen hero and marks the own role as having
// chosen. The message carries two hero numbers: nameIndex picks the name in the notice, where 0
// reads as a random hero, and kind picks the statue. A player the manager does not know ends the
// handling before any of this.
void HeroChosen(TPayloadReader& R) {
  const int32_t id = R.Count32();
  const uint8_t nameIndex = R.Byte();
  const uint8_t kind = R.Byte();
  if (!vr_PlayerManager) return;
  const Tvr_Player* player = vr_PlayerManager->PlayerOfId(id);
  if (!player) return;
  // The blank after the verb and the one before the hero name both show.
  Notice(player->GetName() + GBK(" 选择了 ") + " " + ArenaHeroName(nameIndex), 0);
  if (IsHeroChoiceMap(ArenaOwnMapId()) && vr_NPCManager) {
    // A kind outside 1..51 is a range error here, after the notice has already been shown and
    // before FHeroChosen is set.
    const int32_t statue = ArenaHeroNpcId(kind);
    const int32_t n = std::min(vr_NPCManager->Count(), 3200);
    // Stops at the first NPC of the statue's kind, so at most one is hidden per message.
    for (int32_t i = 0; i < n; ++i) {
      Tvr_NPC* npc = vr_NPCManager->NpcAt(i);
      if (npc && npc->FKind == statue) {
        SetNpcShowFlag(*npc, 0);
        break;
      }
    }
  }
  if (id == ArenaOwnManId() && vr_Role1) vr_Role1->FHeroChosen = 1;
}

// Takes five bytes and sets only the id and the hero. The other fields keep what the slot held
// before.
void RosterEntry(TArenaPlayer& P, TPayloadReader& R) {
  P.FPlayerId = R.Count32();
  P.FHero = R.Byte();
}

void Roster(TPayloadReader& R) {
  const uint8_t mode = R.Byte();
  // Modes 1 and 4 add players to those already listed and run to the end of the payload. Mode 3
  // carries a count ahead of each side and writes to fixed slots. Other modes store nothing.
  if (mode == 1 || mode == 4) {
    while (!R.AtEnd()) {
      const int32_t free = SlotOfPlayer(0);
      if (free == 0) {
        // No slot left for this player: its entry is read and let go, so
        // that the entries behind it still arrive.
        R.Count32();
        R.Byte();
        continue;
      }
      // Storing the id takes the slot, so the next search for 0 moves on to the following free
      // one.
      RosterEntry(ArenaPlayerAt(free), R);
    }
  } else if (mode == 3) {
    // With 5 players on the first side and 6 on the second, slots 1..5 and 8..13 are written.
    // Slots beyond a side's count are not cleared.
    const uint8_t first = R.Byte();
    for (int32_t n = 1; n <= first; ++n) RosterEntry(ArenaPlayerAt(n), R);
    const uint8_t second = R.Byte();
    for (int32_t n = 1; n <= second; ++n) {
      // Thrown when the eighth entry comes up, so the seven before it are already stored.
      if (n > 7) throw vd::RangeError("arena roster: second side of " + std::to_string(second));
      RosterEntry(ArenaPlayerAt(7 + n), R);
    }
  }
}

void Block1(TPayloadReader& R) {
  while (!R.AtEnd()) {
    const int32_t id = R.Count32();
    const int32_t slot = SlotOfPlayer(id);
    if (slot != 0) ReplaceBlock(ArenaPlayerAt(slot), TArenaPlayer::kBlock1, TArenaPlayer::kBlock1Size, R);
    if (!QMFight) continue;
    const int32_t f = PlayerFighterOf(*QMFight, id, 0, TotalCount(*QMFight));
    if (f < 0) continue;
    Human& h = QMFight->PlayerTable[static_cast<size_t>(f)];
    // The fighter has its own copy of the camp, which is refreshed from the record its ArenaSlot
    // names. An ArenaSlot of 0 means no record, and ArenaPlayerAt would throw on it.
    if (h.ArenaSlot != 0) h.Camp = ArenaPlayerAt(h.ArenaSlot).FCamp;
  }
}

void StatusEntries(TPayloadReader& R) {
  while (!R.AtEnd()) {
    const int32_t slot = SlotOfPlayer(R.Count32());
    if (slot == 0) continue;
    ReplaceBlock(ArenaPlayerAt(slot), TArenaPlayer::kBlock4, TArenaPlayer::kBlock4Size, R);
    // The icons are redrawn only when the HUD is watching this slot. For other slots only the
    // record changes.
    if (vr_Warkind19Form && vr_Warkind19Form->FWatchedPlayer == slot) vr_Warkind19Form->RefreshStatusIcons(slot);
  }
}

void LifeBlock(TPayloadReader& R) {
  while (!R.AtEnd()) {
    const int32_t id = R.Count32();
    const int32_t slot = SlotOfPlayer(id);
    if (slot != 0) ReplaceBlock(ArenaPlayerAt(slot), TArenaPlayer::kBlock2, TArenaPlayer::kBlock2Size, R);
    if (!QMFight) continue;
    const int32_t f = PlayerFighterOf(*QMFight, id, 0, TotalCount(*QMFight));
    if (f < 0) continue;
    Human& h = QMFight->PlayerTable[static_cast<size_t>(f)];
    if (h.ArenaSlot == 0) continue;
    const TArenaPlayer& p = ArenaPlayerAt(h.ArenaSlot);
    // Life and its maximum are copied to the fighter. The two force values of the block stay in
    // the record, and the fighter's InnerForce is set by InnerForce.
    h.Life = p.FLife;
    h.MaxLife = p.FMaxLife;
  }
}

void InnerForce(TPayloadReader& R) {
  while (!R.AtEnd()) {
    const int32_t id = R.Count32();
    // Read before anything can skip the entry, so that the next one starts at its own id.
    const int32_t force = R.Count32();
    if (!QMFight) continue;
    const int32_t f = PlayerFighterOf(*QMFight, id, 0, TotalCount(*QMFight));
    if (f < 0) continue;
    Human& h = QMFight->PlayerTable[static_cast<size_t>(f)];
    h.InnerForce = force;
    // The record is reached through the fighter, not by player id, so without a battle or a
    // matching fighter the new force is dropped.
    if (h.ArenaSlot != 0) ArenaPlayerAt(h.ArenaSlot).FForce = force;
  }
}

// The 16-bit bonus of sub-codes 50..54: the value + 60,000, kept modulo
// 65,536 as the signed field holds it.
int16_t OffsetBonus(uint16_t Value) {
  // A sent 5541 becomes 65541, wraps to 5 and is stored as 5. A sent 5531 gives 65531, which reads
  // as -5. Zero bonus is therefore sent as 5536.
  return static_cast<int16_t>(static_cast<uint16_t>(Value + 60000u));
}

// Serves thirteen sub-codes that share one entry layout, a player id followed by a four-byte
// value. Sub says which field the value goes to and how wide it is.
void Attribute(uint8_t Sub, TPayloadReader& R) {
  while (!R.AtEnd()) {
    const int32_t slot = SlotOfPlayer(R.Count32());
    if (slot == 0) continue;
    TArenaPlayer& p = ArenaPlayerAt(slot);
    R.Need(4);
    // The value gets a reader of its own. Codes that use only 16 bits leave two bytes unread in
    // it, while R already stands at the next entry.
    const std::string four = R.Text(4);
    TPayloadReader v(four);
    switch (Sub) {
      case 10:
        p.FGold = v.Count32();
        break;
      case 12:
        p.FDamageBonus = v.Int16();
        break;
      case 13:
        p.FArmourBonus = v.Int16();
        break;
      case 14:
        p.FStrengthBonus = v.Int16();
        break;
      case 15:
        p.FAgilityBonus = v.Int16();
        break;
      case 16:
        p.FIntelligenceBonus = v.Int16();
        break;
      case 17:
        p.FExp = v.Count32();
        break;
      case 18:
        p.FExpNext = v.Count32();
        break;
      // Codes 50..54 set the same five bonuses as 12..16 but in another order: strength comes
      // first here and damage is 53, so one range cannot be mapped to the other by a fixed
      // difference.
      case 50:
        p.FStrengthBonus = OffsetBonus(v.UInt16());
        break;
      case 51:
        p.FAgilityBonus = OffsetBonus(v.UInt16());
        break;
      case 52:
        p.FIntelligenceBonus = OffsetBonus(v.UInt16());
        break;
      case 53:
        p.FDamageBonus = OffsetBonus(v.UInt16());
        break;
      case 54:
        p.FArmourBonus = OffsetBonus(v.UInt16());
        break;
      default:
        break;
    }
  }
}

void ItemSlots(TPayloadReader& R) {
  while (!R.AtEnd()) {
    const int32_t slot = SlotOfPlayer(R.Count32());
    // The six slots of three bytes arrive as one 18-byte block, so the whole set is replaced and
    // an item that is gone is cleared by its zero id.
    if (slot != 0) ReplaceBlock(ArenaPlayerAt(slot), TArenaPlayer::kBlock5, TArenaPlayer::kBlock5Size, R);
  }
}

// Sub-codes 19 and 20 look through all 250 player entries, past the count.
void MoveRange(TPayloadReader& R) {
  while (!R.AtEnd()) {
    const int32_t id = R.Count32();
    // Without a battle the index is -1, which also keeps the use of QMFight below from meeting a
    // null pointer.
    const int32_t f = QMFight ? PlayerFighterOf(*QMFight, id, 0, TQM_Fight::kTableSize) : -1;
    if (f < 0) continue;
    Human& h = QMFight->PlayerTable[static_cast<size_t>(f)];
    const uint8_t range = R.Byte();
    if (h.ArenaSlot != 0) ArenaPlayerAt(h.ArenaSlot).FMoveRange = range;
    h.MoveRange = range;
  }
}

void Sub20Value(TPayloadReader& R) {
  while (!R.AtEnd()) {
    const int32_t id = R.Count32();
    const int32_t f = QMFight ? PlayerFighterOf(*QMFight, id, 0, TQM_Fight::kTableSize) : -1;
    if (f < 0) continue;
    Human& h = QMFight->PlayerTable[static_cast<size_t>(f)];
    const uint16_t value = R.UInt16();
    // The value itself goes to the record only. The fighter's TurnValue becomes 1 whatever number
    // was sent.
    if (h.ArenaSlot != 0) ArenaPlayerAt(h.ArenaSlot).FSub20Value = value;
    h.TurnValue = 1;
  }
}

void SkillLevels(TPayloadReader& R) {
  while (!R.AtEnd()) {
    const int32_t id = R.Count32();
    // All seven bytes of the entry are read before the player is looked up, so an unknown player
    // does not shift the entries behind it.
    const uint8_t skill = R.Byte();
    const uint8_t level = R.Byte();
    const uint8_t points = R.Byte();
    const int32_t slot = SlotOfPlayer(id);
    if (slot == 0) continue;
    // Skills 1..4 carry a level, and 5 means that the level byte holds the attribute points. The
    // check follows the lookup, so a bad number for an unknown player is passed over, while for a
    // known one it ends the message with earlier entries kept.
    if (skill < 1 || skill > 5) throw vd::RangeError("arena skill slot " + std::to_string(skill));
    TArenaPlayer& p = ArenaPlayerAt(slot);
    if (skill <= 4)
      p.FSkillLevels[static_cast<size_t>(skill - 1)] = level;
    else
      p.FAttrPoints = level;
    p.FSkillPoints = points;
    // Only the own player's skills go to the HUD, and code 5 is left out because it is not a
    // skill.
    if (skill <= 4 && id == ArenaOwnManId() && vr_Warkind19Form) vr_Warkind19Form->SetSkillLevel(skill, level);
  }
}

void HeroLevels(TPayloadReader& R) {
  while (!R.AtEnd()) {
    const int32_t id = R.Count32();
    const uint8_t level = R.Byte();
    const uint8_t points = R.Byte();
    const int32_t slot = SlotOfPlayer(id);
    if (slot == 0) continue;
    TArenaPlayer& p = ArenaPlayerAt(slot);
    // Must run before FLevel is overwritten, or a rise could not be seen. The counter goes up by
    // one per entry, so a jump from level 3 to 5 also adds one.
    if (id == ArenaOwnManId() && level > p.FLevel && QM) ++QM->FArenaEffectB;
    p.FLevel = level;
    p.FSkillPoints = points;
  }
}

// Fills the records in payload order, entry n into slot n, with 27 bytes each: id, hero, gold and
// the item block. It does nothing without the HUD or outside maps 17011..17090.
void RosterSetB(TPayloadReader& R) {
  const int32_t map = ArenaOwnMapId();
  if (!vr_Warkind19Form || map < 17011 || map > 17090) return;
  for (int32_t n = 1; !R.AtEnd(); ++n) {
    if (n > kArenaPlayerSlots) throw vd::RangeError("arena roster of more than 14 players");
    TArenaPlayer& p = ArenaPlayerAt(n);
    p.FPlayerId = R.Count32();
    p.FHero = R.Byte();
    p.FGold = R.Count32();
    ReplaceBlock(p, TArenaPlayer::kBlock5, TArenaPlayer::kBlock5Size, R);
    if (p.FPlayerId != ArenaOwnManId()) continue;
    // The entry's position becomes both the watched and the own slot, so the HUD starts out
    // watching the own player.
    vr_Warkind19Form->FWatchedPlayer = static_cast<uint8_t>(n);
    vr_Warkind19Form->FOwnPlayer = static_cast<uint8_t>(n);
    if (map == 17011) {
      // On map 17011 the tables are read from disk first and the hero skills loaded after them. By
      // then the own record already holds its id, hero, gold and items.
      LoadArenaTables();
      vr_Warkind19Form->LoadHeroSkills();
    }
  }
}

void SkillUsed(TPayloadReader& R) {
  const uint8_t slot = R.Byte();
  if (!vr_Warkind19Form || !QMFight || slot < 1 || slot > 4) return;
  // The slot was checked as 1..4 above, so the index is 0..3. Only a skill of kind 1 starts a
  // cooldown, and it is named by its skill id rather than by the slot.
  const THudSkill& s = vr_Warkind19Form->FSkillSlots[static_cast<size_t>(slot - 1)];
  if (s.FKind == 1) vr_Warkind19Form->StartSkillCooldown(s.FSkillId);
}

}  // namespace arena_records_detail

// Takes the sub-code off and hands the same reader on by reference, so each handler starts at the
// second byte. Exceptions are not caught here, so a range error from a handler reaches the caller
// and whatever was stored before it remains.
void HandleArenaMessage(const std::string& payload) {
  using namespace arena_records_detail;
  TPayloadReader r(payload);
  const uint8_t sub = r.Byte();
  switch (sub) {
    case 2:
      HeroChosen(r);
      break;
    case 3:
      Roster(r);
      break;
    case 4:
      arena_msg::FullRecords(r);
      break;
    case 5:
      Block1(r);
      break;
    case 6:
      StatusEntries(r);
      break;
    case 7:
      LifeBlock(r);
      break;
    case 8:
      arena_msg::FighterLife(r);
      break;
    case 9:
      InnerForce(r);
      break;
    case 10:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
    case 50:
    case 51:
    case 52:
    case 53:
    case 54:
      Attribute(sub, r);
      break;
    case 11:
      ItemSlots(r);
      break;
    case 19:
      MoveRange(r);
      break;
    case 20:
      Sub20Value(r);
      break;
    case 21:
      SkillLevels(r);
      break;
    case 22:
      arena_msg::FighterMoves(r);
      break;
    case 23:
      arena_msg::ItemSlotCheck(r);
      break;
    case 24:
      arena_msg::SkillUse(r);
      break;
    case 25:
      // The ten bytes are read and dropped; nothing is stored.
      r.Count32();
      r.UInt16();
      r.Count32();
      break;
    case 26:
      arena_msg::OwnItemSlot(r);
      break;
    case 27:
      arena_msg::GroundItems(r);
      break;
    case 28:
      arena_msg::ItemPickedUp(r);
      break;
    case 29:
      arena_msg::NpcTargetsCleared(r);
      break;
    case 30:
      arena_msg::FighterRemoved(r);
      break;
    case 31:
      arena_msg::GroundEffectLaid(r);
      break;
    case 32:
      arena_msg::GroundEffectRemoved(r);
      break;
    case 33:
      arena_msg::NormalAttack(r);
      break;
    case 34:
      arena_msg::FighterPlaced(r);
      break;
    case 35:
      arena_msg::NpcAdded(r);
      break;
    case 36:
      // Codes 36 and 37 share one handler, and the flag is its OwnSkills argument.
      arena_msg::RecordsWithItems(r, true);
      break;
    case 37:
      arena_msg::RecordsWithItems(r, false);
      break;
    case 38:
      arena_msg::BuildingLife(r);
      break;
    case 39:
      arena_msg::GroundEffectsReplaced(r);
      break;
    case 40:
      arena_msg::TurnGranted();
      break;
    case 41:
      HeroLevels(r);
      break;
    case 42:
      arena_msg::OwnHeroReenters(r);
      break;
    case 43:
      arena_msg::NpcItemEffects(r);
      break;
    case 44:
      arena_msg::TeamPositions(r);
      break;
    case 45:
      arena_msg::MissShown(r);
      break;
    case 46:
      RosterSetB(r);
      break;
    case 47:
      // The player ids are zeroed too, so all slots are free again and later lookups by id find
      // nothing until a new roster comes.
      ClearArenaPlayers();
      break;
    case 48:
      arena_msg::OwnToWatching();
      break;
    case 49:
      SkillUsed(r);
      break;
    default:
      break;  // 0, 1 and 55 onwards carry nothing for the client
  }
}
