/*
 * Runs a slot-machine window from opening an event to claiming its prize. OpenEvent picks the
 * event, and SetupEvent fills the nine prize slots that give the reels their orders and pictures.
 * An ordinary pull of the lever sends a message; the reels start once SetPrize is called with the
 * item, and painting moves them, because Draw calls AdvanceReels. A click is ignored while
 * FSpinning is set and FIdle is not. FPendingPrize and FBonusPrize carry a prize over to the next
 * spin or to CloseAndClaim.
 */
#include "features/activities/events/marn_laba.h"

#include <algorithm>

#include "data/item_table.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "resources/dx_sur_item_db.h"
#include "ui/close_button.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "ui/widget_canvas.h"
#include "windows/items/item_info_form.h"
#include "world/own/role.h"

namespace {

constexpr uint32_t kLeverFrameMs = 150;
constexpr int32_t kLeverHeight = 257;
constexpr uint8_t kKindFiveLever = 5;

std::string ItemName(uint16_t Item) {
  const Item3Record* record = FindItemRecord(Item);
  return record ? record->Name.str() : std::string();
}

// Serves as the durability byte of a shown or granted prize; an id without a record gives 0.
uint8_t ItemFullByte(uint16_t Item) {
  const Item3Record* record = FindItemRecord(Item);
  return record ? record->FullDurability : 0;
}

// Kind 4 swaps this title for another one in PrepareNextSpin. Kind 10 has no entry because
// SetupEvent uses the item's name.
std::string CaptionOfKind(int32_t Kind) {
  switch (Kind) {
    case 1:
      return GBK("欢喜拉霸");
    case 2:
    case 4:
      return GBK("欢乐拉霸送");
    case 3:
      return GBK("欢喜中秋大连线");
    case 5:
      return GBK("鼠来宝拉霸送");
    case 6:
      return GBK("金采拉霸送");
    case 7:
      return GBK("天神拉霸送");
    case 8:
      return GBK("怀旧拉霸送");
    case 9:
      return GBK("一路发拉霸");
    default:
      return {};
  }
}

void Notice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

}  // namespace

TMarn_Laba::TMarn_Laba() {
  Visible = 0;
  Tvr_GrBasic::SetBounds(75, 50, 622, 450);
  SwitchPictures("Laba01", "Laba02");
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->Picture = WidgetCanvas().PictureId("cls002");
  FCloseButton->SetBounds(592, 13, 16, 16);
  FCloseButton->KeepsWindow = 1;
  FCloseButton->OnClick = [this] { CloseAndClaim(); };
  for (Tvr_PlainPic& pic : FSlotPics) pic.SetSize(kPictureSide, kPictureSide);
  FStatus = GBK("开奖中...");
}

TMarn_Laba::~TMarn_Laba() {
  // Cleared only while it still points here, so destroying an older window can't drop the pointer
  // to a newer one.
  if (vr_MarnLaba == this) vr_MarnLaba = nullptr;
}

void TMarn_Laba::SwitchPictures(const char* Back, const char* Lever) {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  FBackPicture = c.PictureId(Back);
  FLeverPic = c.PictureId(Lever);
}

void TMarn_Laba::OpenEvent(int32_t KindOrItem) {
  uint16_t eventId = 0;
  // Values 1 to 9 index the fixed tables: 4 reads LabaEventIds[3], which is 0 because that lever
  // sends a request. Other values are taken as an item id and become kind 10.
  if (KindOrItem >= 1 && KindOrItem <= 9) {
    FEventKind = static_cast<uint8_t>(KindOrItem);
    eventId = LabaEventIds[static_cast<size_t>(KindOrItem - 1)];
  } else {
    FEventKind = 10;
    eventId = static_cast<uint16_t>(KindOrItem);
  }
  SetupEvent(eventId);
  SetVisible(true);
  if (MenuHandler) {
    MenuHandler->SetFocus(this);
    MenuHandler->SetModal(true, this);
  }
}

