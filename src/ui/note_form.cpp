/*
 * Keeps a rolling chat history in a resizable window, with item links, a scroll bar and a menu for
 * the pointed row. AddLine is the way in: Expand turns raw bytes into display text and notes each
 * link in FSpans, a wrap function finds the cut, DisplayToRaw maps it back to the raw bytes, and
 * AppendRow stores the row. FRowTexts, FRows and FRowLinks share one row index and must be shifted
 * and cleared together. Notices take another path, to the ticker and FNotices, and do not enter
 * the history. The mouse handlers act on the Tag stored with the row under the pointer.
 */
#include "ui/note_form.h"

#include <algorithm>
#include <utility>

#include "app/game_set.h"
#include "data/item_table.h"
#include "data/practice_tables.h"
#include "features/events/arena/warkind_19_form.h"
#include "features/sea/ctrl_boat.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/note_pop.h"
#include "ui/player_lists.h"
#include "ui/scroll_bar.h"
#include "ui/widget_canvas.h"
#include "ui/widget_stream.h"
#include "windows/control/control_form.h"
#include "world/scene/scene_ctrl.h"

Tvr_NoteForm* vr_NoteForm = nullptr;

namespace {

// Height the bottom-edge resize counts from: Height = kFullHeight - shrink.
constexpr int32_t kFullHeight = 378;
constexpr int32_t kEdgeStrip = 10;
constexpr int32_t kSizingCursor = -7;
// Rows after the first start with these blanks.
const std::string kContinuation = "    ";

// The bytes go through uint8_t first, because a signed char of 0x80 or more would spread its sign
// over the high byte. The caller must make sure that at + 1 is inside s.
uint16_t U16At(const std::string& s, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | (static_cast<uint8_t>(s[at + 1]) << 8));
}

std::string LinkDisplayText(uint16_t ItemId) {
  // An item id without a record still shows, as an empty pair of brackets.
  const Item3Record* r = FindItemRecord(ItemId);
  std::string name = r ? r->Name.str() : std::string();
  return GBK("【") + name + GBK("】");
}

// These kinds wrap at the full Columns(); the others wrap four columns earlier.
bool IsLinkedKind(int32_t Kind) {
  return Kind <= 9 || Kind == 13;
}

}  // namespace

// Returns how many bytes fit in Limit without splitting a double-byte character, or 0 for no cut.
// With Limit 5, "ab" followed by two double-byte characters is cut at 4. A double-byte character
// at the start with Limit 1 also gives 0, which the callers treat as text that fits.
int32_t NoteWrapCut(std::string_view Text, int32_t Limit) {
  if (Limit <= 0 || static_cast<int32_t>(Text.size()) <= Limit) return 0;
  int32_t i = 0;
  while (i < Limit) {
    if (static_cast<uint8_t>(Text[static_cast<size_t>(i)]) >= 0x80) {
      if (i + 2 > Limit) return i;  // the double-byte character would be split
      i += 2;
    } else {
      ++i;
    }
  }
  return Limit;
}

// ---------------------------------------------------------------------------
// Creation

