#pragma once
// Item use from a shortcut slot of the control bar. The slot runs the tables
// of the item-use dispatcher with its own entry steps, its own form of the
// common actions and its own fallback by item kind: an action on "the entry"
// first finds the bag entry that the slot stands for (the first entry in
// state 20 with the slot's item, value and byte), and a slot whose entry is
// gone is wiped or cleared by the first use that looks for it, so the bar
// empties itself of items used up or traded elsewhere. Nothing here hides
// the item window.
#include <cstdint>
#include <string>

#include "windows/items/item_use_context.h"

class TShortCutItemUseCtx : public TItemUseCtx {
 public:
  explicit TShortCutItemUseCtx(int32_t ASlot) : Slot(ASlot) {}

  // Reads item id, value and byte of the belt slot and looks for its bag
  // entry (Tab and Index then name it); false for an empty slot.
  bool ReadSlot();

  // -- The slot's record ----------------------------------------------------------
  // Release: the slot's item leaves the bar and its entry returns to the bag.
  void Release();
  // Wipe: item id, value, byte and filled mark become 0.
  void Wipe();
  // Clear: every field of the record becomes 0.
  void ClearSlot();

  // -- The common actions in their shortcut form -------------------------------------
  void Use(int32_t Bag) override;
  void Hide() override {}
  void SetState(int32_t Bag, uint8_t S) override;
  void KeepEntryOnPanel() override;
  void Confirm(int32_t Tag, const std::string& Prompt, TAnswer Answer) override;
  void CursorFileAs(const std::string& File, int32_t Kind) override;
  void ReleaseConsumed() override;
  // Arms the tool and marks the bar's tool use (ToolFailed).
  void ArmTool() override;
  bool FromShortcut() const override { return true; }

  int32_t Slot = 0;    // 0..7
  bool Found = false;  // the slot's bag entry was found (Tab, Index)
  bool Asking = true;  // a confirmation may still be asked
  bool Released = false;
};

// The whole use of belt slot Slot (0..7), from the entry steps to the
// fallback by item kind.
void RunShortCutItemUse(int32_t Slot);
// The steps after the entry checks: the tables by item id with the
// shortcut's differences, then ShortCutKindFallback.
void RunShortCutTables(TShortCutItemUseCtx& Ctx);
// The fallback by item kind in its shortcut form, ending with the ticket rule
// (which opens no window from the bar).
void ShortCutKindFallback(TShortCutItemUseCtx& Ctx);
