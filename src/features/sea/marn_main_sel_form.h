#pragma once
// The shipyard menu and the names of the ship kinds.
//
// Placeholder: the part names of the ship part table, the ship the menu has
// chosen for a purchase and the naming step that follows it.
// TODO(sea): the shipyard menu's pages, its market and its ship part table.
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
  TMarn_MainSelForm() = default;
  // The menu of a layout (1 the shipyard, 2 the dock services) with Count
  // entries. Placeholder: kept.
  // TODO(sea): the layouts' entries.
  TMarn_MainSelForm(int32_t Layout, int32_t Count) : FLayout(Layout), FCount(Count) {}
  void ShowMenu() { ++FMenuShows; }
  int32_t FLayout = 0;
  int32_t FCount = 0;
  int32_t FMenuShows = 0;
  // The ship rows of the dock menu. Placeholder: the payloads kept.
  // TODO(sea): the menu rows.
  void ShowMenu(const std::string& Payload) {
    FMenuPayload = Payload;
    ++FMenuShows;
  }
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
};

// The shipyard menu; none until a shipyard is visited.
extern TMarn_MainSelForm* vr_MainSelForm;
