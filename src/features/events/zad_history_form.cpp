/*
 * Shows battle results in three modes: 0 a ranking, 1 a search by server and name, 2 records
 * received as raw bytes. ShowRanking and ShowRecords follow the same order: clear the lists, set
 * the mode and its layout, fill the rows, set FItemCount, then UpdateShownRows. The scrolling code
 * works on FItemCount, which counts servers in mode 1 and rows otherwise. In mode 1 the rows are
 * never listed; SearchClick looks through them and leaves an index in FSearchResult for Draw.
 */
#include "features/events/zad_history_form.h"

#include <algorithm>

#include "app/stage_ctrl.h"
#include "base/message_sink.h"
#include "features/events/event_window_kit.h"
#include "features/events/zad_tables.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "resources/plain_pic.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/scroll_bar.h"
#include "ui/widget_canvas.h"
#include "windows/items/choice_npc_services.h"

namespace zad_history_detail {

constexpr int32_t kHistFont16 = 0, kHistFont24 = 2;
constexpr uint16_t kHistBlue = 0x001F, kHistHead = 0x0540, kHistRed = 0xF800, kHistDark = 0x0841;
constexpr uint16_t kHistYellow = 0xFFE0;
constexpr int32_t kNameEditorBytes = 16;

std::string HistCutPrefix(const std::string& Prefix) {
  std::string cut;
  Tvr_StageCtrl::CutNamePrefix(Prefix, cut);
  return cut;
}

TSivo_ZADHistoryForm::TRow HistRowOf(const ZADRankRecord& R) {
  TSivo_ZADHistoryForm::TRow row;
  row.Server = HistCutPrefix(R.FNamePrefix.str());
  // Text joins server and name for display in modes 0 and 2. ShowRanking builds its mode 1 rows
  // without this helper, because the search compares Text with the bare name.
  row.Text = row.Server + "  " + R.FName.str();
  row.Wins = R.FWins;
  row.Losses = R.FLosses;
  row.Rank = R.FRank;
  return row;
}

}  // namespace zad_history_detail

using namespace zad_history_detail;

TSivo_ZADHistoryForm::TSivo_ZADHistoryForm() {
  SetBounds(280, 80, 300, 400);
  SetBorder(8);
  Visible = 1;
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.PictureId("ash004");
  FSearchPicture = canvas.PictureId("sghost03");
  FUpButton = AddEventButton(this, "scr007", 300, 72, 12, 12, [this] {
    // The scroll methods change only the top row, so the buttons have to move the thumb
    // themselves.
    ScrollUp();
    PlaceThumb();
  });
  FDownButton = AddEventButton(this, "scr008", 300, 350, 12, 12, [this] {
    ScrollDown();
    PlaceThumb();
  });
  FCloseButton = AddEventCloseButton(this, 300, 6, [this] { CloseWindow(); });
  FSearchButton = AddEventButton(this, IsSimplifiedChinese(false) ? "clrball7" : "clrball6", 120, 160, 70, 30,
                                 [this] { SearchClick(); });
  FThumb = MakeChild<Tvr_ScrollButton>(this);
  FThumb->Picture = canvas.PictureId("cser_2");
  FThumb->Axis = 1;
  FThumb->SetBounds(298, kThumbMin, 15, 27);
  FThumb->SetMinPos(kThumbMin);
  // Only a starting value: SetModeLayout sets the end of the travel again at each fill.
  FThumb->SetMaxPos(320);
  FThumb->OnMove = [this] { ThumbMoved(); };
  FThumb->OnRelease = [this] { PlaceThumb(); };
  FNameEditor = MakeChild<Tvr_Editor>(this);
  FNameEditor->SetBounds(40, 116, 150, 32);
  FNameEditor->SetMaxLength(kNameEditorBytes);
  FNameEditor->SetFontColor(0xFFE0);
  FNameEditor->SetBackColor(0);
}

TSivo_ZADHistoryForm::~TSivo_ZADHistoryForm() {
  if (vr_ZADHistoryForm == this) vr_ZADHistoryForm = nullptr;
}

