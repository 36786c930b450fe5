/*
 * Provides one window class whose mode, fixed at construction, makes it a quiz band, a page of
 * eight items or one of two inner-pill pages. OpenNew replaces the current window, after which the
 * caller fills it with the method for that mode. Texts are kept as labels with precomputed layout,
 * which Draw prints on top of the mode's pictures. The pill pages decode the record held by the
 * stage controller whenever they need it, and their buttons only send requests and never change
 * that record. Paint drives the quiz countdown and closes the window when it runs out.
 */
#include "features/economy/pages/pell_normal_form.h"

#include <algorithm>

#include "app/stage_ctrl.h"
#include "data/item_table.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "ui/close_button.h"
#include "ui/markup_text.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "ui/ok_cancel_form.h"
#include "ui/pell_item_image.h"
#include "ui/text_input_form.h"
#include "ui/widget_canvas.h"
#include "world/own/role.h"

namespace normal_form_detail {

// Fields of the inner-pill record.
constexpr size_t kPillElement = 4, kPillLevel = 5, kPillEffect = 7, kPillValue = 8, kPillGathered = 12,
                 kPillGrade = 17;
// Levels count in hundredths of the level shown, so 1000 appears as level 10 and 0%.
constexpr int32_t kLevelCap = 1000;
constexpr int32_t kValueCap = 5000000;
constexpr uint16_t kFixingBead = 37534, kBodhiBead = 37535;

void PageNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// Tail starts with a byte naming the request: 3 adds level, 4 adds value, 5 gathers, 6 releases
// and 8 strengthens with a bead.
void SendPill(const std::string& Tail) {
  if (vr_Commute) vr_Commute->QueueMessage(std::string{0x31, static_cast<char>(0xAF)} + Tail);
}

// Low byte first: 37534 is 0x929E and becomes 9E 92.
std::string PillWord(uint16_t V) { return std::string{static_cast<char>(V & 0xFF), static_cast<char>(V >> 8)}; }

struct TPill {
  uint8_t Element = 0;
  uint16_t Level = 0;
  uint8_t Effect = 0;
  uint32_t Value = 0;
  uint8_t Gathered = 0;
  uint8_t Grade = 0;
};

// Decodes a copy of the record, with its numbers stored low byte first. Without a stage controller
// all fields are 0, which the pages show as a pill with no element.
TPill ReadPill() {
  TPill p;
  if (!vr_StageCtrl) return p;
  const auto& r = vr_StageCtrl->FInnerPill;
  p.Element = r[kPillElement];
  p.Level = static_cast<uint16_t>(r[kPillLevel] | r[kPillLevel + 1] << 8);
  p.Effect = r[kPillEffect];
  // Each byte is widened to unsigned 32 bits before the shift, so a high top byte does not run
  // into the sign bit of an int.
  p.Value = uint32_t{r[kPillValue]} | uint32_t{r[kPillValue + 1]} << 8 | uint32_t{r[kPillValue + 2]} << 16 |
            uint32_t{r[kPillValue + 3]} << 24;
  p.Gathered = r[kPillGathered];
  p.Grade = r[kPillGrade];
  return p;
}

void PageFocus(Tvr_Form* Form) {
  if (MenuHandler) {
    MenuHandler->SetFocus(Form);
    MenuHandler->SetModal(true, Form);
  } else {
    Form->SetVisible(true);
  }
}

// Item pages of the statue NPCs.
constexpr std::array<std::array<uint16_t, 8>, 3> kStatueItemPages = {{
    {34727, 34667, 34847, 34487, 34461, 34547, 34607, 34787},
    {34744, 34684, 34864, 34504, 34462, 34564, 34624, 34804},
    {34766, 34706, 34886, 34526, 34463, 34586, 34646, 34826},
}};
// Place k belongs to item k of whichever page is shown, so these places and the item pages must
// keep the same length and order.
constexpr std::array<std::pair<int32_t, int32_t>, 8> kStatueItemPlaces = {
    {{322, 129}, {371, 132}, {379, 220}, {325, 249}, {327, 188}, {399, 177}, {398, 260}, {392, 300}}};

}  // namespace normal_form_detail

using namespace normal_form_detail;

