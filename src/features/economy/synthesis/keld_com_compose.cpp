/*
 * Carries out one compose from the product window and holds the checks for it. DoCompose runs the
 * refusals in order, then picks a route by product number and recipe: a choice of bag equipment,
 * command 147, a plain compose request or the charm question. The choice and the charm question
 * are answered later, through callbacks that find the window by its global. The window must
 * therefore outlive the question, which is why it is hidden and not released while equipment is
 * chosen.
 */
#include "app/stage_ctrl.h"
#include "base/file_log.h"
#include "data/item_table.h"
#include "features/economy/synthesis/keld_com_choose_form2.h"
#include "net/field_codecs.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/cursor_compose_time.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "ui/ok_cancel_form.h"
#include "windows/control/holy_beast_places.h"
#include "windows/items/choice_tools.h"
#include "windows/items/marn_form.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/merchant_code.h"
#include "world/people/org_manager.h"
#include "world/scene/keld_work.h"

namespace keld_com_checks {

namespace {

bool ComposeIn(int32_t P, int32_t First, int32_t Last) {
  return P >= First && P <= Last;
}

// The weapon families whose x201..x500 and advanced products are made from
// a first-bag item.
bool WeaponFamily(int32_t P) {
  // The thousands are the family: 13245 / 1000 = 13 belongs, 16245 does not.
  const int32_t f = P / 1000;
  return (f >= 11 && f <= 15) || f == 18;
}

// The garments made from a second-bag item.
bool SecondBagProduct(int32_t P) {
  // Each entry starts a run of four products, so 20533 stands for 20533 to 20536.
  static constexpr int32_t kFirsts[] = {20533, 20632, 20732, 22532, 22632, 22732, 25532, 25632,
                                        25732, 26532, 26632, 26732, 27532, 27633, 27733};
  for (int32_t first : kFirsts)
    if (ComposeIn(P, first, first + 3)) return true;
  return false;
}

bool FirstBagProduct(int32_t P) {
  return WeaponFamily(P) && ComposeIn(P % 1000, 201, 500);
}

// The advanced weapons made from a first-bag item.
bool AdvancedBagProduct(int32_t P) {
  // Only the upper half of each hundred counts: 11655 has the rest 655 and matches, 11620 does
  // not.
  const int32_t d = P % 1000;
  return WeaponFamily(P) && (ComposeIn(d, 551, 600) || ComposeIn(d, 651, 700) || ComposeIn(d, 751, 800));
}

// The first skill requirement alone decides. The range takes in the sun, moon and star tiers that
// RecipeSkillText names.
bool AdvancedRecipe(const TKeld_ComPos::TComposeRecipe& R) {
  return ComposeIn(R.SkillReqs[0].SkillCode, 210000, 240000);
}

// These are recipe numbers, that is, positions in the recipe file, and not product ids. Moving
// records in the file would shift them.
bool MaterialStoreRecipe(uint16_t RecipeNo) {
  return ComposeIn(RecipeNo, 1064, 1179) || ComposeIn(RecipeNo, 1185, 1195);
}

constexpr uint16_t kCharm = 58419;
constexpr uint16_t kMaterialStoreItem = 58099;
// In this category, carrying less than one compose's count does not refuse at once.
constexpr uint16_t kUncountedCategory = 58098;

}  // namespace

// The two ranges are the blocks of PracticeCraftSkill's table joined together; both must change in
// step.
bool IsPracticeProduct(int32_t P) {
  return ComposeIn(P, 61262, 61531) || ComposeIn(P, 61544, 61723);
}

bool IsBagItemProduct(int32_t P) {
  return SecondBagProduct(P) || FirstBagProduct(P) || AdvancedBagProduct(P);
}

bool IsMerchantFigure() {
  const Tvr_Man* own = Tvr_Role::OwnMan();
  const int32_t code = own ? own->GetFigureCode() : 0;
  return IsMerchantCode(code);
}

bool WeaponAttrEntriesFull() {
  if (!vr_StageCtrl) return false;
  int32_t used = 0;
  // Entries count from 1. One empty entry among the twenty is enough to go on.
  for (size_t e = 1; e <= 20; ++e)
    if (vr_StageCtrl->AncientWeaponValue(e) != 0) ++used;
  return used == 20;
}

bool CheckComposeSpirit() {
  if (!vr_Role1) return false;
  // Wit and fortune lower both limits. With 100 and 60, s is 160 / 8 = 20: a refill is asked for
  // below 80, and the compose needs 10.
  const int32_t s = (vr_Role1->FWit + vr_Role1->FFortune) / 8;
  if (vr_Role1->FSpirit < 100 - s) vr_Role1->AutoRefillSpirit();
  return vr_Role1->FSpirit >= 30 - s;
}

bool IsLoadCheckedProduct(int32_t P) {
  return ComposeIn(P, 49501, 49530);
}

bool OverLoaded() {
  // A load exactly at the limit already counts as too heavy.
  return vr_Role1 && vr_Role1->MaxLoad() <= vr_Role1->CarriedWeight();
}

bool OrgRankRefused(const TKeld_ComPos::TComposeRecipe& R) {
  if (R.OrgRank == 0) return false;
  const int32_t post = vr_OrgManager ? vr_OrgManager->GetMyPost() : -1;
  // A smaller post number ranks higher: for rank 3, post 2 passes and post 4 is refused. Without a
  // post (-1), only recipes of rank 5 and above pass.
  return post == -1 ? R.OrgRank < 5 : post > R.OrgRank;
}

int32_t StoredMaterialCount(uint16_t ItemId) {
  // Without a role the result is -1, which lies below any positive count, so nothing seems
  // covered.
  return vr_Role1 ? vr_Role1->StoreQuantity(ItemId) : -1;
}

bool StoreCovers(const TKeld_ComPos::TComposeRecipe& R, uint16_t RecipeNo) {
  if (!vr_Role1 || vr_Role1->CountItemEntries(kMaterialStoreItem) < 1 || !MaterialStoreRecipe(RecipeNo)) return false;
  // The store must hold the full count by itself; carried pieces are not added. With 10 needed, 6
  // carried and 5 stored, the answer is false. The list ends at the first count of 0.
  for (const auto& m : R.Materials) {
    if (m.Count == 0) break;
    if (StoredMaterialCount(m.MaterialId) < m.Count) return false;
  }
  return true;
}

bool HasCharm() {
  return vr_Role1 && vr_Role1->CountItemEntries(kCharm) >= 1;
}

bool PracticeCraftSkill(int32_t P, uint8_t& Group, uint8_t& Code) {
  static constexpr struct {
    int32_t First;
    uint8_t Group, Code;
  } kGroups[] = {{61262, 1, 8}, {61292, 2, 8}, {61322, 3, 8}, {61352, 1, 4}, {61382, 2, 4},
                 {61412, 3, 4}, {61442, 1, 2}, {61472, 2, 2}, {61502, 3, 2}, {61544, 1, 7},
                 {61574, 2, 7}, {61604, 3, 7}, {61634, 1, 3}, {61664, 2, 3}, {61694, 3, 3}};
  // Each block spans thirty products: 61300 lies in 61292 to 61321 and gives group 2, code 8. The
  // gap from 61532 to 61543 matches nothing, and the outputs then stay untouched.
  for (const auto& g : kGroups)
    if (ComposeIn(P, g.First, g.First + 29)) {
      Group = g.Group;
      Code = g.Code;
      return true;
    }
  return false;
}

void ComposeNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

void ClearGatheringWork() {
  if (Keld_Work) Keld_Work->FWorkKind = 0;
}

// Materials of the single compose: a material of which not one compose's
// count is carried refuses at once; short ones may be covered by the store.
bool ComposeMaterialsRefused(TKeld_ComChooseForm2& W, uint16_t RecipeNo) {
  bool shortOfSome = false;
  for (const auto& m : W.FRecipe.Materials) {
    if (m.Count == 0) break;
    // Whole-number division gives the composes the carried amount is enough for: with 10 needed,
    // 25 gives 2 and 7 gives 0, which refuses.
    if (vr_Role1->CountItemEntries(m.MaterialId) / m.Count == 0 && W.FCategory != kUncountedCategory) {
      ComposeNotice(GBK("原料不够"));
      return true;
    }
    if (!vr_Role1->HasItemCount(m.MaterialId, 0, m.Count)) shortOfSome = true;
  }
  // Once one material is short, the store has to cover every material of the recipe, not just the
  // short one.
  if (shortOfSome && !StoreCovers(W.FRecipe, RecipeNo)) {
    ComposeNotice(GBK("原料不够"));
    W.FAutoRepeat = 0;
    return true;
  }
  return false;
}

// The code's range selects the test: below 10000 a skill level, below 200000 an attribute. Higher
// codes are not tested in this method. The list ends at the first level of 0.
bool ComposeSkillsRefused(TKeld_ComChooseForm2& W) {
  for (const auto& s : W.FRecipe.SkillReqs) {
    if (s.SkillLevel == 0) break;
    if (s.SkillCode < 10000) {
      if (!vr_Role1->CompareSkillLevel(s.SkillCode, 0, s.SkillLevel)) {
        ComposeNotice(GBK("技能不足"));
        W.FAutoRepeat = 0;
        return true;
      }
    } else if (s.SkillCode < 200000) {
      // Code 190030 gives 19003 - 19000 = 3, then 3 * 2 + 190 = attribute 196.
      if (!vr_Role1->TestAttribute((s.SkillCode / 10 - 19000) * 2 + 190, 0, s.SkillLevel)) {
        ComposeNotice(GBK("技能不足"));
        return true;
      }
    }
  }
  return false;
}

}  // namespace keld_com_checks

