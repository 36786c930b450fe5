// The five-in-a-row table: the board, the move timers and panels, the own
// moves with the five check, the blinking line and the message box.
#include "features/tablegames/b_go_bang.h"

#include "features/tablegames/table_game_kit.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/geometry.h"
#include "platform/range_error.h"
#include "resources/mem8bit.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/pell_functions.h"
#include "world/own/role.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"

namespace go_bang_detail {

constexpr uint16_t kPanelColour = 0xFFFF;

void PlaceRecord(TB_Str& Record, int32_t X, int32_t Y, int32_t Width, int32_t Height) {
  Record.X = X;
  Record.Y = Y;
  Record.Width = Width;
  Record.Height = Height;
}


std::string MoveNumberText(int32_t Count) {
  return GBK("第") + std::to_string(Count) + GBK("手");
}

// The value of FTableMinutes is used as seconds: ResetTimers passes it as the seconds of
// SetDurationHMS. Without a scene controller it is 0.
uint8_t TableSeconds() {
  return vr_SceneCtrl ? vr_SceneCtrl->FTableMinutes : 0;
}

// Own is shown when the own seat has the reason, Other when the opposite seat has it.
struct TFiveEndTexts {
  const char* Own;
  const char* Other;
};

// Reason is a value from FEndReason: 1 resigned, 2 draw, 4 out of time. Others, such as 0 for none
// and 3 for "another game", have no text and give nullptr, so ShowGameOver opens no box for them.
// The texts are UTF-8 and are converted to GBK there.
const TFiveEndTexts* FiveEndTexts(uint8_t Reason) {
  static constexpr TFiveEndTexts kResigned{"你输了！是否再玩一局？", "对方认输了 是否愿意继续下一局"};
  static constexpr TFiveEndTexts kDraw{"对方愿意和局 是否愿意继续下一局", "是否再玩一局？"};
  static constexpr TFiveEndTexts kTimeOut{"时间到！你输了！是否再玩一局？", "对方时间到！你赢了！是否再玩一局？"};
  switch (Reason) {
    case 1:
      return &kResigned;
    case 2:
      return &kDraw;
    case 4:
      return &kTimeOut;
    default:
      return nullptr;
  }
}

}  // namespace go_bang_detail

TB_GoBang::TB_GoBang() {
  using namespace go_bang_detail;
  // The box is shared by the board games. A fresh one also drops any callback that still points to
  // an earlier game.
  delete vr_SGameMsgForm;
  vr_SGameMsgForm = new TB_SGameMsgForm();
  for (int32_t s = 0; s < 2; ++s) {
    // The tag is the seat number, which MoveTimeout gets back to tell whose time ran out.
    FMoveTimers[s].FTag = s;
    FMoveTimers[s].OnTimeout = [this](int32_t Seat) { MoveTimeout(Seat); };
  }
  FArchive = Tvr_MrgFile::OpenOrEmpty("pic\\MarnGame4.mrg");
  FBoardPic = Pell::LoadMrgPicture8(*FArchive, "BWBG2");
  FMarkPic = Pell::LoadMrgPicture8(*FArchive, "BWSel");
  FStonePic = Pell::LoadMrgPicture8(*FArchive, "BWChess");
  TB_GoGame::LayOutPoints(FCells, FStonePic.get());
  // 1 means the stone is drawn; BlinkStep switches single points to 0 and back.
  for (auto& column : FShown) column.fill(1);
  FLastMark = std::make_unique<TB_SGameImage>(FArchive.get(), "BWSel");
  FLastMark->SetBounds(0, 0, 24, 24);
  FLastMark->FVisible = 0;
  FResignButton = TB_GoGame::MakeButton(FArchive.get(), "chess3", 186, [this] { ResignClick(); });
  FDrawButton = TB_GoGame::MakeButton(FArchive.get(), "chess2", 250, [this] { DrawRequestClick(); });
  FTurnLabel.FText = GBK("该你啦");
  FTurnLabel.SetBounds(719, 235, 86, 48);
  FTurnLabel.FForeColor = 0x07FF;
  // Blinking stays on for the whole game; turns just switch the visibility.
  FTurnLabel.SetBlinking(true);
  FTurnLabel.SetVisible(false);
}

