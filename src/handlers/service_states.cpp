// Message 189, the small features: offline practice, the slot machine's
// bonus, the confession board and the confession question, the quiz window,
// the rank statues, redemption results, the five-element inner pill with the
// status icons over men, the bank lock and the carrying limit.
#include <cstdint>
#include <string>

#include "app/stage_ctrl.h"
#include "features/activities/events/marn_laba.h"
#include "features/economy/pages/pell_normal_form.h"
#include "handlers/handler_kit.h"
#include "handlers/service_messages.h"
#include "net/commute.h"
#include "net/field_codecs.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/marn_ok_cancel_form.h"
#include "ui/menu_handler.h"
#include "windows/items/confession_board.h"
#include "world/own/npc_show_flags.h"
#include "world/own/role.h"
#include "world/people/man_manager.h"

namespace service_states_detail {

// Online-time count from which a confession may be accepted.
constexpr int32_t kConfessionOnlineTime = 1200;
// The map of the rank statues.
constexpr uint16_t kStatueMap = 2800;
// The rank record: three entries of 45 bytes; in each the byte cleared for a
// vacant entry, the kind byte and the name's short text.
constexpr size_t kRankEntry = 45;
constexpr size_t kRankClearedByte = 8;
constexpr size_t kRankKindByte = 28;
constexpr size_t kRankNameAt = 29;
// 45 - 29 - 1 = 15 bytes: the length byte stands at offset 29 and the text fills offsets 30 to 44,
// the end of the entry.
constexpr size_t kRankNameRoom = kRankEntry - kRankNameAt - 1;
// The inner pill record's fields.
constexpr size_t kPillLevelAt = 5;
constexpr size_t kPillEffectAt = 7;
// The value takes four bytes, offsets 8 to 11. The level before it takes offsets 5 and 6, and the
// effect byte lies between them at 7.
constexpr size_t kPillValueAt = 8;
constexpr size_t kPillStrengthAt = 17;
// A strengthening value above this is stored as 0.
constexpr uint8_t kPillStrengthMax = 242;
// Status icons 1..7 over a man.
constexpr uint8_t kIconSlotMax = 6;

// Answer is 1 to accept and 2 to refuse. Without a connection object the answer is dropped.
void SendConfessionAnswer(uint8_t Answer, int32_t Id) {
  if (!vr_Commute) return;
  // The braces make a list of single bytes. The casts are needed because 179 does not fit a signed
  // char and Answer is not a constant, and a braced list refuses such narrowing.
  std::string request{49, static_cast<char>(179), 2, static_cast<char>(Answer)};
  request += DWordToLEStr(static_cast<uint32_t>(Id));
  vr_Commute->QueueMessage(request);
}

// Callers must expect null and skip a man who is not there.
Tvr_Man* ManOnMap(int32_t Id) {
  return vr_Mans ? vr_Mans->ManAt(vr_Mans->IndexOfId(Id)) : nullptr;
}

// Kinds 1 and 2 pass on the payload from the kind byte, not the reader's rest, so
// ReadConfessionLists sees the kind itself.
void ConfessionBoard(TPayloadReader& In, const std::string& Payload) {
  const uint8_t kind = In.Byte();
  switch (kind) {
    case 1:
    case 2:
      // The board's readers keep what their tables hold and drop the rest.
      ReadConfessionLists(std::string_view(Payload).substr(1));
      return;
    case 3: {
      const uint8_t result = In.Byte();
      if (result == 1) handler_kit::Notice(GBK("删除成功"));
      if (result == 2) handler_kit::Notice(GBK("删除失败"));
      return;
    }
    case 4:
      if (In.Byte() == 1) handler_kit::Notice(GBK("加油成功"));
      return;
    default:
      return;
  }
}

void Confession(TPayloadReader& In) {
  const int32_t id = In.Int32();
  Tvr_Man* man = ManOnMap(id);
  // Without the man there is no name to ask about; neither a question nor an answer goes out.
  if (!man) return;
  // The limit is inclusive: 1200 asks the question, 1199 does not. A missing controller counts as
  // time 0, and a missing question window also leads to the refusal below.
  if ((vr_StageCtrl ? vr_StageCtrl->FPlayTime : 0) >= kConfessionOnlineTime && vr_OKCancelForm) {
    // The id travels as the tag and comes back to ConfessionAnswer, which has no other way to know
    // whom to answer.
    vr_OKCancelForm->Confirm(id, GBK("是否接受") + man->GetName() + GBK("告白"), ConfessionAnswer);
    return;
  }
  SendConfessionAnswer(2, id);
  handler_kit::Notice(GBK("上线时数不足"));
}

void QuizQuestion(TPayloadReader& In) {
  const uint16_t number = In.UInt16();
  const uint8_t doubled = In.Byte();
  // The text has no length of its own and takes everything left, so the number and the flag must
  // be read before it.
  const std::string text = In.Rest();
  TPell_NormalForm& form = TPell_NormalForm::OpenNew(1);
  form.ShowQuestion(text);
  form.ShowQuestionNumber(number, doubled == 1);
}

void RankRecord(Tvr_StageCtrl& Controller, TPayloadReader& In) {
  // An empty record leaves the stored ranks and the statues as they were.
  if (In.AtEnd()) return;
  // A record shorter than its 135 bytes is refused whole.
  const std::string raw = In.Text(Controller.FRankRecord.size());
  std::copy(raw.begin(), raw.end(), Controller.FRankRecord.begin());
  for (size_t e = 0; e < Controller.FStatueRecords.size(); ++e) {
    // Entries lie end to end, so the three start at offsets 0, 45 and 90.
    uint8_t* entry = Controller.FRankRecord.data() + e * kRankEntry;
    Tvr_StageCtrl::TStatueRecord& statue = Controller.FStatueRecords[e];
    statue.State = entry[kRankKindByte];
    // A vacant entry is rewritten in the raw record as well as in the statue: a length byte
    // followed by the text, the same form a real name has. Code reading either copy then finds the
    // same name.
    if (entry[kRankKindByte] == 0) {
      const std::string vacant = GBK("从缺");
      entry[kRankClearedByte] = 0;
      entry[kRankNameAt] = static_cast<uint8_t>(vacant.size());
      std::copy(vacant.begin(), vacant.end(), entry + kRankNameAt + 1);
      statue.Name = vacant;
    } else {
      // The length byte comes from the server and is limited to the room in the entry: 200 becomes
      // 15, so the name cannot run into the next entry.
      const size_t length = std::min<size_t>(entry[kRankNameAt], kRankNameRoom);
      statue.Name.assign(reinterpret_cast<const char*>(entry + kRankNameAt + 1), length);
    }
  }
  // Done after the loop, when all the statue records are filled. On other maps the records are
  // only stored.
  if (vr_Mans && vr_Mans->MyRole && vr_Mans->MyRole->NowMap == kStatueMap) ShowChampionStatues();
}

void RedemptionResult(Tvr_StageCtrl& Controller, TPayloadReader& In) {
  const uint8_t kind = In.Byte();
  const int32_t id = In.Count32();
  // Results for another player's id are ignored without a notice.
  if (id != Controller.OwnManId()) return;
  if (kind == 2) {
    // These five fields are unused but must be read to reach the result byte. One of them is a
    // text of varying length, so a fixed skip would not do.
    In.Int32();
    In.UInt16();
    In.LText();
    In.Int32();
    In.Int32();
    const uint8_t result = In.Byte();
    if (result == 1) handler_kit::Notice(GBK("兑换成功！"));
    if (result == 2) handler_kit::Notice(GBK("验证码错误，请到营运商手机网页确认"));
    if (result == 0) handler_kit::Notice(GBK("兑换失败！"));
  } else if (kind == 3) {
    In.Seek(12);
    const int32_t coins = In.Int32();
    handler_kit::Notice(GBK("获得营运商会员币") + std::to_string(coins));
  }
}

// Stores the lowest byte first: 300 with width 2 becomes 44, then 1. The offset is not checked
// here, so At + Width must stay inside the pill record.
void PutPillBytes(Tvr_StageCtrl& Controller, size_t At, uint32_t Value, size_t Width) {
  for (size_t k = 0; k < Width; ++k) Controller.FInnerPill[At + k] = static_cast<uint8_t>(Value >> (8 * k));
}

bool PillWindowShown() {
  return vr_PellNormalForm && vr_PellNormalForm->Visible;
}

// Called after each change to the pill record. Only modes 3 and 4 are refilled; a hidden window is
// left alone.
void RefreshPillPage() {
  if (!PillWindowShown()) return;
  if (vr_PellNormalForm->FMode == 3) vr_PellNormalForm->FillPillPage3();
  if (vr_PellNormalForm->FMode == 4) vr_PellNormalForm->FillPillPage4();
}

void InnerPill(Tvr_StageCtrl& Controller, TPayloadReader& In) {
  const uint8_t kind = In.Byte();
  switch (kind) {
    case 1: {
      const uint8_t k = In.Byte();
      if (k != 1 && k != 2) throw vd::RangeError("code 189/69: pill choice outside 1..2");
      handler_kit::Notice(k == 1 ? GBK("获得一颗五行内丹") : GBK("选择失败"));
      return;
    }
    case 2: {
      // The text is read in full record size before the copy, so a failing read leaves the old
      // record whole.
      const std::string record = In.Text(Controller.FInnerPill.size());
      std::copy(record.begin(), record.end(), Controller.FInnerPill.begin());
      RefreshPillPage();
      return;
    }
    case 3: {
      const uint16_t level = In.UInt16();
      // The effect byte is worked out before anything is stored.
      const bool shown = PillWindowShown();
      // Whole hundreds count, by integer division: level 99 gives 5, level 250 gives 2 * 6 + 5 =
      // 17. Level 4199 gives 251, while 4200 gives 257, which no longer fits a byte.
      const uint8_t effect = shown ? vd::Narrow<uint8_t>(level / 100 * 6 + 5) : 0;
      PutPillBytes(Controller, kPillLevelAt, level, 2);
      // With the window hidden the effect byte keeps its former value; only the level changes.
      if (shown) Controller.FInnerPill[kPillEffectAt] = effect;
      RefreshPillPage();
      return;
    }
    case 4:
      // The cast keeps the bit pattern, so a negative value is stored as its four two's complement
      // bytes: -1 becomes four bytes of 255.
      PutPillBytes(Controller, kPillValueAt, static_cast<uint32_t>(In.Int32()), 4);
      RefreshPillPage();
      return;
    case 5:
      while (!In.AtEnd()) {
        In.Need(6);
        const int32_t id = In.Int32();
        const uint8_t slot = In.Byte();
        const uint8_t on = In.Byte();
        // The payload counts slots from 0 to 6, the message text from 1 to 7. The slot is tested
        // even when the man is absent, and records before a bad one stay applied.
        if (slot > kIconSlotMax) throw vd::RangeError("code 189/69: status icon outside 1..7");
        if (Tvr_Man* man = ManOnMap(id)) man->FStatusIcons[slot].On = on != 0 ? 1 : 0;
      }
      return;
    case 6:
      if (In.Byte() == 1) {
        handler_kit::Notice(GBK("转换成功"));
        if (vr_Commute) vr_Commute->QueueMessage(std::string{49, static_cast<char>(175), 2});
      } else {
        handler_kit::Notice(GBK("转换失败"));
      }
      return;
    case 7:
      // A list of ids only, which switches the first icon on. Switching it off takes kind 5 with
      // slot 0.
      while (!In.AtEnd()) {
        const int32_t id = In.Int32();
        if (Tvr_Man* man = ManOnMap(id)) man->FStatusIcons[0].On = 1;
      }
      return;
    case 8: {
      const uint8_t a = In.Byte();
      const uint8_t b = In.Byte();
      handler_kit::Notice(a == 1 ? GBK("强化成功") : GBK("强化失败"));
      // The first byte only chooses the notice; the strength is stored for success and failure
      // alike. 242 is kept, 243 becomes 0.
      Controller.FInnerPill[kPillStrengthAt] = b > kPillStrengthMax ? 0 : b;
      RefreshPillPage();
      return;
    }
    default:
      return;
  }
}

}  // namespace service_states_detail

