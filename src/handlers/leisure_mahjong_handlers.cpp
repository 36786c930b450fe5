// Server message 184, sub-codes 51 to 65: the mahjong table. The server
// deals and tells every draw, discard and claim; these read the payloads and
// hand them to the table's moves. Nothing happens without a table object.
// The sub-code's body starts after the sub-code byte.
#include <array>
#include <cstdint>
#include <string>

#include "app/stage_ctrl.h"
#include "features/minigames/sivo_mj.h"
#include "handlers/leisure_sub_messages.h"
#include "net/net_common_read.h"
#include "platform/range_error.h"

namespace leisure_mahjong_detail {

int32_t ScoreOf(int32_t Sent) {
  return vd::Narrow<int32_t>(int64_t{Sent} - TSIVO_Mj::kScoreBias);
}

std::array<int32_t, 4> Scores(TPayloadReader& In) {
  std::array<int32_t, 4> out{};
  for (int32_t& s : out) s = ScoreOf(In.Int32());
  return out;
}

// Subs 55 to 60 open with a result byte: only 1 is a move.
bool Accepted(TPayloadReader& In) {
  return In.Byte() == 1;
}

void Result(TSIVO_Mj& Mj, TPayloadReader& In) {
  const uint8_t winner = In.Byte();
  if (winner == 0) {
    Mj.OnResult(0, 0, {}, {});
    return;
  }
  const uint8_t totalTai = In.Byte();
  const uint8_t codes = In.Byte();
  const std::string codeList = In.Text(codes);
  std::array<TSIVO_Mj::TSeatReveal, 4> hands;
  for (TSIVO_Mj::TSeatReveal& h : hands) {
    h.Sets = In.Text(In.Byte());
    h.Singles = In.Text(In.Byte());
  }
  Mj.OnResult(winner, totalTai, codeList, hands);
}

}  // namespace leisure_mahjong_detail

void HandleMahjongMessage(Tvr_StageCtrl&, uint8_t SubCode, const std::string& Body) {
  using namespace leisure_mahjong_detail;
  TPayloadReader in(Body);
  // The table end works without a table too: its end of the stage game
  // needs none.
  if (SubCode == 62) {
    TSIVO_Mj::OnTableCommand(vr_SivoMj, in.Byte());
    return;
  }
  if (!vr_SivoMj) return;
  TSIVO_Mj& mj = *vr_SivoMj;
  switch (SubCode) {
    case 51: {
      const uint8_t a = in.Byte(), b = in.Byte(), c = in.Byte();
      mj.OnDice(a, b, c);
      return;
    }
    case 52: {
      const int32_t dealer = in.Count32();
      const uint8_t wind = in.Byte();
      in.Skip(4);  // not used by the client
      const std::array<int32_t, 4> scores = Scores(in);
      mj.OnDeal(dealer, wind, scores, in.Rest());
      return;
    }
    case 53: {
      const uint8_t seat = in.Byte(), count = in.Byte();
      const std::string drawn = in.Text(count);
      mj.OnFlowers(seat, drawn, in.Text(count));
      return;
    }
    case 54:
      Result(mj, in);
      return;
    case 55:
    case 56: {
      if (!Accepted(in)) return;
      const uint8_t seat = in.Byte(), tile = in.Byte();
      // Only the own seat learns its replacement tile.
      const uint8_t replacement = seat == mj.FOwnSeat ? in.Byte() : 0;
      if (SubCode == 55)
        mj.OnExposedKong(seat, tile, replacement);
      else
        mj.OnConcealedKong(seat, tile, replacement);
      return;
    }
    case 57: {
      if (!Accepted(in)) return;
      const uint8_t seat = in.Byte(), tile = in.Byte();
      mj.OnPong(seat, tile);
      return;
    }
    case 58: {
      if (!Accepted(in)) return;
      const uint8_t seat = in.Byte();
      mj.OnDraw(seat, seat == mj.FOwnSeat ? in.Byte() : 0);
      return;
    }
    case 59: {
      if (!Accepted(in)) return;
      const uint8_t seat = in.Byte(), tile = in.Byte();
      mj.OnDiscard(seat, tile);
      return;
    }
    case 60: {
      if (!Accepted(in)) return;
      const uint8_t seat = in.Byte(), claimed = in.Byte(), a = in.Byte(), b = in.Byte();
      mj.OnChow(seat, claimed, a, b);
      return;
    }
    case 61: {
      const uint8_t seat = in.Byte(), left = in.Byte();
      mj.OnTurn(seat, left);
      return;
    }
    case 63: {
      const uint8_t seat = in.Byte(), tile = in.Byte(), replacement = in.Byte();
      mj.OnAddKong(seat, tile, replacement);
      return;
    }
    case 64:
      mj.OnScores(Scores(in));
      return;
    case 65:
      mj.OnPassRequest();
      return;
    default:
      return;
  }
}
