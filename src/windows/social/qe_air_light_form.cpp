/*
 * Runs the sky-lantern window from writing the texts to sending. Theme and wish are typed or
 * picked from two drop-down lists, which are separate forms made on demand and registered with the
 * menu handler. Either send button frees the lists, ends the modality and hides the window, then
 * waits for a name or a click on the map; both ways meet in SendLantern, which reads the boxes
 * only at that moment. The texts must therefore stay in the hidden window until the answer
 * arrives. Callbacks reach the window through vr_AirLightForm, which the destructor clears.
 */
#include "windows/social/qe_air_light_form.h"

#include <vector>

#include "app/stage_ctrl.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "resources/plain_pic.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/qe_general_memo.h"
#include "ui/scroll_bar.h"
#include "ui/widget_canvas.h"
#include "windows/social/air_light_texts.h"
#include "windows/social/qe_air_light_list.h"
#include "windows/social/qe_text_input_form.h"
#include "windows/social/social_gift_kit.h"
#include "world/own/role.h"
#include "world/people/man.h"

namespace lantern_window_detail {
constexpr int32_t kLanternLogKind = 14;

// The constructor and Reset both take the captions from these functions, so a new window and a
// reset one show the same hints.
std::string LanternThemeHint() {
  return GBK("主题范例");
}
std::string LanternWishHint() {
  return GBK("点选右边箭头按钮可挑选经典愿望");
}
}  // namespace lantern_window_detail

Tqe_AirLightForm::Tqe_AirLightForm() {
  using namespace lantern_window_detail;
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  const bool simplified = IsSimplifiedChinese(false);
  SetBorder(0);
  SetBounds(80, 100, 400, 300);
  Visible = 1;
  Picture = canvas.PictureId(simplified ? "tnd001s" : "tnd001");
  // The overlays exist only with the simplified set; otherwise both numbers keep their -1 and Draw
  // leaves them out.
  if (simplified) {
    FOverlay1 = canvas.PictureId("tnd001s1");
    FOverlay2 = canvas.PictureId("tnd001s2");
  }
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->Picture = canvas.PictureId("cls002");
  FCloseButton->SetBounds(600, 25, 16, 16);
  FCloseButton->OnClick = [this] { CloseClick(); };
  FNameButton = MakeChild<Tvr_Button>(this);
  FNameButton->Picture = canvas.PictureId(simplified ? "lvr003s" : "lvr003");
  FNameButton->SetBounds(358, 215, 90, 25);
  FNameButton->OnClick = [this] { SendByNameClick(); };
  FClickButton = MakeChild<Tvr_Button>(this);
  FClickButton->Picture = canvas.PictureId(simplified ? "lvr002s" : "lvr002");
  FClickButton->SetBounds(184, 215, 90, 25);
  FClickButton->OnClick = [this] { SendByClickClick(); };
  FThemeToggle = MakeChild<Tvr_Button>(this);
  FThemeToggle->Picture = canvas.PictureId("tnd004");
  FThemeToggle->SetBounds(210, 70, 16, 18);
  FThemeToggle->OnClick = [this] { ThemeToggleClick(); };
  FWishToggle = MakeChild<Tvr_Button>(this);
  FWishToggle->Picture = canvas.PictureId("tnd004");
  FWishToggle->SetBounds(599, 94, 16, 18);
  FWishToggle->OnClick = [this] { WishToggleClick(); };
  // The arrows and the thumb beside the memo are drawn but move nothing.
  FUpButton = MakeChild<Tvr_Button>(this);
  FUpButton->Picture = canvas.PictureId("tnd002");
  FUpButton->SetBounds(601, 124, 13, 12);
  FDownButton = MakeChild<Tvr_Button>(this);
  FDownButton->Picture = canvas.PictureId("tnd003");
  FDownButton->SetBounds(601, 195, 13, 12);
  FThumb = MakeChild<Tvr_ScrollButton>(this);
  FThumb->Picture = canvas.PictureId("scr005");
  FThumb->Axis = 1;
  FThumb->SetBounds(603, 134, 10, 10);
  FThumb->SetMinPos(134);
  FThumb->SetMaxPos(185);
  FThemeEdit = MakeChild<Tvr_Editor>(this);
  FThemeEdit->SetFontSize(0);
  FThemeEdit->CaretPicture = canvas.PictureId("crt007");
  FThemeEdit->SetBackColor(0);
  FThemeEdit->SetFontColor(0xFFE0);
  FThemeEdit->SetBounds(237, 66, 100, 26);
  FThemeEdit->SetMaxLength(kThemeBytes);
  // The handlers are empty on purpose of the window's flow: neither Enter nor Tab in the theme box
  // sends the lantern, which takes one of the two buttons.
  FThemeEdit->OnEnter = [](uint16_t&, TShiftState) {};
  FThemeEdit->OnTab = [](uint16_t&, TShiftState) {};
  FMemo = MakeChild<Tqe_AirLightMemo>(this);
  FMemo->SetBounds(31, 119, 570, 80);
  FMemo->VisibleRows = 4;
  // Only the flags change here, the list objects are not touched. The next click on a toggle then
  // takes the opening branch and fills its list anew.
  FMemo->OnMouseEnter = [this] { FThemeListOpen = FWishListOpen = 0; };
  FThemeLabel = MakeChild<Tvr_Label>(this);
  FThemeLabel->SetFontColor(0x07E0);
  FThemeLabel->SetBackColor(0);
  FThemeLabel->MoveTo(127, 71);
  FThemeLabel->SetCaption(LanternThemeHint());
  FWishLabel = MakeChild<Tvr_Label>(this);
  FWishLabel->SetFontColor(0x07E0);
  FWishLabel->SetBackColor(0);
  FWishLabel->MoveTo(127, 95);
  FWishLabel->SetCaption(LanternWishHint());
}

