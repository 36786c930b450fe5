// The Go table: the board, the clocks and panels, the own moves and the
// questions of the message box.
#include "features/tablegames/b_go_game.h"

#include <cmath>

#include "features/tablegames/table_game_kit.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/geometry.h"
#include "platform/range_error.h"
#include "resources/mem8bit.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "text/chinese.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "ui/pell_functions.h"
#include "world/own/role.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"

namespace go_game_detail {

// Points are 21-pixel squares laid edge to edge from (285, 45), so column 2 starts at 285 + 2 * 21
// = 327.
constexpr int32_t kGridLeft = 285, kGridTop = 45, kPointSize = 21;
constexpr uint16_t kPanelColor = 0xFFFF;

int32_t OwnPlayerId() {
  return TableOwnId();
}

uint8_t TableNo() {
  return TableNumber();
}

// Both texts tell the local player about one reason: ShowGameOver takes Own when the reason stands
// in the own seat's FEndReason and Other when it stands in the opponent's. They are UTF-8 and are
// converted to GBK there.
struct TEndTexts {
  const char* Own;
  const char* Other;
};

// The box after the game by end reason; nullptr rows show none.
const TEndTexts* EndTexts(uint8_t Reason) {
  static constexpr TEndTexts kResigned{"你输了！是否再玩一局？", "对方认输了 是否愿意继续下一局"};
  static constexpr TEndTexts kDraw{"对方愿意和局 是否愿意继续下一局", "是否再玩一局？"};
  static constexpr TEndTexts kStopped{"对方答应中止。是否再玩一局？", "是否再玩一局？"};
  static constexpr TEndTexts kTimeOut{"时间到！你输了！是否再玩一局？", "对方时间到！你赢了！是否再玩一局？"};
  static constexpr TEndTexts kFull{"你的子已到181颗，你赢了！是否再玩一局？",
                                   "对方的子已到181颗，你输了！是否再玩一局？"};
  // Reasons 3 (own pass) and 5 (another game accepted) are also stored in FEndReason but have no
  // row, so they lead to no box, as does 0 for no reason.
  switch (Reason) {
    case 1:
      return &kResigned;
    case 2:
      return &kDraw;
    case 4:
      return &kStopped;
    case 6:
      return &kTimeOut;
    case 7:
      return &kFull;
    default:
      return nullptr;
  }
}

void Place(TB_Str& Record, int32_t X, int32_t Y, int32_t Width, int32_t Height) {
  Record.X = X;
  Record.Y = Y;
  Record.Width = Width;
  Record.Height = Height;
}

// A face code without an archive entry gives a null picture, which DrawSeatPanels skips.
std::unique_ptr<Tvr_Mem8bit> FaceAvatar(uint8_t FaceCode) {
  const std::string entry = FaceAvatarEntry(FaceCode);
  return entry.empty() ? nullptr : Pell::LoadMrgPicture8("pic\\PellGame.mrg", entry);
}

}  // namespace go_game_detail

std::string FaceAvatarEntry(uint8_t FaceCode) {
  return TablePortraitEntry(TablePortraitOfFace(FaceCode));
}

TB_GoGame::TB_GoGame() {
  using namespace go_game_detail;
  // The message box is shared through this global pointer. A new table replaces the box, so a
  // pointer kept to the old one is stale from here on.
  delete vr_SGameMsgForm;
  vr_SGameMsgForm = new TB_SGameMsgForm();
  FActive = 1;
  // The archive has to be open before the pictures, the last-move mark and the buttons below,
  // which are all read from it.
  FArchive = Tvr_MrgFile::OpenOrEmpty("pic\\MarnGame4.mrg");
  FBoardPic = Pell::LoadMrgPicture8(*FArchive, "BWBG1");
  FMarkPic = Pell::LoadMrgPicture8(*FArchive, "BWSel");
  FStonePic = Pell::LoadMrgPicture8(*FArchive, "BWChess");
  // This needs FStonePic loaded already, because the drawing offset of a stone depends on the size
  // of that picture.
  LayOutPoints(FCells, FStonePic.get());
  FLastMark = std::make_unique<TB_SGameImage>(FArchive.get(), "BWSel");
  FLastMark->SetBounds(0, 0, 24, 24);
  // The mark stays hidden until PlaceStone puts it on a point; NewGame hides it again.
  FLastMark->FVisible = 0;
  // The click handler keeps the this pointer, so the buttons must not be used after the game
  // object is gone.
  const auto button = [this](const char* Entry, int32_t Y, void (TB_GoGame::*Click)()) {
    return MakeButton(FArchive.get(), Entry, Y, [this, Click] { (this->*Click)(); });
  };
  // The four buttons are 48 pixels high and 48 apart (147, 195, 243, 291), so they touch without
  // overlapping.
  FResignButton = button("chess3", 147, &TB_GoGame::ResignClick);
  FDrawButton = button("chess2", 195, &TB_GoGame::DrawRequestClick);
  FPassButton = button("BWHand", 243, &TB_GoGame::PassClick);
  FAbortButton = button("BWStop", 291, &TB_GoGame::AbortClick);
  FTurnLabel.FText = GBK("该你啦");
  FTurnLabel.SetBounds(458, 450, 86, 48);
  FTurnLabel.FForeColor = 0x07FF;
  FTurnLabel.SetBlinking(true);
  FTurnLabel.SetVisible(false);
  Box(GBK("胜利条件") + "\r" + GBK("1.食子数大于对手") + "\r" + GBK("或") + "\r" + GBK("2.已方总棋子数>180"), 2, 0,
      false);
}

