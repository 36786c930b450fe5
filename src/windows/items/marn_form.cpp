/*
 * Runs a shared choice window that callers fill with text lines and parallel value lists, then
 * show, and whose picks come back through callbacks. A filling starts with SetBounds, which clears
 * the old lines and, while hidden, restores the default layout; lines and values follow, and
 * ShowChoice fixes the mode, places the rows and takes modality. FMode decides between a fixed
 * text block and a scrolled list, and the row geometry depends on it together with the scroll
 * bar's TopRow. Painting and mouse presses go through the same row rectangles, so a press hits
 * what was drawn. A separate layout kind adds coloured zones or the four exchange tabs.
 */
#include "windows/items/marn_form.h"

#include <algorithm>

#include "base/file_log.h"
#include "data/item_table.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/marn_scroll_bar.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/scroll_bar.h"
#include "ui/widget_canvas.h"
#include "windows/items/item_info_form.h"
#include "windows/items/valent_note_pop.h"

TMarn_Form* vr_MarnForm = nullptr;

namespace {
constexpr uint16_t kFormWhite = 0xFFFF;
constexpr uint16_t kFormRed = 0xF800;
constexpr uint16_t kFormGreen = 2016;
constexpr uint16_t kFormBlue = 31;
constexpr uint16_t kZoneNoteBack = 0xAAA0;
constexpr int32_t kLineHeight = 18;
constexpr int32_t kWrapWidth = 450;
constexpr int32_t kCharWidth = 8;
constexpr int32_t kBigCharWidth = 12;
constexpr int32_t kHitHeight = 16;
constexpr int32_t kTabLeft = 418;
constexpr int32_t kTabPitch = 60;
constexpr int32_t kTabTop = 147;
constexpr int32_t kTabBottom = 163;
// One record is a two-byte item id, a one-byte count, two bytes of points and two bytes of
// remaining stock: 2 + 1 + 2 + 2 = 7.
constexpr int32_t kExchangeRecordSize = 7;

// Widths are counted in bytes, not characters. A Chinese character takes two bytes in GBK and so
// two 8-pixel cells: "武器" is 4 bytes and 32 pixels wide.
int32_t ByteLength(const std::string& Text) {
  return static_cast<int32_t>(Text.size());
}

// A computed position that does not fit its byte field keeps to its edge
// rather than wrapping to the other side of the window.
uint8_t ClampToByte(int32_t V) {
  return static_cast<uint8_t>(std::clamp(V, 0, 255));
}

// N is the 1-based tab number and must be 1 to 4, as the index is not checked.
const std::string& TabLabel(int32_t N) {
  static const std::string kLabels[4] = {GBK("武器"), GBK("防具"), GBK("其他"), GBK("原料")};
  return kLabels[N - 1];
}

// Text longer than Width comes back uncut, so the columns after it shift to the right.
std::string FormPadRight(const std::string& S, size_t Width) {
  std::string padded;
  padded.reserve(std::max(S.size(), Width));
  padded.append(S);
  if (padded.size() < Width) padded.append(Width - padded.size(), ' ');
  return padded;
}

std::string FormPadLeft(const std::string& S, size_t Width) {
  return S.size() < Width ? std::string(Width - S.size(), ' ') + S : S;
}

// Reads a little-endian word: bytes 0x34 0x12 give 0x1234. The casts to uint8_t keep bytes above
// 0x7F from being sign-extended into the high half. The caller makes sure that At + 1 is still
// inside the string.
uint16_t WordAt(const std::string& S, size_t At) {
  return static_cast<uint16_t>(static_cast<uint8_t>(S[At]) | static_cast<uint8_t>(S[At + 1]) << 8);
}
}  // namespace

