/*
 * Runs the board of the key treasure boxes: the buttons send requests, StartSpin sets the light
 * running towards the prize the server named, and Draw moves it and turns FState from 1 to 2 when
 * it arrives. The role's FTreasureKeyItem selects the button layout and what closing does. FState,
 * FTargetCell and FButtonLit decide which clicks count; the sixth lit flag is the switch for
 * automatic opening, not a pressed button. Paint takes focus and modality again every frame until
 * Close clears FActive.
 */
#include "features/events/mbq_laba.h"

#include "data/item_table.h"
#include "features/events/event_window_kit.h"
#include "features/events/running_light.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "resources/sound_form.h"
#include "ui/close_button.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "ui/widget_canvas.h"
#include "windows/items/item_info_form.h"
#include "world/own/role.h"

namespace mbq_laba_detail {

// Clockwise from the top-left corner.
constexpr std::array<TPoint, TMBQ_Laba::kCells> kKeyBoxCellPlaces = {{
    {0, 0},
    {120, 0},
    {240, 0},
    {360, 0},
    {480, 0},
    {600, 0},
    {600, 120},
    {600, 240},
    {600, 360},
    {600, 480},
    {480, 480},
    {360, 480},
    {240, 480},
    {120, 480},
    {0, 480},
    {0, 360},
    {0, 240},
    {0, 120},
}};

// The buttons of the three layouts; (-1, -1) where a layout has none.
constexpr std::array<TPoint, TMBQ_Laba::kButtons> kKeyBoxNormal = {
    {{165, 343}, {306, 343}, {445, 343}, {165, 390}, {306, 390}, {445, 390}}};
// Buttons 4 and 6 are left out; RaiseClick and AutoOpenClick refuse the golden key as well.
constexpr std::array<TPoint, TMBQ_Laba::kButtons> kKeyBoxGolden = {
    {{232, 343}, {380, 343}, {232, 390}, {-1, -1}, {380, 390}, {-1, -1}}};
// Only buttons 2 and 5 remain: using the pending bag entry, and going on or closing.
constexpr std::array<TPoint, TMBQ_Laba::kButtons> kKeyBoxItem = {
    {{-1, -1}, {306, 343}, {-1, -1}, {-1, -1}, {306, 404}, {-1, -1}}};

void KeyBoxNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

std::string KeyBoxPrizeText(const TSlotPrize& Prize) {
  return ItemRecordOfId(Prize.ItemId).Name.str() + " X " + std::to_string(Prize.Count);
}

}  // namespace mbq_laba_detail

using namespace mbq_laba_detail;

TMBQ_Laba::TMBQ_Laba() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  SetBounds(0, 0, 720, 600);
  SetBorder(8);
  // Chosen once, while the button layout follows KeyItem at every call, so the role's key item
  // must be set before the window is made.
  Picture = canvas.PictureId(KeyItem() == kBoxItem ? "m10_017" : "m10_001");
  // Six consecutive pictures: m10_009 to m10_014 for Simplified Chinese, otherwise m10_003 to
  // m10_008. The prefix carries one zero more for numbers below 10.
  const int32_t first = IsSimplifiedChinese(false) ? 9 : 3;
  for (int32_t b = 0; b < kButtons; ++b) {
    const int32_t n = first + b;
    FButtonPictures[static_cast<size_t>(b)] =
        canvas.PictureId(std::string(n < 10 ? "m10_00" : "m10_0") + std::to_string(n));
  }
  FHighlight = canvas.PictureId("m10_015");
  FRing = canvas.PictureId("m10_002");
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->Picture = canvas.PictureId("cls002");
  FCloseButton->SetBounds(695, 0, 16, 16);
  FCloseButton->OnClick = [this] { Close(); };
  CountKeys(true);
}

TMBQ_Laba::~TMBQ_Laba() {
  if (vr_MBQLaba == this) vr_MBQLaba = nullptr;
}

TPoint TMBQ_Laba::CellPlace(int32_t Cell) {
  return Cell >= 1 && Cell <= kCells ? kKeyBoxCellPlaces[static_cast<size_t>(Cell - 1)] : TPoint{};
}

