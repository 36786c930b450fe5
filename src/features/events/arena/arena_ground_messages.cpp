// Server message 252, the things on and around the arena map: building life,
// the ground effects of skills, items lying on cells and picked up, the own
// item slots with the shop's list, the shop cells and the team-mates on the
// HUD's minimap.
#include <array>
#include <string>

#include "base/settings.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "data/item_table.h"
#include "features/events/arena/arena_players.h"
#include "features/events/arena/arena_receiver.h"
#include "features/events/arena/sivo_arena_store.h"
#include "features/events/arena/warkind_19_form.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "platform/random.h"
#include "platform/range_error.h"
#include "ui/marn_grid.h"
#include "ui/menu_handler.h"

namespace arena_ground_detail {

using namespace arena_msg;

// The ground-effect slot 1..5 of a skill and its picture's NPC type; slot 0
// for a skill that lays none.
struct TGroundEffectKind {
  int32_t Slot = 0;
  int32_t Type = 0;
};

// Skills that share a slot replace each other: 4158 and 4254 both use slot 5. Slots 2 and 5 show
// the same type and are still kept apart, so both can lie at once.
TGroundEffectKind GroundEffectOf(int32_t Skill) {
  switch (Skill) {
    case 4086:
      return {1, 60267};
    case 4102:
      return {2, 60269};
    case 4106:
      return {3, 60270};
    case 4116:
      return {4, 60271};
    case 4158:
    case 4254:
      return {5, 60269};
    default:
      return {};
  }
}

void LayGroundEffect(TPayloadReader& R) {
  // One entry is 7 bytes, three 16-bit numbers and the radius. It is read in full before the slot
  // is tested, so a skill that lays nothing does not throw off the next entry in
  // GroundEffectsReplaced.
  R.Need(7);
  const uint16_t row = R.UInt16(), col = R.UInt16(), skill = R.UInt16();
  const uint8_t radius = R.Byte();
  const TGroundEffectKind kind = GroundEffectOf(skill);
  if (kind.Slot == 0 || !QM) return;
  TQM::TBattleMarker& e = QM->FMarkers[static_cast<size_t>(kind.Slot - 1)];
  e.Kind = kind.Type;
  e.Row = row;
  e.Col = col;
  e.Radius = radius;
  // Slots 1 and 3 start their area-effect animation at a random frame.
  if (kind.Slot == 1 || kind.Slot == 3)
    (kind.Slot == 1 ? QM->FAreaEffectFrame : QM->FAreaEffectFrame2) = static_cast<int32_t>(vd::Rng().Next(30));
}

void ClearGroundEffects() {
  if (QM) QM->ClearMarkers();
}

// A cell of the battle grid from two 16-bit values (range error outside).
BattleCellRecord& GroundCell(TQM_Fight& F, uint16_t Row, uint16_t Col) {
  // The full 16-bit values are compared, so a large number cannot slip through by being cut to a
  // byte. kGridSide itself is already outside.
  if (Row >= TQM_Fight::kGridSide || Col >= TQM_Fight::kGridSide)
    throw vd::RangeError("arena ground cell " + std::to_string(Row) + "," + std::to_string(Col));
  return F.CellRecord(Row, Col);
}

struct TShopCell {
  int32_t Map;
  int32_t RowFrom, RowTo, ColFrom, ColTo;
  uint8_t Kind;
};

// Both ends of a range count: the first entry covers rows 73 and 74 and columns 43 to 45, six
// cells. Kind is handed to the store's constructor.
constexpr std::array<TShopCell, 7> kShopCells = {{{17001, 73, 74, 43, 45, 0},
                                                  {17129, 71, 74, 72, 72, 3},
                                                  {17129, 71, 75, 52, 52, 4},
                                                  {17128, 37, 41, 51, 51, 3},
                                                  {17128, 37, 41, 75, 75, 4},
                                                  {17339, 78, 82, 43, 44, 5},
                                                  {17341, 80, 84, 42, 43, 6}}};

// A stack of 200 shows as 199 in the shop's list.
uint8_t ListedCount(uint8_t Count) {
  return Count == 200 ? 199 : Count;
}

}  // namespace arena_ground_detail

