// The event receiver's branches of the weapon attributes, the battle marks
// and the map notices (sub-codes 72..95 and 105..108): the two weapon tables
// of the stage controller, marks and values of the fighters of a running
// battle, sightings of event NPCs, the cart NPC's place, list menus and
// purchase results.
#include <array>
#include <cstring>
#include <string>

#include "app/stage_ctrl.h"
#include "base/message_sink.h"
#include "base/settings.h"
#include "battle/client/qm.h"
#include "battle/engine/battle_own_man.h"
#include "battle/engine/qm_fight.h"
#include "data/npc_table.h"
#include "features/growth/event_message_receiver.h"
#include "features/growth/event_state.h"
#include "features/growth/list_menus.h"
#include "net/commute.h"
#include "net/field_codecs.h"
#include "net/net_common_read.h"
#include "net/protocol_profile.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "platform/range_error.h"
#include "ui/menu_handler.h"
#include "windows/control/control_form.h"
#include "world/own/npc_show_flags.h"
#include "world/own/role.h"
#include "world/people/cart_points.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/npc.h"
#include "world/people/npc_manager.h"
#include "world/scene/scene_ctrl.h"

namespace weapon_mark_events_detail {

// The byte offsets of the fields that sub-codes 77 and 107 change, in the
// 24-byte and the 25-byte weapon record.
struct TRecordLayout {
  size_t Mark, Durability, Value;
};
constexpr TRecordLayout kSmallLayout{13, 14, 18};
constexpr TRecordLayout kLargeLayout{14, 15, 19};
// Entries of the own character and of other men in each table (1-based, inclusive).
struct TEntryRange {
  size_t First, Last;
};
constexpr TEntryRange kSmallOwn{1, 2}, kSmallOthers{3, 4}, kSmallAll{1, 4};
constexpr TEntryRange kLargeOwn{1, 20}, kLargeOthers{21, 40}, kLargeAll{1, 40};
constexpr size_t kNpcNameBytes = 20;

void MarkNotice(const std::string& Text, int32_t Colour = 0) {
  vd::RaiseNotice(Text, Colour);
}

void MarkSend(const std::string& Request) {
  if (vr_Commute) vr_Commute->QueueMessage(Request);
}

int32_t MarkOwnId() {
  return vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->FId : 0;
}

int32_t MarkOwnMap() {
  return vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->NowMap : 0;
}

template <size_t B>
uint16_t RecordWord(const std::array<uint8_t, B>& R, size_t At) {
  return static_cast<uint16_t>(R[At] | (R[At + 1] << 8));
}

template <size_t B>
void SetRecordWord(std::array<uint8_t, B>& R, size_t At, uint16_t V) {
  R[At] = static_cast<uint8_t>(V & 0xFF);
  R[At + 1] = static_cast<uint8_t>(V >> 8);
}

template <size_t B>
int32_t RecordOwner(const std::array<uint8_t, B>& R) {
  int32_t v = 0;
  std::memcpy(&v, R.data() + 2, sizeof v);
  return v;
}

// Stores one record into the range: into the entry holding the same item
// (when SameItem), else into the first free one; dropped when neither exists.
template <size_t N, size_t B>
void StoreRecord(std::array<std::array<uint8_t, B>, N>& Table, TEntryRange Range, const std::string& Record,
                 bool SameItem) {
  std::array<uint8_t, B> rec{};
  std::memcpy(rec.data(), Record.data(), B);
  const uint16_t item = RecordWord(rec, 0);
  std::array<uint8_t, B>* target = nullptr;
  if (SameItem)
    for (size_t e = Range.First; e <= Range.Last && !target; ++e)
      if (RecordWord(Table[e - 1], 0) == item) target = &Table[e - 1];
  for (size_t e = Range.First; e <= Range.Last && !target; ++e)
    if (RecordWord(Table[e - 1], 0) == 0) target = &Table[e - 1];
  if (target) *target = rec;
}

// 74 and 105: one record of the own character.
template <size_t N, size_t B>
void OwnWeaponGained(TPayloadReader& In, std::array<std::array<uint8_t, B>, N>& Table, TEntryRange Own) {
  if (In.AtEnd()) return;
  const std::string record = In.Text(B);
  if (!vr_StageCtrl) return;
  StoreRecord(Table, Own, record, false);
  MarkNotice(GBK("获得属性武器"));
}

// 75 and 106: records of the own character and of others.
template <size_t N, size_t B>
void WeaponRecords(TPayloadReader& In, std::array<std::array<uint8_t, B>, N>& Table, TEntryRange Own,
                   TEntryRange Others) {
  In.UInt16();
  const int32_t own = MarkOwnId();
  while (!In.AtEnd()) {
    const std::string record = In.Text(B);
    std::array<uint8_t, B> probe{};
    std::memcpy(probe.data(), record.data(), B);
    StoreRecord(Table, RecordOwner(probe) == own ? Own : Others, record, true);
  }
}

// 77 and 107: the equipped weapon's entry takes the new values.
template <size_t N, size_t B>
void EquippedWeaponUpdate(TPayloadReader& In, std::array<std::array<uint8_t, B>, N>& Table, TEntryRange All,
                          TRecordLayout L) {
  const uint16_t a = In.UInt16();
  const uint16_t b = In.UInt16();
  if (In.AtEnd()) return;
  const uint8_t c = In.Byte();
  // The tables key a weapon by the value word of its item.
  const EquipSlot weapon = vr_Role1 ? vr_Role1->FEquip[5] : EquipSlot{};
  if (weapon.ItemId == 0) return;
  for (size_t e = All.First; e <= All.Last; ++e) {
    auto& r = Table[e - 1];
    if (RecordWord(r, 0) != weapon.Value) continue;
    SetRecordWord(r, L.Value, a);
    SetRecordWord(r, L.Durability, b);
    r[L.Mark] = c;
    return;
  }
}

// 83 and 108: the entry of the item becomes free.
template <size_t N, size_t B>
void WeaponRemoved(TPayloadReader& In, std::array<std::array<uint8_t, B>, N>& Table, TEntryRange All) {
  const uint16_t item = In.UInt16();
  for (size_t e = All.First; e <= All.Last; ++e) {
    if (RecordWord(Table[e - 1], 0) != item) continue;
    Table[e - 1].fill(0);
    break;
  }
}

// 78: the result of an attribute setting.
void AttributeResult(TPayloadReader& In) {
  static const std::array<std::string, 6> kTexts = {GBK("设定成功"),     GBK("属性点数已满"), GBK("属性种类已满"),
                                                    GBK("属性点数不足"), GBK("属性点数相斥"), GBK("合成失败")};
  const uint8_t n = In.Byte();
  if (n >= 1 && n <= kTexts.size()) MarkNotice(kTexts[n - 1u]);
}

// 95: the result of a mall purchase.
void MallResult(TPayloadReader& In) {
  static const std::array<std::string, 8> kTexts = {
      GBK("购买成功"), GBK("剩余点数不足,或商品已售完"), GBK("该物品已超过单日购买上限"), GBK("尚未开放"),
      GBK("商城购买人数太拥挤了，请等待"), GBK("点数不足"), GBK("购买失败"), GBK("物品信息有误")};
  if (In.AtEnd()) return;
  const uint8_t n = In.Byte();
  if (n >= 1 && n <= kTexts.size()) MarkNotice(kTexts[n - 1u]);
}

// The player-table index of the first present player fighter with the man
// id; -1 when none has it.
int32_t PlayerFighterIndex(int32_t Id) {
  if (!QMFight) return -1;
  for (int32_t i = 0; i < QMFight->PlayerCount && i < TQM_Fight::kTableSize; ++i) {
    const Human& h = QMFight->PlayerTable[static_cast<size_t>(i)];
    if (h.Present != 0 && h.ManId == Id) return i;
  }
  return -1;
}

// The state byte of mark kind 1..4 on a fighter: it sees hidden fighters
// (read for the own fighter), it is hidden, its clone is shown, its carried
// shape is shown. The server sends no other kind.
void SetFighterStateByte(Human& H, uint8_t Kind, uint8_t Value) {
  switch (Kind) {
    case 1:
      H.SeesCloaked = Value;
      return;
    case 2:
      H.Cloaked = Value;
      return;
    case 3:
      H.CloneShown = Value;
      return;
    case 4:
      H.ShieldShown = Value;
      return;
    default:
      throw vd::RangeError("event mark kind " + std::to_string(Kind) + " outside the fighter's state bytes");
  }
}

// The battle's own state byte of mark kind 1..4: special weapon move k is
// still in effect.
void SetOwnStateByte(TQM_Fight& F, uint8_t Kind, uint8_t Value) {
  if (Kind < 1 || Kind > F.SpecialMoveActive.size())
    throw vd::RangeError("event mark kind " + std::to_string(Kind) + " outside the own state bytes");
  F.SpecialMoveActive[Kind - 1u] = Value;
}

// 79: marks set on fighters. Kinds 3 and 4 give the fighter a carried shape:
// its NPC type (65,535 a clone of the fighter) and its life, which the
// battle drawing shows beside the fighter.
void MarksSet(TPayloadReader& In) {
  while (!In.AtEnd()) {
    const int32_t id = In.Int32();
    const uint8_t k = In.Byte();
    const uint16_t a = In.UInt16();
    const int32_t b = In.Int32();
    const uint16_t c = In.UInt16();
    const int32_t i = PlayerFighterIndex(id);
    if (i < 0) continue;
    Human& f = QMFight->PlayerTable[static_cast<size_t>(i)];
    SetFighterStateByte(f, k, 1);
    if (id == BattleOwnManId()) {
      QMFight->SetupCommandBar();
      SetOwnStateByte(*QMFight, k, 1);
    }
    if (k == 3 || k == 4) {
      f.ShieldNpc = a;
      f.ShieldLife = b;
      BattleEventMarks.Players[static_cast<size_t>(i)].WordC = c;
    }
  }
}

// 85: marks cleared.
void MarksCleared(TPayloadReader& In) {
  while (!In.AtEnd()) {
    const int32_t id = In.Int32();
    const uint8_t k = In.Byte();
    const uint8_t mode = In.Byte();
    const int32_t i = PlayerFighterIndex(id);
    if (i < 0) continue;
    Human& f = QMFight->PlayerTable[static_cast<size_t>(i)];
    SetFighterStateByte(f, k, 0);
    if (mode == 1 && id == BattleOwnManId()) {
      SetOwnStateByte(*QMFight, k, 0);
      QMFight->SetupCommandBar();
    }
    if (mode == 2) {
      // The carried shape is gone.
      f.ShieldNpc = 0;
      f.ShieldLife = 0;
    }
  }
}

// 81: the life of a fighter's carried shape; a fall is the damage the shape
// took, shown over the fighter from the pop-up's first row (the battle step
// ages it and ends it).
void MarkedValue(TPayloadReader& In) {
  const int32_t id = In.Int32();
  const int32_t value = In.Int32();
  const int32_t i = PlayerFighterIndex(id);
  if (i < 0) return;
  Human& f = QMFight->PlayerTable[static_cast<size_t>(i)];
  if (value < f.ShieldLife) {
    f.EffectTicksG = 0;
    // The 32-bit difference wraps as the field does.
    f.EffectResetG = static_cast<int32_t>(static_cast<uint32_t>(f.ShieldLife) - static_cast<uint32_t>(value));
  }
  f.ShieldLife = value;
}

// 84: two fighters linked in a counter-attack: both show the counter pop-up
// from its start, the second with the damage (the target value).
void FightersLinked(TPayloadReader& In) {
  const int32_t a = In.Int32();
  const int32_t b = In.Int32();
  const int32_t target = In.Int32();
  bool foundA = false, foundB = false;
  for (int32_t i = 0; i < QMFight->PlayerCount && i < TQM_Fight::kTableSize && !(foundA && foundB); ++i) {
    Human& h = QMFight->PlayerTable[static_cast<size_t>(i)];
    if (h.Present == 0) continue;
    if (!foundA && h.ManId == a) {
      h.EffectTicksH = 1;
      foundA = true;
    }
    if (!foundB && h.ManId == b) {
      h.EffectTicksH = 1;
      h.EffectResetH = target;
      foundB = true;
    }
  }
}

// 87: the fighters' siege roles of battle kind 5.
void FighterEventBytes(TPayloadReader& In) {
  while (!In.AtEnd()) {
    const int32_t id = In.Int32();
    const uint8_t value = In.Byte();
    const int32_t i = PlayerFighterIndex(id);
    if (i >= 0) QMFight->PlayerTable[static_cast<size_t>(i)].Kind5Stage = value;
  }
}

// 82: the event participation.
void Participation(TPayloadReader& In) {
  const uint8_t mode = In.Byte();
  if (mode == 1) {
    if (vr_StageCtrl && vr_StageCtrl->FPlayTime > 1199) EventOwnState.Participation = 1;
    return;
  }
  if (mode == 2) {
    MarkSend(std::string(1, 0x1F) + DWordToLEStr(protocol::kEventParticipationAnswer));
    return;
  }
  EventOwnState.Participation = 0;
  if (MenuHandler) MenuHandler->CancelCursorAction(platform::MouseButton::Right, 16, 0, 0);
}

// The name of a place of the sightings: the maps 1000..9000 by their
// thousands and 9151, 9350..9352; other maps have none.
std::string SightingPlace(uint16_t Map) {
  const bool named = (Map >= 1000 && Map <= 9000 && Map % 1000 == 0) || Map == 9151 || (Map >= 9350 && Map <= 9352);
  std::string name;
  if (named) Tvr_SceneCtrl::GetMapName(Map, name);
  return name;
}

// 90: an event NPC has shown up.
void NpcSighted(TPayloadReader& In) {
  const uint16_t npc = In.UInt16();
  const uint16_t map = In.UInt16();
  int32_t x = In.UInt16();
  int32_t y = In.UInt16();
  const bool gm = GameMasterFlag != 0;
  const std::string gmLine = "** " + std::to_string(map) + "-" + std::to_string(x) + "-" + std::to_string(y) + "**";
  const std::string place = SightingPlace(map);
  // The world map's coordinates of the town maps.
  if (map == 2000 || map == 4000) x += 12800;
  if (map == 3000 || map == 4000) y += 9600;
  if (map == 5000) x += 25600;
  const std::string name = NpcRecordInSlot(NpcIndexOfId(npc)).Name.str();
  MarkNotice(name.substr(0, vd::GbkCutPoint(name, kNpcNameBytes)) + " " + GBK("出现在") + place + std::to_string(x) +
             "," + std::to_string(y));
  if (gm) MarkNotice(gmLine, 1);
}

// 92: the cart NPC's place p (0 none, else 1..24 of the cart table).
void CartPlace(TPayloadReader& In) {
  const uint8_t p = In.Byte();
  const int32_t map = MarkOwnMap();
  if (vr_ControlForm) vr_ControlForm->FEventMapId = 0;
  auto cartNpc = []() -> Tvr_NPC* {
    const int32_t slot = FindNpc(kCartNpcKind, -1);
    return slot >= 0 && vr_NPCManager ? vr_NPCManager->NpcAt(slot) : nullptr;
  };
  for (const TCartPoint& c : CartPointTable)
    if (c.Map == map)
      if (Tvr_NPC* n = cartNpc()) SetNpcShowFlag(*n, 0);
  if (p > CartPointTable.size()) throw vd::RangeError("cart place outside the cart table");
  if (p == 0) return;
  const TCartPoint& place = CartPointTable[p - 1u];
  if (place.Map == map) {
    if (Tvr_NPC* n = cartNpc()) {
      if (vr_ControlForm) vr_ControlForm->FEventMapId = map;
      n->FX = n->FHomeX = place.X;
      n->FY = n->FHomeY = place.Y;
      SetNpcShowFlag(*n, 1);
    }
  }
  if (vr_ControlForm) vr_ControlForm->FEventMapId = place.Map;
}

// 93: the control bar's event block.
void EventBlock(TPayloadReader& In) {
  if (In.AtEnd()) return;
  const std::string block = In.Text(EventOwnState.EventBlock.size());
  std::memcpy(EventOwnState.EventBlock.data(), block.data(), block.size());
}

}  // namespace weapon_mark_events_detail

