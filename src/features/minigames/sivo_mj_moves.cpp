// The mahjong table following the server's moves (server message 184,
// sub-codes 51 to 65, parsed by the leisure handler).
#include <algorithm>

#include "base/file_log.h"
#include "features/minigames/sivo_mj.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "world/people/man_manager.h"
#include "world/scene/scene_ctrl.h"

namespace sivo_mj_moves {

// Added to a display position, this gives 51 to 54, the middle tile of an exposed kong. These
// codes lie above the flowers, so CheckWin does not count them as flowers but does take them as an
// exposed meld.
constexpr int32_t kMarker = 50;

bool IsFlower(int32_t Tile) {
  return Tile >= 41 && Tile <= 49;
}

std::vector<uint8_t> Bytes(const std::string& Text) {
  return std::vector<uint8_t>(Text.begin(), Text.end());
}

}  // namespace sivo_mj_moves

// The handlers turn a seat into an index with DisplayPos(Seat) - 1, so a seat outside 1 to 4 must
// stop here before any state changes. The message is logged and dropped, not treated as fatal.
bool TSIVO_Mj::SeatOk(uint8_t Seat, const char* What) const {
  if (Seat >= 1 && Seat <= 4) return true;
  WriteErrorLog(std::string("mahjong: ") + What + " names seat " + std::to_string(Seat) + ", ignored");
  return false;
}

// An entry is empty when its Number is 0. A full pool returns kPoolEntries, which is one past the
// last index, so callers must test the result before using it as one.
int32_t TSIVO_Mj::FirstEmptyPoolEntry() const {
  for (size_t i = 0; i < kPoolEntries; ++i)
    if (FDiscards[i].Number == 0) return static_cast<int32_t>(i);
  return static_cast<int32_t>(kPoolEntries);
}

// The search runs from the newest entry back and clears just one match, so older discards of the
// same tile stay. FLastDiscard then falls back to the entry before it, or to 0 at the front;
// without a match nothing changes.
void TSIVO_Mj::RemoveClaimedFromPool(int32_t Tile) {
  for (size_t i = kPoolEntries; i-- > 0;) {
    TDiscardEntry& e = FDiscards[i];
    if (e.Number == 0 || e.Code() != Tile) continue;
    e = TDiscardEntry{};
    FLastDiscard = i == 0 ? 0 : FDiscards[i - 1].Code();
    return;
  }
}

// FMeldKind and FMeldTile are parallel lists that CheckWin hands to CalcTai, and FMeldCount goes
// into its hand size check as three tiles per meld. Kinds follow the calculator: 2 pong, 3 chow by
// its lowest tile, 4 exposed kong, 5 concealed kong.
void TSIVO_Mj::RecordMeld(uint8_t Kind, uint8_t Tile) {
  if (FMeldCount >= kMostMelds) {
    WriteErrorLog("mahjong: a ninth own meld is not recorded");
    return;
  }
  FMeldKind[FMeldCount] = Kind;
  FMeldTile[FMeldCount] = Tile;
  ++FMeldCount;
}

void TSIVO_Mj::ClearPicks() {
  FChowPick.clear();
  FPicked.fill(0);
}

void TSIVO_Mj::OnDice(uint8_t A, uint8_t B, uint8_t C) {
  FDice = {A, B, C};
  FWaitingDice = 0;
}

void TSIVO_Mj::OnDeal(int32_t DealerId, uint8_t Wind, const std::array<int32_t, 4>& Scores, const std::string& Tiles) {
  // A deal that follows a sent continue starts a new hand. The reset has to come before the fields
  // and tiles below are filled in from the message.
  if (FContinueSent) {
    FContinueSent = 0;
    ResetHand();
    FPhase = 0;
    FMoveTimer = std::make_unique<SIVOTime>();
  }
  FDealerId = DealerId;
  // The same id may hold more than one seat. The first match gives the turn seat and the last one
  // the dealer seat: seats 7, 9, 7, 9 with dealer 7 give turn seat 1 and dealer seat 3. With no
  // match FDealerSeat keeps its value.
  int32_t first = -1, last = -1;
  if (vr_SceneCtrl) {
    const std::vector<int32_t>& seats = vr_SceneCtrl->FTableSeats;
    for (size_t i = 0; i < seats.size() && i < 4; ++i)
      if (seats[i] == DealerId) {
        if (first < 0) first = static_cast<int32_t>(i);
        last = static_cast<int32_t>(i);
      }
  }
  // A dealer who is not seated here gives no turn seat.
  FTurnSeat = first < 0 ? 0 : static_cast<uint8_t>(first + 1);
  if (last >= 0) FDealerSeat = static_cast<uint8_t>(last + 1);
  FWind = Wind;
  FScoreBefore = Scores;
  SetupSeats();
  if (Tiles.size() > kScratchTiles) WriteErrorLog("mahjong: a deal of more than 30 tiles is cut to 30");
  // Zero marks an unused slot. The scratch is cleared before the copy and zeros are skipped
  // afterwards, so a short deal adds just its real tiles to the hand.
  FScratch.fill(0);
  for (size_t i = 0; i < Tiles.size() && i < kScratchTiles; ++i) FScratch[i] = static_cast<uint8_t>(Tiles[i]);
  SortScratch(FScratch, static_cast<int32_t>(kScratchTiles) - 1);
  for (int32_t code : FScratch)
    if (code != 0) FHands[0].push_back(MjTileText(code));
  FScratch.fill(0);
  FDiscardWin = 0;
  FWinTile = 0;
  FDrawCount = 0;
  FPongCount = 0;
  if (DealerId == OwnManId()) UpdateClaims(1);
  // With no drawn tile and FDiscardWin at 0, CheckWin goes on only for 14 tiles, so a hand dealt
  // 13 stops at its size check.
  CheckWin();
}

