/*
 * Keeps a wrapped message history in a small window attached to the bottom of the screen, and
 * draws it. AddLine cuts a text into rows, and AppendRow stores each row's text in FRowTexts and
 * its kind and tag at the same index of FRows; DrawHistory reads them back from FTopRow on and
 * picks the colours by kind. Dragging the top edge and loading a stored height both end in
 * ApplyTop, which keeps everything that depends on the height in step. Notices go through FTicker
 * instead and do not enter the history.
 */
#include "ui/note_form2.h"

#include <algorithm>

#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/scroll_bar.h"
#include "ui/widget_canvas.h"
#include "ui/widget_stream.h"
#include "windows/control/control_form.h"

Tvr_NoteForm2* vr_NoteForm2 = nullptr;

namespace {

constexpr int32_t kScreenBottom = 600;
constexpr int32_t kTrackX = 779;
const std::string kLog2Continuation = "    ";

// Kinds 0..16 (no caller uses them here) and the announcement kinds 21..28.
constexpr std::array<uint16_t, 17> kLog2TextColors = {0x07EB, 0x07FE, 0xFFE0, 0x07D2, 0x9FE0, 0xFE04,
                                                      0xF01F, 0x07E0, 0xF816, 0xF800, 0xFFE0, 0x07E0,
                                                      0x07FF, 0xFFE0, 0xFFE0, 0xFFFF, 0x07FE};
constexpr std::array<uint16_t, 17> kLog2BandColors = {0x07EB, 0x07FE, 0xFFE0, 0x07D2, 0x9FE0, 0xFE04,
                                                      0xF01F, 0x07E0, 0xF816, 0xF800, 0xF800, 0x001F,
                                                      0xF800, 0xFFE0, 0x001F, 0x07FE, 0x001F};
// Indexed by kind minus 21, so kind 21 takes entry 0 and kind 28 entry 7. A further announcement
// kind needs an entry in both tables and a wider range in IsAnnouncement.
constexpr std::array<uint16_t, 8> kAnnounceText = {0x07E0, 0xFFE0, 0xFFFF, 0xF800, 0x0418, 0x07E0, 0xFC00, 0x87FF};
constexpr std::array<uint16_t, 8> kAnnounceBand = {0x001F, 0, 0, 0, 0, 0, 0, 0};

bool IsAnnouncement(int32_t Kind) {
  return Kind >= 21 && Kind <= 28;
}

bool KnownKind(int32_t Kind) {
  return (Kind >= 0 && Kind <= 16) || IsAnnouncement(Kind);
}

}  // namespace

// The bounds come before the buttons because the down button and the thumb's range are worked out
// from Height: at 108 the button sits at y 76 and the thumb runs from 36 to 62. ApplyTop repeats
// these offsets, so a change here must be made there as well.
Tvr_NoteForm2::Tvr_NoteForm2() : Tvr_NoteView(4) {
  SetBorder(8);
  SetBounds(548, 492, 252, 108);
  FRowTexts.reserve(kCapacity);
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  FBackPicture = canvas.PictureId("yu005");
  FTrackPicture = canvas.PictureId("scr004");
  auto makeButton = [&](const char* picture, int32_t x, int32_t y, auto onClick) {
    auto* b = new Tvr_Button(this);
    b->SetBounds(x, y, 12, 12);
    b->Picture = canvas.PictureId(picture);
    b->OnClick = onClick;
    return b;
  };
  FClearButton = makeButton("scr009", 230, 6, [this] { ClearClick(); });
  FUpButton = makeButton("scr007", 230, 20, [this] { ScrollUp(); });
  FDownButton = makeButton("scr008", 230, Height - 32, [this] { ScrollDown(); });
  FThumb = new Tvr_ScrollButton(this);
  FThumb->SetBounds(230, 36, 10, 10);
  FThumb->Picture = canvas.PictureId("scr005");
  FThumb->Axis = 1;
  FThumb->SetMinPos(36);
  FThumb->SetMaxPos(Height - 46);
  FThumb->OnMove = [this] { ThumbMoved(); };
  FVisibleRows = (Height - 44) / (FCharHeight + 1);
}

Tvr_NoteForm2::~Tvr_NoteForm2() {
  // The global is cleared only while it points here, so destroying one log cannot drop the pointer
  // to another.
  if (vr_NoteForm2 == this) vr_NoteForm2 = nullptr;
}

