// The search over the tables of item use by item id.
#include "windows/items/item_use_table.h"

namespace {

using TItemUseRowSet = const std::vector<TItemUseRow>& (*)();
// The groups in the order in which their rows are consulted.
constexpr TItemUseRowSet kItemUseRowSets[] = {ConsumableUseRows, BookUseRows, ToolUseRows, WindowUseRows};

}  // namespace

const TItemUseRow* FindItemUseRow(char Table, uint16_t ItemId) {
  for (TItemUseRowSet rows : kItemUseRowSets)
    for (const TItemUseRow& row : rows())
      if (row.Table == Table && row.Holds(ItemId)) return &row;
  return nullptr;
}

TItemUseStep RunItemUseRow(const TItemUseRow& Row, TItemUseCtx& Ctx) {
  if (Row.Checks) {
    const TItemUseStep s = Row.Checks(Ctx);
    if (s != TItemUseStep::Pass) return s;
  }
  return Row.Action ? Row.Action(Ctx) : TItemUseStep::Stop;
}