void TMarn_Laba::SetupEvent(uint16_t EventId) {
  FEventId = EventId;
  if (FEventKind >= 1 && FEventKind <= 9) {
    FCaption = CaptionOfKind(FEventKind);
    if (FEventKind == 9) SwitchPictures("Laba01n", "Laba02n");
  } else {
    FEventKind = 10;
    FCaption = ItemName(EventId);
  }
  // LoadSlots has to come first, because ShuffleReels loads the large pictures by the item ids in
  // FSlots.
  LoadSlots();
  ShuffleReels();
}

std::array<uint16_t, TMarn_Laba::kSlots> TMarn_Laba::SlotItemIds() const {
  if (FEventKind >= 1 && FEventKind <= 9) return LabaSlotItems[FEventKind - 1u];
  std::array<uint16_t, kSlots> ids{};
  if (const Item3Record* record = FindItemRecord(FEventId))
    std::copy(record->LabaValues.begin(), record->LabaValues.end(), ids.begin());
  return ids;
}

void TMarn_Laba::LoadSlots() {
  const std::array<uint16_t, kSlots> ids = SlotItemIds();
  for (size_t s = 0; s < kSlots; ++s) {
    FSlots[s] = TSlot{ids[s], 0, ItemFullByte(ids[s])};
    FSlotNames[s] = ItemName(ids[s]);
  }
  // Kinds 1 to 9 look up their no-line items in LabaNoLineItems; kind 10 has a single one, taken
  // from its item record.
  if (FEventKind == 10) {
    const Item3Record* record = FindItemRecord(FEventId);
    FNoLineItem = record ? record->LabaExtra : 0;
  }
}

void TMarn_Laba::ShuffleReels() {
  for (TReel& reel : FReels) {
    // Numbers drawn from 0..8 in the order they first come up.
    std::array<bool, kSlots> seen{};
    size_t placed = 0;
    // A slot already seen is drawn again, so every reel ends up holding each of the nine slots
    // exactly once. ReelPosition and the stop count in SetPrize rely on that.
    while (placed < kSlots) {
      const uint32_t slot = vd::Rng().Next(kSlots);
      if (seen[slot]) continue;
      seen[slot] = true;
      reel.Order[placed++] = static_cast<uint8_t>(slot);
    }
    // Count 1 and Symbol 0 are where the stop formula in SetPrize starts counting; another start
    // value would shift the symbol a reel ends on.
    reel.Offset = 5;
    reel.Count = 1;
    reel.Period = 40;
    reel.Symbol = 0;
    reel.Step = 5;
  }
  if (vr_DXSurItemDB)
    for (size_t s = 0; s < kSlots; ++s) vr_DXSurItemDB->LoadLargePicture(FSlots[s].ItemId, FSlotPics[s]);
}

bool TMarn_Laba::IsNoLinePrize(uint16_t Item) const {
  // Zero pads the table rows and is also FNoLineItem's value without a record, so it must be
  // turned away before the comparisons.
  if (Item == 0) return false;
  if (FEventKind == 10) return Item == FNoLineItem;
  if (FEventKind < 1 || FEventKind > 9) return false;
  const std::array<uint16_t, 6>& items = LabaNoLineItems[FEventKind - 1u];
  return std::find(items.begin(), items.end(), Item) != items.end();
}

uint8_t TMarn_Laba::ReelPosition(int32_t R, uint16_t Item) const {
  const TReel& reel = FReels[static_cast<size_t>(R)];
  for (size_t p = 0; p < kSlots; ++p)
    if (FSlots[reel.Order[p]].ItemId == Item) return static_cast<uint8_t>(p + 1);
  return 255;
}

// Speeds up over the first twelve symbols and slows down again from the 42nd. At step 50 a symbol
// passes in 3 moves (50, 100, past 120), at step 10 in 13, which is about 120 ms against 520 ms
// with the 40 ms period.
uint8_t TMarn_Laba::ReelStep(uint16_t Count) {
  const auto in = [Count](int32_t A, int32_t B) { return Count >= A && Count <= B; };
  if (in(1, 3) || in(51, 54)) return 10;
  if (in(4, 6) || in(48, 50)) return 20;
  if (in(7, 9) || in(45, 47)) return 30;
  if (in(10, 12) || in(42, 44)) return 40;
  return 50;
}