Tvr_NoteForm::Tvr_NoteForm() : Tvr_NoteView(20) {
  SetBorder(8);
  SetBounds(0, 64, 280, 368);
  FRowTexts.reserve(kCapacity);
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  FBackPicture = canvas.PictureId("add015");
  FTrackPicture = canvas.PictureId("scr004");

  auto makeButton = [&](const char* picture, int32_t x, int32_t y, auto onClick) {
    auto* b = new Tvr_Button(this);
    b->SetBounds(x, y, 12, 12);
    b->Picture = canvas.PictureId(picture);
    b->OnClick = onClick;
    return b;
  };
  FModeButton = makeButton("scr009", 0, 4, [this] { CycleDisplayMode(); });
  FClearButton = makeButton("scr009", 0, -23, [this] { ClearClick(); });
  FUpButton = makeButton("scr007", 0, 20, [this] { ScrollUp(); });
  // The distances from the bottom, 32 here and 46 for the thumb, are repeated in ApplyHeight and
  // must stay equal to those there.
  FDownButton = makeButton("scr008", 0, Height - 32, [this] { ScrollDown(); });
  FThumb = new Tvr_ScrollButton(this);
  FThumb->SetBounds(1, 36, 10, 10);
  FThumb->Picture = canvas.PictureId("scr005");
  FThumb->Axis = 1;
  FThumb->SetMinPos(36);
  FThumb->SetMaxPos(Height - 46);
  FThumb->OnMove = [this] { ThumbMoved(); };

  // At height 368 this shares 324 pixels among rows of FCharHeight + 1; a partial row at the
  // bottom is not counted.
  FVisibleRows = (Height - 44) / (FCharHeight + 1);

  FNotePop = new TMarn_NotePop();
  if (MenuHandler) MenuHandler->RegisterForm(FNotePop);
}

Tvr_NoteForm::~Tvr_NoteForm() {
  // The popup belongs to this form. It is unregistered before it is deleted, so the menu handler
  // is not left with a dead pointer.
  if (MenuHandler) MenuHandler->UnregisterForm(FNotePop);
  delete FNotePop;
  if (vr_NoteForm == this) vr_NoteForm = nullptr;
}

void Tvr_NoteForm::ShowNotice(const std::string& text, int32_t colourIndex) {
  FNotices.push_back({text, colourIndex});
  if (FNotices.size() > kKeptNotices) FNotices.pop_front();
  // Dragging the top edge changes Top, so the ticker gets the current place with each notice.
  FTicker.SetGeometry(Left, Top, Width);
  FTicker.ShowNotice(text, colourIndex);
}

void Tvr_NoteForm::FriendOnlineNotice(int32_t PlayerId, int32_t Online) {
  // Only friends speak here; the game's own characters and strangers stay quiet.
  const std::string text = player_lists::FriendOnlineText(PlayerId, Online);
  if (!text.empty()) ShowNotice(text, 0);
}

// ---------------------------------------------------------------------------
// Item links

bool Tvr_NoteForm::HasItemLink(const TNoteItemLink& Link) const {
  // The count is clamped before it is used as a bound, so a bad value cannot lead past the end of
  // FRegLinks.
  int32_t n = std::clamp(FRegLinkCount, 0, kMaxRegisteredLinks);
  for (int32_t i = 0; i < n; ++i)
    if (FRegLinks[static_cast<size_t>(i)] == Link) return true;
  return false;
}

// One pass over the raw text: every complete link (a zero byte with its
// 5 bytes) becomes its bracketed item name, or nothing when it is filtered
// out. The scan works on the raw bytes, so a zero byte inside an item name is
// never taken for another link, and a zero byte too close to the end to
// carry a link is left in the text as it is.
bool Tvr_NoteForm::Expand(const std::string& Text, bool FilterLinks, std::string& Display, bool FillTable) {
  Display.clear();
  FSpans.clear();
  int32_t shown = 0;
  std::array<TNoteLinkExpansion, kMaxMessageLinks> table{};
  size_t i = 0;
  while (i < Text.size()) {
    size_t z = Text.find('\0', i);
    if (z == std::string::npos) {
      Display.append(Text, i, std::string::npos);
      break;
    }
    Display.append(Text, i, z - i);
    if (Text.size() - z < static_cast<size_t>(kLinkBytes)) {
      Display.append(Text, z, std::string::npos);
      break;
    }
    TNoteItemLink link{U16At(Text, z + 1), U16At(Text, z + 3), static_cast<uint8_t>(Text[z + 5])};
    std::string text;
    if (!FilterLinks || HasItemLink(link)) {
      // One shown link too many fails the whole text. FExpansion keeps its former contents,
      // because the table is moved there at the end, but Display and FSpans are left partly filled
      // and must not be used.
      if (shown == kMaxMessageLinks) return false;
      text = LinkDisplayText(link.ItemId);
      table[static_cast<size_t>(shown)] = TNoteLinkExpansion{
          text, link.ItemId, link.Value, static_cast<uint16_t>(Display.size()), static_cast<uint16_t>(z)};
      ++shown;
    }
    // A filtered-out link gets a span too, with display length 0: its raw bytes still have to be
    // counted when a cut is mapped back.
    FSpans.push_back(
        LinkSpan{static_cast<int32_t>(Display.size()), static_cast<int32_t>(text.size()), static_cast<int32_t>(z)});
    Display += text;
    i = z + kLinkBytes;
  }
  if (FillTable) {
    FExpansion = std::move(table);
    FExpansionCount = shown;
  }
  return true;
}

