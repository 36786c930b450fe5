/*
 * Holds the setters with which the list fillers dress the shared choice window, and a few lookups
 * about players and the own school. The setters only write fields or move parts of the window
 * passed in; none of them shows it, so a filler ends with its own ShowChoice. The lookups cope
 * with managers that don't exist and then answer -1, null or false.
 */
#include "windows/list_window_frame.h"

#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/marn_scroll_bar.h"
#include "world/people/faction_manager.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"
#include "world/own/role.h"

namespace listwin {

void Begin(TMarn_Form& W, int32_t L, int32_t T, int32_t Wd, int32_t H, const char* Picture) {
  // The bounds do not reset a shown window, but a list that arrives while it
  // is shown replaces its rows rather than adding to them (SetBounds).
  W.SetBounds(L, T, Wd, H);
  W.FPicName = Picture;
}

void Title(TMarn_Form& W, const std::string& Text, uint16_t Colour, bool Large) {
  W.FTitle = Text;
  W.FTitleColor = Colour;
  W.FBigTitle = Large;
}

void Heading1(TMarn_Form& W, const std::string& Text, uint16_t Colour, uint8_t X) {
  W.FHead = Text;
  W.FHeadColor = Colour;
  W.FHeadX = X;
}

void Heading2(TMarn_Form& W, const std::string& Text, uint16_t Colour, uint8_t X) {
  W.FNote = Text;
  W.FNoteColor = Colour;
  W.FNoteX = X;
}

void Rows(TMarn_Form& W, uint16_t Colour, uint8_t X, bool Highlight) {
  W.FLineColor = Colour;
  W.FIndent = X;
  W.FHighlight = Highlight;
}

void ShowButton(TMarn_Form& W, bool Yes, int32_t X, int32_t Y, std::function<void()> OnClick) {
  Tvr_Button* b = Yes ? W.FYesButton : W.FNoButton;
  // Without the button nothing happens. Otherwise the new click replaces the one set by an earlier
  // list.
  if (!b) return;
  b->SetLeft(X);
  b->SetTop(Y);
  b->OnClick = std::move(OnClick);
  b->SetVisible(true);
}

void HideCloseButton(TMarn_Form& W) {
  if (W.FCloseButton) W.FCloseButton->SetVisible(false);
}

void GoodsScrollBar(TMarn_Form& W) {
  if (W.FScrollBar) {
    // Keeps the present height of the up button, or of the bar if it has none, because only x and
    // size are fixed here.
    const int32_t upTop = W.FScrollBar->UpButton ? W.FScrollBar->UpButton->Top : W.FScrollBar->Top;
    W.FScrollBar->SetBounds(361, upTop, 15, 281);
  }
  W.SetScrollUpButton(362, 0, 0, 0);
  W.SetScrollDownButton(362, 313, 0, 0);
  W.SetScrollThumb(362, 0, 0, 0);
  // The shift is relative, so it has to follow the absolute places above: it takes the bar from x
  // 361 to 359. Calling this function again sets x anew rather than adding up.
  W.ShiftScrollBar(-2, -28);
}

int32_t KnownPlayerIdOfName(const std::string& Name) {
  if (!vr_PlayerManager) return -1;
  // The index goes straight on to PlayerAt, and a null player is what stands for an unknown name
  // here.
  Tvr_Player* p = vr_PlayerManager->PlayerAt(vr_PlayerManager->IndexOfName(Name));
  return p ? p->FId : -1;
}

Tvr_Player* KnownPlayer(int32_t PlayerId) {
  if (!vr_PlayerManager) return nullptr;
  return vr_PlayerManager->PlayerAt(vr_PlayerManager->IndexOfPlayer(PlayerId));
}

bool OwnSchoolOfficer() {
  if (!vr_FactionManager || !vr_Mans || !vr_Mans->MyRole) return false;
  const Tvr_Man& me = *vr_Mans->MyRole;
  // A character without a player record is looked up under school 0.
  const int32_t school = me.FPlayer ? me.FPlayer->FSchoolId : 0;
  if (vr_FactionManager->IsHead(school, me.FId)) return true;
  // Officers are asked for rank by rank, from 1 up to and including kRanks, and the first match
  // ends the search.
  for (int32_t rank = 1; rank <= Tvr_Faction::kRanks; ++rank)
    if (vr_FactionManager->IsOfficer(school, me.FId, rank)) return true;
  return false;
}

}  // namespace listwin
