// The mahjong table's state: seats, the sorted hands and the claims the own
// tiles allow.
#include "features/minigames/sivo_mj.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "net/msg_sender.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"

// Pads to two digits, so tile 5 becomes "05". RemoveFromHand compares texts, so hands must hold
// tiles in exactly this form.
std::string MjTileText(int32_t Tile) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2d", Tile);
  return text;
}

// Text that does not start with a number gives 0, the value HandToScratch treats as no tile.
int32_t MjTileCode(const std::string& Text) {
  return std::atoi(Text.c_str());
}

void TSIVO_Mj::Notice(const std::string& Gbk) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Gbk, 2);
}

TSIVO_Mj::TSIVO_Mj(std::vector<int32_t> Args) : TStageGame(std::move(Args)) {
  LoadPictures();
  Init();
  FMeldCount = 0;
}

int32_t TSIVO_Mj::OwnManId() {
  return vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->FId : 0;
}

void TSIVO_Mj::Init() {
  FButtonOff.fill(0);
  FEnabled.fill(0);
  FPressed.fill(0);
  for (TSeatRecord& s : FSeats) {
    s.BlinkTick = vr_NowTime;
    s.BlinkFrame = 0;
  }
  for (auto* lists : {&FConcealedKongs, &FExposed, &FHands})
    for (auto& list : *lists) list.clear();
  FChowPick.clear();
  FTaiCodes.clear();
  FCountdownTicks = 0;
  FLastDiscard = 0;
  FPreGameTimer = std::make_unique<SIVOTime>();
  FDealerId = 0;
  FWind = 0;
  FExposedCount = FKongTiles = FHandCount = FDrawnTileX = 0;
  FScratch.fill(0);
  SetupSeats();
  FTableNumber = vr_SceneCtrl ? vr_SceneCtrl->FTableNo : 0;
  FTurnSeconds = FSecondsLeft = vr_SceneCtrl ? vr_SceneCtrl->FTableMinutes : 0;
  FWallLeft = 70;
  FPhase = 1;
  FWaitingDice = 1;
  FContinueSent = 0;
  FDiscards.fill(TDiscardEntry{});
  FMeldCount = 0;
  FWinTile = 0;
  FTaiTotal = 0;
  FDrawCount = FPongCount = 0;
  FOwnLastDiscard = FDrawnTile = 0;
  FDiscardWin = 0;
  FStartSent = 0;
}

// Runs a full Init but carries the timer, dealer, wind, phase and continue flag across it. Any
// further value that has to outlive a hand must be saved and restored here too. The timer is moved
// out first because Init replaces it.
void TSIVO_Mj::ResetHand() {
  std::unique_ptr<SIVOTime> timer = std::move(FPreGameTimer);
  const int32_t dealer = FDealerId;
  const uint8_t wind = FWind, phase = FPhase, continueSent = FContinueSent;
  Init();
  FPreGameTimer = std::move(timer);
  FDealerId = dealer;
  FWind = wind;
  FPhase = phase;
  FContinueSent = continueSent;
  FTaiCodes.clear();
}

void TSIVO_Mj::SetupSeats() {
  if (!vr_SceneCtrl) return;
  const std::vector<int32_t>& seats = vr_SceneCtrl->FTableSeats;
  const int32_t own = OwnManId();
  uint8_t ownSeat = 0;
  for (size_t i = 0; i < seats.size() && i < 4; ++i)
    if (seats[i] == own) {
      ownSeat = static_cast<uint8_t>(i + 1);
      break;
    }
  // Not seated here: no seat is filled and the own seat stays as it was.
  if (ownSeat == 0) return;
  FOwnSeat = ownSeat;
  for (uint8_t p = 1; p <= 4; ++p) {
    // Turns a display position into a table index, with the own seat at position 1. For own seat
    // 3, positions 1 to 4 read indexes 2, 3, 0 and 1. Scores are indexed by table seat, the
    // records by display position.
    const size_t s = static_cast<size_t>((FOwnSeat - 1 + p - 1) % 4);
    if (s >= seats.size() || !vr_PlayerManager) continue;
    const Tvr_Player* player = vr_PlayerManager->PlayerOfId(seats[s]);
    if (!player) continue;
    TSeatRecord& r = FSeats[p - 1];
    r.ManId = player->FId;
    r.ScoreBefore = FScoreBefore[s];
    r.HandScore = FScoreHand[s];
    r.Portrait = PortraitOf(player->FFigureCode);
    r.Name = player->GetName();
  }
}

