#pragma once
// The message log of the game screen: the place where every subsystem
// reports to the player.
//
// Two outputs: the notice ticker, one line at the top on which short notices
// scroll from right to left (ShowNotice; stepped and drawn by the ticker code
// through PaintTicker), and the history, up to 200 pre-wrapped rows of chat
// and system lines (AddLine). Each history row has a kind that picks its
// colours and drawing style; item links inside chat lines show as the item's
// name in brackets and show the item tooltip when the mouse rests on them.
//
// The log sits at the top left of the screen, can be shown in three display
// modes, resized by dragging its top or bottom edge, scrolled with two
// buttons and a thumb, and cleared. Main thread only.
#include <array>
#include <concepts>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "ui/form.h"
#include "ui/note_ticker.h"
#include "ui/note_view.h"

class Tvr_Button;
class Tvr_ScrollButton;
class TMarn_NotePop;

// An item link as chat text carries it after its zero byte.
struct TNoteItemLink {
  uint16_t ItemId = 0;
  uint16_t Value = 0;
  uint8_t Durability = 0;
  bool operator==(const TNoteItemLink&) const = default;
};

// A link shown on a history row.
struct rItemFocus {
  std::string Text;  // "【name】" (GBK); empty: no link
  uint16_t ItemId = 0;
  uint16_t Value = 0;
  uint8_t Durability = 0;
  uint16_t XOffset = 0;  // pixels from the text origin
};

// A link of the message being added.
struct TNoteLinkExpansion {
  std::string Text;  // display text; empty for a link that is not shown
  uint16_t ItemId = 0;
  uint16_t Value = 0;
  uint16_t DisplayPos = 0;  // 0-based byte position in the expanded text
  uint16_t RawPos = 0;      // 0-based byte position of the 6 raw bytes
};

struct TNoteRowRecord {
  uint8_t Kind = 0;
  int32_t Tag = -1;          // writer's player id, -1 none
  int32_t MessageIndex = 0;  // entry of the message store the row belongs to
};

class Tvr_NoteForm : public Tvr_NoteView {
 public:
  static constexpr int32_t kCapacity = 200;       // rows and messages
  static constexpr int32_t kMessageBytes = 90;    // message store entries are cut to this
  static constexpr int32_t kMaxMessageLinks = 5;  // shown links of one message
  static constexpr int32_t kMaxRowLinks = 4;      // shown links of one row
  static constexpr int32_t kMaxRegisteredLinks = 5;
  static constexpr int32_t kKindCount = 17;  // kinds 0..16
  static constexpr int32_t kLinkBytes = 6;   // zero byte, id, value, durability

  Tvr_NoteForm();
  ~Tvr_NoteForm() override;

  // --- Notices (the ticker) -------------------------------------------------
  struct Notice {
    std::string Text;  // GBK
    int32_t ColourIndex = 0;
  };
  // Queues a one-line notice for the ticker.
  void ShowNotice(const std::string& text, int32_t colourIndex);
  // The notice that a friend came on line (Online 1) or left (any other
  // value), for known players in the friend list outside the ids 100..300.
  void FriendOnlineNotice(int32_t PlayerId, int32_t Online);
  // Steps and draws the ticker line; the window manager calls it once per
  // frame after the windows.
  void PaintTicker() {
    // In the framed mode the log's own Draw steps the ticker inside the log.
    if (FFramed) return;
    FTicker.SetGeometry(Left, Top, Width);
    FTicker.DrawTicker(SystemNoticesOn());
  }
  // The latest notices shown, newest last; a long session keeps only these.
  static constexpr size_t kKeptNotices = 64;
  std::deque<Notice> FNotices;
  // The marquee line the notices pass through.
  Tvr_NoteTicker FTicker;

  // --- History --------------------------------------------------------------
  // Adds a line: Text is raw GBK that may hold item links; Kind 0..16 (any
  // other kind is taken as 0); Tag the writer's player id or -1; FilterLinks:
  // only registered links are shown. A message that would show a sixth link
  // is not added at all.
  void AddLine(const std::string& Text, int32_t Kind, int32_t Tag, bool FilterLinks);
  // The last argument is the filter flag, a bool: an integer there is the
  // old (text, kind, flag, tag) order and must not compile silently.
  template <class T>
  requires(!std::same_as<T, bool>) void AddLine(const std::string&, int32_t, int32_t, T) = delete;
  void ClearHistory();
  // The display text of a whole message; fills the current-expansion table.
  // False when a sixth link would have to be shown.
  bool ExpandItemLinks(const std::string& Text, bool FilterLinks, std::string& Display);
  std::string ExpandItemLinks(const std::string& Text, bool FilterLinks);
  // True when the link equals one of the registered links.
  bool HasItemLink(const TNoteItemLink& Link) const;
  // Takes the link count byte and the 5-byte item links from the front of an
  // incoming chat text into the registered links; the rest is the text
  // (item_slot_ops.cpp). An empty text, a count above 5 or a text shorter
  // than its links is a range error with nothing changed.
  void ReadItemLinks(std::string& Text);

  // Cut position of the current display text (raw bytes, 0 when it fits).
  int32_t WrapPosLinked(const std::string& Display) const;
  // Cut position of a raw text without links (0 when it fits).
  int32_t WrapPosPlain(const std::string& Raw) const;