void TMarn_Laba::SetPrize(uint16_t Item) {
  FPrizeName = ItemName(Item);
  // Kinds 1 to 9 put the item in the bag before the reels have shown it. Kind 10 adds nothing here
  // and keeps the item in FPendingPrize below.
  if (FEventKind < 10 && vr_Role1) vr_Role1->AddBagItem(Item, 0, ItemFullByte(Item), 0);
  std::array<uint16_t, kReels> shown{};
  if (IsNoLinePrize(Item)) {
    // Three different faces: no line.
    size_t drawn = 0;
    std::array<uint32_t, kReels> slots{};
    while (drawn < kReels) {
      const uint32_t slot = vd::Rng().Next(kSlots);
      // The search covers just the entries drawn so far: the rest of the array is still 0 and
      // would wrongly reject slot 0.
      if (std::find(slots.begin(), slots.begin() + static_cast<std::ptrdiff_t>(drawn), slot) !=
          slots.begin() + static_cast<std::ptrdiff_t>(drawn))
        continue;
      slots[drawn++] = slot;
    }
    for (size_t r = 0; r < kReels; ++r) shown[r] = FSlots[slots[r]].ItemId;
  } else {
    uint16_t face = Item;
    if (FEventKind == 5) {
      // The prize shows as one of the slot items that stand for it; worked
      // out anew for every spin.
      int32_t matches = 0;
      for (size_t s = 0; s < kSlots; ++s) {
        if (LabaKind5Map[s] != Item) continue;
        ++matches;
        const uint16_t slotItem = LabaSlotItems[4][s];
        // The first match is the default and a later one may replace it. Prize 37125 stands at map
        // indexes 1 and 2, so it shows as 37270, or as 37271 when the draw is 51 to 99. A prize
        // missing from the map keeps its own id as the face.
        if (matches == 1 || (matches == 2 && vd::Rng().Next(100) > 50) || (matches == 3 && vd::Rng().Next(50) > 25))
          face = slotItem;
      }
      FShownPrize = face;
    }
    shown.fill(face);
  }
  for (size_t r = 0; r < kReels; ++r) {
    // Stop is the 1-based place plus 45, five full turns of nine symbols. A prize at index 2 has
    // place 3 and Stop 48; counting from 1 that takes 47 symbol changes, and 47 mod 9 is 2, the
    // prize's own index.
    TReel& reel = FReels[r];
    // An absent item wraps to a stop after 44 symbols, as the byte holds it.
    reel.Stop = static_cast<uint8_t>(ReelPosition(static_cast<int32_t>(r), shown[r]) + 45);
    reel.Stopped = 0;
    reel.Tick = vr_NowTime;
  }
  // FSpinning stays set after the reels stop, so the result remains drawn. FIdle 0 locks the lever
  // and lets DrawLever play the pull.
  FSpinning = 1;
  FIdle = 0;
  if (FEventKind == 10)
    FPendingPrize = Item;
  else if (FCloseButton)
    FCloseButton->Visible = 0;
}

void TMarn_Laba::SetServerValue(uint16_t Item) {
  // AdvanceReels looks at this when the last reel has stopped and then prepares another spin. If
  // it is still waiting when the window closes, CloseAndClaim grants it.
  FBonusPrize = Item;
}

