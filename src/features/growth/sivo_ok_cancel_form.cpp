/*
 * Runs the small yes/no card through its three kinds of question. Ask stores the kind and value,
 * Paint redraws the card each frame, and Yes or No ends it. Yes queues the request of the kind and
 * then runs through No, so the clean-up sits in one place. Kind 1 works directly on the control
 * bar's live bytes, which is why AskCompanionSettings has to save them before the question is
 * asked.
 */
#include "features/growth/sivo_ok_cancel_form.h"

#include "data/resistance_names.h"
#include "features/events/event_window_kit.h"
#include "features/events/sivo_laba.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "ui/cursor.h"
#include "ui/now_time.h"
#include "windows/control/control_form.h"
#include "world/scene/scene_ctrl.h"

namespace sivo_ok_cancel_detail {

constexpr int32_t kPracticeCursor = 102;
constexpr uint16_t kTextColour = 0x0841;

// The companion's two battle settings on the control bar: assistance, action.
uint8_t* CompanionSetting(int32_t Line) {
  // The pointer leads into the control bar itself, so writing through it changes the live setting.
  // It is null without a control bar or for a line other than 0 and 1, and callers must test it.
  if (!vr_ControlForm || Line < 0 || Line > 1) return nullptr;
  return &vr_ControlForm->FEventSwitches[static_cast<size_t>(Line)];
}

// Taking a byte list instead of a text literal keeps zero bytes: {0x9B, 0x3F, 0, 1} goes out as
// four bytes.
void QueueRequest(std::initializer_list<uint8_t> Bytes) {
  std::string request;
  for (uint8_t b : Bytes) request += static_cast<char>(b);
  if (vr_Commute) vr_Commute->QueueMessage(request);
}

}  // namespace sivo_ok_cancel_detail

using namespace sivo_ok_cancel_detail;

Tsivo_OkCancelForm::Tsivo_OkCancelForm() {
  SetBounds(300, 200, 254, 240);
  SetBorder(8);
  Picture = WidgetCanvas().PictureId("ash002");
  AddEventButton(this, "flw002", 50, 80, 48, 20, [this] { Yes(); });
  AddEventButton(this, "flw003", 142, 80, 48, 20, [this] { No(); });
  // The close cross must act as No, or toggled companion settings would stay on the control bar.
  AddEventCloseButton(this, 214, 8, [this] { No(); });
}

Tsivo_OkCancelForm::~Tsivo_OkCancelForm() {
  if (vr_SivoOkCancelForm == this) vr_SivoOkCancelForm = nullptr;
}

const std::string& Tsivo_OkCancelForm::SpecialSkillName(int32_t Skill) {
  return ResistanceName(Skill);
}

// A missing setting reads as off. For kind 1 the text comes from the live byte, so a toggle shows
// at the next paint.
std::string Tsivo_OkCancelForm::QuestionLine(int32_t Line) const {
  switch (FKind) {
    case 0:
      if (Line != 0) return std::string();
      return GBK("确定增加「") + SpecialSkillName(static_cast<int32_t>(FValue)) + GBK("」属性的点数？");
    case 1: {
      const uint8_t* setting = CompanionSetting(Line);
      const bool on = setting && *setting != 0;
      if (Line == 0) return on ? GBK("战斗中(增援)") : GBK("战斗中(不增援)");
      if (Line == 1) return on ? GBK("行动状态(主动)") : GBK("行动状态(被动)");
      return std::string();
    }
    case 2:
      return Line == 0 ? GBK("赌大小输了将没收奖励！是否愿意「赌大小」？") : std::string();
    default:
      return std::string();
  }
}

TRect Tsivo_OkCancelForm::LineRect(int32_t Line) const {
  return Rect(Left + 26, Top + 25 + 20 * Line, Left + 194, Top + 41 + 20 * Line);
}

