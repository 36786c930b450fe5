// What the assistant does by itself on each game tick: rest and potions in a
// battle, the two periodic items, the headquarters synthesis; and its
// buttons: item use, material hand-in, organisation money.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "base/file_log.h"
#include "base/text_helpers.h"
#include "battle/engine/qm_fight.h"
#include "features/economy/synthesis/keld_com_pos.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "tools/assistant/plug_in_data.h"
#include "tools/form3.h"
#include "tools/form4.h"
#include "ui/note_form.h"
#include "world/own/role.h"
#include "world/people/org_manager.h"
#include "world/scene/scene_ctrl.h"

namespace {

// The battle check interval comes from a box that may hold 0, so the rest command keeps a lower
// bound of its own.
constexpr uint32_t kAssistRestGapMs = 500;
// Serves twice in SynthesisTick: as the floor of the timer interval and as the smallest box value
// that lets a synthesis start.
constexpr uint32_t kAssistMinSynthMs = 1000;
constexpr uint8_t kAssistRestCommand = 9;

// Seconds as a timer interval: computed in 64 bits and held to the timer's
// range, so a large box value never wraps to a short interval.
uint32_t AssistSecondsMs(int32_t Seconds) {
  // A negative value counts as 0. For example, 5000000 seconds make 5000000000 ms, which is held
  // to 4294967295.
  const int64_t ms = static_cast<int64_t>(std::max<int32_t>(Seconds, 0)) * 1000;
  return static_cast<uint32_t>(std::min<int64_t>(ms, std::numeric_limits<uint32_t>::max()));
}

// Without a scene the id is 0, so the test for map 2807 fails and RestAllowed returns true.
int32_t AssistMapId() {
  return vr_SceneCtrl ? vr_SceneCtrl->FMapId : 0;
}

// Jing or shen below a fifth of its maximum (a maximum of 0 is never low).
bool AssistTooTiredToRest(const Tvr_Role& r) {
  // Multiplying by 5 avoids the rounding of a division: with a maximum of 99, a value of 19 is low
  // (95 < 99) and 20 is not (100).
  return static_cast<int32_t>(r.FEssence) * 5 < r.FMaxEssence || static_cast<int32_t>(r.FSpirit) * 5 < r.FMaxSpirit;
}

}  // namespace

// With PlugInEnabled at 0 nothing runs, Form4's tick included. ShowSynthesisState comes last so
// that a tick cleared by SynthesisTick reaches the window in the same pass.
void TForm3::PollTick() {
  if (PlugInEnabled == 0) return;
  BattleAndItemTick();
  TreeReenableTick();
  SynthesisTick();
  if (Form4) Form4->PollTick();
  ShowSynthesisState();
}

// Resting is refused only when all four conditions hold together; without a fight object this
// returns true.
bool TForm3::RestAllowed() const {
  return !(QMFight && QMFight->BattleKind == 12 && QMFight->ViewMode == 3 && QMFight->MapId == 100 &&
           AssistMapId() == 2807);
}

