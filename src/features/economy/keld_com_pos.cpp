/*
 * Reads the recipe file into fixed-size records and indexes them by product id, so a lookup goes
 * from RecipeNumber to Recipe. Record numbers start at 1, leaving 0 to mean no recipe.
 * GetRecipeBook builds the book on first use.
 */
#include "features/economy/keld_com_pos.h"

#include <algorithm>

#include "base/file_log.h"
#include "platform/files.h"

TKeld_ComPos* RecipeBook = nullptr;

namespace keld_com_pos_detail {

uint16_t RecipeWordAt(const std::string& B, size_t At) {
  // Low byte first: bytes 34 12 (hex) give 0x1234. The uint8_t casts stop bytes from 0x80 up from
  // being sign-extended into the high half.
  return static_cast<uint16_t>(static_cast<uint8_t>(B[At]) | static_cast<uint8_t>(B[At + 1]) << 8);
}

int32_t RecipeIntAt(const std::string& B, size_t At) {
  return static_cast<int32_t>(static_cast<uint32_t>(RecipeWordAt(B, At)) |
                              static_cast<uint32_t>(RecipeWordAt(B, At + 2)) << 16);
}

}  // namespace keld_com_pos_detail

// One entry for each uint16_t value, so a product id needs no range check.
TKeld_ComPos::TKeld_ComPos() : FProductIndex(65536, 0) {
  LoadRecipes();
}

void TKeld_ComPos::LoadRecipes() {
  using namespace keld_com_pos_detail;
  // Both are emptied before the read, so a failed reload leaves an empty book and no stale index.
  FRecords.clear();
  std::fill(FProductIndex.begin(), FProductIndex.end(), 0);
  std::string bytes;
  if (!platform::ReadFile("dat\\cmpnent.dat", bytes)) {
    WriteErrorLog("dat\\cmpnent.dat not found!");
    return;
  }
  // The division drops a partial last record: 120 bytes give 2 records. This also keeps the fixed
  // offsets below within the buffer.
  const size_t count = std::min<size_t>(bytes.size() / kRecordBytes, kMaxRecords);
  FRecords.reserve(count);
  for (size_t n = 0; n < count; ++n) {
    const size_t at = n * kRecordBytes;
    TComposeRecipe r;
    r.ProductId = RecipeWordAt(bytes, at);
    r.Grade = static_cast<uint8_t>(bytes[at + 32]);
    for (size_t k = 0; k < r.SkillReqs.size(); ++k) {
      // Each requirement takes 6 bytes, a 4-byte code and a 2-byte level: the first at 34 and 38,
      // the second at 40 and 44.
      r.SkillReqs[k].SkillCode = RecipeIntAt(bytes, at + 34 + 6 * k);
      r.SkillReqs[k].SkillLevel = RecipeWordAt(bytes, at + 38 + 6 * k);
    }
    // A later record of the same product takes its place in the index.
    if (r.ProductId != 0) FProductIndex[r.ProductId] = static_cast<uint16_t>(n + 1);
    FRecords.push_back(r);
  }
}

uint16_t TKeld_ComPos::RecipeNumber(uint16_t ProductId) const {
  return ProductId == 0 ? 0 : FProductIndex[ProductId];
}

const TKeld_ComPos::TComposeRecipe* TKeld_ComPos::Recipe(int32_t Number) const {
  if (Number < 1 || Number > RecordCount()) return nullptr;
  return &FRecords[static_cast<size_t>(Number - 1)];
}

TKeld_ComPos& GetRecipeBook() {
  if (!RecipeBook) RecipeBook = new TKeld_ComPos();
  return *RecipeBook;
}
