#pragma once
// The key treasure boxes: the box's 18 prizes (from the server) as a ring of
// large item pictures around the board. The player starts a run, the server
// names the winning cell and a light circles the ring until it stops there;
// the player may run once more, raise the stakes with further keys, or let
// the window open box after box (silver keys first, then gold keys) while
// keys and boxes last. Every prize and result is the server's.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "ui/form.h"

class Tvr_CloseButton;
struct TSlotPrize;

class TMBQ_Laba : public Tvr_Form {
 public:
  static constexpr int32_t kCells = 18;
  static constexpr int32_t kCellSize = 120;
  static constexpr int32_t kButtons = 6;
  static constexpr int32_t kButtonW = 108, kButtonH = 34;
  static constexpr uint16_t kSilverKey = 37199, kGoldKey = 37198, kGoldenKey = 37333;
  static constexpr uint16_t kBox = 37197, kBoxItem = 37509;

  // At (0, 0), 720 x 600; waiting, the light on cell 1, the key counts from
  // the bag.
  TMBQ_Laba();
  ~TMBQ_Laba() override;

  static TPoint CellPlace(int32_t Cell);
  static const TSlotPrize& CellPrize(int32_t Cell);
  // The current key item of the own character (37333, 37509 or 0).
  static uint16_t KeyItem();
  // Screen position of button 1..6 in the current layout; false when the
  // layout has no such button.
  static bool ButtonPlace(int32_t Button, TPoint& At);

  // Focus and modality.
  void Open();
  void SetButtons(uint8_t B1, uint8_t B2, uint8_t B3, uint8_t B4, uint8_t B5, uint8_t B6);
  // The key counts from the bag (silver, gold and, with All, golden).
  void CountKeys(bool All);
  void Button1Click();
  void Button2Click();
  void AgainClick();
  void RaiseClick();
  void NextBoxClick();
  void AutoOpenClick();
  void Close();
  // The server's winning prize: a run to the first cell holding exactly it.
  void StartSpin(const TSlotPrize& Prize);
  void ShowCellTip(int32_t Cell);

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  std::array<int32_t, kButtons> FButtonPictures{};
  Tvr_CloseButton* FCloseButton = nullptr;
  uint8_t FLitCell = 1;
  int32_t FHighlight = -1;  // m10_015
  int32_t FRing = -1;       // m10_002
  std::array<uint8_t, kButtons> FButtonLit{};
  uint8_t FState = 0;  // 0 waiting, 1 running, 2 stopped
  std::function<void(int32_t Cell)> FOnCellHover;
  int32_t FSilverKeys = 0, FGoldKeys = 0, FGoldenKeys = 0;
  uint8_t FTargetCell = 0;
  uint8_t FSpinCount = 0;
  uint32_t FLastStep = 0;
  uint32_t FSpinStart = 0;
  uint8_t FActive = 1;
  int16_t FTipCell = -1;
  int32_t FPendingItemIndex = -1;
  uint32_t FPrizeCount = 0;
  std::string FPrizeText;  // GBK

 private:
  bool Waiting() const { return FState == 0 && FTargetCell == 0; }
  void Send(uint8_t SubCode);
  void UsePendingBoxItem();
};

// The key-box window; none while it is closed.
inline TMBQ_Laba* vr_MBQLaba = nullptr;
