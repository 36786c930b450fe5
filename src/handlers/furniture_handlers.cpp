// Server message 187, the inside of player houses: arranging the furniture,
// the furniture stock, the storage cabinets and bookcases, the players
// allowed to use a piece of furniture, and the reminders and seizures of the
// land tax, house tax and house loan.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "base/file_log.h"
#include "data/item_table.h"
#include "features/economy/storage/sivo_player_box_item_form.h"
#include "features/housing/home_handle.h"
#include "features/housing/plot_place_names.h"
#include "features/housing/sivo_home_work_form.h"
#include "features/housing/sivo_kbuilding_npc.h"
#include "features/housing/sivo_kdraw.h"
#include "features/housing/sivo_player_box_handle.h"
#include "features/housing/tolv_permit_fri_list_form.h"
#include "handlers/handler_kit.h"
#include "handlers/land_house_messages.h"
#include "net/commute.h"
#include "net/msg_sender.h"
#include "net/net_common_read.h"
#include "net/protocol_profile.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "platform/range_error.h"
#include "ui/menu_handler.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/scene/keld_obj_array.h"
#include "world/scene/scene_ctrl.h"

namespace furniture_handlers_detail {

// The limit covers the whole notice, not the name alone: the seven-character texts passed in take
// 14 bytes in GBK, which leaves 64 for the item's name.
constexpr size_t kMostStoredNameBytes = 78;
// Names after the 101st stay unread in the body and are left out of the notice without an error.
constexpr size_t kMostGrantedNames = 101;

// 0 stands for no own man. Callers compare the result with the map number in a message, so without
// an own man only a message for map 0 passes that test.
uint16_t FurnitureOwnMap() {
  const Tvr_Man* own = Tvr_Role::OwnMan();
  return own ? own->NowMap : 0;
}

// Cabinets (1..8) and bookcases (9..16) do not overlap, and 0, the template given without a layout
// store, is in neither range. Callers that test both therefore do nothing for an unknown piece.
bool IsCabinet(int32_t Template) {
  return Template >= 1 && Template <= 8;
}
bool IsBookcase(int32_t Template) {
  return Template >= 9 && Template <= 16;
}

// The template of an object slot (1..120) of the current layout; 0 without
// the layout store.
int32_t FurnitureTemplateOf(uint8_t ObjectSlot) {
  // The slot is checked before the store is looked at, so slot 0 or 121 is a range error even
  // while there is no layout store.
  vd::CheckIndex(ObjectSlot, 1, static_cast<int64_t>(TSIVO_KBuildingNPC::kMaxPlacements));
  return vr_SivoBuildingNpc ? vr_SivoBuildingNpc->TemplateAt(ObjectSlot) : 0;
}

// The notice of an item stored or taken: the text and the item's name, at
// most 78 bytes without splitting a character.
std::string StoredItemNotice(const std::string& Text, uint16_t ItemId) {
  // The name is appended first and the cut made on the joined text. A double-byte character that
  // would begin at the 78th byte is dropped whole, giving 77 bytes.
  const std::string whole = Text + ItemRecordOfId(ItemId).Name.str();
  return whole.substr(0, vd::GbkCutPoint(whole, kMostStoredNameBytes));
}

// Kind 1 opens the arranging with the owned and placed furniture, kind 2 tells that another player
// is arranging, and kind 3 refuses. A message for a map other than the own man's is dropped before
// its records are read, so their form is not checked.
void FurnitureArrangement(const std::string& Body) {
  TPayloadReader in(Body);
  const uint16_t map = in.UInt16();
  const uint8_t kind = in.Byte();
  if (map != FurnitureOwnMap()) return;
  if (kind == 1) {
    struct TOwned {
      uint8_t Category;
      uint16_t Count;
    };
    struct THolding {
      uint8_t Object, X, Y;
    };
    // Read whole before anything changes; records naming no category or no
    // object are skipped.
    const uint8_t k = in.Byte();
    // Only this first list has a count in front of it; the holding records simply fill the rest of
    // the body. A skipped category still has its three bytes consumed, which keeps the reader
    // aligned for what follows.
    std::vector<TOwned> owned;
    for (uint8_t i = 0; i < k; ++i) {
      const uint8_t category = in.Byte();
      const uint16_t count = in.UInt16();
      if (category >= 1 && category <= TSIVO_HomeWorkForm::kCategoryCount)
        owned.push_back(TOwned{category, count});
      else
        WriteErrorLog("code 187/1: furniture category " + std::to_string(category) + " skipped");
    }
    // What is left must be whole three-byte entries: 6 bytes give two, 7 are an error. Thrown
    // here, the error leaves the form, layout and scene untouched.
    if (in.Left() % 3 != 0) throw vd::RangeError("code 187/1: entry cut short");
    std::vector<THolding> holding;
    while (!in.AtEnd()) {
      THolding h{};
      h.Object = in.Byte();
      h.X = in.Byte();
      h.Y = in.Byte();
      if (h.Object >= 1 && h.Object <= TSIVO_KBuildingNPC::kMaxPlacements)
        holding.push_back(h);
      else
        WriteErrorLog("code 187/1: furniture object " + std::to_string(h.Object) + " skipped");
    }
    // This must be noted before FormOnFirstUse, after which a new form and an old one look alike.
    // Only a form that already existed is taken out of the menu handler and registered again.
    const bool made = !vr_HomeWorkForm;
    TSIVO_HomeWorkForm& bar = handler_kit::FormOnFirstUse(vr_HomeWorkForm);
    if (!made && MenuHandler) {
      MenuHandler->UnregisterForm(&bar);
      MenuHandler->RegisterForm(&bar);
    }
    if (vr_SivoBuildingNpc) vr_SivoBuildingNpc->RecountCategories();
    for (const TOwned& o : owned) bar.AddOwned(o.Category, o.Count);
    // The message lists the holding in full, so the old entries go before the new ones are added.
    bar.ClearHolding();
    for (const THolding& h : holding)
      bar.AddHoldingEntry(furniture_handlers_detail::FurnitureTemplateOf(h.Object), h.X, h.Y);
    if (vr_SivoBuildingNpc) vr_SivoBuildingNpc->CopyLayoutToBuffer();
    // Scene kind 8 is what the kind 2 branch sets while somebody arranges. Only that value moves
    // on to 9 here; any other scene kind stays.
    if (vr_SceneCtrl && vr_SceneCtrl->FSceneKind == 8) vr_SceneCtrl->FSceneKind = 9;
    if (vr_SivoKDraw) vr_SivoKDraw->SelectTemplate(0);
    if (vr_SivoBuildingNpc) vr_SivoBuildingNpc->BackupEditLayout();
    handler_kit::Notice(GBK("警告!重新布置或搬移,家俱授权使用名单需重新设定"));
  } else if (kind == 2) {
    const int32_t playerId = in.Int32();
    const std::string name = land_house::PlayerName(playerId);
    if (!name.empty()) handler_kit::Notice(name + GBK("正在布置家"));
    // The scene kind changes even when the player's name is unknown and no notice was shown.
    if (vr_SceneCtrl) vr_SceneCtrl->FSceneKind = 8;
  } else if (kind == 3) {
    handler_kit::Notice(GBK("您并非屋主及租主,无权布置"));
  }
}

// Replaces the layout of the house the own man stands in, then loads the scene for it. The records
// are all read before anything changes, and the layout is in place before the block map is rebuilt
// at the end.
void FurnitureLayout(Tvr_StageCtrl& Controller, const std::string& Body) {
  struct TPlaced {
    uint8_t Template, X, Y;
  };
  TPayloadReader in(Body);
  const uint8_t type = in.Byte();
  const uint8_t stored = in.Byte();
  // A body with no records passes this test and leads to a cleared layout with nothing placed.
  if (in.Left() % 3 != 0) throw vd::RangeError("code 187/3: record cut short");
  std::vector<TPlaced> placed;
  while (!in.AtEnd()) {
    TPlaced p{};
    p.Template = in.Byte();
    p.X = in.Byte();
    p.Y = in.Byte();
    placed.push_back(p);
  }
  // Set ahead of the slot test, so the value is kept even when the own map turns out to hold no
  // house layout.
  if (vr_HomeHandle) vr_HomeHandle->FLoanLeft = stored;
  const uint16_t own = FurnitureOwnMap();
  const int32_t slot = TSIVO_KBuildingNPC::SlotOfMap(own);
  if (slot < 0) {
    WriteErrorLog("code 187/3: map " + std::to_string(own) + " holds no house layout");
    return;
  }
  if (TSIVO_KBuildingNPC* building = vr_SivoBuildingNpc) {
    building->FCurrentSlot = slot;
    building->ClearMapLayout();
    // Pieces are placed in message order, after the old layout is cleared and the current slot
    // chosen.
    for (const TPlaced& p : placed) building->PlaceTemplate(p.Template, p.X, p.Y);
    building->UpdateModuleFlags();
  }
  const int32_t roomKind = TSIVO_KDraw::RoomKindOfType(type);
  // A type of none leaves the house scene as it was.
  const int32_t scene = TSIVO_KDraw::RoomSceneOfType(type, own % 2 == 1);
  if (scene != 0) Controller.FHouseSceneId = scene;
  // Runs also when the type gave no scene; the scene id from before is then loaded again.
  if (Keld_ObjArray) Keld_ObjArray->LoadMap(Controller.FHouseSceneId);
  if (vr_SivoKDraw) vr_SivoKDraw->EnterHouseMap(own);
  if (vr_SivoBuildingNpc) vr_SivoBuildingNpc->SyncMapCount();
  if (vr_SivoKDraw) {
    // A room kind of 0 keeps the former one. The kind is set before the block map is rebuilt,
    // which happens in either case.
    if (roomKind != 0) vr_SivoKDraw->FRoomKind = static_cast<uint8_t>(roomKind);
    vr_SivoKDraw->RebuildBlockMap();
  }
}

// The records are read before the map is compared, so a body cut short is an error even when it
// concerns another map.
void FurnitureStock(const std::string& Body) {
  struct TRow {
    uint8_t Category;
    uint16_t Count;
  };
  TPayloadReader in(Body);
  const uint16_t map = in.UInt16();
  if (in.Left() % 3 != 0) throw vd::RangeError("code 187/4: record cut short");
  std::vector<TRow> rows;
  while (!in.AtEnd()) {
    const uint8_t category = in.Byte();
    rows.push_back(TRow{category, in.UInt16()});
  }
  if (map != FurnitureOwnMap()) return;
  // The rows fill the form only when this message creates it; with an existing form they are
  // dropped and it is just refreshed. The first row that AddStock turns down ends the filling.
  if (!vr_HomeStoreForm) {
    TSIVO_HomeStoreForm& store = handler_kit::FormOnFirstUse(vr_HomeStoreForm);
    for (const TRow& r : rows)
      if (!store.AddStock(r.Category, r.Count)) break;
  }
  vr_HomeStoreForm->Refresh();
}

// Result 1 opens the piece, 2 names the player already using it and 3 refuses. The player number
// is read for result 2 alone, and the slot is checked whatever the result.
void FurnitureUse(Tvr_StageCtrl& Controller, const std::string& Body) {
  TPayloadReader in(Body);
  const uint8_t slot = in.Byte();
  const uint8_t result = in.Byte();
  vd::CheckIndex(slot, 1, static_cast<int64_t>(TSIVO_KBuildingNPC::kMaxPlacements));
  if (result == 1) {
    const int32_t tmpl = FurnitureTemplateOf(slot);
    // The slot is kept because it tells which piece is open; the template tells only its kind.
    Controller.FFurnitureSlot = slot;
    OpenStorageFurniture(tmpl);
  } else if (result == 2) {
    const std::string name = land_house::PlayerName(in.Int32());
    if (!name.empty()) handler_kit::Notice(name + GBK("正在使用此家俱"));
  } else if (result == 3) {
    handler_kit::Notice(GBK("您无权使用此柜"));
  }
}

void FurnitureContents(const std::string& Body) {
  TPayloadReader in(Body);
  const uint8_t slot = in.Byte();
  const int32_t tmpl = FurnitureTemplateOf(slot);
  // Other furniture returns before the length test, so its records are neither checked nor read.
  if (!IsCabinet(tmpl) && !IsBookcase(tmpl)) return;
  // A record is two uint16 and a byte: 10 bytes left are two items, 12 are an error.
  if (in.Left() % 5 != 0) throw vd::RangeError("code 187/6: record cut short");
  std::vector<StoredItem> items;
  while (!in.AtEnd()) {
    StoredItem r{};
    r.ItemId = in.UInt16();
    r.Value = in.UInt16();
    r.ItemByte = in.Byte();
    items.push_back(r);
  }
  const int32_t range = SIVO_PlayerBoxHandle::ScrollsStoredRows(tmpl) ? 2 : 1;
  if (IsCabinet(tmpl) && vr_PlayerBoxHandle) {
    // The form may be absent; the contents still go to the handle.
    if (vr_PlayerBoxItemForm) vr_PlayerBoxItemForm->SetStoredRange(range);
    vr_PlayerBoxHandle->FillContents(items);
  } else if (IsBookcase(tmpl) && vr_PlayerBookHandle) {
    if (vr_PlayerBookItemForm) vr_PlayerBookItemForm->SetStoredRange(range);
    vr_PlayerBookHandle->FillContents(items);
  }
}

void FurnitureItemStored(const std::string& Body) {
  TPayloadReader in(Body);
  const uint8_t slot = in.Byte();
  // The slot serves no other purpose here, yet a number out of range is still an error.
  vd::CheckIndex(slot, 1, static_cast<int64_t>(TSIVO_KBuildingNPC::kMaxPlacements));
  // The furniture number alone confirms nothing worth a notice.
  if (in.AtEnd()) return;
  const uint16_t itemId = in.UInt16();
  handler_kit::Notice(StoredItemNotice(GBK("您已经成功存入"), itemId));
}

// All fields are read and the slot checked before any count changes. The notice follows even if no
// handle was there to update.
void FurnitureItemTaken(const std::string& Body) {
  TPayloadReader in(Body);
  const uint8_t slot = in.Byte();
  const uint16_t itemId = in.UInt16();
  const uint16_t value = in.UInt16();
  const uint8_t itemByte = in.Byte();
  const int32_t tmpl = FurnitureTemplateOf(slot);
  // The test for a count above 0 keeps the decrement from going below zero.
  if (IsCabinet(tmpl) && vr_PlayerBoxHandle && vr_PlayerBoxHandle->FCount > 0) --vr_PlayerBoxHandle->FCount;
  if (IsBookcase(tmpl) && vr_PlayerBookHandle && vr_PlayerBookHandle->FCount > 0) {
    --vr_PlayerBookHandle->FCount;
    // A bookcase also puts the manual in the bag here, and only when its count was above 0; the
    // cabinet branch changes just the count.
    vr_PlayerBookHandle->AddBagManual(itemId, value, 0, itemByte);
  }
  handler_kit::Notice(StoredItemNotice(GBK("您已经成功提出"), itemId));
}

void FurniturePermitList(const std::string& Body) {
  TPayloadReader in(Body);
  const uint8_t slot = in.Byte();
  const uint8_t flag = in.Byte();
  std::vector<std::string> names;
  while (!in.AtEnd()) names.push_back(in.LText());
  const int32_t tmpl = FurnitureTemplateOf(slot);
  Ttolv_PermitFriListForm& list = handler_kit::FormOnFirstUse(vr_PermitFriListForm);
  list.Fill(flag, names);
  // The list is filled for any template but shown only for 1..24, a range reaching past the
  // cabinets and bookcases. Template 0, as without a layout store, stays hidden.
  if (tmpl >= 1 && tmpl <= 24) list.ShowList();
}

// The names of a grant, each a length byte and that many bytes, joined
// without separator (at most 101 of them).
std::string GrantedNames(TPayloadReader& In) {
  // The reader is the caller's, so reading starts where the caller stopped. Names of 4 and 6 bytes
  // come back as one text of 10 bytes.
  std::string joined;
  for (size_t i = 0; i < kMostGrantedNames && !In.AtEnd(); ++i) joined += In.LText();
  return joined;
}

void FurnitureNamesGranted(uint8_t SubCode, const std::string& Body) {
  TPayloadReader in(Body);
  vd::CheckIndex(in.Byte(), 1, static_cast<int64_t>(TSIVO_KBuildingNPC::kMaxPlacements));
  // One byte between the slot and the names is passed over unused; without the skip it would be
  // taken for the first name's length.
  in.Skip(1);
  const std::string names = GrantedNames(in);
  handler_kit::Notice((SubCode == 10 ? GBK("授权给") : GBK("取消授权给")) + names + GBK("成功"));
}

void FurnitureReminder(uint8_t SubCode, const std::string& Body) {
  TPayloadReader in(Body);
  const uint16_t plotMap = in.UInt16();
  const uint8_t house = in.Byte();
  const bool reminder = SubCode >= 14 && SubCode <= 16;
  // Only the reminders (14..16) carry a days byte. The seizures end their fields at the house
  // number, so it must not be read for them.
  const uint8_t days = reminder ? in.Byte() : 0;
  const std::string place = PlotPlaceNames(plotMap) + std::to_string(house);
  const std::string left = GBK(" 还剩") + std::to_string(days) + GBK(" 天到期");
  switch (SubCode) {
    case 14:
      handler_kit::Notice(place + GBK(" 号") + GBK("  此地请赶快缴交地税,") + left);
      break;
    case 15:
      handler_kit::Notice(place + GBK(" 号") + GBK("  此屋请赶快缴交房税,") + left);
      break;
    case 16:
      handler_kit::Notice(place + GBK(" 号") + GBK("  此屋请赶快缴交房贷,") + left);
      break;
    case 17:
      handler_kit::Notice(place + GBK(" 号") + GBK("  因为地税没缴,地被没收"));
      break;
    case 18:
      handler_kit::Notice(place + GBK("  因为房税没缴,地和房子被没收"));
      break;
    // The dispatcher passes on only 14..19, so this is sub-code 19.
    default:
      handler_kit::Notice(place + GBK("  因为房贷没缴,地和房子被没收"));
      break;
  }
}

}  // namespace furniture_handlers_detail

