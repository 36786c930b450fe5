/*
 * Turns clicks on two lists into store and take requests, with the box entries held in vr_Role1
 * rather than in the window. The constructor fills the bag grid and empties those entries, so
 * ShowContents has to follow it to read the payload into them and set the row counts. A click
 * notes the entry's index in FChosen and asks for a number; the answer arrives later, finds the
 * entry through FChosen, checks the number and sends the request without changing any count here.
 * FTop, the first entry shown, links drawing, row clicks and the thumb.
 */
#include "features/professions/jewel_box.h"

#include <algorithm>

#include "base/file_log.h"
#include "data/item_table.h"
#include "features/professions/profession_window.h"
#include "net/msg_sender.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/marn_grid.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/scroll_bar.h"
#include "ui/text_input_form.h"
#include "ui/widget_canvas.h"
#include "world/own/role.h"

namespace jewel_box_detail {

void BoxNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// The body is the 16-bit item id and one count byte. Sub 65 stores; any other value is sent as a
// take request.
void SendBoxRequest(uint8_t Sub, uint16_t ItemId, int32_t Count) {
  if (!vr_MsgSender) return;
  const std::string body = Tvr_MsgSender::PackWord(ItemId) + std::string(1, static_cast<char>(Count & 0xFF));
  if (Sub == 65)
    vr_MsgSender->SendCmd158_65(body);
  else
    vr_MsgSender->SendCmd158_66(body);
}

// Returns null without a role or for an index out of range. The pointer leads into the role's own
// list, so writing through it changes the box contents.
Tvr_Role::TJewelBoxEntry* BoxEntry(int32_t Index) {
  if (!vr_Role1 || Index < 0 || Index >= static_cast<int32_t>(Tvr_Role::kJewelBoxEntries)) return nullptr;
  return &vr_Role1->FJewelBox[static_cast<size_t>(Index)];
}

std::string ItemName(uint16_t ItemId) {
  const Item3Record* r = FindItemRecord(ItemId);
  return r ? r->Name.str() : std::string();
}

int32_t ItemWeight(uint16_t ItemId) {
  const Item3Record* r = FindItemRecord(ItemId);
  return r ? r->Weight : 0;
}

void AskCount(const std::string& Name, int32_t Most, void (Ttolv_JewelBox::*Answer)(bool, int32_t)) {
  if (!vr_TextInputForm) return;
  vr_TextInputForm->AskNumber(GBK("您将存入") + Name + GBK("  请输入数量 1..") + std::to_string(Most), 0,
                              [Answer](bool Ok, int32_t N) {
                                // The window is looked up when the answer comes instead of being
                                // captured, so an answer after the box has closed is dropped.
                                if (vr_JewelBox) (vr_JewelBox->*Answer)(Ok, N);
                              });
}

}  // namespace jewel_box_detail

using namespace jewel_box_detail;

Ttolv_JewelBox::Ttolv_JewelBox() {
  SetBounds(277, 24, 383, 460);
  Visible = 1;
  LoadFrame2();
  Tvr_WidgetCanvas& c = WidgetCanvas();
  Picture = c.PictureId("psn001");
  FAdvPicture = c.PictureId("advskl04");
  FUpButton = MakeChild<Tvr_Button>(this);
  FUpButton->Picture = c.PictureId("scr007");
  FUpButton->SetBounds(256, 267, 12, 12);
  FUpButton->OnClick = [this] { ScrollUp(); };
  FDownButton = MakeChild<Tvr_Button>(this);
  FDownButton->Picture = c.PictureId("scr008");
  FDownButton->SetBounds(256, 425, 12, 12);
  FDownButton->OnClick = [this] { ScrollDown(); };
  FThumb = MakeChild<Tvr_ScrollButton>(this);
  FThumb->Picture = c.PictureId("scr005");
  FThumb->Axis = 1;
  FThumb->SetBounds(257, 278, 10, 10);
  // SyncThumb and ThumbMoved calculate with the same two limits, so they must change together.
  FThumb->SetMinPos(kThumbMin);
  FThumb->SetMaxPos(kThumbMax);
  FThumb->OnMove = [this] { ThumbMoved(); };
  FThumb->OnRelease = [this] { SyncThumb(); };
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->Picture = c.PictureId("cls002");
  FCloseButton->SetBounds(320, 30, 16, 16);
  FCloseButton->KeepsWindow = 1;
  FCloseButton->OnClick = [this] { Close(); };

  FBagGrid = MakeChild<TMarn_Grid>(this);
  FBagGrid->SetBounds(64, 88, 272, 50);
  FBagGrid->SetPicture("market03");
  FBagGrid->Setup(4, 5, 0, 1);
  FBagGrid->AttachScrollBar(Bounds(0, 0, 27, 168), "scr001", Bounds(211, 5, 18, 20), "scr002", Bounds(211, 144, 18, 20),
                            "scr003", Bounds(206, 28, 24, 20), 120, 4);
  FBagGrid->OnCellRightClick = [this](uint16_t ItemId, uint16_t, uint8_t, uint8_t, int32_t, int32_t) {
    AskStore(ItemId);
  };
  if (vr_Role1) {
    const Tvr_Role::TBag& bag = vr_Role1->FBags[1];
    // Bounded by both the used length and the array, so a length beyond the array reads nothing
    // outside it.
    for (int32_t k = 0; k < bag.UsedLength && k < static_cast<int32_t>(bag.Entries.size()); ++k) {
      const BagEntry& e = bag.Entries[static_cast<size_t>(k)];
      if (e.ItemId != 0 && Storable(e.ItemId)) FBagGrid->PutItem(1, e.ItemId, e.Value, e.Durability, 0);
    }
    // ParseContents writes only as many entries as it receives; entries left from an earlier
    // opening would otherwise count as occupied places in AskStore.
    vr_Role1->FJewelBox = {};
  }
  FExistingCount = 0;
  FChosen = 0;
}

