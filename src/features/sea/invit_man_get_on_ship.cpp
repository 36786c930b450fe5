/*
 * Lets the captain gather players for a sea trip. A click on the prompt hides the window and
 * starts a cursor pick; Picked then checks the man under the mouse, sends an invitation or shows
 * the refusal, and ShowAgain brings the window back. The names in FNames are drawn as rows, and a
 * click on one asks whether to put that player off. OK leads to the post window when names are
 * listed, otherwise to the departure question. The cursor and dialog callbacks reach the window
 * through vr_InvitManGetOnShip, which Close clears before the window is freed.
 */
#include "features/sea/invit_man_get_on_ship.h"

#include <algorithm>

#include "features/sea/allot_work.h"
#include "features/sea/boat_manager.h"
#include "features/sea/ctrl_boat.h"
#include "features/sea/marn_build_stock.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/ok_cancel_form.h"
#include "ui/widget_canvas.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/merchant_code.h"
#include "world/people/player_manager.h"

namespace invit_man_detail {

// Relative to the window's corner, so LeftButtonDown subtracts Left and Top before testing it.
constexpr TRect kPickPrompt{25, 55, 89, 71};

void InviteNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// Gives 0 when no player is found; callers take 0 as nobody and send nothing.
int32_t PlayerIdOfName(const std::string& Name) {
  const Tvr_Player* p = vr_PlayerManager ? vr_PlayerManager->PlayerAt(vr_PlayerManager->IndexOfName(Name)) : nullptr;
  return p ? p->FId : 0;
}

uint8_t InviteHullKind() {
  return vr_CtrlBoat ? vr_CtrlBoat->FHullKind : 0;
}

}  // namespace invit_man_detail

using namespace invit_man_detail;

TMarn_InvitManGetOnShip::TMarn_InvitManGetOnShip() {
  SetBounds(380, 114, 270, 350);
  SetBorder(0);
  Tvr_WidgetCanvas& c = WidgetCanvas();
  Picture = c.PictureId("ash001");
  const auto button = [this, &c](const char* Pic, int32_t X, const char* Caption, std::function<void()> OnClick) {
    auto* b = MakeChild<Tvr_Button>(this);
    b->Picture = c.PictureId(Pic);
    b->SetBounds(X, 270, 48, 20);
    b->CaptionColor = 0xFFE0;
    b->SetCaption(platform::Utf8ToGbk(Caption));
    b->OnClick = std::move(OnClick);
  };
  button("yes001", 65, "确定", [this] { OkClick(); });
  button("yes002", 148, "取消", [this] { CancelClick(); });
}

// Close may have cleared the pointer already, and a newer window may hold it before the queued
// free runs, so it is cleared for this window alone.
TMarn_InvitManGetOnShip::~TMarn_InvitManGetOnShip() {
  if (vr_InvitManGetOnShip == this) vr_InvitManGetOnShip = nullptr;
}

// Kinds not listed, among them 8 and the 0 that InviteHullKind gives without a control panel, have
// no places, so Draw numbers no rows.
int32_t TMarn_InvitManGetOnShip::Capacity(uint8_t HullKind) {
  switch (HullKind) {
    case 2:
    case 7:
      return 1;
    case 3:
      return 3;
    case 4:
      return 4;
    case 5:
    case 6:
      return 6;
    default:
      return 0;
  }
}

// The first reason that applies is the one shown. The last two tests keep merchants apart from
// others in both directions: both men must be merchants, or neither.
std::string TMarn_InvitManGetOnShip::Refusal(const Tvr_Man& Own, const Tvr_Man& Target) {
  // In a party: a travelling group; a disbanded one leaves only its id.
  if (Target.FGroup) return GBK("此人在组队状态不能上船");
  if (Target.FPet) return GBK("宠物不能带上船");
  if (Target.FMercenary) return GBK("佣兵不能带上船");
  if (Target.FCart) return GBK("运镖不能上船");
  if (Target.FHorse) return GBK("带马不能上船");
  const bool ownMerchant = IsMerchantCode(Own.GetFigureCode()), targetMerchant = IsMerchantCode(Target.GetFigureCode());
  if (ownMerchant && !targetMerchant) return GBK("只能邀请商人");
  if (!ownMerchant && targetMerchant) return GBK("不能邀请商人");
  return {};
}

void TMarn_InvitManGetOnShip::OpenOnce() {
  if (vr_InvitManGetOnShip) return;
  vr_InvitManGetOnShip = new TMarn_InvitManGetOnShip();
  if (MenuHandler) MenuHandler->RegisterForm(vr_InvitManGetOnShip);
  vr_InvitManGetOnShip->Open();
}

void TMarn_InvitManGetOnShip::Open() {
  FCapacity = Capacity(InviteHullKind());
  SetVisible(true);
  if (MenuHandler) {
    MenuHandler->SetFocus(this);
    MenuHandler->SetModal(true, this);
  }
}

void TMarn_InvitManGetOnShip::ShowAgain() {
  SetVisible(true);
  if (MenuHandler) MenuHandler->SetModal(true, this);
}