void TMarn_Laba::AdvanceReels() {
  for (TReel& reel : FReels) {
    if (reel.Stopped || vr_NowTime - reel.Tick < reel.Period) continue;
    reel.Tick = vr_NowTime;
    reel.Offset += reel.Step;
    // Past 120 the next symbol becomes the current one at offset 0. A reel can stop only at this
    // point, so it rests with one whole picture in view.
    if (reel.Offset > kPictureSide) {
      reel.Offset = 0;
      ++reel.Count;
      reel.Symbol = reel.Symbol >= kSlots - 1 ? 0 : static_cast<uint8_t>(reel.Symbol + 1);
      if (reel.Count >= reel.Stop) reel.Stopped = 1;
    }
    reel.Step = ReelStep(reel.Count);
  }
  // Lets the announcement through once per spin; ClearSpin resets the flag.
  if (FResultShown) return;
  for (const TReel& reel : FReels)
    if (!reel.Stopped) return;
  Notice(GBK("获得") + FPrizeName);
  FStatus = GBK("获得") + FPrizeName;
  FResultShown = 1;
  if (FCloseButton) FCloseButton->Visible = 1;
  // With neither prize waiting FIdle stays 0, so the lever remains locked and the window can only
  // be closed.
  if (FPendingPrize || FBonusPrize) PrepareNextSpin();
}

void TMarn_Laba::PrepareNextSpin() {
  if (FEventKind == 4) {
    SwitchPictures("Laba01n", "Laba02n");
    // The bonus items must be in FSlots before ShuffleReels, which loads their pictures and also
    // resets the reel counters.
    for (size_t s = 0; s < kSlots; ++s) {
      FSlots[s] = TSlot{LabaBonusItems[s], 0, ItemFullByte(LabaBonusItems[s])};
      FSlotNames[s] = ItemName(LabaBonusItems[s]);
    }
    FCaption = GBK("拉霸加码送");
    ShuffleReels();
  } else if (FEventKind == 10) {
    LoadSlots();
  }
  // Kind 10 keeps its stopped reels and status text on screen; the next click clears them in
  // LeftButtonDown.
  if (FEventKind != 10) ClearSpin();
  FIdle = 1;
  FLeverFrame = 0;
  FLeverBack = 4;
}

void TMarn_Laba::ClearSpin() {
  for (TReel& reel : FReels) reel.Stopped = 0;
  FResultShown = 0;
  FLeverDone = 0;
  FSpinning = 0;
  FStatus = GBK("开奖中...");
}

void TMarn_Laba::CloseAndClaim() {
  // A second call does nothing, so a prize isn't granted twice while the window waits to be freed.
  if (FClosed) return;
  uint16_t prize = FBonusPrize;
  // An unspun bonus goes first. A pending prize counts only if the reels haven't announced it yet,
  // which avoids a second notice.
  if (!prize && !FResultShown) prize = FPendingPrize;
  if (prize) {
    FPrizeName = ItemName(prize);
    Notice(GBK("获得") + FPrizeName);
    if (FEventKind < 10 && vr_Role1) vr_Role1->AddBagItem(prize, 0, ItemFullByte(prize), 0);
  }
  FClosed = true;
  if (vr_MarnLaba == this) vr_MarnLaba = nullptr;
  Visible = 0;
  if (!MenuHandler) return;
  if (MenuHandler->FModalForm == this) MenuHandler->SetModal(false, nullptr);
  // Queued instead of deleted, because this can run inside the click handler of the close button,
  // a child of this window.
  MenuHandler->QueueFree(this);
}

bool TMarn_Laba::OnLever(int32_t X, int32_t Y) const {
  // With the window at (75, 50) and 622 wide, this is x 701 to 744 and y 80 to 119, wholly outside
  // the window's own rectangle.
  return X >= Left + Width + 4 && X < Left + Width + 48 && Y >= Top + 30 && Y < Top + 70;
}

int32_t TMarn_Laba::SlotAt(int32_t X, int32_t Y) const {
  for (int32_t c = 0; c < 3; ++c)
    for (int32_t r = 0; r < 3; ++r) {
      const int32_t x = Left + 25 + 200 * c, y = Top + 280 + 56 * r;
      // Slots run down the columns: column 2, row 1 gives 2 * 3 + 1 = 7. Draw and Paint use the
      // same order.
      if (X >= x && X < x + 40 && Y >= y && Y < y + 40) return c * 3 + r;
    }
  return -1;
}