void TSivo_ZADHistoryForm::ClearLists() {
  FRows.clear();
  FServers.clear();
  FItemCount = 0;
  FSelectedServer = -1;
  // -2 means no search made, -1 searched but not found, and 0 or more is an index into FRows. Draw
  // shows nothing for -2.
  FSearchResult = -2;
}

void TSivo_ZADHistoryForm::UpdateShownRows() {
  const int32_t most = PageRows();
  // ClearLists leaves FTopRow alone, so after a refill with fewer items the old top row is pulled
  // back here. The inner max keeps the upper bound from going negative for a short list.
  FTopRow = std::clamp(FTopRow, 0, std::max(0, FItemCount - most));
  FShownRows = FTopRow + most > FItemCount ? FItemCount - FTopRow : most;
  if (MenuHandler) MenuHandler->SetFocus(this);
}

// A refill may change the mode: the whole layout of the new mode is set, so
// that nothing of the last mode's layout stays behind (mode 1 has the search
// box and a shorter bar; modes 0 and 2 the long bar and no search box).
void TSivo_ZADHistoryForm::SetModeLayout() {
  const bool search = FMode == 1;
  // ThumbMax and PageRows are asked without an argument, so FMode must be set before this method
  // is called.
  FThumb->SetMaxPos(ThumbMax());
  FDownButton->SetBounds(300, search ? 230 : 350, 12, 12);
  if (search) {
    FSearchButton->SetBounds(120, 160, 70, 30);
    FNameEditor->SetBounds(40, 116, 150, 32);
  } else {
    // Modes 0 and 2 keep both controls as children and only shrink them to an empty box, so that
    // mode 1 can bring them back.
    FSearchButton->SetBounds(0, 0, 0, 0);
    FNameEditor->SetBounds(0, 0, 0, 0);
  }
}

void TSivo_ZADHistoryForm::ShowRanking(int32_t Mode, int32_t Limit) {
  ClearLists();
  FMode = Mode;
  SetModeLayout();
  if (Mode == 1) {
    // The search takes in the whole table; Limit applies only to the ranking below.
    for (const ZADRankRecord& r : ZADRankTable) {
      if (!r.InUse()) continue;
      TRow row;
      row.Text = r.FName.str();
      row.Server = HistCutPrefix(r.FNamePrefix.str());
      row.Wins = r.FWins;
      row.Losses = r.FLosses;
      row.Rank = r.FRank;
      FRows.push_back(std::move(row));
    }
    LoadServerList();
    if (MenuHandler) MenuHandler->SetFocus(FNameEditor);
    // The list on the screen is that of the servers, so they are counted here and not the rows.
    FItemCount = static_cast<int32_t>(FServers.size());
  } else {
    for (const ZADRankRecord& r : ZADRankTable) {
      // Limit counts rows taken, not table entries read, so unused entries do not use it up. A
      // limit of 0 or less gives an empty list.
      if (static_cast<int32_t>(FRows.size()) >= Limit) break;
      if (!r.InUse()) continue;
      TRow row = HistRowOf(r);
      // The rank is the place in this list and replaces the record's own: the third record in use
      // shows 3 even when unused entries lie before it.
      row.Rank = static_cast<int32_t>(FRows.size()) + 1;
      FRows.push_back(std::move(row));
    }
    FItemCount = static_cast<int32_t>(FRows.size());
  }
  UpdateShownRows();
}

void TSivo_ZADHistoryForm::ShowRecords(int32_t Count, const std::string& Data) {
  ClearLists();
  FMode = 2;
  SetModeLayout();
  for (int32_t i = 0; i < Count; ++i) {
    const size_t at = static_cast<size_t>(i) * ZADRankRecord::kSize;
    // Count comes with the data but is not relied on: when it promises more than Data holds,
    // reading ends at the last whole record.
    if (at + ZADRankRecord::kSize > Data.size()) break;
    const ZADRankRecord r = ZADRankRecord::Read(std::string_view(Data).substr(at, ZADRankRecord::kSize));
    FRows.push_back(HistRowOf(r));
  }
  FItemCount = static_cast<int32_t>(FRows.size());
  UpdateShownRows();
}