TPell_NormalForm::TPell_NormalForm(int32_t Mode) : FMode(Mode) {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  Visible = 0;
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->Picture = c.PictureId("cls002");
  FCloseButton->KeepsWindow = 1;
  // CloseWindow is static and acts on vr_PellNormalForm, so the handler needs no pointer to this
  // form.
  FCloseButton->OnClick = [] { CloseWindow(); };
  switch (Mode) {
    case 1:
      SetBounds(160, 20, 480, 133);
      FBackground = c.PictureId("add009");
      // The quiz band has no close button to click, as its countdown closes it.
      FCloseButton->Visible = 0;
      break;
    case 2:
      SetBounds(150, 30, 523, 458);
      FBackground = c.PictureId("frm004");
      FCloseButton->SetBounds(432, 70, 16, 16);
      for (int32_t j = 1; j <= 4; ++j) FTabPictures.push_back(c.PictureId("tab00" + std::to_string(j)));
      for (const auto& [x, y] : kStatueItemPlaces) {
        TPell_ItemImage* icon = MakeChild<TPell_ItemImage>(this);
        icon->SetBounds(x, y, 36, 36);
        FIcons.push_back(icon);
      }
      break;
    // Both pill pages are built here. Mode 4 is larger and adds the two strengthening buttons and
    // the row of grade pips.
    case 3:
    case 4: {
      const bool extended = Mode == 4;
      if (extended) {
        SetBounds(149, 150, 450, 300);
        FBackground = c.PictureId("Back002");
        FCloseButton->SetBounds(427, 6, 16, 16);
        FPipPicture = c.PictureId("Suit002");
      } else {
        SetBounds(199, 190, 401, 260);
        FBackground = c.PictureId("Back001");
        FCloseButton->SetBounds(379, 6, 16, 16);
      }
      static constexpr std::array<const char*, 6> kHints = {"修炼内丹等级",   "存蓄内丹值",     "聚集内劲效果",
                                                            "卸除内劲效果",   "使用定性珠强化", "使用菩提珠强化"};
      static constexpr std::array<const char*, 6> kPictures = {"Btn201", "Btn202", "Btn203",
                                                               "Btn204", "Btn209", "Btn210"};
      static constexpr std::array<std::pair<int32_t, int32_t>, 4> kPlaces3 = {{{16, 205}, {113, 205}, {210, 205}, {307, 205}}};
      static constexpr std::array<std::pair<int32_t, int32_t>, 6> kPlaces4 = {
          {{50, 210}, {186, 210}, {323, 210}, {323, 250}, {50, 250}, {186, 250}}};
      const int32_t count = extended ? 6 : 4;
      for (int32_t k = 0; k < count; ++k) {
        const auto [x, y] = extended ? kPlaces4[static_cast<size_t>(k)] : kPlaces3[static_cast<size_t>(k)];
        auto* b = MakeChild<TMarn_CartButton>(this);
        b->Picture = c.PictureId(kPictures[static_cast<size_t>(k)]);
        b->SetBounds(x, y, 77, 29);
        // Ids 1 to 6 are the cases of ButtonClick and mean the same in both modes. Mode 3 creates
        // only the first four.
        b->Id = k + 1;
        b->ShowHint = 1;
        // The hints are UTF-8 literals, while the other texts of the page are GBK, so they are
        // converted here.
        b->SetHint(platform::Utf8ToGbk(kHints[static_cast<size_t>(k)]));
        b->OnCardClick = [this](int32_t Id) { ButtonClick(Id); };
        FButtons.push_back(b);
      }
      TPell_ItemImage* icon = MakeChild<TPell_ItemImage>(this);
      icon->SetBounds(59, 99, 36, 36);
      // As the only icon of these modes it is FIcons[0], which FillPillLines sets to the item for
      // the element.
      FIcons.push_back(icon);
      break;
    }
    default:
      break;
  }
}

TPell_NormalForm::~TPell_NormalForm() {
  // A form freed late from the queue may find a newer one in the global pointer, which it must
  // leave alone.
  if (vr_PellNormalForm == this) vr_PellNormalForm = nullptr;
}

TPell_NormalForm& TPell_NormalForm::OpenNew(int32_t Mode) {
  // Only one such window exists at a time, so a reference from an earlier OpenNew must not be used
  // after this call.
  CloseWindow();
  vr_PellNormalForm = new TPell_NormalForm(Mode);
  if (MenuHandler) MenuHandler->RegisterForm(vr_PellNormalForm);
  return *vr_PellNormalForm;
}