TB_GoBang::~TB_GoBang() = default;

void TB_GoBang::Box(const std::string& Text, uint8_t Style, int32_t Tag, bool Answered) {
  if (!vr_SGameMsgForm) return;
  TB_SGameMsgForm::TAnswer answer;
  // Without Answered the box gets an empty callback, and closing it has no effect on the game.
  if (Answered) answer = [this](uint8_t Answer, int32_t BoxTag) { OnBoxAnswer(Answer, BoxTag); };
  vr_SGameMsgForm->Show(Text, Style, Tag, std::move(answer));
}

void TB_GoBang::SendAction(uint8_t Kind, uint8_t Answer) {
  // Seats count from 0 here and from 1 in the messages.
  if (vr_MsgSender) vr_MsgSender->SendCmd152_v6(TableNumber(), FMySeat + 1, Kind, Answer);
}

// --- Frames ------------------------------------------------------------------

void TB_GoBang::BlinkStep() {
  // A timer that runs out frees its place from inside its own step; it is
  // released only after the step.
  for (size_t i = 0; i < FBlinkTimers.size(); ++i)
    if (FBlinkTimers[i]) FBlinkTimers[i]->Tick();
  FSpentBlinks.clear();
  for (const auto& timer : FBlinkTimers) {
    if (!timer) continue;
    // Undoes the tag of StartBlink: 312 is column 3, row 12.
    const int32_t c = timer->FTag / 100, r = timer->FTag % 100;
    // FRemaining counts down, so in each second the stone is shown while the rest is 99 to 50 and
    // hidden from 49 to 0.
    FShown[c][r] = timer->FRemaining % 100 < 50 ? 0 : 1;
  }
}

void TB_GoBang::Draw(Tvr_MenuHandler* WindowManager) {
  using namespace go_bang_detail;
  // The timers step before anything is drawn, so the panels show the time of this frame and a
  // time-out opens its box in the same frame.
  for (TB_Timer& timer : FMoveTimers) timer.Tick();
  BlinkStep();
  if (FWinPending && vr_NowTime - FWinTick > FWinDelay) {
    // Cleared first, so the result box opens once per announced win.
    FWinPending = 0;
    Box(FWinner == FMySeat ? GBK("你赢了！是否再玩一局？") : GBK("你输了！是否再玩一局？"), 1, 3, true);
  }
  // From here on the picture is built from back to front, so the order of the calls decides what
  // covers what.
  if (FBoardPic) BackBuffer.DrawPicRect(FBoardLeft, FBoardTop, *FBoardPic, TRect{0, 0, FBoardWidth, FBoardHeight}, 1);
  TB_GoGame::DrawStones(FCells, FStonePic.get(), &FShown);
  TB_GoGame::DrawPointMarker(FCells, FMarkPic.get(), WindowManager);
  FLastMark->Draw();
  FTurnLabel.Draw();
  DrawPanels(WindowManager);
  if (WindowManager) {
    // A click handler may end the game; the host releases it after the frame.
    FResignButton->Paint(*WindowManager);
    FDrawButton->Paint(*WindowManager);
    // Painted after the two buttons, so where they overlap the box takes the hover and with it the
    // click.
    if (vr_SGameMsgForm) vr_SGameMsgForm->Paint(*WindowManager);
    TB_GoGame::TakeSeatHover(SeatPanels(), FAvatarHover, FScoreHover, *WindowManager);
  }
}

void TB_GoBang::DrawPanels(Tvr_MenuHandler* WindowManager) {
  using namespace go_bang_detail;
  for (int32_t s = 0; s < 2; ++s)
    FPanelTexts[s][prTime].Text = GBK("剩余") + std::to_string(FMoveTimers[s].FSeconds) + GBK("秒");
  for (const auto& seat : FPanelTexts)
    for (int32_t k = prName; k <= prTime; ++k) DrawGameText(seat[k], seat[k].X, seat[k].Y, kPanelColour, 1);
  TB_GoGame::DrawSeatPanels(SeatPanels(), FStatusPic.get(), FAvatars, FAvatarHover, FScoreHover, WindowManager);
}