void TSivo_ZADHistoryForm::CloseWindow() {
  ClearLists();
  // Modality is ended only when this window holds it, so that another window's is left alone.
  if (MenuHandler && MenuHandler->FModalForm == this) MenuHandler->SetModal(false, this);
  CloseEventWindow(vr_ZADHistoryForm, this);
}

void TSivo_ZADHistoryForm::LoadServerList() {
  for (const auto& [name, address] : ReadServerList(SIZE_MAX)) {
    if (name.empty()) continue;
    // Unnamed entries are skipped and long names are cut on a character boundary. SearchClick
    // later compares these cut names with the servers of the rows.
    FServers.push_back(name.substr(0, vd::GbkCutPoint(name, kServerNameBytes)));
  }
}

void TSivo_ZADHistoryForm::SearchClick() {
  // Reset before the checks, so a refused search also removes the result of the one before.
  FSearchResult = -2;
  if (FSelectedServer < 0 || FSelectedServer >= static_cast<int32_t>(FServers.size())) {
    vd::RaiseNotice(GBK("请选择伺服器"), 0);
    return;
  }
  const std::string name = FNameEditor->Text;
  if (name.empty()) {
    vd::RaiseNotice(GBK("请输入正确名称"), 0);
    return;
  }
  FSearchResult = -1;
  const std::string& server = FServers[static_cast<size_t>(FSelectedServer)];
  for (size_t i = 0; i < FRows.size(); ++i)
    if (FRows[i].Text == name && FRows[i].Server == server) {
      FSearchResult = static_cast<int32_t>(i);
      break;
    }
  // The result stays on show, but the inputs are emptied: the next search needs a server and a
  // name again.
  FSelectedServer = -1;
  FNameEditor->Clear();
}

void TSivo_ZADHistoryForm::ScrollUp() {
  if (FTopRow >= 1) --FTopRow;
}

void TSivo_ZADHistoryForm::ScrollDown() {
  // FShownRows needs no update here: the top row stops at the last full page, so the number of
  // visible rows does not change.
  if (FTopRow < FItemCount - PageRows()) ++FTopRow;
}

void TSivo_ZADHistoryForm::ThumbMoved() {
  const int32_t n = PageRows();
  // A list that fits on one page has nothing to scroll, and its top row stays put.
  if (FItemCount <= n) return;
  // Rounds down, so the last page is reached only with the thumb at the very end of its travel.
  FTopRow = (FItemCount - n) * (FThumb->Top - kThumbMin) / (ThumbMax() - kThumbMin);
}

void TSivo_ZADHistoryForm::PlaceThumb() {
  const int32_t n = PageRows();
  // The reverse of ThumbMoved: top row 0 gives kThumbMin and the last top row gives ThumbMax().
  // The test for a short list also prevents a division by zero when the items exactly fill the
  // page.
  const int32_t pos = FItemCount <= n ? kThumbMin : kThumbMin + (ThumbMax() - kThumbMin) * FTopRow / (FItemCount - n);
  FThumb->Top = pos;
}

void TSivo_ZADHistoryForm::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  if (FMode != 1) return;
  // A click outside the server names clears the choice.
  FSelectedServer = -1;
  const int32_t x = X - Left, y = Y - Top;
  // The same box as the hover test in Paint: 60 wide and 16 high in steps of 21, so row 1 covers y
  // 101 to 116. The two must change together.
  for (int32_t i = 0; i < FShownRows; ++i)
    if (x >= 240 && x < 300 && y >= 80 + 21 * i && y < 96 + 21 * i) FSelectedServer = FTopRow + i;
}

