/*
 * Animates a mail bird and turns a click into a mail list request or a blank letter.
 * SetMailWaiting picks the picture and, for waiting mail, restarts the flight; Draw then steps the
 * frame by the clock, and Paint claims the hover after drawing, once the landed frame is reached.
 * The drawing place and the click area both follow the second log's top while the bar shows it
 * over the log.
 */
#include "windows/control/bird_button.h"

#include "features/economy/mail/keld_edit_mail_form.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/note_form2.h"
#include "ui/now_time.h"
#include "ui/widget_canvas.h"
#include "windows/control/control_form.h"

Tvr_BirdButton::Tvr_BirdButton(Tvr_GrBasic* AParent) : Tvr_GrBasic(AParent) {
  Width = kFrameWidth;
  Height = kFrameHeight;
  Enabled = 1;
  auto& canvas = WidgetCanvas();
  FArrivePicture = canvas.PictureId("yu029");
  FLeavePicture = canvas.PictureId("yu030");
  FLetterPicture = canvas.PictureId("yu058");
  Picture = FArrivePicture;
}

void Tvr_BirdButton::SetMailWaiting(bool Waiting) {
  FMailWaiting = Waiting ? 1 : 0;
  if (Waiting) {
    FArriveTick = vr_NowTime;
    Picture = FArrivePicture;
    FMode = 1;
    FFrame = 0;
  } else {
    Picture = FLeavePicture;
  }
}

namespace {

// The second log's top while the bar shows it over the log (state 0).
bool BirdOverLog(int32_t& LogTop) {
  const Tvr_ControlForm* bar = vr_ControlForm;
  // LogTop is written only when the result is true; callers fall back to fixed coordinates
  // otherwise.
  if (!bar || bar->FSecondLogState != 0 || !vr_NoteForm2) return false;
  LogTop = vr_NoteForm2->Top;
  return true;
}

}  // namespace

TPoint Tvr_BirdButton::DrawOrigin() const {
  int32_t logTop = 0;
  return BirdOverLog(logTop) ? TPoint{668, logTop - 192} : TPoint{668, 408};
}

TRect Tvr_BirdButton::ClickRect() const {
  int32_t logTop = 0;
  // The click area stays 12 right of and 117 below the drawing corner either way: 525 - 408 and
  // 192 - 75 are both 117.
  const TPoint corner = BirdOverLog(logTop) ? TPoint{680, logTop - 75} : TPoint{680, 525};
  return Bounds(corner.X, corner.Y, 42, 23);
}

void Tvr_BirdButton::Draw() {
  if (FMode == 0) return;
  const uint32_t now = vr_NowTime;
  // The unsigned difference stays right when the tick wraps. A late draw still advances one frame
  // only, so the flight slows down and skips nothing.
  if (now - FFrameTick > kFrameMs) {
    FFrameTick = now;
    ++FFrame;
    if (FMailWindow != 1) {
      // Frame 11 steps to 12 and stays landed; later steps reach 13 and are pulled back to 12.
      if (FMode == 1 && FFrame > 11) FFrame = kLandedFrame;
      if (FMode == 2 && FFrame > 6) FFrame = 7;
    } else if (FFrame == 10) {
      // While the mail list is open the bird keeps fluttering.
      FFrame = 6;
    }
  }
  TRect src{FFrame * kFrameWidth, 0, FFrame * kFrameWidth + kFrameWidth, kFrameHeight};
  if (FFrame == kLandedFrame) {
    if (FNoUnread == 0) {
      Picture = FLetterPicture;
      // The letter picture is read from its left edge, not from column 12 * 132 = 1584 as the
      // arrival strip is.
      src = TRect{0, 0, kFrameWidth, kFrameHeight};
    } else {
      Picture = FArrivePicture;
    }
  }
  const TPoint at = DrawOrigin();
  WidgetCanvas().DrawPictureRect(Picture, at.X, at.Y, src, true);
}

void Tvr_BirdButton::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  // Only the landed bird takes clicks.
  if (FFrame == kLandedFrame && ClickRect().Contains(Manager.FMouseX, Manager.FMouseY)) ClaimHover(Manager);
}

void Tvr_BirdButton::LeftButtonDown(TShiftState, int32_t, int32_t) {
  // Either flag at 0 ends the click before mail is looked at, so the list request is blocked too.
  if (MayChatFlag == 0 || PublicChatFlag == 0) {
    if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("您已经被禁言了"), 0);
    return;
  }
  if (FMailWindow != 0) return;
  if (FMailWaiting) {
    if (vr_MsgSender) vr_MsgSender->SendCmd56();
    return;
  }
  TKeld_EditMailForm::OpenBlank();
}
