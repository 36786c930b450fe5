#pragma once
// The treasure box "聚宝盒": up to 30 kinds of gems, at most 5 of each, kept
// outside the bag. The server opens it with the box's contents; the top grid
// shows the storable gems of the second bag (a right click asks how many to
// store), the bottom list six rows of the box (a click asks how many to take
// out). Each confirmed answer sends one request; the server's reply closes
// the window.
#include <cstdint>
#include <string>

#include "ui/form.h"

class Tvr_Button;
class Tvr_CloseButton;
class Tvr_ScrollButton;
class TMarn_Grid;

class Ttolv_JewelBox : public Tvr_Form {
 public:
  static constexpr int32_t kShownRows = 6;
  static constexpr int32_t kThumbMin = 280;
  static constexpr int32_t kThumbMax = 412;
  static constexpr int32_t kMostOfAKind = 5;

  // 383 x 460 at (277, 24), frame style 2; fills the bag grid and clears the
  // box list, the existing count and the chosen entry.
  Ttolv_JewelBox();
  ~Ttolv_JewelBox() override;

  // Whether the second bag's item may go into the box (59201..59300, 61766..61810).
  static bool Storable(uint16_t ItemId);
  // The box list from the contents payload, then modal with six rows.
  void ShowContents(const std::string& Payload);
  // [16-bit item id][byte count] entries until the payload ends; at most 30
  // (the rest is dropped with a log line). Returns the number read.
  int32_t ParseContents(const std::string& Payload);
  void Close();

  // Right click on a bag-grid item: how many to store.
  void AskStore(uint16_t ItemId);
  void StoreCount(bool Ok, int32_t N);
  // Left button on the list at a screen point: how many to take out.
  void ClickRow(int32_t X, int32_t Y);
  void TakeCount(bool Ok, int32_t N);

  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void SyncThumb();

  // Screen rectangle of shown row I (0..5).
  TRect RowRect(int32_t I) const;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  int32_t FAdvPicture = -1;  // "advskl04"
  Tvr_CloseButton* FCloseButton = nullptr;
  Tvr_Button* FUpButton = nullptr;
  Tvr_Button* FDownButton = nullptr;
  uint8_t FRows = 0;
  int32_t FShownRows = 0;
  int32_t FTop = 0;
  Tvr_ScrollButton* FThumb = nullptr;
  TMarn_Grid* FBagGrid = nullptr;
  uint8_t FExistingCount = 0;
  uint8_t FChosen = 0;
};

// The treasure box; none while it is closed.
inline Ttolv_JewelBox* vr_JewelBox = nullptr;