namespace arena_msg {

using namespace arena_ground_detail;

void BuildingLife(TPayloadReader& R) {
  // The living building fighters listed, by building 1..7 (-1 none).
  std::array<int32_t, 7> listed{-1, -1, -1, -1, -1, -1, -1};
  while (!R.AtEnd()) {
    // An entry is 24 bytes: id, life, 4 skipped, maximum life and 8 skipped. Without a fight the
    // entries are still read through.
    R.Need(24);
    const int32_t id = R.Count32();
    const int32_t life = R.Count32();
    R.Skip(4);
    const int32_t maxLife = R.Count32();
    R.Skip(8);
    const int32_t c = NpcIndexOf(id);
    if (!QMFight) continue;
    Human& n = QMFight->NpcTable[static_cast<size_t>(c)];
    n.Life = life;
    n.MaxLife = maxLife;
    if (life < 1) continue;
    const int32_t type = id % 100000;
    // The list starts at 0: 60328 goes to place 0, 60332 to 4, 60880 to 5 and 60881 to 6.
    // Buildings without life were skipped above and keep -1.
    if (type >= 60328 && type <= 60332) listed[static_cast<size_t>(type - 60328)] = c;
    if (type == 60880 || type == 60881) listed[static_cast<size_t>(type - 60874 - 1)] = c;
  }
  if (vr_Warkind19Form && QMFight) {
    std::array<int32_t, 2> shown{0, 0};
    switch (ArenaOwnMapId()) {
      case 17001:
        shown = {1, 0};
        break;
      case 17002:
        shown = {2, 3};
        break;
      case 17003:
        shown = {4, 5};
        break;
      case 17340:
        shown = {6, 7};
        break;
      default:
        break;
    }
    // Just the buildings of the own map are shown. On 17002 these are 2 and 3, and one that is not
    // listed as living is shown with life 0.
    for (int32_t k : shown) {
      if (k == 0) continue;
      const int32_t c = listed[static_cast<size_t>(k - 1)];
      if (c >= 0)
        vr_Warkind19Form->ShowBuildingDamage(c, QMFight->NpcTable[static_cast<size_t>(c)].Life, k);
      else
        vr_Warkind19Form->ShowBuildingDamage(0, 0, k);
    }
  }
  ClearGroundEffects();
}

void GroundEffectLaid(TPayloadReader& R) {
  LayGroundEffect(R);
}

void GroundEffectRemoved(TPayloadReader& R) {
  R.Need(6);
  // The first four bytes are passed over. The skill alone picks the slot, since a slot holds one
  // effect at a time.
  R.Skip(4);
  const TGroundEffectKind kind = GroundEffectOf(R.UInt16());
  if (kind.Slot == 0 || !QM) return;
  TQM::TBattleMarker& e = QM->FMarkers[static_cast<size_t>(kind.Slot - 1)];
  e.Kind = e.Row = e.Col = e.Radius = 0;
}

void GroundEffectsReplaced(TPayloadReader& R) {
  ClearGroundEffects();
  while (!R.AtEnd()) LayGroundEffect(R);
}

void GroundItems(TPayloadReader& R) {
  while (!R.AtEnd()) {
    R.Need(7);
    const uint16_t item = R.UInt16(), row = R.UInt16(), col = R.UInt16();
    const uint8_t count = R.Byte();
    if (!QMFight) continue;
    BattleCellRecord& cell = GroundCell(*QMFight, row, col);
    // Item and count replace what the cell held; they are not added to it.
    cell.CellItem = item;
    cell.GroundItemByte = count;
    QMFight->GroundItemsChanged = 1;
  }
}

void ItemPickedUp(TPayloadReader& R) {
  R.Need(10);
  const int32_t id = R.Count32();
  const uint16_t item = R.UInt16(), row = R.UInt16(), col = R.UInt16();
  if (!QMFight || id >= kNpcIdBase) return;
  TQM_Fight& f = *QMFight;
  // A player who is not in the fight ends the message here, and the cell keeps its item. The
  // pick-up notice is for the own hero alone.
  const int32_t i = PlayerFighterOf(f, id, 0, f.PlayerCount);
  if (i < 0) return;
  if (f.PlayerTable[0].ManId == id) {
    const Item3Record* record = FindItemRecord(item);
    const std::string name = record ? record->Name.str() : std::string();
    Notice(GBK("捡到") + name.substr(0, vd::GbkCutPoint(name, 68)), 0);
  }
  BattleCellRecord& cell = GroundCell(f, row, col);
  cell.CellItem = 0;
  cell.CellItemCamp = 0;
  cell.GroundItemByte = 0;
}

void ItemSlotCheck(TPayloadReader& R) {
  const int32_t id = R.Count32();
  const uint8_t s = R.Byte();
  const uint16_t item = R.UInt16();
  const int32_t slot = SlotOfPlayer(id);
  if (slot == 0 || GameMasterFlag == 0) return;
  // Changes nothing; it compares the server's item with the stored one and tells a user with
  // GameMasterFlag set about a difference. The cast matches the signed field: 40000 is stored as
  // -25536 and would never be equal without it.
  if (ArenaPlayerAt(slot).Item(s).FItemId != static_cast<int16_t>(item)) Notice(GBK("物品号码不对"), 1);
}

void OwnItemSlot(TPayloadReader& R) {
  const int32_t id = R.Count32();
  const uint8_t s = R.Byte();
  const uint16_t item = R.UInt16();
  const uint8_t count = R.Byte();
  const int32_t slot = SlotOfPlayer(id);
  if (slot == 0) return;
  TArenaItemSlot& held = ArenaPlayerAt(slot).Item(s);
  const bool ownShop = vr_ArenaStore && id == ArenaOwnManId();
  // The shop's row is found by the old item and count, so this has to run before the slot is
  // overwritten below.
  if (item == 0 && ownShop) {
    const uint16_t oldItem = static_cast<uint16_t>(held.FItemId);
    // The list was filled through ListedCount, so the search must use it too: a stack of 200 is
    // found as 199. The loop stops at the first match, so a second equal stack stays listed.
    const uint8_t oldCount = ListedCount(held.FCount);
    for (int32_t e = 0; e < 6; ++e) {
      TGridEntry* entry = vr_ArenaStore->FOwnItemsGrid->Entry(0, e);
      if (!entry || entry->ItemId != oldItem || entry->Durability != oldCount) continue;
      entry->ItemId = 0;
      entry->Durability = 0;
      break;
    }
  }
  held.FItemId = static_cast<int16_t>(item);
  held.FCount = item == 0 ? 0 : count;
  if (item != 0 && ownShop) vr_ArenaStore->FOwnItemsGrid->PutItem(1, item, 0, ListedCount(count), 0);
}

void TeamPositions(TPayloadReader& R) {
  while (!R.AtEnd()) {
    R.Need(9);
    const int32_t id = R.Count32();
    const uint16_t row = R.UInt16(), col = R.UInt16();
    const uint8_t map = R.Byte();
    // The map comes as one byte, the offset from 17000: 1 means 17001.
    NoteTeamMarker(id, row, col, 17000 + map);
  }
}

void ShopCellRule(int32_t Row, int32_t Col) {
  const int32_t map = ArenaOwnMapId();
  const TShopCell* hit = nullptr;
  for (const TShopCell& c : kShopCells)
    if (c.Map == map && Row >= c.RowFrom && Row <= c.RowTo && Col >= c.ColFrom && Col <= c.ColTo) hit = &c;
  if (!hit) return;
  // Arriving at the shop ends a running order, so that the hero does not go on acting behind the
  // open window.
  if (vr_Warkind19Form && vr_Warkind19Form->FOrderMode != Tsivo_Warkind_19_Form::OrderNone) {
    if (QMFight) QMFight->ClickBattleView(0, 0, 1);
    vr_Warkind19Form->FOrderMode = Tsivo_Warkind_19_Form::OrderNone;
  }
  if (!vr_ArenaStore) {
    // The store is made when first needed and registered with the menu handler; while it exists it
    // is just opened again.
    vr_ArenaStore = new TSivo_ArenaStore(hit->Kind);
    if (MenuHandler) MenuHandler->RegisterForm(vr_ArenaStore);
  }
  vr_ArenaStore->Open();
}

}  // namespace arena_msg