void HandleFurnitureMessage(Tvr_StageCtrl& controller, const std::string& payload) {
  using namespace furniture_handlers_detail;
  TPayloadReader in(payload);
  const uint8_t sub = in.Byte();
  // The body starts after the sub-code, and each function given it opens a reader of its own. The
  // short cases below go on with the outer reader, which already stands behind the sub-code.
  const std::string body = payload.substr(1);
  switch (sub) {
    case 1:
      FurnitureArrangement(body);
      break;
    case 2: {
      // A result other than 1 or 2 is ignored without a notice.
      const uint8_t result = in.Byte();
      if (result == 1) {
        handler_kit::Notice(GBK("布置玩家的家成功"));
        if (vr_SivoBuildingNpc) vr_SivoBuildingNpc->ApplyArrangement();
      } else if (result == 2) {
        handler_kit::Notice(GBK("布置玩家的家失败"));
      }
      break;
    }
    case 3:
      FurnitureLayout(controller, body);
      break;
    case 4:
      FurnitureStock(body);
      break;
    case 5:
      FurnitureUse(controller, body);
      break;
    case 6:
      FurnitureContents(body);
      break;
    case 7:
      FurnitureItemStored(body);
      break;
    case 8:
      FurnitureItemTaken(body);
      break;
    case 9:
      FurniturePermitList(body);
      break;
    case 10:
    case 11:
      FurnitureNamesGranted(sub, body);
      break;
    case 12: {
      vd::CheckIndex(in.Byte(), 1, static_cast<int64_t>(TSIVO_KBuildingNPC::kMaxPlacements));
      const uint8_t result = in.Byte();
      if (result == 1) handler_kit::Notice(GBK("授权给组织使用此家俱成功"));
      if (result == 2) handler_kit::Notice(GBK("授权给组织使用此家俱失败"));
      break;
    }
    // The rest of the message is not read; the notice is the same whatever it holds.
    case 13:
      handler_kit::Notice(GBK("取消授权给组织使用此家俱成功"));
      break;
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
    case 19:
      FurnitureReminder(sub, body);
      break;
    case 20: {
      // The answer carries the client's own value, never one from the message.
      std::string answer{28, 1, 1};
      // The braces above make a string of three characters with the values 28, 1 and 1, and the
      // packed value is appended behind them.
      answer += Tvr_MsgSender::PackDWord(protocol::kFurnitureProbeValue);
      controller.Commute().QueueMessage(answer);
      break;
    }
    default:
      break;
  }
}
