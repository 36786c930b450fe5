// The Chinese chess game's start, quit and frame.
#include "features/tablegames/tolv_chess_man.h"

#include "ui/now_time.h"
#include "world/people/man_manager.h"

const char* ChessResultText(int32_t Kind, bool Own) {
  static const char* const kTexts[4][2] = {
      {"你不合法移动将被认定输了这盘棋", "对方不合法移动将被认定输了这盘棋"},
      {"你不愿意继续 即将离开游戏", "对方不愿意继续 即将离开游戏"},
      {"你已认输 被认定输了这盘棋", "对方已认输 这盘棋你赢了喔!"},
      {"你时间到未完成出手数 被认定输了这盘棋", "对方时间到未完成出手数 这盘棋你赢了喔!"},
  };
  if (Kind < 1 || Kind > 4) return nullptr;
  return kTexts[Kind - 1][Own ? 0 : 1];
}

void Ttolv_ChessMan::StartGame(int32_t FirstMoverId, int32_t Value1, int32_t Value2) {
  Note("StartGame " + std::to_string(FirstMoverId) + " " + std::to_string(Value1) + " " + std::to_string(Value2));
  FFirstMoverId = FirstMoverId;
  FStartValue1 = Value1;
  FStartValue2 = Value2;
  const int32_t own = vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->FId : 0;
  FOwnFirst = FirstMoverId == own ? 1 : 0;
  FYourMove = FOwnFirst;
  FLastMoved = 0;
  FCheck = FDrawOffer = FContinueAsk = FLost = 0;
  FDrawAnswer.fill(0);
  FResults.fill(0);
  FEnded = 0;
  FEndKind = 0;
  FLeft = 0;
  for (TPiece& p : FPieces) p.Moved = 0;
}

void Ttolv_ChessMan::OnPlayerQuit(const std::string& Body) {
  TableGamePlayerQuit(Body, vr_ChessMan != nullptr);
}

void Ttolv_ChessMan::Update() {
  TStageGameStandIn::Update();
  if (FDrawAnswer[1] && vr_NowTime - FDrawAnswerTime >= kLeaveDelayMs) FDrawAnswer[1] = 0;
  // Leaving ends the stage game, which frees this board: the host leaves
  // once this frame of the board has returned.
  if (FEnded && FEndKind == 2 && !FLeft && vr_NowTime - FEndTime >= kLeaveDelayMs) FLeft = FLeaveDue = 1;
}
