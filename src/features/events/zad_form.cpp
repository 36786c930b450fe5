/*
 * Lists the open games of ZADGameTable and sends the join and create requests. RefreshList copies
 * the table into FRows, and painting, clicking and joining work on that copy until the next
 * refresh. FTopRow and FShownRows describe the visible part; UpdateRowCount must follow a change
 * of the rows or the top row to keep both inside the list. Creating a game passes through two
 * other forms, first for the name and then for its confirmation, whose answers return through the
 * global.
 */
#include "features/events/zad_form.h"

#include <algorithm>

#include "base/message_sink.h"
#include "features/events/event_window_kit.h"
#include "features/events/zad_tables.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "platform/gbk_text.h"
#include "resources/plain_pic.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "ui/scroll_bar.h"
#include "ui/text_input_form.h"
#include "ui/widget_canvas.h"
#include "windows/control/control_form.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"

namespace zad_form_detail {

constexpr int32_t kLobbyFont16 = 0, kLobbyFont24 = 2;
constexpr uint16_t kLobbyCyan = 0x07FF, kLobbyMagenta = 0xF81F, kLobbyHead = 0xFE04, kLobbyRed = 0xF800;
constexpr uint16_t kLobbyYellow = 0xFFE0, kLobbyWhite = 0xFFFF;
constexpr size_t kGameNameMostBytes = 16;
constexpr size_t kServerTextBytes = 9;

// The server column: the name up to its first "(", or its first 9 bytes.
std::string LobbyServerText(const std::string& Name) {
  // A plain byte search is enough: the second byte of a GBK character is 0x40 or more, so it
  // cannot be mistaken for "(" (0x28).
  const size_t paren = Name.find('(');
  if (paren != std::string::npos) return Name.substr(0, paren);
  return Name.substr(0, kServerTextBytes);
}

void LobbySend(const std::string& Request) {
  // Without a connection object the request is dropped silently.
  if (vr_Commute) vr_Commute->QueueMessage(Request);
}

}  // namespace zad_form_detail

using namespace zad_form_detail;

std::string ZADTrimmed(const std::string& Text) {
  const size_t first = Text.find_first_not_of(' ');
  // A text of blanks only must leave here, because the length below needs a first non-blank
  // position.
  if (first == std::string::npos) return {};
  // For "  ab " the first non-blank is 2 and the last is 3, so 3 - 2 + 1 = 2 bytes are kept.
  return Text.substr(first, Text.find_last_not_of(' ') - first + 1);
}

TSivo_ZADForm::TSivo_ZADForm() {
  SetBounds(280, 40, 500, 450);
  SetBorder(8);
  LoadFrame2();
  Visible = 1;
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  Picture = canvas.PictureId("cser_1");
  FPanel = canvas.PictureId("cser_3");
  const bool simplified = IsSimplifiedChinese(false);
  FCloseButton = AddEventButton(this, simplified ? "cser_17" : "cser_11", 365, 390, 95, 32, [this] { CloseWindow(); });
  FCreateButton = AddEventButton(this, simplified ? "cser_16" : "cser_10", 202, 390, 95, 32, [this] { CreateClick(); });
  FJoinButton = AddEventButton(this, simplified ? "cser_15" : "cser_9", 38, 390, 95, 32, [this] { JoinClick(); });
  FUpButton = AddEventButton(this, "scr007", 455, 32, 12, 12, [this] { ScrollUp(); });
  FDownButton = AddEventButton(this, "scr008", 455, 370, 12, 12, [this] { ScrollDown(); });
  FThumb = MakeChild<Tvr_ScrollButton>(this);
  FThumb->Picture = canvas.PictureId("cser_2");
  FThumb->Axis = 1;
  FThumb->SetBounds(453, kThumbMin, 15, 27);
  FThumb->SetMinPos(kThumbMin);
  FThumb->SetMaxPos(kThumbMax);
  // While dragged, the thumb sets the top row; on release the top row sets the thumb, which snaps
  // to the exact place of that row.
  FThumb->OnMove = [this] { ThumbMoved(); };
  FThumb->OnRelease = [this] { PlaceThumb(); };
}

TSivo_ZADForm::~TSivo_ZADForm() {
  if (vr_ZADForm == this) vr_ZADForm = nullptr;
}

void TSivo_ZADForm::ShowWindow() {
  RefreshList();
  if (MenuHandler) MenuHandler->SetFocus(this);
}