using namespace keld_com_checks;

void TKeld_ComChooseForm2::DoCompose() {
  ClearGatheringWork();
  if (FProductId == 0 || !vr_Role1) return;
  // A press too soon after the last finished compose is dropped without a notice.
  if (vr_NowTime - vr_CursorLastComposeTime < 1500) return;
  const int32_t p = FProductId;
  if (IsMerchantFigure()) return ComposeNotice(GBK("商人,不能使用此指令"));
  if (WeaponAttrEntriesFull()) return ComposeNotice(GBK("「超过数量上限」"));
  uint8_t group = 0, code = 0;
  // PracticeCraftSkill has to run before the level is read, since it fills group and code.
  if (ComposeIn(p, 61262, 61531) && PracticeCraftSkill(p, group, code) && vr_Role1->CraftSkillLevel(group, code) >= 100)
    return ComposeNotice(GBK("技能等级已是最高级，无需再练习"));
  if (ComposeIn(p, 49058, 49063)) {
    // The six products map to places 0 to 5. The same number is the beast level required: 49060
    // gives k = 2 and needs level 2.
    const size_t k = static_cast<size_t>(p - 49058);
    int32_t filled = 0;
    for (uint16_t place : vr_HolyBeastState.Places[k])
      if (place != 0) ++filled;
    if (filled >= 4) return ComposeNotice(GBK("「超过数量上限」"));
    // The sea headquarters' holy-beast level (message 194/4).
    const int32_t beastLevel = vr_StageCtrl ? vr_StageCtrl->FHqBeastLevel : 0;
    if (beastLevel < static_cast<int32_t>(k)) return ComposeNotice(GBK("蛟龙圣兽等级不足"));
  }
  if (!CheckComposeSpirit()) return ComposeNotice(GBK("(神不足)脑中一片混乱..."));
  // The rank, material and skill checks below read FRecipe, so the copy has to come first.
  const uint16_t recipe = CopyRecipe();
  if (recipe == 0) return;
  if (OrgRankRefused(FRecipe)) return ComposeNotice(GBK("组织位阶不够"));
  if (!FSkipMaterialCheck && ComposeMaterialsRefused(*this, recipe)) return;
  if (ComposeSkillsRefused(*this)) return;
  if (IsLoadCheckedProduct(p) && OverLoaded()) return ComposeNotice(GBK("负重超载,无法合成"));

  // Hiding keeps the product and the candidates alive for EquipChosen.
  auto hide = [this] {
    if (MenuHandler)
      MenuHandler->SetFormVisible(this, false);
    else
      Visible = 0;
  };
  if (SecondBagProduct(p)) {
    hide();
    // The garment is made from the one numbered just before it: 20534 needs 20533.
    ListBagCandidates(2, static_cast<uint16_t>(p - 1));
    return ShowEquipChoice();
  }
  if (FirstBagProduct(p)) {
    const int32_t d = p % 1000;
    const bool first10 = ComposeIn(d, 201, 210) || ComposeIn(d, 301, 310) || ComposeIn(d, 401, 410);
    hide();
    // Later products of a hundred build on the one ten below, 12215 on 12205. The first ten come
    // from another range: 12205 needs 12525.
    ListBagCandidates(1, static_cast<uint16_t>(first10 ? p + 320 : p - 10));
    return ShowEquipChoice();
  }
  if (ComposeIn(p, 49000, 49499)) {
    // The building products travel by their own command and not by a compose request.
    if (vr_MsgSender) vr_MsgSender->SendCommand147(3, recipe, std::string());
    return Finish();
  }
  // Must be set before the charm test below, which skips the question for practice products.
  if (IsPracticeProduct(p)) PracticeFlag = 1;
  if (!AdvancedRecipe(FRecipe)) {
    // The zeros stand where the equipment route sends item id, value and attribute; no bag item is
    // used up by choice here.
    if (vr_MsgSender) vr_MsgSender->SendCompose(recipe, 0, 0, 0);
    return Finish();
  }
  if (AdvancedBagProduct(p)) {
    const int32_t d = p % 1000;
    const bool first10 = ComposeIn(d, 551, 560) || ComposeIn(d, 651, 660) || ComposeIn(d, 751, 760);
    hide();
    // The same pattern with another step for the first ten: 11565 needs 11555, and 11555 needs
    // 11295.
    ListBagCandidates(1, static_cast<uint16_t>(first10 ? p - 260 : p - 10));
    return ShowEquipChoice();
  }
  if (HasCharm() && !PracticeFlag && FRecipe.NoCharm == 0 && vr_ConfirmForm) {
    // Nothing is sent yet. The callback asks the global for the window, because it may be closed
    // before the answer comes.
    vr_ConfirmForm->Confirm(0, GBK("你身上有鬼首明符要使用它吗?"), [](bool OK, int32_t) {
      if (vr_ComChooseForm2) vr_ComChooseForm2->ComposeCharmAnswered(OK);
    });
    return;
  }
  // An advanced recipe keeps the window and the book for further composes.
  if (vr_MsgSender) vr_MsgSender->SendCompose(recipe, 0, 0, 0);
}