TMarn_Form::TMarn_Form() {
  Picture = WidgetCanvas().PictureId("cwugon2");

  FCloseButton = new Tvr_CloseButton(this);
  FCloseButton->Picture = WidgetCanvas().PictureId("cls002");
  // Only a starting place: ResetLayout moves the button to the right edge once the window has a
  // width.
  FCloseButton->SetBounds(0, 8, 16, 16);
  // The window closes itself through CloseChoice, which also ends its modality.
  FCloseButton->KeepsWindow = 1;
  FCloseButton->OnClick = [this] { CloseClick(); };

  FYesButton = new Tvr_Button(this);
  FYesButton->Picture = WidgetCanvas().PictureId("yes001");
  FYesButton->SetBounds(50, 170, 48, 20);
  FNoButton = new Tvr_Button(this);
  FNoButton->Picture = WidgetCanvas().PictureId("yes002");
  FNoButton->SetBounds(140, 170, 48, 20);

  FScrollBar = new TMarn_ScrollBar(this);

  // The note pop-up is a form of its own rather than a child of this window, so the window owns it
  // and has to unregister and delete it itself.
  FNotePop = new TValentNotePop();
  FNotePop->SetupScrollBar();
  if (MenuHandler) MenuHandler->RegisterForm(FNotePop);

  SetVisible(false);
}

// Unregistering comes before the delete so that the menu handler is not left holding a pointer to
// a destroyed form.
TMarn_Form::~TMarn_Form() {
  if (MenuHandler) MenuHandler->UnregisterForm(FNotePop);
  delete FNotePop;
  FNotePop = nullptr;
}

// --- Fill protocol -------------------------------------------------------------------

void TMarn_Form::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  // Every filler starts here. While the window is shown its bounds and
  // settings stay, but the list that comes replaces the shown one: its rows
  // and values go, so no filler appends to them.
  if (FShown) return ClearLines();
  // The base call comes first because ResetLayout derives the button and scroll bar places from
  // the new Width and Height.
  Tvr_GrBasic::SetBounds(ALeft, ATop, AWidth, AHeight);
  ResetLayout();
}

// Undoes the previous filler's layout, colours, texts and actions, so a filler makes its own
// settings after SetBounds, not before. FMode is not reset here: until ShowChoice runs it still
// holds the mode of the last showing.
void TMarn_Form::ResetLayout() {
  FCloseButton->SetBounds(Width - 23, 8, 16, 16);
  // The bar starts at 70 and ends 17 pixels above the lower edge, since 70 + Height - 87 = Height
  // - 17.
  FScrollBar->SetBounds(Width - 23, 70, 15, Height - 87);
  FScrollBar->SetUpPicture("cwugon22");
  FScrollBar->SetDownPicture("cwugon23");
  FScrollBar->SetThumbPicture("cwugon24");
  FScrollBar->ScrollToTop();

  FTitleY = 30;
  FHeadY = 65;
  FIndent = 0;
  FLineColor = kFormBlue;
  FTitleColor = kFormBlue;
  FNoteY = 65;
  // Has to be zero here because list mode adds its 90 to this value in LayoutLines; a remainder
  // from the last showing would push the rows down.
  FTextTop = 0;
  FHoverIndex = -1;
  FBigTitle = false;
  FHighlight = true;
  FCloseOnChoose = true;
  FCloseOnRightChoose = true;
  FItemHover = false;
  FTitle.clear();
  FHead.clear();
  FNote.clear();
  FContext = 0;
  // Dropping the actions keeps a new list from running the picks of the list before it.
  OnChoose = nullptr;
  OnRightChoose = nullptr;
  OnHoverLine = nullptr;
  ClearLines();
}

void TMarn_Form::AddLine(const std::string& Text) {
  AddLineObject(Text, nullptr);
}

void TMarn_Form::AddLineObject(const std::string& Text, void* Object) {
  if (LinesFull()) return;
  FLines.push_back(Text);
  // Holds the byte length for now; PlaceLines later overwrites it with the centred pixel position.
  FLineX.push_back(ByteLength(Text));
  FLineObjects.push_back(Object);
}

// Logs only the first refused line of a list. FLinesCut stays set until ClearLines, and
// KeepValuesOfAcceptedLines uses it to know that values may outnumber lines.
bool TMarn_Form::LinesFull() {
  if (FLines.size() < kLineSlots) return false;
  if (!FLinesCut) WriteInfoLog("choice window: list cut at its line capacity");
  FLinesCut = true;
  return true;
}

// Lines and value lists are emptied together, because a picked line number is also the index into
// the values. Title, layout and actions stay, which lets FillExchangeTab change the rows of an
// open window.
void TMarn_Form::ClearLines() {
  FLinesCut = false;
  // A list that fills the shown window replaces its rows; its ShowChoice
  // then lays them out.
  FRowsReplaced = FShown;
  FLines.clear();
  FLineX.clear();
  FLineObjects.clear();
  FValues.clear();
  FValues2.clear();
  FValues3.clear();
  FValueTexts.clear();
}