uint16_t Tvr_NoteForm2::TextColorOf(int32_t Kind) {
  if (IsAnnouncement(Kind)) return kAnnounceText[static_cast<size_t>(Kind - 21)];
  return kLog2TextColors[Kind >= 0 && Kind <= 16 ? static_cast<size_t>(Kind) : 0];
}

uint16_t Tvr_NoteForm2::BandColorOf(int32_t Kind) {
  if (IsAnnouncement(Kind)) return kAnnounceBand[static_cast<size_t>(Kind - 21)];
  return kLog2BandColors[Kind >= 0 && Kind <= 16 ? static_cast<size_t>(Kind) : 0];
}

// ---------------------------------------------------------------------------
// History

int32_t Tvr_NoteForm2::WrapPos(const std::string& Raw) const {
  return NoteWrapCut(Raw, Columns());
}

int32_t Tvr_NoteForm2::WrapPosPlain(const std::string& Raw) const {
  return NoteWrapCut(Raw, Columns() - 4);
}

// Cuts rows off the front until the rest fits, which a cut of 0 signals; an empty text adds
// nothing. Each cut must be longer than the four blanks put back in front, or the rest would not
// get shorter. Kinds above 9, announcements included, wrap four columns earlier. Only the first
// row carries the tag, and for kind 9 not even that one.
void Tvr_NoteForm2::AddLine(const std::string& Text, int32_t Kind, int32_t Tag) {
  if (!KnownKind(Kind)) Kind = 0;
  const int32_t before = FRowCount;
  int32_t tag = Kind == 9 ? -1 : Tag;
  std::string raw = Text;
  while (!raw.empty()) {
    const int32_t cut = Kind > 9 ? WrapPosPlain(raw) : WrapPos(raw);
    if (cut == 0) {
      AppendRow(raw, static_cast<uint8_t>(Kind), tag);
      break;
    }
    AppendRow(raw.substr(0, static_cast<size_t>(cut)), static_cast<uint8_t>(Kind), tag);
    raw = kLog2Continuation + raw.substr(static_cast<size_t>(cut));
    tag = -1;
  }
  // Follows the new rows only when the view reached the last row before the add, so a player who
  // has scrolled up is not pulled down. With 10 rows and 4 visible, a top row of 6 follows and 5
  // does not.
  if (FTopRow + FVisibleRows >= before) ScrollToEnd();
}

// At 100 rows the oldest is dropped and the count stays at 100, so the new record overwrites the
// last slot. Texts and records must shift together, or rows would take their neighbour's kind and
// tag.
void Tvr_NoteForm2::AppendRow(const std::string& Row, uint8_t Kind, int32_t Tag) {
  if (FRowCount >= kCapacity) {
    FRowTexts.erase(FRowTexts.begin());
    std::move(FRows.begin() + 1, FRows.end(), FRows.begin());
  } else {
    ++FRowCount;
  }
  FRowTexts.push_back(Row);
  FRows[static_cast<size_t>(FRowCount - 1)] = RowRecord{Kind, Tag};
}

void Tvr_NoteForm2::ClearHistory() {
  FRowCount = 0;
  FRowTexts.clear();
  FRows = {};
  FTopRow = 0;
  if (FThumb) FThumb->Top = FThumb->MinPos;
}

void Tvr_NoteForm2::ClearClick() {
  ClearHistory();
  ShowNotice(GBK("荧幕对话清除"), 0);
}

// ---------------------------------------------------------------------------
// Resizing by the top edge

int32_t Tvr_NoteForm2::GetCursorKind() {
  if (MenuHandler) {
    const int32_t y = MenuHandler->FMouseY;
    if ((y >= Top && y < Top + 10) || (y >= Top + Height - 10 && y < Top + Height)) return -7;
  }
  return CursorKind;
}

void Tvr_NoteForm2::LeftButtonDown(TShiftState, int32_t, int32_t Y) {
  if (Y >= Top && Y < Top + 10) FResizing = 1;
}

void Tvr_NoteForm2::LeftButtonUp(TShiftState, int32_t, int32_t) {
  if (!FResizing) return;
  if (vr_Cursor) vr_Cursor->SetDragging(0);
  FResizing = 0;
}

void Tvr_NoteForm2::CapturedMouseMove(TShiftState, int32_t, int32_t Y) {
  if (!FResizing) return;
  // Positions outside 402 to 492 are ignored, not clamped, so the edge stays where the last
  // accepted move left it. The heights this gives, 108 to 198, are the range LoadFromStream
  // allows.
  if (Y > 492 || Y <= 401) return;
  // The control bar's two log buttons ride on the top edge.
  if (vr_ControlForm) vr_ControlForm->PlaceLogButtons(Y);
  ApplyTop(Y);
}

