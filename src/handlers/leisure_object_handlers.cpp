// Server message 184: placed map objects (campfires and plots, seasonal and
// event objects), the campfire grill, thrown items, firecrackers, the
// weather switch and the waist-bag storage. The sub-code's body starts after
// the sub-code byte.
#include <cstdint>
#include <string>

#include "app/stage_ctrl.h"
#include "base/file_log.h"
#include "data/item_table.h"
#include "features/activities/marn_super_pili.h"
#include "features/professions/item_npc.h"
#include "features/professions/marn_barbecue.h"
#include "features/sea/ammu_manager.h"
#include "handlers/handler_kit.h"
#include "handlers/leisure_sub_messages.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "platform/range_error.h"
#include "ui/cursor.h"
#include "windows/control/command_form.h"
#include "windows/items/marn_form.h"
#include "world/own/role.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/weather_manager.h"

namespace leisure_object_detail {

constexpr uint16_t kCampfireItem = 45028;
constexpr uint16_t kGrillItem = 45029;
constexpr uint16_t kWaistBagItem = 58276;
// The limit itself is allowed: slot 30000 gives a name, slot 30001 throws in ItemNameWithin.
constexpr uint16_t kHighestItemSlot = 30000;
constexpr int32_t kMostCarried = 300;
// Bag entries free to use, and the ones on the belt.
constexpr uint8_t kStateFree = 0;
constexpr uint8_t kStateBelt = 20;

// The object manager with the pictures of Kind, made on first need.
TMarn_ItemNpcManager& EnsureObjectKind(int32_t Kind) {
  // Made once and then shared by the handlers here. Those that only change or remove a campfire
  // test the pointer instead of creating the manager.
  if (!vr_ItemNpcManager) vr_ItemNpcManager = new TMarn_ItemNpcManager();
  // The range tests come first so that FLoaded is never indexed outside its bounds. A kind beyond
  // the vector counts as not loaded and goes to LoadPictures as well.
  if (Kind < 0 || Kind >= static_cast<int32_t>(vr_ItemNpcManager->FLoaded.size()) ||
      !vr_ItemNpcManager->FLoaded[static_cast<size_t>(Kind)])
    vr_ItemNpcManager->LoadPictures(Kind);
  return *vr_ItemNpcManager;
}

// The item's name, cut at a character boundary to at most MaxBytes; an item
// whose record slot lies past the table is a range error.
std::string ItemNameWithin(uint16_t ItemId, size_t MaxBytes) {
  uint16_t slot = 0;
  const Item3Record& record = ItemRecordOfId(ItemId, slot);
  if (slot > kHighestItemSlot) throw vd::RangeError("item slot past the item table");
  const std::string name = record.Name.str();
  return name.substr(0, vd::GbkCutPoint(name, MaxBytes));
}

// One entry leaves the bags: the free one, else the one on the belt.
void RemoveFreeOrBelt(uint16_t ItemId, uint16_t Value, uint8_t Byte) {
  if (!vr_Role1) return;
  // A result of 0 means that no free entry matched, and only then is the belt tried, so one call
  // does not take from both places.
  if (vr_Role1->RemoveBagItem(ItemId, Value, Byte, kStateFree) == 0)
    vr_Role1->RemoveBagItem(ItemId, Value, Byte, kStateBelt);
}

uint16_t ItemInUse() {
  // Without a command form this is 0, which matches none of the item ids tested in sub-code 99.
  return vr_CommandForm ? vr_CommandForm->FItemId : 0;
}

void KindOneObject(uint8_t SubCode, TPayloadReader& In) {
  switch (SubCode) {
    case 20: {
      // Called ahead of the loop, so an empty list also makes the manager and loads the pictures.
      TMarn_ItemNpcManager& objects = EnsureObjectKind(1);
      while (!In.AtEnd()) {
        const int32_t id = In.Count32();
        const uint16_t x = In.UInt16(), y = In.UInt16();
        // The record is read to its end before the duplicate test. Skipping earlier would leave
        // the reader inside the record, and the next campfire would start at the wrong byte. A
        // record is 4 + 2 + 2 + 1 + 1 = 10 bytes, so 30 bytes describe three campfires.
        const uint8_t grill = In.Byte(), fire = In.Byte();
        // A campfire already placed keeps its grill and fire.
        if (objects.ObjectOfId(id, 1)) continue;
        // A sent grill of 0 is stored as 255, the value sub-code 21 gives a new campfire; a sent 2
        // stays 2.
        objects.AddObject(id, 1, x, y, grill == 0 ? 255 : grill, fire);
      }
      return;
    }
    case 21: {
      const int32_t id = In.Int32();
      const uint16_t x = In.UInt16(), y = In.UInt16();
      TMarn_ItemNpcManager& objects = EnsureObjectKind(1);
      if (!objects.ObjectOfId(id, 1)) objects.AddObject(id, 1, x, y, 255, 0);
      return;
    }
    case 22: {
      const int32_t id = In.Int32();
      if (vr_ItemNpcManager) vr_ItemNpcManager->SetCampfireGrill(id, 1);
      return;
    }
    case 23: {
      const int32_t id = In.Count32();
      const uint8_t state = In.Byte();
      if (vr_ItemNpcManager) vr_ItemNpcManager->SetFireState(id, state);
      return;
    }
    case 24: {
      const int32_t id = In.Count32();
      const uint8_t level = In.Byte();
      if (vr_ItemNpcManager) vr_ItemNpcManager->SetCampfireGrill(id, level);
      return;
    }
    case 25: {
      const int32_t id = In.Int32();
      if (vr_ItemNpcManager) vr_ItemNpcManager->RemoveObject(id, 1);
      return;
    }
    default:
      return;
  }
}

void Grill(uint8_t SubCode, TPayloadReader& In, const std::string& Body) {
  switch (SubCode) {
    case 26:
      // An open window is only reloaded, otherwise one is made and opened. Both read the raw Body,
      // not the shared reader.
      if (vr_Barbecue)
        vr_Barbecue->LoadGrill(Body);
      else
        handler_kit::FormOnFirstUse(vr_Barbecue).Open(Body);
      return;
    case 27: {
      const uint16_t item = In.UInt16();
      if (vr_Barbecue) vr_Barbecue->AddGrillItem(item);
      return;
    }
    case 28: {
      const uint16_t item = In.UInt16();
      if (vr_Barbecue) vr_Barbecue->RemoveGrillItem(item);
      return;
    }
    case 29: {
      const uint16_t item = In.UInt16(), value = In.UInt16();
      const uint8_t byte = In.Byte();
      // The ending is built first because its length decides the room for the name: 7 GBK
      // characters take 14 bytes, which leaves 78 - 14 = 64 bytes for the name.
      const std::string text = GBK("已经置入烤肉架");
      handler_kit::Notice(ItemNameWithin(item, 78 - text.size()) + text);
      RemoveFreeOrBelt(item, value, byte);
      return;
    }
    case 30: {
      const uint16_t item = In.UInt16(), value = In.UInt16();
      const uint8_t byte = In.Byte();
      // One notice for a run of grilled items of one kind.
      if (item != ItemInUse()) {
        // The head is 8 GBK characters, or 16 bytes, so the name gets at most 80 - 16 = 64 bytes.
        const std::string head = GBK("香喷喷，热腾腾的");
        const std::string tail = GBK("，好烫哦！趁热吃吧！");
        // At most 80 bytes up to the name's end, 100 with the tail.
        handler_kit::Notice(head + ItemNameWithin(item, 80 - head.size()) + tail);
        // Remembering the item keeps the next one of the same kind quiet. Sub-code 99 chooses its
        // text by this same field, so a change here affects that notice too. Without a command
        // form nothing is remembered and the notice comes each time.
        if (vr_CommandForm) vr_CommandForm->FItemId = item;
      }
      // Stands outside the notice test, so items that arrive quietly still enter the bag.
      if (vr_Role1) vr_Role1->AddBagItem(item, value, byte, kStateFree);
      return;
    }
    case 31: {
      // The first byte tells campfire (1) from grill (2). The item leaves the bag only on result
      // 1; a refused placement costs nothing.
      const uint8_t what = In.Byte(), result = In.Byte();
      if (what == 1) {
        if (result == 1)
          RemoveFreeOrBelt(kCampfireItem, 0, 200);
        else
          handler_kit::Notice(GBK("造营火数量客满，请稍待..."));
      } else if (what == 2) {
        if (result == 1)
          RemoveFreeOrBelt(kGrillItem, 0, 200);
        else
          handler_kit::Notice(GBK("放置烤肉架失败"));
      }
      return;
    }
    default:
      return;
  }
}

// Sand castles, 90..95 (kind 6).
void SandCastle(uint8_t SubCode, TPayloadReader& In, const std::string& Body) {
  constexpr uint8_t kCastle = 6;
  constexpr uint8_t kProgressDone = 100;
  constexpr uint16_t kSandItem = 63012;
  TMarn_ItemNpcManager& objects = EnsureObjectKind(kCastle);
  switch (SubCode) {
    case 90:
      objects.AddObjects(Body);
      return;
    case 91: {
      const int32_t id = In.Int32();
      const uint8_t progress = In.Byte();
      objects.SetProgress(kCastle, id, progress, kProgressDone);
      return;
    }
    case 92: {
      const int32_t id = In.Int32();
      const uint16_t x = In.UInt16(), y = In.UInt16();
      const uint8_t variant = In.Byte();
      objects.AddObject(id, kCastle, x, y, variant, 15);
      // The castle's id is compared with the own player's id, so a castle placed by someone else
      // leaves the cursor as it is.
      if (vr_Role1 && id == vr_Role1->FMyId && vr_Cursor) vr_Cursor->Reset();
      return;
    }
    case 93:
      objects.RemoveObject(In.Int32(), kCastle);
      return;
    case 94:
      if (In.Byte() == 1) {
        // Takes a free entry only, without the fallback to the belt that RemoveFreeOrBelt has.
        if (vr_Role1) vr_Role1->RemoveBagItem(kSandItem, 0, 200, 0);
      } else {
        handler_kit::Notice(GBK("堆沙堡失败"));
      }
      return;
    // This is sub-code 95: Seasonal passes on 90 to 95 only, and the other five have cases above.
    default: {
      const int32_t id = In.Int32();
      const int32_t total = In.Int32();
      objects.CastleBuilt(id, total);
      return;
    }
  }
}

void Seasonal(uint8_t SubCode, TPayloadReader& In, const std::string& Body) {
  switch (SubCode) {
    case 98: {
      const int32_t count = In.Int32();
      handler_kit::Notice(GBK("目前组织沙堡总数量：") + std::to_string(count) + GBK("个"));
      return;
    }
    case 99: {
      const uint8_t result = In.Byte();
      if (result != 1) {
        handler_kit::Notice(GBK("比赛未开始"));
        return;
      }
      // The message does not name the object, so the text follows the item last put in the command
      // form. With a different item there, no notice appears.
      const uint16_t item = ItemInUse();
      if (item == 44232)
        handler_kit::Notice(GBK("只能同时种一株南瓜"));
      else if (item == 58106)
        handler_kit::Notice(GBK("只能同时堆一雪人"));
      else if (item == 63012)
        handler_kit::Notice(GBK("只能同时堆一沙堡"));
      return;
    }
    case 160:
    case 161:
      if (SubCode == 160)
        EnsureAmmuManager().OnThrowMessage(1, Body);
      else
        EnsureAmmuManager().OnSnowHitMessage(1, Body);
      return;
    case 162: {
      const uint16_t id = In.UInt16(), x = In.UInt16(), y = In.UInt16(), age = In.UInt16();
      EnsureObjectKind(3).AddTreeObject(id, x, y, age);
      return;
    }
    case 163: {
      const int32_t player = In.Int32();
      // The id must be read first, so that Rest holds the wish alone.
      if (vr_ItemNpcManager) vr_ItemNpcManager->ShowWish(player, In.Rest());
      return;
    }
    case 164:
      if (vr_SceneCtrl) vr_SceneCtrl->FWeatherOn = 1;
      CreateMapWeather();
      // The test of vr_SceneCtrl comes first in the expression, so without a scene the map counts
      // as having no weather and FMapId is not read.
      if (MapWeather) MapWeather->MapHasWeather = vr_SceneCtrl && HasMapWeather(vr_SceneCtrl->FMapId);
      return;
    default:
      if (SubCode >= 90 && SubCode <= 95) SandCastle(SubCode, In, Body);
      return;
  }
}

bool HoldsWaistBag() {
  // A true result also proves that vr_Role1 exists. OpenWaistBag and sub-code 178 rely on this and
  // use the pointer without testing it.
  return vr_Role1 && vr_Role1->HasItemCount(kWaistBagItem, 0, 1);
}

void OpenWaistBag(const std::string& Body) {
  // The message does not say whether to store or take; that comes from the option chosen in the
  // open form. Without a form the -1 leads to the branch that logs and opens nothing.
  const int32_t option = vr_MarnForm ? vr_MarnForm->FChosen : -1;
  int32_t mode = 0;
  if (option == 1) {
    mode = 1;
  } else if (option == 2) {
    // Load and space matter only for taking items out. A load equal to the maximum still passes;
    // one above it is refused.
    if (vr_Role1->MaxLoad() < vr_Role1->FLoad) {
      handler_kit::Notice(GBK("身上负重已满"));
      return;
    }
    // With 299 items carried the window opens, with 300 it does not.
    if (vr_Role1->CountCarriedItems(false) >= kMostCarried) {
      handler_kit::Notice(GBK("空间不足"));
      return;
    }
    mode = 2;
  } else {
    // No store or take was chosen: a window without its mode would do
    // neither, so none opens.
    WriteInfoLog("code 184/177: waist bag opened without a chosen option (" + std::to_string(option) + ")");
    return;
  }
  // The mode goes in through the constructor only. A window that already exists keeps the mode it
  // was made with and just gets the new list.
  if (!vr_SuperPiLi) {
    vr_SuperPiLi = new TMarn_SuperPiLi(mode);
    if (MenuHandler) MenuHandler->RegisterForm(vr_SuperPiLi);
  }
  vr_SuperPiLi->LoadItems(Body);
}

}  // namespace leisure_object_detail

