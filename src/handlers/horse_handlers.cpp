// Server message 172: sub-code 1 is the game master's player sheet
// (gm_sheet_handlers.cpp); every other sub-code goes to HandleHorseMessage:
// horses, the own pet shark, the fish-fight arena and its race, and four
// small updates (entertainment coins, the coins offered in a player trade,
// the mall's featured items, an item gift). Offsets count from the sub-code.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "app/stage_ctrl.h"
#include "features/economy/shark/pell_shark_menu.h"
#include "features/economy/shark/pell_shark_race_menu.h"
#include "features/economy/trade/player_trade_handle.h"
#include "features/tablegames/pell_shark_race.h"
#include "handlers/economy_kit.h"
#include "handlers/handler_kit.h"
#include "handlers/horse_messages.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "platform/range_error.h"
#include "windows/social/horse_form.h"
#include "world/own/role.h"
#include "world/people/horse.h"
#include "world/people/man_manager.h"
#include "world/scene/scene_ctrl.h"

namespace horse_detail {

// Bytes of the pet-shark record: the layout the shark window reads.
constexpr size_t kSharkName = pet_shark::kName, kSharkStats = pet_shark::kStats, kSharkSatiety = pet_shark::kSatiety,
                 kSharkTraining = pet_shark::kTraining, kSharkPoints = pet_shark::kPoints,
                 kSharkByte15 = pet_shark::kTrainingsToday, kSharkByte19 = pet_shark::kGamesToday,
                 kSharkDate18 = pet_shark::kReal18;
constexpr size_t kSharkNameMax = pet_shark::kNameRoom;
static_assert(Tvr_StageCtrl::kPetSharkSatietyAt == pet_shark::kSatiety &&
                  Tvr_StageCtrl::kPetSharkIdAt == pet_shark::kId,
              "the stage controller reads the shark record with the window's layout");
// One entry of sub-code 7: id 4, riding 1, kind 1 and the name field 11, which is a length byte
// and 10 bytes of text.
constexpr size_t kHorseEntry = 17;

// The result can be null, also when there is no manager at all, so every caller tests it before
// use.
Tvr_Man* HorseManOfId(int32_t Id) {
  return vr_Mans ? vr_Mans->ManAt(vr_Mans->IndexOfId(Id)) : nullptr;
}

void HorseNotice(const std::string& Text) {
  handler_kit::Notice(Text, 0);
}

// Kind 0 takes the man off his horse, another kind puts him on a new horse
// of kind - 1 with the name.
void HorseSetMan(Tvr_Man& Man, uint8_t Kind, const std::string& Name) {
  if (Kind == 0) {
    Man.Dismount();
    return;
  }
  Man.Mount(Kind - 1);
  // The name is set after Mount because it belongs to the horse and not to the man. The test
  // covers a man who has no horse even then.
  if (Man.FHorse) Man.FHorse->SetName(Name);
}

// Any value other than 1 or 2 leaves the riding state as it is.
void HorseSetRiding(Tvr_Man& Man, uint8_t Riding) {
  if (Riding == 1)
    Man.StartRiding();
  else if (Riding == 2)
    Man.StopRiding();
}

// Sub-code 4: the own horse's food.
void HorseOwnFood(uint16_t Food) {
  Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  // The food is kept on the role as well as on the horse, so the role's value is right even when
  // the own man has no horse object.
  if (vr_Role1) vr_Role1->FHorseFood = Food;
  Tvr_Horse* horse = own ? own->FHorse.get() : nullptr;
  if (horse) horse->FFood = Food;
  if (Food != 0) {
    const int32_t full = horse ? horse->FFoodMax : vr_Role1 ? vr_Role1->FHorseFoodMax : 0;
    // The warning starts below a tenth of the full amount. With 200 as full, 19 warns and 20 does
    // not; an unknown full amount of 0 never warns.
    if (int32_t{Food} * 10 < full) HorseNotice(GBK("马儿快饿死了"));
    return;
  }
  // Food 0 ends the ride. The level is read afterwards only to choose the text: a horse of level 5
  // returns to the stable, and any other is reported dead.
  if (own) own->Dismount();
  HorseNotice(vr_Role1 && vr_Role1->FHorseLevel == 5 ? GBK("马儿回马厩") : GBK("马儿死亡"));
}

// Sub-code 9: the 22-byte own horse record, then the own man mounts or not.
void HorseOwnRecord(TPayloadReader& r) {
  // The whole record is asked for up front: 1 skipped byte, kind 1, name 11, value 4, two words
  // and a last byte make 22. A short one fails before the role changes.
  r.Need(22);
  r.Skip(1);
  const uint8_t kind = r.Byte();
  const std::string name = r.Text(11);
  const uint32_t value = r.UInt32();
  const uint16_t food = r.UInt16();
  const uint16_t full = r.UInt16();
  const uint8_t tail = r.Byte();
  if (!vr_Role1) return;
  // The first byte of the field is the length. It is held to 10, the text bytes that follow it in
  // the 11-byte field.
  const size_t length = std::min<size_t>(static_cast<uint8_t>(name[0]), 10);
  vr_Role1->FHorseLevel = kind;
  vr_Role1->FHorseName = name.substr(1, length);
  vr_Role1->FHorseExp = value;
  vr_Role1->FHorseFood = food;
  vr_Role1->FHorseFoodMax = full;
  vr_Role1->FHorseAttack = tail;
  // This comes after all the fields are set, so that the man is brought in line with the new
  // record and not with a mixture of both.
  vr_Role1->SyncMountToMan();
}

// The low byte goes first: 0x1234 is stored as 0x34, then 0x12. HorseSharkTraining puts the old
// value together in the same order.
void HorsePutWord(std::array<uint8_t, 74>& Record, size_t At, uint16_t Value) {
  Record[At] = static_cast<uint8_t>(Value);
  Record[At + 1] = static_cast<uint8_t>(Value >> 8);
}

// Sub-codes 15 and 19: training, one byte and the points.
void HorseSharkTraining(Tvr_StageCtrl& C, uint8_t Sub, TPayloadReader& r) {
  const uint16_t training = r.UInt16();
  const uint8_t byte = r.Byte();
  const uint8_t points = r.Byte();
  auto& rec = C.PetSharkRecord;
  const uint16_t old = static_cast<uint16_t>(rec[kSharkTraining] | rec[kSharkTraining + 1] << 8);
  // The old value has to be taken before the record is overwritten below. A change from 120 to 135
  // announces 15, and an equal value announces nothing.
  if (training != old) HorseNotice(GBK("训练度上升") + std::to_string(static_cast<uint16_t>(training - old)));
  HorsePutWord(rec, kSharkTraining, training);
  // The two sub-codes differ only in which byte of the record they update.
  rec[Sub == 15 ? kSharkByte15 : kSharkByte19] = byte;
  rec[kSharkPoints] = points;
  if (vr_SharkMenu) vr_SharkMenu->RefreshStats();
}

// The arena window, made and registered when missing.
TPell_SharkRaceMenu& HorseArenaWindow() {
  return handler_kit::FormOnFirstUse(vr_SharkRaceMenu);
}

void HorseRaceMessage(uint8_t Sub, const std::string& Data) {
  // Sub-code 28 is the one that may start the race. The others are dropped while there is none.
  if (Sub == 28 && !vr_SharkRace) {
    if (vr_SceneCtrl) vr_SceneCtrl->StartStageGame(59);
    if (TPell_SharkRaceMenu* lobby = vr_SharkRaceMenu) {
      // The race closes the arena without asking the server to leave.
      if (lobby->FTable) lobby->FTable->FClosedByServer = true;
      lobby->FClosedByServer = true;
      // Both flags have to be set before this call, or closing would ask the server to leave.
      lobby->CloseLobby();
    }
  }
  // The pointer is tested again because the stage game started above may have made the race, and
  // the same message must then reach it.
  if (vr_SharkRace) vr_SharkRace->HandleRace(Sub, Data);
}

}  // namespace horse_detail

