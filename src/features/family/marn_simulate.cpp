/*
 * Runs a paged question-and-answer guide read from a data file. LoadAndShow parses the pages and
 * lays out the first one; a clicked choice then leads to another page, or ends the guide and shows
 * that choice's text in a message window, whose OK button goes on to the command form. FPageIndex
 * names the current page and FHistory the path to it, ending in the same index. LayoutPage has to
 * run after each page change, because drawing, hover and clicks all rely on the choice positions
 * it stores.
 */
#include "features/family/marn_simulate.h"

#include "base/data_root.h"
#include "base/file_log.h"
#include "features/family/marn_my_faction.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/gbk_text.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "windows/control/command_form.h"

namespace {

using sect_windows::SectInside;
using sect_windows::SectText;

constexpr char kGuidePath[] = "dat\\Simulate.dat";
constexpr uint16_t kGuideWhite = 0xFFFF;
constexpr uint16_t kGuideYellow = 0xFFE0;
constexpr uint16_t kGuideBlue = 0x001F;
constexpr uint16_t kGuideDark = 0x0841;
// Bytes per line beside a label in the example pop-up: the 176-pixel column there holds 22 bytes
// of 8 pixels each.
constexpr int32_t kGuideExampleLine = 22;

struct TGuideButton {
  int32_t L, T;
  int32_t CaptionX;
  const char* Caption;
};
// Back, example and the trainee notes: plates of 88 x 24.
constexpr std::array<TGuideButton, 3> kGuideButtons = {
    {{200, 430, 220, "回上页"}, {295, 430, 323, "举例"}, {390, 430, 410, "见习生"}}};

// Rounds up for A of 0 or more and B above 0: 22 bytes at 22 per line give 1 line, 23 give 2, and
// 0 gives none.
int32_t GuideCeilDiv(int32_t A, int32_t B) {
  return (A + B - 1) / B;
}

bool OnGuideButton(const TMarn_Simulate& G, size_t B, int32_t X, int32_t Y) {
  const TGuideButton& b = kGuideButtons[B];
  return SectInside(X - G.Left, Y - G.Top, b.L, b.T, b.L + 88, b.T + 24);
}

}  // namespace

// -- The example pop-up -----------------------------------------------------------------------

TMarn_SimulatePop::TMarn_SimulatePop() {
  Visible = 0;
  SetBounds(330, 130, 254, 300);
  Picture = WidgetCanvas().PictureId("add007");
}

void TMarn_SimulatePop::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
  for (size_t i = 0; i < FParts.size(); ++i) {
    // Parts 1..3 carry a 6-byte label, part 4 a 10-byte one.
    const std::string& part = FParts[i];
    // The label is drawn blue and the rest dark beside it. At 8 pixels a byte, 6 bytes from x 12
    // end at 60 and 10 bytes at 92, which are the starts of the second column; both columns end at
    // x 236.
    const size_t label = vd::GbkCutPoint(part, i < 3 ? 6 : 10);
    const int32_t top = Top + FTops[i];
    SectText(Left + 12, top, 0, kGuideBlue, part.substr(0, label), 224);
    if (part.size() > label)
      SectText(Left + (i < 3 ? 60 : 92), top, 0, kGuideDark, part.substr(label), i < 3 ? 176 : 144);
  }
}

// -- The guide ----------------------------------------------------------------------------------

TMarn_Simulate::TMarn_Simulate() {
  Visible = 0;
  SetBounds(200, 30, 500, 479);
  Picture = WidgetCanvas().PictureId("sghost01");
  FPlatePicture = WidgetCanvas().PictureId("myteam06");
  FPop = new TMarn_SimulatePop();
  if (MenuHandler) MenuHandler->RegisterForm(FPop);
}

TMarn_Simulate::~TMarn_Simulate() {
  if (vr_Simulate == this) vr_Simulate = nullptr;
  // With a MenuHandler, Close has the pop-up freed through the queue and clears FPop; the delete
  // here serves a run without one.
  if (FPop && !MenuHandler) delete FPop;
}