void TMarn_Form::KeepValuesOfAcceptedLines() {
  if (!FLinesCut) return;
  // A filler appends a line's values in step with the line; past the line
  // capacity the window took no line, so the values have none either.
  const size_t n = FLines.size();
  for (std::vector<int32_t>* v : {&FValues, &FValues2, &FValues3})
    if (v->size() > n) v->resize(n);
  if (FValueTexts.size() > n) FValueTexts.resize(n);
}

// While the window is shown, Mode is ignored: replaced rows are laid out again in the mode already
// running, and without replaced rows only the value trimming happens.
void TMarn_Form::ShowChoice(uint8_t Mode) {
  KeepValuesOfAcceptedLines();
  if (FShown) {
    if (FRowsReplaced) RefreshShownLines();
    return;
  }
  FRowsReplaced = false;
  SetVisible(true);
  FShown = true;
  // Set before the layout below, since LayoutLines, PlaceLines and SetVisibleRows all branch on
  // FMode.
  FMode = Mode;
  // Each new showing starts plain, so a caller that wants zones or exchange tabs sets FLayoutKind
  // after this call.
  FLayoutKind = kMarnLayoutPlain;
  if (Mode == kMarnTextMode || Mode == kMarnListMode) {
    if (!FPicName.empty()) Picture = WidgetCanvas().PictureId(FPicName);
    LayoutLines();
    if (Mode == kMarnListMode) FScrollBar->SetItemCount(static_cast<int32_t>(FLines.size()));
    if (MenuHandler) {
      MenuHandler->SetFocus(this);
      MenuHandler->SetModal(true, this);
    }
    if (Mode == kMarnTextMode) FScrollBar->SetVisible(false);
  }
  // Both buttons are hidden at each new showing; a caller that needs them makes them visible after
  // ShowChoice.
  FYesButton->SetVisible(false);
  FNoButton->SetVisible(false);
}

// Calls PlaceLines and not LayoutLines: the latter would add 90 to FTextTop a second time and move
// the list down on each refill.
void TMarn_Form::RefreshShownLines() {
  FRowsReplaced = false;
  PlaceLines();
  if (FMode == kMarnListMode) {
    FScrollBar->ScrollToTop();
    FScrollBar->SetItemCount(static_cast<int32_t>(FLines.size()));
  }
}

// Ends the showing but leaves lines, values and actions in place, so an action that runs after the
// close can still read the picked line. The disabled marks last for one showing only. Modality is
// released only if this window holds it, so another modal form keeps its own.
void TMarn_Form::CloseChoice() {
  FDisableLines = false;
  FDisabled.fill(0);
  FShown = false;
  if (MenuHandler && MenuHandler->FModalForm == this) MenuHandler->SetModal(false, this);
  FItemHover = false;
  SetVisible(false);
  if (MenuHandler) MenuHandler->SetFormVisible(this, false);
}

void TMarn_Form::SetVisibleRows(uint8_t RowHeight) {
  FRowHeight = RowHeight;
  if (FMode != kMarnListMode) return;
  const Tvr_Button& up = *FScrollBar->UpButton;
  // The track is the space between the two scroll buttons less 4 pixels. With the up button at 70
  // and 16 high and the down button at 300, it is 300 - 70 - 16 - 4 = 210, which holds 10 rows at
  // a pitch of 20.
  const int32_t track = FScrollBar->DownButton->Top - up.Top - up.Height - 4;
  // A zero pitch fits no row (instead of dividing by zero).
  FScrollBar->VisibleRows = RowHeight > 0 ? track / RowHeight : 0;
}

// Takes effect only after a text-mode ShowChoice: before it FMode may still be that of the last
// showing, and LayoutLines sets the top to 80 anyway.
void TMarn_Form::SetTextTop(int16_t Y) {
  if (FMode == kMarnTextMode) FTextTop = Y;
}

namespace {
// Keeps a negative place at 0 instead of letting it wrap to a large unsigned number: -5 becomes 0,
// not 65531.
uint16_t Coord(int32_t V) {
  return static_cast<uint16_t>(std::clamp(V, 0, 0xFFFF));
}
}  // namespace