void TPell_NormalForm::CloseWindow() {
  TPell_NormalForm* form = vr_PellNormalForm;
  if (!form) return;
  // The global is cleared before the free, so nobody can reach the form through it while it waits
  // in the queue. Without a handler the form is deleted at once, which is why its own methods
  // return right after calling CloseWindow.
  vr_PellNormalForm = nullptr;
  form->Visible = 0;
  if (MenuHandler) {
    MenuHandler->SetModal(false, form);
    MenuHandler->UnregisterForm(form);
    MenuHandler->QueueFree(form);
  } else {
    delete form;
  }
}

void TPell_NormalForm::SetLabel(TLabel& Label, const std::string& Text, int32_t X, int32_t Y, int32_t Width,
                                int32_t LineHeight, uint16_t Colour, int32_t FontKind) {
  Label.Text = Text;
  Label.X = X;
  Label.Y = Y;
  Label.Width = Width;
  Label.LineHeight = LineHeight;
  Label.Colour = Colour;
  Label.FontKind = FontKind;
  // Width of one byte of text. A two-byte GBK character therefore counts as 24 or 16.
  const int32_t cell = FontKind != 0 ? 12 : 8;
  // Estimates the wrapped lines: 40 bytes in the large font over a width of 456 give 480 / 456 + 1
  // = 2. A text that fits exactly also counts one line more, and a width of 0 skips the division.
  Label.Lines = Width > 0 ? static_cast<int32_t>(Text.size()) * cell / Width + 1 : 1;
  // Extra shrinks as lines are added: two large lines give 12, one small line gives 16.
  // DrawPageLabel adds it to the wrap width for large fonts and to the line height for small text
  // of several lines.
  Label.Extra = FontKind != 0 ? 36 - 12 * Label.Lines : 24 - 8 * Label.Lines;
}

void TPell_NormalForm::ShowQuestion(const std::string& Text) {
  if (FMode == 1) {
    SetLabel(FTextLabel, "Q:" + Text, 12, 32, 456, 30, 0x0841, 1);
    SetLabel(FCountLabel, {}, 400, 66, 64, 16, 0xF800, 1);
    SetCountdown(5);
    if (MenuHandler)
      MenuHandler->SetFocus(this);
    else
      SetVisible(true);
    FCloseButton->Visible = 0;
    return;
  }
  // The other modes take no question text. They are only brought to the front as modal windows.
  PageFocus(this);
}

void TPell_NormalForm::SetCountdown(int32_t Seconds) {
  // Paint may subtract more seconds than are left, so the count stops at 0. Each call also
  // restarts the step from the current time.
  FSeconds = std::max(Seconds, 0);
  FStepTick = vr_NowTime;
  FCountLabel.Text = GBK("倒数") + std::to_string(FSeconds);
  FCounting = true;
}

int32_t TPell_NormalForm::QuestionPoints(int32_t N) {
  if (N >= 1 && N <= 10) return 20;
  if (N >= 11 && N <= 20) return 40;
  if (N >= 21 && N <= 25) return 60;
  static constexpr std::array<int32_t, 5> kLate = {100, 120, 140, 160, 200};
  // Question 26 reads index 0 and gives 100, question 30 gives 200. Numbers outside 1 to 30 score
  // 0, for which ShowQuestionNumber leaves the points text empty.
  if (N >= 26 && N <= 30) return kLate[static_cast<size_t>(N - 26)];
  return 0;
}

void TPell_NormalForm::ShowQuestionNumber(uint16_t Number, bool Double) {
  const std::string number = GBK("第") + std::to_string(Number) + GBK("题");
  SetLabel(FNumberLabel, number, 15, -2, 128, 20, 31, 0);
  if (Double) {
    FDoubleShown = true;
    // Placed right after the number at 8 pixels a byte: question 12 takes 6 bytes, so this label
    // starts at 65.
    SetLabel(FDoubleLabel, GBK("(奖励加倍)"), 8 * static_cast<int32_t>(number.size()) + 17, -2, 128, 24, 0xFC00, 0);
  }
  const int32_t p = QuestionPoints(Number);
  const std::string points = p == 0 ? std::string()
                                    : GBK("名声") + ":" + std::to_string(p) + " " + GBK("江湖历练") + ":" +
                                          std::to_string(p);
  // Aligned to end at 470: for 20 points the text is 19 bytes long and starts at 470 - 152 = 318.
  SetLabel(FPointsLabel, points, 470 - 8 * static_cast<int32_t>(points.size()), -2, 256, 20, 31, 0);
  FPointsShown = true;
}

