// Server message 184, sub-codes 51 to 65: the mahjong table. The server
// deals and tells every draw, discard and claim; these keep the table
// object's lists in step and ask it which claims the own player may make.
// Every sub-code but 62 does nothing without a table object. The sub-code's
// body starts after the sub-code byte.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/stage_ctrl.h"
#include "features/minigames/sivo_mj.h"
#include "handlers/handler_kit.h"
#include "handlers/leisure_sub_messages.h"
#include "net/msg_sender.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "world/people/man_manager.h"
#include "world/scene/scene_ctrl.h"

namespace leisure_mahjong_detail {

// The value the server adds to every score on the wire.
constexpr int64_t kScoreBias = 60000;
constexpr uint8_t kGameOver = 2;
// The action pictures: chow, pong, kong, the result.
constexpr uint8_t kChowPicture = 0, kPongPicture = 1, kKongPicture = 2, kResultPicture = 5;
// Exposed-meld markers of a kong: 50 + the screen seat of its maker.
constexpr int32_t kKongMarker = 50;

bool IsFlower(int32_t Tile) {
  return Tile >= 41 && Tile <= 49;
}

int32_t OwnManId() {
  return vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->FId : 0;
}

uint8_t TableNo(const TSIVO_Mj& Mj) {
  if (Mj.FTableNo != 0 || !vr_SceneCtrl) return Mj.FTableNo;
  return vr_SceneCtrl->FTableNo;
}

void Send(const TSIVO_Mj& Mj, int32_t SubCode, const std::string& Bytes) {
  if (vr_MsgSender) vr_MsgSender->SendMahjongCommand(SubCode, TableNo(Mj), Bytes);
}

// The pass of the own seat.
void SendPass(const TSIVO_Mj& Mj) {
  Send(Mj, 52, std::string(1, static_cast<char>(Mj.FOwnSeat)));
}

// A flower drawn by the own seat is reported at once.
void ReportFlower(const TSIVO_Mj& Mj, uint8_t Seat, uint8_t Flower) {
  Send(Mj, 43, std::string{static_cast<char>(Seat), static_cast<char>(Flower)});
}

int32_t ScoreOf(int32_t Sent) {
  return vd::Narrow<int32_t>(int64_t{Sent} - kScoreBias);
}

// Into the first free scratch slot; dropped when all 30 are used.
void PutScratch(TSIVO_Mj& Mj, uint8_t Tile) {
  for (uint8_t& slot : Mj.FScratch)
    if (slot == 0) {
      slot = Tile;
      return;
    }
}

void MergeScratchIntoHand(TSIVO_Mj& Mj) {
  Mj.CollectHand();
  Mj.StoreHand();
}

// The first copy of Tile leaves the own hand; false when there is none.
bool RemoveFromHand(TSIVO_Mj& Mj, int32_t Tile) {
  std::vector<std::string>& hand = Mj.FHands[0];
  const auto it = std::find(hand.begin(), hand.end(), MjTileText(Tile));
  if (it == hand.end()) return false;
  hand.erase(it);
  return true;
}

// The claimed tile leaves the river: its last copy, from entry 69 down.
void TakeBackClaimed(TSIVO_Mj& Mj, int32_t Tile) {
  for (size_t i = TSIVO_Mj::kRiverEntries; i-- > 0;) {
    TSIVO_Mj::TRiverEntry& e = Mj.FRiver[i];
    if (e.Rank == 0 || e.Tile() != Tile) continue;
    Mj.FLastRiverTile = i == 0 ? 0 : Mj.FRiver[i - 1].Tile();
    e = TSIVO_Mj::TRiverEntry{};
    return;
  }
}

void SettleClaim(TSIVO_Mj& Mj) {
  Mj.ClearActionButtons();
  Mj.FOptions.clear();
  Mj.FOptionStates.fill(0);
}

void Reevaluate(TSIVO_Mj& Mj, int32_t Mode) {
  Mj.UpdateClaimButtons(Mode);
  Mj.CheckWin();
}

void RecordOwnMeld(TSIVO_Mj& Mj, uint8_t Kind, uint8_t Tile) {
  if (Mj.FMeldCount >= TSIVO_Mj::kMostMelds) throw vd::RangeError("mahjong: a ninth own meld");
  Mj.FMelds[Mj.FMeldCount++] = TSIVO_Mj::TMeld{Kind, Tile};
}

void ShowAction(TSIVO_Mj& Mj, uint8_t Picture, uint8_t ScreenSeatNo) {
  Mj.FActionPicture = Picture;
  Mj.SetActionPoint(ScreenSeatNo);
}

std::vector<std::string>& ListOf(std::array<std::vector<std::string>, 4>& Lists, uint8_t ScreenSeatNo) {
  return Lists[static_cast<size_t>(ScreenSeatNo - 1)];
}

// -- The sub-codes -------------------------------------------------------------

void Deal(TSIVO_Mj& Mj, TPayloadReader& In) {
  const int32_t dealer = In.Count32();
  const uint8_t wind = In.Byte();
  In.Skip(4);  // the game value
  std::array<int32_t, 4> scores{};
  for (int32_t& s : scores) s = ScoreOf(In.Int32());
  const std::string tiles = In.Rest();

  if (Mj.FReady) {
    Mj.FReady = 0;
    Mj.ResetRound();
    Mj.FGameState = 0;
    Mj.FGameTimer = std::make_unique<SIVOTime>();
  }
  Mj.FDealerId = dealer;
  const uint8_t dealerSeat = TSIVO_Mj::AbsoluteSeatOf(dealer);
  // 5 marks a dealer outside the table list; it never indexes a seat.
  Mj.FTurnSeat = dealerSeat != 0 ? dealerSeat : 5;
  if (dealerSeat != 0) Mj.FDealerSeat = dealerSeat;
  Mj.FWind = wind;
  Mj.FScores = scores;
  Mj.RefreshSeats();
  for (char t : tiles) PutScratch(Mj, static_cast<uint8_t>(t));
  std::vector<uint8_t> dealt;
  for (uint8_t t : Mj.FScratch)
    if (t != 0) dealt.push_back(t);
  std::sort(dealt.begin(), dealt.end());
  for (uint8_t t : dealt) Mj.FHands[0].push_back(MjTileText(t));
  Mj.FScratch.fill(0);
  Mj.FClaimPending = 0;
  Mj.FTileOnOffer = 0;
  Mj.FDrawCount = 0;
  Mj.FPongCount = 0;
  if (dealer == OwnManId())
    Reevaluate(Mj, 1);
  else
    Mj.CheckWin();
}

void Flowers(TSIVO_Mj& Mj, TPayloadReader& In) {
  const uint8_t seat = In.Byte();
  const uint8_t count = In.Byte();
  const std::string replacements = In.Text(count);
  const std::string flowers = In.Text(count);
  if (count != 0) {
    if (seat == Mj.FOwnSeat) {
      for (char t : replacements) PutScratch(Mj, static_cast<uint8_t>(t));
      MergeScratchIntoHand(Mj);
    }
    std::vector<std::string>& exposed = ListOf(Mj.FExposed, Mj.ScreenSeat(seat));
    for (char f : flowers) exposed.push_back(MjTileText(static_cast<uint8_t>(f)));
  }
  Mj.FClaimPending = 0;
  Mj.FTileOnOffer = 0;
  Reevaluate(Mj, 3);
}

void Result(TSIVO_Mj& Mj, TPayloadReader& In) {
  Mj.FResults.clear();
  Mj.ClearActionButtons();
  ShowAction(Mj, kResultPicture, Mj.ScreenSeat(Mj.FOwnSeat));
  const uint8_t winner = In.Byte();
  if (winner == 0) {
    Mj.FResults.push_back("37");
    handler_kit::Notice(GBK("流  局"), 2);
    Mj.FGameState = kGameOver;
    return;
  }
  const uint8_t totalTai = In.Byte();
  const uint8_t codes = In.Byte();
  if (codes == 0) throw vd::RangeError("mahjong result without a tai code");
  for (uint8_t i = 0; i < codes; ++i) Mj.FResults.push_back(MjTileText(In.Byte()));
  struct TSeatHand {
    std::string Triples, Singles;
  };
  std::array<TSeatHand, 4> hands;
  for (TSeatHand& h : hands) {
    h.Triples = In.Text(In.Byte());
    h.Singles = In.Text(In.Byte());
  }
  for (uint8_t seat = 1; seat <= 4; ++seat) {
    const TSeatHand& h = hands[seat - 1];
    for (char t : h.Triples)
      for (int n = 0; n < 3; ++n) PutScratch(Mj, static_cast<uint8_t>(t));
    for (char t : h.Singles) PutScratch(Mj, static_cast<uint8_t>(t));
    Mj.SetSeatHand(Mj.ScreenSeat(seat));
  }
  const std::vector<int32_t>* seats = vr_SceneCtrl ? &vr_SceneCtrl->FTableSeats : nullptr;
  if (seats && winner <= seats->size() && vr_Mans) {
    if (const Tvr_Man* man = vr_Mans->ManAt(vr_Mans->IndexOfId((*seats)[winner - 1])))
      handler_kit::Notice(man->GetName() + GBK("胡牌,合计台数") + std::to_string(totalTai) + GBK("台"), 2);
  }
  Mj.FGameState = kGameOver;
}

void KongOfDiscard(TSIVO_Mj& Mj, TPayloadReader& In) {
  const uint8_t result = In.Byte(), seat = In.Byte(), tile = In.Byte();
  const bool own = seat == Mj.FOwnSeat;
  const uint8_t replacement = own ? In.Byte() : 0;
  if (result != 1) return;
  const uint8_t screen = Mj.ScreenSeat(seat);
  ShowAction(Mj, kKongPicture, screen);
  if (!own) {
    std::vector<std::string>& exposed = ListOf(Mj.FExposed, screen);
    exposed.push_back(MjTileText(tile));
    exposed.push_back(MjTileText(kKongMarker + screen));
    exposed.push_back(MjTileText(tile));
  } else {
    Mj.ClearActionButtons();
    RecordOwnMeld(Mj, 4, tile);
    std::vector<std::string>& exposed = Mj.FExposed[0];
    exposed.push_back(MjTileText(tile));
    exposed.push_back(MjTileText(kKongMarker + 1));
    exposed.push_back(MjTileText(tile));
    for (int n = 0; n < 3; ++n) RemoveFromHand(Mj, tile);
    PutScratch(Mj, replacement);
    MergeScratchIntoHand(Mj);
  }
  TakeBackClaimed(Mj, tile);
  SettleClaim(Mj);
}

void ConcealedKong(TSIVO_Mj& Mj, TPayloadReader& In) {
  const uint8_t result = In.Byte(), seat = In.Byte(), tile = In.Byte();
  const bool own = seat == Mj.FOwnSeat;
  const uint8_t replacement = own ? In.Byte() : 0;
  if (result != 1) return;
  const uint8_t screen = Mj.ScreenSeat(seat);
  ShowAction(Mj, kKongPicture, screen);
  if (!own) {
    ListOf(Mj.FConcealedKongs, screen).push_back(MjTileText(tile));
  } else {
    Mj.ClearActionButtons();
    Mj.FConcealedKongs[0].push_back(MjTileText(tile));
    RecordOwnMeld(Mj, 5, tile);
    for (int n = 0; n < 4; ++n)
      if (!RemoveFromHand(Mj, tile) && Mj.FDrawnTile == tile) Mj.FDrawnTile = 0;
    PutScratch(Mj, replacement);
    MergeScratchIntoHand(Mj);
  }
  SettleClaim(Mj);
  Mj.ClearActionButtons();
}

void Pong(TSIVO_Mj& Mj, TPayloadReader& In) {
  const uint8_t result = In.Byte(), seat = In.Byte(), tile = In.Byte();
  if (result != 1) return;
  const uint8_t screen = Mj.ScreenSeat(seat);
  ++Mj.FPongCount;
  ShowAction(Mj, kPongPicture, screen);
  for (int n = 0; n < 3; ++n) ListOf(Mj.FExposed, screen).push_back(MjTileText(tile));
  if (seat == Mj.FOwnSeat) {
    for (int n = 0; n < 2; ++n) RemoveFromHand(Mj, tile);
    RecordOwnMeld(Mj, 2, tile);
    Mj.ClearActionButtons();
  }
  TakeBackClaimed(Mj, tile);
  Mj.FOptions.clear();
  SettleClaim(Mj);
}

void Draw(TSIVO_Mj& Mj, TPayloadReader& In) {
  const uint8_t result = In.Byte(), seat = In.Byte();
  const bool own = seat == Mj.FOwnSeat;
  const uint8_t tile = own ? In.Byte() : 0;
  if (result != 1 || Mj.FGameState == kGameOver) return;
  ++Mj.FDrawCount;
  Mj.ClearActionButtons();
  if (!own) {
    Mj.FDrawnTile = 0;
    Mj.FPendingOwnAction = 0;
  } else {
    Mj.FHasDrawn = 1;
    if (IsFlower(tile))
      ReportFlower(Mj, seat, tile);
    else
      Mj.FDrawnTile = tile;
    Mj.FClaimPending = 0;
    Mj.FTileOnOffer = 0;
    Reevaluate(Mj, 3);
    handler_kit::Notice(GBK("已摸牌"), 2);
  }
  Mj.FOptions.clear();
}

void Discard(TSIVO_Mj& Mj, TPayloadReader& In) {
  const uint8_t result = In.Byte(), seat = In.Byte(), tile = In.Byte();
  if (result != 1 || Mj.FGameState == kGameOver) return;
  const bool own = seat == Mj.FOwnSeat;
  const uint8_t screen = Mj.ScreenSeat(seat);
  Mj.FCountdown = Mj.FTurnLength;
  Mj.FActionPicture = TSIVO_Mj::kNoActionPicture;
  Mj.FDiscarder = {screen, screen};
  if (own) {
    Mj.FOwnLastDiscard = tile;
    if (tile == Mj.FDrawnTile) {
      Mj.FDrawnTile = 0;
    } else {
      PutScratch(Mj, Mj.FDrawnTile);
      Mj.FDrawnTile = 0;
      MergeScratchIntoHand(Mj);
      RemoveFromHand(Mj, tile);
    }
    Mj.FOptions.clear();
  }
  // A full river keeps what it holds.
  for (TSIVO_Mj::TRiverEntry& e : Mj.FRiver)
    if (e.Rank == 0) {
      e = tile <= 10 ? TSIVO_Mj::TRiverEntry{tile, 0}
                     : TSIVO_Mj::TRiverEntry{static_cast<uint8_t>(tile % 10), static_cast<uint8_t>(tile / 10)};
      break;
    }
  Mj.FOptions.clear();
  if (own)
    Mj.ClearActionButtons();
  else
    Mj.FOwnTurn[0] = 0;
  Mj.FTileOnOffer = tile;
  if (own) return;
  Mj.FOwnLastDiscard = 0;
  Mj.FClaimPending = 1;
  Reevaluate(Mj, 2);
  const auto& b = Mj.FButtons;
  // Nothing to claim: the own seat passes at once.
  if (!b[1] && !b[2] && !b[3] && !b[4] && !b[8]) SendPass(Mj);
}

void Chow(TSIVO_Mj& Mj, TPayloadReader& In) {
  const uint8_t result = In.Byte(), seat = In.Byte();
  const uint8_t a = In.Byte(), b = In.Byte(), c = In.Byte();
  if (result != 1) return;
  const uint8_t screen = Mj.ScreenSeat(seat);
  ShowAction(Mj, kChowPicture, screen);
  if (seat == Mj.FOwnSeat) {
    RecordOwnMeld(Mj, 3, std::min({a, b, c}));
    RemoveFromHand(Mj, b);
    RemoveFromHand(Mj, c);
  }
  std::vector<std::string>& exposed = ListOf(Mj.FExposed, screen);
  for (uint8_t t : {b, a, c}) exposed.push_back(MjTileText(t));
  TakeBackClaimed(Mj, a);
  Mj.FOptionStates.fill(0);
  Mj.ClearActionButtons();
  Mj.FOptions.clear();
  SettleClaim(Mj);
}

void Turn(TSIVO_Mj& Mj, TPayloadReader& In) {
  const uint8_t seat = In.Byte(), remaining = In.Byte();
  Mj.FTurnSeat = seat;
  Mj.FOwnTurn[0] = 1;
  Mj.ClearActionButtons();
  if (seat != Mj.FOwnSeat) Mj.FOwnTurn = {0, 0};
  Mj.FRemaining = remaining;
}

void PongToKong(TSIVO_Mj& Mj, TPayloadReader& In) {
  if (Mj.FGameState == kGameOver) return;
  const uint8_t seat = In.Byte(), tile = In.Byte(), replacement = In.Byte();
  const bool own = seat == Mj.FOwnSeat;
  const uint8_t screen = Mj.ScreenSeat(seat);
  if (own) {
    if (!RemoveFromHand(Mj, tile) && Mj.FDrawnTile == tile) Mj.FDrawnTile = 0;
    PutScratch(Mj, replacement);
    MergeScratchIntoHand(Mj);
    if (IsFlower(replacement)) ReportFlower(Mj, seat, replacement);
  }
  std::vector<std::string>& exposed = ListOf(Mj.FExposed, screen);
  const std::string text = MjTileText(tile);
  for (size_t i = 0; i + 1 < exposed.size(); ++i)
    if (exposed[i] == text && exposed[i + 1] == text) {
      exposed.insert(exposed.begin() + static_cast<std::ptrdiff_t>(i) + 1, MjTileText(kKongMarker + screen));
      break;
    }
  Mj.ClearActionButtons();
  if (own) Reevaluate(Mj, 3);
  Mj.CheckWin();
}

void TableEnd(TPayloadReader& In) {
  const uint8_t value = In.Byte();
  if (value == 1) {
    if (vr_SivoMj) vr_SivoMj->SendReady();
  } else if ((value == 2 || value == 3) && vr_SceneCtrl && vr_SceneCtrl->FSceneKind == 3) {
    vr_GameResult = 0;
    vr_SceneCtrl->EndStageGame();
  }
}

}  // namespace leisure_mahjong_detail