// Zero means "keep", so 0, 90, 0, 0 moves the part to top 90 and changes nothing else. It also
// means that a part cannot be placed at coordinate 0 this way.
void TMarn_Form::PlaceScrollPart(Tvr_GrBasic& Part, int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight,
                                 TScrollPartPlacer Place) {
  // Only the numbers given (non-zero) replace the part's bounds.
  const int32_t l = ALeft != 0 ? ALeft : Part.Left;
  const int32_t t = ATop != 0 ? ATop : Part.Top;
  const int32_t w = AWidth != 0 ? AWidth : Part.Width;
  const int32_t h = AHeight != 0 ? AHeight : Part.Height;
  (FScrollBar->*Place)(Coord(l), Coord(t), Coord(w), Coord(h));
}

void TMarn_Form::SetScrollUpButton(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight,
                                   const std::string& PicName) {
  PlaceScrollPart(*FScrollBar->UpButton, ALeft, ATop, AWidth, AHeight, &TMarn_ScrollBar::SetUpButtonBounds);
  if (!PicName.empty()) FScrollBar->SetUpPicture(PicName);
}

void TMarn_Form::SetScrollDownButton(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight,
                                     const std::string& PicName) {
  PlaceScrollPart(*FScrollBar->DownButton, ALeft, ATop, AWidth, AHeight, &TMarn_ScrollBar::SetDownButtonBounds);
  if (!PicName.empty()) FScrollBar->SetDownPicture(PicName);
}

void TMarn_Form::SetScrollThumb(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight,
                                const std::string& PicName) {
  PlaceScrollPart(*FScrollBar->Thumb, ALeft, ATop, AWidth, AHeight, &TMarn_ScrollBar::SetThumbBounds);
  if (!PicName.empty()) FScrollBar->SetTrackPicture(PicName);
}

// Moves the list sideways with both buttons, but downwards only with the up button and the text:
// the down button keeps its top, so the track gets shorter by dy. VisibleRows is not recomputed
// here; a shift made before a list-mode show is picked up by LayoutLines.
void TMarn_Form::ShiftScrollBar(int16_t dx, int16_t dy) {
  const Tvr_Button& up = *FScrollBar->UpButton;
  const Tvr_Button& down = *FScrollBar->DownButton;
  // A shift that would bring the up button to the left edge or past it is dropped whole, the text
  // move included.
  if (up.Left + dx <= 0) return;
  FScrollBar->SetUpButtonBounds(Coord(up.Left + dx), Coord(up.Top + dy), Coord(up.Width), Coord(up.Height));
  FScrollBar->SetDownButtonBounds(Coord(down.Left + dx), Coord(down.Top), Coord(down.Width), Coord(down.Height));
  FTextTop = static_cast<int16_t>(FTextTop + dy);
}

void TMarn_Form::PlaceLines() {
  // Every line gets an x, also one a filler put into FLines directly.
  FLineX.resize(FLines.size());
  // Centres by byte width: in a window 400 wide, a line of 10 bytes starts at (400 - 80) / 2 =
  // 160.
  for (size_t i = 0; i < FLines.size(); ++i) FLineX[i] = (Width - kCharWidth * ByteLength(FLines[i])) / 2;
  const int32_t charWidth = FBigTitle ? kBigCharWidth : kCharWidth;
  // A title wider than the window gives a negative place, which the clamp turns into the left
  // edge.
  FTitleX = ClampToByte((Width - charWidth * ByteLength(FTitle)) / 2);
  // Text mode spreads its lines over the height less 110: 6 lines in a window 290 high get a pitch
  // of 180 / 6 = 30. The test for no lines avoids a division by zero.
  if (FMode == kMarnTextMode)
    FRowHeight = FLines.empty() ? 0 : ClampToByte((Height - 110) / static_cast<int32_t>(FLines.size()));
}

void TMarn_Form::LayoutLines() {
  PlaceLines();
  if (FMode == kMarnTextMode) {
    FTextTop = 80;
  } else if (FMode == kMarnListMode) {
    // Added, not set: a ShiftScrollBar before the show has moved the list already.
    FTextTop = static_cast<int16_t>(FTextTop + 90);
    // The default pitch for lists; a filler that wants another one calls SetVisibleRows again
    // after ShowChoice.
    SetVisibleRows(20);
  }
}

