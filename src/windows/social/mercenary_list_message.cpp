// The list of the player's mercenaries from the server (183, sub-codes 3 and
// 7): it fills the mercenary window's pages and the own character's slots,
// then shows the window in the mode asked for (3) or closes it (7).
#include <string>
#include <vector>

#include "base/file_log.h"
#include "base/message_sink.h"
#include "data/mercenary_kind_table.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "platform/range_error.h"
#include "windows/social/qe_mercenary_form.h"
#include "world/own/role.h"

namespace mercenary_list_message {

// The records, read whole before anything changes.
std::vector<MercenaryListEntry> ReadMercenaryRecords(TPayloadReader& R) {
  // The count is one byte, so a list has at most 255 records; 0 gives an empty list, which is
  // valid.
  const uint8_t count = R.Byte();
  std::vector<MercenaryListEntry> list;
  for (uint8_t i = 0; i < count; ++i) {
    MercenaryListEntry e;
    const uint8_t kind = R.Byte();
    // The check must come before the lookup, which uses kind - 1 as its index. One bad kind throws
    // and so drops the whole list, not just its own record.
    if (kind < 1 || kind > kMercenaryKinds) throw vd::RangeError("mercenary kind outside 1..10");
    e.Id = MercenaryKindTable()[kind - 1u].Id;
    const std::string name = R.LText();
    // The name is limited to 10 bytes, and the cut point is found with the GBK text in view so
    // that a two-byte character isn't split.
    e.Name = name.substr(0, vd::GbkCutPoint(name, 10));
    e.Level = R.Byte();
    e.Exp = R.Int32();
    e.Qi = R.Int32();
    e.QiMax = R.Int32();
    e.Mode = R.Byte();
    list.push_back(e);
  }
  return list;
}

}  // namespace mercenary_list_message

void HandleMercenaryList(const std::string& Payload) {
  if (Payload.empty()) return;
  const uint8_t sub = static_cast<uint8_t>(Payload[0]);
  if (sub != 3 && sub != 7) return;
  // Reading starts at 1 because byte 0 is the sub-code taken above.
  TPayloadReader r(Payload, 1);
  std::vector<MercenaryListEntry> list;
  try {
    // Neither the window nor the role has been touched yet, so a refused list leaves both as they
    // were.
    list = mercenary_list_message::ReadMercenaryRecords(r);
  } catch (const vd::RangeError& e) {
    WriteInfoLog(std::string("mercenary list refused: ") + e.what());
    return;
  }
  Tqe_MercenaryForm& form = Tqe_MercenaryForm::Ensure();
  form.FList = list;
  if (vr_Role1) {
    // The loop ends at the shorter of the list and the role's slots; records beyond the slots
    // still reach the window through FList.
    for (size_t i = 0; i < list.size() && i < vr_Role1->FMercenaries.size(); ++i) {
      Tvr_Role::TMercenaryEntry& slot = vr_Role1->FMercenaries[i];
      slot.Name = list[i].Name;
      slot.Id = list[i].Id;
      slot.Level = static_cast<uint16_t>(list[i].Level);
      slot.Exp = list[i].Exp;
      slot.Qi = list[i].Qi;
      slot.QiMax = list[i].QiMax;
      slot.Mode = static_cast<uint8_t>(list[i].Mode);
      slot.Taken = 1;
    }
  }
  // Handled before the empty check, so an empty list with sub-code 7 closes the window without a
  // notice.
  if (sub == 7) {
    form.CloseWindow();
    return;
  }
  // An empty list for sub-code 3 doesn't show the window, and the player is told only if the claim
  // mode was asked for.
  if (list.empty()) {
    if (form.FRequestedMode == Tqe_MercenaryForm::kModeClaim) vd::RaiseNotice(GBK("目前无多余佣兵可供领取..."), 0);
    return;
  }
  form.ShowMode(form.FRequestedMode);
}