TB_GoGame::~TB_GoGame() = default;

// Gives each point its mouse square and the top left corner for its stone. The stone picture holds
// both colours side by side, so one stone is half its width and a quarter of the width lies left
// of the centre: at column 0 the centre is (285 + 306) / 2 = 295.5, and a picture 42 wide puts
// StoneX at 295.5 - 10.5 = 285. Without a picture the offsets count as 0. All points are emptied
// too.
void TB_GoGame::LayOutPoints(TPoints& Cells, const Tvr_Mem8bit* Stones) {
  using namespace go_game_detail;
  const int32_t stonesW = Stones ? Stones->Width : 0, stonesH = Stones ? Stones->Height : 0;
  for (int32_t c = 0; c < kLines; ++c) {
    for (int32_t r = 0; r < kLines; ++r) {
      TB_GoCell& cell = Cells[c][r];
      cell.Stone = 0;
      cell.Left = kGridLeft + kPointSize * c;
      cell.Top = kGridTop + kPointSize * r;
      cell.Right = cell.Left + kPointSize;
      cell.Bottom = cell.Top + kPointSize;
      cell.StoneX = static_cast<int32_t>(std::trunc((cell.Left + cell.Right) / 2.0 - stonesW / 4.0));
      cell.StoneY = static_cast<int32_t>(std::trunc((cell.Top + cell.Bottom) / 2.0 - stonesH / 2.0));
    }
  }
}

// Halves round to the even number in the default rounding mode. A 24-pixel mark on column 0 gives
// (285 + 306 - 24) / 2 = 283.5, so 284, and on column 1 it gives 304.5, so 304: the distance to
// the square's edge can differ by one pixel between neighbours.
int32_t TB_GoGame::CentredOn(int32_t Low, int32_t High, int32_t Size) {
  return static_cast<int32_t>(std::nearbyint((Low + High - Size) / 2.0));
}

// Parts of a second are cut off and minutes are not split into hours: 65400 ms gives "1:05" and
// 3600000 ms gives "60:00". Negative time shows as 0:00.
std::string TB_GoGame::ClockText(int32_t Ms) {
  if (Ms < 0) Ms = 0;
  const int32_t seconds = Ms % 60000 / 1000;
  return std::to_string(Ms / 60000) + ":" + (seconds < 10 ? "0" : "") + std::to_string(seconds);
}

// Tag comes back in OnBoxAnswer and selects what the answer does. With Answered false the box gets
// an empty callback and is a plain notice. Without a message form nothing is shown.
void TB_GoGame::Box(const std::string& Text, uint8_t Style, int32_t Tag, bool Answered) {
  if (!vr_SGameMsgForm) return;
  TB_SGameMsgForm::TAnswer answer;
  if (Answered) answer = [this](uint8_t Answer, int32_t BoxTag) { OnBoxAnswer(Answer, BoxTag); };
  vr_SGameMsgForm->Show(Text, Style, Tag, std::move(answer));
}

// Clearing FActive stops the clocks in TickClocks and blocks board clicks and the four buttons.
// FEndReason is left alone, because ShowGameOver still needs it to choose its text.
void TB_GoGame::Deactivate() {
  FActive = 0;
  // A game that has ended has no turn: the blinking mark goes with it.
  FTurnLabel.SetVisible(false);
}

// Seats are 0 and 1 here but 1 and 2 in the message. The kinds sent are 1 resign, 2 draw, 3 abort
// and 4 time-out; Answer is 0 for an own request, 1 for yes and 2 for no.
void TB_GoGame::SendAction(uint8_t Kind, uint8_t Answer) {
  if (vr_MsgSender) vr_MsgSender->SendCmd152_v2(go_game_detail::TableNo(), FMySeat + 1, Kind, Answer);
}

// --- Frames ------------------------------------------------------------------

