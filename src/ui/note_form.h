#pragma once
// The message log window.
//
// Placeholder: only the notice queue that the game data tables report into.
// TODO(message log): the window, its history rows and the ticker that shows
// the queued notices.
#include <cstdint>
#include <deque>
#include <string>

class Tvr_NoteForm {
 public:
  struct Notice {
    std::string Text;  // GBK
    int32_t ColourIndex = 0;
  };
  // Queues a one-line notice for the ticker.
  void ShowNotice(const std::string& text, int32_t colourIndex);
  // Steps and draws the ticker line; the window manager calls it once per
  // frame after the windows. Nothing is drawn yet.
  void PaintTicker() {}

  std::deque<Notice> FNotices;

  // A line of the message log's history.
  struct Line {
    std::string Text;  // GBK
    uint8_t Kind = 0;
    uint8_t LinkFlag = 0;
    int32_t Tag = 0;
  };
  // Appends a line to the history (kind 12: a system line).
  void AddLine(const std::string& text, uint8_t kind, uint8_t linkFlag, int32_t tag);

  std::deque<Line> FLines;
};

// The message log; none outside the game stage.
extern Tvr_NoteForm* vr_NoteForm;
