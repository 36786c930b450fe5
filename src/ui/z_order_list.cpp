/*
 * Keeps control pointers in a vector in drawing order; deleting or raising an entry moves those
 * above it down by one, so an index held across either call may name another control.
 */
#include "ui/z_order_list.h"

#include <algorithm>

Tvr_GrBasic* Tvr_ZOrderList::Get(int32_t Index) const {
  if (Index < 0 || Index >= Count()) return nullptr;
  return Items[static_cast<size_t>(Index)];
}

int32_t Tvr_ZOrderList::Add(Tvr_GrBasic* Control) {
  Items.push_back(Control);
  return Count() - 1;
}

void Tvr_ZOrderList::Remove(const Tvr_GrBasic* Control) {
  int32_t i = IndexOf(Control);
  if (i >= 0) Delete(i);
}

void Tvr_ZOrderList::Delete(int32_t Index) {
  if (Index < 0 || Index >= Count()) return;
  Items.erase(Items.begin() + Index);
}

void Tvr_ZOrderList::BringToFront(int32_t Index) {
  if (Index < 0 || Index >= Count()) return;
  auto it = Items.begin() + Index;
  // Rotating by one keeps the order of the rest: raising index 1 of A B C D gives A C D B.
  std::rotate(it, it + 1, Items.end());
}

int32_t Tvr_ZOrderList::IndexOf(const Tvr_GrBasic* Control) const {
  auto it = std::find(Items.begin(), Items.end(), Control);
  return it == Items.end() ? -1 : static_cast<int32_t>(it - Items.begin());
}