const TSlotPrize& TMBQ_Laba::CellPrize(int32_t Cell) {
  static const TSlotPrize kNone;
  return vr_Role1 && Cell >= 1 && Cell <= kCells ? vr_Role1->KeyBoxPrizes[static_cast<size_t>(Cell - 1)] : kNone;
}

uint16_t TMBQ_Laba::KeyItem() {
  return vr_Role1 ? vr_Role1->FTreasureKeyItem : 0;
}

// A negative X marks a button the layout lacks. Draw and LeftButtonDown both ask here, so a button
// that is not drawn cannot be clicked either.
bool TMBQ_Laba::ButtonPlace(int32_t Button, TPoint& At) {
  if (Button < 1 || Button > kButtons) return false;
  const uint16_t key = KeyItem();
  const auto& layout = key == kGoldenKey ? kKeyBoxGolden : key == kBoxItem ? kKeyBoxItem : kKeyBoxNormal;
  At = layout[static_cast<size_t>(Button - 1)];
  return At.X >= 0;
}

void TMBQ_Laba::Open() {
  if (!MenuHandler) return;
  MenuHandler->SetFocus(this);
  MenuHandler->SetModal(true, this);
}

void TMBQ_Laba::SetButtons(uint8_t B1, uint8_t B2, uint8_t B3, uint8_t B4, uint8_t B5, uint8_t B6) {
  FButtonLit = {B1, B2, B3, B4, B5, B6};
}

void TMBQ_Laba::CountKeys(bool All) {
  if (!vr_Role1) return;
  FSilverKeys = vr_Role1->CountFreeItemEntries(kSilverKey);
  FGoldKeys = vr_Role1->CountFreeItemEntries(kGoldKey);
  if (All) FGoldenKeys = vr_Role1->CountFreeItemEntries(kGoldenKey);
}

void TMBQ_Laba::Send(uint8_t SubCode) {
  // The braces make a string of two characters; parentheses would repeat the sub code 0x31 (49)
  // times.
  if (vr_Commute) vr_Commute->QueueMessage(std::string{0x31, static_cast<char>(SubCode)});
}

void TMBQ_Laba::UsePendingBoxItem() {
  const int32_t index = FPendingItemIndex;
  // Cleared before the entry is used, so a later click or Close finds -1 and does not use it a
  // second time.
  FPendingItemIndex = -1;
  if (vr_Role1) vr_Role1->UseBagEntry(3, index);
}

void TMBQ_Laba::Button1Click() {
  // The sixth flag is not tested, because automatic opening may stay on while a box waits.
  if (!Waiting() || FButtonLit[0] || FButtonLit[1] || FButtonLit[2] || FButtonLit[3] || FButtonLit[4]) return;
  FButtonLit[0] = 1;
  Send(0xA3);
}

void TMBQ_Laba::Button2Click() {
  if (KeyItem() == kBoxItem) {
    if (FPendingItemIndex != -1) UsePendingBoxItem();
    return;
  }
  if (!Waiting()) return;
  // These flags make Button1Click and RaiseClick return from now on.
  FButtonLit[0] = FButtonLit[1] = FButtonLit[3] = 1;
  Send(0x9A);
}

void TMBQ_Laba::AgainClick() {
  if (FState == 2 && FSpinCount == 1) Send(0x9B);
}

void TMBQ_Laba::RaiseClick() {
  // FButtonLit[0] is not among the tests, so the stakes can still be raised after Button1Click.
  if (!Waiting() || FButtonLit[1] || FButtonLit[2] || FButtonLit[3] || FButtonLit[4]) return;
  if (KeyItem() == kGoldenKey) return KeyBoxNotice(GBK("「黄金钥匙」不能使用此功能!"));
  if (FSilverKeys <= 0 && FGoldKeys <= 0) return KeyBoxNotice(GBK("没有钥矢可加码"));
  FButtonLit[3] = 1;
  Send(0x9D);
}

