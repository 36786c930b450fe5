#pragma once
// The treasure-map prompt: tells the sea area and coordinates of a treasure
// and, when the own man stands near the place on its map, asks whether to
// dig (or, while the festival runs, whether to perform its worship there).
// One instance at a time, kept in vr_MarnTreasure.
#include <cstdint>
#include <string>

#include "ui/form.h"

class Tvr_Button;

class TMarn_Treasure : public Tvr_Form {
 public:
  static constexpr int32_t kNear = 200;
  static constexpr int32_t kFirstSeaMap = 9800;

  // At (300, 144), 254 x 240, framed, hidden until shown.
  TMarn_Treasure();
  ~TMarn_Treasure() override;
  // Payload [map id, 16-bit][x, 16-bit][y, 16-bit]; FromItem 1 when the
  // festival item opened the prompt, 0 when the server did.
  void ShowTreasure(const std::string& Payload, int32_t FromItem);
  void YesClick();
  void NoClick() { Close(); }
  void Close();
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  Tvr_Button* FOkButton = nullptr;
  Tvr_Button* FCancelButton = nullptr;
  uint16_t FArea = 0;
  uint16_t FSpotX = 0, FSpotY = 0;
  std::string FPromptText;  // GBK
  uint8_t FCanAct = 0;
  uint8_t FFromItem = 0;
};

// The prompt; none while closed.
inline TMarn_Treasure* vr_MarnTreasure = nullptr;
