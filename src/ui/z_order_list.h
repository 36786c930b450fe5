#pragma once
// A list of control references in drawing order: index 0 is the bottom, the
// last entry the top. It owns none of the controls.
#include <cstddef>
#include <cstdint>
#include <vector>

class Tvr_GrBasic;

class Tvr_ZOrderList {
 public:
  int32_t Count() const { return static_cast<int32_t>(Items.size()); }
  // nullptr for an index outside 0..Count-1.
  Tvr_GrBasic* Get(int32_t Index) const;
  // Appends without a duplicate test; returns the new index.
  int32_t Add(Tvr_GrBasic* Control);
  // Removes the first occurrence; nothing when absent.
  void Remove(const Tvr_GrBasic* Control);
  // Removes the entry at Index; a bad index is ignored.
  void Delete(int32_t Index);
  // Moves the entry at Index to the top; a bad index is ignored.
  void BringToFront(int32_t Index);
  // Index of the first occurrence, -1 when absent.
  int32_t IndexOf(const Tvr_GrBasic* Control) const;
  void Clear() { Items.clear(); }
  // Container-style access, as for any vector of controls.
  size_t size() const { return Items.size(); }
  Tvr_GrBasic* operator[](size_t Index) const { return Items.at(Index); }

 private:
  std::vector<Tvr_GrBasic*> Items;
};
