// Automatic refills of 精 and 神 from the shortcut pages while the own
// character works or trains: as many restoring items as fit below the
// maximum, one item-use request per kind of item.
#include <cstdint>
#include <string>
#include <vector>

#include "data/item_table.h"
#include "net/msg_sender.h"
#include "world/own/role.h"
#include "windows/control/shortcut_pages.h"

namespace role_refill_detail {

constexpr int32_t kEssenceEffect = 22;
constexpr int32_t kSpiritEffect = 26;

struct TRefillRow {
  uint16_t ItemId = 0;
  uint16_t Value = 0;
  uint8_t Durability = 0;
  int32_t Count = 0;
};

// The amount of the first of the first Pairs effect pairs of Effect (by the
// low 16 bits of its kind); false when none has it.
bool RefillAmount(uint16_t ItemId, int32_t Effect, int32_t Pairs, int64_t& Amount) {
  const Item3Record* r = FindItemRecord(ItemId);
  if (!r) return false;
  for (int32_t i = 0; i < Pairs; ++i) {
    const ItemAttrPair& p = r->Attrs[static_cast<size_t>(i)];
    if ((p.Code & 0xFFFF) == Effect) {
      Amount = p.Value;
      return true;
    }
  }
  return false;
}

}  // namespace role_refill_detail

namespace {

// One walk over the shortcut pages for one restoring effect. Limited: the
// 精 rules (the 累计用药量 bound and the refill skip count).
bool RunRefill(Tvr_Role& Role, int32_t Effect, int32_t Pairs, int64_t Current, int64_t Maximum, bool Limited) {
  using namespace role_refill_detail;
  std::vector<TRefillRow> rows;
  int64_t sum = 0;
  int32_t taken = 0;
  bool walking = true;
  for (int32_t page = 1; page <= Tvr_Role::kShortcutPages && walking; ++page) {
    for (int32_t slot = 0; slot < Tvr_Role::kBeltSlots; ++slot) {
      const BeltSlot s = shortcut_pages::Read(page, slot);
      int64_t amount = 0;
      if (s.ItemId == 0 || !RefillAmount(s.ItemId, Effect, Pairs, amount)) continue;
      sum += amount;
      const bool over = Current + sum > Maximum || (Limited && Role.FMedicineTaken + taken > 13);
      if (over) {
        // One item is always used, even when it alone overshoots.
        if (rows.empty()) {
          rows.push_back({s.ItemId, s.Value, s.Durability, 1});
          Role.ClearPageSlot(page, slot);
          if (Limited) Role.FEssenceRefillSkip = 1;
        }
        walking = false;
        break;
      }
      if (Limited) ++Role.FEssenceRefillSkip;
      TRefillRow* same = nullptr;
      for (TRefillRow& r : rows)
        if (r.ItemId == s.ItemId) {
          same = &r;
          break;
        }
      if (same && same->Durability == s.Durability)
        ++same->Count;
      else
        rows.push_back({s.ItemId, s.Value, s.Durability, s.KindFlag});
      Role.ClearPageSlot(page, slot);
      ++taken;
    }
  }
  for (const TRefillRow& r : rows)
    if (vr_MsgSender) vr_MsgSender->SendUseItem({r.ItemId, r.Value, r.Durability}, r.Count, 0);
  if (rows.empty()) return false;
  // The control bar shows the page of the last slot cleared (a page byte
  // outside 1..50 leaves the current page).
  if (Role.FReturnPage >= 1 && Role.FReturnPage <= Tvr_Role::kShortcutPages)
    shortcut_pages::SetCurrent(Role.FReturnPage);
  shortcut_pages::LoadCurrent(Role);
  if (Role.BeltIsEmpty()) shortcut_pages::Next(Role);
  return true;
}

}  // namespace

bool Tvr_Role::AutoRefillEssence() {
  if (FMedicineTaken > 14) return false;
  return RunRefill(*this, role_refill_detail::kEssenceEffect, 2, FEssence, FMaxEssence, true);
}

bool Tvr_Role::AutoRefillSpirit() {
  return RunRefill(*this, role_refill_detail::kSpiritEffect, 3, FSpirit, FMaxSpirit, false);
}