Ttolv_JewelBox::~Ttolv_JewelBox() {
  // Clears the global only if it still points here, so a newer window keeps its pointer.
  if (vr_JewelBox == this) vr_JewelBox = nullptr;
}

bool Ttolv_JewelBox::Storable(uint16_t ItemId) {
  return (ItemId >= 59201 && ItemId <= 59300) || (ItemId >= 61766 && ItemId <= 61810);
}

int32_t Ttolv_JewelBox::ParseContents(const std::string& Payload) {
  TPayloadReader in(Payload);
  const auto room = static_cast<int32_t>(Tvr_Role::kJewelBoxEntries);
  int32_t n = 0;
  // Asking for three bytes at once keeps a partial entry from being read: 7 bytes give two entries
  // and one left over.
  while (in.Has(3)) {
    if (n >= room) {
      // The box holds 30 kinds: a longer list is cut there.
      WriteErrorLog("treasure box: contents of " + std::to_string(in.Size() / 3) + " entries cut to 30");
      break;
    }
    const uint16_t item = in.UInt16();
    const uint8_t count = in.Byte();
    if (Tvr_Role::TJewelBoxEntry* e = BoxEntry(n)) *e = {item, count, ItemName(item), ItemWeight(item)};
    ++n;
  }
  // The n < room test avoids a second log line after a list was cut at its limit.
  if (n < room && !in.AtEnd()) WriteErrorLog("treasure box: a cut entry at the end of the contents is dropped");
  return n;
}

void Ttolv_JewelBox::ShowContents(const std::string& Payload) {
  FRows = static_cast<uint8_t>(ParseContents(Payload));
  // With FTop at 0 this is the smaller of FRows and 6: 4 entries show 4 rows, 20 show 6.
  FShownRows = FRows < FTop + kShownRows ? FRows : kShownRows;
  SyncThumb();
  ShowProfessionModal(this);
}

void Ttolv_JewelBox::Close() {
  CloseProfessionWindow(vr_JewelBox, this);
}

// Takes the first entry that is free or already holds the item, which relies on the used entries
// standing together at the front of the list.
void Ttolv_JewelBox::AskStore(uint16_t ItemId) {
  FExistingCount = 0;
  int32_t found = -1;
  for (int32_t i = 0; i < static_cast<int32_t>(Tvr_Role::kJewelBoxEntries); ++i) {
    Tvr_Role::TJewelBoxEntry* e = BoxEntry(i);
    if (!e) return;
    // A free entry is given the item with count 0, because the prompt reads its name and
    // StoreCount its id. FRows stays as it was, so the list on screen does not show it.
    if (e->ItemId == 0) {
      *e = {ItemId, 0, ItemName(ItemId), ItemWeight(ItemId)};
      found = i;
      break;
    }
    if (e->ItemId == ItemId) {
      FExistingCount = e->Count;
      found = i;
      break;
    }
  }
  if (found < 0) return BoxNotice(GBK("聚宝盒空间已满"));
  FChosen = static_cast<uint8_t>(found);
  // With 3 already in the box the prompt offers 1 to 2; with 5 it is not opened.
  if (FExistingCount >= kMostOfAKind) return BoxNotice(GBK("已超过存放上限"));
  // BoxEntry(found) needs no null test, since the loop above has already obtained it.
  AskCount(BoxEntry(found)->Name, kMostOfAKind - FExistingCount, &Ttolv_JewelBox::StoreCount);
}

