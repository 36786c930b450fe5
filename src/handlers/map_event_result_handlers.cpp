// Short messages without a sub-code: the server's verdict on a map event
// the client started (125), a learned or changed skill (128), the price of a
// night at the inn (139) and the checksums of the data files (142).
#include <array>
#include <cstdint>
#include <string>

#include "app/stage_ctrl.h"
#include "app/stage_services.h"
#include "base/file_log.h"
#include "handlers/account_notices.h"
#include "net/data_checksum.h"
#include "net/msg_sender.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/ok_cancel_form.h"
#include "world/own/role.h"
#include "world/scene/keld_event_pack.h"
#include "world/scene/scene_ctrl.h"

namespace map_event_result_detail {

constexpr int32_t kLargestEventValue = 65535;

void SendStateFree() {
  if (vr_MsgSender) vr_MsgSender->SendStateFree(5);
}

// The events after the current one of the object whose event waited; an
// event that has to wait again stops the walk. False when one stopped it.
bool ResumePendingEvents(TKeld_EventPack& Pack) {
  const std::vector<int32_t> events = Pack.ObjectEvents;
  for (size_t i = static_cast<size_t>(Pack.ObjectEventPos) + 1; i < events.size(); ++i) {
    Pack.ObjectEventPos = static_cast<int32_t>(i);
    Pack.Happened = false;
    Pack.Happen1(events[i], Pack.CurrentObject);
    if (Pack.Happened) return false;
  }
  return true;
}

}  // namespace map_event_result_detail

void Tvr_StageCtrl::HandleMapEventRun(const std::string& payload) {
  using namespace map_event_result_detail;
  TPayloadReader r(payload);
  int32_t value = 0;
  size_t n = 0;
  if (!payload.empty()) {
    value = r.Count32();
    if (value > kLargestEventValue) {
      if (Keld_Event) Keld_Event->Busy = false;
      return;
    }
    n = r.Left() / 2;
    if (Keld_Event) Keld_Event->WaitingServer = false;
  }
  if (!Keld_Event) return;
  TKeld_EventPack& pack = *Keld_Event;
  if (n == 0) {
    pack.Busy = false;
    SendStateFree();
    if (!ResumePendingEvents(pack)) return;
  }
  pack.SetEffectList(static_cast<int32_t>(n), r.Rest());
  if (vr_SceneCtrl) vr_SceneCtrl->QueueEventEffects(value);
  pack.Busy = false;
  SendStateFree();
}

void Tvr_StageCtrl::HandleSkillLearned(const std::string& payload) {
  TPayloadReader r(payload);
  const int16_t skill = r.Int16();
  // A negative id names no skill; it would be kept as a large one.
  if (skill < 0) throw vd::RangeError("learned skill with a negative id");
  const uint16_t level = r.UInt16();
  const int32_t experience = r.Int32();
  if (vr_Role1) vr_Role1->SetSkill(static_cast<uint16_t>(skill), level, experience);
}

void Tvr_StageCtrl::HandleInnRestOffer(const std::string& payload) {
  TPayloadReader r(payload);
  const int32_t price = r.Int32();
  if (vr_ConfirmForm)
    vr_ConfirmForm->Confirm(0, GBK("休息要花银两 ") + std::to_string(price) + " ," + GBK("要休息吗?"),
                            [](bool Ok, int32_t Tag) {
                              if (vr_SceneCtrl) vr_SceneCtrl->AnswerInnRest(Ok, Tag);
                            });
  if (Keld_Event) Keld_Event->CloseFight = true;
}

void Tvr_StageCtrl::HandleChecksumRequest(const std::string& payload) {
  TPayloadReader r(payload);
  const uint8_t kind = r.Byte();
  std::string sums;
  try {
    sums = BuildFileChecksums(kind);
  } catch (const EFileOpenError& e) {
    // The server gets no answer for files that cannot be read.
    WriteErrorLog(std::string("checksum request ") + std::to_string(kind) + " unanswered: " + e.what());
    return;
  }
  if (vr_MsgSender) vr_MsgSender->SendCommand116(kind, sums);
}
