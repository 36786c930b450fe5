/*
 * Runs the online prize wheel, a ring of 22 item icons around a start button. StartClick only
 * sends a request; StartSpin sets the light running towards the given prize, and Draw advances it
 * and moves FState from 1 to 2 when it stops. FState with FTargetCell and FSpinCount decides
 * whether a click starts, runs once more or closes. Paint opens the window again every frame until
 * CloseWindow clears FActive.
 */
#include "features/events/pw_online_laba.h"

#include "data/item_lists.h"
#include "data/item_table.h"
#include "features/events/event_window_kit.h"
#include "features/events/running_light.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "resources/sound_form.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/widget_canvas.h"
#include "windows/items/item_info_form.h"
#include "world/own/role.h"

namespace online_laba_detail {

// Clockwise from the top-left corner.
constexpr std::array<TPoint, TPW_Online_Laba::kCells> kOnlineCellPlaces = {{
    {325, 160}, {366, 160}, {407, 160}, {448, 160}, {489, 160}, {530, 160}, {571, 160}, {571, 201},
    {571, 242}, {571, 283}, {571, 324}, {571, 365}, {530, 365}, {489, 365}, {448, 365}, {407, 365},
    {366, 365}, {325, 365}, {325, 324}, {325, 283}, {325, 242}, {325, 201},
}};

void OnlineSend(char SubCode) {
  if (vr_Commute) vr_Commute->QueueMessage(std::string{0x31, SubCode});
}

std::string OnlinePrizeText(const TSlotPrize& Prize) {
  return ItemRecordOfId(Prize.ItemId).Name.str() + " X " + std::to_string(Prize.Count);
}

}  // namespace online_laba_detail

using namespace online_laba_detail;

TPW_Online_Laba::TPW_Online_Laba() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  SetBounds(310, 150, 313, 264);
  SetBorder(8);
  Picture = canvas.PictureId("trbox03");
  FLitFrame = canvas.PictureId("trbox05");
  FAreaBefore = canvas.PictureId("trbox06");
  FAreaAfter = canvas.PictureId("trbox07");
  FCloseButton = AddEventCloseButton(this, 293, 0, [this] { CloseWindow(); });
  FStartButton = AddEventButton(this, "trbox04", 136, 102, 24, 24, [this] { StartClick(); });
}

TPW_Online_Laba::~TPW_Online_Laba() {
  if (vr_OnlineLaba == this) vr_OnlineLaba = nullptr;
}

// Cells count from 1 and the table from 0: cell 8 is entry 7, (571, 201), the first one below the
// top right corner. The places are screen coordinates, so they do not follow Left and Top.
TPoint TPW_Online_Laba::CellPlace(int32_t Cell) {
  return Cell >= 1 && Cell <= kCells ? kOnlineCellPlaces[static_cast<size_t>(Cell - 1)] : TPoint{};
}

const TSlotPrize& TPW_Online_Laba::CellPrize(int32_t Cell) {
  static const TSlotPrize kNone;
  return vr_Role1 && Cell >= 1 && Cell <= kCells ? vr_Role1->OnlineSlotPrizes[static_cast<size_t>(Cell - 1)] : kNone;
}

void TPW_Online_Laba::Open() {
  OpenEventWindowModal(this);
}

void TPW_Online_Laba::StartClick() {
  // 0x80 asks for the first run and 0x81 for one more after it has stopped; during a run a click
  // sends nothing. No state changes here.
  if (FState == 0 && FTargetCell == 0)
    OnlineSend(static_cast<char>(0x80));
  else if (FState == 2 && FSpinCount == 1)
    OnlineSend(static_cast<char>(0x81));
}

void TPW_Online_Laba::CloseWindow() {
  // Sent in every state, also when no run was started.
  OnlineSend(static_cast<char>(0x82));
  if (FState == 1) StopSoundEffect("labarun");
  FActive = 0;
  // Closed from its own buttons: freed once the click is over.
  CloseEventWindow(vr_OnlineLaba, this);
}

void TPW_Online_Laba::StartSpin(const TSlotPrize& Prize) {
  running_light::StartRunTo(*this, kCells, Prize, vr_NowTime);
}

