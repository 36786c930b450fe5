/*
 * Builds the product list of the synthesis window for one category code. SelectCategory stores the
 * code, drops the old selection, runs FillProducts and then reads the durability of the listed
 * ids. FillProducts walks a chain of tests on the code, and the first branch that matches fills
 * the list and returns. Most branches hand ScanBook a test to run on the records of the recipe
 * book; the fixed lists and a few code groups write their ids without a scan. Names go to
 * ProductList and ids to FProductIds, where 0 means no product, so both are cleared before a fill.
 */
#include <algorithm>
#include <initializer_list>

#include "app/stage_ctrl.h"
#include "base/file_log.h"
#include "data/item_table.h"
#include "features/economy/synthesis/keld_com_choose_form2.h"
#include "features/growth/growth_checks.h"
#include "features/professions/high_level_skill.h"
#include "handlers/battle_event_kit.h"
#include "platform/code_page.h"
#include "ui/keld_list_box3.h"
#include "ui/menu_handler.h"
#include "windows/control/control_form.h"
#include "windows/control/holy_beast_places.h"
#include "world/own/role.h"

namespace keld_com_products_detail {

using TRecipe = TKeld_ComPos::TComposeRecipe;

// Both ends are inclusive; a single id is written with First equal to Last.
struct TIdRange {
  int32_t First, Last;
};

// An empty list matches nothing, which is how an event kind without products ends up with no rows.
bool InIdRanges(int32_t P, std::initializer_list<TIdRange> Ranges) {
  for (const TIdRange& r : Ranges)
    if (P >= r.First && P <= r.Last) return true;
  return false;
}

// Looks at the first slot only, because the material list is filled from the front.
bool HasMaterials(const TRecipe& R) {
  return R.Materials[0].MaterialId != 0;
}
bool Plain(const TRecipe& R) {
  return R.GroupKey == 0;
}
// A recipe without a skill requirement has code 0 and passes too.
bool BasicSkill(const TRecipe& R) {
  return R.SkillReqs[0].SkillCode <= 200000;
}
// Ids are grouped by thousands: 45230 belongs to family 45.
int32_t Family(int32_t P) {
  return P / 1000;
}

// Splits the first skill code into the two numbers HasSkillAtLevel takes: 210035 gives 210035 /
// 10000 = 21 and 35 / 10 + 1 = 4. The second requirement is not looked at, and without the
// high-level skill object the answer is false.
bool AdvancedSkillHeld(const TRecipe& R) {
  const int32_t c = R.SkillReqs[0].SkillCode;
  return vr_HighLevelSkill &&
         vr_HighLevelSkill->HasSkillAtLevel(c / 10000, (c % 1000) / 10 + 1, R.SkillReqs[0].SkillLevel);
}

// Sorts the first skill code into a kind that ListableForTool compares with its limit of 1 or 2.
// 190011 gives 1 and 205000 gives 2, while 215000 gives 21, so kinds 3 and 21 to 23 lie above
// either limit and are refused.
int32_t SkillKind(const TRecipe& R) {
  const int32_t c = R.SkillReqs[0].SkillCode;
  if (c < 190000) return 0;
  if (c < 200000) return 1;
  if (c >= 250000) return 3;
  switch ((c % 200000) / 10000) {
    case 1:
      return 21;
    case 2:
      return 22;
    case 3:
      return 23;
    default:
      return 2;
  }
}

// Lets an item of use class 2 and use value 1 in by family alone, so ListableForTool skips the
// material and group tests for it. Codes 45011 and 45024 accept families 23 and 24; the small
// codes accept the family equal to the code.
bool SpecialListed(int32_t A, const TRecipe& R) {
  const int32_t p = R.ProductId;
  const Item3Record& item = ItemRecordOfId(R.ProductId);
  if (item.UseClass != 2 || item.UseValue != 1) return false;
  if ((A >= 11 && A <= 15) || A == 18 || A == 20 || A == 22 || (A >= 25 && A <= 27)) return Family(p) == A;
  if (A == 45011 || A == 45024) return Family(p) == 23 || Family(p) == 24;
  return false;
}

bool ListableForTool(int32_t A, const TRecipe& R) {
  // The hundreds and tens digits of the skill code: 190061 gives 61 / 10 = 6, 190011 gives 1.
  const int32_t e = (R.SkillReqs[0].SkillCode % 1000) / 10;
  int32_t limit = 1;
  if (A == 41001) {
    if (e != 6) return false;
    limit = 2;
  } else if (A == 45011 || A == 45024) {
    if (e != 1) return false;
  }
  // Tested before SpecialListed, so even a special item is refused when its skill code is 200000
  // or more.
  if (SkillKind(R) > limit) return false;
  return SpecialListed(A, R) || (HasMaterials(R) && Plain(R));
}

// The held tool, its sun, moon and star variants counted as the first set.
int32_t HeldToolClass() {
  // 45285 and 45337 become 45230, 45291 and 45343 become 45236, 45299 and 45351 become 45245.
  // Other ids pass unchanged and a missing role gives 0, so callers need to test only the first
  // set's ranges.
  int32_t t = vr_Role1 ? vr_Role1->FToolId : 0;
  if ((t >= 45285 && t <= 45287))
    t -= 55;
  else if (t >= 45337 && t <= 45339)
    t -= 107;
  else if (t >= 45291 && t <= 45293)
    t -= 55;
  else if (t >= 45343 && t <= 45345)
    t -= 107;
  else if (t >= 45299 && t <= 45301)
    t -= 54;
  else if (t >= 45351 && t <= 45353)
    t -= 106;
  return t;
}

struct TCursorRow {
  const char* File;
  std::initializer_list<TIdRange> Codes;
};

// Returns nullptr for a code outside the table; FillProducts then keeps the cursor it had. A later
// branch may still replace either.
const char* CategoryCursor(int32_t Code) {
  // Static storage matters: the arrays behind the initializer lists live as long as the rows that
  // hold them.
  static const TCursorRow kRows[] = {
      {"cursor\\cur09_02.ani",
       {{45205, 45205},
        {45252, 45253},
        {45260, 45260},
        {45303, 45304},
        {45312, 45312},
        {45355, 45356},
        {45402, 45402},
        {45422, 45422}}},
      {"cursor\\cur03_02.ani",
       {{45209, 45209},
        {45254, 45255},
        {45264, 45264},
        {45305, 45306},
        {45316, 45316},
        {45357, 45358},
        {45404, 45404},
        {45424, 45424}}},
      {"cursor\\cur02_02.ani",
       {{45212, 45213},
        {45215, 45217},
        {45267, 45268},
        {45270, 45272},
        {45319, 45320},
        {45322, 45324},
        {45406, 45407},
        {45409, 45410},
        {45426, 45427},
        {45429, 45430}}},
      {"cursor\\cur04_02.ani",
       {{45218, 45220},
        {45239, 45241},
        {45273, 45275},
        {45294, 45296},
        {45325, 45327},
        {45346, 45348},
        {45412, 45413},
        {45432, 45433}}},
      {"cursor\\cur10_02.ani",
       {{45224, 45226},
        {45244, 45244},
        {45279, 45281},
        {45331, 45333},
        {45414, 45414},
        {45419, 45419},
        {45434, 45434},
        {45439, 45439}}},
      {"cursor\\cur15_02.ani", {{45242, 45243}, {45297, 45298}, {45349, 45350}, {45418, 45418}, {45438, 45438}}},
  };
  for (const TCursorRow& r : kRows)
    if (InIdRanges(Code, r.Codes)) return r.File;
  return nullptr;
}

// The advanced tools' product ranges: lo < p - family base < hi.
struct TAdvancedTool {
  int32_t Tools[3];
  // Both bounds are exclusive: family 59 with 100 and 131 covers products 59101 to 59130.
  int32_t Family, Lo, Hi;
};
const TAdvancedTool kAdvancedTools[] = {
    {{45205, 45260, 45312}, 59, 100, 131}, {{45209, 45264, 45316}, 59, 400, 431}, {{45212, 45267, 45319}, 59, 566, 597},
    {{45213, 45268, 45320}, 59, 533, 564}, {{45218, 45273, 45325}, 59, 900, 932}, {{45219, 45274, 45326}, 59, 933, 965},
    {{45220, 45275, 45327}, 59, 966, 998}, {{45224, 45279, 45331}, 59, 200, 232}, {{45225, 45280, 45332}, 59, 233, 265},
    {{45226, 45281, 45333}, 59, 266, 298}, {{45239, 45294, 45346}, 59, 800, 831}, {{45240, 45295, 45347}, 59, 833, 864},
    {{45241, 45296, 45348}, 59, 866, 897}, {{45252, 45303, 45355}, 59, 133, 164}, {{45253, 45304, 45356}, 59, 166, 197},
    {{45254, 45305, 45357}, 59, 433, 464}, {{45255, 45306, 45358}, 59, 466, 497}, {{45215, 45270, 45322}, 61, 166, 200},
    {{45216, 45271, 45323}, 61, 133, 164}, {{45217, 45272, 45324}, 61, 230, 261}, {{45242, 45297, 45349}, 31, 600, 634},
    {{45243, 45298, 45350}, 31, 500, 537},
};

// The result points into the constant table, so a scan can hold it without a copy.
const TAdvancedTool* AdvancedTool(int32_t Code) {
  for (const TAdvancedTool& t : kAdvancedTools)
    for (int32_t id : t.Tools)
      if (id == Code) return &t;
  return nullptr;
}

struct TFixedProduct {
  // UTF-8 here; FillProducts converts it to GBK for the list.
  const char* Name;
  uint16_t Id;
};

struct TFixedList {
  std::initializer_list<int32_t> Codes;
  const char* Cursor;
  // Handed to the role as its work skill selector through SetShown.
  uint8_t Shown;
  std::initializer_list<TFixedProduct> Products;
};

// FillProducts writes these rows into FProductIds without a limit check, so a list must not grow
// beyond the size of that array.
const TFixedList kFixedLists[] = {
    {{41003, 41006, 41027},
     "cursor\\cur04_02.ani",
     3,
     {{"麻线线轴", 44314},
      {"棉线线轴", 44315},
      {"羊毛线线轴", 44316},
      {"五行草纤维线轴", 44334},
      {"格纹地毯", 49510},
      {"熊皮地毯", 49511}}},
    {{41011},
     "cursor\\cur04_02.ani",
     3,
     {{"棉布", 44329}, {"麻布", 44330}, {"羊毛布", 44331}, {"五行天丝绸缎", 44335}}},
    {{42001},
     "cursor\\cur03_02.ani",
     1,
     {{"木炭", 44157},
      {"焦炭", 44158},
      {"黑炭", 44159},
      {"无烟炭", 44160},
      {"白炭", 44161},
      {"赤炭", 44168},
      {"千年桃花木炭", 44170}}},
    {{42002},
     "cursor\\cur03_02.ani",
     5,
     {{"兔皮皮革", 44317},
      {"鹿皮皮革", 44318},
      {"貂皮皮革", 44319},
      {"鳄鱼皮皮革", 44320},
      {"蛇皮皮革", 44321},
      {"狼皮皮革", 44322},
      {"豹皮皮革", 44323},
      {"虎皮皮革", 44324},
      {"熊皮皮革", 44325},
      {"狐皮皮革", 44326},
      {"羊皮皮革", 44327},
      {"牛皮皮革", 44328},
      {"千年蛇皮皮革", 44333}}},
    {{42003},
     "cursor\\cur09_02.ani",
     6,
     {{"玄铁矿", 44008},
      {"乌金矿", 44009},
      {"白金矿", 44010},
      {"红石矿", 44011},
      {"紫石矿", 44012},
      {"绿石矿", 44013},
      {"青铜矿", 44014},
      {"玄冰离火矿", 44024}}},
};

// The ring and necklace kinds, and codes 101..113 of the advanced tool window.
struct TKindRange {
  // FillProducts indexes the table with the code minus 101, so the rows must stay in code order
  // without gaps.
  int32_t Code;
  TIdRange Range;
  // Single ids listed besides the range.
  int32_t Extra[3];
};
const TKindRange kKindRanges[] = {
    {101, {34101, 34110}, {34361, 34362, 34363}}, {102, {34121, 34130}, {34381, 34382, 34383}},
    {103, {34141, 34150}, {34401, 34402, 34403}}, {104, {34161, 34170}, {34421, 34422, 34423}},
    {105, {34181, 34190}, {34441, 34442, 34443}}, {106, {34201, 34210}, {34461, 34462, 34463}},
    {107, {34301, 34310}, {34721, 34741, 34761}}, {108, {34341, 34350}, {34841, 34861, 34881}},
    {109, {34221, 34230}, {34481, 34501, 34521}}, {110, {34241, 34250}, {34541, 34561, 34581}},
    {111, {34321, 34330}, {34781, 34801, 34821}}, {112, {34261, 34270}, {34601, 34621, 34641}},
    {113, {34281, 34290}, {34661, 34681, 34701}},
};

// The kits of the advanced sets: two codes each share one product range.
struct TKitRange {
  int32_t Codes[2];
  // Inclusive at both ends, unlike the bounds of the advanced tools.
  TIdRange Range;
};
const TKitRange kKitRanges[] = {
    {{45402, 45422}, {16171, 16175}}, {{45404, 45424}, {16111, 16115}}, {{45406, 45426}, {16221, 16225}},
    {{45407, 45427}, {16211, 16215}}, {{45409, 45429}, {16261, 16265}}, {{45410, 45430}, {16241, 16245}},
    {{45411, 45431}, {16271, 16275}}, {{45412, 45432}, {16151, 16155}}, {{45413, 45433}, {16141, 16145}},
    {{45414, 45434}, {16181, 16185}}, {{45418, 45438}, {31701, 31708}}, {{45419, 45439}, {45401, 45440}},
};

// The event products of codes 41262..41267 by event kind 1..7.
using TEventList = std::initializer_list<TIdRange>;
// The first index is the code minus 41262, the second the kind minus 1: code 41263 with kind 1
// reads [1][0] and lists 63757 alone. An empty entry means the kind has no products for that code.
const TEventList kEventProducts[6][7] = {
    {{},
     {{63860, 63862},
      {63864, 63865},
      {63867, 63868},
      {63872, 63872},
      {63879, 63880},
      {63883, 63883},
      {63885, 63885},
      {63888, 63888},
      {63906, 63906}},
     {},
     {{63602, 63602}, {63644, 63645}},
     {},
     {},
     {{41126, 41147}, {41180, 41180}, {41182, 41183}, {41186, 41186}, {41188, 41188}, {41190, 41190}, {41192, 41200}}},
    {{{63757, 63757}},
     {{63858, 63858}, {63908, 63908}},
     {{41064, 41065}, {41068, 41068}, {63977, 63978}, {63980, 63981}, {63983, 63983}, {63985, 63985}},
     {{63621, 63622}},
     {{63797, 63797}, {63815, 63815}, {63827, 63827}, {63837, 63837}},
     {},
     {}},
    {{{63735, 63735},
      {63737, 63737},
      {63739, 63739},
      {63741, 63741},
      {63746, 63746},
      {63758, 63760},
      {63762, 63764},
      {63771, 63772},
      {63776, 63776},
      {63779, 63779},
      {63787, 63787}},
     {{63881, 63881}},
     {{41054, 41059},
      {41061, 41062},
      {41067, 41067},
      {63951, 63952},
      {63954, 63954},
      {63956, 63956},
      {63958, 63959},
      {63963, 63964},
      {63966, 63967},
      {63970, 63971},
      {63974, 63975}},
     {{63617, 63617}, {63619, 63619}, {63646, 63648}},
     {{63846, 63849}},
     {{63670, 63671}, {63681, 63681}},
     {{41107, 41107},
      {41109, 41109},
      {41111, 41112},
      {41114, 41115},
      {41117, 41117},
      {41119, 41119},
      {41122, 41122},
      {41124, 41124}}},
    {{},
     {},
     {{41063, 41063}, {41066, 41066}, {41069, 41069}, {63990, 63991}, {63993, 63993}, {63995, 63995}, {63998, 63998}},
     {{63610, 63610}, {63614, 63614}},
     {{63838, 63841}},
     {{63653, 63653}, {63657, 63657}, {63667, 63667}, {63669, 63669}, {63674, 63674}, {63677, 63677}},
     {{41096, 41099}, {41125, 41125}}},
    {{{63761, 63761}, {63765, 63766}, {63768, 63770}, {63778, 63778}, {63785, 63785}, {63790, 63790}},
     {},
     {{41051, 41053}, {41060, 41060}, {63996, 63997}, {63999, 64000}},
     {{63611, 63612}, {63615, 63615}},
     {{63791, 63796}, {63798, 63814}, {63816, 63826}, {63842, 63845}},
     {{63661, 63661}, {63663, 63663}, {63665, 63666}, {63668, 63668}, {63672, 63673}, {63675, 63676}},
     {{41100, 41106}, {41121, 41121}, {41123, 41123}}},
    {{{63714, 63733}},
     {{63930, 63949}},
     {{41070, 41089}},
     {{63624, 63643}},
     {{63910, 63929}},
     {{63694, 63713}},
     {{41201, 41220}}},
};

// A value is both a category code and the first of 30 consecutive product ids: 61262 covers 61262
// to 61291.
constexpr int32_t kPracticeCodes[] = {61262, 61292, 61322, 61352, 61382, 61412, 61442, 61472,
                                      61502, 61544, 61574, 61604, 61634, 61664, 61694};

// Scans records 1..16,999 and lists those that pass.
template <typename F>
void ScanBook(TKeld_ComChooseForm2& W, int32_t& Counter, F Pass) {
  // Reads the global without creating the book, so FillProducts calls GetRecipeBook beforehand;
  // with no book nothing is listed.
  const TKeld_ComPos* book = RecipeBook;
  if (!book) return;
  // A shorter file lowers the limit, which keeps n inside 1..RecordCount and Recipe(n) non-null in
  // the loop.
  const int32_t last = std::min(book->RecordCount(), TKeld_ComPos::kMaxRecords - 1);
  // Counter comes in by reference, so a second scan continues after the rows of the first; a full
  // list ends the scan early.
  for (int32_t n = 1; n <= last && Counter < TKeld_ComChooseForm2::kMaxProducts; ++n) {
    const TRecipe& r = *book->Recipe(n);
    if (Pass(r)) W.AddProductLine(r.ProductId, Counter);
  }
}

void SetShown(uint8_t Skill) {
  if (vr_Role1) vr_Role1->FWorkSkillSelector = Skill;
}

}  // namespace keld_com_products_detail