std::vector<TGuidePage> TMarn_Simulate::ParsePages(const std::string& Bytes) {
  std::vector<TGuidePage> pages;
  if (Bytes.size() < 4) return pages;
  const TPayloadReader r(Bytes);
  const int32_t count = r.Int32At(0);
  if (count <= 0) return pages;
  // Counts complete records only. The smaller of this and the stated count is read, so a truncated
  // file yields its whole pages plus a log line, and a count that is too large cannot lead past
  // the end.
  const size_t whole = (Bytes.size() - 4) / TGuidePage::kSize;
  if (whole < static_cast<size_t>(count))
    WriteErrorLog(std::string("guide pages: ") + kGuidePath + " holds " + std::to_string(whole) + " of " +
                  std::to_string(count) + " pages");
  const size_t n = std::min(whole, static_cast<size_t>(count));
  const auto text = [](const std::string& Record, size_t Offset) {
    // The cast keeps lengths of 128 and more from turning negative. A length of 255 exactly fills
    // a 256-byte slot together with its length byte.
    const size_t length = static_cast<uint8_t>(Record[Offset]);
    return Record.substr(Offset + 1, length);
  };
  for (size_t p = 0; p < n; ++p) {
    const std::string record = Bytes.substr(4 + p * TGuidePage::kSize, TGuidePage::kSize);
    TGuidePage page;
    page.Text = text(record, 1);
    for (size_t c = 0; c < TGuidePage::kChoices; ++c) {
      // Choice texts sit in consecutive 256-byte slots: c = 0 at 257, c = 1 at 513. The target
      // bytes begin at 1537, right behind five such slots.
      page.Choices[c] = text(record, 257 + 256 * c);
      page.Targets[c] = static_cast<uint8_t>(record[1537 + c]);
    }
    page.Example = text(record, 1543);
    pages.push_back(std::move(page));
  }
  return pages;
}

void TMarn_Simulate::LoadPages() {
  FPages.clear();
  std::string bytes;
  // A file that cannot be read leaves FPages empty; the guide still opens, and the first click
  // closes it.
  if (!platform::ReadFile(DataRoot + kGuidePath, bytes)) {
    WriteInfoLog(std::string("guide pages: no ") + kGuidePath);
    return;
  }
  FPages = ParsePages(bytes);
}

void TMarn_Simulate::LoadAndShow() {
  LoadPages();
  FPageIndex = 0;
  // The first page is the bottom entry of the history, so going back ends there.
  FHistory.assign(1, 0);
  LayoutPage();
  sect_windows::TakeModality(this);
}

void TMarn_Simulate::LayoutPage() {
  // Cleared before the page check, so an invalid index leaves no choice shown and ChoiceAt finds
  // nothing.
  FChoiceShown.fill(false);
  FChoiceLines.fill(0);
  FChoiceTop.fill(0);
  if (FPageIndex < 0 || FPageIndex >= static_cast<int32_t>(FPages.size())) return;
  const TGuidePage& page = FPages[static_cast<size_t>(FPageIndex)];
  // Choices start below the page text, 20 pixels per line: a text of 3 lines puts the first choice
  // at 50 + 60 = 110. Lengths are counted in bytes, and an empty choice has 0 lines and takes no
  // height.
  int32_t top = 50 + 20 * GuideCeilDiv(static_cast<int32_t>(page.Text.size()), kCharsPerLine);
  for (size_t n = 0; n < TGuidePage::kChoices; ++n) {
    const int32_t length = static_cast<int32_t>(page.Choices[n].size());
    FChoiceTop[n] = static_cast<int16_t>(top);
    FChoiceShown[n] = length != 0;
    FChoiceLines[n] = GuideCeilDiv(length, kCharsPerLine);
    top += 20 * FChoiceLines[n];
  }
}