bool Tvr_NoteForm::ExpandItemLinks(const std::string& Text, bool FilterLinks, std::string& Display) {
  return Expand(Text, FilterLinks, Display, true);
}

std::string Tvr_NoteForm::ExpandItemLinks(const std::string& Text, bool FilterLinks) {
  std::string display;
  // Failure and empty text both give an empty string here; a caller that must tell them apart
  // needs the bool overload.
  if (!Expand(Text, FilterLinks, display, true)) return std::string();
  return display;
}

std::string Tvr_NoteForm::ExpandRowLinks(const std::string& RawRow, bool FilterLinks,
                                         std::array<rItemFocus, kMaxRowLinks>& Links) {
  Links = {};
  std::string display;
  int32_t shown = 0;
  size_t i = 0;
  while (i < RawRow.size()) {
    size_t z = RawRow.find('\0', i);
    if (z == std::string::npos) {
      display.append(RawRow, i, std::string::npos);
      break;
    }
    display.append(RawRow, i, z - i);
    if (RawRow.size() - z < static_cast<size_t>(kLinkBytes)) {
      display.append(RawRow, z, std::string::npos);
      break;
    }
    TNoteItemLink link{U16At(RawRow, z + 1), U16At(RawRow, z + 3), static_cast<uint8_t>(RawRow[z + 5])};
    if (!FilterLinks || HasItemLink(link)) {
      std::string text = LinkDisplayText(link.ItemId);
      // Beyond the row's four link slots the name still shows, only as
      // plain row text without a tooltip.
      if (shown < kMaxRowLinks) {
        // The last field is the name's byte offset in the row times 8: a link right after the four
        // leading blanks gets 32.
        Links[static_cast<size_t>(shown)] =
            rItemFocus{text, link.ItemId, link.Value, link.Durability, static_cast<uint16_t>(display.size() * 8)};
        ++shown;
      }
      display += text;
    }
    i = z + kLinkBytes;
  }
  return display;
}

// ---------------------------------------------------------------------------
// Wrapping

// Maps a cut in the display text back to the raw text. A cut inside a link
// moves the whole link to the next row, unless nothing but the row's leading
// blanks would stay behind: then the link ends the row instead, however far
// it reaches, since moving it again would never end.
int32_t Tvr_NoteForm::DisplayToRaw(int32_t Cut, int32_t RawLength, int32_t Lead) const {
  // Every link wholly before the cut swaps its display length for its raw length. Take raw "ab", a
  // 6-byte link shown as 10 bytes, then "cdef": cut 14 becomes 14 + 6 - 10 = 10, which keeps "cd"
  // on the row. Cut 7 falls inside the link and gives 2, so the link moves down whole. Spans are
  // in text order, so the loop stops at the first one not passed. A result of 0 means that nothing
  // is left for another row.
  int32_t raw = Cut;
  for (const LinkSpan& s : FSpans) {
    if (Cut > s.DisplayPos && Cut < s.DisplayPos + s.DisplayLen) {
      if (s.RawPos > Lead) return s.RawPos;
      int32_t after = s.RawPos + kLinkBytes;
      return after >= RawLength ? 0 : after;
    }
    if (s.DisplayPos < Cut && s.DisplayPos + s.DisplayLen <= Cut)
      raw += kLinkBytes - s.DisplayLen;
    else
      break;
  }
  return raw >= RawLength ? 0 : raw;
}