// The rest and potion part needs a fight with players and a role. The two periodic items stand
// outside that condition and also run when there is no battle.
void TForm3::BattleAndItemTick() {
  const auto filled = [this](int Control) { return !(*this)[Control].Text.empty(); };
  const auto ticked = [this](int Box) { return (*this)[CheckBox[static_cast<size_t>(Box)]].Checked; };
  // The interval is Edit1 in milliseconds. Negative values are raised to 0 before the unsigned
  // cast, which would turn -1 into more than 49 days.
  if (QMFight && QMFight->PlayerCount > 0 && vr_Role1 &&
      FCheckTimer.IntervalPassed(static_cast<uint32_t>(std::max(EditValue(Edit[1]), 0)))) {
    FCheckTimer.Start();
    Tvr_Role& role = *vr_Role1;
    if (ticked(1) && filled(Edit[3]) && filled(Edit[2]) && RestAllowed()) {
      // An upper value above the role's maximum qi is emptied. Both boxes must be filled, so from
      // the next check on resting is off until a new value is entered; the current check still
      // runs to its end.
      if (EditValue(Edit[3]) > role.FMaxQi) (*this)[Edit[3]].Text.clear();
      if (EditValue(Edit[2]) > role.FQi) {
        // A tired role loses the tick itself instead of just this one rest, so later checks skip
        // the block until the box is ticked again.
        if (AssistTooTiredToRest(role)) {
          (*this)[CheckBox[1]].Checked = false;
        } else if (FRestTimer.IntervalPassed(kAssistRestGapMs)) {
          FRestTimer.Start();
          // RunSelectedCommand is given no command number, so the command must be in place before
          // the call.
          QMFight->Command.PointedCommand = kAssistRestCommand;
          QMFight->RunSelectedCommand(false);
        }
      }
    }
    // The order is that of the window's rows: row r uses CheckBox r+2 and Edit r+4. The values are
    // copied before the loop, so an item used for one row does not change what the later rows
    // compare.
    const int32_t values[5] = {role.FQi, role.FInnerForce, role.FKillingAura, role.FEssence, role.FSpirit};
    for (int row = 0; row < 5; ++row) {
      const int threshold = Edit[static_cast<size_t>(row + 4)];
      if (ticked(row + 2) && filled(threshold) && EditValue(threshold) > values[row]) UseRowItem(row, true);
    }
  }
  if (FItem1Timer.IntervalPassed(AssistSecondsMs(EditValue(Edit[10])))) {
    // The timer restarts even when the row is not ticked, so ticking the box waits for the rest of
    // the running interval instead of using an item at once.
    FItem1Timer.Start();
    if (ticked(8) && filled(Edit[10])) UseTimedItem1(true);
  }
  if (FItem2Timer.IntervalPassed(AssistSecondsMs(EditValue(Edit[11])))) {
    FItem2Timer.Start();
    if (ticked(9) && filled(Edit[11])) UseTimedItem2(true);
  }
}

void TForm3::SynthesisTick() {
  const int32_t value = EditValue(edt1);
  // A box value of 300 is polled every 1000 ms and then turned away by the check below; 5000 is
  // used as it stands.
  if (!FSynthTimer.IntervalPassed(static_cast<uint32_t>(std::max<int32_t>(value, kAssistMinSynthMs)))) return;
  FSynthTimer.Start();
  if (!FChk1Checked || (*this)[edt1].Text.empty() || value < static_cast<int32_t>(kAssistMinSynthMs)) return;
  const int at = (*this)[cbb1].ItemIndex;
  const auto& products = PlugInSynthesisProducts();
  // The choice is an index into the product list. No choice, or one past the end, gives 0, the
  // value on which SendSynthesis clears the tick.
  const int32_t product = at >= 0 && static_cast<size_t>(at) < products.size() ? products[static_cast<size_t>(at)] : 0;
  // Products in this range, both ends included, are passed over without a notice, and the tick
  // stays set.
  if (product >= kPlugInUnrequestedFirst && product <= kPlugInUnrequestedLast) return;
  FAutoSynthProduct = product;
  SendSynthesis();
}

// Works on FAutoSynthProduct, which has to be set before the call. Product 0 switches the
// automatic run off; the other early returns leave it on, so the next interval tries again.
void TForm3::SendSynthesis() {
  if (FAutoSynthProduct == 0) {
    FChk1Checked = false;
    return;
  }
  const TKeld_ComPos& book = GetRecipeBook();
  const uint16_t recipe = book.RecipeNumber(static_cast<uint16_t>(FAutoSynthProduct));
  if (recipe == 0) {
    WriteErrorLog("automatic synthesis: no recipe makes item " + std::to_string(FAutoSynthProduct));
    return;
  }
  const TKeld_ComPos::TComposeRecipe* r = book.Recipe(recipe);
  const int32_t needed = r ? r->OrgRank : 0;
  if (needed != 0) {
    const int32_t own = vr_OrgManager ? vr_OrgManager->GetMyPost() : -1;
    // A lower number is a higher post. With a needed rank of 3, posts 2 and 3 pass and 4 is
    // refused. An own post of -1 is refused for needed ranks below 5 and passes from 5 up.
    if ((own == -1 && needed < 5) || own > needed) {
      if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("组织位阶不够"), 0);
      return;
    }
  }
  SendAssistSynthesis(3, recipe);
}

