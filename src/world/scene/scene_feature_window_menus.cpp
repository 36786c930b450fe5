// The feature-window triggers that wait on the cursor or fill the shared
// choice window: the timed practice, the tool exchange with its tool-group
// menu, and the side menu of the headquarters war.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/button.h"
#include "ui/cursor.h"
#include "ui/marn_scroll_bar.h"
#include "ui/now_time.h"
#include "windows/items/choice_tool_groups.h"
#include "windows/items/choice_tools.h"
#include "windows/items/marn_form.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/scene_feature_windows.h"

namespace feature_windows {

namespace {

// The tool groups of the exchange NPC, in menu order.
const std::vector<std::string>& ToolGroupNames() {
  static const std::vector<std::string> names = [] {
    static const char* const kGroups[] = {
        "进阶渔夫工具组",     "进阶猎人工具组",     "进阶厨师工具组",     "进阶日系农夫工具组", "进阶月系农夫工具组",
        "进阶星系农夫工具组", "进阶日系工匠工具组", "进阶月系工匠工具组", "进阶星系工匠工具组", "进阶日系裁缝工具组",
        "进阶月系裁缝工具组", "进阶星系裁缝工具组", "进阶日系铸剑工具组", "进阶月系铸剑工具组", "进阶星系铸剑工具组",
        "进阶日系打铁工具组", "进阶月系打铁工具组", "进阶星系打铁工具组", "进阶日系织布工具组", "进阶月系织布工具组",
        "进阶星系织布工具组", "进阶日系采矿工具组", "进阶月系采矿工具组", "进阶星系采矿工具组", "进阶日系伐木工具组",
        "进阶月系伐木工具组", "进阶星系伐木工具组"};
    std::vector<std::string> out;
    for (const char* g : kGroups) out.push_back(platform::Utf8ToGbk(g));
    return out;
  }();
  return names;
}

}  // namespace

void StartTimedPractice(Tvr_SceneCtrl& S, int32_t V) {
  if (vr_Cursor) {
    vr_Cursor->EventActionLength = vd::Narrow<int32_t>(int64_t{V} * 1000);
    vr_Cursor->LoadSlotFile(53, "cursor\\Cur40_02.ani");
    vr_Cursor->SetKind(53);
    vr_Cursor->SetActionMode(true);
  }
  S.FActionTime = vr_NowTime;
  S.FActionOn = 1;
  // Waits: the practice timer of the frame update ends the action and drops it.
}

std::string ToolExchangePayload(int32_t V) {
  uint8_t last = 0;
  switch (V) {
    case 1:
      last = 1;
      break;
    case 2:
      last = 2;
      break;
    case 4:
      last = 30;
      break;
    case 5:
      last = 31;
      break;
    case 6:
      last = 32;
      break;
    default:
      return std::string();
  }
  // 58239 and 0 as 16-bit values, low byte first, then 200 and the tool.
  return std::string{static_cast<char>(0x7F), static_cast<char>(0xE3), 0, 0,
                     static_cast<char>(200),  static_cast<char>(last)};
}

void RunToolExchange(Tvr_SceneCtrl& S, int32_t V) {
  if (V == 3) {
    ShowToolGroupMenu();
    return S.PopPendingEffect();
  }
  const std::string payload = ToolExchangePayload(V);
  S.PopPendingEffect();
  if (vr_MsgSender) vr_MsgSender->SendCommand163(18, payload);
}

void ShowToolGroupMenu() {
  TMarn_Form* w = vr_MarnForm;
  if (!w) return;
  w->SetBounds(280, 85, 411, 368);
  if (w->FScrollBar) {
    const int32_t upHeight = w->FScrollBar->UpButton ? w->FScrollBar->UpButton->Height : 0;
    w->FScrollBar->SetBounds(361, upHeight, 15, w->Height - 87);
  }
  w->SetScrollUpButton(362, 0, 0, 0);
  w->SetScrollDownButton(362, 313, 0, 0);
  w->SetScrollThumb(362, 0, 0, 0);
  w->FPicName = "get003";
  w->FTitle = GBK("请选择工具组");
  w->FTitleColor = 65028;
  w->FTitleY = 22;
  w->FLineColor = 65535;
  w->FIndent = 45;
  w->ShiftScrollBar(-2, static_cast<int16_t>(65508));
  w->OnHoverLine = [w](int32_t Index) { ToolGroupTip(*w, Index); };
  for (const std::string& group : ToolGroupNames()) w->AddLine(group);
  w->OnChoose = [w](int32_t Index) { ToolGroupChoose(*w, Index); };
  w->ShowChoice(kMarnListMode);
}

void ShowWarSideMenu() {
  TMarn_Form* w = vr_MarnForm;
  if (!w) return;
  // The bounds first: they bring back every default of the window.
  w->SetBounds(280, 140, 295, 326);
  w->FPicName = "cwugon2";
  w->FTitle = GBK("总坛攻防战时间已到，欲加入何方？");
  w->FTitleColor = 21;
  w->FTitleY = 40;
  w->FLineColor = 31;
  w->FIndent = 40;
  w->OnChoose = [w](int32_t Index) { HqWarSideChoose(*w, Index); };
  w->AddLine(GBK("1.加入攻方"));
  w->AddLine(GBK("2.加入守方"));
  w->AddLine(GBK("3.取消"));
  w->ShowChoice(kMarnListMode);
}

}  // namespace feature_windows