// The reverse of the mapping in SetupSeats. The remainder can be negative in C++: for own seat 3,
// seat 1 gives -2, corrected to 2, hence position 3.
uint8_t TSIVO_Mj::DisplayPos(int32_t Seat) const {
  int32_t r = (Seat - FOwnSeat) % 4;
  if (r < 0) r += 4;
  return static_cast<uint8_t>(r + 1);
}

uint8_t TSIVO_Mj::PortraitOf(uint8_t FigureCode) {
  switch (FigureCode) {
    case 2:
    case 3:
    case 12:
      return 3;
    case 4:
      return 4;
    case 128:
    case 138:
      return 5;
    case 129:
    case 139:
      return 6;
    case 130:
      return 7;
    case 131:
      return 8;
    case 132:
      return 9;
    default:
      return 1;
  }
}

// Adds the own hand to the free slots and keeps what the scratch already holds, which AddToHand
// relies on. Zero marks a free slot, so tiles with code 0 are skipped; tiles that find no slot are
// dropped.
void TSIVO_Mj::HandToScratch() {
  size_t taken = 0;
  for (const std::string& text : FHands[0]) {
    if (taken++ == kMostHandTiles) break;
    const int32_t code = MjTileCode(text);
    if (code == 0) continue;
    for (int32_t& slot : FScratch)
      if (slot == 0) {
        slot = code;
        break;
      }
  }
}

// Last is an inclusive index: -1 sorts nothing, and a value past the end sorts the whole array.
void TSIVO_Mj::SortScratch(std::array<int32_t, kScratchTiles>& Values, int32_t Last) {
  const auto end = Values.begin() + std::clamp<int32_t>(Last + 1, 0, static_cast<int32_t>(kScratchTiles));
  std::sort(Values.begin(), end);
}

// Sorting brings the zeros to the front, where they are skipped. The scratch is cleared even when
// Pos is out of range and no hand is written.
void TSIVO_Mj::ScratchToSeatHand(uint8_t Pos) {
  SortScratch(FScratch, static_cast<int32_t>(kScratchTiles) - 1);
  if (Pos >= 1 && Pos <= 4) {
    std::vector<std::string>& hand = FHands[Pos - 1];
    hand.clear();
    for (int32_t code : FScratch)
      if (code != 0) hand.push_back(MjTileText(code));
  }
  FScratch.fill(0);
}

void TSIVO_Mj::ScratchToHand() {
  ScratchToSeatHand(1);
}

std::vector<int32_t> TSIVO_Mj::HandCodes() const {
  std::vector<int32_t> out;
  out.reserve(FHands[0].size());
  for (const std::string& t : FHands[0]) out.push_back(MjTileCode(t));
  return out;
}

// Merges through the scratch so that the hand stays sorted: adding 7 to 05 12 gives 05 07 12.
// UpdateClaims and FindKongGroups need equal tiles side by side.
void TSIVO_Mj::AddToHand(const std::vector<uint8_t>& Tiles) {
  FScratch.fill(0);
  size_t used = 0;
  for (uint8_t t : Tiles)
    if (t != 0 && used < kScratchTiles) FScratch[used++] = t;
  HandToScratch();
  ScratchToHand();
}