void TSivo_ZADHistoryForm::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, false);
  // The strip from 200 to 300 of the same picture is drawn again at 240. This carries the
  // background on to 340, beneath the scroll bar at 298 and its buttons at 300.
  canvas.DrawPictureRect(Picture, Left + 240, Top, Rect(200, 0, 300, 400), false);
  // The title moves 10 pixels right per mode (82, 92, 102); modes 1 and 2 share the same words.
  canvas.DrawText(kHistFont24, Left + 82 + 10 * FMode, Top + 20, 0, kHistRed, 0, 192, 24,
                  FMode == 0 ? GBK("【武林风云榜】") : GBK("【个人战绩】"), true);
  auto text16 = [&](int32_t x, int32_t y, uint8_t style, uint16_t colour, int32_t wrap, const std::string& t) {
    canvas.DrawText(kHistFont16, Left + x, Top + y, style, colour, 0, wrap, 18, t, true);
  };
  if (FMode == 1) {
    canvas.DrawPictureRect(FSearchPicture, Left + 35, Top + 120, Rect(0, 0, 175, 34), true);
    text16(36, 100, 0, kHistDark, 300, GBK("请输入欲查询的玩家名称"));
    text16(220, 56, 0, kHistDark, 300, GBK("请选择伺服器"));
    if (FSearchResult == -1) {
      canvas.DrawText(kHistFont24, Left + 70, Top + 220, 0, kHistBlue, 0, 300, 24, GBK("查无此玩家"), true);
    } else if (FSearchResult >= 0 && FSearchResult < static_cast<int32_t>(FRows.size())) {
      const TRow& row = FRows[static_cast<size_t>(FSearchResult)];
      text16(30, 255, 0, kHistBlue, 300, row.Text);
      text16(30, 285, 0, kHistBlue, 300, GBK("胜利场数") + GBK("：") + std::to_string(row.Wins));
      text16(30, 315, 0, kHistBlue, 300, GBK("败战场数") + GBK("：") + std::to_string(row.Losses));
      // A rank below 1 marks a player without a place in the ranking.
      if (row.Rank < 1)
        canvas.DrawText(kHistFont24, Left + 30, Top + 345, 0, kHistRed, 0, 300, 24, GBK("并未排上名次"), true);
      else
        text16(30, 345, 0, kHistBlue, 300, GBK("名次") + GBK("：") + std::to_string(row.Rank));
    }
    // The search leaves before the column headings, which belong to modes 0 and 2.
    return;
  }
  text16(16, 56, 1, kHistHead, 300, GBK("名次"));
  text16(60, 56, 1, kHistHead, 300, GBK("伺服器"));
  text16(140, 56, 1, kHistHead, 300, GBK("玩家名称"));
  text16(254, 56, 1, kHistHead, 300, GBK("胜利场数"));
}

void TSivo_ZADHistoryForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  for (int32_t i = 0; i < FShownRows; ++i) {
    const int32_t y = Top + 80 + 21 * i;
    const size_t item = static_cast<size_t>(FTopRow + i);
    if (FMode == 1) {
      if (item >= FServers.size()) break;
      const std::string& name = FServers[item];
      // my is measured from the top of this row, not from the window, so the hover test is the
      // same for each row.
      const int32_t mx = Manager.FMouseX - Left, my = Manager.FMouseY - y;
      // Tested before the hover, so the chosen server keeps its look while the mouse is on it.
      if (static_cast<int32_t>(item) == FSelectedServer)
        canvas.DrawText(kHistFont16, Left + 240, y, 1, kHistYellow, 0, 100, 20, name, true);
      else if (mx >= 240 && mx < 300 && my >= 0 && my < 16)
        canvas.DrawText(kHistFont16, Left + 240, y, 0, kHistYellow, kHistRed, 100, 20, name, false);
      else
        canvas.DrawText(kHistFont16, Left + 240, y, 0, kHistBlue, 0, 100, 20, name, true);
      continue;
    }
    if (item >= FRows.size()) break;
    const TRow& row = FRows[item];
    const std::string rank = std::to_string(row.Rank);
    const std::string wins = std::to_string(row.Wins);
    // Right-aligned at 8 pixels a digit: rank "12" starts at 24 and ends at 40. The wins below end
    // at 290 in the same way.
    canvas.DrawText(kHistFont16, Left + 40 - 8 * static_cast<int32_t>(rank.size()), y, 0, kHistBlue, 0, 300, 20, rank,
                    true);
    canvas.DrawText(kHistFont16, Left + 60, y, 0, kHistBlue, 0, 300, 20, row.Text, true);
    canvas.DrawText(kHistFont16, Left + 290 - 8 * static_cast<int32_t>(wins.size()), y, 0, kHistBlue, 0, 300, 20, wins,
                    true);
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}
