/*
 * Collects recipient names and sends them with SendMarriage(4, ...), each name packed as a length
 * byte followed by its bytes. A single name reaches FNameEdit by typing or through the pop-up,
 * whose row click calls PickFriend, and SendClick then checks it; the label on the window bypasses
 * the box and takes names straight from vr_GameSet. A completed send ends in Close, which retires
 * the pop-up before the window. The pop-up finds its window through vr_SendInvitation, so a row
 * click has no effect while that is null.
 */
#include "features/family/marn_send_invitation.h"

#include "app/game_set.h"
#include "features/family/marn_name_lists.h"
#include "features/family/marn_wedding_kit.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "world/own/role.h"

using namespace wedding_kit;

namespace {

// A length byte and the name.
std::string InvitationName(const std::string& Name) {
  // The size has to fit one byte; both callers hold names to kNameRoom (16) bytes. "ABC" becomes
  // the four bytes 3, 'A', 'B', 'C', so packed names can be joined without a separator.
  return std::string(1, static_cast<char>(Name.size())) + Name;
}

size_t FriendCount() {
  return vr_GameSet ? vr_GameSet->FriendNames.size() : 0;
}

}  // namespace

void TMarn_InvitPop::LeftButtonDown(TShiftState, int32_t, int32_t) {
  if (!MenuHandler) return;
  for (int32_t i = 0; i < ShownRows; ++i) {
    if (!RowHitRect(i).Contains(MenuHandler->FMouseX, MenuHandler->FMouseY)) continue;
    // Rows count from the scroll position: with TopRow 5, the third row (i = 2) picks friend 7. A
    // row past the end of the list is turned away by PickFriend's range check.
    if (vr_SendInvitation) vr_SendInvitation->PickFriend(TopRow + i);
    return;
  }
}

TMarn_SendInvitation::TMarn_SendInvitation() {
  Visible = 0;
  SetBounds(300, 170, 254, 240);
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.PictureId("ash002");
  FFramePicture = canvas.PictureId("yes003");
  FNameEdit = MakeChild<Tvr_Editor>(this);
  FNameEdit->Picture = canvas.PictureId("crt007");
  FNameEdit->SetBounds(48, 114, 136, 20);
  FNameEdit->SetMaxLength(static_cast<int32_t>(kNameRoom));
  FNameEdit->SetFontColor(0xFFE0);
  FNameEdit->OnEnter = [this](uint16_t&, TShiftState) { EnterPressed(); };
  FListButton = MakeChild<Tvr_Button>(this);
  FListButton->Picture = canvas.PictureId("ivt005");
  FListButton->SetBounds(189, 114, 17, 20);
  FListButton->OnClick = [this] { OpenFriendList(); };
  FOkButton = MakeChild<Tvr_Button>(this);
  FOkButton->Picture = canvas.PictureId("yes001");
  FOkButton->SetBounds(58, 172, 48, 20);
  FOkButton->SetFontColor(0xFFE0);
  FOkButton->OnClick = [this] { SendClick(); };
  FCancelButton = MakeChild<Tvr_Button>(this);
  FCancelButton->Picture = canvas.PictureId("yes002");
  FCancelButton->SetBounds(145, 172, 48, 20);
  FCancelButton->SetFontColor(0xFFE0);
  FCancelButton->OnClick = [this] { Close(); };
  FFriendPop = new TMarn_InvitPop();
  if (MenuHandler) MenuHandler->RegisterForm(FFriendPop);
  // The row count is taken once, here; friends added while this window exists do not extend the
  // list.
  FFriendPop->SetItemCount(static_cast<int32_t>(FriendCount()));
  FFriendPop->UpdateThumb();
}

TMarn_SendInvitation::~TMarn_SendInvitation() {
  if (vr_SendInvitation == this) vr_SendInvitation = nullptr;
  if (FFriendPop) {
    if (MenuHandler) MenuHandler->UnregisterForm(FFriendPop);
    delete FFriendPop;
  }
}

void TMarn_SendInvitation::ShowModal() {
  SetVisible(true);
  if (!MenuHandler) return;
  MenuHandler->SetFocus(FNameEdit);
  MenuHandler->SetModal(true, this);
}

