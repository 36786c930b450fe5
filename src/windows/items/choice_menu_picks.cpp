// Guardian, tiered skill, point hint and deletion notice picks.
#include "windows/items/choice_menu_picks.h"

#include <array>
#include <string>

#include "app/stage_ctrl.h"
#include "platform/code_page.h"
#include "ui/ok_cancel_form.h"
#include "ui/widget_canvas.h"
#include "windows/items/choice_kit.h"
#include "windows/items/marn_form.h"

namespace {

// Turns picks in the guardian, tiered skill and deletion menus into queued requests, and draws the
// hint of the point menu. Picks that need a confirmation go through AskMenuPick, which hands a tag
// to the matching Answer function. That function looks the line up again in the window's lists, so
// the lists must still hold the same menu when the dialog closes. The guardian menus use the
// 1-based line as tag, the tiered skill menu the 0-based one.
constexpr uint16_t kGuardianFlowerItem = 37185;
constexpr uint16_t kTierItemFirst = 28299;
constexpr uint16_t kTierItemLast = 28305;

// Without a stage control the slot counts as 0.
uint8_t CurrentGuardianSlot() {
  return vr_StageCtrl ? vr_StageCtrl->SelectedGuardian : 0;
}

// Asks "确定选择「name」？" with tag Index, answered by Answer on the window.
void AskMenuPick(TMarn_Form& W, int32_t Index, int32_t Tag, void (*Answer)(TMarn_Form&, bool, int32_t)) {
  const std::string* name = choice_kit::EntryAt(W.FValueTexts, Index - 1);
  if (Index < 1 || !name || !vr_ConfirmForm) return;
  // The callback keeps a reference to the window, so W must outlive the open dialog.
  vr_ConfirmForm->Confirm(Tag, GBK("确定选择「") + *name + GBK("」？"),
                          [&W, Answer](bool OK, int32_t T) { Answer(W, OK, T); });
}

// The guardian slot of the confirmed line, or -1.
int32_t ConfirmedGuardianSlot(const TMarn_Form& W, bool OK, int32_t Tag) {
  // The tag is the 1-based line, so tag 3 reads FValues[2]. A refusal or a line without an entry
  // gives -1, and the callers act only on slot >= 0.
  const int32_t* slot = choice_kit::EntryAt(W.FValues, Tag - 1);
  return OK && slot ? *slot : -1;
}

}  // namespace

// -- Guardian menus ---------------------------------------------------------------------

void GuardianOfferChoose(TMarn_Form& W, int32_t Index) {
  const int32_t* item = choice_kit::EntryAt(W.FValues, Index - 1);
  if (!item) return;
  // Queued at once, without a confirmation: the item as a word, then the slot as a byte.
  choice_kit::Queue(choice_kit::Header(0x31, 0x8D) + choice_kit::Word(*item) + choice_kit::Byte(CurrentGuardianSlot()));
}

// Every line offers the same fixed item, so the picked line is not looked at.
void GuardianFlowerChoose(TMarn_Form& /*W*/, int32_t /*Index*/) {
  choice_kit::Queue(choice_kit::Header(0x31, 0x8E) + choice_kit::Word(kGuardianFlowerItem) +
                    choice_kit::Byte(CurrentGuardianSlot()));
}

void GuardianEntrustChoose(TMarn_Form& W, int32_t Index) {
  AskMenuPick(W, Index, Index, GuardianEntrustAnswer);
}

void GuardianEntrustAnswer(TMarn_Form& W, bool OK, int32_t Tag) {
  const int32_t slot = ConfirmedGuardianSlot(W, OK, Tag);
  // Entrusting and recalling share sub-code 0x94; the byte before the slot tells them apart, 1
  // here and 2 for the recall.
  if (slot >= 0) choice_kit::Queue(choice_kit::Header(0x31, 0x94) + choice_kit::Byte(1) + choice_kit::Byte(slot));
}

void GuardianRecallChoose(TMarn_Form& W, int32_t Index) {
  AskMenuPick(W, Index, Index, GuardianRecallAnswer);
}