int32_t Tvr_NoteForm::WrapPosLinked(const std::string& Display) const {
  int32_t cut = NoteWrapCut(Display, Columns());
  if (cut == 0) return 0;
  // The raw length is worked out from the display length and the spans, so FSpans must come from
  // the same Expand call that made Display.
  int32_t rawLength = static_cast<int32_t>(Display.size());
  for (const LinkSpan& s : FSpans) rawLength += kLinkBytes - s.DisplayLen;
  return DisplayToRaw(cut, rawLength, FWrapLead);
}

int32_t Tvr_NoteForm::WrapPosPlain(const std::string& Raw) const {
  // Used when there are no spans, where raw and display text are the same and the cut needs no
  // mapping.
  return NoteWrapCut(Raw, Columns() - 4);
}

int32_t Tvr_NoteForm::WrapPosPlainLinked(const std::string& Display) const {
  // Same narrower width as WrapPosPlain, so rows of one kind break alike with or without links.
  int32_t cut = NoteWrapCut(Display, Columns() - 4);
  if (cut == 0) return 0;
  int32_t rawLength = static_cast<int32_t>(Display.size());
  for (const LinkSpan& s : FSpans) rawLength += kLinkBytes - s.DisplayLen;
  return DisplayToRaw(cut, rawLength, FWrapLead);
}

// ---------------------------------------------------------------------------
// History

void Tvr_NoteForm::AddLine(const std::string& Text, int32_t Kind, int32_t Tag, bool FilterLinks) {
  // Callers stay within the colour tables; anything else is drawn as kind 0.
  if (Kind < 0 || Kind >= kKindCount) Kind = 0;
  // Taken before rows are added; the last line of the method needs the old count to tell whether
  // the view stood at the end.
  const int32_t before = FRowCount;
  std::string display;
  FWrapLead = 0;
  // A text with too many links is dropped whole, before the history is touched.
  if (!ExpandItemLinks(Text, FilterLinks, display)) return;

  if (FMessageCount >= kCapacity) {
    std::move(FMessages.begin() + 1, FMessages.end(), FMessages.begin());
    // The oldest message has just been shifted out, so the rows' indexes follow by one. Rows
    // already at 0 stay there.
    for (int32_t r = 0; r < FRowCount; ++r)
      if (FRows[static_cast<size_t>(r)].MessageIndex > 0) --FRows[static_cast<size_t>(r)].MessageIndex;
  } else {
    ++FMessageCount;
  }
  // Rows are built from the full Text below, not from this shortened copy.
  FMessages[static_cast<size_t>(FMessageCount - 1)] = CutToWidth(display, kMessageBytes);

  // Kind 9 rows carry no player, so a double click on them does nothing.
  int32_t tag = Kind == 9 ? -1 : Tag;
  const bool linked = IsLinkedKind(Kind);
  std::string raw = Text;
  // Each pass stores one row and puts four blanks before the rest. If Columns() is 40, a plain
  // kind has 36: 80 bytes give a row of 36, then 4 + 32, then 4 + 12. The width must exceed the
  // blanks, or the rest would not shrink. An empty Text counts as a message but adds no row.
  while (!raw.empty()) {
    int32_t cut;
    if (linked)
      cut = WrapPosLinked(display);
    else if (FSpans.empty())
      cut = WrapPosPlain(raw);
    else
      cut = WrapPosPlainLinked(display);
    // The table describes text still being wrapped; clearing it before each row leaves nothing in
    // it once the line is finished.
    FExpansion = {};
    FExpansionCount = 0;
    if (cut == 0) {
      AppendRow(raw, static_cast<uint8_t>(Kind), FilterLinks, tag);
      break;
    }
    AppendRow(raw.substr(0, static_cast<size_t>(cut)), static_cast<uint8_t>(Kind), FilterLinks, tag);
    raw = kContinuation + raw.substr(static_cast<size_t>(cut));
    FWrapLead = static_cast<int32_t>(kContinuation.size());
    Expand(raw, FilterLinks, display, true);  // fewer links than the whole: cannot fail
    // Only the first row keeps the player's id; continuation rows get -1.
    tag = -1;
  }
  FWrapLead = 0;

  // Follows new text only when the view reached the old end. With 30 rows before and 20 visible,
  // top row 10 scrolls on, while top row 5 stays put for a player reading back.
  if (FTopRow + FVisibleRows >= before) ScrollToEnd();
}