  // Row helpers: y offset of a visible row from Top (-1 outside), and the
  // visible row under the window manager's mouse point (-1 none).

  void CycleDisplayMode();
  void ClearClick();

  // Characters per row.
  const std::string& RowText(int32_t Row) const { return FRowTexts.at(static_cast<size_t>(Row)); }
  const TNoteRowRecord& RowRecord(int32_t Row) const { return FRows.at(static_cast<size_t>(Row)); }
  const std::array<rItemFocus, kMaxRowLinks>& RowLinks(int32_t Row) const {
    return FRowLinks.at(static_cast<size_t>(Row));
  }
  const std::string& Message(int32_t Index) const { return FMessages.at(static_cast<size_t>(Index)); }

  // Text colour of a kind from the chat-channel colours (0 for kinds
  // without a channel colour).
  static uint16_t KindColor(int32_t Kind);
  // Text and band colour a row of the kind is drawn in.
  static uint16_t TextColorOf(int32_t Kind);
  static uint16_t BandColorOf(int32_t Kind);

  // Maps a practice item code to its profession 0..10.
  static uint8_t PracticeItemProfession(uint16_t Code);

  // --- Window operations ----------------------------------------------------
  int32_t GetCursorKind() override;
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void DblClick() override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  void RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void CapturedMouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void LoadFromStream(Tvr_WidgetStream& Stream) override;
  void SaveToStream(Tvr_WidgetStream& Stream) override;
  TPoint GetClientOrigin() const override { return TPoint{Left, Top + Border}; }

  // --- State ----------------------------------------------------------------
  std::vector<std::string> FRowTexts;
  std::array<TNoteRowRecord, kCapacity> FRows{};
  std::array<std::array<rItemFocus, kMaxRowLinks>, kCapacity> FRowLinks{};

  std::array<std::string, kCapacity> FMessages{};
  int32_t FMessageCount = 0;

  std::array<TNoteItemLink, kMaxRegisteredLinks> FRegLinks{};
  int32_t FRegLinkCount = 0;
  std::array<TNoteLinkExpansion, kMaxMessageLinks> FExpansion{};
  int32_t FExpansionCount = 0;

  uint8_t FDisplayMode = 1;  // 1, 2 or 3
  uint8_t FFramed = 0;
  uint8_t FHistoryShown = 1;

  uint8_t FEdge = 2;     // last dragged edge: 1 top, 2 bottom
  int32_t FShrink = 10;  // Height = 378 - FShrink
  uint8_t FResizing = 0;

  // The hovered link.
  int32_t FHoverRow = -1;
  int32_t FHoverLink = -1;
  int32_t FHoverX = 0;
  int32_t FHoverY = 0;
  uint8_t FLinkHovered = 0;
  uint8_t FTipArmed = 0;
  uint8_t FInside = 0;
  uint8_t FContextOpened = 0;
  // Set by a right click on a row, read by the context menu.
  int32_t FTargetId = 0;
  int32_t FTargetRow = -1;

  Tvr_Button* FModeButton = nullptr;
  Tvr_Button* FClearButton = nullptr;
  Tvr_Button* FUpButton = nullptr;
  Tvr_Button* FDownButton = nullptr;
  TMarn_NotePop* FNotePop = nullptr;

  int32_t FBackPicture = -1;   // "add015"
  int32_t FTrackPicture = -1;  // "scr004"

 private:
  // Every link of the text being wrapped, shown or not, for mapping display
  // positions back to raw ones.
  struct LinkSpan {
    int32_t DisplayPos = 0;
    int32_t DisplayLen = 0;
    int32_t RawPos = 0;
  };
  bool Expand(const std::string& Text, bool FilterLinks, std::string& Display, bool FillTable);
  int32_t DisplayToRaw(int32_t Cut, int32_t RawLength, int32_t Lead) const;
  // The system kinds' cut (columns - 4) for a text that holds links.
  int32_t WrapPosPlainLinked(const std::string& Display) const;
  void AppendRow(const std::string& RawRow, uint8_t Kind, bool FilterLinks, int32_t RowTag);
  std::string ExpandRowLinks(const std::string& RawRow, bool FilterLinks, std::array<rItemFocus, kMaxRowLinks>& Links);
  void ApplyHeight(int32_t NewHeight);
  void DrawHistory();
  // The history row (counted from the top row) drawn at the mouse: the
  // visible row, past the kind-12 rows that close up while the system
  // notices are off. -1 when no row is drawn there.
  int32_t HistoryRowAtMouse() const;
  void DrawItemTip();
  // The level and progress of the work skill the own character shows, and
  // of the advanced profession that last gained or is being practised.
  void DrawWorkSkillLine();
  // Once a minute while quick point-spending or a proficiency doubling runs.
  void Reminders();
  bool SystemNoticesOn() const;
  std::vector<LinkSpan> FSpans;
  // Leading blanks of the row being wrapped (0 on a message's first row).
  int32_t FWrapLead = 0;
};

// The message log; none outside the game stage.
extern Tvr_NoteForm* vr_NoteForm;

// Cut position of a text at a column limit, by the character rule: the limit,
// or one byte less when a double-byte character would be split; 0 when the
// text fits.
int32_t NoteWrapCut(std::string_view Text, int32_t Limit);