Tqe_AirLightForm::~Tqe_AirLightForm() {
  // The lists are registered as forms of their own, so the window has to remove them itself. Each
  // is unregistered before it is deleted, so that the menu handler keeps no pointer to a freed
  // form.
  for (Tqe_AirLightList** list : {&FThemeList, &FWishList}) {
    if (!*list) continue;
    if (MenuHandler) MenuHandler->UnregisterForm(*list);
    delete *list;
    *list = nullptr;
  }
  if (vr_AirLightForm == this) vr_AirLightForm = nullptr;
}

void Tqe_AirLightForm::Reset() {
  FThemeLabel->SetCaption(lantern_window_detail::LanternThemeHint());
  FThemeEdit->Clear();
  FWishLabel->SetCaption(lantern_window_detail::LanternWishHint());
  FMemo->ClearLine();
  FTargetName.clear();
  FTheme.clear();
  FWish.clear();
  FItem = 0;
}

// Takes the focus and the modality that CloseLists gives up again, so each showing needs this
// call.
void Tqe_AirLightForm::ShowMode() {
  if (MenuHandler) {
    MenuHandler->SetFocus(this);
    MenuHandler->SetModal(true, this);
  }
  FClickButton->SetLeft(184);
  FClickButton->SetTop(215);
  FNameButton->Visible = 1;
}

// Takes the pointer by reference so that the window's own field becomes null; the next toggle
// click sees that and makes a new list. The field is cleared at once even though the object may
// live on in the queue for a while.
void Tqe_AirLightForm::FreeList(Tqe_AirLightList*& List) {
  if (!List) return;
  if (MenuHandler) {
    MenuHandler->UnregisterForm(List);
    // Freed once the click that closed it is handled.
    MenuHandler->QueueFree(List);
  } else {
    delete List;
  }
  List = nullptr;
}

// Both send buttons call this first, so the window's modality is over before the name dialog opens
// or the pick on the map begins.
void Tqe_AirLightForm::CloseLists() {
  FreeList(FThemeList);
  FreeList(FWishList);
  if (MenuHandler) MenuHandler->SetModal(false, this);
}

