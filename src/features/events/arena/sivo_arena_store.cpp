/*
 * Runs the arena shop window from opening to closing. The constructor reads the goods table picked
 * by the own map into the shared ArenaShopTable, then fills one grid from it and the other from
 * the own player's item slots. A click on a cell ends in BuyClick or SellClick, which test the
 * mode and the own record before they queue a request; neither changes gold or items locally.
 * Close takes the window out of the menu handler, queues it for freeing and clears vr_ArenaStore.
 */
#include "features/events/arena/sivo_arena_store.h"

#include <string>
#include <vector>

#include "base/data_root.h"
#include "base/file_log.h"
#include "battle/engine/qm_fight.h"
#include "features/events/arena/arena_players.h"
#include "features/events/arena/warkind_19_form.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "resources/plain_pic.h"
#include "ui/close_button.h"
#include "ui/marn_grid.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/tab_button.h"
#include "ui/widget_canvas.h"

namespace arena_store_detail {

// A stack of 200 is listed as 199, which no item slot holds: the shop
// cannot sell it from the list.
uint8_t StoreShownCount(uint8_t Count) {
  return Count == 200 ? 199 : Count;
}

void StoreNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// The own player's record: the HUD's own slot, else the slot holding the own
// man's id; null without either.
TArenaPlayer* StoreOwnRecord() {
  if (vr_Warkind19Form && vr_Warkind19Form->FOwnPlayer >= 1 && vr_Warkind19Form->FOwnPlayer <= kArenaPlayerSlots)
    return &ArenaPlayerAt(vr_Warkind19Form->FOwnPlayer);
  const int32_t own = ArenaOwnManId();
  // Id 0 means there is no own man; searching with it could hit a record whose FPlayerId is 0.
  if (own == 0) return nullptr;
  for (TArenaPlayer& p : ArenaPlayers)
    if (p.FPlayerId == own) return &p;
  return nullptr;
}

std::string StoreU16(uint16_t V) {
  // Low byte first: 0x7DCD becomes CD 7D.
  return std::string{static_cast<char>(V & 0xFF), static_cast<char>(V >> 8)};
}

void StoreSend(const std::string& Request) {
  if (vr_Commute) vr_Commute->QueueMessage(Request);
}

}  // namespace arena_store_detail

using namespace arena_store_detail;

// The range 17011..17090 is tested before the map set, and Kind counts only on set C, where 3
// picks dthing4.tbl and other values dthing3.tbl. Maps that match no test share dthing.tbl.
std::string ArenaShopTablePath(int32_t Map, uint8_t Kind) {
  if (Map >= 17011 && Map <= 17090) return "\\dat\\dthing2.tbl";
  if (ArenaMapSetOf(Map) == TArenaMapSet::C) return Kind == 3 ? "\\dat\\dthing4.tbl" : "\\dat\\dthing3.tbl";
  if (Map == 17339) return "\\dat\\dthing5.tbl";
  if (Map == 17341) return "\\dat\\dthing6.tbl";
  return "\\dat\\dthing.tbl";
}

bool TSivo_ArenaStore::LoadTable(const std::string& Path) {
  const std::string full = DataRoot + Path;
  if (!platform::FileExists(full)) return false;
  std::vector<uint8_t> bytes(kArenaShopFileSize);
  size_t size = 0;
  // Parsing starts only after a whole read, so a failure leaves ArenaShopTable with what it held
  // before.
  if (!platform::ReadFileInto(full, bytes.data(), bytes.size(), size) || size < kArenaShopFileSize) {
    // A cut table would list half records: the shop opens empty instead.
    WriteErrorLog("arena shop: " + Path + " is shorter than " + std::to_string(kArenaShopFileSize) + " bytes");
    return false;
  }
  for (size_t i = 0; i < kArenaShopRecords; ++i) {
    const uint8_t* r = bytes.data() + kArenaShopRecordSize * i;
    TArenaShopRecord& rec = ArenaShopTable[i];
    rec.FItemId = static_cast<int16_t>(r[0] | (r[1] << 8));
    rec.FCount = r[3];
    // Assembled unsigned so that a high top byte shifts without signed overflow; the cast can then
    // give a negative price, which BuyClick exempts from the gold check.
    rec.FPrice = static_cast<int32_t>(static_cast<uint32_t>(r[4]) | (static_cast<uint32_t>(r[5]) << 8) |
                                      (static_cast<uint32_t>(r[6]) << 16) | (static_cast<uint32_t>(r[7]) << 24));
  }
  return true;
}

