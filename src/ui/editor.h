#pragma once
// The single-line text box of all windows: chat input, names, amounts,
// search words. It takes GBK text byte by byte (a double-byte character comes
// as its lead byte, then its trail byte), keeps a caret that never stops
// between the two bytes of a character, inserts or overwrites, limits the
// length, can take digits only within bounds, and scrolls the text through
// a window of VisibleChars byte cells when it is longer than the box.
//
// The raw text may hold item links: a zero byte, the item id and value
// (16-bit little-endian each) and one item byte. They are shown as the item's
// name in corner brackets and move and delete as one character; the chat
// requests read them back through GetLinkBlock.
//
// Positions: bytes of a text count from 1; caret positions lie between bytes
// and count from 0 (position p is after byte p).
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/gbk_text.h"
#include "ui/gr_basic.h"

// Key events of the editor's special keys (Enter, Tab, PageUp, PageDown).
using TKeyEvent = std::function<void(uint16_t& Key, TShiftState Shift)>;

// The most item links one text holds.
inline constexpr int kMaxEditorLinks = 5;
// Bytes of one item link in the raw text.
inline constexpr int kItemLinkBytes = static_cast<int>(vd::kItemLinkTextBytes);

class Tvr_Editor : public Tvr_GrBasic {
 public:
  explicit Tvr_Editor(Tvr_GrBasic* AParent = nullptr);

  void SetAlignment(uint8_t A) { Alignment = A; }
  // 0, 1 or 2 (cells 8x15, 10x19, 12x24); another value keeps the cell.
  void SetFontSize(uint8_t Size);
  void SetNumberMode(uint8_t Mode) { NumberMode = Mode; }
  // N > 0 limits the display length to N bytes; 0 lifts the limit.
  void SetMaxLength(int32_t N);

  // The base setters, then Relayout (which also resets the caret).
  Tvr_GrBasic* SetLeft(int32_t Value) override;
  Tvr_GrBasic* SetTop(int32_t Value) override;
  void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;

  // Replaces the text and puts the caret at its end. A zero byte is kept only
  // where a whole link follows it, and a text over 65,535 bytes is cut after
  // the last character or link that fits.
  void SetText(const std::string& T);
  // Empties the text, drops every link, and lays the box out anew (also Esc).
  void Clear();
  // One typed byte; a lead byte waits for its trail byte.
  virtual void CharInput(uint8_t Byte);
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  // Inserts a 6-byte item link at the caret and steps over it.
  void InsertItemLink(const std::string& Link);
  // One byte LinkCount, then the 5 raw bytes of each link in order.
  std::string GetLinkBlock() const;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  // --- Layout and caret helpers (public for the windows that inspect them) --
  // True when a character of the shown text ends at byte N (and for N outside 1..DisplayLength).
  bool EndsChar(int32_t N) const;
  // Display width of the character before / after caret position C; both set CaretInLink.
  int32_t CharBeforeWidth(int32_t C);
  int32_t CharAfterWidth(int32_t C);
  // T with its links replaced by their bracketed names; rebuilds Links.
  std::string ExpandItemLinks(const std::string& T);
  void Relayout();
  // The 1-based first and last byte of the display text inside the text window (Last < First: none).
  void VisibleRange(int32_t& First, int32_t& Last) const;
  // The text the box shows: the display text while links are held, else the raw text.
  const std::string& ShownText() const { return HasLinks ? DisplayText : Text; }

  // --- Fields, in the record's order ----------------------------------------------
  struct TLink {
    std::string Name;  // GBK, the display text in brackets
    std::string Raw;   // the 5 bytes after the zero byte: item id, value, byte
    uint16_t Pos = 0;  // display position of its first byte, from 0
  };
  uint8_t LinkCount = 0;
  uint32_t BlinkTime = 0;
  int32_t DisplayLength = 0;
  int32_t RawLength = 0;
  int32_t Caret = 0;
  int32_t RawCaret = 0;
  int32_t CaretColumn = 0;
  int32_t TextX = 0, TextY = 0;
  int32_t MaxLength = 0;
  int32_t VisibleChars = 0;
  int32_t CaretPicture = -1;
  int32_t MinValue = 0, MaxValue = 0;
  uint8_t CaretPhase = 0;
  uint8_t InsertMode = 1;
  uint8_t LimitLength = 0;
  uint8_t LeadPending = 0;
  uint8_t Editable = 1;
  uint8_t HasLinks = 0;
  uint8_t CaretInLink = 0;
  uint8_t MayAddLink = 1;
  std::string Text;         // raw, links as their 6 bytes
  std::string Pending;      // the character being typed
  std::string DisplayText;  // links expanded (kept while HasLinks)
  uint8_t Alignment = 0;    // 0 left, 2 right
  uint8_t FontSize = 0;
  uint8_t NumberMode = 0;
  TKeyEvent OnEnter, OnTab, OnPageUp, OnPageDown;
  std::array<TLink, kMaxEditorLinks> Links{};
  int32_t CharWidth = 8;
  int32_t CharHeight = 15;

 protected:
  enum class TChange { Left, Backspace, Right, Delete, Inserted, Overwritten, Home, End };
  // Sets CaretColumn after a change of width B (typed length N, overwritten width S).
  void UpdateColumn(TChange Change, int32_t B, int32_t N = 0, int32_t S = 0);
  int32_t ScrollLeftColumn() const;
  int32_t ScrollRightColumn() const;
  int32_t EndColumn() const;
  int32_t HomeColumn() const;
  // The link whose bracketed name covers display byte position P (from 0), -1 when none.
  int32_t LinkAt(int32_t P) const;
  void FireKey(const TKeyEvent& Event, uint16_t& Key, TShiftState Shift) {
    if (Event) Event(Key, Shift);
  }
  void DrawCaret(const TPoint& O, int32_t X);
  // The editing and caret keys, between BeforeEdit and the column check.
  void EditKey(uint16_t Key);
  // Display position of a raw position and back; a position inside a link
  // is taken as the position after it.
  int32_t RawToDisplay(int32_t R) const;
  int32_t DisplayToRaw(int32_t C) const;
  // Both carets from RawCaret: inside the text, after a link rather than in
  // it, and never between the two bytes of a character.
  void SettleCaret();
  // Display text and both lengths taken anew from Text.
  void TakeLengths();
  // Lengths, then both carets from RawCaret.
  void AfterEdit();
  // As AfterEdit, with the caret taken from Caret (where keys leave it).
  void BeforeEdit();
  // Keeps CaretColumn inside the text window.
  void ClampColumn();
};

// The same box showing one "*" per byte; its caret blinks by draws, not by time.
class Tvr_PasswdEditor : public Tvr_Editor {
 public:
  using Tvr_Editor::Tvr_Editor;
  void Draw() override;

  std::string Masked;
};