void TB_GoGame::TickClocks() {
  // An ended game keeps its last clock values on the panels, since nothing is counted or rewritten
  // from here on.
  if (!FActive) return;
  for (int32_t s = 0; s < 2; ++s) {
    // A start tick later than vr_NowTime gives a negative signed difference and is skipped. Taken
    // as unsigned elapsed time it would be huge and empty the clock at once.
    if (!FClockRunning[s] || static_cast<int32_t>(vr_NowTime - FClockTick[s]) < 0) continue;
    const uint32_t elapsed = vr_NowTime - FClockTick[s];
    // The comparison is made in signed 64 bits because SetClock can leave a negative remainder,
    // which must count as less than the elapsed time. Elapsed time equal to the remainder leaves
    // exactly 0, and the time-out comes with the next tick that adds time.
    if (static_cast<int64_t>(elapsed) > FTimeLeft[s]) {
      FTimeLeft[s] = 0;
      // The opponent's clock only shows 0:00; his time-out is the server's.
      if (s == FMySeat && FMovesLeft[s] != 0) {
        // Both reasons are cleared first so that a single seat holds one and ShowGameOver opens a
        // single box.
        FEndReason = {0, 0};
        FEndReason[FMySeat] = 6;
        SendAction(4, 0);
        Deactivate();
        StopOwnClock();
      }
    } else {
      FTimeLeft[s] -= static_cast<int32_t>(elapsed);
    }
    FPanelTexts[s][prClock].Text = ClockText(FTimeLeft[s]);
    // The start moves up to now, so the next frame subtracts just the new time. With a tick at
    // 1000 and now at 1016, 16 ms are taken and counting goes on from 1016.
    FClockTick[s] = vr_NowTime;
  }
}

// Column and Row are written only on a hit. The right and bottom edges are exclusive, so x = 306
// belongs to column 1 and not to column 0, and a position never matches two points.
TB_GoGame::TB_GoCell* TB_GoGame::CellAtMouse(const Tvr_MenuHandler* WindowManager, int32_t& Column, int32_t& Row) {
  if (!WindowManager) return nullptr;
  const TPoint mouse{WindowManager->FMouseX, WindowManager->FMouseY};
  for (int32_t c = 0; c < kLines; ++c) {
    for (int32_t r = 0; r < kLines; ++r) {
      TB_GoCell& cell = FCells[c][r];
      if (mouse.X >= cell.Left && mouse.X < cell.Right && mouse.Y >= cell.Top && mouse.Y < cell.Bottom) {
        Column = c;
        Row = r;
        return &cell;
      }
    }
  }
  return nullptr;
}

void TB_GoGame::Draw(Tvr_MenuHandler* WindowManager) {
  using namespace go_game_detail;
  // The clocks run before anything is drawn, so the panels show this frame's time and a time-out
  // hides the turn label in the same frame. The calls below go from back to front, ending with the
  // message box.
  TickClocks();
  if (FBoardPic) BackBuffer.DrawPicRect(FBoardLeft, FBoardTop, *FBoardPic, TRect{0, 0, FBoardWidth, FBoardHeight}, 1);
  DrawStones(FCells, FStonePic.get(), nullptr);
  DrawPointMarker(FCells, FMarkPic.get(), WindowManager);
  FLastMark->Draw();
  FTurnLabel.Draw();
  DrawPanels(WindowManager);
  if (WindowManager) {
    // A click handler may end the game; the host releases it after the frame.
    FResignButton->Paint(*WindowManager);
    FDrawButton->Paint(*WindowManager);
    FPassButton->Paint(*WindowManager);
    FAbortButton->Paint(*WindowManager);
    if (vr_SGameMsgForm) vr_SGameMsgForm->Paint(*WindowManager);
    // DrawPanels has already run in this frame, so the hover flags taken here take effect in the
    // next one.
    TakeSeatHover(SeatPanels(), FAvatarHover, FScoreHover, *WindowManager);
  }
}

void TB_GoGame::DrawPanels(Tvr_MenuHandler* WindowManager) {
  using namespace go_game_detail;
  for (const auto& seat : FPanelTexts)
    for (int32_t k = prName; k <= prCaptures; ++k) DrawGameText(seat[k], seat[k].X, seat[k].Y, kPanelColor, 1);
  DrawSeatPanels(SeatPanels(), FStatusPic.get(), FAvatars, FAvatarHover, FScoreHover, WindowManager);
}

// The panels hold pointers into FPanelTexts rather than copies, so they show the current texts but
// must not outlive the game.
std::array<TB_GoGame::TSeatPanel, 2> TB_GoGame::SeatPanels() const {
  const auto panel = [this](int32_t P) {
    return TSeatPanel{&FPanelTexts[P][prName], &FPanelTexts[P][prScore], &FPanelTexts[P][prAvatar]};
  };
  return {panel(0), panel(1)};
}