void TMarn_Simulate::SplitExample(const std::string& Text) {
  std::string rest = Text;
  for (size_t i = 0; i < 3; ++i) {
    const size_t at = rest.find('@');
    // Without a further '@' the remaining text is kept for the fourth part: "a@b" gives "a", two
    // empty parts and "b". Any '@' after the third stays in the fourth part.
    if (at == std::string::npos) {
      FPop->FParts[i].clear();
      continue;
    }
    FPop->FParts[i] = rest.substr(0, at);
    rest.erase(0, at + 1);
  }
  FPop->FParts[3] = rest;
  FPop->FTops[0] = 15;
  for (size_t i = 0; i < 3; ++i) {
    // Only the text behind the 6-byte label wraps, so it alone sets the height: a part of 50 bytes
    // leaves 44, makes 2 lines and puts the next part 40 pixels lower. An empty part adds nothing.
    const int32_t restLength = std::max<int32_t>(0, static_cast<int32_t>(FPop->FParts[i].size()) - 6);
    FPop->FTops[i + 1] = FPop->FTops[i] + 20 * GuideCeilDiv(restLength, kGuideExampleLine);
  }
}

int32_t TMarn_Simulate::ChoiceAt(int32_t X, int32_t Y) const {
  const int32_t x = X - Left, y = Y - Top;
  for (size_t n = 0; n < TGuidePage::kChoices; ++n)
    if (FChoiceShown[n] && SectInside(x, y, 17, FChoiceTop[n], 450, FChoiceTop[n] + 20 * FChoiceLines[n]))
      return static_cast<int32_t>(n);
  return -1;
}

void TMarn_Simulate::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  if (FPages.empty()) {
    // Nothing to read: the guide only closes (and leads nowhere).
    Close();
    return;
  }
  // Valid without a check: the list is not empty, and FPageIndex is either 0 or a target tested
  // against the page count.
  const TGuidePage& page = FPages[static_cast<size_t>(FPageIndex)];
  const int32_t hit = ChoiceAt(X, Y);
  if (hit >= 0) {
    const uint8_t target = page.Targets[static_cast<size_t>(hit)];
    // Targets count pages from 1, so 5 leads to index 4. 0 ends the guide, while 1 and numbers
    // beyond the last page change nothing.
    if (target >= 2 && target <= FPages.size()) {
      FPageIndex = target - 1;
      FHistory.push_back(FPageIndex);
      LayoutPage();
    } else if (target == 0) {
      FEnding = true;
      FEndText = page.Choices[static_cast<size_t>(hit)];
    }
  }
  if (OnGuideButton(*this, 0, X, Y)) {
    if (FHistory.size() > 1) {
      // The last entry is the current page, so it is dropped before the one before it is read:
      // from 0, 4, 2 the guide returns to index 4.
      FHistory.pop_back();
      FPageIndex = FHistory.back();
    } else {
      FPageIndex = 0;
    }
    LayoutPage();
  } else if (OnGuideButton(*this, 1, X, Y)) {
    SplitExample(FPages[static_cast<size_t>(FPageIndex)].Example);
    FPop->PopupAt(0, 0);
  } else if (FEnding) {
    // Copied first because Close gives this window up, and no member is used after it. The branch
    // runs in the same click that chose the ending, since FEnding was set just above.
    const std::string text = FEndText;
    Close();
    if (vr_MarnMessageForm || !MenuHandler) return;
    vr_MarnMessageForm = new TMarn_MessageForm();
    MenuHandler->RegisterForm(vr_MarnMessageForm);
    vr_MarnMessageForm->SetText(text);
  }
}

void TMarn_Simulate::Close() {
  // Guards against a second Close, which would drop the window twice.
  if (FClosed) return;
  FClosed = true;
  FHistory.clear();
  if (vr_Simulate == this) vr_Simulate = nullptr;
  if (MenuHandler && FPop) {
    // The pop-up may still be open over the guide, so it is closed and hidden before it is
    // unregistered and queued for freeing.
    if (MenuHandler->FOpenPopup == FPop) MenuHandler->OpenPopup(nullptr);
    MenuHandler->SetFormVisible(FPop, false);
    MenuHandler->UnregisterForm(FPop);
    MenuHandler->QueueFree(FPop);
    FPop = nullptr;
  }
  sect_windows::DropWindow(this);
}

