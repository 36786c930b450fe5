#pragma once
// Multi-line text box of the short free-text windows (sect notes, rules,
// teaching, wish-lamp message). All of its few lines are shown at once; a
// line holds at most LineLimit bytes, typing breaks the line when the caret
// passes the limit, no line is opened below the last row, and a line grown
// too long re-flows the whole text into full lines. Lines carry no
// terminator byte.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/gr_basic.h"

using TMemoKeyEvent = std::function<void(uint16_t& Key, TShiftState Shift)>;

class TMarn_Memo : public Tvr_GrBasic {
 public:
  explicit TMarn_Memo(Tvr_GrBasic* AParent);
  ~TMarn_Memo() override = default;

  void SetFontSize(uint8_t Size);
  void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;
  // Places the text after the caption and puts the first row on top.
  void Relayout();
  // N > 0 sets the limit on, 0 off; a negative N only stores the value.
  void SetMaxLength(int32_t N);
  // Makes Text the caret line with the caret at its end; Lines is left alone.
  void SetText(const std::string& Text);

  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  // The low byte of B is the typed byte.
  void CharInput(uint16_t B);
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  // --- Fields -------------------------------------------------------------
  uint32_t CaretCounter = 0;
  uint8_t CaretPhase = 0;
  uint8_t InsertMode = 1;
  uint8_t FontSize = 0;
  std::string CurrentLine;
  int32_t CurrentLength = 0;
  int32_t CaretColumn = 0;
  int32_t LineIndex = 0;
  int32_t TextLeft = 0;
  int32_t TextTop = 0;
  int32_t MaxLength = 0;
  int32_t LastRow = 0;
  uint8_t MaxLengthOn = 0;
  uint8_t WaitingTrail = 0;
  std::string Pending;
  // 1: only the bytes '0'..'9' are taken. An owner may set it after
  // SetBounds; the windows of the client all take any text.
  uint8_t DigitsOnly = 0;
  int32_t CaretPicture = -1;
  TMemoKeyEvent OnEnter;
  uint8_t LineLimit = 30;
  int32_t CharWidth = 8;
  int32_t LineHeight = 15;
  std::vector<std::string> Lines;
  uint8_t ReadOnly = 0;
  int32_t TopLine = 0;

 private:
  void Backspace();
  void Enter(uint16_t& Key, TShiftState Shift);
  void Delete();
  void LoadCaretLine();
  // The caret on an existing line, inside it and on a character edge.
  void Settle();
  // Puts the assembled character at the caret, inserting or overwriting.
  void TypeCharacter();
  // Byte offset in the joined text of a column of a line, and back: the
  // caret line and column of such an offset.
  int32_t OffsetOf(int32_t Index, int32_t Column) const;
  void PlaceCaretAt(int32_t Offset);
  // Removes the empty caret line, keeping at least one entry.
  void RemoveEmptyLine();
  // The front chunk of Text that fits a line without splitting a character.
  std::string CutChunk(const std::string& Text) const;
  void Reflow();
  // Some entry holds more than LineLimit bytes.
  bool LineTooLong() const;
  void Join(int32_t V);
};

// The text of the line-limited memos as the windows read it: the lines,
// each trimmed of blanks at both ends, joined and cut to Limit bytes (never
// in the middle of a character).
std::string MarnMemoText(const std::vector<std::string>& Lines, size_t Limit = 100);