void TB_GoGame::DrawSeatPanels(const std::array<TSeatPanel, 2>& Panels, const Tvr_Mem8bit* Status,
                               const std::array<std::unique_ptr<Tvr_Mem8bit>, 2>& Avatars,
                               const std::array<uint8_t, 2>& AvatarHover, const std::array<uint8_t, 2>& ScoreHover,
                               const Tvr_MenuHandler* WindowManager) {
  for (size_t p = 0; p < 2; ++p) {
    if (Status) BackBuffer.DrawPic(Panels[p].Name->X, Panels[p].Name->Y, *Status, 1);
    if (Avatars[p]) BackBuffer.DrawPic(Panels[p].Avatar->X, Panels[p].Avatar->Y, *Avatars[p], 1);
  }
  // Tips wait until the pointer has rested longer than kHintDelayMs. They get a loop of their own
  // after both panels' pictures, so that neither panel's picture can cover a tip.
  if (!WindowManager || vr_NowTime - WindowManager->FHoverTime <= kHintDelayMs) return;
  for (size_t p = 0; p < 2; ++p) {
    const TB_Str &avatar = *Panels[p].Avatar, &score = *Panels[p].Score;
    if (AvatarHover[p]) DrawTableTip(Panels[p].Name->Text, avatar.X, avatar.Y);
    if (ScoreHover[p]) DrawTableTip(StakeCoinName() + ":" + score.Text, score.X, score.Y);
  }
}

// Both flags are written anew for both panels, so a flag falls back to 0 once the mouse leaves. An
// avatar record at x 718 with width 65 takes x from 718 to 782.
void TB_GoGame::TakeSeatHover(const std::array<TSeatPanel, 2>& Panels, std::array<uint8_t, 2>& AvatarHover,
                              std::array<uint8_t, 2>& ScoreHover, const Tvr_MenuHandler& WindowManager) {
  const auto on = [&WindowManager](const TB_Str& R) {
    return WindowManager.FMouseX >= R.X && WindowManager.FMouseX < R.X + R.Width && WindowManager.FMouseY >= R.Y &&
           WindowManager.FMouseY < R.Y + R.Height;
  };
  for (size_t p = 0; p < 2; ++p) {
    AvatarHover[p] = on(*Panels[p].Avatar) ? 1 : 0;
    ScoreHover[p] = on(*Panels[p].Score) ? 1 : 0;
  }
}

// --- Input -------------------------------------------------------------------

void TB_GoGame::MouseDown(int32_t Button, uint32_t Shift, int32_t X, int32_t Y) {
  if (Button != 0) return;
  // A press that PressLightObject takes ends here, so it cannot also set a stone.
  if (PressLightObject(Shift, X, Y)) return;
  if (!OwnClockRuns() || (vr_SGameMsgForm && vr_SGameMsgForm->FShown) || !FActive) return;
  int32_t column = 0, row = 0;
  // The point comes from the menu handler's mouse position and not from X and Y. DrawPointMarker
  // reads the same kind of position, so the stone lands on the marked point.
  TB_GoCell* cell = CellAtMouse(MenuHandler, column, row);
  if (!cell || cell->Stone != 0) return;
  // The ko point blocks one move only: setting a stone elsewhere, passing or the next PlaceStone
  // clears FKoSet. A refused click leaves the turn and the clock as they are.
  if (FKoSet && FKoPoint[0] == column && FKoPoint[1] == row) {
    if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("此点为打劫点，下一手才能下"), 0);
    return;
  }
  // The stone appears at once, before any message comes back. Stopping the own clock below then
  // closes the board to further clicks until the turn returns.
  cell->Stone = FMyColor;
  if (vr_MsgSender)
    vr_MsgSender->SendCmd152_v3(go_game_detail::TableNo(), FMySeat + 1, FMyColor == 1 ? 1 : 2, column, row);
  FKoSet = 0;
  StopOwnClock();
  FTurnLabel.SetVisible(false);
}

// --- Server messages ---------------------------------------------------------

