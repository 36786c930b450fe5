/*
 * Runs automatic composing for the choose window: the player is asked first, then the work goes
 * one step at a time. AutoClick makes the checks and puts a question that tells how many rounds
 * the materials allow. AutoConfirmed takes the answer, asks about the charm where one can be used,
 * and leads to StartRepetition and the first AutoStep. AutoStep checks again, since bag, spirit
 * and load may have changed since the question, and then sends a single request.
 */
#include <algorithm>

#include "features/economy/synthesis/keld_com_choose_form2.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/cursor.h"
#include "ui/keld_list_box3.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "world/own/role.h"

using namespace keld_com_checks;

namespace keld_com_auto_detail {

constexpr int32_t kBusyCursorSlot = 48;

// Reads vr_Role1 without a test, so callers must have made sure that it exists.
bool AutoSkillsRefused(TKeld_ComChooseForm2& W, bool WithNotice) {
  for (const auto& s : W.FRecipe.SkillReqs) {
    // A level of 0 ends the list; entries behind it are not looked at.
    if (s.SkillLevel == 0) break;
    // Codes below 10000 are compared as skills. Others are turned into an attribute number by
    // integer division, which drops the last digit: 190030 gives (19003 - 19000) * 2 + 190 = 196.
    if (s.SkillCode < 10000) {
      if (!vr_Role1->CompareSkillLevel(s.SkillCode, 0, s.SkillLevel)) {
        if (WithNotice) ComposeNotice(GBK("技能不足"));
        W.FAutoRepeat = 0;
        return true;
      }
    } else if (!vr_Role1->TestAttribute((s.SkillCode / 10 - 19000) * 2 + 190, 0, s.SkillLevel)) {
      ComposeNotice(GBK("技能不足"));
      W.FAutoRepeat = 0;
      return true;
    }
  }
  return false;
}

void StartRepetition(TKeld_ComChooseForm2& W) {
  W.AutoStep();
  W.FAutoRepeat = 1;
  if (MenuHandler) MenuHandler->SetModal(true, &W);
}

}  // namespace keld_com_auto_detail

using namespace keld_com_auto_detail;

void TKeld_ComChooseForm2::AutoClick() {
  if (IsBagItemProduct(FProductId)) return ComposeNotice(GBK("此装备无法自动合成"));
  ClearGatheringWork();
  if (FProductId == 0 || !vr_Role1) return;
  if (!CheckComposeSpirit()) return ComposeNotice(GBK("(神不足)脑中一片混乱..."));
  if (IsMerchantFigure()) return ComposeNotice(GBK("商人,不能使用此指令"));
  const uint16_t recipe = CopyRecipe();
  if (recipe == 0) return;
  // With item 58099 in the bag, stored materials count as well, but only for the recipes in the
  // two ranges below.
  const bool hasStore = vr_Role1->CountItemEntries(58099) >= 1;
  const bool storeRecipe = (recipe >= 1064 && recipe <= 1179) || (recipe >= 1185 && recipe <= 1195);
  // Becomes the number of rounds the scarcest material allows: 20 pieces at 3 a round and 9 at 2 a
  // round give min(6, 4) = 4.
  int32_t n = 0;
  bool counted = false;
  if (!FSkipMaterialCheck) {
    for (const auto& m : FRecipe.Materials) {
      if (m.Count == 0) break;
      int32_t have = vr_Role1->CountItemEntries(m.MaterialId);
      if (hasStore && storeRecipe) {
        const int32_t stored = StoredMaterialCount(m.MaterialId);
        // Zero or a negative answer leaves the bag's own count alone.
        if (stored > 0) have += stored;
      }
      const int32_t composes = have / m.Count;
      if (composes == 0) return ComposeNotice(GBK("原料不够"));
      // The first material sets n outright; taking the minimum with its starting 0 would keep it
      // at 0.
      n = counted ? std::min(n, composes) : composes;
      counted = true;
    }
  }
  if (AutoSkillsRefused(*this, true)) return;
  if (IsLoadCheckedProduct(FProductId) && OverLoaded()) return ComposeNotice(GBK("负重超载,无法合成"));
  PracticeFlag = IsPracticeProduct(FProductId) ? 1 : 0;

  std::string name;
  if (ProductList && ProductList->Selected >= 0) {
    // Selected counts within the page, so the lines of the pages before are added. Without a valid
    // line the name stays empty and the question is still put.
    const size_t line = static_cast<size_t>(FPage) * RowsPerPage + static_cast<size_t>(ProductList->Selected);
    if (line < ProductList->Items.size()) name = ProductList->Items[line];
  }
  // Without the material check n was never worked out, so that question names neither a number nor
  // a product.
  std::string question;
  if (FSkipMaterialCheck)
    question = GBK("你是否要系统自动帮你逐一合成？");
  else if (FProductId >= 61262 && FProductId <= 61531)
    question =
        GBK("目前身上有") + std::to_string(n) + GBK("份原料可以练习「") + name + GBK("」，你是否要自动逐一练习？");
  else
    question = GBK("目前身上有") + std::to_string(n) + GBK("份原料可以合成「") + name +
               GBK("」，你是否要系统自动帮你逐一合成？");
  if (!vr_ConfirmForm) return;
  // The callback looks the window up again instead of capturing this, because it may be gone by
  // the time the player answers.
  vr_ConfirmForm->Confirm(0, question, [](bool OK, int32_t) {
    if (vr_ComChooseForm2) vr_ComChooseForm2->AutoConfirmed(OK);
  });
}

