#pragma once
// The second message log: a small history window at the bottom right of
// the screen for the server's announcements, so that they do not drown in
// the chat of the main log. It keeps 100 wrapped rows without item links,
// has its own notice ticker, and is resized by its top edge only.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"
#include "ui/note_ticker.h"
#include "ui/note_view.h"

class Tvr_Button;
class Tvr_ScrollButton;

class Tvr_NoteForm2 : public Tvr_NoteView {
 public:
  static constexpr int32_t kCapacity = 100;

  Tvr_NoteForm2();
  ~Tvr_NoteForm2() override;

  struct RowRecord {
    uint8_t Kind = 0;
    int32_t Tag = -1;
  };

  // Adds an announcement: kinds 21..28 (and 0..16); any other kind is
  // drawn as kind 0.
  void AddLine(const std::string& Text, int32_t Kind, int32_t Tag);
  void ClearHistory();
  void ClearClick();
  // Queues a notice on this log's own ticker.
  void ShowNotice(const std::string& Text, int32_t ColourIndex);
  // Steps the ticker by the time passed and draws it.
  void DrawTicker();

  int32_t WrapPos(const std::string& Raw) const;
  int32_t WrapPosPlain(const std::string& Raw) const;

  int32_t GetCursorKind() override;
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  void CapturedMouseMove(TShiftState Shift, int32_t X, int32_t Y) override;
  void LoadFromStream(Tvr_WidgetStream& Stream) override;
  void SaveToStream(Tvr_WidgetStream& Stream) override;
  TPoint GetClientOrigin() const override { return TPoint{Left, Top + Border}; }

  static uint16_t TextColorOf(int32_t Kind);
  static uint16_t BandColorOf(int32_t Kind);

  std::vector<std::string> FRowTexts;
  std::array<RowRecord, kCapacity> FRows{};
  uint8_t FDisplayMode = 1;
  uint8_t FFramed = 1;
  uint8_t FHistoryShown = 1;
  uint8_t FResizing = 0;

  // This log's own notice line, drawn whatever the system-notices option says.
  Tvr_NoteTicker FTicker;

  Tvr_Button* FClearButton = nullptr;
  Tvr_Button* FUpButton = nullptr;
  Tvr_Button* FDownButton = nullptr;
  int32_t FBackPicture = -1;   // "yu005"
  int32_t FTrackPicture = -1;  // "scr004"

 private:
  void AppendRow(const std::string& Row, uint8_t Kind, int32_t Tag);
  void DrawHistory();
  void ApplyTop(int32_t NewTop);
};

// The second log; none outside the game stage.
extern Tvr_NoteForm2* vr_NoteForm2;