using namespace keld_com_products_detail;

// Appends name and id together and moves Counter on once, so a row and its id share one index. A
// full list is left as it is, which lets callers loop without testing for room.
void TKeld_ComChooseForm2::AddProductLine(uint16_t ProductId, int32_t& Counter) {
  if (Counter < 0 || Counter >= kMaxProducts) return;
  ProductList->AddItem(ItemRecordOfId(ProductId).Name.str());
  FProductIds[static_cast<size_t>(Counter)] = ProductId;
  ++Counter;
}

void TKeld_ComChooseForm2::SelectCategory(int32_t Code) {
  FCategory = static_cast<uint16_t>(Code);
  FPage = 0;
  FLastSelected = 255;
  FProductId = 0;
  ProductList->Selected = -1;
  // Must run before the durability loop, which takes the ids left in FProductIds.
  FillProducts(Code);
  // Cleared first, as the loop stops at the first 0 id and would leave values of a longer earlier
  // category behind it.
  FProductAttrs.fill(0);
  for (size_t i = 0; i < FProductIds.size() && FProductIds[i] != 0; ++i)
    FProductAttrs[i] = ItemRecordOfId(FProductIds[i]).FullDurability;
}

// A code that no branch takes leaves an empty list, but the focus, the clearing, the book and the
// cursor lookup have been dealt with by then.
void TKeld_ComChooseForm2::FillProducts(int32_t Code) {
  if (MenuHandler) {
    MenuHandler->SetFocus(this);
    MenuHandler->SetModal(true, this);
  }
  FProductIds.fill(0);
  // Off unless the branch for 99 or 41037 turns it on again.
  FSkipMaterialCheck = 0;
  ProductList->Clear();
  // Called for its effect: ScanBook needs RecipeBook, which may have been freed since the last
  // fill.
  GetRecipeBook();
  // The advanced tool branch sets no cursor of its own and depends on this one.
  if (const char* cursor = CategoryCursor(Code)) FCursorFile = cursor;
  // Rows written so far, and so the next free index in FProductIds.
  int32_t n = 0;
  const int32_t a = Code;

  // Weapons and garments by the held tool's tier.
  if ((a >= 11 && a <= 15) || a == 18 || a == 20 || a == 22 || (a >= 25 && a <= 27)) {
    const bool weaponKind = (a >= 11 && a <= 15) || a == 18;
    // A starting value: the two tool sets tested below replace it after their scans.
    FCursorFile = weaponKind ? "cursor\\cur11_02.ani" : "cursor\\cur04_02.ani";
    const int32_t tool = HeldToolClass();
    if (tool >= 45236 && tool <= 45238) {
      // Place of the tool in its set, 0 to 2, which shifts the product windows by 100 each.
      // Category 11 with tool 45237 has t = 1: products 11601 to 11700, or 11301 to 11400 if they
      // have materials and group 0 or 24000.
      const int32_t t = tool - 45236;
      ScanBook(*this, n, [&](const TRecipe& r) {
        if (Family(r.ProductId) != a) return false;
        const int32_t d = r.ProductId - 1000 * a;
        const bool candidate =
            (d >= 100 * t + 501 && d <= 100 * t + 600) ||
            (d >= 100 * t + 201 && d <= 100 * t + 300 && HasMaterials(r) && (r.GroupKey == 0 || r.GroupKey == 24000));
        return candidate && AdvancedSkillHeld(r);
      });
      FCursorFile = "cursor\\cur11_02.ani";
    } else if (tool >= 45230 && tool <= 45232) {
      // Category 22 with tool 45231 has t = 1 and products 22601 to 22699; 22801 to 22999 are open
      // to all three tools. Here both windows need materials and group 0.
      const int32_t t = tool - 45230;
      ScanBook(*this, n, [&](const TRecipe& r) {
        if (Family(r.ProductId) != a) return false;
        const int32_t d = r.ProductId - 1000 * a;
        const bool candidate =
            ((d >= 100 * t + 501 && d <= 100 * t + 599) || (d >= 801 && d <= 999)) && HasMaterials(r) && Plain(r);
        return candidate && AdvancedSkillHeld(r);
      });
      FCursorFile = "cursor\\cur04_02.ani";
    } else {
      // With any other tool, or none, the tool id plays no further part. Skill code 190011 is held
      // out here although its kind is within the limit of ListableForTool.
      ScanBook(*this, n, [&](const TRecipe& r) {
        return ListableForTool(a, r) && Family(r.ProductId) == a && r.SkillReqs[0].SkillCode != 190011;
      });
    }
    return;
  }
  if (a == 23 || a == 24) {
    FCursorFile = "cursor\\cur11_02.ani";
    const int32_t tool = HeldToolClass();
    // Without one of these three tools the list stays empty.
    if (tool < 45245 || tool > 45247) return;
    const int32_t t = tool - 45245;
    ScanBook(*this, n, [&](const TRecipe& r) {
      const int32_t d = r.ProductId - 1000 * a;
      // Products 23047 to 23050 are tested without regard to the category, so they can show under
      // both 23 and 24.
      const bool candidate = (Family(r.ProductId) == a && d >= 100 * t + 501 && d <= 100 * t + 599) ||
                             (r.ProductId >= 23047 && r.ProductId <= 23050 && HasMaterials(r) && Plain(r));
      return candidate && AdvancedSkillHeld(r);
    });
    return;
  }
  if ((a >= 93 && a <= 97) || (a >= 160 && a <= 162)) {
    // Some codes are remapped before the unit is taken: 96 and 160 give unit 5, 97 and 162 give 4,
    // 161 gives 3, while 93 to 95 give 1 to 3.
    int32_t x = a;
    if (a == 96 || a == 160)
      x = 97;
    else if (a == 97 || a == 162)
      x = 96;
    else if (a == 161)
      x = 95;
    const int32_t unit = x - 92;
    // The base recipes of the unit come first and stay listed even when a return below ends the
    // branch.
    ScanBook(*this, n,
             [&](const TRecipe& r) { return r.GroupKey == 25000 + unit && HasMaterials(r) && BasicSkill(r); });
    // Map 9603 gives 3; map 9607 gives 7 and then 2. Remainders 6 to 13 thus fold onto 1 to 8.
    int32_t q = battle_event_kit::OwnMapId() % 9600;
    if (q > 5) q -= 5;
    // The headquarters number names one of the eight holy-beast records.
    if (q < 1 || q > 8 || !vr_StageCtrl) return;
    const auto& beast = vr_StageCtrl->HolyBeastSlots[static_cast<size_t>(q - 1)];
    // Mind the names: Level supplies the kind digit of the group key, and Stage the highest step
    // that may be made.
    const int32_t kind = beast.Level, level = beast.Stage;
    if (kind == 0) return;
    ScanBook(*this, n, [&](const TRecipe& r) {
      if (!HasMaterials(r)) return false;
      // Lower steps stay available: unit 4, kind 2 and level 3 accept the keys 25124, 25224 and
      // 25324.
      for (int32_t m = 1; m <= level; ++m)
        if (r.GroupKey == 25000 + 100 * m + 10 * kind + unit) return true;
      return false;
    });
    return;
  }
  if (a == 99) {
    FSkipMaterialCheck = 1;
    // Code 41037 excludes these same ids, so they are not offered under both codes.
    ScanBook(*this, n, [](const TRecipe& r) {
      return r.ProductId >= 49053 && r.ProductId <= 49063 && HasMaterials(r) && Plain(r);
    });
    return;
  }
  if (a >= 101 && a <= 113) {
    FCursorFile = a <= 106 ? "cursor\\cur11_02.ani" : "cursor\\cur04_02.ani";
    const TKindRange& k = kKindRanges[a - 101];
    // The id alone decides, with no material, group or skill test. Code 101 lists 34101 to 34110
    // and 34361 to 34363.
    ScanBook(*this, n, [&](const TRecipe& r) {
      const int32_t p = r.ProductId;
      return (p >= k.Range.First && p <= k.Range.Last) || p == k.Extra[0] || p == k.Extra[1] || p == k.Extra[2];
    });
    return;
  }
  if (a == 201) {
    ScanBook(*this, n, [](const TRecipe& r) { return r.GroupKey == 27001 && HasMaterials(r) && BasicSkill(r); });
    return;
  }
  if (a == 40145) {
    FCursorFile = "cursor\\cur51_02.ani";
    // Families 42 and 46 and the two id ranges are taken as they are; only family 43 must have
    // materials and group 0.
    ScanBook(*this, n, [](const TRecipe& r) {
      const int32_t p = r.ProductId, f = Family(p);
      return InIdRanges(p, {{28045, 28051}, {28100, 28142}}) || f == 42 || f == 46 ||
             (f == 43 && HasMaterials(r) && Plain(r));
    });
    return;
  }
  if (a == 41001) {
    FCursorFile = "cursor\\cur10_02.ani";
    ScanBook(*this, n, [](const TRecipe& r) { return ListableForTool(41001, r) && !IsRestrictedItem(r.ProductId); });
    return;
  }
  for (const TFixedList& list : kFixedLists)
    for (int32_t c : list.Codes)
      if (c == a) {
        FCursorFile = list.Cursor;
        SetShown(list.Shown);
        // The book is not consulted: names and ids come from the table, so the rows keep its order
        // and appear even when the recipe file is missing.
        for (const TFixedProduct& p : list.Products) {
          ProductList->AddItem(platform::Utf8ToGbk(p.Name));
          FProductIds[static_cast<size_t>(n++)] = p.Id;
        }
        return;
      }
  if (a == 41010 || a == 41055) {
    // The raw tool id, not HeldToolClass; a tool not named here leaves the cursor as it was.
    const int32_t tool = vr_Role1 ? vr_Role1->FToolId : 0;
    if (tool == 45003 || tool == 45019) FCursorFile = "cursor\\cur15_02.ani";
    if (tool == 45004) FCursorFile = "cursor\\cur16_02.ani";
    if (tool == 45009 || tool == 45022) FCursorFile = "cursor\\cur04_02.ani";
    if (tool == 45012) FCursorFile = "cursor\\cur02_02.ani";
    // Two scans rather than one test for both families, so the products of 31 come before those of
    // 32 whatever their record order.
    for (int32_t family : {31, 32})
      ScanBook(*this, n, [family](const TRecipe& r) {
        return Family(r.ProductId) == family && HasMaterials(r) && Plain(r) && BasicSkill(r);
      });
    return;
  }
  if (a == 41037) {
    FSkipMaterialCheck = 1;
    FCursorFile = "cursor\\cur10_02.ani";
    ScanBook(*this, n, [](const TRecipe& r) {
      const int32_t p = r.ProductId;
      return p >= 49000 && p <= 49499 && HasMaterials(r) && Plain(r) &&
             !InIdRanges(p, {{49001, 49006}, {49008, 49008}, {49053, 49063}});
    });
    return;
  }
  if (a >= 41262 && a <= 41267) {
    // Without the control form the kind is 0 and the list stays empty.
    const uint8_t kind = vr_ControlForm ? vr_ControlForm->FEventKind : 0;
    if (kind < 1 || kind > 7) return;
    const TEventList& list = kEventProducts[a - 41262][kind - 1];
    ScanBook(*this, n, [&](const TRecipe& r) { return InIdRanges(r.ProductId, list); });
    return;
  }
  if (a == 42115 || a == 42116) {
    FCursorFile = a == 42115 ? "cursor\\cur09_02.ani" : "cursor\\cur03_02.ani";
    SetShown(a == 42115 ? 6 : 1);
    // Three groups of seven, 33 ids apart: for 42115 that is 59001 to 59007, 59034 to 59040 and
    // 59067 to 59073. No recipe is looked up for them.
    const int32_t base = a == 42115 ? 59001 : 59301;
    for (int32_t group = 0; group < 3; ++group)
      for (int32_t i = 0; i < 7; ++i) AddProductLine(static_cast<uint16_t>(base + 33 * group + i), n);
    return;
  }
  if (a == 45011 || a == 45024) {
    FCursorFile = "cursor\\cur02_02.ani";
    // Items of Kind 39 are held back unless their id is 49500 or higher, and 48024 is left out by
    // number.
    ScanBook(*this, n, [a](const TRecipe& r) {
      const int32_t p = r.ProductId;
      return ListableForTool(a, r) && p != 48024 && !IsRestrictedItem(r.ProductId) &&
             (ItemRecordOfId(r.ProductId).Kind != 39 || p >= 49500);
    });
    return;
  }
  if (a == 45017 || a == 45031 || a == 58098) {
    FCursorFile = "cursor\\cur51_02.ani";
    // One scan serves three codes, and the id alone decides; neither materials nor skill are
    // tested.
    ScanBook(*this, n, [a](const TRecipe& r) {
      const int32_t p = r.ProductId;
      if (a == 45017) return InIdRanges(p, {{28063, 28098}, {29008, 29016}});
      if (a == 45031) return p >= 58027 && p <= 58031;
      return InIdRanges(p, {{28005, 28005},
                            {28007, 28007},
                            {28027, 28027},
                            {28048, 28048},
                            {28144, 28154},
                            {28256, 28256},
                            {58032, 58097}});
    });
    return;
  }
  if (const TAdvancedTool* tool = AdvancedTool(a)) {
    // For 45242 the window is 31601 to 31633, and the family-31 rule adds 31901 to 31999.
    // Materials, group 0 and the held skill are required in both cases.
    ScanBook(*this, n, [tool](const TRecipe& r) {
      const int32_t p = r.ProductId, d = p - 1000 * tool->Family;
      const bool inRange = Family(p) == tool->Family && d > tool->Lo && d < tool->Hi;
      // The family-31 tools also make every product above 31900.
      const bool above = tool->Family == 31 && Family(p) == 31 && p > 31900;
      return (inRange || above) && HasMaterials(r) && Plain(r) && AdvancedSkillHeld(r);
    });
    return;
  }
  if (a == 45244) {
    // Products 45201 to 45361 need materials and group 0; the other ids skip that test but still
    // need the held skill.
    ScanBook(*this, n, [](const TRecipe& r) {
      const int32_t p = r.ProductId, d = p - 45000;
      const bool candidate = (Family(p) == 45 && d > 200 && d < 362 && HasMaterials(r) && Plain(r)) || p == 58214 ||
                             (p >= 58535 && p <= 58538) || (p >= 45033 && p <= 45040);
      return candidate && AdvancedSkillHeld(r);
    });
    return;
  }
  for (const TKitRange& kit : kKitRanges)
    if (kit.Codes[0] == a || kit.Codes[1] == a) {
      // These two codes have no row in CategoryCursor, so their cursor is set here.
      if (a == 45411 || a == 45431) {
        FCursorFile = "cursor\\cur03_02.ani";
        SetShown(5);
      }
      ScanBook(*this, n,
               [&kit](const TRecipe& r) { return r.ProductId >= kit.Range.First && r.ProductId <= kit.Range.Last; });
      return;
    }
  for (int32_t first : kPracticeCodes)
    if (first == a) {
      uint8_t group = 0, code = 0;
      keld_com_checks::PracticeCraftSkill(a, group, code);
      // Without a role the level is 0, so only products that ask for level 0 pass.
      const uint16_t level = vr_Role1 ? vr_Role1->CraftSkillLevel(group, code) : 0;
      const TKeld_ComPos& book = GetRecipeBook();
      for (int32_t o = 0; o < 30; ++o) {
        // A product without a record gives number 0, for which Recipe returns nullptr; it is
        // logged and the remaining ids are still tried.
        const TRecipe* r = book.Recipe(book.RecipeNumber(static_cast<uint16_t>(a + o)));
        if (!r) {
          WriteErrorLog("synthesis: no recipe for practice product " + std::to_string(a + o));
          continue;
        }
        if (r->SkillReqs[0].SkillLevel <= level) {
          ProductList->AddItem(ItemRecordOfId(static_cast<uint16_t>(a + o)).Name.str());
          FProductIds[static_cast<size_t>(o)] = static_cast<uint16_t>(a + o);
        }
      }
      return;
    }
}
