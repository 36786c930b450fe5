#pragma once
// The faction battle's item shop: eight items with their costs in spoils
// money; the player chooses one and buys it, and it goes onto the first
// free shortcut slot.
#include <array>
#include <cstdint>
#include <string>

#include "platform/geometry.h"
#include "ui/form.h"

class Tvr_Button;

class Tsivo_Famous_BuyItem : public Tvr_Form {
 public:
  static constexpr int32_t kItems = 8;

  // At (220, 80), 357 x 217 on "amuse21"; no item chosen; the names copied
  // from the item table.
  Tsivo_Famous_BuyItem();
  // The global empties with the window.
  ~Tsivo_Famous_BuyItem() override;

  // Focus and modality.
  void Open();
  // Nothing without a chosen item; refused without enough spoils money;
  // else the shortcut, request 0x31 0x1C 0x03 with the item id, and closes.
  void Buy();
  void CloseWindow();

  // The background widened to a 417 x 382 panel.
  void Draw() override;
  // Draw, titles, the items with their names and costs, the description of
  // the chosen item (or of the one under the mouse), then the buttons.
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  // The first item whose row holds the point becomes the chosen one.
  void ClickAt(int32_t X, int32_t Y);
  // Item I's (1..8) name row on the screen.
  TRect RowRect(int32_t I) const;
  // The item (1..8) under the point; 0 for none.
  int32_t ItemAt(int32_t X, int32_t Y) const;

  // Item I (1..8) is FNames[I - 1]; GBK, at most 30 bytes.
  std::array<std::string, kItems> FNames;
  int32_t FChosen = -1;  // 1..8, -1 none
  Tvr_Button* FBuyButton = nullptr;
  Tvr_Button* FCloseButton = nullptr;
};

// The item shop; none while it is closed.
inline Tsivo_Famous_BuyItem* vr_SivoFamousBuyItem = nullptr;
