#pragma once
// The item tooltip: the one pop-up that every item slot, list and link opens
// with ShowItem. It fills its text lines from the item record and from the
// state some items depend on (weapon tables, timers, the own character),
// places itself around the point inside the screen and opens as the window
// manager's pop-up. It draws its background, the item's large picture and the
// description; everything else is its text lines. It never takes the mouse:
// the slot under it keeps the hover.
#include <array>
#include <cstdint>
#include <string>

#include "ui/pop_form.h"

class Tvr_FixedLabel;
struct Item3Record;
struct TNoteItemLink;

class Tvr_ItemInfoForm : public Tvr_PopForm {
 public:
  static constexpr int32_t kWidth = 316;
  static constexpr int32_t kHeight = 288;

  // At (242, 112), 316 x 288, border 8, background "add014", the text lines
  // empty and hidden with the window.
  Tvr_ItemInfoForm();

  // Fills, places and opens the tooltip of an item entry (id, value, byte)
  // centred on the screen point (X, Y); Price is a shop's unit price, -1
  // everywhere else.
  void ShowItem(uint16_t ItemId, uint16_t Value, uint8_t Byte, int32_t X, int32_t Y, int32_t Price);
  // The tooltip of a 5-byte item link (item_slot_ops.cpp).
  void ShowItemLink(const TNoteItemLink& Link, int32_t X, int32_t Y, int32_t Price);
  // The use condition lines below the others; then the height is 288 again.
  void ShowRequirements();

  // The name of an attribute code with one blank behind it; "" for codes
  // without a name.
  static std::string AttributeName(int32_t Code);
  // Bits 10-15, 5-9 and 0-4 of a lottery ticket's value.
  static std::array<int32_t, 3> SplitTicketNumbers(uint16_t Value);
  // The item's record; an unknown id (and a table not loaded) gives the
  // empty record.
  static const Item3Record& RecordOf(uint16_t ItemId);

  void Draw() override;
  // Draws while visible, then the lines; never claims the hover.
  void Paint(Tvr_MenuHandler& Manager) override;
  // Hiding also drops a show still queued.
  void SetVisible(bool Value) override;
  // Shown, or queued to show at the window manager's next queue pass.
  bool IsOpen() const;

  // -- Fields ----------------------------------------------------------------------
  int32_t FDescX = 155, FDescY = 30;
  uint16_t FItemId = 0;
  uint16_t FValue = 0;
  uint8_t FDurability = 0;   // the entry's byte: durability or uses for most kinds
  std::string FDescription;  // GBK
  // The point and price of the last ShowItem and the number of ShowItem
  // calls, for the callers that open it once per hovered entry.
  int32_t FX = 0, FY = 0, FPrice = -1;
  int32_t FShowCount = 0;

  // The text lines, children of the window.
  Tvr_FixedLabel* FName = nullptr;
  Tvr_FixedLabel* FPriceLine = nullptr;
  std::array<Tvr_FixedLabel*, 3> FRight{};  // right 1..3
  Tvr_FixedLabel* FStat = nullptr;
  Tvr_FixedLabel* FStudy = nullptr;
  Tvr_FixedLabel* FWeight = nullptr;
  Tvr_FixedLabel* FState = nullptr;
  std::array<Tvr_FixedLabel*, 3> FPoison{};
  std::array<Tvr_FixedLabel*, 3> FGem{};
  Tvr_FixedLabel* FSkillNeed = nullptr;
  Tvr_FixedLabel* FAttrNeed = nullptr;
  Tvr_FixedLabel* FWarning1 = nullptr;
  Tvr_FixedLabel* FWarning2 = nullptr;
  std::array<Tvr_FixedLabel*, 8> FWeapon{};  // weapon lines 0..7; line 0 stays empty

  // Column cursors of the fill in progress.
  int32_t FLeftCursor = 166;
  int32_t FRightCursor = 140;

 private:
  void PlaceRight(Tvr_FixedLabel* Line);
  void PlaceLeft(Tvr_FixedLabel* Line);
  void ShowPriceLine(const Item3Record& R, int32_t Price, uint8_t Byte);
  void ShowBonusLines(const Item3Record& R);
  void ShowOrdinary(const Item3Record& R, uint16_t Value, uint8_t Byte, int32_t Price);
  void ShowSpecialValues(const Item3Record& R, uint16_t& Value, uint8_t& Byte);
  void ShowTicket(uint16_t ItemId, uint16_t Value);
  void ShowTimer();
  void ShowGroupLines(const Item3Record& R, uint16_t& Value, uint8_t& Byte);
  void ShowSockets(uint16_t Value);
  void ShowPoisonState(const Item3Record& R, uint16_t Value);
  void ShowStateLine(const Item3Record& R, uint16_t Value, uint8_t Byte, int32_t Price);
  void ShowDescription(const Item3Record& R, uint16_t Value);
  void ShowAttributeWeapon(const Item3Record& R, uint16_t Value);
  void ShowAncientWeapon(const Item3Record& R, uint16_t Value);
  // The fields of one weapon-table record that the weapon branches show.
  struct TWeaponView {
    int32_t Entry = 0;  // 1-based entry of its table
    uint8_t NameIndex = 0;
    uint8_t Flags = 0;
    uint8_t Kind1 = 0, Value1 = 0, Kind2 = 0, Value2 = 0;
    uint16_t Durability = 0, FullDurability = 0, BaseStrength = 0;
  };
  // Steps shared by both weapon branches, up to the attribute texts.
  void ShowWeaponEntry(const TWeaponView& W, const Item3Record& R);
  void EmptyWeaponBranchLines(const Item3Record& R);
  void OpenAsPopup();
};

// The item tooltip; none before the game windows exist.
extern Tvr_ItemInfoForm* vr_ItemInfoForm;

// The address of a house deed's value; "" when the value names no house or
// the address table has no text for it.
std::string HouseAddressText(uint16_t Value);
