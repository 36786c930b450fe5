#pragma once
// The headquarters workshop: the small menu a click on a workshop building
// opens (crafting, the necklace upgrade, the two holy-beast choices and the
// weapon attribute raising), and the necklace attribute upgrade window, in
// which a necklace and an attribute stone of the current headquarters are
// dragged into two slots and sent to the server.
#include <cstdint>
#include <string>

#include "ui/form.h"

class TMarn_Grid;

class Tsivo_ZoneCompound_Pop : public Tvr_Form {
 public:
  static constexpr int32_t kEntries = 5;

  // At (300, 200), 254 x 240, border 8, on "ash002".
  Tsivo_ZoneCompound_Pop();
  ~Tsivo_ZoneCompound_Pop() override;

  // Entry I's text (GBK) and its window rectangle for the hover and for clicks.
  static const std::string& EntryText(int32_t I);
  TRect EntryHoverRect(int32_t I) const;
  TRect EntryClickRect(int32_t I) const;

  void ShowModal();
  void Close();
  void RunChoice(int32_t I);

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  // An entry runs; a click beside the entries closes the menu.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  uint16_t FKind = 0;  // the clicked building's code
};

class Tsivo_ZoneCompound : public Tvr_Form {
 public:
  struct TChoice {
    uint16_t ItemId = 0, Value = 0;
    uint8_t Byte = 0;
  };

  // At (277, 24), 483 x 363 on "psn001", visible.
  Tsivo_ZoneCompound();
  ~Tsivo_ZoneCompound() override;

  // The necklace and the stone of a headquarters map; false elsewhere.
  static bool HeadquartersItems(uint16_t Map, uint16_t& Necklace, uint16_t& Stone);
  static bool IsNecklace(uint16_t ItemId) { return ItemId >= 24034 && ItemId <= 24038; }
  static bool IsStone(uint16_t ItemId) { return ItemId >= 44037 && ItemId <= 44041; }

  // The list from the bags, focus and modality.
  void ShowModal();
  void FillItems();
  // The slots' and the list's drop events.
  bool AcceptNecklace(uint16_t ItemId, uint16_t Value, uint8_t Byte);
  bool AcceptStone(uint16_t ItemId, uint16_t Value, uint8_t Byte);
  bool ItemReturned(uint16_t ItemId);
  // Request 0x96 0xC8 when both slots hold an item; the window goes.
  void Upgrade();
  void Close();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  TChoice FNecklace, FStone;
  TMarn_Grid* FList = nullptr;
  TMarn_Grid* FNecklaceSlot = nullptr;
  TMarn_Grid* FStoneSlot = nullptr;
};

// The menu and the necklace window; none while closed.
inline Tsivo_ZoneCompound_Pop* vr_ZoneCompoundPop = nullptr;
inline Tsivo_ZoneCompound* vr_ZoneCompound = nullptr;
