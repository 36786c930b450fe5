/*
 * Counts the conversion items in the own character's bag, asks the player to confirm and sends the
 * conversion command on a yes. Open makes the single instance and counts at once; the answer's
 * callback captures nothing, so Release may delete the object while the question is still open.
 */
#include "features/sea/clr_learn_pt.h"

#include <algorithm>
#include <string>

#include "features/sea/marn_build_stock.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/ok_cancel_form.h"
#include "world/own/role.h"

TClrLearnPt::~TClrLearnPt() {
  if (vr_ClrLearnPt == this) vr_ClrLearnPt = nullptr;
}

void TClrLearnPt::Open() {
  if (vr_ClrLearnPt) return;
  vr_ClrLearnPt = new TClrLearnPt();
  vr_ClrLearnPt->CountAndAsk();
}

void TClrLearnPt::Release() {
  delete vr_ClrLearnPt;
  vr_ClrLearnPt = nullptr;
}

void TClrLearnPt::CountAndAsk() {
  if (vr_Role1) {
    const Tvr_Role::TBag& bag = vr_Role1->FBags[2];
    // The length is clamped to the bag's capacity, so a wrong count cannot index past Entries.
    const int32_t used = std::clamp<int32_t>(bag.UsedLength, 0, Tvr_Role::kBagEntries);
    for (int32_t k = 0; k < used; ++k) {
      const uint16_t id = bag.Entries[static_cast<size_t>(k)].ItemId;
      for (size_t i = 0; i < kConversionItems.size(); ++i) FCounts[i] += id == kConversionItems[i] ? 1 : 0;
    }
  }
  if (std::none_of(FCounts.begin(), FCounts.end(), [](int32_t N) { return N > 0; })) {
    SeaNotice(GBK("未持有该道具"));
    return;
  }
  if (!vr_ConfirmForm) return;
  vr_ConfirmForm->ConfirmText(std::string(), GBK("确定要转换?"), [](bool OK, const std::string&) {
    if (!OK) {
      SeaNotice(GBK("取消转换"));
      return;
    }
    if (vr_MsgSender) vr_MsgSender->SendCmd165(1, std::string());
    SeaNotice(GBK("开始转换"));
  });
}