void Tqe_AirLightForm::CloseClick() {
  CloseLists();
}

// The flag is flipped first and its old value decides the branch. An open list is only closed and
// kept for reuse; it is freed by CloseLists or the destructor.
void Tqe_AirLightForm::ThemeToggleClick() {
  const bool wasOpen = FThemeListOpen != 0;
  FThemeListOpen = wasOpen ? 0 : 1;
  if (wasOpen) {
    if (FThemeList) FThemeList->CloseList();
    return;
  }
  if (!FThemeList) {
    FThemeList = new Tqe_AirLightList("tnd005");
    if (MenuHandler) MenuHandler->RegisterForm(FThemeList);
  }
  // Set at each opening, because the list is a separate form with screen coordinates and does not
  // follow the window. With the window at (80, 100) it opens at (203, 187).
  FThemeList->Left = Left + 123;
  FThemeList->Top = Top + 87;
  // The list object is reused, so without clearing, a second opening would show every theme twice.
  FThemeList->ClearLines();
  for (const std::string& theme : AirLightThemeTable()) FThemeList->AddLine(theme);
  FThemeList->FMaxRows = kListRows;
  FThemeList->ShowList(Tqe_AirLightList::kTheme);
}

void Tqe_AirLightForm::WishToggleClick() {
  const bool wasOpen = FWishListOpen != 0;
  FWishListOpen = wasOpen ? 0 : 1;
  if (wasOpen) {
    if (FWishList) FWishList->CloseList();
    return;
  }
  if (!FWishList) {
    FWishList = new Tqe_AirLightList("tnd006");
    if (MenuHandler) MenuHandler->RegisterForm(FWishList);
  }
  FWishList->Left = Left + 123;
  FWishList->Top = Top + 112;
  FWishList->ClearLines();
  // Shortened to at most 56 bytes for the list, with the cut kept off the middle of a double-byte
  // character. The full wish is not lost: WishPicked fetches it from the table by its index.
  for (const std::string& wish : AirLightWishTable())
    FWishList->AddLine(wish.substr(0, vd::GbkCutPoint(wish, kWishShownBytes)));
  FWishList->FMaxRows = kListRows;
  FWishList->ShowList(Tqe_AirLightList::kWish);
}

// The edit box is what counts, as SendLantern reads the theme from there; the label only shows the
// pick. The player can still change the text afterwards.
void Tqe_AirLightForm::ThemePicked(const std::string& Line) {
  FThemeLabel->SetCaption(Line);
  FThemeEdit->SetText(Line);
  FThemeListOpen = 0;
}

// Line may be the shortened text, so it goes to the label only, while the memo gets the full table
// entry. An index outside the table leaves the memo empty. The caret is moved after the text is
// set, so typing goes on behind the wish.
void Tqe_AirLightForm::WishPicked(int32_t Index, const std::string& Line) {
  FWishLabel->SetCaption(Line);
  FMemo->ClearLine();
  if (Index >= 0 && Index < kAirLightWishCount) FMemo->SetText(AirLightWishTable()[static_cast<size_t>(Index)] + ' ');
  FMemo->MoveCaretToLineEnd();
  FWishListOpen = 0;
}

// The answer comes later, when the window may be gone, so the callback looks up the global again
// instead of capturing this.
void Tqe_AirLightForm::SendByNameClick() {
  CloseLists();
  if (MenuHandler) MenuHandler->QueueHide(this);
  if (vr_QeTextInputForm)
    vr_QeTextInputForm->Ask(GBK("请输入接收天灯的玩家姓名(可点选下拉按钮使用玩家名单)"), Tqe_TextInputForm::kFriends,
                            [](bool Ok, const std::string& Name) {
                              if (vr_AirLightForm) vr_AirLightForm->NameEntered(Ok, Name);
                            });
}