// The panels hold pointers into FPanelTexts, so the result must not outlive this game or be kept
// past a change of its owner.
std::array<TB_GoGame::TSeatPanel, 2> TB_GoBang::SeatPanels() const {
  const auto panel = [this](int32_t P) {
    return TB_GoGame::TSeatPanel{&FPanelTexts[P][prName], &FPanelTexts[P][prScore], &FPanelTexts[P][prAvatar]};
  };
  return {panel(0), panel(1)};
}

// --- Input -------------------------------------------------------------------

void TB_GoBang::MouseDown(int32_t Button, uint32_t Shift, int32_t X, int32_t Y) {
  using namespace go_bang_detail;
  if (Button != 0) return;
  // Buttons and the message box come first; a click they take never sets a stone.
  if (PressLightObject(Shift, X, Y)) return;
  // While the box is open, a click beside it is dropped as well.
  if (!OwnTurn() || (vr_SGameMsgForm && vr_SGameMsgForm->FShown)) return;
  for (int32_t c = 0; c < kLines; ++c) {
    for (int32_t r = 0; r < kLines; ++r) {
      TB_GoGame::TB_GoCell& cell = FCells[c][r];
      // Taken points are passed over, and the right and bottom edges of a cell do not belong to
      // it.
      if (cell.Stone != 0 || X < cell.Left || X >= cell.Right || Y < cell.Top || Y >= cell.Bottom) continue;
      // The stone is set at once, without waiting for the server. When the server sends the move
      // back, PlaceStone finds the point taken and changes nothing.
      cell.Stone = FMyColor;
      FMoveTimers[FMySeat].SetRunning(false);
      FTurnLabel.SetVisible(false);
      ++FMoveCount[FMySeat];
      FPanelTexts[FMySeat][prMoves].Text = MoveNumberText(FMoveCount[FMySeat]);
      // The message knows two colours: 1 stays 1, every other value goes out as 2.
      const uint8_t colour = FMyColor == 1 ? 1 : 2;
      if (vr_MsgSender) vr_MsgSender->SendCmd152_v7(TableNumber(), FMySeat + 1, colour, c, r);
      const int32_t direction = CheckFive(c, r, FMyColor);
      if (direction >= 0) {
        // A winning move is reported a second time with the direction of the line. The turn is not
        // passed on, so the opponent's clock is not started.
        if (vr_MsgSender) vr_MsgSender->SendCmd152_v8(TableNumber(), FMySeat + 1, colour, c, r, direction);
      } else {
        SetTurn(Other(FMySeat));
      }
      return;
    }
  }
}

// --- Five in a row -------------------------------------------------------------

int32_t TB_GoBang::CheckFive(int32_t Column, int32_t Row, uint8_t Colour) {
  // Nine places centred on the point per direction: the column, the rising
  // diagonal, the row and the falling diagonal.
  const auto place = [Column, Row](int32_t Direction, int32_t K, int32_t& C, int32_t& R) {
    // K runs from 0 to 8, and K = 4 is the point itself in every direction. In direction 1 the
    // column falls while the row grows, so K = 0 lies at Column + 4, Row - 4.
    switch (Direction) {
      case 0:
        C = Column, R = Row - 4 + K;
        break;
      case 1:
        C = Column + 4 - K, R = Row - 4 + K;
        break;
      case 2:
        C = Column - 4 + K, R = Row;
        break;
      default:
        C = Column - 4 + K, R = Row - 4 + K;
        break;
    }
  };
  for (int32_t d = 0; d < 4; ++d) {
    // Each of the five windows contains K = 4, so a line is found only if the tested point is part
    // of it. With stones in rows 3 to 7 of a column and the point at row 6, the window from start
    // 1 matches, and the result is direction 0.
    for (int32_t start = 0; start <= 4; ++start) {
      bool five = true;
      for (int32_t k = start; k < start + 5 && five; ++k) {
        int32_t c = 0, r = 0;
        place(d, k, c, r);
        // The bounds are tested before the cell is read; places off the board count as no match.
        five = c >= 0 && c < kLines && r >= 0 && r < kLines && FCells[c][r].Stone == Colour;
      }
      if (!five) continue;
      // Exactly five stones blink, even in a longer row, and the search ends with the first line
      // found.
      for (int32_t k = start; k < start + 5; ++k) {
        int32_t c = 0, r = 0;
        place(d, k, c, r);
        StartBlink(c, r);
      }
      return d;
    }
  }
  return -1;
}

