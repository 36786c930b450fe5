/*
 * Reads the recipe file into memory and answers lookups on it. LoadRecipes decodes the fixed-size
 * records and indexes them by product; RecipeNumber turns a product into a number counted from 1,
 * and Recipe turns that number into the record. RecipeText and RecipeSkillText make the GBK lines
 * for display. One shared book is created by GetRecipeBook at its first use and lives until
 * FreeRecipeBook.
 */
#include "features/economy/synthesis/keld_com_pos.h"

#include <algorithm>

#include "base/data_root.h"
#include "base/file_log.h"
#include "data/item_table.h"
#include "data/life_skill_names.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/range_error.h"

TKeld_ComPos* RecipeBook = nullptr;

namespace keld_com_pos_detail {

constexpr const char* kRecipeFile = "dat\\cmpnent.dat";

uint16_t RecipeWordAt(const std::string& B, size_t At) {
  // The low byte comes first: 34 12 in hex reads as 0x1234. The casts to unsigned keep a byte of
  // 0x80 or more from spreading its sign over the high byte.
  return static_cast<uint16_t>(static_cast<uint8_t>(B[At]) | static_cast<uint8_t>(B[At + 1]) << 8);
}

int32_t RecipeIntAt(const std::string& B, size_t At) {
  // Joined as unsigned, so a high word with its top bit set shifts without signed overflow.
  return static_cast<int32_t>(static_cast<uint32_t>(RecipeWordAt(B, At)) |
                              static_cast<uint32_t>(RecipeWordAt(B, At + 2)) << 16);
}

// Materials take six bytes each from offset 2, a word id before a 32-bit count, so the third
// starts at 14. Skill requirements start at 34 with the 32-bit code before the word level. The
// fixed offsets 32 and 46 leave room for five materials and two skills.
TKeld_ComPos::TComposeRecipe ReadRecipe(const std::string& B, size_t At) {
  TKeld_ComPos::TComposeRecipe r;
  r.ProductId = RecipeWordAt(B, At);
  for (size_t k = 0; k < r.Materials.size(); ++k) {
    r.Materials[k].MaterialId = RecipeWordAt(B, At + 2 + 6 * k);
    r.Materials[k].Count = RecipeIntAt(B, At + 4 + 6 * k);
  }
  r.Grade = static_cast<uint8_t>(B[At + 32]);
  for (size_t k = 0; k < r.SkillReqs.size(); ++k) {
    r.SkillReqs[k].SkillCode = RecipeIntAt(B, At + 34 + 6 * k);
    r.SkillReqs[k].SkillLevel = RecipeWordAt(B, At + 38 + 6 * k);
  }
  r.GroupKey = RecipeIntAt(B, At + 46);
  r.OrgRank = RecipeWordAt(B, At + 50);
  r.NoCharm = static_cast<uint8_t>(B[At + 52]);
  return r;
}

// The two sect arts 1905 and 1906 keep their names here, in one place.
const char* const kSectArtNames[2] = {"本门药术", "疗伤术"};

// The materials of the building products (49001..49499) are the money and the
// raw goods of a headquarters, named apart from the item table.
const char* BuildingMaterialName(uint16_t Id) {
  switch (Id) {
    case 36001:
      return "金钱";
    case 44007:
      return "石头";
    case 44014:
      return "钢铁";
    case 44156:
      return "木材";
    case 44157:
      return "炭火";
    default:
      return nullptr;
  }
}

std::string SkillTableName(int32_t Index, const char* Prefix) {
  // The name table has entries 0 to 10; a code from the file that leads outside it throws.
  if (Index < 0 || Index > 10) throw vd::RangeError("recipe skill code outside its name table");
  return platform::Utf8ToGbk(Prefix) + LifeSkillName(Index);
}

}  // namespace keld_com_pos_detail

using namespace keld_com_pos_detail;

TKeld_ComPos::TKeld_ComPos() {
  LoadRecipes();
}

TKeld_ComPos::~TKeld_ComPos() {
  if (RecipeBook == this) RecipeBook = nullptr;
}

void TKeld_ComPos::LoadRecipes() {
  // Emptied before reading, so a missing file leaves a book in which every lookup finds nothing.
  FRecords.clear();
  FProductIndex.fill(0);
  std::string bytes;
  if (!platform::ReadFile(DataRoot + kRecipeFile, bytes)) {
    WriteErrorLog(std::string(kRecipeFile) + " not found!");
    platform::GetHost().MessageBox(DataRoot + kRecipeFile + " not found!", "", platform::MsgButtons::Ok);
    return;
  }
  // The division drops an incomplete record at the end, so ReadRecipe stays within the bytes.
  size_t count = bytes.size() / kRecordBytes;
  if (count > static_cast<size_t>(kMaxRecords)) {
    // The book holds 17,000 records; the rest of the file is left unread.
    WriteErrorLog(std::string(kRecipeFile) + ": " + std::to_string(count) + " records, only the first " +
                  std::to_string(kMaxRecords) + " are read");
    count = kMaxRecords;
  }
  FRecords.resize(count);
  for (size_t n = 0; n < count; ++n) {
    // Record n gets number n + 1, which keeps 0 free for "no recipe". A record without a product
    // still uses up its number.
    FRecords[n] = ReadRecipe(bytes, n * kRecordBytes);
    // A later record of the same product takes its place in the index.
    if (FRecords[n].ProductId != 0) FProductIndex[FRecords[n].ProductId] = static_cast<uint16_t>(n + 1);
  }
}

