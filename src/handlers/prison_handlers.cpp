// Server message 175: the jail list, the rescue result, the answer to a
// public-enemy catch, the notice that the own character was rescued, and a
// man's changed looks. Offsets count from the byte behind the sub-code.
#include <cstdint>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "data/school_names.h"
#include "handlers/handler_kit.h"
#include "net/msg_sender.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "windows/control/command_form.h"
#include "windows/social/qe_pure_list_form.h"
#include "world/own/role.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"

namespace prison_detail {

// HandleJailList shows the list for modes below this one and tries the break-out for exactly this
// one. For a higher mode it only stores the entries.
constexpr uint8_t kBreakOutMode = 3;
// A break-out is allowed while at most one game day (96 calendar units) of
// the own jail time is left.
constexpr int64_t kBreakOutLimit = 96;

// An empty result can mean an unknown player or one with an empty name; HandleRescued looks the
// player up again to tell them apart.
std::string PrisonPlayerName(int32_t Id) {
  const Tvr_Player* p = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(Id) : nullptr;
  return p ? p->GetName() : std::string();
}

// The own entry's jail time against the game calendar; no own entry fails.
bool BreakOutAllowed(const std::vector<JailListEntry>& Entries) {
  if (!vr_Role1) return false;
  // The subtraction is done in 64 bits, so a release time already past gives a negative number and
  // is allowed. With game time 904, release at 1000 leaves 96 and passes; 1001 leaves 97 and
  // fails. The first own entry decides.
  for (const JailListEntry& e : Entries)
    if (e.PlayerId == vr_Role1->FMyId) return int64_t{e.ReleaseTime} - vr_GameTime <= kBreakOutLimit;
  return false;
}

void HandleJailList(TPayloadReader& r) {
  r.Skip(2);
  std::vector<JailListEntry> entries;
  // An entry takes two 4-byte numbers. A tail shorter than 8 bytes is left unread, so it adds no
  // broken entry.
  while (r.Left() >= 8) {
    JailListEntry e;
    e.PlayerId = r.Count32();
    e.ReleaseTime = static_cast<uint32_t>(r.Count32());
    e.Name = PrisonPlayerName(e.PlayerId);
    entries.push_back(std::move(e));
  }
  // The form is made even for an empty list, because the code below refers to it either way. Its
  // mode also decides what the answer is used for.
  if (!vr_PureListForm) {
    vr_PureListForm = new Tqe_PureListForm();
    vr_PureListForm->FTitle = GBK("狱中玩家名单");
    if (MenuHandler) MenuHandler->RegisterForm(vr_PureListForm);
  }
  Tqe_PureListForm& list = *vr_PureListForm;
  if (entries.empty()) {
    if (MenuHandler) MenuHandler->QueueHide(&list);
    handler_kit::Notice(GBK("目前无任何人在监狱里..."), 0);
    return;
  }
  // This must run before SetEntries, since the entries are moved away there and the own one could
  // no longer be found.
  const bool allowed = BreakOutAllowed(entries);
  list.SetEntries(std::move(entries));
  if (list.FMode < kBreakOutMode) {
    list.ShowList(list.FMode);
  } else if (list.FMode == kBreakOutMode) {
    if (allowed) {
      if (vr_CommandForm) vr_CommandForm->BreakOutBattle();
    } else {
      handler_kit::Notice(GBK("玩家监禁时间大于三天不能逃狱"), 0);
    }
  }
}

void HandleRescueResult(TPayloadReader& r) {
  r.Skip(2);
  const int32_t id = r.Count32();
  const uint8_t result = r.Byte();
  const bool known = vr_PlayerManager && vr_PlayerManager->PlayerOfId(id);
  // A player without a record is named by what the list form kept in FRescuedName; without the
  // form the name stays empty.
  std::string name = known ? PrisonPlayerName(id) : vr_PureListForm ? vr_PureListForm->FRescuedName : std::string();
  switch (result) {
    case 1:
      handler_kit::Notice(GBK("救人成功_") + name + GBK("已被送往记录点看守处"), 0);
      break;
    case 2:
      handler_kit::Notice(GBK("银两不足，救人失败！"), 0);
      break;
    case 3:
      handler_kit::Notice(name + GBK("不在线上") + GBK("，") + GBK("救人") + GBK("失败") + GBK("！"), 0);
      break;
    default:
      break;
  }
  // The list is requested again after every result, failures and unknown codes included, provided
  // that both the form and the sender exist.
  if (vr_PureListForm && vr_MsgSender) vr_MsgSender->SendOpenPureList(vr_PureListForm->FListNumber);
}

void HandlePublicEnemyCheck(TPayloadReader& r) {
  r.Skip(4);
  const uint8_t result = r.Byte();
  // Result 1 starts the battle and ends here; any other value goes on to the notice about the own
  // school.
  if (result == 1) {
    if (vr_CommandForm) vr_CommandForm->CatchPublicEnemyBattle();
    return;
  }
  const int32_t school = vr_Role1 ? vr_Role1->MyFactionId() : 0;
  // Without a role the school reads as 0 and also ends here, silently.
  if (school < 10) return;
  // The names start at school 10, so school 10 takes index 0 and 41 takes index 31. Anything
  // higher is refused before the index is formed.
  if (school > 41) throw vd::RangeError("code 175/3: school " + std::to_string(school) + " has no name");
  handler_kit::Message(GBK("该玩家非") + BuiltInSchoolNames()[static_cast<size_t>(school - 10)] + GBK("公敌"));
}

void HandleRescued(TPayloadReader& r) {
  const int32_t rescuer = r.Count32();
  std::string name = PrisonPlayerName(rescuer);
  // Without his record the rescuer is named by his number.
  if (name.empty() && !(vr_PlayerManager && vr_PlayerManager->PlayerOfId(rescuer))) name = std::to_string(rescuer);
  handler_kit::Message(GBK("你被") + name + GBK("搭救出来了") + GBK("，") + GBK("好好谢谢他吧") + GBK("。"));
}

void HandleManLooks(TPayloadReader& r) {
  const int32_t id = r.Count32();
  const uint8_t figure = r.Byte();
  const uint8_t face = r.Byte();
  if (Tvr_Man* man = vr_Mans ? vr_Mans->ManAt(vr_Mans->IndexOfId(id)) : nullptr) {
    man->SetFigureCode(figure);
    man->SetFaceCode(face);
  }
  // The own looks are held in the role as well as in the man. The role is updated separately, so
  // it follows even when the own man is not on the map.
  if (vr_Role1 && id == vr_Role1->FMyId) {
    vr_Role1->FFigureCode = figure;
    vr_Role1->FFaceCode = face;
  }
}

}  // namespace prison_detail

void HandlePrisonMessage(Tvr_StageCtrl&, const std::string& payload) {
  using namespace prison_detail;
  // The sub-code is read from the same reader that the handlers receive, so each of them starts at
  // the byte behind it.
  TPayloadReader r(payload);
  const uint8_t sub = r.Byte();
  switch (sub) {
    case 1:
      HandleJailList(r);
      break;
    case 2:
      HandleRescueResult(r);
      break;
    case 3:
      HandlePublicEnemyCheck(r);
      break;
    case 4:
      HandleRescued(r);
      break;
    case 5:
      HandleManLooks(r);
      break;
    default:
      break;
  }
}