void TB_GoGame::NewGame(uint8_t BlackSeatFlag, int32_t Score0, int32_t Score1) {
  using namespace go_game_detail;
  // The order of the steps matters: the own seat must be known before the colours, SetTurn and the
  // panels, and the clocks before ResetPanels writes them as text.
  FActive = 1;
  FTurnLabel.SetVisible(false);
  FLastMark->FVisible = 0;
  FDrawRequests = 0;
  FAbortRequests = 0;
  FKoSet = 0;
  FKoPoint = {0, 0};
  const int32_t own = OwnPlayerId();
  // Without a scene the clocks start at 0. Otherwise a table of 20 minutes gives 20 * 60000 =
  // 1200000 ms per seat.
  const uint8_t minutes = vr_SceneCtrl ? vr_SceneCtrl->FTableMinutes : 0;
  for (int32_t s = 0; s < 2; ++s) {
    if (vr_SceneCtrl && static_cast<size_t>(s) < vr_SceneCtrl->FTableSeats.size() &&
        vr_SceneCtrl->FTableSeats[static_cast<size_t>(s)] == own)
      FMySeat = static_cast<uint8_t>(s);
    FMovesLeft[s] = kMovesPerBlock;
    FCaptures[s] = 0;
    FClockTick[s] = vr_NowTime;
    FTimeLeft[s] = minutes * 60000;
    FEndReason[s] = 0;
  }
  // The flag names the seat with black, counted from 1, and black moves first. With flag 2 and the
  // own seat 1 the own colour is 1 (black) and the turn label shows at once.
  if (BlackSeatFlag == 1) {
    FMyColor = FMySeat == 0 ? 1 : 2;
    SetTurn(0);
  } else if (BlackSeatFlag == 2) {
    FMyColor = FMySeat == 0 ? 2 : 1;
    SetTurn(1);
  }
  for (auto& column : FCells)
    for (TB_GoCell& cell : column) cell.Stone = 0;
  // This empties the score texts and puts general words in place of the names, so the scores and
  // LoadPlayers have to follow it.
  ResetPanels();
  // Scores arrive by seat, but the score records go by panel: record 0 is the own one at the
  // bottom. In seat 1 the own score is therefore Score1, written to FPanelTexts[0].
  const int32_t own0 = FMySeat == 0 ? Score0 : Score1, other = FMySeat == 0 ? Score1 : Score0;
  FPanelTexts[0][prScore].Text = std::to_string(own0);
  FPanelTexts[1][prScore].Text = std::to_string(other);
  LoadPlayers();
}

void TB_GoGame::ResetPanels() {
  for (int32_t s = 0; s < 2; ++s) {
    auto& records = FPanelTexts[s];
    records[prMoves].Text = std::to_string(kMovesPerBlock) + GBK("手");
    records[prClock].Text = ClockText(FTimeLeft[s]);
    records[prCaptures].Text = GBK("食子:0");
    records[prCaption].Text = GBK("目前积分");
    records[prScore].Text.clear();
  }
  FPanelTexts[0][prName].Text = FMySeat == 0 ? GBK("我方") : GBK("对方");
  FPanelTexts[1][prName].Text = FMySeat == 0 ? GBK("对方") : GBK("我方");
  PlacePanelRecords();
}

void TB_GoGame::PlacePanelRecords() {
  using namespace go_game_detail;
  // Name, score and avatar place: bottom panel (own) in seat 0's records,
  // top panel in seat 1's.
  Place(FPanelTexts[0][prName], 709, 362, 80, 16);
  Place(FPanelTexts[1][prName], 709, 11, 80, 16);
  Place(FPanelTexts[0][prScore], 711, 361, 75, 20);
  Place(FPanelTexts[1][prScore], 711, 17, 75, 20);
  Place(FPanelTexts[0][prAvatar], 718, 389, 65, 64);
  Place(FPanelTexts[1][prAvatar], 718, 37, 65, 64);
  // Caption, moves, clock and captures: the own seat's at the bottom.
  for (int32_t s = 0; s < 2; ++s) {
    // These records go by seat, unlike the name, score and avatar above. With the own seat 1,
    // FPanelTexts[1] has its clock at y 345 and FPanelTexts[0] at y 125.
    const bool bottom = s == FMySeat;
    auto& records = FPanelTexts[s];
    Place(records[prCaption], 712 + s, bottom ? 403 : 43, 80, 16);
    Place(records[prMoves], 705, bottom ? 345 : 125, 80, 16);
    Place(records[prClock], 742, bottom ? 345 : 125, 80, 16);
    Place(records[prCaptures], 712, bottom ? 457 : 109, 80, 16);
  }
}

void TB_GoGame::LoadPlayers() {
  FStatusPic = Pell::LoadMrgPicture8("pic\\PellGame.mrg", "F_status");
  LoadSeatPlayers(FPanelTexts[0][prName].Text, FPanelTexts[1][prName].Text, FAvatars);
}

// The names are passed in with a fallback text, which stays when the role has no name or the
// opponent is not known to the player manager. Avatars[1] likewise keeps its picture when no
// opponent is found.
void TB_GoGame::LoadSeatPlayers(std::string& OwnName, std::string& OtherName,
                                std::array<std::unique_ptr<Tvr_Mem8bit>, 2>& Avatars) {
  using namespace go_game_detail;
  const int32_t own = OwnPlayerId();
  const std::string name = vr_Role1 ? vr_Role1->MyName() : std::string();
  if (!name.empty()) OwnName = name;
  const Tvr_Player* ownPlayer = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(own) : nullptr;
  Avatars[0] = ownPlayer ? FaceAvatar(ownPlayer->FFaceCode) : nullptr;
  if (!vr_SceneCtrl || !vr_PlayerManager) return;
  for (int32_t id : vr_SceneCtrl->FTableSeats) {
    if (id == own) continue;
    const Tvr_Player* player = vr_PlayerManager->PlayerOfId(id);
    if (!player) continue;
    OtherName = player->GetName();
    Avatars[1] = FaceAvatar(player->FFaceCode);
  }
}