// --- Geometry ----------------------------------------------------------------------------

int32_t TMarn_Form::RowCountOnScreen() const {
  const int32_t lines = static_cast<int32_t>(FLines.size());
  if (FMode == kMarnTextMode) return lines;
  // Near the end of the list fewer rows are left than fit: with 30 lines, 10 shown rows and TopRow
  // 25, the result is 5. A TopRow past the end gives 0 rather than a negative count.
  if (FMode == kMarnListMode) return std::clamp(std::min(FScrollBar->ShownRows, lines - FScrollBar->TopRow), 0, lines);
  return 0;
}

// Turns a row on the screen into a 0-based index into FLines; the two differ only in a scrolled
// list.
int32_t TMarn_Form::LineOfRow(int32_t I) const {
  return FMode == kMarnListMode ? FScrollBar->TopRow + I : I;
}

TRect TMarn_Form::RowRect(int32_t I) const {
  const int32_t line = LineOfRow(I);
  // Lines pushed straight into FLines by a filler have no x of their own.
  const int32_t lineX = static_cast<size_t>(line) < FLineX.size() ? FLineX[static_cast<size_t>(line)] : 0;
  // A non-zero FIndent replaces the centring and aligns the rows on the left.
  const int32_t x = Left + (FIndent != 0 ? FIndent : lineX);
  const int32_t y = Top + FTextTop + I * FRowHeight;
  // The height is fixed at 16 whatever the pitch, so at a pitch of 20 the 4 pixels between two
  // rows belong to neither.
  return Bounds(x, y, kCharWidth * ByteLength(FLines[line]), kHitHeight);
}

int32_t TMarn_Form::RowAt(int32_t X, int32_t Y) const {
  const int32_t rows = RowCountOnScreen();
  // If a small pitch makes the rectangles overlap, the upper row wins.
  for (int32_t i = 0; i < rows; ++i)
    if (RowRect(i).Contains(X, Y)) return i;
  return -1;
}

// These are fixed canvas coordinates without Left and Top, so the tabs do not move with the
// window. Tab 2 runs from 418 + 60 = 478 to 478 + 32 = 510.
TRect TMarn_Form::TabRect(int32_t N) {
  return TRect{kTabLeft + kTabPitch * (N - 1), kTabTop,
               kTabLeft + kTabPitch * (N - 1) + kCharWidth * ByteLength(TabLabel(N)), kTabBottom};
}

// --- Drawing -------------------------------------------------------------------------------

void TMarn_Form::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  // The scroll bar is a child: the children's paint draws its track (shown in
  // list mode only), so it is not drawn a second time here.
  if (!FTitle.empty())
    c.DrawText(FBigTitle ? 2 : 0, Left + FTitleX, Top + FTitleY, 0, FTitleColor, 0, kWrapWidth, kLineHeight, FTitle,
               true);
  c.DrawText(0, Left + FHeadX, Top + FHeadY, 0, FHeadColor, 0, kWrapWidth, kLineHeight, FHead, true);
  c.DrawText(0, Left + FNoteX, Top + FNoteY, 0, FNoteColor, 0, kWrapWidth, kLineHeight, FNote, true);
}

