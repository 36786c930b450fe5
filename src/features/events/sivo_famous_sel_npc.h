#pragma once
// The faction battle's hiring window: twenty fighters on three pages, each
// with his cost in spoils money, hit points, technique and animated figure;
// the player hires one with his spoils money.
#include <cstdint>
#include <string>

#include "features/events/fighter_pick_form.h"

class Tsivo_FamousSelNpc : public TFighterPickForm {
 public:
  static constexpr int32_t kPages = 3;

  Tsivo_FamousSelNpc();
  // The global empties with the window.
  ~Tsivo_FamousSelNpc() override;

  // Focus and modality.
  void Open();
  // With spoils money at least the chosen fighter's cost: request 0x31 0x1C
  // 0x02 with NPC 57999 + fighter, then closes; else a notice.
  void Hire();
  void CloseWindow() override;

  void Draw() override;
  int32_t FighterAt(int32_t P, int32_t I) const override;
  int32_t PageCount() const override { return kPages; }
  const std::string& FighterName(int32_t N) const override;
  std::string RowValue(int32_t N) const override;
  uint16_t FighterLook(int32_t N) const override;
  void DrawDetails() override;
  void DrawHeading() override;
  void DrawFigureLines() override;
  void OkClick() override { Hire(); }
};

// The hiring window; none while it is closed.
inline Tsivo_FamousSelNpc* vr_SivoFamousSelNpc = nullptr;