std::unique_ptr<TB_SGameBtn> TB_GoGame::MakeButton(Tvr_MrgFile* Archive, const char* Entry, int32_t Y,
                                                   std::function<void()> Click) {
  std::string entry = Entry;
  // Simplified Chinese uses a second set of pictures whose entry names end in s, such as "chess3s"
  // for "chess3".
  if (IsSimplifiedChinese(false)) entry += 's';
  auto b = std::make_unique<TB_SGameBtn>(Archive, entry);
  b->FMode = 2;
  b->SetBounds(705, Y, 86, 48);
  b->OnClick = std::move(Click);
  return b;
}

// The left half of the picture is black (1) and the right half white (2); other values draw
// nothing. A null Shown draws all stones, while a given one hides those whose flag is 0.
void TB_GoGame::DrawStones(const TPoints& Cells, const Tvr_Mem8bit* Stones, const TShown* Shown) {
  if (!Stones) return;
  const int32_t half = Stones->Width / 2;
  const TRect black{0, 0, half, Stones->Height}, white{half, 0, Stones->Width, Stones->Height};
  for (int32_t c = 0; c < kLines; ++c)
    for (int32_t r = 0; r < kLines; ++r) {
      const TB_GoCell& cell = Cells[c][r];
      if ((cell.Stone == 1 || cell.Stone == 2) && (!Shown || (*Shown)[c][r]))
        BackBuffer.DrawPicRect(cell.StoneX, cell.StoneY, *Stones, cell.Stone == 1 ? black : white, 1);
    }
}

// The marker follows the mouse whatever the point holds and whoever has the turn. The search can
// stop at the first hit because the squares do not overlap.
void TB_GoGame::DrawPointMarker(const TPoints& Cells, const Tvr_Mem8bit* Marker, const Tvr_MenuHandler* WindowManager) {
  if (!Marker || !WindowManager) return;
  for (const auto& column : Cells)
    for (const TB_GoCell& cell : column)
      if (WindowManager->FMouseX >= cell.Left && WindowManager->FMouseX < cell.Right &&
          WindowManager->FMouseY >= cell.Top && WindowManager->FMouseY < cell.Bottom) {
        BackBuffer.DrawPic(CentredOn(cell.Left, cell.Right, Marker->Width),
                           CentredOn(cell.Top, cell.Bottom, Marker->Height), *Marker, 1);
        return;
      }
}

// This shows the turn label for the own seat but never hides it; that is left to the code that
// ends the own turn or the game.
void TB_GoGame::SetTurn(int32_t Seat) {
  if (Seat == FMySeat) FTurnLabel.SetVisible(true);
  FClockRunning[Seat] = 1;
  FClockRunning[Other(Seat)] = 0;
  // Counting restarts now, so the time the opponent spent on his move is not charged to this seat.
  FClockTick[Seat] = vr_NowTime;
}

void TB_GoGame::PlaceStone(int32_t Seat, int32_t Column, int32_t Row, uint8_t Stone) {
  using namespace go_game_detail;
  // A ko point holds for one move, so any stone ends it. SetKoPoint therefore has to come after
  // the PlaceStone of the move that made the ko, or the point would be lost here.
  FKoSet = 0;
  TB_GoCell& cell = FCells[Column][Row];
  FLastMark->SetBounds(CentredOn(cell.Left, cell.Right, FLastMark->FWidth),
                       CentredOn(cell.Top, cell.Bottom, FLastMark->FHeight), FLastMark->FWidth, FLastMark->FHeight);
  FLastMark->FVisible = 1;
  cell.Stone = Stone;
  CountMove(Seat);
}

void TB_GoGame::CountMove(int32_t Seat) {
  // The count refills the moment it reaches 0, so the panel goes from 1 straight back to
  // kMovesPerBlock.
  if (--FMovesLeft[Seat] == 0) FMovesLeft[Seat] = kMovesPerBlock;
  FPanelTexts[Seat][prMoves].Text = std::to_string(FMovesLeft[Seat]) + GBK("手");
  SetTurn(Other(Seat));
}

void TB_GoGame::SetClock(int32_t Seat, int32_t SecondsUsed) {
  const int32_t minutes = vr_SceneCtrl ? vr_SceneCtrl->FTableMinutes : 0;
  // The message carries the time used, not the time left: at a table of 10 minutes with 125
  // seconds used, 600000 - 125000 = 475000 ms remain, shown as 7:55. More time used than the table
  // gives makes this negative, which TickClocks treats as run out.
  FTimeLeft[Seat] = minutes * 60000 - SecondsUsed * 1000;
  FPanelTexts[Seat][prClock].Text = ClockText(FTimeLeft[Seat]);
}