void HandlePlacedObjectMessage(Tvr_StageCtrl&, uint8_t SubCode, const std::string& Body) {
  using namespace leisure_object_detail;
  TPayloadReader in(Body);
  if (SubCode >= 20 && SubCode <= 25)
    KindOneObject(SubCode, in);
  else if (SubCode >= 26 && SubCode <= 31)
    Grill(SubCode, in, Body);
  else
    Seasonal(SubCode, in, Body);
}

void HandleWaistBagMessage(Tvr_StageCtrl&, uint8_t SubCode, const std::string& Body) {
  using namespace leisure_object_detail;
  TPayloadReader in(Body);
  switch (SubCode) {
    case 177:
      if (HoldsWaistBag()) OpenWaistBag(Body);
      return;
    case 178:
      // An empty body ends here without a notice and without marking the bag as used.
      if (!HoldsWaistBag() || Body.empty()) return;
      handler_kit::Notice(GBK("放置物品成功"));
      vr_Role1->FWaistBagUsed = 1;
      // Records are 2 + 2 + 1 = 5 bytes, so a body of 10 bytes takes two items out of the bags.
      while (!in.AtEnd()) {
        const uint16_t item = in.UInt16(), value = in.UInt16();
        const uint8_t byte = in.Byte();
        RemoveFreeOrBelt(item, value, byte);
      }
      return;
    case 179:
      if (Body.empty()) return;
      handler_kit::Notice(GBK("取出物品成功"));
      while (!in.AtEnd()) {
        const uint16_t item = in.UInt16(), value = in.UInt16();
        const uint8_t byte = in.Byte();
        // The role is tested after the record is read, so the reader still moves on and the loop
        // ends when there is no role.
        if (vr_Role1) vr_Role1->AddBagItem(item, value, byte, kStateFree);
      }
      return;
    case 180: {
      const uint8_t used = in.Byte();
      // Reduced to 0 or 1: a sent 1 marks the bag as used, and a sent 0 or 2 clears the mark.
      if (vr_Role1) vr_Role1->FWaistBagUsed = used == 1 ? 1 : 0;
      return;
    }
    default:
      return;
  }
}