void TB_GoBang::StartBlink(int32_t Column, int32_t Row) {
  // Packs the point into one number; taking it apart again relies on the row being below 100.
  const int32_t tag = Column * 100 + Row;
  for (const auto& timer : FBlinkTimers)
    if (timer && timer->FTag == tag) return;
  // Reached only when the point is not blinking yet, so a point has at most one timer and a
  // repeated check does not restart it.
  auto timer = std::make_unique<TB_Timer>();
  timer->SetDuration(kBlinkHundredths);
  timer->FTag = tag;
  timer->OnTimeout = [this](int32_t Tag) { StopBlink(Tag); };
  // Starting takes the current tick, so the blink gets its full duration from here.
  timer->SetRunning(true);
  // Places emptied by StopBlink are used again before the list grows.
  for (auto& place : FBlinkTimers) {
    if (!place) {
      place = std::move(timer);
      return;
    }
  }
  FBlinkTimers.push_back(std::move(timer));
}

void TB_GoBang::StopBlink(int32_t Tag) {
  const int32_t c = Tag / 100, r = Tag % 100;
  // The blink may end in its hidden half; without this the stone would stay invisible.
  if (c >= 0 && c < kLines && r >= 0 && r < kLines) FShown[c][r] = 1;
  for (auto& place : FBlinkTimers)
    if (place && place->FTag == Tag) FSpentBlinks.push_back(std::move(place));
}

// --- Server messages ---------------------------------------------------------

void TB_GoBang::ResetTimers() {
  // Sets both clocks to the full move time but neither starts nor stops them.
  for (TB_Timer& timer : FMoveTimers) timer.SetDurationHMS(0, 0, go_bang_detail::TableSeconds(), 0);
}

void TB_GoBang::NewGame(uint8_t BlackSeatFlag, int32_t Score0, int32_t Score1) {
  FActive = 1;
  FWinPending = 0;
  FDrawRequests = 0;
  const int32_t own = TableOwnId();
  // The own seat is 0 when the own id is first in FTableSeats. Any other case, including an empty
  // list, gives seat 1.
  FMySeat = vr_SceneCtrl && !vr_SceneCtrl->FTableSeats.empty() && vr_SceneCtrl->FTableSeats.front() == own ? 0 : 1;
  FMoveCount = {0, 0};
  FEndReason = {0, 0};
  // Dropping the blink timers skips StopBlink, so FShown has to be reset to 1 separately below.
  FBlinkTimers.clear();
  FTurnLabel.SetVisible(false);
  FLastMark->FVisible = 0;
  for (auto& column : FCells)
    for (TB_GoGame::TB_GoCell& cell : column) cell.Stone = 0;
  for (auto& column : FShown) column.fill(1);
  ResetTimers();
  // Flag 1 gives colour 1 and the first turn to seat 0, flag 2 gives both to seat 1. Seat 1 with
  // flag 2 therefore has FMyColor 1. Any other flag leaves the colour unchanged and starts no
  // turn.
  if (BlackSeatFlag == 1) {
    FMyColor = FMySeat == 0 ? 1 : 2;
    SetTurn(0);
  } else if (BlackSeatFlag == 2) {
    FMyColor = FMySeat == 0 ? 2 : 1;
    SetTurn(1);
  }
  // Must come before the scores, which it clears, and before LoadPlayers, which works with the
  // name records filled here.
  ResetPanels();
  // The scores arrive by seat, but record 0 is the own panel. On seat 1 with scores 10 and 20,
  // record 0 shows 20 and record 1 shows 10.
  FPanelTexts[0][prScore].Text = std::to_string(FMySeat == 0 ? Score0 : Score1);
  FPanelTexts[1][prScore].Text = std::to_string(FMySeat == 0 ? Score1 : Score0);
  LoadPlayers();
}

