/*
 * Shows a pet's state in a window, lets the player feed, rename or discard it, and sends those
 * actions to the server. HandleDevilPetMessage opens the window if needed and passes each value to
 * a setter, which updates field and label together. There is at most one window, held in
 * vr_DevilForm; dialog answers look it up again instead of keeping a pointer. Zero hunger or zero
 * HP closes it, so setters that can do so call Close last.
 */
#include "windows/social/b_devil_form.h"

#include "base/file_log.h"
#include "base/message_sink.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "resources/plain_pic.h"
#include "ui/b_image.h"
#include "ui/b_item_grid.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/label.h"
#include "ui/marn_scroll_bar.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/ok_cancel_form.h"
#include "ui/scroll_bar.h"
#include "ui/text_input_form.h"
#include "ui/widget_canvas.h"
#include "world/own/role.h"

namespace devil_window {

constexpr uint16_t kDevilLabelColour = 2113;
constexpr int32_t kGridColumns = 5;
constexpr int32_t kGridRows = 4;

TB_Image* DevilImage(Tvr_GrBasic* Parent, const char* Picture, int32_t L, int32_t T, int32_t W, int32_t H) {
  auto* image = MakeChild<TB_Image>(Parent);
  image->Picture = WidgetCanvas().PictureId(Picture);
  image->SetBounds(L, T, W, H);
  return image;
}

Tvr_Label* DevilLabel(Tvr_GrBasic* Parent, int32_t L, int32_t T, const std::string& Text) {
  auto* label = MakeChild<Tvr_Label>(Parent);
  label->SetAutoSize(false);
  label->SetBounds(L, T, 100, 20);
  label->SetFontColor(kDevilLabelColour);
  label->SetBackColor(0);
  label->SetCaption(Text);
  return label;
}

Tvr_Button* DevilButton(Tvr_GrBasic* Parent, const std::string& Picture, int32_t L, int32_t T) {
  auto* b = MakeChild<Tvr_Button>(Parent);
  b->Picture = WidgetCanvas().PictureId(Picture);
  b->SetBounds(L, T, 48, 20);
  return b;
}

const std::string& DevilNamePrompt() {
  return GBK("请输入小鬼的名称(最大五个中文字或十个英文字)");
}

}  // namespace devil_window

using namespace devil_window;

TB_DevilForm::TB_DevilForm() {
  SetBounds(150, 50, 500, 379);
  Visible = 0;
  Picture = WidgetCanvas().PictureId("sghost01");
  FNameFrame = DevilImage(this, "sghost03", 303, 200, 175, 67);
  FNameFrame->SourceRect = TRect{0, 0, 172, 36};
  FNameLabel = DevilLabel(this, 350, 210, std::string());
  FNameLabel->SetBounds(350, 210, 80, 20);
  FHungerCaption = DevilLabel(this, 45, 40, GBK("饥饿度:"));
  FHungerFrame = DevilImage(this, "sghost03", 106, 36, 175, 67);
  FHungerFrame->SourceRect = TRect{0, 37, 175, 67};
  FHungerBar = DevilImage(this, "sghost04", 110, 40, kBarWidth, 22);
  FFigureFrame = DevilImage(this, "sghost02", 325, 40, 130, 155);
  FStageLabel = DevilLabel(this, 365, 173, std::string());
  FAttackLabel = DevilLabel(this, 325, 260, GBK("特殊攻击:"));
  FSkillLabel = DevilLabel(this, 325, 285, GBK("特殊技能:"));
  FHPLabel = DevilLabel(this, 325, 310, GBK("HP:"));
  FExpLabel = DevilLabel(this, 325, 335, GBK("经验值:"));
  FFoodBack = DevilImage(this, "market03", 45, 105, 232, 168);
  FGrid = MakeChild<TB_ItemGrid>(this);
  FGrid->SetBounds(50, 110, 40 * kGridColumns, 40 * kGridRows);
  FGrid->SetLayout(kGridColumns, kGridRows);
  // Cells lie 40 pixels apart and are 32 wide and high, leaving a gap of 8. Row 1, column 2 covers
  // 130, 150 to 162, 182.
  for (int32_t row = 0; row < kGridRows; ++row)
    for (int32_t column = 0; column < kGridColumns; ++column)
      FGrid->CellRects[static_cast<size_t>(row)][static_cast<size_t>(column)] =
          TRect{50 + 40 * column, 110 + 40 * row, 50 + 40 * column + 32, 110 + 40 * row + 32};
  FGrid->TopRow = 1;
  FGrid->OnRightDown = [this](int32_t Index) { FeedCell(Index); };
  FScroll = MakeChild<TMarn_ScrollBar>(this);
  FScroll->SetThumbBounds(251, 133, 24, 20);
  FScroll->SetUpButtonBounds(254, 109, 18, 20);
  FScroll->SetDownButtonBounds(254, 248, 18, 20);
  // The qualified name calls the base class version, even if the scroll bar has a SetBounds of its
  // own.
  FScroll->Tvr_GrBasic::SetBounds(251, 105, 28, 168);
  FScroll->SetUpPicture("Scr001");
  FScroll->SetDownPicture("Scr002");
  FScroll->SetThumbPicture("Scr003");
  FScroll->VisibleRows = kGridRows;
  // One row stands for an empty grid, the same count FillFood gives for no items.
  FScroll->SetItemCount(1);
  FScroll->Thumb->MaxPos = 225;
  const bool simplified = IsSimplifiedChinese(false);
  FDiscard = DevilButton(this, simplified ? "pad008s" : "pad008", 70, 315);
  FDiscard->OnClick = [this] { AskDiscard(); };
  FRename = DevilButton(this, simplified ? "pad022s" : "pad022", 195, 315);
  FRename->OnClick = [this] { AskName(); };
  FClose = MakeChild<Tvr_CloseButton>(this);
  FClose->Picture = WidgetCanvas().PictureId("cls002");
  FClose->SetBounds(474, 10, 16, 16);
}

