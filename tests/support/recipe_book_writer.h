#pragma once
// The synthesis recipe book "dat\cmpnent.dat": 55-byte records, the product
// id at 0, five materials (16-bit id, 32-bit count) from 2, the grade at 32,
// two skill requirements (32-bit code, 16-bit level) from 34, the group key
// at 46, the organisation rank at 50 and the no-charm byte at 52.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vdtest {

struct RecipeFields {
  uint16_t product = 0;
  uint8_t grade = 0;
  int32_t skillCode = 0;
  uint16_t skillLevel = 0;
  // (material id, count) pairs; the list ends at the first count 0.
  std::vector<std::pair<uint16_t, int32_t>> materials = {};
  int32_t skillCode2 = 0;
  uint16_t skillLevel2 = 0;
  int32_t groupKey = 0;
  uint16_t orgRank = 0;
  uint8_t noCharm = 0;
};

std::string RecipeRecordBytes(const RecipeFields& r);
std::string RecipeBookFile(const std::vector<RecipeFields>& records);

}  // namespace vdtest
