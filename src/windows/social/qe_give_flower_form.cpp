/*
 * Collects a love message and a receiver, then sends both. The two receiver buttons set FMode,
 * hide the windows without freeing them and wait for a callback, TargetPicked or NameEntered. Both
 * check FMode, gather the memo into FMessage and end in SendFlower once the receiver has an id;
 * SendFlower fills FPending and announces the line. The callbacks reach the window through
 * vr_GiveFlowerForm, so a closed window is skipped. The scroll methods keep the memo's top line,
 * its caret row and the thumb in step.
 */
#include "windows/social/qe_give_flower_form.h"

#include <algorithm>
#include <vector>

#include "app/stage_ctrl.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "resources/plain_pic.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/cursor.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/scroll_bar.h"
#include "ui/widget_canvas.h"
#include "windows/social/flower_phrase_table.h"
#include "windows/social/qe_list_box_form.h"
#include "windows/social/qe_text_input_form.h"
#include "windows/social/social_gift_kit.h"
#include "world/own/role.h"
#include "world/people/man.h"

namespace flower_window_detail {
constexpr int32_t kFlowerMemoLineBytes = 24;
constexpr int32_t kFlowerThumbMin = 100;
// From 100 the thumb can go down to 152; being 10 high it then ends at 162, where the down button
// begins.
constexpr int32_t kFlowerThumbTravel = 52;
constexpr int32_t kFlowerHintBytes = 52;
constexpr int32_t kFlowerLogKind = 14;

std::string FlowerHint() {
  return GBK("点选右边箭头按钮可挑选经典情话");
}
// The picture of the configured character set.
std::string FlowerPictureName(const char* Name) {
  return IsSimplifiedChinese(false) ? std::string(Name) + "s" : std::string(Name);
}
}  // namespace flower_window_detail

Tqe_GiveFlowerForm::Tqe_GiveFlowerForm() {
  using namespace flower_window_detail;
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  SetBorder(0);
  SetBounds(100, 160, 613, 237);
  Picture = canvas.PictureId(FlowerPictureName("lvr001"));
  Visible = 0;
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->Picture = canvas.PictureId("cls002");
  FCloseButton->SetBounds(576, 21, 16, 16);
  FCloseButton->KeepsWindow = 1;
  FCloseButton->OnClick = [this] { CloseClick(); };
  FHintLabel = MakeChild<Tvr_Label>(this);
  FHintLabel->SetFontColor(0xF800);
  FHintLabel->SetBackColor(0);
  FHintLabel->Transparent = 1;
  FHintLabel->MoveTo(122, 63);
  FHintLabel->SetCaption(FlowerHint());
  FPhraseButton = MakeChild<Tvr_Button>(this);
  FPhraseButton->Picture = canvas.PictureId("lvr006");
  FPhraseButton->SetBounds(569, 60, 16, 20);
  FPhraseButton->OnClick = [this] { PhraseListClick(); };
  FMemo = MakeChild<Tqe_Memo>(this);
  FMemo->SetBounds(30, 90, 540, 100);
  FMemo->LineWidth = kFlowerMemoLineBytes;
  FMemo->VisibleRows = kMemoRows;
  FMemoUpButton = MakeChild<Tvr_Button>(this);
  FMemoUpButton->Picture = canvas.PictureId("lvr004");
  FMemoUpButton->SetBounds(573, 90, 13, 13);
  FMemoUpButton->OnClick = [this] { ScrollUpClick(); };
  FMemoDownButton = MakeChild<Tvr_Button>(this);
  FMemoDownButton->Picture = canvas.PictureId("lvr005");
  FMemoDownButton->SetBounds(573, 162, 13, 13);
  FMemoDownButton->OnClick = [this] { ScrollDownClick(); };
  FMemoThumb = MakeChild<Tvr_ScrollButton>(this);
  FMemoThumb->Picture = canvas.PictureId("scr005");
  FMemoThumb->Axis = 1;
  FMemoThumb->SetBounds(574, kFlowerThumbMin, 10, 10);
  FMemoThumb->SetMinPos(kFlowerThumbMin);
  FMemoThumb->SetMaxPos(kFlowerThumbMin + kFlowerThumbTravel);
  FMemoThumb->OnMove = [this] { ThumbMoved(); };
  FMemoThumb->OnRelease = [this] { UpdateThumb(); };
  FPickButton = MakeChild<Tvr_Button>(this);
  FPickButton->Picture = canvas.PictureId(FlowerPictureName("lvr002"));
  FPickButton->SetBounds(184, 184, 90, 25);
  FPickButton->SetFontColor(0xFFE0);
  FPickButton->OnClick = [this] { PickTargetClick(); };
  FNameButton = MakeChild<Tvr_Button>(this);
  FNameButton->Picture = canvas.PictureId(FlowerPictureName("lvr003"));
  FNameButton->SetBounds(358, 184, 90, 25);
  FNameButton->SetFontColor(0xFFE0);
  FNameButton->OnClick = [this] { TypeNameClick(); };
}