// Does nothing if a window exists, so HandleDevilPetMessage can call it for each message. The new
// window is hidden, and this method leaves it so.
void TB_DevilForm::Open() {
  if (vr_DevilForm) return;
  vr_DevilForm = new TB_DevilForm();
  if (MenuHandler) MenuHandler->RegisterForm(vr_DevilForm);
}

void TB_DevilForm::ShowModal() {
  if (!MenuHandler) return;
  MenuHandler->SetFocus(this);
  MenuHandler->SetModal(true, this);
}

void TB_DevilForm::Close() {
  TB_DevilForm* form = vr_DevilForm;
  if (!form) return;
  // Cleared before anything else, so that a dialog answer or message that comes while the form
  // waits to be freed no longer finds it.
  vr_DevilForm = nullptr;
  if (MenuHandler) {
    MenuHandler->SetModal(false, form);
    MenuHandler->UnregisterForm(form);
    // Closing may come from inside one of the window's own answers: the
    // window goes when the frame's queues run.
    MenuHandler->QueueFree(form);
  } else {
    // With no menu handler there is no queue, so the form is gone when Close returns and its
    // callers must not touch a member afterwards.
    delete form;
  }
}

void TB_DevilForm::SetGrowth(uint16_t Value) {
  FFrame = 0;
  FFrameTime = vr_NowTime;
  // Stages change at n = 24 and 72, that is at values 144 and 432. From 606 on (n = 101) the old
  // stage, captions and appearance stay, though the animation has already restarted.
  const int32_t n = Value / 6;
  if (n < 24) {
    FStage = 0;
    FStageLabel->SetCaption(GBK("魂胎期"));
    FAttackLabel->SetCaption(GBK("特殊攻击:无"));
    FSkillLabel->SetCaption(GBK("特殊技能:无"));
  } else if (n < 72) {
    FStage = 1;
    FStageLabel->SetCaption(GBK("成长期"));
    FAttackLabel->SetCaption(GBK("特殊攻击:小鬼噬人"));
    FSkillLabel->SetCaption(GBK("特殊技能:无"));
  } else if (n < 101) {
    // This stage leaves the skill caption alone, since SetSkill supplies it.
    FStage = 2;
    FStageLabel->SetCaption(GBK("成熟期"));
    FAttackLabel->SetCaption(GBK("特殊攻击:小鬼噬人"));
  } else {
    return;
  }
  // Gives 10550, 10551 or 10552, the appearance DrawFigure draws.
  FAppearance = static_cast<uint16_t>(10550 + FStage);
}

void TB_DevilForm::SetSkill(uint8_t Value) {
  // Stored for any value, but only 1 to 3 change the caption; others leave the previous text.
  FSkill = Value;
  switch (Value) {
    case 1:
      FSkillLabel->SetCaption(GBK("特殊技能:万毒燎原"));
      break;
    case 2:
      FSkillLabel->SetCaption(GBK("特殊技能:恶鬼噬人"));
      break;
    case 3:
      FSkillLabel->SetCaption(GBK("特殊技能:疯鬼缠身"));
      break;
    default:
      break;
  }
}

// Divides by 24 and rounds to the nearest whole number, a half going to the even one. A product of
// 36 is 1.5 and gives 2; a product of 60 is 2.5 and also gives 2.
int32_t TB_DevilForm::HungerBarWidth(uint8_t Hunger) {
  const int32_t product = Hunger * kBarWidth;
  const int32_t whole = product / 24, twice = 2 * (product % 24);
  if (twice > 24 || (twice == 24 && (whole & 1) != 0)) return whole + 1;
  return whole;
}

