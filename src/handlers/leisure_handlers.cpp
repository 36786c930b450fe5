// Server message 184, the leisure family: the second-level switch by the
// sub-code byte and the branches whose windows and tables exist so far (the
// waist pack and the medicine chest, the poison, record, castration and quiz
// answers). The other sub-codes are accepted and dropped.
#include <algorithm>
#include <cstdint>
#include <string>

#include "app/stage_ctrl.h"
#include "handlers/handler_kit.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "world/own/role.h"

namespace leisure_handlers_detail {

// Waist-pack records: item id, value, item byte. Medicine-chest records: item
// id, count.
constexpr size_t kLeisurePackRecord = 5;
constexpr size_t kLeisureChestRecord = 4;
// The own character's reader takes at most this many records per call.
constexpr size_t kLeisurePackRun = 7;
constexpr size_t kLeisureChestRun = 65;

// Hands the whole records of Body to the own character in runs it takes
// whole; a record cut short is a range error after the ones before it.
void LeisureReadRecords(uint8_t SubCode, const std::string& Body, size_t Record, size_t Run) {
  const size_t whole = Body.size() / Record;
  if (vr_Role1) {
    // Sub-code 17 fills the seven slots from the first records; the rest are
    // read past.
    const size_t records = SubCode == 17 ? std::min(whole, Run) : whole;
    for (size_t at = 0; at < records; at += Run)
      vr_Role1->ReadPackOrStoreMessage(SubCode, Body.substr(at * Record, std::min(Run, records - at) * Record));
  }
  if (Body.size() % Record != 0) throw vd::RangeError("code 184: record cut short");
}

// The quiz answers of sub-codes 175, 183 and 185; empty for a value without
// a text.
std::string LeisureQuizAnswer(uint8_t SubCode, uint8_t Value) {
  if (Value == 1) return GBK("答对了");
  if (Value == 2) return GBK("答错了");
  if (SubCode == 175 && Value == 3) return GBK("有默契喔");
  if (SubCode == 175 && Value == 4) return GBK("默契有待加强");
  return std::string();
}

}  // namespace leisure_handlers_detail

void HandleLeisureMessage(Tvr_StageCtrl&, const std::string& payload) {
  using namespace leisure_handlers_detail;
  TPayloadReader in(payload);
  const uint8_t sub = in.Byte();
  const std::string body = payload.substr(1);
  switch (sub) {
    case 2:
      handler_kit::Notice(in.Byte() == 1 ? GBK("抹施毒成功") : GBK("抹施毒失败"));
      break;
    case 6:
      handler_kit::Notice(in.Byte() == 1 ? GBK("武功记录成功") : GBK("武功记录失败"));
      break;
    case 16:
      handler_kit::Notice(GBK("自宫成功"));
      if (vr_Role1) vr_Role1->FCastrated = 1;
      break;
    case 17:
    case 18:
    case 19:
      LeisureReadRecords(sub, body, kLeisurePackRecord, kLeisurePackRun);
      break;
    case 151:
    case 152:
    case 153:
    case 154:
      LeisureReadRecords(sub, body, kLeisureChestRecord, kLeisureChestRun);
      break;
    case 97:
      handler_kit::Notice(in.Byte() == 1 ? GBK("答对了") : GBK("答错了"));
      break;
    case 175:
    case 183:
    case 185:
      if (const std::string text = LeisureQuizAnswer(sub, in.Byte()); !text.empty()) handler_kit::Notice(text);
      break;
    default:
      // Lanterns, gifts, records, prompts, manual training, map objects, the
      // game hall and its tables, disguises, study points, the quizzes' own
      // windows and the event wait: their windows and tables come with their
      // own features.
      break;
  }
}