void TB_GoBang::ResetPanels() {
  using namespace go_bang_detail;
  for (int32_t s = 0; s < 2; ++s) {
    auto& records = FPanelTexts[s];
    records[prMoves].Text = MoveNumberText(0);
    records[prCaption].Text = GBK("目前积分");
    records[prScore].Text.clear();
  }
  FPanelTexts[0][prName].Text = FMySeat == 0 ? GBK("我方") : GBK("对方");
  FPanelTexts[1][prName].Text = FMySeat == 0 ? GBK("对方") : GBK("我方");
  // Name, score and avatar place: the bottom panel (own) in seat 0's
  // records, the top one in seat 1's.
  PlaceRecord(FPanelTexts[0][prName], 709, 382, 80, 16);
  PlaceRecord(FPanelTexts[1][prName], 709, 11, 80, 16);
  PlaceRecord(FPanelTexts[0][prScore], 711, 381, 75, 20);
  PlaceRecord(FPanelTexts[1][prScore], 711, 17, 75, 20);
  PlaceRecord(FPanelTexts[0][prAvatar], 718, 409, 65, 64);
  PlaceRecord(FPanelTexts[1][prAvatar], 718, 37, 65, 64);
  // Caption, move number and time: the own seat's at the bottom.
  for (int32_t s = 0; s < 2; ++s) {
    // Caption, move number and time are indexed by the real seat, unlike name, score and avatar,
    // where record 0 is the own side. On seat 1 the time of record 1 is at y 345 and that of
    // record 0 at y 145.
    const bool bottom = s == FMySeat;
    auto& records = FPanelTexts[s];
    PlaceRecord(records[prCaption], 712, bottom ? 403 : 43, 80, 16);
    PlaceRecord(records[prMoves], 712, bottom ? 325 : 125, 80, 16);
    PlaceRecord(records[prTime], 712, bottom ? 345 : 145, bottom && FMySeat == 0 ? 80 : 100, 16);
  }
}

void TB_GoBang::LoadPlayers() {
  FStatusPic = Pell::LoadMrgPicture8("pic\\PellGame.mrg", "F_status");
  TB_GoGame::LoadSeatPlayers(FPanelTexts[0][prName].Text, FPanelTexts[1][prName].Text, FAvatars);
}

void TB_GoBang::SetTurn(int32_t Seat) {
  // Shows the label but never hides it; MouseDown, SetActive and NewGame do that.
  if (Seat == FMySeat) FTurnLabel.SetVisible(true);
  // Every turn starts with the full move time; nothing is carried over from the move before.
  ResetTimers();
  FMoveTimers[Seat].SetRunning(true);
  FMoveTimers[Other(Seat)].SetRunning(false);
}

void TB_GoBang::SetActive(uint8_t On) {
  FActive = On;
  // Switching on just sets the flag; the clocks are started by SetTurn. Switching off leaves the
  // blink timers alone, so a winning line goes on blinking.
  if (On) return;
  FTurnLabel.SetVisible(false);
  for (TB_Timer& timer : FMoveTimers) timer.SetRunning(false);
}

// Counts a move that came from the server; MouseDown counts the own moves itself.
void TB_GoBang::CountMove(int32_t Seat) {
  ++FMoveCount[Seat];
  FPanelTexts[Seat][prMoves].Text = go_bang_detail::MoveNumberText(FMoveCount[Seat]);
  SetTurn(Other(Seat));
}

