#pragma once
// The campfire grill window: the campfire's fire and grill, the ten places
// of the grill with the items roasting on them, and a panel of the player's
// grillable bag items. Dragging a bag item onto the grill asks the server to
// put it on; clicking an item on the grill takes it off; closing the window
// tells the server. One window at a time, modal, behind vr_Barbecue.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "ui/form.h"
#include "ui/image.h"

class Tvr_CloseButton;
class Tvr_ScrollBar;
class TMarn_Barbecue;

// A bag-panel cell: column 0..4 and row 0..3 of the panel.
class TMarn_BarbeImage : public Tvr_Image {
 public:
  TMarn_BarbeImage(Tvr_GrBasic* AParent, TMarn_Barbecue* Owner, int32_t Column, int32_t Row);

  // The icon of its entry while the entry may be grilled; the item's tooltip
  // after 400 ms of hover.
  void Draw() override;
  void MouseEnter() override;
  void MouseLeave() override;
  // Starts the item drag.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  // After the drag: a drop on a grill place puts the entry on the grill.
  void LeftButtonUp(TShiftState Shift, int32_t X, int32_t Y) override;
  // The number of the bag entry the cell shows now.
  int32_t EntryNumber() const;

  TMarn_Barbecue* FOwner;
  int32_t FColumn;
  int32_t FRow;
  uint8_t FHover = 0;
  uint32_t FHoverTick = 0;
};

class TMarn_Barbecue : public Tvr_Form {
 public:
  static constexpr int32_t kPlaces = 10;
  static constexpr int32_t kPlaceSize = 44;
  static constexpr int32_t kColumns = 5, kRows = 4;
  static constexpr size_t kMostBagItems = 310;

  // A grillable bag entry; mark 1 may be grilled, 3 in the bag in another
  // state, 2 being put on the grill.
  struct TBagItem {
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint8_t Byte = 0;
    uint8_t State = 0;
    uint8_t Mark = 0;
  };

  // At (110, 50), 599 x 422, with its cells, scroll bar and close button.
  TMarn_Barbecue();
  ~TMarn_Barbecue() override;

  // The grill's items, the campfire the command panel chose, the bag panel;
  // then focused and modal.
  void Open(const std::string& ItemIds);
  // The grill's items from 16-bit item ids (an odd last byte is left).
  void LoadGrill(const std::string& ItemIds);
  void AddGrillItem(uint16_t ItemId);
  // The first entry of the item leaves the grill; nothing when absent.
  void RemoveGrillItem(uint16_t ItemId);
  // The grillable entries of the own bags, at most 310.
  void FillBagList();
  // Asks to put bag entry Entry on the grill (nothing while it holds ten).
  void PutOnGrill(int32_t Entry);
  // Tells the server, ends modality and frees the window (once).
  void Close();
  // The grill place (0-based) whose square holds the screen point, among
  // the first Count places; -1 when none.
  int32_t PlaceAt(int32_t X, int32_t Y, int32_t Count) const;

  // A press on an item of the grill takes it off.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  int32_t FTakeSlot = -1;
  Tvr_CloseButton* FCloseButton = nullptr;
  std::vector<std::string> FGrillNames;
  std::vector<uint16_t> FGrillItems;
  int32_t FTipPlace = -1;
  int32_t FCampfireId = 0;
  std::array<TMarn_BarbeImage*, kColumns * kRows> FCells{};
  std::vector<TBagItem> FBagItems;
  int16_t FBagCount = 0;
  Tvr_ScrollBar* FScrollBar = nullptr;
  int32_t FScrollMax = 0, FScrollPos = 0;
  int32_t FPanelPicture = -1, FScrollPicture = -1, FPlacePicture = -1;
  int32_t FCampfireSlot = -1;
  std::array<TPoint, kPlaces> FPlaces{};
};

// The grill window; none while it is closed.
inline TMarn_Barbecue* vr_Barbecue = nullptr;