void TSivo_ZADForm::RefreshList() {
  FRows.clear();
  for (const ZADGameEntry& e : ZADGameTable) {
    if (e.Free()) continue;
    TRow row;
    const std::string server = e.FServerName.str();
    // The game id is also looked up as a person's id. When no such person is found, the player
    // column shows the full server name instead.
    const Tvr_Man* owner = vr_Mans ? vr_Mans->ManAt(vr_Mans->IndexOfId(e.FGameId)) : nullptr;
    row.PlayerText = owner ? owner->GetName() : server;
    row.ServerText = LobbyServerText(server);
    row.GameName = e.FGameName.str();
    row.GameId = e.FGameId;
    row.PlayerCount = e.FPlayerCount;
    row.MaxPlayers = e.FMaxPlayers;
    FRows.push_back(std::move(row));
  }
  // The selection is an index into FRows, so it is dropped when the new list is too short to hold
  // it.
  if (FSelected >= static_cast<int32_t>(FRows.size())) FSelected = -1;
  UpdateRowCount();
}

void TSivo_ZADForm::UpdateRowCount() {
  const int32_t count = static_cast<int32_t>(FRows.size());
  // A shorter list pulls the top row back, so no row past the last game shows.
  FTopRow = std::clamp(FTopRow, 0, std::max(0, count - kPageRows));
  // With 20 games the top row is at most 6 and 14 rows show; with 5 games the top row is 0 and 5
  // rows show.
  FShownRows = FTopRow + kPageRows > count ? count - FTopRow : kPageRows;
}

void TSivo_ZADForm::CloseWindow() {
  FRows.clear();
  if (vr_Cursor) vr_Cursor->Reset();
  CloseEventWindow(vr_ZADForm, this);
}

void TSivo_ZADForm::JoinClick() {
  // The empty list is tested before the selection, so the player is told to create a game and not
  // to select one that does not exist.
  if (FRows.empty()) {
    vd::RaiseNotice(GBK("请创立新游戏..."), 0);
    return;
  }
  if (FSelected < 0 || FSelected >= static_cast<int32_t>(FRows.size())) {
    vd::RaiseNotice(GBK("请选择欲加入的战役"), 0);
    return;
  }
  const TRow& row = FRows[static_cast<size_t>(FSelected)];
  // The counts are those of the last refresh, not read again from the table.
  if (row.PlayerCount >= row.MaxPlayers) {
    vd::RaiseNotice(GBK("此战役上限人数已满"), 0);
    return;
  }
  // Clearing the selection does not disturb row, which refers to the entry in FRows itself.
  FSelected = -1;
  std::string request{0x31, 0x21};
  const auto id = static_cast<uint32_t>(row.GameId);
  // The id goes out lowest byte first: 0x01020304 becomes 04 03 02 01. The unsigned copy keeps the
  // shifts free of sign bits.
  for (int i = 0; i < 4; ++i) request.push_back(static_cast<char>((id >> (8 * i)) & 0xFF));
  LobbySend(request);
}

void TSivo_ZADForm::CreateClick() {
  if (!vr_TextInputForm) return;
  // The answer comes later, when the lobby may already be closed, so the callback looks it up
  // through the global instead of capturing this.
  vr_TextInputForm->AskText(GBK("请输入游戏名称"), [](bool OK, const std::string& Text) {
    if (vr_ZADForm) vr_ZADForm->GameNameEntered(OK, Text);
  });
}

void TSivo_ZADForm::GameNameEntered(bool OK, const std::string& Text) {
  // The checks below apply to the name after the word filter. A cancelled, empty or over-long name
  // (more than 16 bytes, or 8 two-byte characters) ends the attempt without a notice, with the
  // lobby still visible.
  const std::string name = Tvr_ControlForm::StripDirtyWords(Text, vd::GbkUpper(Text));
  if (!OK || name.empty() || name.size() > kGameNameMostBytes) return;
  SetVisible(false);
  if (!vr_ConfirmForm) return;
  // The name is handed over as the tag and taken from Tag in the callback, so the lobby stores no
  // pending name.
  vr_ConfirmForm->ConfirmText(name, GBK("确定将游戏名称设定为: 「") + name + GBK("」？"),
                              [](bool Yes, const std::string& Tag) {
                                if (vr_ZADForm) vr_ZADForm->GameNameConfirmed(Yes, Tag);
                              });
}

void TSivo_ZADForm::GameNameConfirmed(bool OK, const std::string& Name) {
  // The lobby was hidden for the question and returns for a yes as well as for a no.
  SetVisible(true);
  FSelected = -1;
  if (OK) LobbySend(std::string{0x31, 0x27} + Name);
}

void TSivo_ZADForm::ScrollUp() {
  if (FTopRow >= 1) --FTopRow;
  UpdateRowCount();
  PlaceThumb();
}

void TSivo_ZADForm::ScrollDown() {
  // With 20 games this stops at top row 6. With 14 or fewer the bound is zero or negative and the
  // list does not move.
  if (FTopRow < static_cast<int32_t>(FRows.size()) - kPageRows) ++FTopRow;
  UpdateRowCount();
  PlaceThumb();
}