void TKeld_ComChooseForm2::AutoConfirmed(bool OK) {
  if (!OK) return;
  const int32_t code = FRecipe.SkillReqs[0].SkillCode;
  // The charm is offered only for this range of skill codes and not for practice. The repetition
  // then starts from AutoCharmAnswered, whether the answer is yes or no.
  if (code >= 210000 && code <= 240000 && HasCharm() && !PracticeFlag && vr_ConfirmForm) {
    vr_ConfirmForm->Confirm(0, GBK("你身上有鬼首明符要使用它吗?"), [](bool Answer, int32_t) {
      if (vr_ComChooseForm2) vr_ComChooseForm2->AutoCharmAnswered(Answer);
    });
    return;
  }
  StartRepetition(*this);
}

void TKeld_ComChooseForm2::AutoCharmAnswered(bool OK) {
  if (OK) FUseCharm = 1;
  StartRepetition(*this);
}

void TKeld_ComChooseForm2::AutoStep() {
  ClearGatheringWork();
  if (FProductId == 0 || !vr_Role1) return;
  auto refuse = [this](const std::string& Text) {
    ComposeNotice(Text);
    FAutoRepeat = 0;
  };
  if (WeaponAttrEntriesFull()) return refuse(GBK("「超过数量上限」"));
  uint8_t group = 0, code = 0;
  // 255 stands for no craft skill. The last line tests for it, since 100 + 255 would not fit into
  // a byte.
  uint8_t craftIndex = 255;
  if (IsPracticeProduct(FProductId)) {
    PracticeCraftSkill(FProductId, group, code);
    const uint16_t level = vr_Role1->CraftSkillLevel(group, code);
    craftIndex = vr_Role1->CraftSkillIndex(group, code);
    // Cleared before the remaining checks, so a practice step refused further down leaves no work
    // skill selected. A step that gets through sets it again at the end: index 4 becomes 104.
    vr_Role1->FWorkSkillSelector = 0;
    if (level >= 100) return refuse(GBK("技能等级已是最高级，无需再练习"));
    PracticeFlag = 1;
  } else {
    PracticeFlag = 0;
  }
  if (!CheckComposeSpirit()) return refuse(GBK("(神不足)脑中一片混乱..."));
  if (IsLoadCheckedProduct(FProductId) && OverLoaded()) return refuse(GBK("负重超载,无法合成"));
  const uint16_t recipe = CopyRecipe();
  if (recipe == 0) {
    FAutoRepeat = 0;
    return;
  }
  if (OrgRankRefused(FRecipe)) return refuse(GBK("组织位阶不够"));
  if (!FSkipMaterialCheck) {
    bool shortOfSome = false;
    for (const auto& m : FRecipe.Materials) {
      if (m.Count == 0) break;
      if (!vr_Role1->HasItemCount(m.MaterialId, 0, m.Count)) shortOfSome = true;
    }
    // The store is asked only when the bag alone falls short.
    if (shortOfSome && !StoreCovers(FRecipe, recipe)) return refuse(GBK("原料不够"));
  }
  if (AutoSkillsRefused(*this, false)) return;
  if (vr_MsgSender) {
    if (FProductId >= 49000 && FProductId <= 49499) {
      vr_MsgSender->SendCommand147(3, recipe, std::string());
    } else {
      // The charm message goes out ahead of the compose request. HasCharm is asked at each step,
      // as earlier ones may have used the charms up.
      if (FUseCharm && HasCharm()) vr_MsgSender->SendCmd158_57();
      vr_MsgSender->SendCompose(recipe, 0, 0, 0);
    }
  }
  if (vr_Cursor) vr_Cursor->LoadCursorFile(2, kBusyCursorSlot, FCursorFile);
  if (PracticeFlag && craftIndex != 255) vr_Role1->FWorkSkillSelector = static_cast<uint8_t>(100 + craftIndex);
}
