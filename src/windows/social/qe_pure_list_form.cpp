/*
 * Shows the prisoners of a jail as a scrolling list of names and release times, and in bail mode
 * lets a click ask to buy one of them free. SetEntries has to come before ShowList, which builds
 * from the entries the texts and counts that painting and clicking use. FTopRow ties the arrows,
 * the thumb and the rows together: a row on the screen stands for entry FTopRow plus its row
 * number. A bail click goes from LeftButtonDown through the confirm dialog to RescueConfirmed,
 * which sends the request.
 */
#include "windows/social/qe_pure_list_form.h"

#include <algorithm>
#include <utility>

#include "net/msg_sender.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "ui/scroll_bar.h"
#include "ui/widget_canvas.h"
#include "windows/social/game_date_text.h"
#include "world/own/role.h"

namespace pure_list_detail {
constexpr int32_t kPureListRowPitch = 21;
constexpr int32_t kPureListRowHeight = 16;
constexpr int32_t kPureListThumbMin = 78;
// The smallest position 78 plus this travel gives 250, the same limit the constructor sets as
// Height - 50 for a height of 300. The values have to change together, or the last page no longer
// matches the lower end of the track.
constexpr int32_t kPureListThumbTravel = 172;
}  // namespace pure_list_detail

Tqe_PureListForm::Tqe_PureListForm() : FTitle(GBK("狱中玩家名单")) {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  SetBounds(290, 85, 260, 300);
  SetBorder(8);
  Picture = canvas.PictureId("add011");
  FTrackPicture = canvas.PictureId("scr004");
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->Picture = canvas.PictureId("cls002");
  FCloseButton->SetBounds(253, 5, 16, 16);
  FUpButton = MakeChild<Tvr_Button>(this);
  FUpButton->Picture = canvas.PictureId("scr007");
  FUpButton->SetBounds(260, 60, 12, 12);
  FUpButton->OnClick = [this] { ScrollUpClick(); };
  FDownButton = MakeChild<Tvr_Button>(this);
  FDownButton->Picture = canvas.PictureId("scr008");
  FDownButton->SetBounds(260, Height - 32, 12, 12);
  FDownButton->OnClick = [this] { ScrollDownClick(); };
  FThumb = MakeChild<Tvr_ScrollButton>(this);
  FThumb->Picture = canvas.PictureId("scr005");
  FThumb->Axis = 1;
  FThumb->SetBounds(261, pure_list_detail::kPureListThumbMin, 10, 10);
  FThumb->SetMinPos(pure_list_detail::kPureListThumbMin);
  FThumb->SetMaxPos(Height - 50);
  // Dragging changes only the top row; the thumb itself is moved onto the exact place of that row
  // when it is released.
  FThumb->OnMove = [this] { ThumbMoved(); };
  FThumb->OnRelease = [this] { UpdateThumb(); };
}

Tqe_PureListForm::~Tqe_PureListForm() {
  // Callbacks reach the form through this global, so it must not outlive the form; another form
  // stored there is left alone.
  if (vr_PureListForm == this) vr_PureListForm = nullptr;
}

// The numbers follow no formula, so a new area needs its own case; a byte without one falls to 0.
int32_t Tqe_PureListForm::JailListNumber(uint8_t Area) {
  switch (Area) {
    case 10:
      return 2446;
    case 11:
      return 2505;
    case 12:
      return 4103;
    case 13:
      return 1520;
    case 14:
      return 6203;
    case 15:
      return 2206;
    case 16:
      return 4505;
    case 19:
      return 2106;
    case 20:
      return 3504;
    case 21:
      return 10333;
    case 22:
      return 6121;
    case 23:
      return 4306;
    case 24:
      return 3406;
    case 25:
      return 4385;
    case 26:
      return 5202;
    case 27:
      return 6122;
    case 32:
      return 3102;
    case 33:
      return 1206;
    case 35:
      return 3207;
    case 36:
      return 5102;
    case 17:
    case 18:
    case 28:
    case 29:
    case 30:
    case 31:
    case 34:
    case 37:
    case 52:
    case 53:
    case 54:
    case 55:
      return -1;
    default:
      return 0;
  }
}

std::string Tqe_PureListForm::ReleaseTimeText(uint32_t Count) {
  return GameDateText(Count, 0);
}

// Replaces the entries alone. The texts, FCount and the visible rows still describe the previous
// list until ShowList runs.
void Tqe_PureListForm::SetEntries(std::vector<JailListEntry> Entries) {
  FEntries = std::move(Entries);
}

void Tqe_PureListForm::ShowList(uint8_t Mode) {
  FMode = Mode;
  FNames.clear();
  FTimes.clear();
  for (const JailListEntry& e : FEntries) {
    FNames.push_back(e.Name);
    FTimes.push_back(ReleaseTimeText(e.ReleaseTime));
  }
  FCount = static_cast<int32_t>(FNames.size());
  FVisibleRows = FCount > kPageRows ? kPageRows : FCount;
  // A list shorter than the last keeps its top row and selection inside it.
  FTopRow = std::clamp(FTopRow, 0, std::max(0, FCount - kPageRows));
  // A selection past the new end is dropped; one still in range stays on its index, whichever
  // player now stands there.
  if (FSelected >= FCount) FSelected = -1;
  UpdateThumb();
  if (MenuHandler) {
    MenuHandler->SetFocus(this);
    MenuHandler->SetModal(true, this);
  }
}

TRect Tqe_PureListForm::RowBox(int32_t I) const {
  // Rows start 21 pixels apart but are 16 high, so 5 pixels between two rows belong to neither.
  // Row 1 begins at Top + 101. DrawRow computes the same y and must stay in step.
  const int32_t y = Top + 80 + pure_list_detail::kPureListRowPitch * I;
  return Rect(Left + 10, y, Left + 224, y + pure_list_detail::kPureListRowHeight);
}