void HandleMahjongMessage(Tvr_StageCtrl&, uint8_t SubCode, const std::string& Body) {
  using namespace leisure_mahjong_detail;
  TPayloadReader in(Body);
  if (SubCode == 62) {
    TableEnd(in);
    return;
  }
  if (!vr_SivoMj) return;
  TSIVO_Mj& mj = *vr_SivoMj;
  switch (SubCode) {
    case 51: {
      const uint8_t a = in.Byte(), b = in.Byte(), c = in.Byte();
      mj.FDice = {a, b, c};
      mj.FDiceHidden = 0;
      return;
    }
    case 52:
      Deal(mj, in);
      return;
    case 53:
      Flowers(mj, in);
      return;
    case 54:
      Result(mj, in);
      return;
    case 55:
      KongOfDiscard(mj, in);
      return;
    case 56:
      ConcealedKong(mj, in);
      return;
    case 57:
      Pong(mj, in);
      return;
    case 58:
      Draw(mj, in);
      return;
    case 59:
      Discard(mj, in);
      return;
    case 60:
      Chow(mj, in);
      return;
    case 61:
      Turn(mj, in);
      return;
    case 63:
      PongToKong(mj, in);
      return;
    case 64: {
      std::array<int32_t, 4> scores{};
      for (int32_t& s : scores) s = ScoreOf(in.Int32());
      mj.FGameScores = scores;
      mj.RefreshSeats();
      return;
    }
    case 65:
      if (mj.FGameState != kGameOver) SendPass(mj);
      return;
    default:
      return;
  }
}