using namespace horse_detail;

void HandleHorseMessage(Tvr_StageCtrl& controller, const std::string& payload) {
  TPayloadReader r(payload);
  const uint8_t sub = r.Byte();
  // This is a reference, so the cases below change the controller's record in place and then let
  // an open shark window redraw from it.
  auto& shark = controller.PetSharkRecord;
  switch (sub) {
    case 2: {
      const int32_t id = r.Int32();
      const std::string name = r.Rest();
      Tvr_Man* man = HorseManOfId(id);
      if (man && man->FHorse) man->FHorse->SetName(name);
      break;
    }
    case 3: {
      const int32_t id = r.Int32();
      const uint8_t riding = r.Byte();
      if (Tvr_Man* man = HorseManOfId(id)) HorseSetRiding(*man, riding);
      break;
    }
    case 4:
      HorseOwnFood(r.UInt16());
      break;
    case 5:
      if (Tvr_Man* man = HorseManOfId(r.Int32())) man->Dismount();
      break;
    case 6: {
      const int32_t id = r.Int32();
      const uint8_t kind = r.Byte();
      const std::string name = r.Rest();
      if (Tvr_Man* man = HorseManOfId(id)) HorseSetMan(*man, kind, name);
      break;
    }
    case 7:
      // Whole entries are taken as long as they fit: 40 bytes hold two, and the last 6 are
      // ignored.
      while (r.Left() >= kHorseEntry) {
        const int32_t id = r.Int32();
        const uint8_t riding = r.Byte();
        const uint8_t kind = r.Byte();
        // The name is read before the man is looked up, so skipping an unknown man leaves the
        // reader at the start of the next entry.
        const std::string field = r.Text(11);
        Tvr_Man* man = HorseManOfId(id);
        if (!man) continue;
        HorseSetMan(*man, kind, field.substr(1, std::min<size_t>(static_cast<uint8_t>(field[0]), 10)));
        // Riding is applied after the horse is set, since HorseSetMan puts the man on a new horse.
        HorseSetRiding(*man, riding);
      }
      break;
    case 8:
      HandleHorseStableList(r.Rest());
      break;
    case 9:
      HorseOwnRecord(r);
      break;
    case 10:
      HorseNotice(GBK("马厩中的马儿 ") + r.Rest() + GBK(" 老死"));
      break;
    case 11: {
      const int32_t id = r.Count32();
      const int32_t x1 = r.UInt16(), y1 = r.UInt16(), x2 = r.UInt16(), y2 = r.UInt16();
      const bool own = vr_Role1 && id == vr_Role1->FMyId;
      // Only the message about the own man carries this extra number. It is read before the leap,
      // so a short payload moves nobody.
      const int32_t innerForce = own ? r.Count32() : 0;
      if (Tvr_Man* man = HorseManOfId(id)) man->Leap(x1, y1, x2, y2);
      if (own) vr_Role1->SetAttribute(27, innerForce);
      break;
    }
    case 12:
      HorseNotice(GBK("马儿正在休息，需") + std::to_string(r.Byte()) + GBK("秒才能领"));
      break;
    case 13: {
      const uint8_t value = r.Byte();
      if (vr_Role1) vr_Role1->FHorseAttack = value;
      break;
    }
    case 14: {
      // The text is exactly as long as the record, so the copy below replaces all of it.
      const std::string record = r.Text(shark.size());
      std::memcpy(shark.data(), record.data(), shark.size());
      break;
    }
    case 15:
    case 19:
      HorseSharkTraining(controller, sub, r);
      break;
    case 16:
      shark[kSharkSatiety] = r.Byte();
      if (vr_SharkMenu) vr_SharkMenu->RefreshStats();
      break;
    case 17:
    case 21:
      shark.fill(0);
      if (vr_SharkMenu) vr_SharkMenu->CloseMenu();
      break;
    case 18: {
      const uint8_t satiety = r.Byte();
      // The date is read before the satiety is stored, so a payload that ends early changes
      // neither.
      const std::string date = r.Text(8);
      shark[kSharkSatiety] = satiety;
      std::memcpy(shark.data() + kSharkDate18, date.data(), 8);
      if (vr_SharkMenu) vr_SharkMenu->RefreshStats();
      break;
    }
    case 20: {
      const std::string text = r.Rest();
      const size_t n = vd::GbkCutPoint(text, kSharkNameMax);
      // The length byte and the full name room are cleared first, so a shorter name leaves no
      // bytes of the longer one behind it.
      std::fill(shark.begin() + kSharkName, shark.begin() + kSharkName + 1 + kSharkNameMax, 0);
      shark[kSharkName] = static_cast<uint8_t>(n);
      std::memcpy(shark.data() + kSharkName + 1, text.data(), n);
      break;
    }
    case 22: {
      const std::string stats = r.Text(4);
      const uint8_t points = r.Byte();
      std::memcpy(shark.data() + kSharkStats, stats.data(), 4);
      shark[kSharkPoints] = points;
      if (vr_SharkMenu) vr_SharkMenu->RefreshStats();
      break;
    }
    case 23:
    case 24:
    case 25:
    case 26:
    case 27:
    case 29:
    case 30:
    case 34:
    case 35:
      // Arena messages count only while no race runs. The window is made if needed, so the first
      // of them can open it.
      if (!vr_SharkRace) HorseArenaWindow().HandleMessage(sub, r.Rest());
      break;
    case 28:
    case 31:
    case 32:
    case 33:
    case 36:
    case 37:
      HorseRaceMessage(sub, r.Rest());
      break;
    case 38:
      // The answer to a shark item finds its pending entry also after the
      // window was closed (closing only hides it).
      if (vr_SharkMenu) vr_SharkMenu->ItemResult(r.Byte());
      break;
    case 39:
    case 40: {
      // The 8 bytes are read even when the window is hidden and they are not stored, so the length
      // is checked either way.
      const std::string real = r.Text(8);
      if (vr_SharkMenu && vr_SharkMenu->Visible)
        std::memcpy(shark.data() + (sub == 39 ? pet_shark::kReal39 : pet_shark::kReal40), real.data(), 8);
      break;
    }
    case 50: {
      const uint32_t coins = r.UInt32();
      if (vr_Role1) vr_Role1->FPlayCoins = coins;
      break;
    }
    case 51: {
      const int32_t player = r.Count32();
      const int32_t coins = r.Int32();
      // Both numbers have been read by now. The coins go to the own side if the id is the own one
      // and to the other side otherwise.
      if (!economy_kit::TradeAllowed(false) || !vr_PlayerTradeItemForm) break;
      (vr_Role1 && player == vr_Role1->FMyId ? vr_PlayerTradeItemForm->FOwnCoins
                                             : vr_PlayerTradeItemForm->FOtherCoins) = static_cast<uint32_t>(coins);
      break;
    }
    case 52: {
      // The three items are collected in a local array first, so the controller gets a complete
      // set or keeps the old one.
      std::array<uint16_t, 3> items{};
      for (uint16_t& item : items) item = r.UInt16();
      controller.FMallFeaturedItems = items;
      break;
    }
    case 53: {
      const uint16_t item = r.UInt16();
      const uint16_t value = r.UInt16();
      const uint8_t durability = r.Byte();
      if (vr_Role1) vr_Role1->AddBagItem(item, value, durability, 0);
      break;
    }
    default:
      // 0, 1, 41..49 and 54 and above carry nothing for the horses.
      break;
  }
}

void Tvr_StageCtrl::HandleSheetAndHorseMessage(const std::string& payload) {
  // This check must come before the first byte is looked at, because an empty payload has no
  // sub-code.
  if (payload.empty()) throw vd::RangeError("code 172: empty payload");
  if (static_cast<uint8_t>(payload[0]) == 1) {
    // The payload is passed on with its sub-code, since the record's offsets count from it: the
    // id, for example, is at 1.
    ShowGmPlayerSheet(payload);
    return;
  }
  HandleHorseMessage(*this, payload);
}
