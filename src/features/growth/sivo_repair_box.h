#pragma once
// The repair box: a repair box or pack lists the carried equipment of its
// category with its integrity; the player ticks up to as many items as the
// box has uses left and sends one repair request.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"

class Tsivo_RepairBox : public Tvr_Form {
 public:
  static constexpr int32_t kPageRows = 10;

  // One repairable item of the bags.
  struct TRepairEntry {
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint8_t Byte = 0;           // the current integrity
    uint8_t FullIntegrity = 0;  // of the item's record
    std::string Name;           // GBK, at most 20 bytes
    std::string Integrity;      // "<percent>％"
    uint8_t Selected = 0;
  };

  // A box item, its category, title and where the title stands.
  struct TBoxKind {
    uint16_t ItemId;
    int32_t Category;
    const char* Title;
    int32_t TitleX;
    uint16_t TitleColour;
  };
  // The box kind of an item; null for any other item.
  static const TBoxKind* BoxKindOf(uint16_t ItemId);
  // Percent of the full integrity; an item without a full integrity counts
  // as whole.
  static int32_t IntegrityPercent(int32_t Current, int32_t Full);
  // The condition word and its colour.
  static std::string ConditionWord(int32_t Current, int32_t Full, uint16_t& Colour);

  // At (90, 60), 640 x 414 on "market02".
  Tsivo_RepairBox();
  ~Tsivo_RepairBox() override;

  // The box and its remaining uses (kept for every paint), the title, the
  // uses and the rows of the page; focus and modality.
  void DrawState(uint16_t BoxItemId, uint8_t Uses);
  // The bags' items of the box's category (the second bag's of the category
  // + 1), from page 1.
  void FillList();
  // The page's rows and the count of selected entries.
  void ShowPage();
  void PageUp();
  void PageDown();
  // Row I (1..10) of the page ticked or unticked.
  void ToggleRow(int32_t I);
  // With a selection: request 0x9B 0x1D and the window goes.
  void Repair();
  void Close();

  // Row I (1..10) on the screen.
  TRect RowRect(int32_t I) const;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  uint16_t FBoxItemId = 0;
  uint8_t FUses = 0;
  int32_t FCategory = 0;
  std::vector<TRepairEntry> FList;
  int32_t FPage = 1;
  int32_t FPageCount = 1;
  // The list indexes of the page's rows (-1 for an empty row).
  std::array<int32_t, kPageRows> FRows{};
  int32_t FSelectedCount = 0;
  int32_t FPanelPicture = -1;
  int32_t FTickPicture = -1;
};

// The window; none while it is closed.
inline Tsivo_RepairBox* vr_RepairBox = nullptr;
