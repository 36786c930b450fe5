#pragma once
// The waist-bag storage window ("百纳袋"): the waist bag holds up to 100
// item entries on the server. Mode 1 stores: items move from the own bag
// (left grid) into the list to store (right grid); mode 2 takes out: stored
// items (left grid) move into the list to take out (right grid). Items move
// by right-click or by dragging, under count, storability, weight and space
// checks; OK sends the chosen entries and the server answers with those that
// really moved. One window in vr_SuperPiLi, opened by code 184 sub 177.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"

class Tvr_Button;
class Tvr_CloseButton;
class TMarn_Grid;

class TMarn_SuperPiLi : public Tvr_Form {
 public:
  static constexpr int32_t kCapacity = 100;
  static constexpr int32_t kMostCarried = 300;

  // At (170, 80), 520 x 361, with both grids for Mode (1 store, 2 take out).
  explicit TMarn_SuperPiLi(int32_t Mode);
  ~TMarn_SuperPiLi() override;

  // The stored entries (5 bytes each: item id, value, byte); then focus and
  // modality.
  void LoadItems(const std::string& Payload);

  static bool IsUnstorable(uint16_t ItemId);
  // Store mode.
  bool StoreByClick(uint16_t ItemId, uint16_t Value, uint8_t Byte, int32_t Index);
  bool AcceptToStore(uint16_t ItemId);
  static bool RefuseActivated(uint16_t ItemId, uint16_t Value, uint8_t Byte);
  void UnstoreByClick(uint16_t ItemId, uint16_t Value, uint8_t Byte, int32_t Index);
  bool AcceptIntoBag();
  // Take-out mode.
  bool TakeOutByClick(uint16_t ItemId, uint16_t Value, uint8_t Byte, int32_t Index);
  bool AcceptTakeOut(uint16_t ItemId);
  void UntakeByClick(uint16_t ItemId, uint16_t Value, uint8_t Byte, int32_t Index);
  // Total weight of the list to take out.
  int32_t ChosenWeight() const;
  // Filled entries of the right grid.
  int32_t ChosenCount() const;

  // Sends the chosen entries (152/173 or 152/174) and closes.
  void Confirm();
  // Every chosen entry back to the left grid.
  void CancelChoice();
  void CloseWindow();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  uint8_t FBagMode = 0;
  Tvr_Button* FOkButton = nullptr;
  Tvr_Button* FCancelButton = nullptr;
  Tvr_CloseButton* FCloseButton = nullptr;
  Tvr_Button* FSortButton = nullptr;
  TMarn_Grid* FLeftGrid = nullptr;
  TMarn_Grid* FRightGrid = nullptr;
  std::vector<std::string> FStoredList;
  int32_t FSpaceLeft = kCapacity;
  int32_t FBackPicture = -1;

 private:
  TMarn_Grid* MakeListGrid(int32_t X, uint8_t Mode);
  int32_t SpaceLeft(int32_t Chosen) const { return kCapacity - static_cast<int32_t>(FStoredList.size()) - Chosen; }
  static std::string StoredText(uint16_t ItemId, uint16_t Value, uint8_t Byte);
  bool FClosed = false;
};

// The storage window; none while closed.
inline TMarn_SuperPiLi* vr_SuperPiLi = nullptr;