void TSivo_ZADForm::ThumbMoved() {
  const int32_t count = static_cast<int32_t>(FRows.size());
  if (count <= kPageRows || !FThumb) return;
  // Multiplying before dividing keeps the precision, and the result rounds down: with 34 games and
  // the thumb at 193, 20 * 151 / 303 gives row 9. The last page is reached only at kThumbMax. The
  // thumb is not moved here, so it keeps following the mouse.
  FTopRow = (count - kPageRows) * (FThumb->Top - kThumbMin) / (kThumbMax - kThumbMin);
  UpdateRowCount();
}

void TSivo_ZADForm::PlaceThumb() {
  if (!FThumb) return;
  const int32_t count = static_cast<int32_t>(FRows.size());
  // The reverse of ThumbMoved: with 34 games, top row 9 puts the thumb at 42 + 303 * 9 / 20 = 178.
  // A list that fits on one page has to be handled apart, since 14 games would divide by zero.
  FThumb->Top = count <= kPageRows ? kThumbMin : kThumbMin + (kThumbMax - kThumbMin) * FTopRow / (count - kPageRows);
}

TRect TSivo_ZADForm::RowRect(int32_t R) const {
  // Rows are 16 high in steps of 21; the 5 pixels between them belong to no row. Paint repeats
  // this formula for the text, so change both together.
  const int32_t y = Top + 80 + 21 * R;
  return Rect(Left + 45, y, Left + 450, y + 16);
}

void TSivo_ZADForm::Draw() {
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, false);
  canvas.DrawPicture(FPanel, Left + 24, Top + 40, true);
  canvas.DrawText(kLobbyFont24, Left + 150, Top + 15, 0, kLobbyCyan, 0, 320, 20, GBK("跨伺服器对战选单"), true);
  if (FRows.empty()) {
    canvas.DrawText(kLobbyFont16, Left + 180, Top + 130, 1, kLobbyMagenta, 0, 192, 18, GBK("请创立新游戏..."), true);
    return;
  }
  canvas.DrawText(kLobbyFont16, Left + 45, Top + 55, 1, kLobbyHead, 0, 192, 18, GBK("伺服器"), true);
  canvas.DrawText(kLobbyFont16, Left + 135, Top + 55, 1, kLobbyHead, 0, 192, 18, GBK("玩家名称"), true);
  canvas.DrawText(kLobbyFont16, Left + 280, Top + 55, 1, kLobbyHead, 0, 192, 18, GBK("游戏名称"), true);
  canvas.DrawText(kLobbyFont16, Left + 405, Top + 55, 1, kLobbyHead, 0, 192, 18, GBK("人数"), true);
}

void TSivo_ZADForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  // Simplified Chinese spreads the first two columns: the server moves from 45 to 35 and the
  // player from 115 to 125.
  const int32_t s = IsSimplifiedChinese(false) ? 10 : 0;
  // Expects r below FShownRows, the limit that keeps FTopRow + r inside FRows.
  auto drawRow = [&](int32_t r, uint16_t text, uint16_t back) {
    const TRow& row = FRows[static_cast<size_t>(FTopRow + r)];
    const int32_t y = Top + 80 + 21 * r;
    // Background 0 stands for no background, so black cannot be used as a filled one.
    const bool transparent = back == 0;
    auto put = [&](int32_t x, const std::string& t) {
      canvas.DrawText(kLobbyFont16, Left + x, y, 0, text, back, 192, 20, ZADTrimmed(t), transparent);
    };
    put(45 - s, row.ServerText);
    put(115 + s, row.PlayerText);
    put(260, row.GameName);
    const std::string count = std::to_string(row.PlayerCount);
    // Right-aligned at 8 pixels a digit: "12" starts at 404 and ends at the slash at 420.
    put(420 - 8 * static_cast<int32_t>(count.size()), count);
    put(420, "/");
    const std::string most = std::to_string(row.MaxPlayers);
    put(445 - 8 * static_cast<int32_t>(most.size()), most);
  };
  for (int32_t r = 0; r < FShownRows; ++r) {
    if (RowRect(r).Contains(Manager.FMouseX, Manager.FMouseY))
      drawRow(r, kLobbyYellow, kLobbyRed);
    else
      drawRow(r, kLobbyWhite, 0);
  }
  // The selected row is drawn a second time, transparent, over the first. The red background of a
  // hovered row therefore stays visible under it.
  if (FSelected >= FTopRow && FSelected < FTopRow + FShownRows) drawRow(FSelected - FTopRow, kLobbyYellow, 0);
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void TSivo_ZADForm::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  // A click in a gap or below the last row therefore clears the selection.
  FSelected = -1;
  for (int32_t r = 0; r < FShownRows; ++r)
    if (RowRect(r).Contains(X, Y)) FSelected = FTopRow + r;
}