void TMarn_SendInvitation::EnterPressed() {
  SendClick();
}

void TMarn_SendInvitation::OpenFriendList() {
  if (FFriendPop) FFriendPop->PopupAt(Left + 50, Top + 134);
}

void TMarn_SendInvitation::PickFriend(int32_t Index) {
  // The friend names are kept in GBK already: no code conversion.
  if (!vr_GameSet || Index < 0 || static_cast<size_t>(Index) >= vr_GameSet->FriendNames.size()) return;
  FNameEdit->SetText(vr_GameSet->FriendNames[static_cast<size_t>(Index)]);
}

void TMarn_SendInvitation::SendClick() {
  const std::string& text = FNameEdit->Text;
  // Trimming serves only the blank test. The comparison with the own name and the name sent both
  // use the text as typed.
  if (name_lists::TrimSpaces(text).empty()) return Notice(GBK("姓名不能空白"));
  if (text == OwnName()) return;
  SendMarriage(4, InvitationName(text.substr(0, kNameRoom)));
  Close();
}

int32_t TMarn_SendInvitation::CountInvitationCards() {
  if (!vr_Role1) return 0;
  const Tvr_Role::TBag& bag = vr_Role1->FBags[2];
  int32_t cards = 0;
  // Adds 1 for each matching bag entry, whatever amount that entry may stand for.
  for (int32_t i = 0; i < bag.UsedLength; ++i) cards += bag.Entries[static_cast<size_t>(i)].ItemId == kInvitationCard;
  return cards;
}

void TMarn_SendInvitation::SendToFriends() {
  // Two limits apply: with 60 cards 50 names go out, with 3 cards the first 3 usable names.
  const int32_t wanted = std::min(CountInvitationCards(), kMostNames);
  std::string names;
  int32_t taken = 0;
  if (vr_GameSet)
    for (const std::string& name : vr_GameSet->FriendNames) {
      if (taken >= wanted) break;
      // Blank or overlong names are passed over without using up a card's place, so a later friend
      // moves up.
      if (name_lists::TrimSpaces(name).empty() || name.size() > kNameRoom) continue;
      names += InvitationName(name);
      ++taken;
    }
  SendMarriage(4, names);
  Close();
}

void TMarn_SendInvitation::Close() {
  if (vr_SendInvitation == this) vr_SendInvitation = nullptr;
  if (FFriendPop) {
    TMarn_InvitPop* pop = FFriendPop;
    // Cleared before the pop-up is given away, so that the destructor does not delete it a second
    // time.
    FFriendPop = nullptr;
    if (MenuHandler) {
      MenuHandler->UnregisterForm(pop);
      MenuHandler->QueueFree(pop);
    } else {
      delete pop;
    }
  }
  CloseForm(*this);
}

bool TMarn_SendInvitation::OnFriendsLabel(int32_t X, int32_t Y) const {
  return Inside(X - Left, Y - Top, 43, 70, 158, 86);
}

void TMarn_SendInvitation::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  // The frame is widened by joining two overlapping cuts of one picture: columns 0-130 at x 43,
  // then columns 118-158 at x 173, giving 170 pixels from a 158-pixel source.
  canvas.DrawPictureRect(FFramePicture, Left + 43, Top + 108, Rect(0, 0, 130, 32), true);
  canvas.DrawPictureRect(FFramePicture, Left + 173, Top + 108, Rect(118, 0, 158, 32), true);
  Text(0, Left + 46, Top + 25, 0, 0x0841, 180, GBK("请输入收喜帖人的名字"));
}

void TMarn_SendInvitation::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  // The same test decides the highlight and the click, so the label reacts exactly where it lights
  // up.
  const bool hot = OnFriendsLabel(Manager.FMouseX, Manager.FMouseY);
  Text(0, Left + 43, Top + 70, hot ? 0x0015 : 0, hot ? 0xFFFF : 0x0015, 128, GBK("(从好友名单寄出)"));
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void TMarn_SendInvitation::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  if (OnFriendsLabel(X, Y)) SendToFriends();
}
