#pragma once
// The shipyard and harbour menu: build a new ship, rebuild, repair, take a
// ship to sea, buy, sell, supply, consign, and the market of consigned ships;
// and the names of the hull kinds and sea supplies.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"

// The hull kinds 1..8 (index 0 is kind 1), GBK.
const std::array<std::string, 8>& HullKindNames();
// The eight sea supplies from index 0: food, sailors and the six shell kinds, GBK.
const std::array<std::string, 8>& SeaSupplyNames();

class TMarn_MainSelForm : public Tvr_Form {
 public:
  // Layout 1 the shipyard, 2 the harbour, 3 the market; entry kind 1..5.
  TMarn_MainSelForm(int32_t Layout, int32_t EntryKind);
  // The market, the menu the shared list window's ship lists belong to.
  TMarn_MainSelForm() : TMarn_MainSelForm(3, 1) {}
  ~TMarn_MainSelForm() override;
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  // The menu rows of the layout and entry kind (the market keeps its
  // payload); focused and modal.
  void ShowMenu(const std::string& Payload = std::string());
  // An entry chosen (row 0..).
  void ChooseEntry(int32_t Row);
  void Close();

  int32_t FLayout = 0;
  int32_t FEntryKind = 0;
  int32_t FPitch = 0, FFirstRow = 0;
  std::vector<std::string> FRows;  // GBK
  int32_t FChosen = -1;
  uint16_t FTextColour = 0, FChosenText = 0, FChosenBack = 0;

  // The market of consigned ships (layout 3). Placeholder: the payloads kept.
  // TODO(sea): the market rows, their scroll bar and the detail list.
  void AddShipRow(const std::string& Payload) { FAddedRows.push_back(Payload); }
  void RemoveShipRow(const std::string& Payload) { FRemovedRows.push_back(Payload); }
  std::string FMenuPayload;
  std::vector<std::string> FAddedRows, FRemovedRows;
  // The name of a ship part from the ship part table; empty for an unknown part.
  std::string ShipItemName(int32_t PartId) const;
  // True while the menu still offers the ship it chose for the purchase.
  bool ChosenShipStillOnOffer() const { return FChosenOnOffer; }
  // The name the player gave the ship just bought (an answer of the text prompt).
  void NameBoughtShip(bool OK, const std::string& Name) {
    FNamed = OK;
    FBoughtName = Name;
  }
  std::vector<std::string> FShipItemNames;  // by part id, GBK
  bool FChosenOnOffer = false;
  bool FNamed = false;
  std::string FBoughtName;  // GBK

 private:
  int32_t RowAt(int32_t X, int32_t Y) const;
  void TakeShipToSea();
  void BuyShip();
};

// The shipyard menu; none until a shipyard is visited.
extern TMarn_MainSelForm* vr_MainSelForm;