// Both answers compose; a refusal only leaves out the charm message. The recipe is looked up again
// because its number was not kept with the question.
void TKeld_ComChooseForm2::ComposeCharmAnswered(bool OK) {
  const uint16_t recipe = CopyRecipe();
  if (recipe == 0) return;
  if (vr_MsgSender) {
    // The charm message goes out ahead of the compose request it applies to.
    if (OK) vr_MsgSender->SendCmd158_57();
    vr_MsgSender->SendCompose(recipe, 0, 0, 0);
  }
  Finish();
}

void TKeld_ComChooseForm2::ListBagCandidates(int32_t Bag, uint16_t Key) {
  FEquipChoices.clear();
  // Bags are numbered from 1 here, while FBags counts from 0.
  if (!vr_Role1 || Bag < 1 || Bag > 2) return;
  for (const BagEntry& e : vr_Role1->FBags[static_cast<size_t>(Bag - 1)].Entries)
    if (e.ItemId == Key && Key != 0)
      FEquipChoices.push_back(SpecialArmorType{e.ItemId, e.Value, e.Durability, ItemRecordOfId(e.ItemId).Name.str()});
}

void TKeld_ComChooseForm2::ShowEquipChoice() {
  TMarn_Form* w = vr_MarnForm;
  if (!w) {
    WriteErrorLog("synthesis: no choice window for the equipment");
    return;
  }
  w->SetBounds(280, 120, 238, 210);
  w->FPicName = "add005";
  w->FTitle = GBK("选择装备");
  w->FTitleY = 25;
  w->FTitleColor = 0x0841;
  w->FLineColor = 0x001F;
  w->OnChoose = [](int32_t Line) {
    if (vr_ComChooseForm2) vr_ComChooseForm2->EquipChosen(Line);
  };
  w->OnHoverLine = [w](int32_t Index) { ShowEquipEntryTip(*w, Index); };
  // Lines are added in the order of FEquipChoices, so line n is entry n - 1, as EquipChosen
  // expects. Candidates beyond a full window are not offered.
  for (const SpecialArmorType& c : FEquipChoices) {
    if (w->LinesFull()) break;
    w->AddLine(c.Name);
  }
  w->ShowChoice(kMarnListMode);
}

void TKeld_ComChooseForm2::EquipChosen(int32_t Line) {
  if (Line < 1 || static_cast<size_t>(Line) > FEquipChoices.size() || !vr_MsgSender) return;
  const SpecialArmorType& c = FEquipChoices[static_cast<size_t>(Line - 1)];
  // Advanced weapons use a message of their own: two leading bytes, then item id, value and
  // attribute, with no recipe number.
  if (AdvancedBagProduct(FProductId)) {
    std::string request{static_cast<char>(0x96), static_cast<char>(0xC9)};
    request += PackWordLE(c.ItemId) + PackWordLE(c.Value);
    request.push_back(static_cast<char>(c.Attr));
    vr_MsgSender->SendRaw(request);
    return;
  }
  const uint16_t recipe = CopyRecipe();
  if (recipe != 0) vr_MsgSender->SendCompose(recipe, c.ItemId, c.Value, c.Attr);
}
