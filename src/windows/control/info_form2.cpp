/*
 * Lays out every label of the four pages once, in the constructor; afterwards only captions and
 * visibility change. Refresh copies the values of vr_Role1 into the captions, while NextPage and
 * PrevPage move FPage between 0 and FLastPage. These three end in ShowPage, which shows the labels
 * filed in FPageWidgets under FPage and hides the others, so a label must be filed under its page
 * when it is made. Paint draws the background, portrait and body picture before the children,
 * which puts the labels on top.
 */
#include "windows/control/info_form2.h"

#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "windows/control/character_windows.h"
#include "windows/control/info_sheet_layout.h"
#include "windows/control/info_form.h"
#include "world/own/role.h"

namespace {

// PageLabel files the new label in FPageWidgets[Page], so ShowPage switches it from then on. Page
// is used directly as an array index and must be 0..3.
Tvr_FixedLabel* MerchantLabel(Tvr_InfoForm2* Form, int32_t Page, int32_t X, int32_t Y, int32_t W,
                              const std::string& Caption = {}, uint16_t Colour = info_sheet::kValueColour,
                              uint8_t Align = 0) {
  return info_sheet::PageLabel(Form, Page, X, Y, W, Caption, Colour, Align);
}

Tvr_FixedLabel* MerchantTitle(Tvr_InfoForm2* Form, int32_t Page, int32_t X, int32_t Y, int32_t W,
                              const std::string& Text) {
  return MerchantLabel(Form, Page, X, Y, W, Text, info_sheet::kTitleColour);
}

}  // namespace

Tvr_InfoForm2::Tvr_InfoForm2() {
  SetBounds(150, 30, 523, 458);
  Visible = 0;
  auto& canvas = WidgetCanvas();
  FBackground = canvas.PictureId("inf007");
  const char* bodies[4] = {"inf001", "inf002", "inf003", "inf008"};
  const char* markers[4] = {"inf004", "inf005", "inf006", "inf009"};
  // A body picture and its marker strip share an index, because DrawSheetBase picks both with one
  // number. Reordering one list without the other would pair the wrong pictures.
  for (size_t i = 0; i < 4; ++i) {
    FBodyPics[i] = canvas.PictureId(bodies[i]);
    FMarkerPics[i] = canvas.PictureId(markers[i]);
  }
  FWanderer.Speed = 0.004f;
  FWanderer.Start();
  FPrevButton = MakeChild<Tvr_Button>(this);
  FPrevButton->SetBounds(267, 95, 36, 20);
  FPrevButton->Picture = canvas.PictureId("arr201");
  FPrevButton->OnClick = [this] { PrevPage(); };
  FNextButton = MakeChild<Tvr_Button>(this);
  FNextButton->SetBounds(340, 95, 36, 20);
  FNextButton->Picture = canvas.PictureId("arr202");
  FNextButton->OnClick = [this] { NextPage(); };
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->SetBounds(432, 70, 16, 16);
  FCloseButton->Picture = canvas.PictureId("cls002");
  FCloseButton->OnClick = [this] { CloseClick(); };

  // Creates the labels that Refresh hands to FillIdentity, so it has to run before the first
  // Refresh.
  info_sheet::BuildIdentityPage(this);
  // Page 1.
  struct TRow {
    const std::string* Title;
    int32_t TX, TY, TW, VX, VW;
    uint8_t Align;
  };
  // The row order is the index order of FPage1, and Refresh relies on it: 0..10 are plain role
  // values, 11..13 the organisation lines, 14 and 15 are set one by one. A row inserted here
  // shifts those indices.
  const TRow rows[16] = {
      {&GBK("饱食度"), 217, 136, 48, 277, 32, 0},    {&GBK("饮水度"), 217, 153, 48, 277, 32, 0},
      {&GBK("金钱"), 217, 170, 32, 267, 80, 0},      {&GBK("臂力"), 217, 187, 32, 267, 80, 0},
      {&GBK("胆识"), 217, 204, 32, 267, 80, 0},      {&GBK("悟性"), 217, 221, 32, 267, 80, 0},
      {&GBK("福缘"), 217, 238, 32, 267, 80, 0},      {&GBK("定力"), 300, 187, 32, 340, 72, 1},
      {&GBK("机敏"), 300, 204, 32, 340, 72, 1},      {&GBK("根骨"), 300, 221, 32, 340, 72, 1},
      {&GBK("名声"), 300, 238, 32, 340, 72, 2},      {&GBK("组织"), 217, 256, 64, 287, 128, 0},
      {&GBK("组织位阶"), 217, 273, 64, 287, 128, 0}, {&GBK("组织头衔"), 217, 290, 64, 287, 128, 0},
      {&GBK("江湖历练"), 217, 307, 64, 287, 128, 0}, {&GBK("娱乐币"), 217, 324, 64, 287, 128, 0},
  };
  for (size_t i = 0; i < 16; ++i) {
    const TRow& r = rows[i];
    // The title never changes, so only the value label beside it is kept. Both use TY and stay on
    // one line.
    MerchantTitle(this, 1, r.TX, r.TY, r.TW, *r.Title);
    FPage1[i] = MerchantLabel(this, 1, r.VX, r.TY, r.VW, {}, info_sheet::kValueColour, r.Align);
  }
  // Page 2: the training points, and eight places that stay empty.
  MerchantTitle(this, 2, 217, 136, 64, GBK("修练点数"));
  FTrainingPoints = MerchantLabel(this, 2, 320, 136, 80);
  for (int32_t i = 1; i <= 8; ++i) {
    MerchantLabel(this, 2, 217, 136 + 17 * i, 64, {}, info_sheet::kTitleColour);
    MerchantLabel(this, 2, 320, 136 + 17 * i, 80);
  }
  // Page 3: the trade skills and the status line.
  MerchantTitle(this, 3, 297, 136, 32, GBK("等级"));
  MerchantTitle(this, 3, 363, 136, 48, GBK("熟练度"));
  const std::string* names[3] = {&GBK("交易之道"), &GBK("经商之道"), &GBK("炼金术")};
  for (int32_t r = 0; r < 3; ++r) {
    const int32_t y = 153 + 17 * r;
    MerchantLabel(this, 3, 217, y, 64, *names[r]);
    // Column 0 is the level and column 1 the proficiency, in the same row order as the trade table
    // in Refresh.
    FTradeRows[static_cast<size_t>(r)][0] = MerchantLabel(this, 3, 293, y, 32, {}, info_sheet::kValueColour, 2);
    FTradeRows[static_cast<size_t>(r)][1] = MerchantLabel(this, 3, 335, y, 88, {}, info_sheet::kValueColour, 2);
  }
  MerchantTitle(this, 3, 217, 204, 208, GBK("-----------状态-----------"));
  FStatusLine = MerchantLabel(this, 3, 217, 323, 224, {}, info_sheet::kTitleColour);
}