void GuardianRecallAnswer(TMarn_Form& W, bool OK, int32_t Tag) {
  const int32_t slot = ConfirmedGuardianSlot(W, OK, Tag);
  if (slot >= 0) choice_kit::Queue(choice_kit::Header(0x31, 0x94) + choice_kit::Byte(2) + choice_kit::Byte(slot));
}

void GuardianDismissChoose(TMarn_Form& W, int32_t Index) {
  AskMenuPick(W, Index, Index, GuardianDismissAnswer);
}

void GuardianDismissAnswer(TMarn_Form& W, bool OK, int32_t Tag) {
  const int32_t slot = ConfirmedGuardianSlot(W, OK, Tag);
  if (slot >= 0) choice_kit::Queue(choice_kit::Header(0x31, 0x95) + choice_kit::Byte(slot));
}

// -- Tiered skill menus ------------------------------------------------------------------

void TierSkillChoose(TMarn_Form& W, int32_t Index) {
  if (Index <= 0) return;
  AskMenuPick(W, Index, Index - 1, TierSkillAnswer);
}

void TierSkillAnswer(TMarn_Form& W, bool OK, int32_t Tag) {
  if (!OK) return;
  const int32_t item = W.FContext;
  if (item < kTierItemFirst || item > kTierItemLast) return;
  const int32_t* number = choice_kit::EntryAt(W.FValues, Tag);
  if (!number) return;
  const int32_t* kind = choice_kit::EntryAt(W.FValues3, Tag);
  int32_t tier = 0;
  int32_t kindByte = 0;
  // The first three items fix the tier themselves: 28299 is 1, 28300 is 2, 28301 is 3. For 28302
  // to 28305 the tier comes from the line's entry in FValues2. Tier 2 also needs a kind from
  // FValues3; the others send 0 in its place.
  if (item == 28299) {
    tier = 1;
  } else if (item == 28300) {
    tier = 2;
    if (!kind) return;
    kindByte = *kind;
  } else if (item == 28301) {
    tier = 3;
  } else {
    const int32_t* lineTier = choice_kit::EntryAt(W.FValues2, Tag);
    if (!lineTier) return;
    tier = *lineTier;
    if (tier == 2) {
      if (!kind) return;
      kindByte = *kind;
    } else if (tier != 1 && tier != 3) {
      // Tier 0 means nothing is queued, though the lists are still cleared below.
      tier = 0;
    }
  }
  if (tier != 0)
    choice_kit::Queue(choice_kit::Header(0x31, 0xA2) + choice_kit::Byte(*number) + choice_kit::Byte(tier) +
                      choice_kit::Byte(kindByte) + choice_kit::Word(item));
  W.FValueTexts.clear();
  W.FValues.clear();
  W.FValues2.clear();
  // For 28299 and 28301 the kinds stay in place, as their requests never use one.
  if (item == 28300 || item >= 28302) W.FValues3.clear();
}

// -- Point hint -----------------------------------------------------------------------

const std::string& PointEffectText(int32_t Index) {
  static const std::array<std::string, 7> texts{GBK("每1点增加角色物理攻1"),   GBK("每1点增加角色物理防1"),
                                                GBK("每10点增加角色爆击率1%"), GBK("每10点增加角色闪避率1%"),
                                                GBK("每10点增加角色反击率1%"), GBK("每10点增加自修所获得的熟练度+1"),
                                                GBK("每10点增加任一属性1点")};
  // Returned by reference for an index outside 0 to 6, so it has to be static; ShowPointEffectHint
  // draws nothing for an empty text.
  static const std::string none;
  return Index >= 0 && Index < 7 ? texts[static_cast<size_t>(Index)] : none;
}

void ShowPointEffectHint(TMarn_Form& /*W*/, int32_t Index) {
  const std::string& text = PointEffectText(Index);
  if (text.empty()) return;
  // The size counts bytes, not characters, at 10 for each, so a two-byte GBK character adds 20.
  WidgetCanvas().DrawText(0, 333, 320, 0, 31, 0, 10 * static_cast<int32_t>(text.size()), 16, text, true);
}

// -- Deletion notice --------------------------------------------------------------------

void DeletionNoticeChoose(TMarn_Form& /*W*/, int32_t Index) {
  if (Index == 4) choice_kit::Queue(choice_kit::Header(0x31, 0xC3));
}