void TMBQ_Laba::NextBoxClick() {
  if (FState != 2 || FTargetCell == 0) return;
  for (int32_t b = 0; b < 5; ++b) FButtonLit[static_cast<size_t>(b)] = 0;
  // Close sends 0x9C itself where it is needed, so this path has to return before the send below.
  if (KeyItem() == kGoldenKey || FButtonLit[5] == 0) return Close();
  Send(0x9C);
  // The key counts are those of the last CountKeys, while the boxes are counted in the bag at this
  // moment.
  if (FSilverKeys + FGoldKeys > 0 && vr_Role1 && vr_Role1->CountFreeItemEntries(kBox) > 0) {
    SetButtons(0, 0, 0, 0, 0, 1);
    Send(0x99);
    FSpinCount = 0;
    // Without a target, another click on this button stops at the first test until a new run has
    // set one.
    FTargetCell = 0;
  } else {
    const bool keys = FSilverKeys + FGoldKeys > 0;
    SetButtons(0, 0, 0, 0, 0, 0);
    KeyBoxNotice(keys ? GBK("没有足够的宝盒,取消自动开启") : GBK("没有足够的钥矢,取消自动开启"));
  }
}

void TMBQ_Laba::AutoOpenClick() {
  if (FState != 0 && FState != 2) return;
  if (KeyItem() == kGoldenKey) return KeyBoxNotice(GBK("「黄金钥匙」不能使用此功能!"));
  // Nothing is sent; NextBoxClick reads the switch once the current box is finished.
  FButtonLit[5] = FButtonLit[5] ? 0 : 1;
  KeyBoxNotice(FButtonLit[5] ? GBK("「开启自动开宝盒，将优先使用究极银钥，用毕银钥后自动使用究极金钥」")
                             : GBK("取消自动开启"));
}

// With kBoxItem no 0x9C is sent: a pending entry is used and the role's key item stays set, while
// without one the prize text is shown and the key item cleared. Every other key sends 0x9C and
// clears it.
void TMBQ_Laba::Close() {
  if (KeyItem() == kBoxItem) {
    if (FPendingItemIndex == -1) {
      KeyBoxNotice(FPrizeText);
      if (vr_Role1) vr_Role1->FTreasureKeyItem = 0;
    } else {
      UsePendingBoxItem();
    }
  } else {
    Send(0x9C);
    if (vr_Role1) vr_Role1->FTreasureKeyItem = 0;
  }
  if (FState == 1) StopSoundEffect("labarun");
  // The window outlives this call until the click is over; with the flag at 0 a Paint in between
  // neither draws nor takes the focus back.
  FActive = 0;
  // Closed from its own buttons: freed once the click is over.
  CloseEventWindow(vr_MBQLaba, this);
}

void TMBQ_Laba::StartSpin(const TSlotPrize& Prize) {
  running_light::StartRunTo(*this, kCells, Prize, vr_NowTime);
}

void TMBQ_Laba::ShowCellTip(int32_t Cell) {
  if (!vr_ItemInfoForm || Cell < 1 || Cell > kCells) return;
  // Paint stores FTipCell only after this call, so here it still holds the previous cell. Storing
  // it earlier would leave the old item's tip open when the mouse moves to a neighbouring cell.
  if (vr_ItemInfoForm->IsOpen() && Cell == FTipCell) return;
  const uint16_t id = CellPrize(Cell).ItemId;
  vr_ItemInfoForm->ShowItem(id, 0, 0xFF, Top + 200, 10, ItemRecordOfId(id).FullDurability);
}