// Without a role the value labels keep their last captions, but the status list comes back empty
// and the status line is cleared.
void Tvr_InfoForm2::Refresh() {
  info_sheet::FillIdentity(FName, FSex, FBirthday, FNickname, FGauges);
  info_sheet::FillOrganisation(FPage1[11], FPage1[12], FPage1[13]);
  if (vr_Role1) {
    const Tvr_Role& r = *vr_Role1;
    const int64_t values[11] = {r.FSatiety, r.FThirst,    r.FMoney,   r.FStrength,     r.FCourage, r.FWit,
                                r.FFortune, r.FComposure, r.FAgility, r.FConstitution, r.FFame};
    for (size_t i = 0; i < 11; ++i) FPage1[i]->SetCaption(std::to_string(values[i]));
    FPage1[14]->SetCaption(std::to_string(r.FWorldExp));
    FPage1[15]->SetCaption(std::to_string(r.FPlayCoins));
    FTrainingPoints->SetCaption(std::to_string(r.FExchangePoints));
    const int64_t trade[3][2] = {
        {r.FTradingLevel, r.FTradingExp}, {r.FStallSkillLevel, r.FStallSkillExp}, {r.FAlchemyLevel, r.FAlchemyExp}};
    for (size_t i = 0; i < 3; ++i) {
      FTradeRows[i][0]->SetCaption(std::to_string(trade[i][0]));
      FTradeRows[i][1]->SetCaption(std::to_string(trade[i][1]));
    }
  }
  // False leaves out the ids 101 and 102, so the empty texts passed to StatusText below are never
  // asked for.
  FStatusIds = info_sheet::StatusIds(false, {}, {});
  FLastPage = 3;
  // One line: each entry in turn is written into it, so the last one stays.
  FStatusLine->SetCaption({});
  for (int32_t id : FStatusIds) FStatusLine->SetCaption(info_sheet::StatusText(id, {}, {}));
  ShowPage();
}

void Tvr_InfoForm2::SetVisible(bool Value) {
  // The base call goes first: ShowPage reads Visible and must have the last word on which children
  // show.
  Tvr_Form::SetVisible(Value);
  if (Value) ShowPage();
}

void Tvr_InfoForm2::ShowPage() {
  if (FPage < 0 || FPage >= kPages) return;
  const bool shown = Visible != 0;
  // A hidden form hides the labels of the current page too, so a Refresh while it is closed makes
  // nothing appear.
  for (int32_t p = 0; p < kPages; ++p)
    for (Tvr_GrBasic* w : FPageWidgets[static_cast<size_t>(p)]) w->SetVisible(shown && p == FPage);
  FPrevButton->SetVisible(shown && FPage != 0);
  FNextButton->SetVisible(shown && FPage != FLastPage);
}

void Tvr_InfoForm2::NextPage() {
  // Stops at the end instead of wrapping: from page 3 the next would be 4, which is cut back to 3.
  FPage = FPage + 1 > FLastPage ? FLastPage : FPage + 1;
  ShowPage();
}

void Tvr_InfoForm2::PrevPage() {
  FPage = FPage - 1 < 0 ? 0 : FPage - 1;
  ShowPage();
}

void Tvr_InfoForm2::Draw() {
  info_sheet::DrawSheetBase(*this, FBackground, FBodyPics, FMarkerPics, FWanderer);
}

void Tvr_InfoForm2::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  // The opacity test wants a position inside the picture, hence the form's corner is subtracted
  // from the mouse position. Over a transparent part the form claims nothing.
  if (WidgetCanvas().IsOpaqueAt(FBackground, Manager.FMouseX - Left, Manager.FMouseY - Top)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void Tvr_InfoForm2::CloseClick() {
  character_windows::CancelBattleTargeting();
}
