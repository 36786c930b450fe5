// Message 169: list menus, event flags and entries, the card collection, the server clock and the
// slot-machine prize (sub-codes 97, 114, 151, 153, 154 and 184).
#include <array>
#include <cstring>
#include <span>
#include <string>

#include "app/form1.h"
#include "app/stage_ctrl.h"
#include "features/activities/events/marn_laba.h"
#include "features/growth/list_menus.h"
#include "handlers/contest_sub_families.h"
#include "handlers/handler_kit.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "platform/text_format.h"
#include "ui/now_time.h"
#include "world/own/role.h"

namespace list_clock_msgs {

// The payload from Offset on (empty past its end), as the list menu takes it.
std::string MenuData(const std::string& Payload, size_t Offset) {
  return Offset < Payload.size() ? Payload.substr(Offset) : std::string();
}

void ShowListMenu(int32_t Kind, const std::string& Payload, size_t Offset) {
  FillListMenu(0, Kind, MenuData(Payload, Offset));
}

// Count raw bytes from Offset into Target; fewer left is the wire's own
// "too small" error and nothing is copied.
void RawCopy(const std::string& Payload, size_t Offset, std::span<uint8_t> Target) {
  const size_t left = Offset < Payload.size() ? Payload.size() - Offset : 0;
  if (Target.size() > left)
    throw vd::RangeError(
        vd::Format("command string size too small: %d %d", static_cast<int>(Target.size()), static_cast<int>(left)));
  std::memcpy(Target.data(), Payload.data() + Offset, Target.size());
}

// A card or flag number of kinds 47, 53 and 55: 0 lies before every table.
uint16_t BitNumber(const TPayloadReader& R) {
  const uint16_t n = R.UInt16At(2);
  if (n == 0) throw vd::RangeError("code 169/151: bit number 0");
  return n;
}

// Kind 45: the true-martial value g (1..7); a g below 7 ends without a menu.
bool TrueMartialValue(const TPayloadReader& R) {
  const uint8_t g = R.ByteAt(2);
  const uint16_t v = R.UInt16At(3);
  if (g >= 1 && g <= 7 && vr_Role1) vr_Role1->TrueMartialValues[g - 1u] = v;
  return g >= 7;
}

// Kind 48: five entries of a key byte and a 16-bit value.
void EventEntries(Tvr_StageCtrl& C, const std::string& Payload) {
  std::array<uint8_t, 15> raw{};
  RawCopy(Payload, 2, raw);
  for (size_t k = 0; k < C.StageEventEntries.size(); ++k)
    C.StageEventEntries[k] = {raw[k * 3], static_cast<uint16_t>(raw[k * 3 + 1] | (raw[k * 3 + 2] << 8))};
}

// Kind 49: entry g (1..5) := (key, value); another g ends without a menu.
bool EventEntry(Tvr_StageCtrl& C, const TPayloadReader& R) {
  const uint8_t g = R.ByteAt(2);
  if (g == 0 || g > C.StageEventEntries.size()) return false;
  const uint8_t key = R.ByteAt(3);
  const uint16_t value = R.UInt16At(4);
  C.StageEventEntries[g - 1u] = {key, value};
  return true;
}

// Kind 51: the flags 1..32 of the table's numbering go off (flags 33..40 stay).
void ResetEventFlags(Tvr_StageCtrl& C) {
  for (uint16_t n = 1; n <= 32; ++n) C.SetEventFlag(n, false);
}

// Kind 60: the server's date-time; the frame's clock step counts the seconds on from now.
void ServerClock(TPayloadReader& R) {
  R.Seek(2);
  const double time = R.Double();
  ServerDateTimeTick = vr_NowTime;
  ServerDateTime = time;
}

void ListWithState(Tvr_StageCtrl& C, const std::string& Payload) {
  TPayloadReader r(Payload);
  const uint8_t kind = Payload.size() > 1 ? r.ByteAt(1) : 0;
  size_t from = 1;
  switch (kind) {
    case 45:
      if (!TrueMartialValue(r)) return;
      from = 3;
      break;
    case 46:
      RawCopy(Payload, 2, C.StageEventFlagSet);
      from = 7;
      break;
    case 47: {
      const uint16_t n = BitNumber(r);
      const uint8_t v = r.ByteAt(4);
      C.SetEventFlag(n, v != 0);
      from = 4;
      break;
    }
    case 48:
      EventEntries(C, Payload);
      from = 17;
      break;
    case 49:
      if (!EventEntry(C, r)) return;
      from = 4;
      break;
    case 50:
      if (r.ByteAt(2) == 1) handler_kit::Notice(GBK("你已经拿过了!!"));
      from = 2;
      break;
    case 51:
      ResetEventFlags(C);
      break;
    case 52:
      RawCopy(Payload, 2, C.CollectionCardBits);
      from = 802;
      break;
    case 53:
      C.SetCollectionCard(BitNumber(r), true);
      from = 4;
      break;
    case 54:
      RawCopy(Payload, 2, C.CardSetRewardBits);
      from = 52;
      break;
    case 55:
      C.SetCardSetRewarded(BitNumber(r), true);
      from = 4;
      break;
    case 56:
      if (r.ByteAt(2) == 0) handler_kit::Notice(GBK("领取成功"));
      from = 2;
      break;
    case 57: {
      // Seven bytes the client does not use.
      std::array<uint8_t, 7> unused{};
      RawCopy(Payload, 2, unused);
      from = 9;
      break;
    }
    case 58: {
      const uint16_t prize = r.UInt16At(2);
      if (vr_MarnLaba) vr_MarnLaba->SetPrize(prize);
      from = 2;
      break;
    }
    case 59:
      if (r.ByteAt(2) == 0) handler_kit::Notice(GBK("使用成功"));
      from = 2;
      break;
    case 60:
      ServerClock(r);
      from = 2;
      break;
    default:
      break;
  }
  ShowListMenu(kind, Payload, from);
}

}  // namespace list_clock_msgs

namespace contest_families {

void ListsAndClock(Tvr_StageCtrl& Controller, const std::string& Payload) {
  using namespace list_clock_msgs;
  TPayloadReader r(Payload);
  switch (r.ByteAt(0)) {
    case 97:
      return ShowListMenu(1, Payload, 1);
    case 114:
      return ShowListMenu(15, Payload, 1);
    case 153:
      return ShowListMenu(19, Payload, 1);
    case 154:
      return ShowListMenu(46, Payload, 1);
    case 151:
      return ListWithState(Controller, Payload);
    case 184: {
      const uint16_t prize = r.UInt16At(1);
      if (vr_MarnLaba) vr_MarnLaba->SetPrize(prize);
      return;
    }
    default:
      return;
  }
}

}  // namespace contest_families
