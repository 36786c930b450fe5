#pragma once
// The shipyard and harbour menu: build a new ship, rebuild, repair, take a
// ship to sea, buy, sell, supply, consign, and the market of consigned ships;
// and the names of the hull kinds and sea supplies.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"

class TMarn_ScrollBar;
class TPayloadReader;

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

  // The market of consigned ships (layout 3).
  struct TMarketRow {
    uint8_t ShipId = 0;
    uint8_t HullKind = 0;
    int32_t Price = 0;
    std::string Name;  // GBK, as sent
  };
  static constexpr int32_t kMarketRowHeight = 21, kMarketShownRows = 17;
  // A ship id is one byte: the market never offers more ships than that.
  static constexpr size_t kMarketMostRows = 256;
  // One row [ship id][hull kind][int32 price][name length][name] appended.
  void AddShipRow(const std::string& Payload);
  // The row whose ship id is the first payload byte removed, if any.
  void RemoveShipRow(const std::string& Payload);
  // A market row chosen (0..): its ship and name kept, its details asked for.
  void ChooseShip(int32_t Row);
  // The name of a ship part from the window's own part table; empty for an unknown part.
  std::string ShipItemName(int32_t PartId) const;
  // True while the chosen row still offers the ship chosen (same id, same name).
  bool ChosenShipStillOnOffer() const;
  // The name prompt's answer for the ship just bought.
  void NameBoughtShip(bool OK, const std::string& Name);
  std::vector<TMarketRow> FMarket;
  std::vector<std::string> FShipItemNames;  // by part id, GBK
  uint8_t FChosenShipId = 0;
  std::string FChosenShipName;  // GBK, trimmed
  TMarn_ScrollBar* FScrollBar = nullptr;

 private:
  int32_t RowAt(int32_t X, int32_t Y) const;
  int32_t MarketRowAt(int32_t X, int32_t Y) const;
  // Reads one market row; false at a hull kind outside 1..8.
  // One market row read into Row; false for an unknown hull kind.
  static bool ReadMarketRow(TPayloadReader& In, TMarketRow& Row);
  static std::string MarketRowText(const TMarketRow& Row);
  // The first 16 characters of a market row's text, trimmed.
  std::string MarketRowName(int32_t Row) const;
  void TakeShipToSea();
  void BuyShip();
};

// The shipyard menu; none until a shipyard is visited.
extern TMarn_MainSelForm* vr_MainSelForm;