// Removes one copy only and keeps the order; false means the hand held no such tile and is
// unchanged.
bool TSIVO_Mj::RemoveFromHand(int32_t Tile) {
  std::vector<std::string>& hand = FHands[0];
  const auto it = std::find(hand.begin(), hand.end(), MjTileText(Tile));
  if (it == hand.end()) return false;
  hand.erase(it);
  return true;
}

void TSIVO_Mj::ClearButtons() {
  FEnabled.fill(0);
  FPressed.fill(0);
  FAddKongReady = 0;
  FKongArmed = 0;
}

// Unlike ClearButtons, this leaves the buttons outside the listed ones as they are.
void TSIVO_Mj::ClearClaimButtons() {
  for (size_t b : {2u, 3u, 4u, 5u, 8u}) {
    FEnabled[b] = 0;
    FPressed[b] = 0;
  }
  FAddKongReady = 0;
  FKongArmed = 0;
}

bool TSIVO_Mj::IsOwnTurn() const {
  if (!vr_SceneCtrl || FTurnSeat < 1 || FTurnSeat > 4) return false;
  const std::vector<int32_t>& seats = vr_SceneCtrl->FTableSeats;
  // FTurnSeat counts from 1, and the list may hold fewer than four seats, so its size is checked
  // before indexing.
  return FTurnSeat <= seats.size() && seats[FTurnSeat - 1] == OwnManId();
}

bool TSIVO_Mj::IsTableHost() const {
  return vr_SceneCtrl && !vr_SceneCtrl->FTableSeats.empty() && vr_SceneCtrl->FTableSeats[0] == OwnManId();
}

void TSIVO_Mj::Recount() {
  FLastDiscard = 0;
  // The last non-empty entry wins, so the pool must be filled in order of play.
  for (const TDiscardEntry& e : FDiscards)
    if (e.Number != 0) FLastDiscard = e.Code();
  FExposedCount = 0;
  for (const std::string& t : FExposed[0]) {
    const int32_t code = MjTileCode(t);
    if (code < 40 || code > 50) ++FExposedCount;
  }
  // Each concealed kong counts as three tiles, like any other set, so one kong and ten tiles in
  // hand still make 13.
  FKongTiles = 3 * static_cast<int32_t>(FConcealedKongs[0].size());
  FHandCount = static_cast<int32_t>(FHands[0].size());
}

// Rebuilds the claim buttons from the sorted hand. Mode 2 looks at the last discard, other modes
// at the own tiles, and Mode 3 also at the exposed sets.
void TSIVO_Mj::UpdateClaims(uint8_t Mode) {
  FAddKongReady = 0;
  for (size_t b : {1u, 2u, 3u, 4u, 8u}) {
    FEnabled[b] = 0;
    FPressed[b] = 0;
  }
  Recount();
  const int32_t l = FLastDiscard;
  const bool ownTurn = IsOwnTurn();
  const std::vector<int32_t> hand = HandCodes();
  const size_t n = hand.size();
  for (size_t j = 0; j + 1 < n && Mode == 2; ++j) {
    const int32_t a = hand[j], b = hand[j + 1];
    // Button 4 needs two neighbouring hand tiles that complete a run with the discard: for 15
    // these are 16 17, 14 16 or 13 14. The total of at most 13 rules it out while an extra tile is
    // held.
    if (ownTurn && FExposedCount + FKongTiles + FHandCount <= 13 && a < 30 &&
        ((a == l + 1 && b == a + 1) || (a == l - 1 && b == l + 1) || (a == l - 2 && b == l - 1)))
      FEnabled[4] = 1;
    if (a == b && a == l && a != FOwnLastDiscard) FEnabled[3] = 1;
  }
  // Relies on the hand being sorted, so that equal tiles are adjacent; a run reaching past the end
  // is refused.
  auto run = [&](size_t j, size_t len, int32_t code) {
    if (j + len > n) return false;
    for (size_t k = j; k < j + len; ++k)
      if (hand[k] != code) return false;
    return true;
  };
  for (size_t j = 0; j < n; ++j) {
    if (Mode == 2 && l != 0 && run(j, 3, l)) FEnabled[8] = 1;
    if (Mode != 2 && FDrawnTile != 0 && run(j, 3, FDrawnTile)) FEnabled[2] = 1;
    if (Mode != 2 && run(j, 4, hand[j])) FEnabled[2] = 1;
  }
  const std::vector<std::string>& exposed = FExposed[0];
  // An exposed triple can be extended by the fourth tile, either in hand or just drawn. It shares
  // button 8 with the claim on a discard, and FAddKongReady tells the two apart. The first match
  // is taken.
  if (Mode == 3 && exposed.size() > 2 && ownTurn) {
    for (size_t k = 0; k + 2 < exposed.size(); ++k) {
      if (exposed[k] != exposed[k + 1] || exposed[k] != exposed[k + 2]) continue;
      const int32_t e = MjTileCode(exposed[k]);
      if (std::find(hand.begin(), hand.end(), e) == hand.end() && FDrawnTile != e) continue;
      FEnabled[8] = 1;
      FAddKongReady = 1;
      FAddKongTile = static_cast<uint8_t>(e);
      break;
    }
  }
  // Must come last, because it overrides buttons enabled above.
  if (FLastDiscarderPos == 1) {
    FEnabled[1] = 0;
    FEnabled[8] = 0;
  }
}

