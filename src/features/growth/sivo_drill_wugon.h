#pragma once
// The practice window of the eleven practice items (skill books and pills):
// the item's pool of points is shared out over the own martial arts, a
// typed number per art, and OK sends every share in one request. The server
// caps each art (event message 23) and the window keeps what may be typed
// under those caps. Closing without OK gives nothing to the server.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"

class Tvr_Button;
class Tvr_CloseButton;
class Tvr_ScrollButton;

// How far one art may still grow, as the server's caps give it.
struct TPracticeCap {
  uint16_t LevelCap = 0;
  uint32_t ProficiencyCap = 0;
  uint16_t SkillId = 0;
};
inline constexpr size_t kPracticeCapCount = 50;
using TPracticeCaps = std::array<TPracticeCap, kPracticeCapCount>;

class Tsivo_DrillWugon : public Tvr_Form {
 public:
  static constexpr int32_t kPageRows = 9;
  static constexpr int32_t kLastKind = 10;

  struct TAllocation {
    uint16_t SkillId = 0;
    int32_t Points = 0;
  };

  Tsivo_DrillWugon();
  ~Tsivo_DrillWugon() override;

  // The pool of kind 0..10 (0 for another kind).
  static int32_t PoolOfKind(int32_t Kind);
  // The kind of a practice item, -1 for another item.
  static int32_t KindOfItem(uint16_t ItemId);
  // The kind's request: 0x31 and its sub-code.
  static std::string RequestHead(int32_t Kind);

  // The kind's pool, and the caps asked of the server (0x31 0x10).
  void SetKind(int32_t Kind);
  // The rows from the own learned arts (kinds 9 and 10 only theirs), then
  // focus and modality.
  void FillSkillList();
  // Frees the window and empties the global; the window may be inside its
  // own click, so it is freed through the window manager's queue.
  void Close();

  void ScrollUpClick();
  void ScrollDownClick();
  void ThumbMoved();
  void UpdateThumb();
  void OkClick();
  // The number typed for the row being edited (-1: none or cancelled).
  void NumberTyped(bool OK, int32_t Value);
  // The answer to the question whether the rest of the pool may go.
  void GiveUpAnswered(bool OK, const std::string& Request);
  // Row I of the page on the screen: its click box.
  TRect RowBox(int32_t I) const;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  int32_t FKind = 0;
  int32_t FPool = 0;
  TPracticeCaps FCaps{};
  std::array<TAllocation, 50> FAlloc{};
  std::vector<std::string> FNames;  // GBK
  std::vector<uint16_t> FIds;
  std::vector<uint16_t> FLevels;
  std::vector<int32_t> FProficiencies;
  int32_t FRowCount = 0;
  int32_t FShownRows = 0;
  int32_t FTopRow = 0;
  int32_t FSelected = -1;
  int32_t FMaxInput = 0;
  Tvr_CloseButton* FCloseButton = nullptr;
  Tvr_Button* FUpButton = nullptr;
  Tvr_Button* FDownButton = nullptr;
  Tvr_Button* FOkButton = nullptr;
  Tvr_ScrollButton* FThumb = nullptr;
  int32_t FTrackPicture = -1;

 private:
  // Sends the request (or refuses it in battle) and closes.
  void SendAllocation(const std::string& Request);
  void DrawRow(int32_t Row, int32_t Entry, uint16_t Fore, uint16_t Back, bool Opaque);
};

// The practice window; none while it is closed.
inline Tsivo_DrillWugon* vr_SivoDrillWugon = nullptr;

// The caps of event message 23 (repeated records of skill id, level cap and
// proficiency cap): into the practice window when it exists, else into the
// offline-practice window when that exists, else dropped. A record past the
// fiftieth is a range error; the records before it stay.
void ReceivePracticeCaps(const std::string& Body);