void Tqe_PureListForm::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  for (int32_t i = 0; i < FVisibleRows; ++i) {
    if (!RowBox(i).Contains(X, Y)) continue;
    const int32_t entry = FTopRow + i;
    if (entry < 0 || entry >= FCount) return;
    // Stored before the question is asked, because RescueConfirmed takes the prisoner from
    // FSelected and not from the callback.
    FSelected = entry;
    if (FMode == kBail && vr_ConfirmForm)
      vr_ConfirmForm->Confirm(0, GBK("是否花费十万银两救出") + FNames[static_cast<size_t>(entry)],
                              [](bool OK, int32_t) {
                                // The form is looked up again when the answer comes, so an answer
                                // after its destruction does nothing.
                                if (vr_PureListForm) vr_PureListForm->RescueConfirmed(OK);
                              });
    return;
  }
}

void Tqe_PureListForm::RescueConfirmed(bool OK) {
  if (!OK || FMode != kBail) return;
  // Checked against FEntries and not FCount, since SetEntries may have put in a shorter list while
  // the question was open.
  if (FSelected < 0 || FSelected >= static_cast<int32_t>(FEntries.size())) return;
  const JailListEntry& e = FEntries[static_cast<size_t>(FSelected)];
  if (vr_MsgSender) vr_MsgSender->SendCmd139_2(FListNumber, e.PlayerId);
  FRescuedName = e.Name;
}

void Tqe_PureListForm::ScrollUpClick() {
  if (FTopRow >= 1) --FTopRow;
  UpdateThumb();
}

void Tqe_PureListForm::ScrollDownClick() {
  // With ten entries or fewer the right side is zero or negative, so the top row stays at 0.
  if (FTopRow < FCount - kPageRows) ++FTopRow;
  UpdateThumb();
}

void Tqe_PureListForm::ThumbMoved() {
  using namespace pure_list_detail;
  // Maps the travel onto the possible top rows, rounding down. With 25 entries there are 15 steps,
  // so a thumb at 164 gives 86 * 15 / 172 = 7. On release UpdateThumb puts it at 78 + 7 * 172 / 15
  // = 158.
  if (FCount > kPageRows) FTopRow = (FThumb->Top - kPureListThumbMin) * (FCount - kPageRows) / kPureListThumbTravel;
}

void Tqe_PureListForm::UpdateThumb() {
  using namespace pure_list_detail;
  // A list that fits on one page parks the thumb at the top; this also avoids dividing by zero at
  // exactly ten entries.
  FThumb->Top = FCount <= kPageRows ? kPureListThumbMin
                                    : kPureListThumbMin + FTopRow * kPureListThumbTravel / (FCount - kPageRows);
}

void Tqe_PureListForm::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  canvas.DrawPictureRect(FTrackPicture, Left + 270, Top + 85, Rect(0, 0, 10, 100), true);
  canvas.DrawPictureRect(FTrackPicture, Left + 270, Top + 125, Rect(0, 150, 10, 300), true);
  const auto titleBytes = static_cast<int32_t>(FTitle.size());
  // Centres the title at 10 pixels a byte: its six GBK characters are 12 bytes, so it starts (260
  // - 120) / 2 = 70 pixels from the left edge.
  canvas.DrawText(2, Left + (Width - 10 * titleBytes) / 2, Top + 15, 0, 0x07FF, 0, 224, 20, FTitle, true);
  if (FMode == kBail)
    canvas.DrawText(0, Left + 38, Top + 43, 0, 0x07E0, 0, 250, 20, GBK("救人请点选下列狱中玩家姓名"), true);
  canvas.DrawText(0, Left + 42, Top + 63, 0, 0xFFE0, 0, 80, 20, GBK("玩家姓名"), true);
  canvas.DrawText(0, Left + 177, Top + 63, 0, 0xFFE0, 0, 80, 20, GBK("出狱时间"), true);
}

void Tqe_PureListForm::DrawRow(int32_t Row, int32_t Entry, uint16_t Fore, uint16_t Back, int32_t Wrap, bool Opaque) {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  const auto e = static_cast<size_t>(Entry);
  const int32_t y = Top + 80 + pure_list_detail::kPureListRowPitch * Row;
  canvas.DrawText(0, Left + 10, y, 0, Fore, Back, Wrap, 20, FNames[e], !Opaque);
  canvas.DrawText(0, Left + 146, y, 0, Fore, Back, Wrap, 20, FTimes[e], !Opaque);
}

// The row under the mouse takes precedence over the own-row marking, and the selected row is drawn
// once more over either.
void Tqe_PureListForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  const int32_t ownId = vr_Role1 ? vr_Role1->FMyId : 0;
  for (int32_t i = 0; i < FVisibleRows; ++i) {
    const int32_t entry = FTopRow + i;
    // Protects the lookups in FNames and FTimes, which DrawRow makes without a check of its own.
    if (entry < 0 || entry >= FCount) break;
    if (RowBox(i).Contains(Manager.FMouseX, Manager.FMouseY))
      DrawRow(i, entry, 0xFFE0, 0, 144, false);
    else if (FMode == kLookOnly && static_cast<size_t>(entry) < FEntries.size() &&
             FEntries[static_cast<size_t>(entry)].PlayerId == ownId)
      DrawRow(i, entry, 0xFFFF, 0xF800, 128, true);
    else
      DrawRow(i, entry, 0xFFFF, 0, 128, false);
    if (entry == FSelected) DrawRow(i, entry, 0xFFE0, 0, 128, false);
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}