uint16_t TKeld_ComPos::RecipeNumber(uint16_t ProductId) const {
  return ProductId == 0 ? 0 : FProductIndex[ProductId];
}

// The pointer leads into the book's own records and ends with the book or a reload; keep a copy
// for longer use.
const TKeld_ComPos::TComposeRecipe* TKeld_ComPos::Recipe(int32_t Number) const {
  if (Number < 1 || Number > RecordCount()) return nullptr;
  return &FRecords[static_cast<size_t>(Number - 1)];
}

std::vector<std::string> TKeld_ComPos::RecipeText(uint16_t ProductId) const {
  std::vector<std::string> lines;
  const TComposeRecipe* r = Recipe(RecipeNumber(ProductId));
  if (!r) return lines;
  lines.push_back(std::to_string(r->Grade) + GBK(" 级"));
  // Ten spaces match the labels below, four characters of two GBK bytes plus colon and space, so
  // further entries line up under the first.
  const std::string indent(10, ' ');
  const bool building = ProductId >= 49001 && ProductId <= 49499;
  // The first count of 0 ends the list, even if later slots are filled.
  for (size_t k = 0; k < r->Materials.size() && r->Materials[k].Count != 0; ++k) {
    const TMaterial& m = r->Materials[k];
    const char* fixed = building ? BuildingMaterialName(m.MaterialId) : nullptr;
    const std::string name = fixed ? platform::Utf8ToGbk(fixed) : ItemRecordOfId(m.MaterialId).Name.str();
    lines.push_back((k == 0 ? GBK("需要原料: ") : indent) + name + "x" + std::to_string(m.Count));
  }
  for (size_t k = 0; k < r->SkillReqs.size() && r->SkillReqs[k].SkillLevel != 0; ++k)
    lines.push_back((k == 0 ? GBK("需要技能: ") : indent) +
                    RecipeSkillText(r->SkillReqs[k].SkillCode, r->SkillReqs[k].SkillLevel));
  // The rank line needs a group key as well, whereas OrgRankRefused looks at the rank alone.
  if (r->GroupKey != 0 && r->OrgRank != 0) lines.push_back(GBK("组织位阶: ") + std::to_string(r->OrgRank));
  return lines;
}

std::string RecipeSkillText(int32_t SkillCode, uint16_t SkillLevel) {
  std::string name;
  std::string separator = " ";
  const int32_t c = SkillCode;
  if (c < 10000) {
    // Other codes below 10000 get no name, and the text is then just the separator and the level.
    if (c == 1905 || c == 1906) name = platform::Utf8ToGbk(kSectArtNames[c - 1905]);
  } else if (c == 100081) {
    name = GBK("基本毒术");
  } else if (c == 100091) {
    name = GBK("基本医术");
  } else if (c < 190000) {
    // no name
  } else if (c < 200000) {
    // The last digit is dropped: 190050 / 10 - 19000 = 5.
    name = SkillTableName(c / 10 - 19000, "");
  } else if (c < 250000) {
    const int32_t tier = c / 10000 - 20;  // 0 plain, 1 sun, 2 moon, 3 star, 4 plain
    // For 220030 the tier is 2 and the index 22003 - 22000 = 3, shown with the moon mark.
    name = SkillTableName(c / 10 - (20000 + 1000 * tier), "进阶");
    if (tier == 1) separator = GBK("(日)");
    if (tier == 2) separator = GBK("(月)");
    if (tier == 3) separator = GBK("(星)");
  } else {
    // Codes from 250110 on give an index above 10 and throw.
    name = SkillTableName(c / 10 - 25000, "三阶");
  }
  return name + separator + std::to_string(SkillLevel);
}

TKeld_ComPos& GetRecipeBook() {
  // A book whose file failed to load is kept as well; the file is tried again only after the book
  // was freed.
  if (!RecipeBook) RecipeBook = new TKeld_ComPos();
  return *RecipeBook;
}

void FreeRecipeBook() {
  // Deleting null does nothing, so CloseClick and the window's destructor may both call this.
  delete RecipeBook;
  RecipeBook = nullptr;
}