namespace event_receiver {

void WeaponAndMarkEvent(uint8_t SubCode, const std::string& Body) {
  using namespace weapon_mark_events_detail;
  TPayloadReader in(Body);
  Tvr_StageCtrl* c = vr_StageCtrl;
  const bool battle = QMFight != nullptr;
  switch (SubCode) {
    case 72: {
      const uint8_t r = in.Byte();
      if (r == 1) FillListMenu(0, 26, std::string());
      if (r == 2) MarkNotice(GBK("资格不符"));
      if (r == 3) MarkNotice(GBK("已领过奖品.."));
      break;
    }
    case 74:
      if (c) OwnWeaponGained(in, c->AttributeWeaponTable, kSmallOwn);
      break;
    case 75:
      if (c) WeaponRecords(in, c->AttributeWeaponTable, kSmallOwn, kSmallOthers);
      break;
    case 77:
      if (c) EquippedWeaponUpdate(in, c->AttributeWeaponTable, kSmallAll, kSmallLayout);
      break;
    case 78:
      AttributeResult(in);
      break;
    case 79:
      if (battle) MarksSet(in);
      break;
    case 81:
      if (battle) MarkedValue(in);
      break;
    case 82:
      Participation(in);
      break;
    case 83:
      if (c) WeaponRemoved(in, c->AttributeWeaponTable, kSmallAll);
      break;
    case 84:
      if (battle) FightersLinked(in);
      break;
    case 85:
      if (battle) MarksCleared(in);
      break;
    case 87:
      if (battle) FighterEventBytes(in);
      break;
    case 88: {
      if (!battle) break;
      BattleEventMarks.BattleByte = in.Byte();
      break;
    }
    case 90:
      NpcSighted(in);
      break;
    case 91: {
      const uint8_t v = in.Byte();
      if ((v == 0 || v == 1) && QM) QM->FKind3AiBlocked = v;
      if (v == 3) MarkSend(std::string{0x31, 0x09, 0x05});
      break;
    }
    case 92:
      CartPlace(in);
      break;
    case 93:
      EventBlock(in);
      break;
    case 94:
      FillListMenu(0, 13, in.Rest());
      break;
    case 95:
      MallResult(in);
      break;
    case 105:
      if (c) OwnWeaponGained(in, c->AncientWeaponTable, kLargeOwn);
      break;
    case 106:
      if (c) WeaponRecords(in, c->AncientWeaponTable, kLargeOwn, kLargeOthers);
      break;
    case 107:
      if (c) EquippedWeaponUpdate(in, c->AncientWeaponTable, kLargeAll, kLargeLayout);
      break;
    case 108:
      if (c) WeaponRemoved(in, c->AncientWeaponTable, kLargeAll);
      break;
    default:
      break;
  }
}

}  // namespace event_receiver
