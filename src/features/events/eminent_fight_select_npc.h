#pragma once
// The story duel's choice of the master the player plays: side mode lists
// 21 masters on three pages for the side the opener gave, hero mode the two
// heroes of a story contest.
#include <cstdint>
#include <string>

#include "features/events/fighter_pick_form.h"

class TEminentFight_SelectNpc : public TFighterPickForm {
 public:
  static constexpr uint8_t kSideMode = 0, kHeroMode = 1;

  // Side 1, side mode, page 1, master 1.
  TEminentFight_SelectNpc();
  // The global empties with the window.
  ~TEminentFight_SelectNpc() override;

  // Keeps the side (1, 2) and the mode, then focus and modality. The hero
  // mode's opener chooses master 22 first.
  void Open(uint8_t Side, uint8_t Mode);
  // Request 0x9B 0x1A: side mode (master, side, 1), hero mode (master + 19,
  // 1, 2); a notice naming the side or hero; then closes.
  void Confirm();
  void CloseWindow() override;

  int32_t FighterAt(int32_t P, int32_t I) const override;
  int32_t PageCount() const override { return FMode == kHeroMode ? 1 : 3; }
  const std::string& FighterName(int32_t N) const override;
  std::string RowValue(int32_t N) const override;
  uint16_t FighterLook(int32_t N) const override;
  void DrawDetails() override;
  void DrawHeading() override;
  void DrawFigureLines() override;
  void OkClick() override { Confirm(); }
  void ClickAt(int32_t X, int32_t Y) override;

  uint8_t FSide = 1;
  uint8_t FMode = kSideMode;
};

// The duel choice; none while it is closed.
inline TEminentFight_SelectNpc* vr_EminentFightSelectNpc = nullptr;