void TMarn_Laba::LeftButtonDown(TShiftState, int32_t, int32_t) {
  if (FClosed || !MenuHandler) return;
  if (FSpinning && !FIdle) return;
  const bool lever = OnLever(MenuHandler->FMouseX, MenuHandler->FMouseY);
  // A waiting bonus spins without another message, as its item is already known.
  if (lever && FBonusPrize) {
    SetPrize(FBonusPrize);
    FBonusPrize = 0;
    return;
  }
  // An accepted click anywhere, not just on the lever, clears the last kind 10 result and deals
  // new reels, with their counters back at the start for the next SetPrize.
  if (FPendingPrize) {
    ShuffleReels();
    ClearSpin();
    FPendingPrize = 0;
  }
  if (lever) PullLever();
}

void TMarn_Laba::PullLever() {
  // Only rewinds the animation: FIdle stays 1, so the lever keeps blinking until SetPrize arrives.
  FLeverFrame = 0;
  FLeverBack = 4;
  FLeverDone = 0;
  FLeverTick = vr_NowTime;
  switch (FEventKind) {
    case 4:
      if (vr_MsgSender) vr_MsgSender->SendRaw(std::string{'\x31', '\x88'});
      return;
    case 9:
      if (vr_MsgSender) vr_MsgSender->SendRaw(std::string{'\x31', '\xB7'});
      return;
    case 10:
      if (vr_Role1 && vr_Role1->HasItemCount(FEventId, 0, 1)) {
        if (vr_MsgSender) vr_MsgSender->SendRaw(std::string{'\xA2', '\x32'} + Tvr_MsgSender::PackWord(FEventId));
      } else {
        Notice(GBK("拉霸券不足!"));
      }
      return;
    case kKindFiveLever:
      if (vr_Role1 && vr_Role1->FSlotBonus) {
        CloseAndClaim();
        return;
      }
      UseTicket();
      return;
    default:
      UseTicket();
      return;
  }
}

// Sends the use of the first bag entry holding the ticket and returns, so one pull uses at most
// one. An id of 0, a bag outside 1 to 5 or no matching entry ends it silently.
void TMarn_Laba::UseTicket() {
  if (!vr_Role1 || FEventId == 0) return;
  const int32_t bag = Tvr_Role::BagOfItem(FEventId);
  if (bag < 1 || bag > 5) return;
  const auto& entries = vr_Role1->FBags[static_cast<size_t>(bag - 1)].Entries;
  for (size_t i = 0; i < entries.size(); ++i) {
    const BagEntry& e = entries[i];
    if (e.ItemId != FEventId) continue;
    // A ticket on the belt leaves its belt slot first.
    if ((e.State & 0x7F) == entry_state::kOnBelt)
      for (int32_t s = 0; s < Tvr_Role::kBeltSlots; ++s) {
        const BeltSlot& b = vr_Role1->FBelt[static_cast<size_t>(s)];
        if (b.ItemId == e.ItemId && b.EntryIndex == i) vr_Role1->ClearBeltSlot(s);
      }
    if (vr_MsgSender) vr_MsgSender->SendUseItem(TItemTriple{e.ItemId, e.Value, e.Durability}, 1);
    return;
  }
}

void TMarn_Laba::DrawReels() {
  if (!vr_DXSurItemDB) return;
  for (int32_t r = 0; r < kReels; ++r) {
    const TReel& reel = FReels[static_cast<size_t>(r)];
    const int32_t x = Left + 40 + 210 * r, y = Top + 80;
    const uint8_t slot = reel.Order[reel.Symbol];
    const uint8_t next = reel.Order[reel.Symbol >= kSlots - 1 ? 0 : reel.Symbol + 1];
    const int32_t off = std::clamp(reel.Offset, 0, kPictureSide);
    // The pictures scroll downwards. At offset 30 the current one shows its rows 0 to 89 from y +
    // 30, and the next one fills the gap above with its rows 90 to 119. The two conditions skip
    // empty rectangles at offsets 120 and 0.
    if (off < kPictureSide)
      vr_DXSurItemDB->DrawIconPic(x, y + off, TRect{0, 0, kPictureSide, kPictureSide - off}, FSlotPics[slot]);
    if (off > 0)
      vr_DXSurItemDB->DrawIconPic(x, y, TRect{0, kPictureSide - off, kPictureSide, kPictureSide}, FSlotPics[next]);
  }
}

