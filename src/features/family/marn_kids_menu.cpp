/*
 * Shows the command menu of the player's own child and turns a press into a command number from 1
 * to 12. RunCommand first tests the map and the child's state, then closes the menu and opens a
 * child layout, fills a list window, sends a request or starts a pick. Naming differs: the menu is
 * just hidden until the prompt answers. The prompt's callback finds the menu through vr_KidsMenu
 * and the pick runs a static method, so neither holds a pointer to a closed menu. Captions and
 * clicks share KidsMenuButton, while Draw repeats its coordinates for the plates.
 */
#include "features/family/marn_kids_menu.h"

#include <array>
#include <cmath>

#include "app/stage_ctrl.h"
#include "features/family/marn_child_menu.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/close_button.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/text_input_form.h"
#include "ui/widget_canvas.h"
#include "windows/control/command_form.h"
#include "windows/list_window.h"
#include "windows/social/social_gift_kit.h"
#include "world/own/child_manager.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/scene_ctrl.h"

namespace {

constexpr int32_t kKidsMenuPickCursor = 6;
constexpr int32_t kKidsMenuNannyReach = 150;
constexpr uint16_t kKidsMenuClosedMap = 1802;

void KidsMenuNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

bool KidsMenuInside(int32_t X, int32_t Y, int32_t L, int32_t T, int32_t R, int32_t B) {
  return X >= L && X < R && Y >= T && Y < B;
}

// The button rectangle of command K (1..12), relative to the window.
TRect KidsMenuButton(int32_t K) {
  // Numbers run down the left column (1 to 6), then the right (7 to 12): K 8 gives 175, 130, 268,
  // 172.
  const bool right = K > 6;
  const int32_t row = right ? K - 7 : K - 1;
  const int32_t left = right ? 175 : 45;
  return TRect{left, 80 + 50 * row, left + 93, 122 + 50 * row};
}

// Travelling with the owner on a public cart, a boat or a ship, or on the
// closed map: only the status, equipment, name and skill list commands.
bool KidsMenuRestricted(const TMarn_ChildMan* Child) {
  if (Child && (Child->FPublicCart != 0 || Child->FBoat != 0)) return true;
  return vr_SceneCtrl && vr_SceneCtrl->FMapId == kKidsMenuClosedMap;
}

// Opens the child window in a layout unless one is open.
void OpenChildLayout(int32_t Layout) {
  // An open child window keeps its own layout; the one asked for is dropped.
  if (vr_ChildMenu) return;
  vr_ChildMenu = new TMarn_ChildMenu(Layout);
  if (MenuHandler) MenuHandler->RegisterForm(vr_ChildMenu);
  vr_ChildMenu->ShowPage();
}

void PackThenOpen(int32_t Layout) {
  if (vr_ChildManager) vr_ChildManager->PackBags();
  OpenChildLayout(Layout);
}

void SendKidsCommand(int32_t Sub, const std::string& Payload) {
  if (vr_MsgSender) vr_MsgSender->SendChildCommand(Sub, Payload);
}

}  // namespace

TMarn_KidsMenu::TMarn_KidsMenu() {
  Visible = 0;
  SetBounds(280, 65, 317, 449);
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  FBackPicture = canvas.PictureId("lote04");
  FTitlePicture = canvas.PictureId("Life01");
  FPlatePicture = canvas.PictureId("Child01");
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->Picture = canvas.PictureId("cls002");
  FCloseButton->SetBounds(289, 12, 16, 16);
  FCloseButton->KeepsWindow = 1;
  FCloseButton->OnClick = [this] { Close(); };
}

TMarn_KidsMenu::~TMarn_KidsMenu() {
  // The global may already point to another menu, so it is cleared only if it is this one.
  if (vr_KidsMenu == this) vr_KidsMenu = nullptr;
}

