#pragma once
// The synthesis recipe book of "dat\cmpnent.dat": 55-byte records, at most
// 17,000, and the index from product item id to record number. It is large,
// so it exists only while a user needs it: the first user creates it and
// keeps it in RecipeBook; the synthesis windows free it when they finish,
// so users test RecipeBook again rather than keep a reference.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TKeld_ComPos {
 public:
  static constexpr int32_t kMaxRecords = 17000;
  static constexpr size_t kRecordBytes = 55;
  static constexpr size_t kMaterialCount = 5;
  static constexpr size_t kSkillCount = 2;

  struct TMaterial {
    uint16_t MaterialId = 0;
    int32_t Count = 0;  // the list ends at the first 0
  };
  struct TSkillReq {
    int32_t SkillCode = 0;
    uint16_t SkillLevel = 0;  // the list ends at the first 0
  };
  struct TComposeRecipe {
    uint16_t ProductId = 0;  // 0: an empty record
    std::array<TMaterial, kMaterialCount> Materials{};
    uint8_t Grade = 0;
    std::array<TSkillReq, kSkillCount> SkillReqs{};
    int32_t GroupKey = 0;  // 0 for ordinary recipes
    uint16_t OrgRank = 0;  // required organisation post, 0 none
    uint8_t NoCharm = 0;   // non-zero: the charm question is never asked
  };

  // Loads the file (an empty book after the message box when it is missing).
  TKeld_ComPos();
  ~TKeld_ComPos();
  TKeld_ComPos(const TKeld_ComPos&) = delete;
  TKeld_ComPos& operator=(const TKeld_ComPos&) = delete;

  void LoadRecipes();
  // Record number 1..17,000 of the product; 0 when no record makes it.
  uint16_t RecipeNumber(uint16_t ProductId) const;
  // Record 1..RecordCount; nullptr outside.
  const TComposeRecipe* Recipe(int32_t Number) const;
  int32_t RecordCount() const { return static_cast<int32_t>(FRecords.size()); }

  // The lines the product window shows for the product's recipe: grade,
  // materials, skills and the organisation rank (GBK). Empty without a
  // record; a skill code outside its name table is a range error.
  std::vector<std::string> RecipeText(uint16_t ProductId) const;

 private:
  std::vector<TComposeRecipe> FRecords;         // record n at n - 1
  std::array<uint16_t, 65536> FProductIndex{};  // product id -> record number
};

// The name, separator and level of a skill requirement (GBK); a code whose
// name-table index falls outside 0..10 is a range error.
std::string RecipeSkillText(int32_t SkillCode, uint16_t SkillLevel);

// The recipe book; none while no user holds it. Freeing it empties the global.
extern TKeld_ComPos* RecipeBook;
// The book, created when missing.
TKeld_ComPos& GetRecipeBook();
// Frees the book when it exists.
void FreeRecipeBook();
