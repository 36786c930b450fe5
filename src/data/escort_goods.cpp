/*
 * Finds the failure notice for an escort item by scanning a table of id ranges, each tagged with
 * the index of its text. The texts are built once, on the first call, and returned by reference,
 * so the result stays valid while the program runs.
 */
#include "data/escort_goods.h"

#include <array>

#include "platform/code_page.h"

namespace {

struct TEscortRange {
  uint16_t First, Last;
  uint8_t Notice;  // 0 parcel, 1 bodyguard, 2 letter, 3 employer
};

// Ends are inclusive and no two ranges overlap, so their order does not affect the answer.
// Neighbouring ids can differ: 47162 is a letter and 47163 a parcel.
constexpr std::array<TEscortRange, 14> kEscortRanges = {{{47001, 47036, 0},
                                                         {47091, 47114, 0},
                                                         {47163, 47163, 0},
                                                         {47037, 47072, 1},
                                                         {47085, 47090, 1},
                                                         {47115, 47138, 1},
                                                         {47147, 47161, 1},
                                                         {47073, 47084, 2},
                                                         {47139, 47146, 2},
                                                         {47162, 47162, 2},
                                                         {51019, 51054, 3},
                                                         {51204, 51209, 3},
                                                         {51283, 51320, 3},
                                                         {51501, 51501, 3}}};

}  // namespace

const std::string& EscortFailureNotice(uint16_t Id) {
  // The order must match the Notice numbers in the range table, which index this array directly.
  static const std::array<std::string, 4> kNotices = {GBK("代送镖局包裹失败！"), GBK("保镖失败！"),
                                                      GBK("代送驿站信件失败！"), GBK("保护雇主失败！")};
  static const std::string kNone;
  for (const TEscortRange& r : kEscortRanges)
    if (Id >= r.First && Id <= r.Last) return kNotices[r.Notice];
  return kNone;
}