void TPell_NormalForm::ShowItemPage(int32_t Page) {
  // Only mode 2 creates eight icons, so calls in the other modes end here.
  if (Page < 1 || Page > 3 || FIcons.size() < 8) return;
  const auto& ids = kStatueItemPages[static_cast<size_t>(Page - 1)];
  for (size_t k = 0; k < ids.size(); ++k) {
    const Item3Record* record = FindItemRecord(ids[k]);
    // An id missing from the item table resets the icon, so that it does not keep the item of the
    // page shown before.
    if (record)
      FIcons[k]->SetItem(ids[k], 0, record->FullDurability, 0, 0);
    else
      FIcons[k]->SetItem(0, 0, 0, 0, 0);
  }
}

void TPell_NormalForm::SetInfoText(const std::string& Text, uint16_t Colour, int32_t FontKind, int32_t Y, int32_t X) {
  FTextLabel.Text = Text;
  FTextLabel.Colour = Colour;
  FTextLabel.X = X;
  FTextLabel.Y = Y;
  // X must be set before this call, because the width is worked out from it.
  SetInfoFont(FontKind);
}

void TPell_NormalForm::SetInfoFont(int32_t FontKind) {
  FTextLabel.FontKind = FontKind;
  TFontCell cell;
  FontCellSize(FontKind, cell);
  FTextLabel.LineHeight = cell.Height;
  // The text may run from its own X as far as the close button.
  FTextLabel.Width = FCloseButton->Left - FTextLabel.X;
}

void TPell_NormalForm::SetInfoSpacing(int32_t N) { FTextLabel.Extra = N; }

// -- Inner pill ----------------------------------------------------------------------------------

void TPell_NormalForm::FillPillLines(bool Extended) {
  static constexpr std::array<const char*, 6> kElements = {"无", "金", "木", "土", "水", "火"};
  static constexpr std::array<int32_t, 13> kGradeA = {0, 10, 20, 30, 40, 50, 70, 90, 110, 130, 170, 210, 250};
  const TPill p = ReadPill();
  const std::string element = p.Element < kElements.size() ? platform::Utf8ToGbk(kElements[p.Element]) : std::string();
  std::vector<std::string> texts = {
      GBK("内丹属性:") + element,
      GBK("内丹等级:") + std::to_string(p.Level / 100) + GBK("级") + std::to_string(p.Level % 100) + "%",
      GBK("内丹效果:") + GBK("增加攻击威力") + std::to_string(p.Effect) + "%"};
  // Grades above 12 are read as 12, which keeps the index inside kGradeA.
  const size_t grade = std::min<size_t>(p.Grade, 12);
  if (Extended) {
    // The bonus goes by bands: grade 4 shows none, 5 to 8 show 6%, 9 to 11 show 12% and 12 shows
    // 18%.
    const char* b = grade <= 4 ? "" : grade <= 8 ? "(+6%)" : grade <= 11 ? "(+12%)" : "(+18%)";
    texts.push_back(GBK("增加攻") + std::to_string(kGradeA[grade]));
    texts.push_back(GBK("内丹值:") + std::to_string(p.Value));
    texts.push_back(b);
  } else {
    texts.push_back(GBK("内丹值:") + std::to_string(p.Value));
  }
  // The lines are rebuilt from nothing, so the page can be filled again after the record changes.
  FInfoLines.clear();
  for (size_t i = 0; i < texts.size(); ++i) {
    TLabel line;
    const int32_t y = Extended ? 43 + 27 * static_cast<int32_t>(i) : 55 + 30 * static_cast<int32_t>(i);
    SetLabel(line, texts[i], 164, y, 8 * static_cast<int32_t>(texts[i].size()), 18, 0xFFFF, 0);
    FInfoLines.push_back(line);
  }
  if (Extended) {
    FInfoLines[3].X = 236;
    FInfoLines[3].Colour = 0xFFE0;
    FInfoLines[5].X = 164 + 8 * static_cast<int32_t>(FInfoLines[2].Text.size());
    FInfoLines[5].Y = 97;
    FInfoLines[5].Colour = 0xFFE0;
    FPipsShown = true;
  }
  if (!FIcons.empty()) {
    // Elements 1 to 5 map to items 37309 to 37313. Any other value empties the icon.
    if (p.Element >= 1 && p.Element <= 5)
      FIcons[0]->SetItem(static_cast<uint16_t>(37308 + p.Element), 0, 0, 0, 0);
    else
      FIcons[0]->SetItem(0, 0, 0, 0, 0);
  }
}