void Tsivo_OkCancelForm::Ask(int32_t Kind, int32_t Layout, int32_t Value) {
  FKind = static_cast<uint8_t>(Kind);
  FLayout = static_cast<uint8_t>(Layout);
  FValue = static_cast<uint32_t>(Value);
  if (FKind == 2 && vr_SivoLaba) vr_SivoLaba->FShown = 0;
  SetVisible(true);
  OpenEventWindowModal(this);
}

void Tsivo_OkCancelForm::Yes() {
  switch (FKind) {
    case 0:
      // Only the low byte of the value is sent, so 300 would go out as 44.
      QueueRequest({0x31, 0x1E, static_cast<uint8_t>(FValue)});
      // The practice cursor until the scene controller's cursor time runs out.
      if (vr_Cursor) {
        vr_Cursor->LoadSlotFile(kPracticeCursor, "cursor\\cur29_02.ani");
        vr_Cursor->SetKind(kPracticeCursor);
        vr_Cursor->SetActionMode(true);
      }
      if (vr_SceneCtrl) vr_SceneCtrl->StartAction(vr_NowTime);
      break;
    case 1: {
      // Both settings are read here, before No below overwrites them with the saved ones.
      const uint8_t* assist = CompanionSetting(0);
      const uint8_t* active = CompanionSetting(1);
      QueueRequest({0x9B, 0x3F, assist ? *assist : uint8_t{0}, active ? *active : uint8_t{0}});
      break;
    }
    case 2:
      QueueRequest({0x31, 0x41, static_cast<uint8_t>(FValue)});
      break;
    default:
      break;
  }
  No();
}

void Tsivo_OkCancelForm::No() {
  if (FKind == 1) {
    // The settings on screen change only when the server confirms them.
    if (uint8_t* assist = CompanionSetting(0)) *assist = FSavedAssist;
    if (uint8_t* active = CompanionSetting(1)) *active = FSavedActive;
  }
  if (FKind == 2 && vr_SivoLaba) vr_SivoLaba->FShown = 1;
  CloseEventWindow(vr_SivoOkCancelForm, this);
}

void Tsivo_OkCancelForm::Draw() {
  // With a height of 240 the top band is 50 rows and the lower part starts at Top + 50, so the
  // visible card is 130 rows high and the buttons at 80 lie on it.
  Tvr_WidgetCanvas& c = WidgetCanvas();
  // The short card: the picture's top band and its bottom 80 rows.
  c.DrawPictureRect(Picture, Left, Top, Rect(0, 0, Width, Height - 190), true);
  c.DrawPictureRect(Picture, Left, Top + Height - 190, Rect(0, Height - 80, Width, Height), true);
  c.DrawText(0, Left + 26, Top + 25, 0, kTextColour, 0, 200, 20, QuestionLine(0), true);
  if (FKind == 1) c.DrawText(0, Left + 26, Top + 45, 0, kTextColour, 0, 200, 20, QuestionLine(1), true);
}

void Tsivo_OkCancelForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  if (FKind == 1)
    for (int32_t line = 0; line < 2; ++line)
      if (LineRect(line).Contains(Manager.FMouseX, Manager.FMouseY))
        WidgetCanvas().DrawText(0, Left + 26, Top + 25 + 20 * line, 0, 0x001F, 0x07E0, 200, 20, QuestionLine(line),
                                false);
  OpenEventWindowModal(this);
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void Tsivo_OkCancelForm::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  if (FKind != 1) return;
  for (int32_t line = 0; line < 2; ++line)
    if (LineRect(line).Contains(X, Y))
      if (uint8_t* setting = CompanionSetting(line)) *setting = *setting != 0 ? 0 : 1;
}

void AskCompanionSettings() {
  // An open question keeps its saved settings; saving again after a toggle would lose the values
  // No has to restore.
  if (vr_SivoOkCancelForm) return;
  Tsivo_OkCancelForm& form = EventWindowOnFirstUse(vr_SivoOkCancelForm);
  if (const uint8_t* assist = CompanionSetting(0)) form.FSavedAssist = *assist;
  if (const uint8_t* active = CompanionSetting(1)) form.FSavedActive = *active;
  form.Ask(1, 1, 0);
}