TSivo_ArenaStore::TSivo_ArenaStore(uint8_t Kind) {
  SetBounds(277, 24, 383, 460);
  Visible = 1;
  LoadFrame2();
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.PictureId("psn001");
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->Picture = canvas.PictureId("cls002");
  FCloseButton->SetBounds(320, 30, 16, 16);
  // The window frees itself: its close button must not hide it afterwards.
  FCloseButton->KeepsWindow = 1;
  FCloseButton->OnClick = [this] { Close(); };

  FGoodsGrid = MakeChild<TMarn_Grid>(this);
  FGoodsGrid->SetBounds(64, 88, 272, 50);
  FGoodsGrid->SetPicture("market03");
  FGoodsGrid->Setup(5, 4, 1, 0);
  FGoodsGrid->AttachScrollBar(Rect(206, 5, 233, 173), "scr001", Rect(211, 5, 229, 25), "scr002",
                              Rect(211, 144, 229, 164), "scr003", Rect(206, 28, 230, 48), 124, 5);
  FGoodsGrid->SetVisible(true);
  FOwnItemsGrid = MakeChild<TMarn_Grid>(this);
  FOwnItemsGrid->SetBounds(64, 260, 123, 85);
  FOwnItemsGrid->SetPicture("Arena115");
  FOwnItemsGrid->Setup(3, 2, 1, 0);
  FOwnItemsGrid->SetVisible(true);

  const bool simplified = IsSimplifiedChinese(false);
  FBuyTab = MakeChild<Tvr_TabButton>(this);
  FBuyTab->Picture = canvas.PictureId(simplified ? "Buy004s" : "Buy004");
  FBuyTab->SetBounds(195, 285, 56, 30);
  FBuyTab->OnClick = [this] { SelectBuy(); };
  FBuyTab->SetSelected(1);
  FSellTab = MakeChild<Tvr_TabButton>(this);
  FSellTab->Picture = canvas.PictureId(simplified ? "Buy005s" : "Buy005");
  FSellTab->SetBounds(260, 285, 56, 30);
  FSellTab->OnClick = [this] { SelectSell(); };

  // On failure the tabs and the close button still work, but both grids stay empty and get no
  // click handlers.
  if (!LoadTable(ArenaShopTablePath(ArenaOwnMapId(), Kind))) return;
  FSellMode = 0;
  FCount = 0;
  for (const TArenaShopRecord& r : ArenaShopTable) {
    if (r.FItemId == 0) continue;
    ++FCount;
    FGoodsGrid->AppendItem(1, static_cast<uint16_t>(r.FItemId), 0, r.FCount, 0);
  }
  FGoodsGrid->OnCellClick = [this](uint16_t ItemId, uint16_t, uint8_t, uint8_t, int32_t, int32_t) {
    // The grid carries ids as unsigned 16-bit values; the cast back restores the sign, so BuyClick
    // can compare with the record's FItemId.
    BuyClick(static_cast<int16_t>(ItemId));
  };
  if (!vr_Warkind19Form) return;
  if (const TArenaPlayer* own = StoreOwnRecord())
    for (const TArenaItemSlot& item : own->FItems)
      if (item.FItemId != 0)
        FOwnItemsGrid->PutItem(1, static_cast<uint16_t>(item.FItemId), 0, StoreShownCount(item.FCount), 0);
  FCount = 6;
  FOwnItemsGrid->OnCellClick = [this](uint16_t ItemId, uint16_t, uint8_t Count, uint8_t, int32_t, int32_t) {
    SellClick(static_cast<int16_t>(ItemId), Count);
  };
}

TSivo_ArenaStore::~TSivo_ArenaStore() {
  // Close has normally cleared the global already; the comparison keeps a newer shop window in
  // place if this one dies later.
  if (vr_ArenaStore == this) vr_ArenaStore = nullptr;
}

