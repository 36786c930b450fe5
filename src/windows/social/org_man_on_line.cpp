/*
 * Parses a packed list of members, shows it in pages and turns a click on a row into a choice of
 * talk partner. ShowMembers fills three parallel vectors, in which one index means one member, and
 * resets the paging state. The page buttons move FFirstRow and FLastRow, and drawing, hover and
 * clicks all work from that inclusive range. Screen rows count from 1, because row 0 is the
 * heading line, so row j shows entry FFirstRow + j - 1. A successful click passes through
 * CloseClick, which empties the vectors and gives up the modality.
 */
#include "windows/social/org_man_on_line.h"

#include "base/file_log.h"
#include "features/sea/ctrl_boat.h"
#include "platform/code_page.h"
#include "resources/plain_pic.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "ui/widget_colours.h"
#include "windows/control/control_form.h"
#include "windows/social/org_window_kit.h"
#include "world/own/role.h"
#include "world/people/player_manager.h"

namespace org_man_on_line_detail {
constexpr uint16_t kHeader = widget_colour::kYellow;
constexpr uint16_t kRow = widget_colour::kWhite;
constexpr uint16_t kRowLit = 0x07E0;
}  // namespace org_man_on_line_detail

Tvr_OrgManOnLine::Tvr_OrgManOnLine() {
  SetBounds(230, 65, 469, 370);
  SetBorder(0);
  Picture = WidgetCanvas().PictureId(IsSimplifiedChinese(false) ? "add025s" : "org031");
  FPrevButton = MakeChild<Tvr_Button>(this);
  FPrevButton->Picture = WidgetCanvas().PictureId("org032");
  FPrevButton->SetBounds(200, 300, 36, 20);
  FPrevButton->OnClick = [this] { PrevPageClick(); };
  FNextButton = MakeChild<Tvr_Button>(this);
  FNextButton->Picture = WidgetCanvas().PictureId("org033");
  FNextButton->SetBounds(240, 300, 36, 20);
  FNextButton->OnClick = [this] { NextPageClick(); };
  FCloseButton = MakeChild<Tvr_CloseButton>(this);
  FCloseButton->Picture = WidgetCanvas().PictureId("cls002");
  FCloseButton->SetBounds(425, 28, 16, 16);
  FCloseButton->KeepsWindow = 1;
  FCloseButton->OnClick = [this] { CloseClick(); };
}

// The global is cleared only if it still names this window, so destroying an old list cannot drop
// the pointer to a newer one.
Tvr_OrgManOnLine::~Tvr_OrgManOnLine() {
  if (vr_OrgManOnLine == this) vr_OrgManOnLine = nullptr;
}

// Everything is parsed into local vectors first; the fields are replaced only after the last
// record has passed, so a bad payload leaves the shown list as it was.
bool Tvr_OrgManOnLine::ShowMembers(const std::string& Payload) {
  std::vector<std::string> names, posts, titles;
  for (size_t pos = 0; pos < Payload.size();) {
    // A record takes 3 + name length + title length bytes: a 4-byte name with a 6-byte title takes
    // 13. The test for the fixed part must come first, since the second half of the condition
    // reads the title's length byte.
    const size_t nameLength = static_cast<unsigned char>(Payload[pos]);
    // Name, post byte and the title's length byte must be there, then the title.
    if (Payload.size() - pos < nameLength + 3 ||
        static_cast<unsigned char>(Payload[pos + nameLength + 2]) > Payload.size() - pos - nameLength - 3) {
      WriteErrorLog("organisation members online refused: a member runs past the end of the message");
      return false;
    }
    names.push_back(Payload.substr(pos + 1, nameLength));
    posts.push_back(std::to_string(static_cast<unsigned char>(Payload[pos + 1 + nameLength])));
    const size_t titleLength = static_cast<unsigned char>(Payload[pos + 2 + nameLength]);
    titles.push_back(Payload.substr(pos + 3 + nameLength, titleLength));
    pos += 3 + nameLength + titleLength;
  }
  FNames = std::move(names);
  FPosts = std::move(posts);
  FTitles = std::move(titles);
  const int32_t count = Count();
  FFirstRow = 0;
  // With no members this gives -1, below FFirstRow, so the loops over the rows do not run.
  FLastRow = static_cast<int16_t>(count < kPageRows ? count - 1 : kPageRows - 1);
  // Rounds up: 20 members give 20 / 9 = 2 full pages and one more for the remaining 2, so 3.
  FPageCount = static_cast<int16_t>(count / kPageRows + (count % kPageRows != 0 ? 1 : 0));
  FPage = 0;
  if (MenuHandler) {
    MenuHandler->SetFocus(this);
    MenuHandler->SetModal(true, this);
  }
  FPrevShown = false;
  FNextShown = count > kPageRows;
  return true;
}

void Tvr_OrgManOnLine::SetLastRow() {
  const int32_t count = Count();
  // FLastRow is inclusive. With 20 members the third page starts at entry 18, only 2 remain, and
  // the last row is 19; the first page ends at 0 + 9 - 1 = 8.
  FLastRow = static_cast<int16_t>(count - FFirstRow < kPageRows ? count - 1 : FFirstRow + kPageRows - 1);
}