// The phrase list is deleted at once here, after the handler has let go of it. CloseClick clears
// FPhraseList when it queues the list for freeing, so it is not freed twice.
Tqe_GiveFlowerForm::~Tqe_GiveFlowerForm() {
  if (FPhraseList) {
    if (MenuHandler) MenuHandler->UnregisterForm(FPhraseList);
    delete FPhraseList;
    FPhraseList = nullptr;
  }
  // Freeing is queued, so a newer window may already stand in the global; that one is left alone.
  if (vr_GiveFlowerForm == this) vr_GiveFlowerForm = nullptr;
}

void Tqe_GiveFlowerForm::Reset() {
  FHintLabel->SetCaption(flower_window_detail::FlowerHint());
  FMemo->ClearLine();
  if (MenuHandler) {
    MenuHandler->QueueShow(this);
    MenuHandler->SetFocus(FMemo);
  }
  FMemo->Focused = 1;
}

void Tqe_GiveFlowerForm::PhraseListClick() {
  // The button toggles. PhrasePicked and a click on the window also clear the flag, so the next
  // press opens the list again.
  FPhraseListOpen = FPhraseListOpen ? 0 : 1;
  if (!FPhraseListOpen) {
    if (FPhraseList && MenuHandler) MenuHandler->QueueHide(FPhraseList);
    return;
  }
  if (!FPhraseList) {
    FPhraseList = new Tqe_ListBoxForm();
    FPhraseList->FListBox->Clear();
    for (const std::string& phrase : FlowerPhraseTable()) FPhraseList->FListBox->AddItem(phrase);
    if (MenuHandler) MenuHandler->RegisterForm(FPhraseList);
  }
  if (MenuHandler) MenuHandler->QueueShow(FPhraseList);
}

// Hiding keeps the memo's text, which BuildMessage reads later, when the receiver is known.
void Tqe_GiveFlowerForm::HideAll() {
  if (!MenuHandler) return;
  if (FPhraseList) MenuHandler->QueueHide(FPhraseList);
  MenuHandler->QueueHide(this);
}

void Tqe_GiveFlowerForm::PickTargetClick() {
  FMode = kPickOnMap;
  HideAll();
  if (!vr_Cursor) return;
  vr_Cursor->SetKind(7);
  // No pointer to the window is captured: it may be freed before the player picks, and the global
  // is then null.
  vr_Cursor->StartTargetPick([](int32_t, uint32_t) {
    if (vr_GiveFlowerForm) vr_GiveFlowerForm->TargetPicked();
  });
}

void Tqe_GiveFlowerForm::TypeNameClick() {
  FMode = kTypeName;
  HideAll();
  if (vr_QeTextInputForm)
    vr_QeTextInputForm->Ask(GBK("请输入收花的玩家姓名(可点选下拉按钮使用玩家名单)"), Tqe_TextInputForm::kFriends,
                            [](bool Ok, const std::string& Name) {
                              if (vr_GiveFlowerForm) vr_GiveFlowerForm->NameEntered(Ok, Name);
                            });
}

std::string Tqe_GiveFlowerForm::BuildMessage() const {
  std::vector<std::string> lines;
  for (int32_t i = 0; i < static_cast<int32_t>(FMemo->Lines.size()); ++i) lines.push_back(FMemo->LineText(i));
  return social_gift::JoinTrimmedLines(lines);
}

void Tqe_GiveFlowerForm::NameEntered(bool Ok, const std::string& Name) {
  FMessage = BuildMessage();
  // An answer is dropped if the player has cancelled or has since switched to picking on the map.
  if (FMode != kTypeName || !Ok) return;
  const int32_t id = social_gift::PlayerIdOfName(Name);
  if (id <= 0) {
    if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("无此玩家或玩家未上线，所以无法送花"), 0);
    return;
  }
  SendFlower(id, Name);
}

void Tqe_GiveFlowerForm::TargetPicked() {
  if (FMode != kPickOnMap) return;
  const Tvr_Man* man = social_gift::HoverMan();
  // No man under the mouse gives id 0, so one test covers both cases and man is not null below it.
  const int32_t id = man ? man->FId : 0;
  if (id <= 0) {
    if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("欲送花请点选玩家!"), 0);
    return;
  }
  FMessage = BuildMessage();
  SendFlower(id, man->GetName());
  if (vr_Cursor) vr_Cursor->Reset();
}