void TB_GoGame::RemoveCaptured(const std::string& Pairs) {
  // Pairs holds one byte for the column and one for the row of each stone; a single byte left at
  // the end is ignored.
  for (size_t i = 0; i + 1 < Pairs.size(); i += 2) {
    TB_GoCell& cell = FCells[static_cast<uint8_t>(Pairs[i])][static_cast<uint8_t>(Pairs[i + 1])];
    // An empty point counts for the own side, as the opponent's stones do.
    ++FCaptures[cell.Stone == FMyColor ? Other(FMySeat) : FMySeat];
    // The point is emptied only after its colour has decided who gets the capture: a stone of the
    // own colour counts for the opponent, one of his for the own seat.
    cell.Stone = 0;
  }
  for (int32_t s = 0; s < 2; ++s) FPanelTexts[s][prCaptures].Text = GBK("食子:") + std::to_string(FCaptures[s]);
}

void TB_GoGame::OpponentPassed(uint8_t SeatPlusOne) {
  // Handles a pass by either seat; the notice is just for the opponent's. The seat is counted from
  // 1, so value 1 means seat 0 passed and the turn goes to seat 1. A pass does not use up a move,
  // since CountMove is not called.
  FKoSet = 0;
  if (SeatPlusOne - 1 != FMySeat) Box(GBK("对方放弃这一手"), 2, 0, false);
  if (SeatPlusOne == 1) SetTurn(1);
  if (SeatPlusOne == 2) SetTurn(0);
}

void TB_GoGame::SetKoPoint(const std::string& Payload) {
  // A short or out-of-range payload is dropped and leaves an earlier ko point as it was.
  if (Payload.size() < 2) return;
  const uint8_t column = static_cast<uint8_t>(Payload[0]), row = static_cast<uint8_t>(Payload[1]);
  if (column >= kLines || row >= kLines) return;
  FKoSet = 1;
  FKoPoint = {column, row};
}

void TB_GoGame::HandleRequest(const std::string& Payload) {
  if (Payload.size() < 2) throw vd::RangeError("go request: record cut short");
  const int32_t s = static_cast<uint8_t>(Payload[0]) - 1;
  if (s < 0 || s > 1) throw vd::RangeError("go request: seat outside 1..2");
  const uint8_t kind = static_cast<uint8_t>(Payload[1]);
  // The answer byte may be missing; it then reads as 0, which is neither yes (1) nor no (2).
  const uint8_t answer = Payload.size() > 2 ? static_cast<uint8_t>(Payload[2]) : 0;
  // The same message kind brings both a request and the reply to one. If the own seat holds this
  // reason, the own side asked and the message is the reply; otherwise the opponent is asking and
  // the box opens. After an own draw request FEndReason[FMySeat] is 2, so kind 2 with answer 1
  // ends the game. Messages naming the own seat are ignored.
  const auto question = [&](uint8_t Reason, const char* Ask, int32_t Tag) {
    if (s == FMySeat) return;
    if (FEndReason[FMySeat] == Reason) {
      if (answer == 1) Deactivate();
      if (answer == 2) Box(GBK("对方不答应，游戏继续。"), 2, 0, false);
      return;
    }
    FEndReason = {0, 0};
    FEndReason[s] = Reason;
    Box(platform::Utf8ToGbk(Ask), 1, Tag, true);
  };
  // Kinds are not the reason codes of FEndReason: kind 3 (abort) stores reason 4 and kind 4
  // (time-out) stores reason 6, while 1, 2 and 7 are the same in both.
  switch (kind) {
    case 1:
      FEndReason[s] = 1;
      Deactivate();
      break;
    case 2:
      question(2, "要求和局...，同意吗？", 12);
      break;
    case 3:
      question(4, "对方要求中止，同意吗？", 14);
      break;
    case 4:
      FEndReason = {0, 0};
      FEndReason[s] = 6;
      Deactivate();
      break;
    case 5:
      LeaveTableGame();
      break;
    case 6:
      Deactivate();
      // Tag 6 makes OnBoxAnswer leave the table whichever answer is given.
      Box(GBK("对方已离开此局"), 2, 6, true);
      SendTableLeave();
      break;
    case 7:
      FEndReason = {0, 0};
      FEndReason[s] = 7;
      Deactivate();
      break;
    default:
      break;
  }
}

void TB_GoGame::ShowGameOver() {
  using namespace go_game_detail;
  // The reason must be stored before this call; with none in either seat the game just ends
  // without a box. After an own resignation FEndReason[FMySeat] is 1, which picks the Own text of
  // kResigned.
  Deactivate();
  if (const TEndTexts* texts = EndTexts(FEndReason[FMySeat])) Box(platform::Utf8ToGbk(texts->Own), 1, 5, true);
  if (const TEndTexts* texts = EndTexts(FEndReason[Other(FMySeat)])) Box(platform::Utf8ToGbk(texts->Other), 1, 5, true);
}