void TPW_Online_Laba::ShowCellTip(int32_t Cell) {
  if (!vr_ItemInfoForm || Cell < 1 || Cell > kCells) return;
  // The hover callback runs before Paint updates FTipCell, so an open tip is kept for the same
  // cell and replaced for another.
  if (vr_ItemInfoForm->IsOpen() && Cell == FTipCell) return;
  const uint16_t id = CellPrize(Cell).ItemId;
  // Items of group 2 are shown with the fixed values 1000 and 10; the others get 0 and the full
  // durability from the item table.
  const bool special = SpecialItemGroup(id) == 2;
  vr_ItemInfoForm->ShowItem(id, special ? 1000 : 0, 0xFF, Top + 200, 10,
                            special ? 10 : ItemRecordOfId(id).FullDurability);
}

void TPW_Online_Laba::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  // The run advances only while the window is painted; the sound stops in the frame in which the
  // light arrives.
  if (FState == 1 && running_light::Advance(vr_NowTime, FSpinStart, FLastStep, FLitCell, kCells, FTargetCell)) {
    FState = 2;
    StopSoundEffect("labarun");
  }
  for (int32_t cell = 1; cell <= kCells; ++cell) {
    const TPoint p = CellPlace(cell);
    if (const uint16_t id = CellPrize(cell).ItemId) c.DrawItemIcon(p.X + 2, p.Y + 2, id, true);
  }
  const TPoint lit = CellPlace(FLitCell);
  // The frame starts one pixel outside the cell and the icon two inside: for cell 1 at (325, 160)
  // that is (324, 159) and (327, 162).
  c.DrawPicture(FLitFrame, lit.X - 1, lit.Y - 1, true);
  if (FState == 2) {
    c.DrawPictureRect(FAreaAfter, Left + 122, Top + 170, Rect(0, 0, 70, 30), true);
    // The same condition under which StartClick sends 0x81, so the offer shows only while it can
    // be taken.
    if (FSpinCount == 1) c.DrawText(2, 419, 235, 0, 0xF800, 0, 250, 18, GBK("再玩一次"), true);
  } else {
    c.DrawPicture(FAreaBefore, Left + 122, Top + 170, true);
  }
  if (FState == 0) c.DrawText(0, 482, 258, 0, 0xF800, 0, 250, 16, GBK("←启动"), true);
  if (FState == 2 && FTargetCell != 0)
    c.DrawText(0, 414, 211, 0, 0xFE04, 0, 250, 16, OnlinePrizeText(CellPrize(FTargetCell)), true);
}

void TPW_Online_Laba::Paint(Tvr_MenuHandler& Manager) {
  if (FActive == 0) return;
  Draw();
  Open();
  for (int32_t cell = 1; cell <= kCells; ++cell) {
    const TPoint p = CellPlace(cell);
    if (!Rect(p.X, p.Y, p.X + kIconSize, p.Y + kIconSize).Contains(Manager.FMouseX, Manager.FMouseY)) continue;
    const std::string tip = OnlinePrizeText(CellPrize(cell));
    // The width allows 12 pixels for each byte of the text, so 12 bytes give 144.
    WidgetCanvas().DrawText(0, Manager.FMouseX + 10, Manager.FMouseY - 5, 0, 0xFFFF, 0xF800,
                            12 * static_cast<int32_t>(tip.size()), 16, tip, true);
    if (FOnCellHover) {
      FOnCellHover(cell);
      FTipCell = static_cast<int16_t>(cell);
    }
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void TPW_Online_Laba::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  // Once a prize is shown, a click on this area closes the window just as the close button does.
  if (FState == 2 && FTargetCell != 0 && kStoppedArea.Contains(X, Y)) CloseWindow();
}

TPW_Online_Laba& OpenOnlineLaba() {
  TPW_Online_Laba& window = EventWindowOnFirstUse(vr_OnlineLaba);
  // Set at every opening, because Paint shows no item tip without it. The window holds the
  // callback itself, so the captured reference lasts as long as the window.
  window.FOnCellHover = [&window](int32_t Cell) { window.ShowCellTip(Cell); };
  window.Open();
  return window;
}