// Returns inclusive index ranges into the sorted hand, four at most. A drawn tile is compared
// separately: hand 05 05 05 12 with 5 drawn gives the range 0 to 2, while four equal tiles in hand
// give a range of four.
uint8_t TSIVO_Mj::FindKongGroups(std::array<TKongGroup, 4>& Groups) const {
  const std::vector<int32_t> hand = HandCodes();
  const int32_t count = static_cast<int32_t>(hand.size());
  uint8_t found = 0;
  auto add = [&](int32_t first, int32_t last) {
    if (found < Groups.size()) Groups[found++] = TKongGroup{first, last};
  };
  if (count < 4 || FDrawnTile != 0) {
    if (FDrawnTile != 0 && count > 2)
      for (int32_t i = 2; i < count; ++i) {
        if (hand[i - 2] != hand[i - 1] || hand[i - 1] != hand[i]) continue;
        if (hand[i] == FDrawnTile)
          add(i - 2, i);
        else if (i > 2 && hand[i - 3] == hand[i])
          add(i - 3, i);
      }
  } else {
    for (int32_t i = 3; i < count; ++i)
      if (hand[i - 3] == hand[i] && hand[i - 2] == hand[i] && hand[i - 1] == hand[i]) add(i - 3, i);
  }
  return found;
}

// FirstEmpty counts from 1 and selects the pool entry to claim. The two picks may come in either
// order, and the discard may be the low, middle or high tile: 13 and 14 are accepted with 15.
bool TSIVO_Mj::IsValidChow(uint8_t FirstEmpty) const {
  if (FChowPick.size() < 2) return false;
  const int32_t l = FirstEmpty >= 1 && FirstEmpty <= kPoolEntries ? FDiscards[FirstEmpty - 1].Code() : 0;
  const int32_t a = MjTileCode(FChowPick[0]), b = MjTileCode(FChowPick[1]);
  return (a == b + 1 && (b == l + 1 || l == a + 1)) || (b == a + 1 && (a == l + 1 || l == b + 1)) ||
         (l == a + 1 && b == l + 1) || (l == b + 1 && a == l + 1);
}

void TSIVO_Mj::SendContinue() {
  // ResetHand preserves this flag, so starting a new hand does not clear it.
  FContinueSent = 1;
  SendCommand(51, std::string{static_cast<char>(FOwnSeat), 1});
}

// Adds the table number to every command; without a message sender the command is dropped
// silently.
void TSIVO_Mj::SendCommand(int32_t SubCode, const std::string& Payload) {
  if (vr_MsgSender) vr_MsgSender->SendMahjongCommand(SubCode, FTableNumber, Payload);
}
