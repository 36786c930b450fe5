#pragma once
// The bags-and-equipment window: four tabs paging through the own
// character's four item lists in a grid of 20 bag slots, eight equipment
// slots, the waist pouch's seven slots (only while the pouch item is held),
// a scroll bar, a sort button and the bag button. Items move by drag and
// drop onto equipment, pouch and shortcut slots, back into the bag or onto
// the ground.
//
// It also owns what item use (of the bag and the shortcut slots) calls back:
// the sect-copy check, the three practice checks, the shortcut-bar filler,
// the action-block test and the answers of the item-use confirmations.
//
// One instance per game stage (vr_ItemForm), created hidden by the stage
// controller; the items system button opens it (Open).
#include <array>
#include <cstdint>
#include <string>

#include "ui/form.h"
#include "windows/items/item_image.h"

class Tvr_Button;
class Tvr_CloseButton;
class Tvr_ScrollBar;
class Tvr_TabButton;

class Tvr_ItemForm : public Tvr_Form {
 public:
  static constexpr int32_t kTabs = 4;
  static constexpr int32_t kBagSlots = 20;
  static constexpr int32_t kColumns = 5;
  static constexpr int32_t kEquipSlots = 8;
  static constexpr int32_t kPocketSlots = 7;
  // The waist pouch, the bag item of the bag button and the item whose
  // holding item use reads.
  static constexpr uint16_t kPouchItem = 40943;
  static constexpr uint16_t kBagButtonItem = 58276;
  static constexpr uint16_t kFlagItem = 62803;

  // At (150, 30), 523 x 458, hidden; tab 1 selected, every top row 0, the
  // slots at their layout-2 places.
  Tvr_ItemForm();

  // -- Window --------------------------------------------------------------------
  // The inherited SetVisible, then the bag button shown only while the own
  // character holds item 58276.
  void SetVisible(bool Value) override;
  // Background, the element statistics block, the bag button's hint, and
  // the pouch and bag-button places of the layout.
  void Draw() override;
  // While visible: the tab fall-back of maps 1750/1751, Draw, the hover
  // claim, then the children.
  void Paint(Tvr_MenuHandler& Manager) override;
  // The items system button: compacts the lists, the scroll limits, focus
  // (shown, on top), the layout and the 62803 flag.
  void Open();

  // -- Layout and scrolling ------------------------------------------------------
  // Layout 1 (background "Nfrm004") while the own character holds the pouch
  // item (bag or equipment), else layout 2 ("frm004").
  void UpdateLayout();
  // Places tabs, grid, equipment slots, scroll bar and sort button for layout
  // 1 or 2; any other value does nothing.
  void ArrangeEquipSlots(int32_t ALayout);
  // HoldsItem62803 := the own character has an entry of item 62803.
  void UpdateItemFlag();
  // The tab fall-back, the last top row of each list, the top rows within
  // them and the scroll bar's range.
  void UpdateScroll();
  // A tab button was pressed (SelectedTab holds its Id).
  void SelectTab();
  // The selected tab's top row := the scroll bar's position.
  void ScrollChanged();
  // The close button's press.
  void CloseClicked();
  // max(0, (Count + 4) div 5 - 1): the last row can scroll to the top.
  static int32_t LastTopRowFor(int32_t Count);
  // The top row of tab 1..4 (0 for other tabs) and the entry index of bag
  // slot SlotId on the selected tab.
  int32_t TopRowOf(int32_t Tab) const;
  int32_t EntryIndexOf(int32_t SlotId) const;

  // -- Drops ---------------------------------------------------------------------
  // A bag slot let go over Target (nullptr: the map).
  void BagItemDropped(Tvr_GrBasic* Source, void* Target);
  // An equipment or pouch slot let go: only onto an empty bag slot.
  void EquipItemDropped(Tvr_GrBasic* Source, void* Target);
  void PouchItemDropped(Tvr_GrBasic* Source, void* Target);
  // Whether N more ground items may appear on the current map.
  static bool GroundRoomFor(int32_t N);

  // -- Bag button (item_slot_ops.cpp) ----------------------------------------------
  // Nothing without item 58276; on maps 1744 and 1755 only a notice; else
  // the bag's list (255/121) opens and the window is queued to hide.
  void BagButtonClick();
  void BagButtonEnter() { BagHintShown = -1; }
  void BagButtonLeave() { BagHintShown = 0; }
  // The yellow "百纳袋" label under the button while the mouse is over it.
  void DrawBagButtonHint();

  // -- Item-action prompt and the shortcut bar ---------------------------------------
  // The bag slot's double click: the slot's item id. The item it keeps is
  // PickedItemId, set by the same double click when it opens the item-action
  // prompt (item_slot_ops.cpp).
  uint16_t SlotDblClick(int32_t SlotId);
  // The shortcut-bar rule check on the last double-clicked item,
  // PickedItemId (refusals say why).
  bool LastItemFitsShortcut() const;
  // The number prompt's answer: up to Count entries of the picked item go on
  // the shortcut bar; the page shown before is shown again.
  void PutItemsOnShortcutBar(bool OK, int32_t Count);

