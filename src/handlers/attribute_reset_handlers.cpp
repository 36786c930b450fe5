// The reincarnation window's messages (code 176): the opening sub-codes make,
// fill and open the window modal; the result sub-codes tell the outcome and
// close it. And the skill-switch result (code 110), after which the
// martial-arts window shows the active arts again.
#include <array>
#include <cstdint>
#include <string>

#include "app/stage_ctrl.h"
#include "handlers/handler_kit.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/menu_handler.h"
#include "windows/control/vq_transmigration.h"
#include "windows/control/wugon_form.h"

namespace {

struct TResetOpening {
  uint8_t SubCode;
  uint8_t Type;
  uint8_t Remaining;
};

constexpr std::array<TResetOpening, 12> kResetOpenings = {{
    {1, 1, 0},
    {4, 2, 0},
    {5, 5, 1},
    {7, 3, 0},
    {9, 4, 0},
    {11, 6, 1},
    {13, 7, 1},
    {15, 8, 0},
    {17, 9, 1},
    {19, 10, 0},
    {21, 11, 0},
    {23, 12, 0},
}};

const TResetOpening* ResetOpeningOf(uint8_t SubCode) {
  for (const TResetOpening& o : kResetOpenings)
    if (o.SubCode == SubCode) return &o;
  return nullptr;
}

// The text of result 1 of a result sub-code; empty for those without one.
std::string ResetRefusalText(uint8_t SubCode) {
  switch (SubCode) {
    case 2:
      return GBK("您已经使用过脱胎换骨丹");
    case 3:
      return GBK("您已经使用过易筋洗髓丹");
    case 6:
      return GBK("吃红蛋的数量太多");
    case 8:
      return GBK("一生最多吃10颗");
    case 10:
    case 12:
    case 14:
    case 18:
    case 20:
      return GBK("使用超过次数");
    default:
      return {};
  }
}

bool IsResetResult(uint8_t SubCode) {
  switch (SubCode) {
    case 2:
    case 3:
    case 6:
    case 8:
    case 10:
    case 12:
    case 14:
    case 16:
    case 18:
    case 20:
    case 22:
    case 24:
      return true;
    default:
      return false;
  }
}

void ResetNotice(const std::string& Text) {
  if (!Text.empty()) handler_kit::Notice(Text);
}

}  // namespace

void Tvr_StageCtrl::HandleAttributeReset(const std::string& payload) {
  TPayloadReader r(payload);
  const uint8_t sub = r.Byte();
  if (const TResetOpening* opening = ResetOpeningOf(sub)) {
    // All seven values are read before anything changes: a short message
    // opens nothing.
    std::array<int32_t, TVQTransmigration::kAttributes> values{};
    for (int32_t& v : values) v = r.Byte();
    CloseTransmigration();
    vr_Transmigration = new TVQTransmigration();
    if (MenuHandler) MenuHandler->RegisterForm(vr_Transmigration);
    vr_Transmigration->Open();
    vr_Transmigration->Fill(values, opening->Type, opening->Remaining);
    return;
  }
  if (sub == 25) {
    const uint8_t result = r.Byte();
    static const std::string* const kTexts[4] = {&GBK("已使用过完美属性丹"), &GBK("已拥有基本武功，无法使用此物品"),
                                                 &GBK("初始属性错误，不能使用"),
                                                 &GBK("已佩戴用于属性的装备，无法使用此物品")};
    if (result >= 1 && result <= 4) ResetNotice(*kTexts[result - 1]);
    CloseTransmigration();
    return;
  }
  if (!IsResetResult(sub)) return;
  const uint8_t result = r.Byte();
  if (result == 1)
    ResetNotice(ResetRefusalText(sub));
  else if (result == 2)
    ResetNotice(GBK("您所设定的属性值不符合规定"));
  else if (result == 3)
    ResetNotice(GBK("设定属性成功"));
  else if (sub == 2 || sub == 3)
    return;
  CloseTransmigration();
}