void TB_GoGame::PlayerLeft(const std::string& Payload) {
  // There may be no game, and the name lookup reads its panels without a test of its own. The last
  // argument tells BoardPlayerLeft whether a game exists.
  TB_GoGame* game = vr_GoGame;
  const auto name = [game](int32_t Id) {
    return game->FPanelTexts[Id == go_game_detail::OwnPlayerId() ? 0 : 1][prName].Text;
  };
  BoardPlayerLeft(Payload, name, game != nullptr);
}

// --- Buttons and answers -------------------------------------------------------

void TB_GoGame::ResignClick() {
  // The click only asks. The resignation is stored and sent in OnBoxAnswer under tag 1, and the
  // other three buttons work the same way with tags 2 to 4.
  if (!FActive) return;
  FEndReason = {0, 0};
  Box(GBK("确定要认输？"), 1, 1, true);
}

void TB_GoGame::DrawRequestClick() {
  if (!FActive) return;
  // The counter rises when the player confirms the question, not on the click, so three requests
  // can be sent per game and the fourth click is refused. NewGame sets it back to 0.
  if (FDrawRequests < 3) {
    FEndReason = {0, 0};
    Box(GBK("确定要求和？"), 1, 2, true);
  } else {
    Box(GBK("求和的次数已超过三次，无法再使用"), 0, 0, false);
  }
}

void TB_GoGame::PassClick() {
  // Passing needs the own turn, while resigning and asking for a draw or an abort are open
  // throughout an active game.
  if (!FActive || !OwnClockRuns()) return;
  FEndReason = {0, 0};
  Box(GBK("确定要放弃这一手？"), 1, 3, true);
}

void TB_GoGame::AbortClick() {
  if (!FActive) return;
  if (FAbortRequests < 3) {
    FEndReason = {0, 0};
    Box(GBK("确定要中止？"), 1, 4, true);
  } else {
    Box(GBK("中断的次数已超过三次，无法再使用"), 0, 0, false);
  }
}

void TB_GoGame::OnBoxAnswer(uint8_t Answer, int32_t Tag) {
  using namespace go_game_detail;
  // Any answer other than 1 counts as no.
  const bool yes = Answer == 1;
  switch (Tag) {
    case 1:
      if (!yes) return;
      FEndReason[FMySeat] = 1;
      Deactivate();
      SendAction(1, 0);
      return;
    case 2:
      if (!yes) return;
      // The stored reason is what HandleRequest uses to recognise the opponent's reply. The game
      // stays active meanwhile, because he may refuse.
      FEndReason[FMySeat] = 2;
      ++FDrawRequests;
      SendAction(2, 0);
      return;
    case 3:
      if (!yes) return;
      FEndReason[FMySeat] = 3;
      // Passing lifts the ko ban as a move elsewhere does. The own clock is not stopped here;
      // SetTurn does that when OpponentPassed names the own seat.
      FKoSet = 0;
      if (vr_MsgSender) vr_MsgSender->SendCmd152(TableNo(), FMySeat + 1);
      FTurnLabel.SetVisible(false);
      return;
    case 4:
      if (!yes) return;
      FEndReason[FMySeat] = 4;
      ++FAbortRequests;
      SendAction(3, 0);
      return;
    case 5:
      if (vr_MsgSender) vr_MsgSender->SendCmd152_v4(TableNo(), yes ? 1 : 2);
      if (yes) {
        // Reason 5 has no text in EndTexts, so a later ShowGameOver opens no further box for the
        // own seat. NewGame clears it.
        FEndReason[FMySeat] = 5;
        Deactivate();
      } else {
        LeaveTableGame();
      }
      return;
    case 6: {
      // The closing request names the seat the game had; the game is released
      // after the frame, but its values are taken first all the same.
      const uint8_t table = TableNo(), seat = FMySeat + 1;
      FEndReason[FMySeat] = 6;
      LeaveTableGame();
      // Sent directly with kind 0, because SendAction would read the table and seat only now,
      // after the leave.
      if (vr_MsgSender) vr_MsgSender->SendCmd152_v2(table, seat, 0, 0);
      return;
    }
    case 12:
    case 14:
      // Tags 12 and 14 are the opponent's draw and abort questions, answered under the kind they
      // came with: 2 for a draw, 3 for an abort. Answers 1 and 2 are the values HandleRequest
      // tests for a reply.
      SendAction(Tag == 12 ? 2 : 3, yes ? 1 : 2);
      if (yes) Box(GBK("是否再玩一局？"), 1, 5, true);
      return;
    default:
      return;
  }
}
