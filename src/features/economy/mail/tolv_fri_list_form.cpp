/*
 * Lists the player's friends and turns clicks into the recipient text of the normal composer.
 * FillFriends takes a copy of the names and resets one pick byte per name; LeftButtonDown flips a
 * pick, edits the comma list vr_PickedNames and writes it whole into the composer's box. FNames
 * and vr_FriendPicks share their index, so they must be refilled together. RowAt serves both
 * clicks and hover, which keeps the lit row and the clicked row the same.
 */
#include "features/economy/mail/tolv_fri_list_form.h"

#include "app/game_set.h"
#include "features/economy/mail/keld_edit_mail_form.h"
#include "platform/code_page.h"
#include "ui/keld_editor.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"
#include "world/people/player_manager.h"

namespace fri_list_detail {
constexpr int32_t kFriendRowTop = 80;
// Rows are 21 apart but only 16 high for the mouse, so a click in the gap between two names hits
// nothing.
constexpr int32_t kFriendRowStep = 21;
// The online mark stands right of the name's 16 bytes, inside the row.
constexpr int32_t kOnlineMarkX = 154;

// A friend is online while the client knows the player: the server
// introduces a friend who comes online (code 96) and drops a player who
// leaves (code 5).
bool FriendOnline(const std::string& Name) {
  // A name the manager does not know counts as offline, as does a missing manager.
  return vr_PlayerManager && vr_PlayerManager->PlayerAt(vr_PlayerManager->IndexOfName(Name)) != nullptr;
}
}  // namespace fri_list_detail

using namespace fri_list_detail;

Ttolv_FriListForm::Ttolv_FriListForm() : Ttolv_ListFrameForm(GBK("线上好友"), 60, 78, 300) {}

Ttolv_FriListForm::~Ttolv_FriListForm() {
  if (vr_FriListWindow == this) vr_FriListWindow = nullptr;
}

// Without game options the list is empty.
void Ttolv_FriListForm::FillFriends() {
  FNames = vr_GameSet ? vr_GameSet->FriendNames : std::vector<std::string>{};
  vr_FriendPicks.assign(FNames.size(), 0);
  FRowCount = static_cast<int32_t>(FNames.size());
  // The number of rows to show at once: 5 friends give 5, 30 give 12.
  FShownRows = FTopRow + kPageRows > FRowCount ? FRowCount : kPageRows;
  ShowModal();
}

void Ttolv_FriListForm::CloseClick() {
  Ttolv_ListFrameForm::CloseClick();
  if (vr_FriListWindow == this) vr_FriListWindow = nullptr;
  // A box that holds names stays locked, so the text remains what the picks produced.
  if (vr_EditMailForm) vr_EditMailForm->FToEdit->Editable = vr_EditMailForm->FToEdit->Text.empty() ? 1 : 0;
}

// Returns an index into FNames, scroll offset included: with FTopRow 3, the third row on screen is
// 5. The second loop condition stops at the end of the list.
int32_t Ttolv_FriListForm::RowAt(int32_t X, int32_t Y) const {
  for (int32_t r = 0; r < FShownRows && FTopRow + r < FRowCount; ++r) {
    const int32_t top = Top + kFriendRowTop + kFriendRowStep * r;
    if (Rect(Left + 10, top, Left + 224, top + 16).Contains(X, Y)) return FTopRow + r;
  }
  return -1;
}

// Taking "Bob" out of "JimBob,Bob," skips the match at 3, which follows an "m", and erases the one
// at 7, leaving "JimBob,". Only the first whole item goes; without one the list comes back
// unchanged.
std::string Ttolv_FriListForm::RemoveName(const std::string& List, const std::string& Name) {
  const std::string item = Name + ",";
  for (size_t at = List.find(item); at != std::string::npos; at = List.find(item, at + 1))
    if (at == 0 || List[at - 1] == ',') return std::string(List).erase(at, item.size());
  return List;
}

// The pick flips first and is then compared with the composer's FPickParity. With parity 1 the
// first click adds the name and the second removes it; with parity 0 it is the other way round.
// Without a composer parity 1 applies.
void Ttolv_FriListForm::LeftButtonDown(TShiftState, int32_t X, int32_t Y) {
  const int32_t k = RowAt(X, Y);
  if (k < 0 || static_cast<size_t>(k) >= vr_FriendPicks.size()) return;
  uint8_t& pick = vr_FriendPicks[static_cast<size_t>(k)];
  pick = pick ? 0 : 1;
  const std::string& name = FNames[static_cast<size_t>(k)];
  const uint8_t parity = vr_EditMailForm ? vr_EditMailForm->FPickParity : 1;
  if (pick == parity)
    vr_PickedNames += name + ",";
  else
    vr_PickedNames = RemoveName(vr_PickedNames, name);
  // Replaces the whole box, so it shows exactly the picked list.
  if (vr_EditMailForm) vr_EditMailForm->FToEdit->SetText(vr_PickedNames);
}

void Ttolv_FriListForm::Draw() {
  Ttolv_ListFrameForm::Draw();
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  // The track is put together from two slices of its picture, source rows 0 to 40 and 100 to 296.
  // They meet at Top + 125 and make a track 236 high.
  canvas.DrawPictureRect(FTrackPicture, Left + 239, Top + 85, Rect(0, 0, 10, 40), true);
  canvas.DrawPictureRect(FTrackPicture, Left + 239, Top + 125, Rect(0, 100, 10, 296), true);
  canvas.DrawText(0, Left + 64, Top + 50, 0, 0xFFE0, 0, 32, 20, GBK("姓名"), true);
}

void Ttolv_FriListForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  Draw();
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  const int32_t hover = RowAt(Manager.FMouseX, Manager.FMouseY);
  for (int32_t r = 0; r < FShownRows && FTopRow + r < FRowCount; ++r) {
    const auto k = static_cast<size_t>(FTopRow + r);
    // A picked name stays lit after the mouse has left it.
    const bool lit = FTopRow + r == hover || (k < vr_FriendPicks.size() && vr_FriendPicks[k]);
    const int32_t y = Top + kFriendRowTop + kFriendRowStep * r;
    canvas.DrawText(0, Left + 18, y, 0, lit ? 0xFFE0 : 0xFFFF, 0xF800, 128, 20, FNames[k], true);
    if (FriendOnline(FNames[k]))
      canvas.DrawText(0, Left + kOnlineMarkX, y, 0, 0x07E0, 0xF800, 56, 20, GBK("上线中"), true);
  }
  PaintTail(Manager);
}