void Tvr_NoteForm::AppendRow(const std::string& RawRow, uint8_t Kind, bool FilterLinks, int32_t RowTag) {
  // When full, the oldest row leaves all three containers. The freed link slot is cleared, and the
  // last record is overwritten below.
  if (FRowCount >= kCapacity) {
    FRowTexts.erase(FRowTexts.begin());
    std::move(FRows.begin() + 1, FRows.end(), FRows.begin());
    std::move(FRowLinks.begin() + 1, FRowLinks.end(), FRowLinks.begin());
    FRowLinks.back() = {};
  } else {
    ++FRowCount;
  }
  const size_t last = static_cast<size_t>(FRowCount - 1);
  FRowTexts.push_back(ExpandRowLinks(RawRow, FilterLinks, FRowLinks[last]));
  FRows[last] = TNoteRowRecord{Kind, RowTag, FMessageCount - 1};
}

void Tvr_NoteForm::ClearHistory() {
  FRowCount = 0;
  FRowTexts.clear();
  FTopRow = 0;
  // The thumb has to go back along with FTopRow, or it would show a place that no longer exists.
  if (FThumb) FThumb->Top = FThumb->MinPos;
  FRows = {};
  FRowLinks = {};
  FExpansion = {};
  FExpansionCount = 0;
  FMessages = {};
  FMessageCount = 0;
  FLinkHovered = 0;
}

void Tvr_NoteForm::ClearClick() {
  ClearHistory();
  // The notice goes to the ticker, so the history stays empty after clearing.
  ShowNotice(GBK("荧幕对话清除"), 0);
}

// ---------------------------------------------------------------------------
// Modes, resizing and the mouse

void Tvr_NoteForm::CycleDisplayMode() {
  if (vr_SceneCtrl && vr_SceneCtrl->FSceneKind == 2) {
    // No framed mode on the battlefield: it would hide the fight.
    FDisplayMode = FDisplayMode == 1 ? 3 : 1;
    return;
  }
  // Steps 1, 2, 3 and back to 1; the frame belongs to mode 2 alone.
  FDisplayMode = FDisplayMode >= 3 ? 1 : static_cast<uint8_t>(FDisplayMode + 1);
  FFramed = FDisplayMode == 2 ? 1 : 0;
}

int32_t Tvr_NoteForm::GetCursorKind() {
  if (MenuHandler) {
    const int32_t y = MenuHandler->FMouseY;
    // These are the same two strips that LeftButtonDown tests; change them together, or the cursor
    // would promise a drag that does not start.
    if ((y >= Top && y < Top + kEdgeStrip) || (y >= Top + Height - kEdgeStrip && y < Top + Height))
      return kSizingCursor;
  }
  return CursorKind;
}

void Tvr_NoteForm::LeftButtonDown(TShiftState, int32_t, int32_t Y) {
  if (Y >= Top && Y < Top + kEdgeStrip) {
    // FEdge tells CapturedMouseMove which edge moves: 1 is the top, 2 the bottom.
    FEdge = 1;
    FResizing = 1;
  } else if (Y >= Top + Height - kEdgeStrip && Y < Top + Height) {
    FEdge = 2;
    FResizing = 1;
  }
}