void Tqe_GiveFlowerForm::SendFlower(int32_t ManId, const std::string& Name) {
  // FMessage must be up to date before this call. The id takes the first 4 bytes, so the message
  // "hi" makes FPending 6 bytes long.
  FPending = social_gift::IdBytes(ManId) + FMessage;
  FReceiverName = Name;
  // The request carries the item and the receiver's id; the words travel in SayLover.
  if (vr_MsgSender) vr_MsgSender->SendCmd128(FItem, ManId);
  AnnounceFlower();
}

void Tqe_GiveFlowerForm::AnnounceFlower() {
  // Skips the id bytes. The size test matters because substr(4) throws on a string shorter than 4.
  const std::string message = FPending.size() > 4 ? FPending.substr(4) : std::string();
  if (vr_StageCtrl) vr_StageCtrl->SayLover(FPending);
  const std::string own = vr_Role1 ? vr_Role1->MyName() : std::string();
  if (vr_NoteForm)
    vr_NoteForm->AddLine(GBK("<情>") + own + ": " + social_gift::TrimBlanks(FReceiverName) + "," + message,
                         flower_window_detail::kFlowerLogKind, -1, true);
}

void Tqe_GiveFlowerForm::CloseClick() {
  if (FPhraseList) {
    if (MenuHandler) MenuHandler->UnregisterForm(FPhraseList);
    // Freed after the click's handling, as the window itself.
    if (MenuHandler) MenuHandler->QueueFree(FPhraseList);
    FPhraseList = nullptr;
  }
  if (MenuHandler) {
    MenuHandler->UnregisterForm(this);
    MenuHandler->QueueFree(this);
  }
  // The global is cleared now although the window is freed later, so a pending map pick or name
  // answer finds null and does nothing.
  if (vr_GiveFlowerForm == this) vr_GiveFlowerForm = nullptr;
}

void Tqe_GiveFlowerForm::PhrasePicked(const std::string& Phrase) {
  FPhraseListOpen = 0;
  // A GBK character can take two bytes, so the cut is not simply made at byte 52, which could
  // split one.
  FHintLabel->SetCaption(Phrase.substr(0, vd::GbkCutPoint(Phrase, flower_window_detail::kFlowerHintBytes)));
  FMemo->ClearLine();
  FMemo->SetText(Phrase + ' ');
}

void Tqe_GiveFlowerForm::ScrollUpClick() {
  if (FMemo->TopLine > 0) {
    // TopLine plus CaretRow gives the caret's place in the text and must stay the same: 3 + 1
    // becomes 2 + 2.
    --FMemo->TopLine;
    ++FMemo->CaretRow;
  }
  UpdateThumb();
}

void Tqe_GiveFlowerForm::ScrollDownClick() {
  if (FMemo->TopLine < FMemo->LineCount - kMemoRows) {
    ++FMemo->TopLine;
    --FMemo->CaretRow;
  }
  UpdateThumb();
}

void Tqe_GiveFlowerForm::ThumbMoved() {
  using namespace flower_window_detail;
  if (FMemo->LineCount > kMemoRows) {
    const int32_t old = FMemo->TopLine;
    // With 10 lines, 6 are hidden; thumb position 126 gives 26 * 6 / 52 = 3. The caret row then
    // shifts by the opposite amount.
    FMemo->TopLine = (FMemoThumb->Top - kFlowerThumbMin) * (FMemo->LineCount - kMemoRows) / kFlowerThumbTravel;
    FMemo->CaretRow += old - FMemo->TopLine;
  } else {
    FMemo->TopLine = 0;
  }
}

void Tqe_GiveFlowerForm::UpdateThumb() {
  PlaceThumb(FMemo->LineCount);
}

void Tqe_GiveFlowerForm::PlaceThumb(int32_t Lines) {
  using namespace flower_window_detail;
  FMemoThumb->Top = Lines <= kMemoRows ? kFlowerThumbMin
                                       : kFlowerThumbMin + FMemo->TopLine * kFlowerThumbTravel / (Lines - kMemoRows);
}

// On Enter with 4 lines counted and the top line already 1, the count used is max(4, 5) = 5 and
// the thumb goes to 100 + 52 = 152; LineCount alone would leave it at 100.
void Tqe_GiveFlowerForm::ChildScrolled() {
  // The memo scrolled by itself (typing, Backspace, the caret keys): the thumb
  // follows. Enter tells of its scrolling before it counts the new line, which
  // is then the last row shown, so the memo holds at least the rows up to it.
  PlaceThumb(std::max(FMemo->LineCount, FMemo->TopLine + kMemoRows));
}

void Tqe_GiveFlowerForm::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
  // The caret always shows while the window is up.
  FMemo->Focused = 1;
}

void Tqe_GiveFlowerForm::Paint(Tvr_MenuHandler& Manager) {
  PaintWindow(Manager);
}

void Tqe_GiveFlowerForm::LeftButtonDown(TShiftState, int32_t, int32_t) {
  FPhraseListOpen = 0;
}