// The callback that Confession hands to the question window: OK sends 1, anything else sends 2.
void ConfessionAnswer(bool OK, int32_t Tag) {
  if (Tag == -1) return;
  service_states_detail::SendConfessionAnswer(OK ? 1 : 2, Tag);
}

void HandleServiceStateMessage(Tvr_StageCtrl& Controller, uint8_t SubCode, const std::string& Payload) {
  using namespace service_states_detail;
  // Starts at offset 1, behind the sub-code the caller has already switched on.
  TPayloadReader in(Payload, 1);
  switch (SubCode) {
    case 61: {
      const uint8_t result = in.Byte();
      if (result == 1) handler_kit::Notice(GBK("离线练功") + GBK("设定成功"));
      if (result == 2) handler_kit::Notice(GBK("离线练功") + GBK("设定失败"));
      return;
    }
    case 62: {
      const uint8_t flag = in.Byte();
      if (vr_Role1) vr_Role1->FSlotBonus = flag;
      return;
    }
    case 63:
      ConfessionBoard(in, Payload);
      return;
    case 65: {
      const int32_t value = in.Int32();
      if (vr_Role1) vr_Role1->FServiceKeptValue = value;
      return;
    }
    case 66:
      QuizQuestion(in);
      return;
    case 67:
      RankRecord(Controller, in);
      return;
    case 68:
      RedemptionResult(Controller, in);
      return;
    case 69:
      InnerPill(Controller, in);
      return;
    case 71: {
      const uint8_t lock = in.Byte();
      // Whatever value arrives is stored; only 0 and 1 have a notice.
      if (vr_Role1) vr_Role1->FMoneyLock = lock;
      if (lock == 0) handler_kit::Notice(GBK("钱庄已开锁"), 3);
      if (lock == 1) handler_kit::Notice(GBK("钱庄已上锁"), 3);
      return;
    }
    case 72: {
      const uint16_t value = in.UInt16();
      if (vr_MarnLaba) vr_MarnLaba->SetServerValue(value);
      handler_kit::Notice(GBK("恭喜获得\"拉霸加码送\"一次机会"));
      return;
    }
    case 73:
      Confession(in);
      return;
    case 74: {
      const uint16_t value = in.UInt16();
      if (vr_Role1) vr_Role1->SetMaxLoadBase(value);
      return;
    }
    default:
      return;
  }
}