void Tvr_NoteForm::LeftButtonUp(TShiftState, int32_t, int32_t) {
  if (!FResizing) return;
  if (vr_Cursor) vr_Cursor->SetDragging(0);
  FResizing = 0;
}

void Tvr_NoteForm::CapturedMouseMove(TShiftState, int32_t, int32_t Y) {
  if (!FResizing) return;
  if (FEdge == 1) {
    // Height becomes 442 - Y, from 368 at Y 74 down to 100 at Y 342. A position outside is
    // ignored, not clamped, so the last accepted size stays.
    if (Y < 74 || Y > 342) return;
    FShrink = Y - 64;
    Top = Y;
  } else {
    // Height becomes Y - Top + 10, so this edge gives 110 to 368.
    if (Y < Top + 100 || Y > Top + 358) return;
    FShrink = Top + 368 - Y;
  }
  ApplyHeight(kFullHeight - FShrink);
}

// Row count, down button and thumb range all depend on Height, so a change of height has to come
// through here.
void Tvr_NoteForm::ApplyHeight(int32_t NewHeight) {
  Height = NewHeight;
  FVisibleRows = (Height - 44) / (FCharHeight + 1);
  if (FDownButton) FDownButton->SetBounds(FDownButton->Left, Height - 32, FDownButton->Width, FDownButton->Height);
  if (FThumb) FThumb->SetMaxPos(Height - 46);
  UpdateThumb();
}

void Tvr_NoteForm::LoadFromStream(Tvr_WidgetStream& Stream) {
  // The layout file is the player's: a height the edges could not give is
  // brought back within their limits.
  int32_t h = std::clamp(Stream.ReadI32(), 100, 368);
  // FShrink is set along with the height so that Height = kFullHeight - FShrink holds after
  // loading as well.
  FShrink = kFullHeight - h;
  ApplyHeight(h);
}

void Tvr_NoteForm::SaveToStream(Tvr_WidgetStream& Stream) {
  // LoadFromStream reads back exactly this one value; both must change together.
  Stream.WriteI32(Height);
}

void Tvr_NoteForm::MouseEnter() {
  if (!FTipArmed) {
    FTipArmed = 1;
    FInside = 1;
  }
}

void Tvr_NoteForm::MouseLeave() {
  FLinkHovered = 0;
  FTipArmed = 0;
  FInside = 0;
  // The popup is left alone once the context menu was asked for, since the mouse has to leave the
  // window to reach it.
  if (!FContextOpened && MenuHandler) MenuHandler->OpenPopup(nullptr);
}

namespace {
bool ContestMode() {
  return vr_Commute && vr_Commute->FAltServerMode;
}
}  // namespace

void Tvr_NoteForm::DblClick() {
  if (ContestMode()) return;
  int32_t row = HistoryRowAtMouse();
  if (row < 0 || FTopRow + row >= FRowCount) return;
  int32_t tag = FRows[static_cast<size_t>(FTopRow + row)].Tag;
  // Continuation rows, kind 9 rows and rows with tag 0 have no one to whisper to.
  if (tag < 1) return;
  // The whisper partner goes to the chat line the player sees: the ship's,
  // the arena HUD's while the bar is hidden, else the bar's.
  const bool barVisible = vr_ControlForm && vr_ControlForm->Visible;
  if (vr_CtrlBoat && vr_CtrlBoat->Visible)
    vr_CtrlBoat->SetTalkTarget(tag);
  else if (vr_Warkind19Form && vr_Warkind19Form->Visible && !barVisible)
    vr_Warkind19Form->SetTalkTarget(tag);
  else if (barVisible)
    vr_ControlForm->SetTalkTarget(tag);
}

void Tvr_NoteForm::RightButtonDown(TShiftState, int32_t X, int32_t Y) {
  if (ContestMode()) return;
  int32_t row = HistoryRowAtMouse();
  if (row >= 0 && FTopRow + row < FRowCount) {
    // The target is set before the popup opens. A click off the rows leaves the former target as
    // it was and opens no menu.
    FTargetRow = FTopRow + row;
    FTargetId = FRows[static_cast<size_t>(FTargetRow)].Tag;
    if (FNotePop) FNotePop->PopupAt(X, Y - 20);
  }
  FContextOpened = 1;
}