const std::string& TMarn_KidsMenu::CommandName(int32_t K) {
  // A name's place is the command number less one, matching the cases in RunCommand.
  static const std::array<std::string, kCommandCount> names = {
      GBK("小孩状况"), GBK("装备物品"), GBK("贩卖物品"), GBK("练习技能"), GBK("放置物品"), GBK("更改名字"),
      GBK("技能列表"), GBK("购买物品"), GBK("战斗辅助"), GBK("保留资源"), GBK("取出物品"), GBK("更换保姆")};
  static const std::string none;
  return K >= 1 && K <= kCommandCount ? names[static_cast<size_t>(K - 1)] : none;
}

void TMarn_KidsMenu::ShowModal() {
  for (int32_t k = 1; k <= kCommandCount; ++k) FCommands.push_back(CommandName(k));
  SetVisible(true);
  if (MenuHandler) {
    MenuHandler->SetFocus(this);
    MenuHandler->SetModal(true, this);
  }
}

// The global is cleared before the handler test, so a closed menu can't be found through it even
// without a handler.
void TMarn_KidsMenu::Close() {
  if (vr_KidsMenu == this) vr_KidsMenu = nullptr;
  if (!MenuHandler) return;
  if (MenuHandler->FModalForm == this) MenuHandler->SetModal(false, nullptr);
  MenuHandler->UnregisterForm(this);
  MenuHandler->QueueFree(this);
}

// The rectangles don't overlap (rows are 50 apart and 42 high), so the first hit is the sole one.
int32_t TMarn_KidsMenu::CommandAt(int32_t X, int32_t Y) {
  for (int32_t k = 1; k <= kCommandCount; ++k)
    if (KidsMenuButton(k).Contains(X, Y)) return k;
  return 0;
}

void TMarn_KidsMenu::RunCommand(int32_t K) {
  if (K < 1 || K > kCommandCount) return;
  const TMarn_ChildMan* child = vr_ChildManager ? vr_ChildManager->FOwnChild : nullptr;
  if (KidsMenuRestricted(child) && K != 1 && K != 2 && K != 6 && K != 7) {
    KidsMenuNotice(GBK("目前状态，无法使用此指令"));
    return Close();
  }
  // A missing child counts as state 0 and passes. State 7 has its own notice; commands 1, 4, 6, 7,
  // 9 and 10 skip this test.
  if (K == 2 || K == 3 || K == 5 || K == 8 || K == 11 || K == 12) {
    const uint8_t state = child ? child->FState : 0;
    if (state >= 1 && state <= 6) {
      KidsMenuNotice(GBK("目前状态，无法使用此指令"));
      return Close();
    }
    if (state == 7) {
      KidsMenuNotice(GBK("请先停止小孩做技能状态"));
      return Close();
    }
  }
  if (K == 6) {
    // Hidden and not closed, because the answer has to reach this menu; if it is gone by then, the
    // answer is dropped.
    SetVisible(false);
    if (!vr_TextInputForm) return Close();
    vr_TextInputForm->AskText(GBK("请输入小孩的名字"), [](bool OK, const std::string& Text) {
      if (vr_KidsMenu) vr_KidsMenu->OnNameEntered(OK, Text);
    });
    return;
  }
  // From here on the menu may be queued for freeing, so the code below touches no member.
  Close();
  // Layouts have their own numbers: command 2 opens layout 3, 3 opens 4, 10 opens 7 and 11 opens
  // 6.
  switch (K) {
    case 1:
      return OpenChildLayout(1);
    case 2:
      return PackThenOpen(3);
    case 3:
      return PackThenOpen(4);
    case 4:
      return FillListWindow(kClientListCode, kChildWork, "");
    case 5:
      return OpenChildLayout(5);
    case 7:
      return SendKidsCommand(13, "");
    case 8:
      return FillListWindow(kClientListCode, kChildGoods, "");
    case 9:
      return FillListWindow(kClientListCode, kChildBattleAid, "");
    case 10:
      return OpenChildLayout(7);
    case 11:
      return PackThenOpen(6);
    case 12:
      if (!vr_Cursor) return;
      vr_Cursor->SetKind(kKidsMenuPickCursor);
      vr_Cursor->StartTargetPick([](int32_t, uint32_t) { OnNannyPicked(); });
      return;
    default:
      return;
  }
}