void Ttolv_JewelBox::StoreCount(bool Ok, int32_t N) {
  // -1 and 0 end the request quietly, just like a cancelled prompt.
  if (!Ok || N == -1 || N == 0) return;
  const Tvr_Role::TJewelBoxEntry* e = BoxEntry(FChosen);
  if (!e || !vr_Role1) return;
  if (vr_Role1->CountItemEntries(e->ItemId) < N) return BoxNotice(GBK("输入数量不符"));
  SendBoxRequest(65, e->ItemId, N);
}

// Rows are 21 pixels apart but 16 high, so the 5 pixels between them belong to no row. With the
// window top at 24, row 2 spans 358 to 374.
TRect Ttolv_JewelBox::RowRect(int32_t I) const {
  return Rect(Left + 110, Top + 292 + 21 * I, Left + 294, Top + 308 + 21 * I);
}

void Ttolv_JewelBox::ClickRow(int32_t X, int32_t Y) {
  for (int32_t i = 0; i < FShownRows; ++i) {
    if (!RowRect(i).Contains(X, Y)) continue;
    // With FTop at 4, a click on row 2 picks entry 6.
    const int32_t entry = FTop + i;
    const Tvr_Role::TJewelBoxEntry* e = BoxEntry(entry);
    if (!e) return;
    FChosen = static_cast<uint8_t>(entry);
    AskCount(e->Name, e->Count, &Ttolv_JewelBox::TakeCount);
    return;
  }
}

// The load test uses the entry's full count: 5 pieces of weight 10 with a load of 960 and a limit
// of 1000 are refused even when one is asked for, as 1010 exceeds 1000.
void Ttolv_JewelBox::TakeCount(bool Ok, int32_t N) {
  if (!Ok || N == -1 || N == 0) return;
  const Tvr_Role::TJewelBoxEntry* e = BoxEntry(FChosen);
  if (!e || !vr_Role1) return;
  if (e->Count < N) return BoxNotice(GBK("输入数量不符"));
  // The whole kind's weight must fit, not only the pieces taken.
  if (static_cast<int32_t>(vr_Role1->MaxLoad()) < e->Count * e->Weight + vr_Role1->FLoad)
    return BoxNotice(GBK("负重不足"));
  SendBoxRequest(66, e->ItemId, N);
}

void Ttolv_JewelBox::ScrollUp() {
  if (FTop >= 1) --FTop;
  SyncThumb();
}

void Ttolv_JewelBox::ScrollDown() {
  // Stops when the last entry is in the bottom row, so 10 entries allow FTop up to 4 and a list of
  // six or fewer never scrolls.
  if (FTop < FRows - kShownRows) ++FTop;
  SyncThumb();
}

void Ttolv_JewelBox::SyncThumb() {
  // The first case also prevents a division by zero at exactly six rows. With 10 rows and FTop 2
  // the thumb stands at 280 + 132 * 2 / 4 = 346.
  FThumb->Top = FRows <= kShownRows ? kThumbMin : kThumbMin + (kThumbMax - kThumbMin) * FTop / (FRows - kShownRows);
}

void Ttolv_JewelBox::ThumbMoved() {
  // Inverse of SyncThumb, rounded down: with 10 rows, a thumb at 400 gives 4 * 120 / 132 = 3. On
  // release SyncThumb moves it to the exact place of that row, 379.
  if (FRows > kShownRows) FTop = (FRows - kShownRows) * (FThumb->Top - kThumbMin) / (kThumbMax - kThumbMin);
}

void Ttolv_JewelBox::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  // Repeats a 235 by 58 part of the window picture lower down; the list picture is drawn after it
  // because the two overlap.
  c.DrawPictureRect(Picture, Left + 64, Top + 250, Rect(50, 72, 285, 130), true);
  c.DrawPicture(FAdvPicture, Left + 96, Top + 267, true);
  c.DrawText(2, Left + 118, Top + 58, 0, 65028, 0, 180, 18, GBK("使用聚宝盒"), true);
}

void Ttolv_JewelBox::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  Tvr_WidgetCanvas& c = WidgetCanvas();
  for (int32_t i = 0; i < FShownRows; ++i) {
    const Tvr_Role::TJewelBoxEntry* e = BoxEntry(FTop + i);
    if (!e) break;
    const TRect r = RowRect(i);
    // Uses the same rectangle as ClickRow, so the highlighted row is the one a click will take.
    const bool hover = r.Contains(Manager.FMouseX, Manager.FMouseY);
    c.DrawText(0, r.Left, r.Top, 0, hover ? 0xFFE0 : 0xFFFF, hover ? 0xF800 : 0, 128, 20,
               e->Name + " " + std::to_string(e->Count), !hover);
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void Ttolv_JewelBox::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  ClickRow(X, Y);
}
