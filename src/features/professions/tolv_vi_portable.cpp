// The portable logistics and escort-agency menus.
#include "features/economy/jobs/body_gaurd_handle.h"
#include "features/professions/high_level_skill.h"
#include "features/professions/profession_window.h"
#include "features/professions/tolv_vi_body_guard.h"
#include "features/professions/tolv_vi_express.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "windows/control/command_form.h"
#include "world/own/role.h"

Ttolv_VIExpress::Ttolv_VIExpress()
    : Ttolv_VIMenu(GBK("随 身 物 流"), {GBK("1. 存放物品."), GBK("2. 授权可领取物品的玩家."),
                                        GBK("3. 取消授权可领取物品的玩家"), GBK("4. 领取其他玩家寄放的物品"),
                                        GBK("5. 查询已寄放物品"), GBK("6. 查询授权人名单"), GBK("7. 我想要离开")}) {}

Ttolv_VIExpress::~Ttolv_VIExpress() {
  if (vr_VIExpress == this) vr_VIExpress = nullptr;
}

void Ttolv_VIExpress::ChooseLine(int32_t Line) {
  // The sender is read once and tested before each use, so without a connection object the menu
  // still closes normally.
  Tvr_MsgSender* sender = vr_MsgSender;
  // What the users list the server answers [0x9E][47] with is for.
  auto usersList = [sender](uint8_t Mode) {
    if (sender) sender->SendCmd158_47();
    if (vr_HighLevelSkill) vr_HighLevelSkill->FCentreListMode = Mode;
  };
  switch (Line) {
    case 0:
      if (sender) sender->SendCmd158_42();
      break;
    case 1:
      usersList(1);
      break;
    case 2:
      usersList(2);
      break;
    case 3:
      if (sender) sender->SendCmd158_44();
      break;
    case 4:
      if (sender) sender->SendCmd158_40();
      break;
    case 5:
      usersList(3);
      break;
    case 6:
      break;
    default:
      return;
  }
  Close();
}

void Ttolv_VIExpress::Close() {
  CloseProfessionWindow(vr_VIExpress, this);
}

Ttolv_VIBodyGuard::Ttolv_VIBodyGuard()
    : Ttolv_VIMenu(GBK("随 身 镖 局"),
                   {GBK("1. 我想托镖 可以帮我处理一下吗?"), GBK("2. 请问有托运给我的物品吗?"), GBK("3. 我想要离开")}) {}

Ttolv_VIBodyGuard::~Ttolv_VIBodyGuard() {
  if (vr_VIBodyGuard == this) vr_VIBodyGuard = nullptr;
}

void Ttolv_VIBodyGuard::ChooseLine(int32_t Line) {
  switch (Line) {
    case 0:
      if (!vr_Role1 || !vr_Role1->ActionRateOk()) return;
      if (vr_CommandForm) vr_CommandForm->FItemWindowFlag = 0;
      TVQ_BodyGaurdHandle::Visit(1).OpenItemForm();
      break;
    case 1:
      if (!vr_Role1 || !vr_Role1->ActionRateOk()) return;
      // Both lines go through Visit and differ in its argument and in the step that follows: 1
      // opens the item form, 2 asks the server for the pickup list.
      TVQ_BodyGaurdHandle::Visit(2).SendPickupListRequest();
      break;
    case 2:
      break;
    default:
      return;
  }
  Close();
}

void Ttolv_VIBodyGuard::Close() {
  CloseProfessionWindow(vr_VIBodyGuard, this);
}
