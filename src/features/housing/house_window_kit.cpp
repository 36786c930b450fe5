/*
 * Gathers the small helpers of the housing windows: fixed-width text columns, list paging and hit
 * tests, buttons, text drawing, and reading the player's state. The column helpers build on each
 * other, with HouseStockLine padding each field through HousePadRight. The readers of global state
 * test their pointers first and fall back to 0, an empty string or false, so a window can call
 * them before a character or scene exists.
 */
#include "features/housing/house_window_kit.h"

#include <cstdint>
#include <utility>

#include "base/text_helpers.h"
#include "battle/engine/qm_fight.h"
#include "resources/plain_pic.h"
#include "ui/button.h"
#include "ui/list_box.h"
#include "ui/note_form.h"
#include "ui/widget_canvas.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"

std::string HousePictureName(const std::string& Name) {
  return IsSimplifiedChinese(false) ? Name + "s" : Name;
}

// Width counts bytes, so a double-byte character uses two of it.
std::string HousePadRight(std::string Text, size_t Width) {
  if (Text.size() < Width) Text.append(Width - Text.size(), ' ');
  return Text;
}

std::string HouseStockLine(const std::string& Name, int32_t Owned, int32_t Free) {
  return HousePadRight(Name, 20) + HousePadRight(std::to_string(Owned), 14) + HousePadRight(std::to_string(Free), 14);
}

// Stepping back from page 0 stays on page 0. No upper limit is applied here, so the caller has to
// know the last page. The selection is a line of the old page and would point at a different item
// after the turn.
void TurnHouseListPage(int32_t& Page, int32_t Step, Tvr_ListBox* List) {
  Page = Page + Step < 0 ? 0 : Page + Step;
  if (List) List->Selected = -1;
}

Tvr_Button* MakeHouseButton(Tvr_GrBasic* Parent, const std::string& Picture, int32_t X, int32_t Y, int32_t W, int32_t H,
                            TNotifyEvent OnClick) {
  auto* b = MakeChild<Tvr_Button>(Parent);
  b->Picture = WidgetCanvas().PictureId(Picture);
  b->SetBounds(X, Y, W, H);
  b->OnClick = std::move(OnClick);
  b->Visible = 1;
  return b;
}

void DrawHouseText(int32_t X, int32_t Y, const std::string& Text, int32_t Colour, int32_t LineHeight, int32_t Wrap,
                   uint8_t Style) {
  // A negative width is treated like 0. Ten bytes of text then get a wrap width of 120.
  const int32_t wrap = Wrap > 0 ? Wrap : 12 * static_cast<int32_t>(Text.size());
  WidgetCanvas().DrawText(0, X, Y, Style, Colour, 0, wrap, LineHeight, Text, true);
}

int32_t HouseListLineAt(const Tvr_GrBasic& Window, int32_t X, int32_t Y, int32_t Lines, int32_t X0, int32_t X1,
                        int32_t Y0, int32_t Step) {
  for (int32_t i = 0; i < Lines; ++i) {
    const int32_t top = Window.Top + Y0 + Step * i;
    // Right and bottom edges are exclusive. With a Step of 20, the four pixel rows between two
    // lines belong to neither and give -1.
    if (X >= Window.Left + X0 && X < Window.Left + X1 && Y >= top && Y < top + 16) return i;
  }
  return -1;
}

void HouseNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

int32_t HouseOwnPlayerId() {
  const Tvr_Man* own = Tvr_Role::OwnMan();
  return own && own->FPlayer ? own->FPlayer->FId : 0;
}

std::string HouseOwnName() {
  return vr_Role1 ? vr_Role1->MyName() : std::string();
}

int64_t HouseOwnMoney() {
  return vr_Role1 ? int64_t{vr_Role1->FMoney} : 0;
}

bool HouseParseAmount(const std::string& Text, int32_t& Value) {
  if (Text.empty() || !IsAsciiDigits(Text)) return false;
  int64_t v = 0;
  for (char ch : Text) {
    v = v * 10 + (ch - '0');
    // Tested after each digit, so v cannot outgrow 64 bits however long the text is. 2147483647
    // passes and 2147483648 fails; Value is written only on success.
    if (v > INT32_MAX) return false;
  }
  Value = static_cast<int32_t>(v);
  return true;
}

uint16_t HouseCurrentMap() {
  return vr_SceneCtrl ? vr_SceneCtrl->FMapId : 0;
}

bool HouseBattleRuns() {
  return QMFight != nullptr;
}
