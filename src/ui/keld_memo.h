#pragma once
// Multi-line text box of the mail windows (and, through derived classes, of
// the flower-giving and sky-lantern windows). The text is a list of lines of
// GBK bytes, each ending in one hidden terminator byte ("\r" for lines made
// by typing, " " for lines cut when a whole text was loaded). A line that
// grows past LineWidth bytes is split, the total length is held under
// MaxLength, and the memo scrolls itself to keep the caret in view, telling
// its window each time so that a scroll thumb can follow.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/gr_basic.h"

class TKeld_Memo : public Tvr_GrBasic {
 public:
  explicit TKeld_Memo(Tvr_GrBasic* AParent);
  ~TKeld_Memo() override = default;

  void SetFontSize(uint8_t Size);
  // Sizes the memo, empties it and derives LineWidth and VisibleRows, so the
  // font size must be set first.
  void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;
  // Back to one empty line with the caret at its start (CurrentLine kept).
  void Reset();
  // Empties the memo.
  void ClearLine();
  // Loads a whole text in chunks of 24 bytes (the width of the mail memos);
  // the text brings its own last terminator byte.
  virtual void SetText(const std::string& Text);
  void LoadText(const std::string& Text) { SetText(Text); }

  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  // One typed byte; a lead byte waits for its trail byte.
  virtual void CharInput(uint8_t B);
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  // The text of a line without its terminator.
  std::string LineText(int32_t Index) const;

  // --- Fields -------------------------------------------------------------
  uint32_t CaretTick = 0;
  uint8_t CaretPhase = 0;
  uint8_t InsertMode = 1;
  uint8_t FontSize = 0;
  std::string CurrentLine;
  int32_t CurrentLength = 0;
  int32_t TotalLength = 1;
  int32_t LineCount = 1;
  int32_t CaretColumn = 0;
  int32_t CaretRow = 0;
  int32_t VisibleRows = 0;
  int32_t TextLeft = 0;
  int32_t TextTop = 0;
  int32_t LineWidth = 0;
  int32_t MaxLength = 225;
  uint8_t WrapEnabled = 0;
  uint8_t WaitingTrail = 0;
  std::string Pending;
  // 1: only the bytes '0'..'9' are taken. An owner may set it after
  // SetBounds; the windows of the client all take any text.
  uint8_t DigitsOnly = 0;
  int32_t CaretPicture = -1;
  int32_t CharWidth = 8;
  int32_t LineHeight = 18;
  std::vector<std::string> Lines;
  uint8_t ReadOnly = 0;
  int32_t TopLine = 0;

 protected:
  // Tells the window that the memo changed TopLine by itself.
  void NotifyScrolled();
  // Brings a caret row moved by the owner's scrolling back into view.
  void Normalise();
  // The caret's entry exists (the owner may have scrolled it away).
  bool HasCaretEntry() const;
  int32_t CaretIndex() const { return TopLine + CaretRow; }
  void StoreCurrent();
  void RecountTotal();
  // After a whole text was loaded: the caret on the first line.
  void FinishLoad();

 private:
  void Backspace();
  void Enter();
  void Delete();
  void MoveVertical(bool Up);
  // Puts the assembled character at the caret, inserting or overwriting.
  void TypeCharacter();
  // Splits the current line after the typed character of N bytes that was
  // put at column Start.
  void Wrap(int32_t Start, int32_t N);
  // Before and after every key: the caret inside the current line and on a
  // character edge, the totals counted from the lines.
  void Settle();
};

// Removes the last character of a line entry before its terminator (the
// terminator stays; a one-byte entry becomes empty); returns the new caret
// column (the length without terminator).
int32_t MemoDropLastChar(std::string& Entry);
