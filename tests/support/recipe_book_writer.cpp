/*
 * Packs recipes into fixed 55-byte records, low byte first, and joins them without header or
 * separator; bytes that no field sets stay zero.
 */
#include "support/recipe_book_writer.h"

namespace vdtest {

std::string RecipeRecordBytes(const RecipeFields& r) {
  std::string b(55, '\0');
  auto put = [&](size_t At, uint32_t V, size_t Width) {
    for (size_t i = 0; i < Width; ++i) b[At + i] = static_cast<char>(V >> (8 * i) & 0xFF);
  };
  put(0, r.product, 2);
  // Six bytes per material: the third (k = 2) has its id at 14 and its count at 16. Materials
  // after the fifth are dropped.
  for (size_t k = 0; k < r.materials.size() && k < 5; ++k) {
    put(2 + 6 * k, r.materials[k].first, 2);
    put(4 + 6 * k, static_cast<uint32_t>(r.materials[k].second), 4);
  }
  b[32] = static_cast<char>(r.grade);
  put(34, static_cast<uint32_t>(r.skillCode), 4);
  put(38, r.skillLevel, 2);
  put(40, static_cast<uint32_t>(r.skillCode2), 4);
  put(44, r.skillLevel2, 2);
  put(46, static_cast<uint32_t>(r.groupKey), 4);
  put(50, r.orgRank, 2);
  b[52] = static_cast<char>(r.noCharm);
  return b;
}

std::string RecipeBookFile(const std::vector<RecipeFields>& records) {
  std::string out;
  for (const RecipeFields& r : records) out += RecipeRecordBytes(r);
  return out;
}

}  // namespace vdtest
