/*
 * Shows a window of topic captions and, over it, a full-screen help picture for the chosen topic.
 * ShowingPage separates the two states: while it is false a left click picks Topic, and while it
 * is true either mouse button goes to PageClick. The OK button runs ShowPage, LoadPage turns Topic
 * and Page into PagePicture, and Paint draws that picture after the window itself. OpenNewInfoForm
 * creates and registers the window once and reuses it afterwards.
 */
#include "ui/new_info_form.h"

#include <array>

#include "platform/code_page.h"
#include "platform/text_format.h"
#include "resources/plain_pic.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"

Tvr_NewInfoForm* vr_NewInfoForm = nullptr;

namespace {

constexpr uint16_t kHoverFore = 0x001F;
constexpr uint16_t kHoverBack = 0x07E0;
constexpr uint16_t kChosenColour = 0xF800;
constexpr uint16_t kTextColour = 0x0841;

const std::array<std::string, Tvr_NewInfoForm::kTopicCount>& Captions() {
  static const std::array<std::string, Tvr_NewInfoForm::kTopicCount> captions{
      GBK("注意事项"), GBK("新手说明"), GBK("门派介绍"), GBK("武功介面"), GBK("装备介面"),
      GBK("指令介面"), GBK("系统介面"), GBK("学习武功"), GBK("生活技能"), GBK("安全交易"),
      GBK("商店买卖"), GBK("物品拍卖"), GBK("组织说明"),
  };
  return captions;
}

}  // namespace

Tvr_NewInfoForm::Tvr_NewInfoForm() {
  LoadFrame3();
  SetBorder(8);
  SetBounds(290, 180, 238, 210);
  Picture = WidgetCanvas().PictureId("add005");
  OkButton = MakeChild<Tvr_Button>(this);
  OkButton->Picture = WidgetCanvas().PictureId("yes001");
  OkButton->SetBounds(50, 165, 48, 20);
  OkButton->OnClick = [this] { ShowPage(); };
  CloseButton = MakeChild<Tvr_ModalButton>(this);
  CloseButton->Picture = WidgetCanvas().PictureId("yes002");
  CloseButton->SetBounds(135, 165, 48, 20);
}

const std::string& Tvr_NewInfoForm::TopicCaption(int32_t T) {
  // The function returns a reference, so the empty answer needs a string that outlives the call.
  static const std::string none;
  if (T < 0 || T >= kTopicCount) return none;
  return Captions()[static_cast<size_t>(T)];
}

// Captions fill two columns row by row. Topic 5 gives x 130, y 65; topic 12 stands alone in the
// last row and ends at y 161, just above the buttons at 165.
TRect Tvr_NewInfoForm::TopicRect(int32_t T) {
  const int32_t x = 30 + 100 * (T % 2);
  const int32_t y = 25 + 20 * (T / 2);
  return TRect{x, y, x + 64, y + 16};
}

std::string Tvr_NewInfoForm::PageName(int32_t Topic, int32_t Page, bool Simplified) {
  std::string name;
  // Numbers in the name are one-based: topic 2, page 1 gives "n003_2" and topic 12 gives "n013_1".
  // Page counts for the sect topic alone.
  if (Topic < 9)
    name = vd::Format("n00%d_%d", Topic + 1, Topic == kSectTopic ? Page + 1 : 1);
  else
    name = vd::Format("n0%d_1", Topic + 1);
  // The beginner's page lies under a name of its own.
  if (name == "n002_1") name = "n201";
  // Added after the renaming, so the beginner's page becomes "n201s" too.
  if (Simplified) name += 's';
  return name;
}

void Tvr_NewInfoForm::ShowPage() {
  ShowingPage = true;
  LoadPage();
}

void Tvr_NewInfoForm::LoadPage() {
  PagePicture = WidgetCanvas().InfoPictureId(PageName(Topic, Page, IsSimplifiedChinese(false)));
}

int32_t Tvr_NewInfoForm::TopicAt(int32_t X, int32_t Y) const {
  const int32_t x = X - Left, y = Y - Top;
  for (int32_t t = 0; t < kTopicCount; ++t)
    if (TopicRect(t).Contains(x, y)) return t;
  return -1;
}

void Tvr_NewInfoForm::PageClick() {
  // Pages 0 and 1 step on; page 2 falls through and closes. Page goes back to 0 so that the next
  // showing starts at the first page.
  if (Topic == kSectTopic && Page < kSectPages - 1) {
    ++Page;
    LoadPage();
    return;
  }
  Page = 0;
  ShowingPage = false;
  if (Topic != kGuideTopic) return;
  // The last page leads on to the guide pages: the help window closes.
  if (MenuHandler) MenuHandler->QueueHide(this);
  // OpenGuide may be unset, and calling an empty std::function throws.
  if (OpenGuide) OpenGuide();
}

void Tvr_NewInfoForm::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  if (ShowingPage) {
    PageClick();
    return;
  }
  const int32_t t = TopicAt(X, Y);
  if (t >= 0) Topic = t;
}

void Tvr_NewInfoForm::RightButtonDown(TShiftState, int32_t, int32_t) {
  if (ShowingPage) PageClick();
}

void Tvr_NewInfoForm::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  if (ShowingPage) return;
  // Without a menu handler there is no mouse position, and -1 matches no topic.
  const int32_t hover = MenuHandler ? TopicAt(MenuHandler->FMouseX, MenuHandler->FMouseY) : -1;
  for (int32_t t = 0; t < kTopicCount; ++t) {
    const TRect r = TopicRect(t);
    const int32_t x = Left + r.Left, y = Top + r.Top;
    // Hover is tested first, so the chosen topic loses its own colour while the mouse is on it.
    if (t == hover)
      canvas.DrawText(0, x, y, 0, kHoverFore, kHoverBack, 128, 18, TopicCaption(t), false);
    else
      canvas.DrawText(0, x, y, 0, t == Topic ? kChosenColour : kTextColour, 0, 128, 18, TopicCaption(t), true);
  }
}

void Tvr_NewInfoForm::Paint(Tvr_MenuHandler& Manager) {
  PaintWindow(Manager);
  // ShowingPage alone is not enough: a hidden window must not claim the mouse or cover the screen.
  if (!Visible || !ShowingPage) return;
  // The page covers everything; no control below it may take the mouse.
  ClaimHover(Manager);
  WidgetCanvas().DrawInfoScreen(PagePicture);
}

void OpenNewInfoForm() {
  if (!MenuHandler) return;
  if (!vr_NewInfoForm) {
    vr_NewInfoForm = new Tvr_NewInfoForm();
    MenuHandler->RegisterForm(vr_NewInfoForm);
  }
  MenuHandler->SetFocus(vr_NewInfoForm->OkButton);
}