void Tvr_OrgManOnLine::PrevPageClick() {
  if (FPage <= 0) return;
  --FPage;
  FFirstRow = static_cast<int16_t>(FPage * kPageRows);
  // Having moved back, there is at least one later page, so the next button is offered without a
  // test.
  FNextShown = true;
  FPrevShown = FPage != 0;
  SetLastRow();
}

void Tvr_OrgManOnLine::NextPageClick() {
  if (FPage + 1 >= FPageCount) return;
  ++FPage;
  FPrevShown = true;
  // FPage counts from 0, so the last page is the one where FPage + 1 equals FPageCount.
  FNextShown = FPage + 1 != FPageCount;
  FFirstRow = static_cast<int16_t>(FPage * kPageRows);
  SetLastRow();
}

void Tvr_OrgManOnLine::CloseClick() {
  FNames.clear();
  FPosts.clear();
  FTitles.clear();
  if (MenuHandler) MenuHandler->SetModal(false, this);
  org_windows::CloseOrgWindow(this);
  if (vr_OrgManOnLine == this) vr_OrgManOnLine = nullptr;
}

TRect Tvr_OrgManOnLine::RowBox(int32_t J) const {
  // Row 1 starts at Top + 105, one 20-pixel step below the headings. A box is 16 pixels high,
  // which leaves a gap of 4 between rows.
  return Rect(Left + 60, Top + 85 + 20 * J, Left + 400, Top + 101 + 20 * J);
}

void Tvr_OrgManOnLine::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  const int32_t rows = FLastRow - FFirstRow + 1;
  for (int32_t j = 1; j <= rows; ++j) {
    if (!RowBox(j).Contains(X, Y)) continue;
    const int32_t entry = FFirstRow + j - 1;
    // Checked again before FNames is indexed, so a row range that disagrees with the vectors
    // cannot read past their end.
    if (entry < 0 || entry >= Count()) return;
    if (!vr_PlayerManager) return;
    const Tvr_Player* player =
        vr_PlayerManager->PlayerAt(vr_PlayerManager->IndexOfName(FNames[static_cast<size_t>(entry)]));
    // A member the table no longer holds, or the own character: the list stays.
    if (!player || (vr_Role1 && player->FId == vr_Role1->FMyId)) return;
    // A visible boat control takes the talk target before the control form does. With neither
    // visible no target is set, but the list still closes.
    if (vr_CtrlBoat && vr_CtrlBoat->Visible)
      vr_CtrlBoat->SetTalkTarget(player->FId);
    else if (vr_ControlForm && vr_ControlForm->Visible)
      vr_ControlForm->SetTalkTarget(player->FId);
    CloseClick();
    return;
  }
}

void Tvr_OrgManOnLine::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  canvas.DrawText(0, Left + 125, Top + 85, 0, org_man_on_line_detail::kHeader, 0, 114, 20, GBK("姓名"), true);
  canvas.DrawText(0, Left + 220, Top + 85, 0, org_man_on_line_detail::kHeader, 0, 32, 20, GBK("位阶"), true);
  canvas.DrawText(0, Left + 315, Top + 85, 0, org_man_on_line_detail::kHeader, 0, 80, 20, GBK("封号"), true);
  // Entry walks the vectors while j walks the screen rows from 1, the same pairing that
  // LeftButtonDown uses.
  for (int32_t entry = FFirstRow, j = 1; entry <= FLastRow && entry < Count(); ++entry, ++j) {
    const auto e = static_cast<size_t>(entry);
    const int32_t y = Top + 85 + 20 * j;
    canvas.DrawText(0, Left + 60, y, 0, org_man_on_line_detail::kRow, 0, 144, 20, FNames[e], true);
    canvas.DrawText(0, Left + 236, y, 0, org_man_on_line_detail::kRow, 0, 16, 20, FPosts[e], true);
    canvas.DrawText(0, Left + 270, y, 0, org_man_on_line_detail::kRow, 0, 80, 20, FTitles[e], true);
  }
}

void Tvr_OrgManOnLine::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  const int32_t rows = FLastRow - FFirstRow + 1;
  // Draw has already painted the rows in white; the row under the mouse is drawn again in the lit
  // colour at the same coordinates. The positions and widths here must match those in Draw, or the
  // two texts would not cover each other.
  for (int32_t j = 1; j <= rows; ++j) {
    const int32_t entry = FFirstRow + j - 1;
    if (entry < 0 || entry >= Count() || !RowBox(j).Contains(Manager.FMouseX, Manager.FMouseY)) continue;
    const auto e = static_cast<size_t>(entry);
    const int32_t y = Top + 85 + 20 * j;
    canvas.DrawText(0, Left + 60, y, 0, org_man_on_line_detail::kRowLit, 0, 144, 20, FNames[e], true);
    canvas.DrawText(0, Left + 236, y, 0, org_man_on_line_detail::kRowLit, 0, 16, 20, FPosts[e], true);
    canvas.DrawText(0, Left + 270, y, 0, org_man_on_line_detail::kRowLit, 0, 80, 20, FTitles[e], true);
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
  // Set from the flags on each paint and before the base class paints, so a page change takes
  // effect with the next frame.
  FPrevButton->Visible = FPrevShown ? 1 : 0;
  FNextButton->Visible = FNextShown ? 1 : 0;
  Tvr_Form::Paint(Manager);
}