void TMBQ_Laba::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  // Painting drives the run. The state changes before the rest is drawn, so the prize text appears
  // in the same frame in which the light stops.
  if (FState == 1 && running_light::Advance(vr_NowTime, FSpinStart, FLastStep, FLitCell, kCells, FTargetCell)) {
    FState = 2;
    StopSoundEffect("labarun");
  }
  for (int32_t cell = 1; cell <= kCells; ++cell) {
    const TPoint p = CellPlace(cell);
    if (const uint16_t id = CellPrize(cell).ItemId) c.DrawLargeItemPicture(p.X, p.Y, id);
    // Lines between the cells, cut one pixel thick from the highlight picture: upright ones for
    // the top and bottom rows, level ones for the side columns. Cells 10 and 15, the lower
    // corners, get both.
    if ((cell >= 1 && cell <= 6) || (cell >= 10 && cell <= 15))
      c.DrawPictureRect(FHighlight, p.X, p.Y, Rect(2, 0, 3, 120), true);
    if ((cell >= 7 && cell <= 10) || cell >= 15) c.DrawPictureRect(FHighlight, p.X, p.Y, Rect(0, 2, 120, 3), true);
  }
  c.DrawPicture(FRing, Left, Top, true);
  const TPoint lit = CellPlace(FLitCell);
  c.DrawPicture(FHighlight, lit.X, lit.Y, true);
  for (int32_t b = 1; b <= kButtons; ++b) {
    TPoint at;
    if (!ButtonPlace(b, at)) continue;
    // A lit button shows the right half of its picture, x 108 to 216 instead of 0 to 108.
    const int32_t frame = FButtonLit[static_cast<size_t>(b - 1)] ? 1 : 0;
    c.DrawPictureRect(FButtonPictures[static_cast<size_t>(b - 1)], at.X, at.Y,
                      Rect(kButtonW * frame, 0, kButtonW * (frame + 1), kButtonH), true);
  }
  const uint16_t key = KeyItem();
  if (key == kGoldenKey) {
    c.DrawText(2, 300, 435, 0, 0xFFE0, 0, 250, 18, GBK("黄金钥匙:") + std::to_string(FGoldenKeys), true);
  } else if (key != kBoxItem) {
    c.DrawText(2, 180, 435, 0, 0xFFFF, 0, 250, 18, GBK("银钥:") + std::to_string(FSilverKeys), true);
    c.DrawText(2, 440, 435, 0, 0xFFE0, 0, 250, 18, GBK("金钥:") + std::to_string(FGoldKeys), true);
  }
  // The middle of the board follows the light and shows the item of the cell it is on.
  if (const uint16_t id = CellPrize(FLitCell).ItemId) c.DrawLargeItemPicture(298, 182, id);
  if (FState == 2 && FTargetCell != 0)
    c.DrawText(2, 278, 140, 0, 0xF800, 0, 250, 18, KeyBoxPrizeText(CellPrize(FTargetCell)), true);
}

void TMBQ_Laba::Paint(Tvr_MenuHandler& Manager) {
  if (FActive == 0) return;
  Draw();
  Open();
  for (int32_t cell = 1; cell <= kCells; ++cell) {
    const TPoint p = CellPlace(cell);
    if (!Rect(p.X, p.Y, p.X + kCellSize, p.Y + kCellSize).Contains(Manager.FMouseX, Manager.FMouseY)) continue;
    const std::string tip = KeyBoxPrizeText(CellPrize(cell));
    WidgetCanvas().DrawText(0, Manager.FMouseX + 10, Manager.FMouseY - 5, 0, 0xFFFF, 0xF800,
                            12 * static_cast<int32_t>(tip.size()), 16, tip, true);
    if (FOnCellHover) {
      FOnCellHover(cell);
      FTipCell = static_cast<int16_t>(cell);
    }
    break;
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void TMBQ_Laba::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  // The six buttons are painted pictures, not child widgets, so the click is matched here against
  // the same screen places Draw uses.
  for (int32_t b = 1; b <= kButtons; ++b) {
    TPoint at;
    if (!ButtonPlace(b, at) || !Rect(at.X, at.Y, at.X + kButtonW, at.Y + kButtonH).Contains(X, Y)) continue;
    switch (b) {
      case 1:
        return Button1Click();
      case 2:
        return Button2Click();
      case 3:
        return AgainClick();
      case 4:
        return RaiseClick();
      case 5:
        return NextBoxClick();
      default:
        return AutoOpenClick();
    }
  }
}
