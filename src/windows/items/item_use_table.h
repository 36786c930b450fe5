#pragma once
// The tables of item use by item id. Each group of items keeps its rows as
// data: the ids and id ranges, the table (A..D: the step of the dispatcher in
// which the row is consulted), the row's checks and its action. A row's
// checks end the use (Stop), hand it on (Continue, Fallback) or let the
// action run (Pass); the action says how the use goes on.
#include <cstdint>
#include <vector>

#include "windows/items/item_use_context.h"

struct TItemIdRange {
  uint16_t Lo = 0;
  uint16_t Hi = 0;
};

using TItemUseFn = TItemUseStep (*)(TItemUseCtx&);

struct TItemUseRow {
  std::vector<TItemIdRange> Ids;
  char Table = 'D';
  TItemUseFn Checks = nullptr;  // nullptr: none
  TItemUseFn Action = nullptr;  // nullptr: the use ends
  bool Holds(uint16_t ItemId) const {
    for (const TItemIdRange& r : Ids)
      if (ItemId >= r.Lo && ItemId <= r.Hi) return true;
    return false;
  }
};

// The rows of each group: consumables, pills, keys and study points; books
// and practice items; tools, gathering and profession items.
const std::vector<TItemUseRow>& ConsumableUseRows();
const std::vector<TItemUseRow>& BookUseRows();
const std::vector<TItemUseRow>& ToolUseRows();
// Windows, lists, cursor actions and activity requests.
const std::vector<TItemUseRow>& WindowUseRows();

// The first row of table Table that holds the item, searched over the groups
// in the order above; nullptr when none.
const TItemUseRow* FindItemUseRow(char Table, uint16_t ItemId);
// The row's checks, then (when they pass) its action.
TItemUseStep RunItemUseRow(const TItemUseRow& Row, TItemUseCtx& Ctx);