void TForm3::ShowSynthesisState() {
  (*this)[chk1].Checked = FChk1Checked;
  (*this)[lbl[10]].Text = FLbl10Caption;
  (*this)[lbl[11]].Text = FLbl11Caption;
}

// A new product stops the automatic run and starts the counters afresh. The texts go into the
// caption fields because ShowSynthesisState copies those over the labels on each tick.
void TForm3::cbb1Change() {
  FChk1Checked = false;
  FSynthSuccess = 0;
  FSynthFailures = 0;
  FLbl10Caption = ToDisplayText(GBK("成功：0"));
  FLbl11Caption = ToDisplayText(GBK("失败：0"));
  ShowSynthesisState();
}

// Row counts from 0, so rows 5 and 6 show their counts in lbl6 and lbl7. The number shown is the
// count taken before the use, less one; it is not read again.
void TForm3::UsePeriodicItemNow(int Row) {
  const int32_t id = ChosenItemId(Row);
  const int32_t count = id < 1 || !vr_Role1 ? 0 : vr_Role1->CountItemEntries(static_cast<uint16_t>(id));
  if (count <= 0) return;
  vr_Role1->UseItemById(3, static_cast<uint16_t>(id));
  ShowCount(lbl[static_cast<size_t>(Row + 1)], count - 1);
}

void TForm3::Button1Click() {
  UsePeriodicItemNow(5);
}

void TForm3::Button2Click() {
  UsePeriodicItemNow(6);
}

int32_t TForm3::ChosenMaterialId() const {
  const int at = (*this)[cbb2].ItemIndex;
  const auto& materials = PlugInMaterialNames();
  return at >= 0 && static_cast<size_t>(at) < materials.size() ? materials[static_cast<size_t>(at)].ItemId : 0;
}

void TForm3::ShowMaterialCount() {
  const int32_t id = ChosenMaterialId();
  if (id == 0) return;
  ShowCount(lbl[12], vr_Role1 ? vr_Role1->CountItemEntries(static_cast<uint16_t>(id)) : 0);
}

// Does not test vr_Role1, so the caller must have done so, as btn1Click does before its loop.
void TForm3::DonateMaterialUnit(uint16_t ItemId) {
  vr_Role1->UseItemById(1, ItemId);
}

void TForm3::btn1Click() {
  const int32_t quantity = EditValue(Edit16);
  const int32_t id = ChosenMaterialId();
  if ((*this)[Edit16].Text.empty() || quantity <= 0 || id == 0 || !vr_Role1) return;
  const int32_t count = vr_Role1->CountItemEntries(static_cast<uint16_t>(id));
  if (count <= 0) return;
  // Asking for 10 with 4 in the bag hands in 4, one call per unit, and the label counts down 3, 2,
  // 1, 0.
  const int32_t units = std::min(quantity, count);
  for (int32_t k = 1; k <= units; ++k) {
    DonateMaterialUnit(static_cast<uint16_t>(id));
    ShowCount(lbl[12], count - k);
  }
}

void TForm3::btn2Click() {
  if (!(*this)[edt2].Text.empty() && vr_OrgManager) vr_OrgManager->OnDonateAmount(true, EditValue(edt2));
}

void TForm3::btn3Click() {
  if (!(*this)[edt2].Text.empty() && vr_OrgManager) vr_OrgManager->OnWithdrawAmount(true, EditValue(edt2));
}