  // -- What item use calls -----------------------------------------------------------
  // 0 when the own character may do a play action of Kind now, else a
  // reason code: Kind 1 (map throws) 1 horse, 2 carriage, 3 sailing, 4
  // another scene kind; Kind 2 (partner actions) 1 child, 2 horse, 3 Q-pet,
  // 4 mercenary, 5 escorting, 6 party.
  uint8_t GetActionBlock(int32_t Kind) const;
  // Request 163 sub-code 1 when the copy belongs to the own sect, else
  // "此抄本非所属门派的物品".
  void UseSectCopy(uint16_t ItemId);
  // The practice checks: true when the practice cursor was armed (精 and 神
  // spent as the check says).
  bool BeginUltimateArtPractice(uint16_t SkillId);
  bool BeginSectArtPractice(uint16_t SkillId);
  bool BeginGradedPractice(int32_t Grade);

  // -- Confirmations of item use ------------------------------------------------------
  // Questions about a list-3 entry go through AskEntryConfirm: it keeps the
  // entry's index (the tag) with the item id, value and byte the entry holds
  // when asked. On OK the handler uses the entry only when it still holds
  // them: a server message or a compaction while the question was open leaves
  // another item there, which is left alone.
  using TConfirmHandler = void (Tvr_ItemForm::*)(bool OK, int32_t Tag);
  void AskEntryConfirm(int32_t Index, const std::string& Prompt, TConfirmHandler Handler);
  // The entry ConfirmUseHeldEntry uses (the graduation token, the memory-book
  // merges): kept with its item when the question is asked; the tag is 0.
  void HoldEntry(int32_t Index);
  // Handlers for the shared yes/no dialog; Cancel does nothing.
  void ConfirmStoreAura(bool OK, int32_t Tag);
  void ConfirmReleaseAura(bool OK, int32_t Tag);
  void ConfirmUseHeldEntry(bool OK, int32_t Tag);
  void ConfirmClassicKey(bool OK, int32_t Tag);
  void ConfirmUltimateKey(bool OK, int32_t Tag);
  void ConfirmGoldenKey(bool OK, int32_t Tag);
  void ConfirmSwapStudyPoints(bool OK, int32_t Tag);
  void ConfirmStore10000Points(bool OK, int32_t Tag);
  void ConfirmTake10000Points(bool OK, int32_t Tag);
  void ConfirmStore25000Points(bool OK, int32_t Tag);
  void ConfirmTake25000Points(bool OK, int32_t Tag);
  void ConfirmUseEntry(bool OK, int32_t Tag);

  // -- Fields --------------------------------------------------------------------------
  // The selected tab 1..4 is the window's Id: a tab button writes its Id
  // there before its click handler runs.
  int32_t& SelectedTab = Id;
  // Per tab 1..4 at index 0..3.
  std::array<int32_t, kTabs> TopRow{};
  std::array<int32_t, kTabs> LastTopRow{};
  uint8_t Layout = 0;
  int32_t TabTop = 139;
  int32_t BagHintShown = 0;  // -1 while the mouse is over the bag button
  // The item chosen for the item-action prompt and the shortcut-bar filler
  // (written by the bag and shortcut slots' double click); the bag's is the
  // last double-clicked item the prompt's shortcut choice checks.
  uint16_t PickedItemId = 0;
  uint16_t PickedValue = 0;
  uint8_t PickedByte = 0;
  uint8_t PickedList = 0;
  int32_t PickedCount = 0;
  uint8_t HoldsItem62803 = 0;
  // The background's picture name and number.
  std::string FBackName;
  int32_t FBackPicture = -1;

  // The asked and the held entry of the confirmations.
  struct TEntryQuestion {
    int32_t Index = -1;  // -1: none
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint8_t Byte = 0;
  };
  TEntryQuestion FAskedEntry;
  TEntryQuestion FHeldEntry;

  // Children.
  std::array<Tvr_TabButton*, kTabs> FTabs{};
  std::array<Tvr_ItemImage*, kBagSlots> FBagSlots{};
  std::array<Tvr_EquipImage*, kEquipSlots> FEquipSlots{};
  std::array<TMarn_PocketImage*, kPocketSlots> FPocketSlots{};
  Tvr_ScrollBar* FScrollBar = nullptr;
  Tvr_CloseButton* FCloseButton = nullptr;
  Tvr_Button* FSortButton = nullptr;
  Tvr_Button* FBagButton = nullptr;

 private:
  // The caption of the sort button at its left edge, its line ending at the
  // button's bottom edge.
  void PlaceSortCaption();
  // On maps 1750 and 1751 tabs 3 and 4 fall back to tab 1 (the tab buttons
  // keep their marks until a tab is pressed).
  void TabFallback();
  // The scroll bar's range and position of the selected tab.
  void SetSelectedScrollRange();
  // Reads list 3's entry Index into a question record (Index -1 when the
  // index lies outside the list or the entry is empty).
  static TEntryQuestion EntryQuestionOf(int32_t Index);
  // True when list 3's entry still holds the question's item; logs when not.
  static bool StillHolds(const TEntryQuestion& Q);
  // Uses entry Tag of list 3 when it is the one asked about; true when used.
  bool UseAskedEntry(int32_t Tag);
  // The treasure-box window (created once, registered) opened with box
  // Kind 0..3; another kind opens nothing.
  static void OpenTreasureBox(int32_t Kind);
  // Shared checks of the two art practices: the four basic skills and the
  // sect skill at 100; false after the notice of the first that fails.
  static bool BasicSkillsReady();
};

// The inventory; none outside the game stage.
inline Tvr_ItemForm* vr_ItemForm = nullptr;