void TB_GoBang::PlaceStone(int32_t Seat, int32_t Column, int32_t Row, uint8_t Stone) {
  if (Seat < 0 || Seat > 1 || Column < 0 || Column >= kLines || Row < 0 || Row >= kLines)
    throw vd::RangeError("five-in-a-row stone off the board");
  TB_GoGame::TB_GoCell& cell = FCells[Column][Row];
  // The server's echo of the own move only brings the clock.
  if (cell.Stone != 0) return;
  // Marks the newest stone placed by the server, with the mark centred on its cell.
  FLastMark->SetBounds(TB_GoGame::CentredOn(cell.Left, cell.Right, FLastMark->FWidth),
                       TB_GoGame::CentredOn(cell.Top, cell.Bottom, FLastMark->FHeight), FLastMark->FWidth,
                       FLastMark->FHeight);
  FLastMark->FVisible = 1;
  cell.Stone = Stone;
  CountMove(Seat);
  // Comes after CountMove, which starts the next clock and may show the turn label; on a win
  // SetActive stops and hides them again.
  if (CheckFive(Column, Row, Stone) >= 0) SetActive(0);
}

void TB_GoBang::SetClock(int32_t Seat, int32_t SecondsUsed) {
  if (Seat < 0 || Seat > 1) throw vd::RangeError("five-in-a-row clock: seat outside 0..1");
  TB_Timer& timer = FMoveTimers[Seat];
  // Measured from the full move time, not from what the clock shows: a duration of 3000 hundredths
  // with 12 seconds used leaves 1800. More seconds than the duration leave 0.
  const int32_t left = timer.FDuration - 100 * SecondsUsed;
  timer.SetRemaining(left < 0 ? 0 : left);
}

void TB_GoBang::WinAnnounced(int32_t Seat) {
  SetActive(0);
  // With the reasons cleared, ShowGameOver adds no text of its own to the result box.
  FEndReason = {0, 0};
  // Draw opens the result box once kWinBoxDelayMs has passed, so the line can be seen blinking
  // first.
  FWinPending = 1;
  FWinTick = vr_NowTime;
  FWinDelay = kWinBoxDelayMs;
  FWinner = static_cast<uint8_t>(Seat);
}

void TB_GoBang::HandleRequest(const std::string& Payload) {
  if (Payload.size() < 2) throw vd::RangeError("five-in-a-row request: record cut short");
  // The record is the seat from 1, the kind and the answer, one byte each.
  const int32_t s = static_cast<uint8_t>(Payload[0]) - 1;
  if (s < 0 || s > 1) throw vd::RangeError("five-in-a-row request: seat outside 1..2");
  const uint8_t kind = static_cast<uint8_t>(Payload[1]);
  // Kind 5 is the one request accepted without an answer byte.
  if (kind != 5 && Payload.size() < 3) throw vd::RangeError("five-in-a-row request: answer missing");
  const uint8_t answer = Payload.size() > 2 ? static_cast<uint8_t>(Payload[2]) : 0;
  switch (kind) {
    case 1:
      // Just notes the resignation; the text for it is chosen in ShowGameOver.
      FEndReason[s] = 1;
      SetActive(0);
      return;
    case 2:
      // The own draw request coming back needs no handling.
      if (s == FMySeat) return;
      // An own draw request is on record, so this is the reply to it: 1 agrees and ends the game,
      // 2 refuses and it goes on. Otherwise the opponent is asking, and the code below opens the
      // question.
      if (FEndReason[FMySeat] == 2) {
        if (answer == 1) SetActive(0);
        if (answer == 2) Box(GBK("对方不答应，游戏继续。"), 2, 0, false);
        return;
      }
      FEndReason = {0, 0};
      FEndReason[s] = 2;
      // Tag 12 sends the answer back from OnBoxAnswer, 1 for yes and 2 for no.
      Box(GBK("要求和局...，同意吗？"), 1, 12, true);
      return;
    case 3:
      FEndReason = {0, 0};
      FEndReason[s] = 4;
      SetActive(0);
      return;
    case 4:
      LeaveTableGame();
      return;
    case 5:
      SetActive(0);
      // The table is left when the player confirms this box, through tag 4.
      Box(GBK("对方已离开此局"), 2, 4, true);
      return;
    default:
      return;
  }
}