// The bottom edge is fixed, so the height follows from the top: a top of 450 gives 150. The down
// button and the thumb's lower limit hang on the height and must move; the other buttons keep
// their offsets from the top.
void Tvr_NoteForm2::ApplyTop(int32_t NewTop) {
  Top = NewTop;
  Height = kScreenBottom - NewTop;
  FVisibleRows = (Height - 44) / (FCharHeight + 1);
  if (FDownButton) FDownButton->SetBounds(FDownButton->Left, Height - 32, FDownButton->Width, FDownButton->Height);
  if (FThumb) FThumb->SetMaxPos(Height - 46);
  UpdateThumb();
}

void Tvr_NoteForm2::LoadFromStream(Tvr_WidgetStream& Stream) {
  // A stored height outside what the top edge can give is brought back
  // within it; the bottom edge stays at the screen's bottom.
  const int32_t h = std::clamp(Stream.ReadI32(), 108, 198);
  ApplyTop(kScreenBottom - h);
}

void Tvr_NoteForm2::SaveToStream(Tvr_WidgetStream& Stream) {
  Stream.WriteI32(Height);
}

// ---------------------------------------------------------------------------
// Ticker

void Tvr_NoteForm2::ShowNotice(const std::string& Text, int32_t ColourIndex) {
  FTicker.SetGeometry(Left, Top, Width);
  FTicker.ShowNotice(Text, ColourIndex);
}

void Tvr_NoteForm2::DrawTicker() {
  FTicker.SetGeometry(Left, Top, Width);
  FTicker.DrawTicker(true);
}

// ---------------------------------------------------------------------------
// Drawing

void Tvr_NoteForm2::DrawHistory() {
  const int32_t shown = std::min(FRowCount - FTopRow, FVisibleRows);
  if (shown <= 0) return;
  Tvr_WidgetCanvas& c = WidgetCanvas();
  const int32_t hovered = RowAtMouse();
  const int32_t x0 = Left + 20;
  int32_t y = Top + 32;
  for (int32_t i = 0; i < shown; ++i) {
    const int32_t t = FTopRow + i;
    const int32_t k = FRows[static_cast<size_t>(t)].Kind;
    const std::string& row = FRowTexts[static_cast<size_t>(t)];
    auto text = [&](uint8_t style, uint16_t fore, uint16_t back, bool transparent) {
      c.DrawText(0, x0, y, style, fore, back, Width, kRowPitch, row, transparent);
    };
    // Announcements are tested first, so neither the display mode nor the mouse changes how they
    // are drawn.
    if (IsAnnouncement(k)) {
      text(k == 21 ? 1 : 0, TextColorOf(k), BandColorOf(k), false);
    } else if (FFramed && i == hovered) {
      if (FDisplayMode != 3) {
        if (k == 14)
          text(0, 0x001F, 0xFFE0, false);
        else
          text(0, BandColorOf(k), BackColor, false);
      }
    } else if (FDisplayMode != 3 || FFramed) {
      if (k == 14)
        text(1, TextColorOf(k), BandColorOf(k), false);
      else
        text(0, TextColorOf(k), 0, true);
    }
    y += kRowPitch;
  }
}

void Tvr_NoteForm2::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  if (FFramed) {
    // The whole picture goes at y 492 and its upper 98 pixel rows again at the current top. With
    // the top at its highest, 402, that strip ends at 500 and still overlaps the lower piece, so
    // no gap opens.
    c.DrawPicture(FBackPicture, Left, 492, true);
    c.DrawPictureRect(FBackPicture, Left, Top, TRect{0, 0, Width, 98}, true);
  }
  c.DrawPictureRect(FTrackPicture, kTrackX, Top + 44, TRect{0, 0, 10, Height - 80}, true);
  c.DrawPictureRect(FTrackPicture, kTrackX, Top + Height - 36, TRect{0, 288, 10, 296}, true);
  if (FFramed) DrawTicker();
  if (FHistoryShown) DrawHistory();
}

void Tvr_NoteForm2::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  if (FFramed && MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
  WidgetCanvas().DrawText(0, kTrackX, Top + 11, 0, 0x528A, 0, 16, 16, "c", true);
}