void TSIVO_Mj::OnFlowers(uint8_t Seat, const std::string& Drawn, const std::string& Flowers) {
  if (!SeatOk(Seat, "a flower replacement")) return;
  // Replacement tiles are added for the own seat only, while the flowers are laid out for
  // whichever seat replaced them.
  if (Seat == FOwnSeat) AddToHand(sivo_mj_moves::Bytes(Drawn));
  std::vector<std::string>& exposed = FExposed[DisplayPos(Seat) - 1];
  for (char f : Flowers) exposed.push_back(MjTileText(static_cast<uint8_t>(f)));
  // Must be cleared before CheckWin, which would otherwise judge the hand as a win on somebody's
  // discard.
  FDiscardWin = 0;
  FWinTile = 0;
  UpdateClaims(3);
  CheckWin();
}

void TSIVO_Mj::OnResult(uint8_t Winner, uint8_t TaiTotal, const std::string& Codes,
                        const std::array<TSeatReveal, 4>& Hands) {
  if (Winner > 4) {
    WriteErrorLog("mahjong: a result names winner " + std::to_string(Winner) + ", ignored");
    return;
  }
  FTaiCodes.clear();
  ClearClaimButtons();
  FFlash = 5;
  SetFlashPos(1);
  if (Winner == 0) {
    // Code 37 is the drawn game entry of the tai names, so the result list shows it like any
    // scoring item.
    FTaiCodes.push_back("37");
    Notice(GBK("流  局"));
    FPhase = 2;
    return;
  }
  // A win names at least one tai: without one the result is unreadable, and
  // no hand is shown nor the game ended (the list stays emptied).
  if (Codes.empty()) throw vd::RangeError("mahjong: a win without tai codes");
  for (char c : Codes) FTaiCodes.push_back(MjTileText(static_cast<uint8_t>(c)));
  for (uint8_t seat = 1; seat <= 4; ++seat) {
    FScratch.fill(0);
    size_t used = 0;
    auto put = [&](char t) {
      if (used < kScratchTiles) FScratch[used++] = static_cast<uint8_t>(t);
    };
    // Each byte in Sets stands for three equal tiles and each one in Singles for itself: two sets
    // and eight singles give 14 tiles. Anything beyond the scratch size is left out.
    for (char t : Hands[seat - 1].Sets)
      for (int n = 0; n < 3; ++n) put(t);
    for (char t : Hands[seat - 1].Singles) put(t);
    ScratchToSeatHand(DisplayPos(seat));
  }
  // Only the notice depends on finding the winner's name; the phase moves on to the result either
  // way. Winner is at least 1 here, so the index cannot go below zero.
  if (vr_SceneCtrl && vr_Mans && Winner <= vr_SceneCtrl->FTableSeats.size()) {
    if (const Tvr_Man* man = vr_Mans->ManAt(vr_Mans->IndexOfId(vr_SceneCtrl->FTableSeats[Winner - 1])))
      Notice(man->GetName() + GBK("胡牌,合计台数") + std::to_string(TaiTotal) + GBK("台"));
  }
  FPhase = 2;
}