void TPell_NormalForm::FillPillPage3() { FillPillLines(false); }
void TPell_NormalForm::FillPillPage4() { FillPillLines(true); }

void TPell_NormalForm::ButtonClick(int32_t Id) {
  if (FMode != 3 && FMode != 4) return;
  const TPill p = ReadPill();
  switch (Id) {
    case 1: {
      if (p.Level >= kLevelCap) return PageNotice(GBK("等级已达上限"));
      if (!vr_Role1 || vr_Role1->FLorePoints == 0) return PageNotice(GBK("学识点数不足"));
      if (vr_TextInputForm)
        vr_TextInputForm->AskNumber(GBK("请输入要修炼的学识点数"), 0, [](bool Ok, int32_t A) {
          if (!Ok) return;
          // The pill is read again because the answer comes later, when the level may differ from
          // the one checked before asking.
          const TPill now = ReadPill();
          if (vr_Role1 && A > vr_Role1->FLorePoints) return PageNotice(GBK("学识点数不足"));
          // Cuts the amount to what still fits: at level 950 an input of 80 becomes 50. The sum is
          // done in 64 bits so that a huge input cannot overflow.
          if (int64_t{now.Level} + A > kLevelCap) A = kLevelCap - now.Level;
          // Negative amounts are dropped without a notice.
          if (A >= 0) SendPill(std::string(1, 0x03) + PillWord(static_cast<uint16_t>(A)));
        });
      return;
    }
    case 2: {
      if (p.Value >= static_cast<uint32_t>(kValueCap)) return PageNotice(GBK("内丹值已满"));
      if (!vr_Role1 || vr_Role1->FStudyPoints == 0) return PageNotice(GBK("学点不足"));
      if (vr_TextInputForm)
        vr_TextInputForm->AskNumber(GBK("请输入要转换的学点数"), 0, [](bool Ok, int32_t A) {
          if (!Ok) return;
          const TPill now = ReadPill();
          if (vr_Role1 && A > vr_Role1->FStudyPoints) return PageNotice(GBK("学点不足"));
          // The same cut for the value: at 4999990 an input of 50 becomes 10.
          if (static_cast<int64_t>(now.Value) + A > kValueCap) A = kValueCap - static_cast<int32_t>(now.Value);
          if (A >= 0) SendPill(std::string(1, 0x04) + PillWord(static_cast<uint16_t>(A)));
        });
      return;
    }
    case 3:
      // The request goes out only if the pill is not gathered yet, but the window closes in either
      // case. Case 4 mirrors this for releasing.
      if (p.Gathered == 0) SendPill(std::string(1, 0x05));
      CloseWindow();
      return;
    case 4:
      if (p.Gathered == 1) SendPill(std::string(1, 0x06));
      CloseWindow();
      return;
    case 5:
    case 6: {
      const uint16_t bead = Id == 5 ? kFixingBead : kBodhiBead;
      // Strengthening needs a released pill, a grade below 12 and at least one bead of the chosen
      // kind, checked in that order so that the first failure is the one reported.
      if (p.Gathered != 0) return PageNotice(GBK("卸劲状态下才可强化"));
      if (p.Grade >= 12) return PageNotice(GBK("已达最大上限"));
      if (!vr_Role1 || vr_Role1->CountItemEntries(bead) == 0)
        return PageNotice(Id == 5 ? GBK("无足够定性珠") : GBK("无足够菩提珠"));
      if (vr_ConfirmForm)
        vr_ConfirmForm->Confirm(Id, Id == 5 ? GBK("是否要用定性珠强化") : GBK("是否要用菩提珠精化"),
                                [bead](bool Ok, int32_t) {
                                  // The lambda holds only the bead id, so it does not depend on
                                  // this window still existing when the answer comes.
                                  if (Ok) SendPill(std::string(1, 0x08) + PillWord(bead));
                                });
      return;
    }
    default:
      return;
  }
}

