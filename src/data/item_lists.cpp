/*
 * Answers questions about item ids from lists fixed in the code. Group and grade lookups test the
 * id against inclusive ranges and take the first hit; the element weapon test alone is left to
 * data/element_items.h. Three functions ignore their id and give one constant answer.
 */
#include "data/item_lists.h"

#include <initializer_list>

#include "data/element_items.h"

namespace {

struct IdRun {
  uint16_t first, last;
};

// Both ends belong to the run, so a single id is written with equal ends, as {11178, 11178}.
bool InRuns(uint16_t id, std::initializer_list<IdRun> runs) {
  for (const auto& r : runs)
    if (id >= r.first && id <= r.last) return true;
  return false;
}

}  // namespace

// The tests run in the order 1 to 6 and the first match returns, so an id fitting two groups gets
// the lower number.
int32_t SpecialItemGroup(uint16_t id) {
  if (InRuns(id, {{11178, 11178},
                  {12179, 12179},
                  {13103, 13103},
                  {14093, 14093},
                  {15117, 15117},
                  {18118, 18118},
                  {23053, 23053},
                  {24045, 24045},
                  {24086, 24086},
                  {26098, 26099}}))
    return 1;
  if (InRuns(id, {{11186, 11186}, {12187, 12187}, {13111, 13111}, {14101, 14101}, {15125, 15125}, {18126, 18126}}))
    return 2;
  if (IsElementFamilyWeapon(id)) return 3;
  if (InRuns(id, {{61811, 61812}, {61831, 61832}, {61851, 61855}})) return 4;
  if (InRuns(id, {{44119, 44121}})) return 5;
  // These are the four ids PackItemIndex numbers, so a change to one list needs the same change in
  // the other.
  if (InRuns(id, {{22097, 22097}, {25086, 25086}, {26103, 26103}, {27176, 27176}})) return 6;
  return -1;
}

int32_t PackItemIndex(uint16_t id) {
  switch (id) {
    case 25086:
      return 1;
    case 26103:
      return 2;
    case 22097:
      return 3;
    case 27176:
      return 4;
    default:
      return 0;
  }
}

int32_t ItemTradeException(uint16_t, int32_t& value) {
  value = 0;
  return 0;
}

int32_t IsItemTradeException(uint16_t) {
  return 0;
}

int32_t ItemGradeAndKind(uint16_t id, int32_t& kind) {
  struct GradeRun {
    uint16_t first, last;
    int8_t grade, kind;
  };
  // The runs do not overlap, so their order does not affect the result. They are not sorted by id
  // either: grade 8 stands last with the lowest ids. Id 34915 lies in 34914..34919 and gives grade
  // 2, kind 1; 34489 falls between runs and gives 0 and 0.
  static constexpr GradeRun kRuns[] = {
      {34481, 34488, 1, 1}, {34501, 34508, 1, 1}, {34521, 34528, 1, 1}, {34908, 34913, 1, 1}, {34541, 34548, 2, 1},
      {34561, 34568, 2, 1}, {34581, 34588, 2, 1}, {34914, 34919, 2, 1}, {34601, 34608, 3, 1}, {34621, 34628, 3, 1},
      {34641, 34648, 3, 1}, {34920, 34925, 3, 1}, {34661, 34668, 4, 2}, {34681, 34688, 4, 2}, {34701, 34708, 4, 2},
      {34926, 34931, 4, 2}, {34721, 34728, 5, 2}, {34741, 34748, 5, 2}, {34761, 34768, 5, 2}, {34932, 34937, 5, 2},
      {34781, 34788, 6, 2}, {34801, 34808, 6, 2}, {34821, 34828, 6, 2}, {34938, 34943, 6, 2}, {34841, 34848, 7, 3},
      {34861, 34868, 7, 3}, {34881, 34888, 7, 3}, {34944, 34949, 7, 3}, {34361, 34363, 8, 3}, {34381, 34383, 8, 3},
      {34401, 34403, 8, 3}, {34421, 34423, 8, 3}, {34441, 34443, 8, 3}, {34461, 34463, 8, 3},
  };
  for (const auto& r : kRuns)
    if (id >= r.first && id <= r.last) {
      kind = r.kind;
      return r.grade;
    }
  kind = 0;
  return 0;
}

// The lowest bit of Byte is dropped: Value 5 with Byte 2 or 3 gives 1 x 65,536 + 5 = 65,541.
int32_t SummonTargetId(uint16_t Value, uint8_t Byte) {
  // Byte div 2 is at most 127, so the sum stays within 32 bits and positive.
  return (Byte / 2) * 65536 + Value;
}

bool IsRecyclableItem(uint16_t) {
  return false;
}
