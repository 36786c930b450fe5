/*
 * Plays a short two-picture box animation on the clock and then sends a single request. The
 * constructor stamps the start time and looks up the pictures, Open stores the kind and makes the
 * window modal, and Paint compares the elapsed time to decide between painting and Finish.
 */
#include "features/events/sivo_show_bmp.h"

#include <string>

#include "features/events/event_window_kit.h"
#include "net/commute.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/widget_canvas.h"

TSivo_ShowBmp::TSivo_ShowBmp() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  SetBounds(120, 10, 680, 520);
  SetBorder(8);
  // The clock starts here and not in Open, so a delay between the two shortens the time the closed
  // box is seen.
  FCreateTime = vr_NowTime;
  FClosedBox = canvas.PictureId("trbox01");
  FOpenBox = canvas.PictureId("trbox02");
  FBoxStrip = canvas.PictureId("m10_016");
}

TSivo_ShowBmp::~TSivo_ShowBmp() {
  if (vr_SivoShowBmp == this) vr_SivoShowBmp = nullptr;
}

std::string TSivo_ShowBmp::OpenRequest(uint8_t Kind) {
  static constexpr char kSubCodes[] = {0x7F, static_cast<char>(0x99), static_cast<char>(0x83), static_cast<char>(0xB1)};
  // A kind of 4 or more gives an empty text, which Finish takes as nothing to send.
  return Kind < 4 ? std::string{0x31, kSubCodes[Kind]} : std::string();
}

void TSivo_ShowBmp::Open(uint8_t Kind) {
  FBoxKind = Kind;
  SetVisible(true);
  OpenEventWindowModal(this);
}

void TSivo_ShowBmp::Finish() {
  const std::string request = OpenRequest(FBoxKind);
  if (vr_Commute && !request.empty()) vr_Commute->QueueMessage(request);
  // Finished from its own Paint: freed once the frame's painting is over.
  CloseEventWindow(vr_SivoShowBmp, this);
}

void TSivo_ShowBmp::Draw() {
  if (FBoxKind > 3) return;
  Tvr_WidgetCanvas& c = WidgetCanvas();
  const bool open = vr_NowTime - FCreateTime > kOpenAfterMs;
  const int32_t x = Left + 220, y = Top + 200;
  // Kinds 1 and 3 cut their half out of one strip, kinds 0 and 2 use two whole pictures.
  if (FBoxKind == 1 || FBoxKind == 3)
    c.DrawPictureRect(FBoxStrip, x, y, open ? Rect(166, 0, 332, 139) : Rect(0, 0, 166, 139), true);
  else
    c.DrawPicture(open ? FOpenBox : FClosedBox, x, y, true);
}

void TSivo_ShowBmp::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  // Finish runs once: it hides the window, so no later Paint reaches here.
  if (vr_NowTime - FCreateTime > kFinishAfterMs) return Finish();
  PaintWindow(Manager);
}
