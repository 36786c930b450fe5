/*
 * Turns a bid list message into the numbered names and right-aligned amounts of a two-column
 * board. ShowBids decodes the records into FNames and FStates, then FinishFill opens the board;
 * the base class paints the rows over what Draw puts down.
 */
#include "features/family/marn_org_compete_price.h"

#include "base/file_log.h"
#include "data/headquarters_names.h"
#include "platform/code_page.h"
#include "ui/widget_canvas.h"

TMarn_OrgCompetePrice::~TMarn_OrgCompetePrice() {
  DetachGlobal();
}

void TMarn_OrgCompetePrice::DetachGlobal() {
  if (vr_OrgCompetePrice == this) vr_OrgCompetePrice = nullptr;
}

void TMarn_OrgCompetePrice::ShowBids(uint8_t Headquarters, const std::string& Bids) {
  FTitle = GBK("「") + HeadquartersNames(Headquarters) + GBK("」") + GBK("竞标情况");
  FNames.clear();
  FStates.clear();
  size_t at = 0;
  while (at < Bids.size()) {
    const size_t n = static_cast<uint8_t>(Bids[at]);
    // The whole record must fit before its name or bid is read; a name of 3 bytes needs 12.
    // Records decoded before a broken one are still shown.
    if (at + 1 + n + 8 > Bids.size()) {
      WriteErrorLog("bid list: a record runs past the end of the message");
      break;
    }
    uint64_t bid = 0;
    // The bid is stored low byte first and shown as a signed number.
    for (size_t b = 0; b < 8; ++b) bid |= static_cast<uint64_t>(static_cast<uint8_t>(Bids[at + 1 + n + b])) << (8 * b);
    FNames.push_back(std::to_string(FNames.size() + 1) + "_" + Bids.substr(at + 1, n));
    FStates.push_back(std::to_string(static_cast<int64_t>(bid)));
    at += 1 + n + 8;
  }
  FinishFill(static_cast<int32_t>(FNames.size()));
}

int32_t TMarn_OrgCompetePrice::StateX(const std::string& State) const {
  // At 8 pixels a byte, "12345" starts at 448 and ends at 488.
  return 488 - 8 * static_cast<int32_t>(State.size());
}

void TMarn_OrgCompetePrice::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  canvas.DrawText(2, Left + 180, Top + 41, 0, 0xFFE0, 0, 300, 24, FTitle, true);
  canvas.DrawText(0, Left + 80, Top + 90, 0, 0xFFE0, 0, 300, 20, GBK("---------组织名称---------"), true);
  canvas.DrawText(0, Left + 312, Top + 90, 0, 0xFFE0, 0, 300, 20, GBK("---------竞标价---------"), true);
}
