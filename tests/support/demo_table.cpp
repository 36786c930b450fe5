// The demo world's game hall: Bob waits at a Go table; the player who joins
// it plays black against him, Bob answers each stone with one beside it.
#include <array>

#include "support/demo_world.h"
#include "support/gamehall_fixtures.h"
#include "support/test_gateway.h"

namespace vdtest {

namespace {

constexpr uint8_t kHallGo = 1;
constexpr uint8_t kGoLines = 19;
// Requests of the hall and the board (code 152, the sub-code first).
constexpr uint8_t kAskTables = 22, kJoinTable = 26, kGoStone = 80, kGoAction = 82, kGoAgain = 83;
constexpr uint8_t kGoResign = 1, kGoDraw = 2, kGoStop = 3;
// The board's answer to a seat's request (sub-code 104) and the game's end (105).
constexpr uint8_t kGoRequest = 104, kGoOver = 105;
// Where Bob answers a stone: beside it, then diagonally.
constexpr std::array<std::array<int, 2>, 8> kBobAnswers = {
    {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}}};

uint8_t At(const std::string& payload, size_t i) {
  return i < payload.size() ? static_cast<uint8_t>(payload[i]) : 0;
}

}  // namespace

void DemoWorldServer::Table(const DecodedRequest& Request) {
  const std::string& p = Request.payload;
  const int32_t bob = DemoMen().front().id;
  switch (At(p, 0)) {
    case kAskTables:
      // Only Go has a table in the demo hall: its first page.
      if (At(p, 1) != kHallGo || At(p, 2) != 1) return;
      events_.push_back("game hall: Bob waits at the Go table");
      gw_.SendMessage(184, HallTableList(kHallGo, {{kDemoGoTable, 2, kDemoGoMinutes, 1, 0, "", {bob}}}));
      return;
    case kJoinTable:
      if (At(p, 1) != kHallGo || At(p, 2) != kDemoGoTable) {
        gw_.SendMessage(184, HallJoinAnswer(0));
        return;
      }
      events_.push_back("game hall: the player sits down with Bob; the Go game starts");
      gw_.SendMessage(184, HallJoinAnswer(1));
      gw_.SendMessage(184, HallSeat(kHallGo, kDemoGoTable, kDemoOwnId));
      gw_.SendMessage(184, HallStart(kHallGo, kDemoGoTable));
      NewGoGame();
      return;
    case kGoStone: {
      // [table][seat][colour][column][row]
      if (p.size() < 6 || At(p, 1) != kDemoGoTable) return;
      const uint8_t seat = At(p, 2), colour = At(p, 3), column = At(p, 4), row = At(p, 5);
      if (column >= kGoLines || row >= kGoLines || goBoard_[column][row] != 0) return;
      GoMove(seat, colour, column, row);
      const uint8_t bobSeat = seat == 1 ? 2 : 1, bobColour = colour == 1 ? 2 : 1;
      for (const auto& d : kBobAnswers) {
        const int c = column + d[0], r = row + d[1];
        if (c < 0 || r < 0 || c >= kGoLines || r >= kGoLines || goBoard_[c][r] != 0) continue;
        GoMove(bobSeat, bobColour, static_cast<uint8_t>(c), static_cast<uint8_t>(r));
        return;
      }
      // Hemmed in: Bob takes the first free point, so that the turn comes back.
      for (uint8_t c = 0; c < kGoLines; ++c)
        for (uint8_t r = 0; r < kGoLines; ++r)
          if (goBoard_[c][r] == 0) {
            GoMove(bobSeat, bobColour, c, r);
            return;
          }
      return;
    }
    case kGoAgain:
      // [table][answer]: yes to another game starts a fresh board.
      if (At(p, 1) != kDemoGoTable || At(p, 2) != 1) return;
      events_.push_back("Go: another game with Bob");
      NewGoGame();
      return;
    case kGoAction: {
      // [table][seat][kind][answer]: a resignation ends the game; Bob turns
      // down the first offer of a draw or a stop in a game and agrees to the
      // next, which ends the game.
      if (At(p, 1) != kDemoGoTable) return;
      const uint8_t kind = At(p, 3), bobSeat = At(p, 2) == 1 ? 2 : 1;
      if (kind == kGoResign) {
        events_.push_back("Go: the player resigns");
        gw_.SendMessage(184, std::string(1, static_cast<char>(kGoOver)));
        return;
      }
      if ((kind != kGoDraw && kind != kGoStop) || At(p, 4) != 0) return;
      const bool agreed = goOffersRefused_ > 0;
      if (!agreed) ++goOffersRefused_;
      events_.push_back(std::string("Go: Bob ") + (agreed ? "agrees to the " : "turns down the ") +
                        (kind == kGoDraw ? "draw" : "stop"));
      gw_.SendMessage(184, PayloadBuilder().Byte(kGoRequest).Byte(bobSeat).Byte(kind).Byte(agreed ? 1 : 2).Bytes());
      if (agreed) gw_.SendMessage(184, std::string(1, static_cast<char>(kGoOver)));
      return;
    }
    default:
      return;
  }
}

void DemoWorldServer::NewGoGame() {
  goBoard_ = {};
  goOffersRefused_ = 0;
  goSeconds_ = 0;
  goStarting_ = true;
  goStart_ = 0;
}

void DemoWorldServer::GoMove(uint8_t Seat, uint8_t Colour, uint8_t Column, uint8_t Row) {
  goBoard_[Column][Row] = Colour;
  goSeconds_ = static_cast<uint16_t>(goSeconds_ + 3);
  gw_.SendMessage(184,
                  PayloadBuilder().Byte(101).Byte(Seat).Byte(Colour).Byte(Column).Byte(Row).Word(goSeconds_).Bytes());
}

}  // namespace vdtest