void TB_DevilForm::SetHunger(uint8_t Value) {
  // The bar shrinks by showing less of its picture; its own bounds stay the same.
  FHungerBar->SourceRect.Right = HungerBarWidth(Value);
  FHunger = Value;
  // Sends the same command as a confirmed discard and then closes. Values 1 to 6 only bring up the
  // hungry notice, again on each message.
  if (Value == 0) {
    vd::RaiseNotice(GBK("饥饿度已达零，小鬼死亡"), 0);
    if (vr_MsgSender) vr_MsgSender->SendCommand151(41);
    Close();
  } else if (Value <= 6) {
    const std::string text = FName + GBK("弧_") + GBK("我饿扁了，快给我东西吃");
    vd::RaiseNotice(text.substr(0, vd::GbkCutPoint(text, 35)), 0);
  }
}

void TB_DevilForm::ShowHP() {
  FHPLabel->SetCaption(GBK("HP:") + std::to_string(FHP) + "/" + std::to_string(FMaxHP));
}

void TB_DevilForm::SetHP(int32_t Value) {
  FHP = Value;
  ShowHP();
  // Comes after ShowHP, because Close may delete the form at once.
  if (Value == 0) Close();
}

void TB_DevilForm::SetMaxHP(int32_t Value) {
  FMaxHP = Value;
  ShowHP();
}

void TB_DevilForm::SetExperience(int32_t Value) {
  FExperience = Value;
  FExpLabel->SetCaption(GBK("经验值:") + std::to_string(Value));
}

void TB_DevilForm::SetName(const std::string& Text) {
  // The stored name is cut to its room, while the label gets the whole text.
  FName = Text.substr(0, vd::GbkCutPoint(Text, kNameRoom));
  FNameLabel->SetCaption(Text);
  // Assumes 8 pixels a byte in the 80-pixel label. A 6-byte name leaves 32, so the label moves 16
  // to the right; a 13-byte name gives -24 and moves it 12 to the left.
  const int32_t room = 80 - 8 * static_cast<int32_t>(Text.size());
  // Floored halving, also for names wider than the label.
  const int32_t shift = room >= 0 ? room / 2 : -((-room + 1) / 2);
  FNameLabel->SetBounds(350 + shift, 210, 80, 20);
  // From now on NameEntered sends a rename, and cancelling the name dialog no longer closes the
  // window.
  FUnnamed = false;
  // The notice appears only if NameEntered has sent a name; a name the server reports by itself
  // just fills the label.
  if (FNameSent) vd::RaiseNotice(GBK("设定小鬼名字成功"), 0);
}

// Takes the name dialog's answer. While the pet has no name yet, a cancelled, empty or too long
// entry closes the window; later it leaves the old name in place.
void TB_DevilForm::NameEntered(bool OK, const std::string& Text) {
  FNameSent = false;
  bool valid = true;
  if (OK && Text.empty()) {
    vd::RaiseNotice(GBK("请输入文字"), 0);
    valid = false;
  } else if (OK && static_cast<int32_t>(Text.size()) > kNameRoom) {
    vd::RaiseNotice(GBK("文字长度超出限制"), 0);
    valid = false;
  }
  if (!OK) {
    if (FUnnamed) Close();
    return;
  }
  if (!valid) {
    if (FUnnamed) Close();
    return;
  }
  // 40 gives the first name and 42 changes an existing one. FUnnamed changes only in SetName, when
  // the server's message with the name arrives.
  if (vr_MsgSender) vr_MsgSender->SendCmd151_v2(FUnnamed ? 40 : 42, Text);
  FNameSent = true;
}

void TB_DevilForm::AskName() {
  // The answer comes later, when the window may be gone, so the callback captures nothing and
  // looks vr_DevilForm up again.
  if (vr_TextInputForm)
    vr_TextInputForm->AskText(DevilNamePrompt(), [](bool OK, const std::string& Text) {
      if (vr_DevilForm) vr_DevilForm->NameEntered(OK, Text);
    });
}

void TB_DevilForm::AskDiscard() {
  if (vr_ConfirmForm)
    vr_ConfirmForm->Confirm(0, GBK("确定要丢弃小鬼？"), [](bool OK, int32_t) {
      if (vr_DevilForm) vr_DevilForm->DiscardConfirmed(OK);
    });
}

void TB_DevilForm::DiscardConfirmed(bool OK) {
  if (!OK) return;
  if (vr_MsgSender) vr_MsgSender->SendCommand151(41);
  Close();
}

uint16_t TB_DevilForm::FoodOfStage() const {
  return FStage == 0 ? 46012 : FStage == 1 ? 46011 : 46010;
}