void TMarn_KidsMenu::OnNameEntered(bool OK, const std::string& Text) {
  if (OK && !Text.empty()) {
    // Without a stage controller a name counts as refused. A cancel or an empty answer closes
    // without a notice.
    if (vr_StageCtrl && vr_StageCtrl->IsValidName(Text))
      SendKidsCommand(12, Text);
    else
      KidsMenuNotice(GBK("请输入适当的文字"));
  }
  Close();
}

void TMarn_KidsMenu::OnNannyPicked() {
  const Tvr_Man* man = social_gift::HoverMan();
  const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  if (!man || !own) return;
  const int32_t id = man->FId;
  if (!vr_Role1 || id != vr_Role1->FSpouseId) return KidsMenuNotice(GBK("对方不是你的配偶"));
  const double dx = static_cast<double>(own->GetX()) - man->GetX();
  const double dy = static_cast<double>(own->GetY()) - man->GetY();
  // The distance is cut to whole pixels, so 150.9 still passes and 151 doesn't. An offset of 90 by
  // 120 gives exactly 150.
  if (std::trunc(std::sqrt(dx * dx + dy * dy)) > kKidsMenuNannyReach) return KidsMenuNotice(GBK("距离太远"));
  SendKidsCommand(22, Tvr_MsgSender::PackDWord(id));
  if (vr_CommandForm) vr_CommandForm->FPlayerId = id;
}

void TMarn_KidsMenu::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  // The frame joins the picture's top 350 rows to its rows 399 to 448.
  canvas.DrawPictureRect(FBackPicture, Left, Top, TRect{0, 0, 317, 350}, true);
  canvas.DrawPictureRect(FBackPicture, Left, Top + 350, TRect{0, 399, 317, 449}, true);
  canvas.DrawPictureRect(FTitlePicture, Left + 69, Top + 27, TRect{0, 0, 150, 34}, true);
  canvas.DrawPictureRect(FTitlePicture, Left + 219, Top + 27, TRect{300, 0, 323, 34}, true);
  canvas.DrawText(0, Left + 112, Top + 37, 0, 0xFFE0, 0, 192, 16, GBK("小孩功能表"), true);
  // These plates must stay on the KidsMenuButton rectangles, or presses would miss them.
  for (int32_t k = 0; k < 6; ++k) {
    canvas.DrawPictureRect(FPlatePicture, Left + 45, Top + 80 + 50 * k, TRect{0, 0, 93, 42}, true);
    canvas.DrawPictureRect(FPlatePicture, Left + 175, Top + 80 + 50 * k, TRect{0, 0, 93, 42}, true);
  }
}

void TMarn_KidsMenu::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  const int32_t mx = Manager.FMouseX - Left, my = Manager.FMouseY - Top;
  // The second bound keeps k within the twelve buttons however long FCommands is.
  for (size_t i = 0; i < FCommands.size() && i < static_cast<size_t>(kCommandCount); ++i) {
    const int32_t k = static_cast<int32_t>(i) + 1;
    const TRect r = KidsMenuButton(k);
    const bool hover = KidsMenuInside(mx, my, r.Left, r.Top, r.Right, r.Bottom);
    WidgetCanvas().DrawText(0, Left + r.Left + 16, Top + r.Top + 13, 0, 0x07FF, hover ? 31 : 0, 192, 16, FCommands[i],
                            !hover);
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void TMarn_KidsMenu::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  if (const int32_t k = CommandAt(X - Left, Y - Top)) RunCommand(k);
}