void TSivo_ArenaStore::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  // The background is pieced together from parts of one picture: source rows 280 to 360 are left
  // out, and the lower piece overlaps the upper by 10 pixels, so the drawing order matters.
  canvas.DrawPictureRect(Picture, Left, Top, Rect(0, 0, 363, 280), false);
  canvas.DrawPictureRect(Picture, Left, Top + 270, Rect(0, 360, 363, 483), false);
  canvas.DrawPictureRect(Picture, Left + 64, Top + 250, Rect(50, 72, 285, 130), false);
  canvas.DrawPictureRect(Picture, 374, 284, Rect(100, 34, 260, 110), false);
  FGoodsGrid->Draw();
  FOwnItemsGrid->Draw();
  canvas.DrawText(2, Left + 142, Top + 58, 0, 0xFE04, 0, 180, 18, GBK("商  店"), true);
}

void TSivo_ArenaStore::Paint(Tvr_MenuHandler& Manager) {
  PaintWindow(Manager);
}

void TSivo_ArenaStore::Open() {
  if (!MenuHandler) return;
  MenuHandler->SetFocus(this);
  MenuHandler->SetModal(true, this);
}

void TSivo_ArenaStore::Close() {
  if (MenuHandler) {
    // Modality is released only if this window holds it, so that another modal form is not cut
    // off.
    if (MenuHandler->FModalForm == this) MenuHandler->SetModal(false, nullptr);
    MenuHandler->UnregisterForm(this);
    // Close runs inside the click handler of a child button, so the window is queued for freeing
    // instead of being deleted here.
    MenuHandler->QueueFree(this);
  }
  if (vr_ArenaStore == this) vr_ArenaStore = nullptr;
  const int32_t map = ArenaOwnMapId();
  if (map >= 17011 && map <= 17090) return;
  if (QMFight) {
    QMFight->ClickBattleView(0, 0, 1);
    if (vr_Warkind19Form) vr_Warkind19Form->FOrderMode = Tsivo_Warkind_19_Form::OrderMove;
  }
}

// Only the mode and the tab marks change; both grids stay clickable, and the click methods check
// FSellMode themselves.
void TSivo_ArenaStore::SelectBuy() {
  FSellMode = 0;
  FBuyTab->SetSelected(1);
  FSellTab->SetSelected(0);
}

void TSivo_ArenaStore::SelectSell() {
  FSellMode = 1;
  FSellTab->SetSelected(1);
  FBuyTab->SetSelected(0);
}

void TSivo_ArenaStore::BuyClick(int32_t ItemId) {
  if (FSellMode != 0) {
    StoreNotice(GBK("次区只许「买」！"));
    return;
  }
  if (!vr_Warkind19Form) return;
  TArenaPlayer* own = StoreOwnRecord();
  if (!own) return;
  // The first record with this id decides the price, even if the id is listed twice.
  for (const TArenaShopRecord& r : ArenaShopTable) {
    if (r.FItemId != ItemId) continue;
    if (r.FPrice >= 0 && own->FGold < r.FPrice) {
      StoreNotice(GBK("玩家身上无足够金额！"));
      return;
    }
    break;
  }
  // The request needs one empty item slot. With all slots taken the click ends without a request
  // or a notice.
  for (const TArenaItemSlot& item : own->FItems)
    if (item.FItemId == 0) {
      StoreSend(std::string{static_cast<char>(0xD1), 0x03} + StoreU16(static_cast<uint16_t>(ItemId)));
      return;
    }
}

void TSivo_ArenaStore::SellClick(int32_t ItemId, uint8_t Count) {
  if (FSellMode == 0) {
    StoreNotice(GBK("次区只许「卖」！"));
    return;
  }
  if (!vr_Warkind19Form) return;
  const TArenaPlayer* own = StoreOwnRecord();
  if (!own) return;
  for (int32_t s = 1; s <= 6; ++s) {
    const TArenaItemSlot& item = own->Item(s);
    // Id and count must both match, which tells a stack of 3 from a stack of 5 of the same item;
    // of equal stacks the lowest slot is sold. For slot 2 and item 0x7DCD the request is D1 0D 02
    // CD 7D.
    if (item.FItemId != ItemId || item.FCount != Count) continue;
    StoreSend(std::string{static_cast<char>(0xD1), 0x0D, static_cast<char>(s)} +
              StoreU16(static_cast<uint16_t>(ItemId)));
    return;
  }
}
