#pragma once
// The synthesis recipe book of "dat\cmpnent.dat": 55-byte records, at most
// 17,000, and the index from product item id to record number. It is large,
// so it exists only while a user needs it: the first user creates it and
// keeps it in RecipeBook.
//
// Placeholder: the records' product, grade and skill requirements with the
// index; the recipe texts and the materials are read by the synthesis
// windows when they come.
// TODO(synthesis): the materials, the recipe texts and the book's freeing by
// the synthesis windows.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TKeld_ComPos {
 public:
  static constexpr int32_t kMaxRecords = 17000;
  static constexpr size_t kRecordBytes = 55;

  struct TSkillReq {
    int32_t SkillCode = 0;
    uint16_t SkillLevel = 0;
  };
  struct TComposeRecipe {
    uint16_t ProductId = 0;
    uint8_t Grade = 0;
    std::array<TSkillReq, 2> SkillReqs{};
  };

  // Loads the file (an empty book, logged, when it is missing).
  TKeld_ComPos();
  void LoadRecipes();
  // Record number 1..17,000 of the product; 0 when none.
  uint16_t RecipeNumber(uint16_t ProductId) const;
  // Record 1..RecordCount; nullptr outside.
  const TComposeRecipe* Recipe(int32_t Number) const;
  int32_t RecordCount() const { return static_cast<int32_t>(FRecords.size()); }

 private:
  std::vector<TComposeRecipe> FRecords;  // record n at n - 1
  std::vector<uint16_t> FProductIndex;   // 65,536 entries
};

// The recipe book; none while no user holds it.
extern TKeld_ComPos* RecipeBook;
// The book, created when missing.
TKeld_ComPos& GetRecipeBook();