void TMarn_Simulate::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPictureRect(Picture, Left, Top, TRect{0, 0, 500, 360}, true);
  // The background is stretched by reusing rows: 360 rows from the top, then rows 260-379 again
  // below them, 479 in all, which is the window's height.
  canvas.DrawPictureRect(Picture, Left, Top + 360, TRect{0, 260, 500, 379}, true);
  for (const TGuideButton& b : kGuideButtons) {
    canvas.DrawPictureRect(FPlatePicture, Left + b.L, Top + b.T, TRect{0, 0, 88, 24}, true);
    SectText(Left + b.CaptionX, Top + b.T + 5, 0, kGuideWhite, platform::Utf8ToGbk(b.Caption), 144);
  }
  if (FPageIndex < 0 || FPageIndex >= static_cast<int32_t>(FPages.size())) return;
  const TGuidePage& page = FPages[static_cast<size_t>(FPageIndex)];
  SectText(Left + 30, Top + 23, 0, kGuideYellow, page.Text, 450);
  for (size_t n = 0; n < TGuidePage::kChoices; ++n) {
    if (!FChoiceShown[n]) continue;
    SectText(Left + 17, Top + FChoiceTop[n], 0, kGuideWhite, std::to_string(n + 1) + ".", 16);
    SectText(Left + 33, Top + FChoiceTop[n], 0, kGuideWhite, page.Choices[n], 450);
  }
}

void TMarn_Simulate::Paint(Tvr_MenuHandler& Manager) {
  PaintWindow(Manager);
  if (!Visible || !MouseInRect(Manager)) return;
  const int32_t mx = Manager.FMouseX, my = Manager.FMouseY;
  for (size_t b = 0; b < kGuideButtons.size(); ++b)
    if (OnGuideButton(*this, b, mx, my))
      WidgetCanvas().DrawPictureRect(FPlatePicture, Left + kGuideButtons[b].L, Top + kGuideButtons[b].T,
                                     TRect{89, 0, 177, 24}, true);
  const int32_t hit = ChoiceAt(mx, my);
  // A hit implies a valid page, since LayoutPage marks choices as shown only for one; that is why
  // FPages is indexed here without a check.
  if (hit >= 0)
    SectText(Left + 33, Top + FChoiceTop[static_cast<size_t>(hit)], 0x07E0, 0xF800,
             FPages[static_cast<size_t>(FPageIndex)].Choices[static_cast<size_t>(hit)], 450);
  // The third plate works by hovering alone: its notes appear while the mouse is on it, and
  // LeftButtonDown has no branch for it.
  if (OnGuideButton(*this, 2, mx, my)) {
    static const std::array<std::pair<int32_t, const char*>, 5> notes = {
        {{290, "※附注"},
         {310, "【门派见习生】"},
         {330, "权利：使用门频、看门派状况、捐款。"},
         {350, "可学武功：师父的基本功及部分自创武功，不能跟门派中其他的人互学。"},
         {390, "门派见习生可自行使用指令正式入派或维持门派见习生的身份或自由脱离，不受处罚。"}}};
    for (const auto& [y, text] : notes)
      SectText(Left + 20, Top + y, kGuideBlue, kGuideWhite, platform::Utf8ToGbk(text), 450);
  }
}

// -- The closing message ------------------------------------------------------------------------

TMarn_MessageForm::TMarn_MessageForm() {
  Visible = 0;
  SetBounds(300, 100, 254, 240);
  Picture = WidgetCanvas().PictureId("add002");
  FOkButton = MakeChild<Tvr_Button>(this);
  FOkButton->Picture = WidgetCanvas().PictureId("yes001");
  FOkButton->SetBounds(100, 198, 48, 20);
  FOkButton->OnClick = [this] { OkClick(); };
}

TMarn_MessageForm::~TMarn_MessageForm() {
  if (vr_MarnMessageForm == this) vr_MarnMessageForm = nullptr;
}

void TMarn_MessageForm::SetText(const std::string& Text) {
  FText = Text;
  sect_windows::TakeModality(this);
}

void TMarn_MessageForm::OkClick() {
  if (FClosed) return;
  FClosed = true;
  // The global is cleared before the window is dropped, and the follow-up opens last, when this
  // message no longer counts as open.
  if (vr_MarnMessageForm == this) vr_MarnMessageForm = nullptr;
  sect_windows::DropWindow(this);
  if (vr_CommandForm) vr_CommandForm->OpenGuideFollowUp();
}

void TMarn_MessageForm::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
  SectText(Left + 17, Top + 20, 0, kGuideDark, FText, 220);
}