void TB_GoBang::ShowGameOver() {
  using namespace go_bang_detail;
  SetActive(0);
  // The own reason is looked up first. If both seats have one with a text, the second box replaces
  // the first.
  if (const TFiveEndTexts* texts = FiveEndTexts(FEndReason[FMySeat]))
    Box(platform::Utf8ToGbk(texts->Own), 1, 3, true);
  if (const TFiveEndTexts* texts = FiveEndTexts(FEndReason[Other(FMySeat)]))
    Box(platform::Utf8ToGbk(texts->Other), 1, 3, true);
}

void TB_GoBang::PlayerLeft(const std::string& Payload) {
  TB_GoBang* game = vr_GoBang;
  // Reads through game, so it may be called only when the last argument below is true. Names are
  // stored with the own one in record 0.
  const auto name = [game](int32_t Id) { return game->FPanelTexts[Id == TableOwnId() ? 0 : 1][prName].Text; };
  BoardPlayerLeft(Payload, name, game != nullptr);
}

// --- Buttons, time-out and answers ---------------------------------------------

void TB_GoBang::ResignClick() {
  if (!FActive) return;
  FEndReason = {0, 0};
  // Nothing is sent yet; tag 1 resigns when the player says yes.
  Box(GBK("确定要认输？"), 1, 1, true);
}

void TB_GoBang::DrawRequestClick() {
  if (!FActive) return;
  // The count goes up when a request is confirmed in OnBoxAnswer, not with the click, so a
  // cancelled question does not use one up. NewGame sets it back to 0.
  if (FDrawRequests < kMaxDrawRequests) {
    FEndReason = {0, 0};
    Box(GBK("确定要求和？"), 1, 2, true);
  } else {
    Box(GBK("求和的次数已超过三次，无法再使用"), 0, 0, false);
  }
}

void TB_GoBang::MoveTimeout(int32_t Seat) {
  // The opponent's countdown simply starts again; his time-out is the server's.
  if (Seat != FMySeat) return;
  SendAction(3, 0);
  Box(GBK("时间到！是否再玩一局？"), 1, 3, true);
  FMoveTimers[FMySeat].SetRunning(false);
  // The timer has reloaded itself before calling this, so without being stopped it would count
  // down again.
  SetActive(0);
}

// The tag tells which question was answered: 1 resign, 2 ask for a draw, 3 another game, 4 the
// opponent has left, 12 the opponent asks for a draw.
void TB_GoBang::OnBoxAnswer(uint8_t Answer, int32_t Tag) {
  const bool yes = Answer == 1;
  switch (Tag) {
    case 1:
      if (!yes) return;
      FEndReason[FMySeat] = 1;
      SetActive(0);
      SendAction(1, 0);
      return;
    case 2:
      if (!yes) return;
      // Marks the open request; HandleRequest needs it to take the opponent's next message of kind
      // 2 as the reply.
      FEndReason[FMySeat] = 2;
      ++FDrawRequests;
      SendAction(2, 0);
      return;
    case 3:
      if (yes) {
        if (vr_MsgSender) vr_MsgSender->SendCmd152_v5(TableNumber(), 1);
        // Reason 3 has no entry in FiveEndTexts, so the own seat gets no further box once another
        // game is accepted.
        FEndReason[FMySeat] = 3;
        SetActive(0);
      } else {
        if (vr_MsgSender) vr_MsgSender->SendCmd152_v5(TableNumber(), 2);
        LeaveTableGame();
      }
      return;
    case 4: {
      // The closing request names the seat the game had; the values are
      // taken before the game ends.
      const uint8_t table = TableNumber(), seat = FMySeat + 1;
      FEndReason[FMySeat] = 4;
      LeaveTableGame();
      // Uses the two local copies and no member, because LeaveTableGame has already ended the
      // game.
      if (vr_MsgSender) vr_MsgSender->SendCmd152_v6(table, seat, 0, 0);
      return;
    }
    case 12:
      // The same kind 2 carries a request with answer 0, agreement with 1 and refusal with 2.
      SendAction(2, yes ? 1 : 2);
      return;
    default:
      return;
  }
}