// A cancelled dialog sends nothing and gives no notice. A name that yields no positive id ends
// with a notice, and the hidden window is not shown again from here.
void Tqe_AirLightForm::NameEntered(bool Ok, const std::string& Name) {
  if (!Ok) return;
  const int32_t id = social_gift::PlayerIdOfName(Name);
  if (id <= 0) {
    if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("无此玩家或玩家未上线，所以无法送天灯"), 0);
    return;
  }
  SendLantern(id, Name);
}

void Tqe_AirLightForm::SendByClickClick() {
  CloseLists();
  if (MenuHandler) MenuHandler->QueueHide(this);
  if (!vr_Cursor) return;
  vr_Cursor->SetKind(7);
  // Both arguments of the pick are ignored; TargetPicked asks for the character under the mouse at
  // the time of the click.
  vr_Cursor->StartTargetPick([](int32_t, uint32_t) {
    if (vr_AirLightForm) vr_AirLightForm->TargetPicked();
  });
}

void Tqe_AirLightForm::TargetPicked() {
  const Tvr_Man* man = social_gift::HoverMan();
  const int32_t id = man ? man->FId : 0;
  // No character under the mouse gives id 0 and is treated like one with an id that is not
  // positive. This path returns before the cursor reset below, which follows only a sent lantern.
  if (id <= 0) {
    if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("赠送天灯请点选玩家"), 0);
    return;
  }
  SendLantern(id, man->GetName());
  if (vr_Cursor) vr_Cursor->Reset();
}

// Copies the boxes into the fields first, so the request, the spoken wish and the log line all use
// the same texts. Theme and item go with the request; the wish goes separately through SayWish.
void Tqe_AirLightForm::SendLantern(int32_t TargetId, const std::string& TargetName) {
  FTargetName = TargetName;
  FTheme = FThemeEdit->Text;
  std::vector<std::string> lines;
  for (int32_t i = 0; i < static_cast<int32_t>(FMemo->Lines.size()); ++i) lines.push_back(FMemo->LineText(i));
  FWish = social_gift::TrimBlanks(social_gift::JoinTrimmedLines(lines));
  // The request fills the theme out to its 8 bytes itself (and leaves a
  // 7-byte theme as it is): the theme goes as typed.
  if (vr_MsgSender) vr_MsgSender->SendCmd152_1(TargetId, FItem, FTheme);
  // The target's id is put in front of the wish as bytes. This call is made for an empty wish too,
  // and then carries the id alone.
  if (vr_StageCtrl) vr_StageCtrl->SayWish(social_gift::IdBytes(TargetId) + FWish);
  // Three forms of the log line: with a wish, sender A, target B and wish W give "<愿>A: B,W";
  // without one, a lantern to the own id gets the wording for oneself, and any other names the
  // target.
  std::string line;
  if (!FWish.empty())
    line = GBK("<愿>") + (vr_Role1 ? vr_Role1->MyName() : std::string()) + ": " + FTargetName + "," + FWish;
  else if (vr_Role1 && TargetId == vr_Role1->FMyId)
    line = GBK("<愿>你默然不语地送了一个天灯给自己");
  else
    line = GBK("<愿>你默然不语地送了一个天灯给") + FTargetName;
  if (vr_NoteForm) vr_NoteForm->AddLine(line, lantern_window_detail::kLanternLogKind, -1, true);
}

void Tqe_AirLightForm::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  // A picture number below 0 means that there is no overlay. Both are drawn after the background,
  // at offsets from the window's corner, so they lie on top of it and move with it.
  if (FOverlay1 >= 0) canvas.DrawPicture(FOverlay1, Left + 239, Top + 27, true);
  if (FOverlay2 >= 0) canvas.DrawPicture(FOverlay2, Left + 27, Top + 65, true);
}

void Tqe_AirLightForm::Paint(Tvr_MenuHandler& Manager) {
  PaintWindow(Manager);
}

// A press on the window marks both lists as closed, as entering the memo does, so the next toggle
// click opens its list.
void Tqe_AirLightForm::LeftButtonDown(TShiftState, int32_t, int32_t) {
  FThemeListOpen = 0;
  FWishListOpen = 0;
}
