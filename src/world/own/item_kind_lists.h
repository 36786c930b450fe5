#pragma once
// Which bag an item belongs in, by the kind code of its item record. The
// tests are tried in the order 1 to 5; kinds of none of them (48, 49, 51 and
// above) belong to no bag.
#include <cstdint>

inline bool IsItemKindOfList1(int32_t KindCode) {
  return KindCode >= 0 && KindCode <= 9;
}
inline bool IsItemKindOfList2(int32_t KindCode) {
  return KindCode >= 10 && KindCode <= 17;
}
inline bool IsItemKindOfList3(int32_t KindCode) {
  return (KindCode >= 18 && KindCode <= 33) || (KindCode >= 35 && KindCode <= 39) || KindCode == 44 || KindCode == 46 ||
         KindCode == 47;
}
inline bool IsItemKindOfList4(int32_t KindCode) {
  return KindCode == 34 || KindCode == 45;
}
inline bool IsItemKindOfList5(int32_t KindCode) {
  return (KindCode >= 40 && KindCode <= 43) || KindCode == 50;
}