void TMarn_InvitManGetOnShip::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  const int32_t x = X - Left, y = Y - Top;
  if (InviteHullKind() != 8 && kPickPrompt.Contains(x, y)) {
    if (MenuHandler) MenuHandler->SetModal(false, this);
    SetVisible(false);
    if (vr_Cursor) {
      vr_Cursor->SetKind(6);
      // The pick ends after this handler has returned, so the callback looks the window up again
      // instead of holding this, and does nothing if it has closed.
      vr_Cursor->StartTargetPick([](int32_t, uint32_t) {
        if (vr_InvitManGetOnShip) vr_InvitManGetOnShip->Picked();
      });
    }
    return;
  }
  for (size_t k = 0; k < FNames.size(); ++k) {
    const int32_t top = 80 + 25 * static_cast<int32_t>(k);
    // A row is as wide as its text, 8 pixels per GBK byte. The second name (k = 1) with three
    // Chinese characters, 6 bytes, spans x 45 to 93 and y 105 to 121. Draw uses the same rectangle
    // for the highlight.
    const TRect at{45, top, 45 + 8 * static_cast<int32_t>(FNames[k].size()), top + 16};
    if (!at.Contains(x, y) || !vr_ConfirmForm) continue;
    // The player's id is looked up when the answer comes, so one who has left by then gives 0 and
    // nothing is sent. The name stays in FNames until RemoveName takes it out.
    vr_ConfirmForm->ConfirmText(FNames[k], GBK("你是否要请") + FNames[k] + GBK("下船？"),
                                [](bool OK, const std::string& Name) {
                                  const int32_t id = PlayerIdOfName(Name);
                                  if (OK && id != 0 && vr_MsgSender)
                                    vr_MsgSender->SendSeaCommand(29, Tvr_MsgSender::PackDWord(id));
                                  if (vr_InvitManGetOnShip) vr_InvitManGetOnShip->ShowAgain();
                                });
    return;
  }
}

void TMarn_InvitManGetOnShip::Picked() {
  const void* hover = MenuHandler ? MenuHandler->FHoverObject : nullptr;
  Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  const Tvr_Man* target = vr_Mans ? vr_Mans->AsMan(hover) : nullptr;
  // Being listed in the player manager is what tells a player from other men on the map.
  if (target && target != own && vr_PlayerManager && vr_PlayerManager->IndexOfPlayer(target->FId) >= 0) {
    const std::string refusal = own ? Refusal(*own, *target) : std::string();
    if (!refusal.empty())
      InviteNotice(refusal);
    else if (vr_MsgSender)
      vr_MsgSender->SendSeaCommand(13, Tvr_MsgSender::PackDWord(target->FId));
  }
  ShowAgain();
}

void TMarn_InvitManGetOnShip::RemoveName(const std::string& Name) {
  const auto at = std::find(FNames.begin(), FNames.end(), Name);
  if (at != FNames.end()) FNames.erase(at);
}

void TMarn_InvitManGetOnShip::OkClick() {
  if (!FNames.empty()) {
    // Close gives the object up for freeing, so the lines after it work on globals and touch no
    // member.
    if (vr_Cursor) vr_Cursor->Reset();
    Close();
    if (!vr_AllotWork) {
      vr_AllotWork = new TMarn_AllotWork(1);
      if (MenuHandler) MenuHandler->RegisterForm(vr_AllotWork);
      vr_AllotWork->Fill();
    }
    return;
  }
  if (!vr_ConfirmForm) return;
  // Either answer closes the window. Yes sends the default posts, if there are any, before command
  // 18 with byte 1; No sends command 18 with byte 2 alone.
  vr_ConfirmForm->Confirm(927, GBK("确定要出海吗？"), [](bool OK, int32_t) {
    if (vr_InvitManGetOnShip) vr_InvitManGetOnShip->Close();
    if (!vr_MsgSender) return;
    if (OK) {
      const std::string posts = vr_CtrlBoat ? vr_CtrlBoat->BuildDefaultPosts() : std::string();
      if (!posts.empty()) vr_MsgSender->SendSeaCommand(15, posts);
      vr_MsgSender->SendSeaCommand(18, std::string(1, '\x01'));
    } else {
      vr_MsgSender->SendSeaCommand(18, std::string(1, '\x02'));
    }
  });
}

void TMarn_InvitManGetOnShip::CancelClick() {
  // Asks for each listed player to be put off and empties the list; the window itself stays open.
  for (const std::string& name : FNames) {
    const int32_t id = name.empty() ? 0 : PlayerIdOfName(name);
    if (id != 0 && vr_MsgSender) vr_MsgSender->SendSeaCommand(29, Tvr_MsgSender::PackDWord(id));
  }
  FNames.clear();
}

void TMarn_InvitManGetOnShip::Close() {
  // Must come before LeaveSeaWindow, which may delete this object at once.
  if (vr_InvitManGetOnShip == this) vr_InvitManGetOnShip = nullptr;
  LeaveSeaWindow(*this);
}

void TMarn_InvitManGetOnShip::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawText(2, Left + 86, Top + 20, 0, 0xFFE0, 0, 400, 24, GBK("邀人上船"), true);
  const int32_t mx = MenuHandler ? MenuHandler->FMouseX - Left : -1, my = MenuHandler ? MenuHandler->FMouseY - Top : -1;
  const bool promptHot = TRect{25, 55, 73, 71}.Contains(mx, my);
  c.DrawText(0, Left + 25, Top + 55, 0, promptHot ? 0xFFE0 : 0xFFFF, 0, 400, 15,
             InviteHullKind() == 8 ? GBK("请独自前往战场") : GBK("点选玩家"), true);
  for (int32_t k = 1; k <= FCapacity; ++k)
    c.DrawText(0, Left + 25, Top + 80 + 25 * (k - 1), 0, 0xFFFF, 0, 400, 15, std::to_string(k) + ".", true);
  for (size_t k = 0; k < FNames.size(); ++k) {
    const int32_t top = 80 + 25 * static_cast<int32_t>(k);
    const bool hot = TRect{45, top, 45 + 8 * static_cast<int32_t>(FNames[k].size()), top + 16}.Contains(mx, my);
    c.DrawText(0, Left + 45, Top + top, 0, hot ? 0xFFE0 : 0xFFFF, 0, 400, 15, FNames[k], true);
  }
}