void TSIVO_Mj::OnExposedKong(uint8_t Seat, uint8_t Tile, uint8_t Replacement) {
  if (!SeatOk(Seat, "a kong")) return;
  const uint8_t pos = DisplayPos(Seat);
  FFlash = 2;
  SetFlashPos(pos);
  std::vector<std::string>& exposed = FExposed[pos - 1];
  if (Seat == FOwnSeat) {
    ClearClaimButtons();
    RecordMeld(4, Tile);
    // Three copies leave the hand because the fourth is the claimed discard, which
    // RemoveClaimedFromPool takes out of the pool further down.
    for (int n = 0; n < 3; ++n) RemoveFromHand(Tile);
    AddToHand({Replacement});
  }
  // A kong takes three entries, like a pong or a chow, with the marker in the middle standing for
  // the other two copies.
  exposed.insert(exposed.end(), {MjTileText(Tile), MjTileText(sivo_mj_moves::kMarker + pos), MjTileText(Tile)});
  RemoveClaimedFromPool(Tile);
  for (size_t b : {2u, 3u, 4u, 5u, 8u}) FEnabled[b] = 0;
  ClearPicks();
}

void TSIVO_Mj::OnConcealedKong(uint8_t Seat, uint8_t Tile, uint8_t Replacement) {
  if (!SeatOk(Seat, "a concealed kong")) return;
  const uint8_t pos = DisplayPos(Seat);
  FFlash = 2;
  SetFlashPos(pos);
  FConcealedKongs[pos - 1].push_back(MjTileText(Tile));
  if (Seat == FOwnSeat) {
    ClearClaimButtons();
    RecordMeld(5, Tile);
    // The fourth copy may still be the drawn tile, which is kept apart from the hand. With three
    // in hand and one drawn, three rounds empty the hand of it and the fourth clears FDrawnTile.
    for (int n = 0; n < 4; ++n)
      if (!RemoveFromHand(Tile) && FDrawnTile == Tile) FDrawnTile = 0;
    AddToHand({Replacement});
  }
  ClearClaimButtons();
  ClearPicks();
}

void TSIVO_Mj::OnPong(uint8_t Seat, uint8_t Tile) {
  if (!SeatOk(Seat, "a pong")) return;
  const uint8_t pos = DisplayPos(Seat);
  // Pongs of all seats are counted; CheckWin needs the count at zero for tai code 34.
  ++FPongCount;
  FFlash = 1;
  SetFlashPos(pos);
  for (int n = 0; n < 3; ++n) FExposed[pos - 1].push_back(MjTileText(Tile));
  if (Seat == FOwnSeat) {
    // Two copies leave the hand; the third is the claimed discard.
    for (int n = 0; n < 2; ++n) RemoveFromHand(Tile);
    RecordMeld(2, Tile);
    ClearClaimButtons();
  }
  RemoveClaimedFromPool(Tile);
  for (size_t b : {2u, 3u, 4u, 5u, 8u}) FEnabled[b] = 0;
  ClearPicks();
}

void TSIVO_Mj::OnDraw(uint8_t Seat, uint8_t Tile) {
  if (FPhase == 2 || !SeatOk(Seat, "a draw")) return;
  // Draws of all seats are counted. PlayPress and CheckWin read zero as nobody having drawn yet,
  // so the count must go up before CheckWin below.
  ++FDrawCount;
  ClearClaimButtons();
  if (Seat != FOwnSeat) {
    FDrawnTile = 0;
    FWinReady = 0;
  } else {
    // A flower is not kept as the drawn tile: it is reported with command 43, and OnFlowers later
    // brings the replacement.
    if (sivo_mj_moves::IsFlower(Tile))
      SendCommand(43, std::string{static_cast<char>(Seat), static_cast<char>(Tile)});
    else
      FDrawnTile = Tile;
    FDiscardWin = 0;
    FWinTile = 0;
    UpdateClaims(3);
    CheckWin();
    Notice(GBK("已摸牌"));
  }
  ClearPicks();
}