// -- Screen --------------------------------------------------------------------------------------

namespace normal_form_detail {

void DrawPageLabel(const Tvr_Form& Form, const TPell_NormalForm::TLabel& L) {
  if (L.Text.empty()) return;
  const bool large = L.FontKind != 0;
  // Here Extra from SetLabel takes effect: large text wraps at a wider limit, small text gets
  // taller lines only when it has more than one. A wrap width below 8 is raised to 8 in the call.
  const int32_t wrap = large ? L.Width + L.Extra : L.Width;
  const int32_t lineHeight = large ? L.LineHeight : L.LineHeight + (L.Lines > 1 ? L.Extra : 0);
  WidgetCanvas().DrawText(large ? 2 : 0, Form.Left + L.X, Form.Top + L.Y, 0, L.Colour, 0, std::max(wrap, 8),
                          lineHeight, L.Text, true);
}

}  // namespace normal_form_detail

void TPell_NormalForm::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  switch (FMode) {
    case 0:
      c.DrawPicture(Picture, Left, Top, true);
      break;
    case 1:
      // A picture 194 wide is laid out as three overlapping slices to fill the 480 of the band:
      // they cover 0 to 194, 174 to 348 and 300 to 480.
      c.DrawPictureRect(FBackground, Left, Top, TRect{0, 0, 194, 139}, true);
      c.DrawPictureRect(FBackground, Left + 174, Top, TRect{20, 0, 194, 139}, true);
      c.DrawPictureRect(FBackground, Left + Width - 180, Top, TRect{14, 0, 194, 139}, true);
      break;
    default:
      c.DrawPicture(FBackground, Left, Top, true);
      break;
  }
  // Only mode 2 has tab pictures. They are 56 wide but 50 apart, so each overlaps the one before
  // by 6.
  for (size_t j = 0; j < FTabPictures.size(); ++j)
    c.DrawPictureRect(FTabPictures[j], Left + 78 + 50 * static_cast<int32_t>(j), Top + 139, TRect{0, 0, 56, 20}, true);
  if (FMode == 4 && FPipsShown) {
    // The grade is read from the record on each draw, so the pips follow a change without the page
    // being filled again.
    const uint8_t grade = vr_StageCtrl ? vr_StageCtrl->FInnerPill[kPillGrade] : 0;
    for (int32_t i = 1; i <= 12; ++i) {
      // The left cell is a pip not reached, the right one a pip reached: grade 3 draws pips 1 to 3
      // from the right cell and the other nine from the left.
      const TRect src = grade < i ? TRect{0, 0, 19, 20} : TRect{19, 0, 38, 20};
      c.DrawPictureRect(FPipPicture, Left + 39 + 32 * (i - 1), Top + 185, src, true);
    }
  }
  DrawPageLabel(*this, FNumberLabel);
  DrawPageLabel(*this, FTextLabel);
  DrawPageLabel(*this, FCountLabel);
  if (FDoubleShown) DrawPageLabel(*this, FDoubleLabel);
  if (FPointsShown) DrawPageLabel(*this, FPointsLabel);
  for (const TLabel& line : FInfoLines) DrawPageLabel(*this, line);
}

void TPell_NormalForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  if (FCounting) {
    if (FSeconds == 0) {
      CloseWindow();
      // The form may already be deleted at this point, so nothing of it may be touched after
      // closing.
      return;
    }
    const uint32_t elapsed = vr_NowTime - FStepTick;
    // Whole seconds are taken off: after 2300 ms a count of 5 becomes 3, and the odd 300 ms are
    // lost as SetCountdown stamps the time anew. A count reaching 0 is still painted, and the next
    // Paint closes the window.
    if (elapsed > 1000) SetCountdown(FSeconds - static_cast<int32_t>(elapsed / 1000));
  }
  PaintWindow(Manager);
}
