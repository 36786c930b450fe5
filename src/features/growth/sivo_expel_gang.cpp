/*
 * Lets an officer expel a member by typed name, or ask the server for the member list. A name the
 * player manager knows is checked against the own organisation and its officer posts and is sent
 * as a player id; an unknown name is sent as text. A refused name leaves the window open for
 * another try, while a sent request closes it. The list link works through a flag on the scene
 * controller that outlives the window, because the reply comes after the window has closed.
 */
#include "features/growth/sivo_expel_gang.h"

#include <string>

#include "features/events/event_window_kit.h"
#include "features/growth/growth_checks.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/widget_canvas.h"
#include "world/own/role.h"
#include "world/people/org_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"

namespace expel_gang_detail {

constexpr int32_t kNameBytes = 16;

void ExpelNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// The player holds one of the 15 officer places of the own organisation.
bool IsOfficer(const Tvr_Player& Player) {
  // Without the manager, the role or the organisation's record the answer is false, so Expel goes
  // on and sends the request. PostOf gives -1 for a player without a post.
  if (!vr_OrgManager || !vr_Role1) return false;
  const Tvr_Organization* org = vr_OrgManager->OrgAt(vr_OrgManager->IndexOfOrg(vr_Role1->MyOrgId()));
  return org && org->PostOf(Player.FId) != -1;
}

}  // namespace expel_gang_detail

using namespace expel_gang_detail;

TSivo_ExpelGang::TSivo_ExpelGang() {
  SetBounds(300, 200, 238, 200);
  SetBorder(8);
  Picture = WidgetCanvas().PictureId("add003");
  FName = MakeChild<Tvr_Editor>(this);
  FName->SetBounds(30, 45, 140, 32);
  FName->Picture = WidgetCanvas().PictureId("yes003");
  FName->SetMaxLength(kNameBytes);
  FName->SetFontColor(0xFFE0);
  FName->SetBackColor(0);
  FName->OnEnter = [this](uint16_t&, TShiftState) { Expel(); };
  const bool simplified = IsSimplifiedChinese(false);
  AddEventButton(this, simplified ? "flw002s" : "flw002", 30, 92, 48, 20, [this] { Expel(); });
  AddEventButton(this, simplified ? "flw003s" : "flw003", 112, 92, 48, 20, [this] { Close(); });
  // A flag left by an earlier list request is dropped here, since closing the window does not
  // clear it.
  if (vr_SceneCtrl) vr_SceneCtrl->FExpelAsked = 0;
}

TSivo_ExpelGang::~TSivo_ExpelGang() {
  if (vr_ExpelGang == this) vr_ExpelGang = nullptr;
}

void TSivo_ExpelGang::ShowWindow() {
  SetVisible(true);
  if (!MenuHandler) return;
  // The focus goes to the name field rather than the form, so typing works at once; modality
  // belongs to the form.
  MenuHandler->SetFocus(FName);
  MenuHandler->SetModal(true, this);
}

void TSivo_ExpelGang::Close() {
  CloseEventWindow(vr_ExpelGang, this);
}

void TSivo_ExpelGang::Expel() {
  const std::string name = FName->Text;
  // An empty name counts as No: the window closes and nothing is sent.
  if (name.empty()) return Close();
  const Tvr_Player* player =
      vr_PlayerManager ? vr_PlayerManager->PlayerAt(vr_PlayerManager->IndexOfName(name)) : nullptr;
  if (!player) {
    // Not among the known players: the server looks the name up.
    if (vr_SceneCtrl) vr_SceneCtrl->FOrgMemberName = name;
    // Id 0 goes with the name as text; a known player is sent the other way round, with the id and
    // an empty name.
    if (vr_MsgSender) vr_MsgSender->SendExpelGangMember(0, name);
    return Close();
  }
  // Membership is checked before the post, because IsOfficer searches only the own organisation.
  if (!vr_Role1 || player->FOrgId != vr_Role1->MyOrgId()) return ExpelNotice(GBK("此人不是帮内人"));
  if (IsOfficer(*player)) return ExpelNotice(GBK("此人不是帮众"));
  if (vr_MsgSender) vr_MsgSender->SendExpelGangMember(player->FId, std::string());
  Close();
}

// Screen coordinates that do not depend on Left and Top. Paint and LeftButtonDown both use this
// box, and the text in Paint is drawn at the same 350, 350, so the three must change together.
TRect TSivo_ExpelGang::LinkRect() {
  return Rect(350, 350, 542, 362);
}

void TSivo_ExpelGang::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  c.DrawPicture(Picture, Left, Top, true);
  c.DrawText(0, Left + 20, Top + 20, 0, 0x001F, 0, 264, 12, GBK("请输入要开除的帮众名称"), true);
}

void TSivo_ExpelGang::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  const bool over = LinkRect().Contains(Manager.FMouseX, Manager.FMouseY);
  // Pointed at, the link stands on a green band.
  WidgetCanvas().DrawText(0, 350, 350, 0, over ? 0x001F : 0xF800, over ? 0x07E0 : 0, 192, 12, GBK("列出所有帮众名单"),
                          !over);
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void TSivo_ExpelGang::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  if (!LinkRect().Contains(X, Y)) return;
  // The list comes back as message 173 sub-code 16 while the flag is set.
  if (vr_SceneCtrl) vr_SceneCtrl->FExpelAsked = 1;
  // The flag is set before the request goes out, so the reply finds it set.
  if (vr_MsgSender) vr_MsgSender->SendOrgCommand7();
  Close();
}

void OpenExpelGang() {
  EventWindowOnFirstUse(vr_ExpelGang).ShowWindow();
}