void TSIVO_Mj::OnDiscard(uint8_t Seat, uint8_t Tile) {
  if (FPhase == 2 || !SeatOk(Seat, "a discard")) return;
  const bool own = Seat == FOwnSeat;
  FSecondsLeft = FTurnSeconds;
  FFlash = kNoFlash;
  FLastDiscarderPos = DisplayPos(Seat);
  if (own) {
    FOwnLastDiscard = Tile;
    // If the drawn tile is the one discarded, the hand stays as it is. Otherwise the drawn tile
    // joins the hand before the discard leaves it: drawing 15 and discarding 3 puts 15 in and
    // takes 3 out.
    if (FDrawnTile == Tile) {
      FDrawnTile = 0;
    } else {
      if (FDrawnTile != 0) AddToHand({FDrawnTile});
      FDrawnTile = 0;
      RemoveFromHand(Tile);
    }
    ClearPicks();
  }
  // A full pool keeps what it holds.
  const int32_t free = FirstEmptyPoolEntry();
  if (free < static_cast<int32_t>(kPoolEntries))
    FDiscards[static_cast<size_t>(free)] = TDiscardEntry{Tile % 10, Tile / 10};
  FChowPick.clear();
  if (own) ClearClaimButtons();
  FWinTile = Tile;
  if (own) return;
  FOwnLastDiscard = 0;
  // Makes CheckWin add FWinTile to the own hand. An own discard has already returned above, as it
  // offers no claim.
  FDiscardWin = 1;
  UpdateClaims(2);
  CheckWin();
  // With no claim open, the pass goes out by itself, so the player need not press anything. The
  // test has to follow UpdateClaims and CheckWin, since CheckWin is what enables button 1.
  if (!FEnabled[1] && !FEnabled[2] && !FEnabled[3] && !FEnabled[4] && !FEnabled[8])
    SendCommand(52, std::string(1, static_cast<char>(FOwnSeat)));
}

void TSIVO_Mj::OnChow(uint8_t Seat, uint8_t Claimed, uint8_t HandA, uint8_t HandB) {
  if (!SeatOk(Seat, "a chow")) return;
  const uint8_t pos = DisplayPos(Seat);
  FFlash = 0;
  SetFlashPos(pos);
  if (Seat == FOwnSeat) {
    // The win test identifies a chow by its lowest tile. Claiming 5 with 4 and 6 gives 4.
    const uint8_t low = Claimed < HandA && Claimed < HandB ? Claimed : HandA < Claimed && HandA < HandB ? HandA : HandB;
    RecordMeld(3, low);
    RemoveFromHand(HandA);
    RemoveFromHand(HandB);
  }
  FExposed[pos - 1].insert(FExposed[pos - 1].end(), {MjTileText(HandA), MjTileText(Claimed), MjTileText(HandB)});
  RemoveClaimedFromPool(Claimed);
  FPicked.fill(0);
  ClearClaimButtons();
  FChowPick.clear();
}

void TSIVO_Mj::OnTurn(uint8_t Seat, uint8_t WallLeft) {
  if (!SeatOk(Seat, "a turn")) return;
  FTurnSeat = Seat;
  ClearClaimButtons();
  FWallLeft = WallLeft;
}

// Table may be null, so command 1 tests it first. Commands 2 and 3 do not use it and end the game
// only while the scene is of kind 3.
void TSIVO_Mj::OnTableCommand(TSIVO_Mj* Table, uint8_t Command) {
  if (Command == 1) {
    if (Table) Table->SendContinue();
  } else if ((Command == 2 || Command == 3) && vr_SceneCtrl && vr_SceneCtrl->FSceneKind == 3) {
    vr_GameResult = 0;
    // The host frees the table after the frame; nothing of it is used here.
    vr_SceneCtrl->EndStageGame();
  }
}

void TSIVO_Mj::OnAddKong(uint8_t Seat, uint8_t Tile, uint8_t Replacement) {
  if (FPhase == 2 || !SeatOk(Seat, "an added kong")) return;
  const uint8_t pos = DisplayPos(Seat);
  const bool own = Seat == FOwnSeat;
  if (own) {
    // The added tile comes from the hand, or from the separate drawn tile when the hand has none.
    if (!RemoveFromHand(Tile) && FDrawnTile == Tile) FDrawnTile = 0;
    AddToHand({Replacement});
    if (sivo_mj_moves::IsFlower(Replacement))
      SendCommand(43, std::string{static_cast<char>(Seat), static_cast<char>(Replacement)});
  }
  std::vector<std::string>& exposed = FExposed[pos - 1];
  const std::string text = MjTileText(Tile);
  // Turns the exposed pong into a kong by replacing the second of two equal neighbours with the
  // marker. At position 1, tiles 15, 15, 15 become 15, 51, 15, the same layout OnExposedKong
  // builds.
  for (size_t i = 0; i + 1 < exposed.size(); ++i)
    if (exposed[i] == text && exposed[i + 1] == text) {
      exposed[i + 1] = MjTileText(sivo_mj_moves::kMarker + pos);
      break;
    }
  ClearClaimButtons();
  if (own) UpdateClaims(3);
  CheckWin();
}

void TSIVO_Mj::OnScores(const std::array<int32_t, 4>& Scores) {
  FScoreHand = Scores;
  SetupSeats();
}

void TSIVO_Mj::OnPassRequest() {
  if (FPhase == 2) return;
  SendCommand(52, std::string(1, static_cast<char>(FOwnSeat)));
}
