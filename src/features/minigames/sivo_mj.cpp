// The mahjong table's seat and hand operations.
#include "features/minigames/sivo_mj.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "net/msg_sender.h"
#include "world/people/man_manager.h"
#include "world/scene/scene_ctrl.h"

std::string MjTileText(int32_t Tile) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2d", Tile);
  return text;
}

namespace sivo_mj_detail {

// Every filled scratch tile in ascending order, then the free slots.
void SortScratch(std::array<uint8_t, TSIVO_Mj::kScratchTiles>& Scratch) {
  std::sort(Scratch.begin(), Scratch.end(), [](uint8_t a, uint8_t b) {
    if (a == 0 || b == 0) return a != 0 && b == 0;
    return a < b;
  });
}

std::vector<std::string> ScratchTexts(const std::array<uint8_t, TSIVO_Mj::kScratchTiles>& Scratch) {
  std::vector<std::string> out;
  for (uint8_t t : Scratch)
    if (t != 0) out.push_back(MjTileText(t));
  return out;
}

int32_t OwnManId() {
  return vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->FId : 0;
}

}  // namespace sivo_mj_detail

uint8_t TSIVO_Mj::ScreenSeat(int32_t Absolute) const {
  // Truncating mod: a seat below the own seat gives a negative remainder,
  // brought back into 0..3.
  int32_t r = (Absolute - FOwnSeat) % 4;
  if (r < 0) r += 4;
  return static_cast<uint8_t>(r + 1);
}

uint8_t TSIVO_Mj::AbsoluteSeatOf(int32_t PlayerId) {
  if (!vr_SceneCtrl) return 0;
  const std::vector<int32_t>& seats = vr_SceneCtrl->FTableSeats;
  for (size_t i = 0; i < seats.size() && i < 4; ++i)
    if (seats[i] == PlayerId) return static_cast<uint8_t>(i + 1);
  return 0;
}

void TSIVO_Mj::RefreshSeats() {
  FMjCalls.push_back("RefreshSeats");
  if (const uint8_t own = AbsoluteSeatOf(sivo_mj_detail::OwnManId()); own != 0) FOwnSeat = own;
}

void TSIVO_Mj::CollectHand() {
  size_t taken = 0;
  for (const std::string& text : FHands[0]) {
    if (taken == kMostHandTiles) break;
    ++taken;
    const int32_t tile = std::atoi(text.c_str());
    for (uint8_t& slot : FScratch)
      if (slot == 0) {
        slot = static_cast<uint8_t>(tile);
        break;
      }
  }
}

void TSIVO_Mj::StoreHand() {
  SetSeatHand(1);
}

void TSIVO_Mj::SetSeatHand(uint8_t ScreenSeatNo) {
  sivo_mj_detail::SortScratch(FScratch);
  if (ScreenSeatNo >= 1 && ScreenSeatNo <= 4) FHands[ScreenSeatNo - 1] = sivo_mj_detail::ScratchTexts(FScratch);
  FScratch.fill(0);
}

void TSIVO_Mj::ResetRound() {
  for (auto* lists : {&FHands, &FExposed, &FConcealedKongs})
    for (auto& list : *lists) list.clear();
  FResults.clear();
  FOptions.clear();
  FOptionStates.fill(0);
  FScratch.fill(0);
  FRiver.fill(TRiverEntry{});
  FMelds.fill(TMeld{});
  FMeldCount = 0;
  FButtons.fill(0);
  FButtonsPressed.fill(0);
  FDrawnTile = 0;
  FTileOnOffer = 0;
  FLastRiverTile = 0;
  FOwnLastDiscard = 0;
  FDrawCount = 0;
  FPongCount = 0;
  if (vr_SceneCtrl) {
    FTableNo = vr_SceneCtrl->FTableNo;
    FTurnLength = vr_SceneCtrl->FTableMinutes;
  }
  FRemaining = 70;
}

void TSIVO_Mj::SendReady() {
  FReady = 1;
  if (vr_MsgSender) vr_MsgSender->SendMahjongCommand(51, FTableNo, std::string{static_cast<char>(FOwnSeat), 1});
}

void TSIVO_Mj::SetActionPoint(uint8_t ScreenSeatNo) {
  static constexpr std::array<std::array<int32_t, 2>, 4> kPoints = {{{567, 295}, {620, 130}, {466, 105}, {410, 96}}};
  if (ScreenSeatNo < 1 || ScreenSeatNo > 4) return;
  FActionX = kPoints[ScreenSeatNo - 1][0];
  FActionY = kPoints[ScreenSeatNo - 1][1];
}

void TSIVO_Mj::ClearActionButtons() {
  for (size_t b : {2u, 3u, 4u, 5u, 8u}) {
    FButtons[b] = 0;
    FButtonsPressed[b] = 0;
  }
  FOwnTurn[0] = 1;
}

void TSIVO_Mj::UpdateClaimButtons(int32_t Mode) {
  FMjCalls.push_back("UpdateClaimButtons " + std::to_string(Mode));
  FLastRiverTile = 0;
  for (const TRiverEntry& e : FRiver)
    if (e.Rank != 0) FLastRiverTile = e.Tile();
}

void TSIVO_Mj::CheckWin() {
  FMjCalls.push_back("CheckWin");
}