int32_t Tvr_NoteForm::HistoryRowAtMouse() const {
  const int32_t slot = RowAtMouse();
  if (slot < 0 || SystemNoticesOn()) return slot;
  // The rows below a hidden kind-12 row move up into its place, so the row
  // the player points at lies further down the history.
  const int32_t shown = std::min(FRowCount - FTopRow, FVisibleRows);
  int32_t drawn = 0;
  // Counts drawn rows until the slot is reached. With kinds 1, 12, 3 from the top row, slot 1 is
  // the third row, so 2 is returned. The result is relative to FTopRow.
  for (int32_t i = 0; i < shown; ++i) {
    if (FRows[static_cast<size_t>(FTopRow + i)].Kind == 12) continue;
    if (drawn == slot) return i;
    ++drawn;
  }
  return -1;
}

bool Tvr_NoteForm::SystemNoticesOn() const {
  // Without game settings the notices count as on, so rows and slots match one to one.
  return !vr_GameSet || vr_GameSet->Special(TSpecialOption::MessageSwitch) != 0;
}

// ---------------------------------------------------------------------------
// Colours

namespace {
// For kinds with a channel slot these are fallbacks, read only while there are no game settings.
constexpr std::array<uint16_t, 16> kTextColors = {0x07EB, 0x07FE, 0xFFE0, 0x07D2, 0x9FE0, 0xFE04, 0xF01F, 0x07E0,
                                                  0xF816, 0xF800, 0xFFE0, 0x07E0, 0x07FF, 0xFFE0, 0xFFE0, 0xC08B};
constexpr std::array<uint16_t, 16> kBandColors = {0x07EB, 0x07FE, 0xFFE0, 0x07D2, 0x9FE0, 0xFE04, 0xF01F, 0x07E0,
                                                  0xF816, 0xF800, 0xF800, 0x001F, 0xF800, 0xFFE0, 0x001F, 0xC08B};
// Chat channel whose colour each kind takes (rumours share the friends'),
// -1 for kinds with a fixed colour.
constexpr std::array<int8_t, 17> kChannelSlot = {-1, 0, -1, 1, 3, 4, 5, 2, -1, 6, -1, -1, -1, 6, -1, 7, -1};

size_t TableEntry(int32_t Kind) {
  if (Kind < 0 || Kind > 16) return 0;
  // The colour tables end at index 15, so kind 16 borrows entry 11; kinds out of range take entry
  // 0.
  return Kind == 16 ? 11 : static_cast<size_t>(Kind);
}
}  // namespace

uint16_t Tvr_NoteForm::KindColor(int32_t Kind) {
  if (Kind < 0 || Kind > 16) return 0;
  int8_t slot = kChannelSlot[static_cast<size_t>(Kind)];
  // 0 stands for no channel colour here and cannot be told from a channel set to 0.
  if (slot < 0 || !vr_GameSet) return 0;
  return vr_GameSet->ChannelColor(slot);
}

uint16_t Tvr_NoteForm::TextColorOf(int32_t Kind) {
  // The slot is tested beforehand because KindColor's 0 is ambiguous; a channel colour of 0 is
  // thus still used.
  if (Kind >= 0 && Kind <= 16 && kChannelSlot[static_cast<size_t>(Kind)] >= 0 && vr_GameSet) return KindColor(Kind);
  return kTextColors[TableEntry(Kind)];
}

uint16_t Tvr_NoteForm::BandColorOf(int32_t Kind) {
  // Bands ignore the player's channel colours and come from the fixed table.
  return kBandColors[TableEntry(Kind)];
}

uint8_t Tvr_NoteForm::PracticeItemProfession(uint16_t Code) {
  return PracticeBookSkill(Code);
}
