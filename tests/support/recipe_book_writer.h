#pragma once
// The synthesis recipe book "dat\cmpnent.dat": 55-byte records, the product
// id at 0, the grade at 32 and two skill requirements (32-bit code, 16-bit
// level) from 34.
#include <cstdint>
#include <string>
#include <vector>

namespace vdtest {

struct RecipeFields {
  uint16_t product = 0;
  uint8_t grade = 0;
  int32_t skillCode = 0;
  uint16_t skillLevel = 0;
};

std::string RecipeRecordBytes(const RecipeFields& r);
std::string RecipeBookFile(const std::vector<RecipeFields>& records);

}  // namespace vdtest