void TMarn_Form::PaintLines(Tvr_MenuHandler& Manager, int32_t& HoveredRow) {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  const bool zones = FMode == kMarnTextMode && FIndent != 0 && FLayoutKind == kMarnLayoutZones;
  // The note goes with the zone-coloured lines: a frame in which none of them
  // was drawn in its zone colours (the only line under the mouse) shows none.
  bool zoneLineDrawn = false;
  // Counted afresh per row: a hover action may change the lines.
  for (int32_t i = 0; i < RowCountOnScreen(); ++i) {
    const int32_t line = LineOfRow(i);
    const TRect r = RowRect(i);
    const std::string& text = FLines[line];
    // With FHighlight off the row is drawn as usual, no hover action runs and HoveredRow stays at
    // -1.
    if (FHighlight && r.Contains(Manager.FMouseX, Manager.FMouseY)) {
      c.DrawText(0, r.Left, r.Top, 0, kFormGreen, kFormRed, kWrapWidth, kLineHeight, text, false);
      // Runs in each painted frame while the mouse rests on the row, not just on entry. The action
      // may change FLines, so the reference in text must not be used after this call.
      if (OnHoverLine) OnHoverLine(line);
      FHoverIndex = static_cast<int16_t>(line);
      // Item tooltips depend on this value, so they work only in list mode with centred rows.
      if (FMode == kMarnListMode && FIndent == 0) HoveredRow = line;
    } else if (zones) {
      zoneLineDrawn = true;
      // The indexes are 0-based: the third and fourth lines form the red zone, the sixth to eighth
      // the blue one.
      if (line == 2 || line == 3)
        c.DrawText(0, r.Left, r.Top, 0, kFormWhite, kFormRed, kWrapWidth, kLineHeight, text, false);
      else if (line >= 5 && line <= 7)
        c.DrawText(0, r.Left, r.Top, 0, kFormWhite, kFormBlue, kWrapWidth, kLineHeight, text, false);
      else
        c.DrawText(0, r.Left, r.Top, 0, FLineColor, 0, kWrapWidth, kLineHeight, text, true);
    } else {
      c.DrawText(0, r.Left, r.Top, 0, FLineColor, 0, kWrapWidth, kLineHeight, text, true);
    }
  }
  if (zoneLineDrawn)
    c.DrawText(0, Left, Top + FTextTop + 11 * FRowHeight + 5, 0, kFormWhite, kZoneNoteBack, kWrapWidth, kLineHeight,
               GBK("※(红,蓝)两区效用互斥,同区域只能择一"), false);
}

void TMarn_Form::PaintTabs() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  for (int32_t n = 1; n <= 4; ++n) {
    const TRect r = TabRect(n);
    const bool current = FTab == n;
    c.DrawText(0, r.Left, r.Top, 0, current ? kFormWhite : kFormBlue, current ? kFormRed : kFormGreen, kWrapWidth,
               kLineHeight, TabLabel(n), false);
  }
}

void TMarn_Form::PaintItemHover(Tvr_MenuHandler& Manager, int32_t HoveredRow) {
  // No row under the mouse cancels a waiting tooltip and closes the open pop-up.
  if (HoveredRow == -1) {
    FHoverRow = -1;
    FHoverPending = false;
    Manager.OpenPopup(nullptr);
  }
  // The pending flag is cleared before the tooltip opens, so one wait opens it once and not again
  // in each later frame.
  if (FHoverPending && vr_NowTime - FHoverStart > kItemHoverDelayMs) {
    FHoverPending = false;
    // The row comes from the filler's own counting: one outside the table shows nothing.
    if (FHoverRow >= 0 && FHoverRow < static_cast<int32_t>(kHoverSlots) && vr_ItemInfoForm) {
      const TItemGridItem& item = FHoverItems[static_cast<size_t>(FHoverRow)];
      vr_ItemInfoForm->ShowItem(item.ItemId, item.Value, item.Durability, Manager.FMouseX, Manager.FMouseY,
                                ItemRecordOfId(item.ItemId).Price);
    }
  }
}

// The order is the stacking order: background and texts, then lines and tabs, and the child
// controls last through the base class.
void TMarn_Form::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  int32_t hoveredRow = -1;
  PaintLines(Manager, hoveredRow);
  if (FLayoutKind == kMarnLayoutExchange) PaintTabs();
  if (FItemHover) PaintItemHover(Manager, hoveredRow);
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

// --- Picking -----------------------------------------------------------------------------

int32_t TMarn_Form::PickedLine(int32_t X, int32_t Y) const {
  // Gives the 0-based line index, or -1 for a point outside the rows.
  const int32_t row = RowAt(X, Y);
  return row < 0 ? -1 : LineOfRow(row);
}