// Rebuilds the grid from one bag, keeping only the food for the current stage. It has to run again
// after the stage or the bag changes, as the grid holds copies.
void TB_DevilForm::FillFood() {
  FGrid->Clear();
  if (vr_Role1) {
    const uint16_t food = FoodOfStage();
    for (const BagEntry& e : vr_Role1->FBags[2].Entries)
      if (e.ItemId == food) FGrid->AddItem(TItemGridItem{e.ItemId, e.Value, e.Durability});
  }
  // Whole rows plus one: 7 items give 2, and 5 items also give 2, the second row being empty.
  FScroll->SetItemCount(FGrid->ItemCount() / kGridColumns + 1);
}

void TB_DevilForm::FeedCell(int32_t Index) {
  // Taken before the cell is deleted, because the removal and the message both need its values.
  const TItemGridItem item = FGrid->GetItem(Index);
  if (!vr_Role1) return;
  // The second removal, with 20 as its last argument, is tried only if the first returned 0. If
  // both return 0, nothing is sent and the cell stays.
  if (vr_Role1->RemoveBagItem(item.ItemId, item.Value, item.Durability, 0) == 0 &&
      vr_Role1->RemoveBagItem(item.ItemId, item.Value, item.Durability, 20) == 0)
    return;
  if (vr_MsgSender) vr_MsgSender->SendCmd151_v3(43, item.ItemId, item.Value, item.Durability);
  FGrid->DeleteItem(Index);
  FScroll->SetItemCount(FGrid->ItemCount() / kGridColumns + 1);
}

void TB_DevilForm::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
}

void TB_DevilForm::DrawFigure() {
  // Moves on by at most one frame per paint, however much time has passed, and runs through frames
  // 0 to 7 in a circle.
  if (vr_NowTime - FFrameTime > kFrameMs) {
    FFrameTime = vr_NowTime;
    FFrame = static_cast<uint8_t>(FFrame >= 7 ? 0 : FFrame + 1);
  }
  WidgetCanvas().DrawSpecialFrame(540, 220, TRect{}, FAppearance, 1, 4, FFrame);
}

void TB_DevilForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  // The scroll bar counts rows from 0 and the grid from 1, so a bar at the top gives row 1. Set
  // before the children are painted, so the grid follows the bar in the same frame.
  FGrid->TopRow = static_cast<uint8_t>(FScroll->TopRow + 1);
  Draw();
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
  // Drawn last so that the figure lies over its frame, which is painted with the children.
  DrawFigure();
}

namespace devil_window {

// Need counts the whole payload, including the sub and kind bytes: a 4-byte number needs 6.
bool DevilValueFits(const std::string& P, size_t Need) {
  if (P.size() >= Need) return true;
  WriteInfoLog("devil message refused: value cut short");
  return false;
}

// Lowest byte first, read as signed: four bytes of FF give -1. It does not check the length, so
// DevilValueFits has to come first.
int32_t DevilInt(const std::string& P, size_t At) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(P[At + i])) << (8 * i);
  return static_cast<int32_t>(v);
}

}  // namespace devil_window

void HandleDevilPetMessage(const std::string& Payload) {
  if (Payload.empty()) return;
  const uint8_t sub = static_cast<uint8_t>(Payload[0]);
  // Checked before Open, so that other messages do not create a window.
  if (sub != 50 && sub != 51) return;
  TB_DevilForm::Open();
  TB_DevilForm* form = vr_DevilForm;
  if (!form) return;
  if (sub == 51) {
    // All bytes after the sub are the name; there is no length byte.
    form->SetName(Payload.substr(1));
    return;
  }
  if (!DevilValueFits(Payload, 2)) return;
  // The setters for HP and hunger may close the form, so nothing after the switch may use it.
  switch (static_cast<uint8_t>(Payload[1])) {
    case 1:
      // The low byte comes first: 90 00 in hexadecimal is 144, which SetGrowth divides by 6 to get
      // 24, the start of the second stage.
      if (DevilValueFits(Payload, 4))
        form->SetGrowth(
            static_cast<uint16_t>(static_cast<uint8_t>(Payload[2]) | static_cast<uint8_t>(Payload[3]) << 8));
      break;
    case 2:
      if (DevilValueFits(Payload, 6)) form->SetHP(DevilInt(Payload, 2));
      break;
    case 3:
      if (DevilValueFits(Payload, 3)) form->SetHunger(static_cast<uint8_t>(Payload[2]));
      break;
    case 4:
      if (DevilValueFits(Payload, 3)) form->SetSkill(static_cast<uint8_t>(Payload[2]));
      break;
    case 5:
      if (DevilValueFits(Payload, 6)) form->SetExperience(DevilInt(Payload, 2));
      break;
    case 6:
      if (DevilValueFits(Payload, 6)) form->SetMaxHP(DevilInt(Payload, 2));
      break;
    default:
      break;
  }
}