void TMarn_Laba::DrawLever() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  uint8_t frame = 0;
  if (FIdle) {
    if (vr_NowTime - FLeverTick >= kLeverFrameMs) {
      FLeverTick = vr_NowTime;
      FIdleFrame = FIdleFrame == 0 ? 4 : 0;
    }
    frame = FIdleFrame;
  } else {
    // One pull runs through frames 0, 1, 2, 3, 4, 3, 2, 1, 0: FLeverFrame counts up to 4, then
    // FLeverBack counts down from 4 and supplies the frame.
    if (!FLeverDone && vr_NowTime - FLeverTick >= kLeverFrameMs) {
      FLeverTick = vr_NowTime;
      if (FLeverFrame < 4)
        ++FLeverFrame;
      else if (FLeverBack > 0)
        --FLeverBack;
      if (FLeverFrame >= 4 && FLeverBack == 0) FLeverDone = 1;
    }
    frame = FLeverFrame <= 3 ? FLeverFrame : FLeverBack;
  }
  c.DrawPictureRect(FLeverPic, Left + Width, Top + 30,
                    TRect{kLeverWidth * frame, 0, kLeverWidth * frame + kLeverWidth, kLeverHeight}, true);
}

void TMarn_Laba::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(FBackPicture, Left, Top, true);
  const int32_t captionLength = static_cast<int32_t>(FCaption.size());
  // Centres the title in a 220-pixel field at 8 pixels per byte: 8 bytes take 64 pixels and start
  // 78 into the field.
  c.DrawText(0, Left + 200 + (220 - 8 * captionLength) / 2, Top + 35, 0, 0xFFE0, 0, 192, 30, FCaption, true);
  if (FSpinning) {
    AdvanceReels();
    DrawReels();
    const int32_t statusLength = static_cast<int32_t>(FStatus.size());
    c.DrawText(0, Left + (622 - 8 * statusLength) / 2, Top + 236, 0, 0xFFE0, 0, 192, 30, FStatus, true);
  }
  for (int32_t col = 0; col < 3; ++col)
    for (int32_t row = 0; row < 3; ++row) {
      const TSlot& slot = FSlots[static_cast<size_t>(col * 3 + row)];
      c.DrawItemIcon(Left + 20 + 200 * col, Top + 275 + 56 * row, slot.ItemId, true);
      c.DrawText(0, Left + 75 + 200 * col, Top + 288 + 56 * row, 0, 0xFFFF, 0, 192, 30,
                 FSlotNames[static_cast<size_t>(col * 3 + row)], true);
    }
  DrawLever();
}

void TMarn_Laba::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  const int32_t mx = Manager.FMouseX, my = Manager.FMouseY;
  const int32_t slot = SlotAt(mx, my);
  // The info form is touched only when the slot under the mouse changes, not on every frame.
  if (slot != FHoverSlot && vr_ItemInfoForm) {
    if (slot >= 0) {
      const TSlot& s = FSlots[static_cast<size_t>(slot)];
      const int32_t c = slot / 3, r = slot % 3;
      vr_ItemInfoForm->ShowItem(s.ItemId, s.Value, s.Byte, Left + 15 + 200 * c - 50, Top + 270 + 56 * r - 50, 0);
    } else {
      vr_ItemInfoForm->SetVisible(false);
    }
  }
  FHoverSlot = slot;
  if (OnLever(mx, my) && !FSpinning)
    WidgetCanvas().DrawText(0, Left + Width + 6, Top + 75, 0, 0x0841, 0xFFE0, 192, 18, GBK("开始!"), false);
  // The lever lies right of the window and belongs to it.
  if (mx >= Left && mx < Left + Width + kLeverWidth && my >= Top && my < Top + Height) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}