void TMarn_Form::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  // Stays at -1 when the press hits no line or a disabled one, so an old choice is not mistaken
  // for a new one.
  FChosen = -1;
  if (FLayoutKind == kMarnLayoutExchange) {
    for (uint8_t n = 1; n <= 4; ++n) {
      if (!TabRect(n).Contains(X, Y)) continue;
      FTab = n;
      FillExchangeTab(n);
      break;
    }
  }
  // After a tab press this already tests against the rows of the newly filled tab.
  const int32_t line = PickedLine(X, Y);
  if (line < 0) return;
  // Disabled marks count only in text mode and only for the first kDisableSlots lines.
  if (FMode == kMarnTextMode && FDisableLines && line < static_cast<int32_t>(kDisableSlots) &&
      FDisabled[static_cast<size_t>(line)] != 0)
    return;
  // Callbacks get the 1-based number: line index 0 arrives as 1.
  FChosen = line + 1;
  // Without an action the choice is only recorded in FChosen and the window stays open.
  if (!OnChoose) return;
  // Closed first, so the action may fill and show the window again at once.
  if (FCloseOnChoose) CloseChoice();
  // The action may refill the window, which replaces or clears OnChoose while
  // it runs: a copy keeps the running action and what it captured alive.
  const TIdEvent choose = OnChoose;
  choose(FChosen);
}

// Works like the left button but with its own action and close flag; FChosen is shared by both
// buttons.
void TMarn_Form::RightButtonDown(TShiftState, int32_t X, int32_t Y) {
  FChosen = -1;
  const int32_t line = PickedLine(X, Y);
  if (line < 0) return;
  FChosen = line + 1;
  if (!OnRightChoose) return;
  if (FCloseOnRightChoose) CloseChoice();
  const TIdEvent choose = OnRightChoose;
  choose(FChosen);
}

// --- Exchange list ---------------------------------------------------------------------------

bool ExchangeTabHolds(uint8_t Tab, uint8_t Kind) {
  // The kinds do not overlap between tabs: 34 and 45 are left out of tab 3 because tab 4 takes
  // them. Kinds 40 to 43 and those from 48 up appear in no tab.
  switch (Tab) {
    case 1:
      return Kind < 10;
    case 2:
      return Kind >= 10 && Kind <= 17;
    case 3:
      return (Kind >= 18 && Kind <= 33) || (Kind >= 35 && Kind <= 39) || Kind == 44 || Kind == 46 || Kind == 47;
    case 4:
      return Kind == 34 || Kind == 45;
    default:
      return false;
  }
}

std::string ExchangeRowText(int32_t N, const std::string& ItemName, uint16_t Points, uint8_t Count,
                            uint16_t Remaining) {
  std::string line = FormPadRight(std::to_string(N) + "." + ItemName, 20);
  line += FormPadLeft(std::to_string(Points) + GBK("点"), 8);
  line += "/" + std::to_string(Count) + GBK("个");
  // The last column gives back the byte that a two-digit count takes: count 1 makes 20 + 8 + 4 +
  // 13 = 45 bytes, count 12 makes 20 + 8 + 5 + 12 = 45.
  line += FormPadLeft(std::to_string(Remaining), Count <= 1 ? 13 : 12);
  return line;
}

// Reads the whole payload again for each tab and keeps the records whose item kind belongs there,
// so switching tabs needs no new data. FTextPairs must already hold the payload in its first
// entry.
void TMarn_Form::FillExchangeTab(uint8_t Tab) {
  ClearLines();
  FScrollBar->ScrollToTop();
  int32_t n = 0;
  const std::string& payload = FTextPairs[0].first;
  // A cut last record is left out rather than read past the payload.
  for (size_t at = 0; at + kExchangeRecordSize <= payload.size(); at += kExchangeRecordSize) {
    const uint16_t id = WordAt(payload, at);
    const uint8_t count = static_cast<uint8_t>(payload[at + 2]);
    const uint16_t points = WordAt(payload, at + 3);
    const uint16_t remaining = WordAt(payload, at + 5);
    const Item3Record& item = ItemRecordOfId(id);
    if (!ExchangeTabHolds(Tab, item.Kind)) continue;
    // Numbers only the rows kept, so each tab counts from 1; the item id for a row is found
    // through FValues, not through this number.
    ++n;
    const std::string name = item.Name.str();
    AddLine(ExchangeRowText(n, name, points, count, remaining));
    FValueTexts.push_back(name);
    FValues.push_back(id);
    // Pushed although it is zero, so that the value lists stay in step with one another.
    FValues2.push_back(0);
    FValues3.push_back(item.FullDurability);
  }
  FScrollBar->ScrollToTop();
  FScrollBar->SetItemCount(n);
}
