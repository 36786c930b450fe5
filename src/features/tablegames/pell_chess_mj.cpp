// The chess-piece tile table: the table, the hands and the own moves.
#include "features/tablegames/pell_chess_mj.h"

#include <algorithm>

#include "features/tablegames/b_class.h"
#include "features/tablegames/pell_feeling.h"
#include "features/tablegames/pell_msg_form.h"
#include "features/tablegames/pell_num.h"
#include "features/tablegames/table_game_kit.h"
#include "net/msg_sender.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "resources/mem8bit.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "ui/pell_ani.h"
#include "ui/pell_functions.h"
#include "world/own/role.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"

namespace pell_chess_mj_detail {

// Entry names passed to the picture and animation loaders below are looked up in this archive.
constexpr const char* kArchive = "pic\\PellGame.mrg";
constexpr int32_t kTileW = 45, kTileH = 47;

// Pos, Discard, Hand and Fifth count from the board's origin, but Arrow and Mark count from Pos,
// so callers add both. Hand tile j lies at Hand + j * HandStep: for seat 1, j = 2 gives x = 163 +
// 2 * 45 = 253.
struct TSeatLayout {
  TPoint Pos;       // the seat frame
  TPoint Arrow;     // turn arrow, from the seat frame
  TPoint Mark;      // win and dealt-in marks, from the seat frame
  TPoint Discard;   // the enlarged newest discard
  TPoint Hand;      // hand tile 0
  TPoint HandStep;  // from one hand tile to the next
  // Place of the fifth tile, the one drawn or taken, a little apart from the end of the hand row.
  TPoint Fifth;
};
// Relative to the board's origin.
constexpr std::array<TSeatLayout, TPell_ChessMJ::kSeats> kLayout{{
    {{83, 383}, {15, -40}, {155, -10}, {224, 284}, {163, 386}, {45, 0}, {361, 386}},
    {{453, 320}, {-40, 40}, {-10, -155}, {366, 196}, {453, 264}, {0, -47}, {453, 58}},
    {{381, 11}, {15, 90}, {-155, 10}, {224, 108}, {310, 38}, {-45, 0}, {112, 38}},
    {{9, 39}, {71, 40}, {10, 155}, {82, 196}, {37, 147}, {0, 47}, {37, 353}},
}};

// Seats are numbered from 1 and the table from 0. Callers must rule out seat 0 (nobody) and -1
// (unknown player) first, as nothing is checked here.
const TSeatLayout& Layout(int32_t S) {
  return kLayout[static_cast<size_t>(S - 1)];
}

// The sets of three kinds the win test knows, in the order it tries them.
constexpr std::array<std::array<uint8_t, 3>, 4> kSets{{{1, 2, 3}, {8, 9, 10}, {4, 5, 6}, {11, 12, 13}}};

// 0 means no tile and 1..14 are the kinds. Server bytes pass through here because a kind later
// indexes FFaceRects and the win test compares it, so a larger value throws instead of being
// stored.
uint8_t CheckedTile(uint8_t Tile) {
  if (Tile > 14) throw vd::RangeError("tile table: tile outside 0..14");
  return Tile;
}

std::unique_ptr<TPell_Ani> MakeAni(const std::string& Entry, int32_t Frames, uint8_t Mode) {
  auto ani = std::make_unique<TPell_Ani>(kArchive, Entry, Frames, 1);
  ani->PlayMode = Mode;
  return ani;
}

// Without a menu handler there is no hover time to measure, so the answer is false.
bool HintsDue(const Tvr_MenuHandler* Manager) {
  return Manager && vr_NowTime - Manager->FHoverTime > kHintDelayMs;
}

}  // namespace pell_chess_mj_detail

// --- Life -----------------------------------------------------------------------

TPell_ChessMJ::TPell_ChessMJ() {
  using namespace pell_chess_mj_detail;
  auto archive = Tvr_MrgFile::OpenOrEmpty(kArchive);
  const auto pic = [&archive](const std::string& Entry) { return Pell::LoadMrgPicture8(*archive, Entry); };
  const bool simplified = IsSimplifiedChinese(false);
  FBoardPic = pic("F_back");
  FCentrePic = pic("F_back2");
  FDealerPic = pic(simplified ? "F_masters" : "F_master");
  FHeadPic = pic("F_Head");
  FFacePic = pic("F_Chess");
  FBigFacePic = pic("F_ChessB");
  FBackUpright = pic("F_ChessC");
  FBackLeft = pic("F_ChessL");
  FBackRight = pic("F_ChessR");
  FBackTop = pic("F_ChessU");
  for (int32_t p = 1; p <= kPortraits; ++p) FPortraits[static_cast<size_t>(p)] = pic(TablePortraitEntry(p));
  // Each face sheet has two rows of seven: kinds 1..7 above, 8..14 below. Small faces take entries
  // 1..14 and enlarged ones 15..28. Kind 9 is column 1 of the lower row: small (43, 47, 86, 93),
  // and enlarged (86, 94, 172, 187) at entry 23.
  for (int32_t k = 1; k <= 14; ++k) {
    const int32_t column = k <= 7 ? k - 1 : k - 8;
    FFaceRects[static_cast<size_t>(k)] =
        k <= 7 ? Rect(43 * column, 0, 43 * column + 43, 47) : Rect(43 * column, 47, 43 * column + 43, 93);
    FFaceRects[static_cast<size_t>(14 + k)] =
        k <= 7 ? Rect(86 * column, 0, 86 * column + 86, 94) : Rect(86 * column, 94, 86 * column + 86, 187);
  }
  FWash = MakeAni("A_wash", 6, 2);
  // The end of the wash starts the dealing, so the callback is what carries the state on from
  // kWashing.
  FWash->OnFinish = [this] { WashDone(); };
  for (int32_t s = 1; s <= kSeats; ++s) FArrows[static_cast<size_t>(s - 1)] = MakeAni("A_Arr" + std::to_string(s), 8, 1);
  FWinMark = MakeAni("A_fu", 4, 1);
  FDealtInMark = MakeAni("A_Gun", 4, 1);

  // Builds one of the three action buttons, which share a row and differ in picture, left edge and
  // handler. The simplified Chinese pictures carry an "s" after the entry name.
  const auto button = [&](const char* Entry, int32_t X, void (TPell_ChessMJ::*Click)()) {
    auto b = std::make_unique<TB_SGameBtn>(archive.get(), std::string(Entry) + (simplified ? "s" : ""));
    b->SetBounds(X, 438, 70, 34);
    b->FMode = 2;
    b->OnClick = [this, Click] { (this->*Click)(); };
    return b;
  };
  FEatButton = button("Btn_Eat", 427, &TPell_ChessMJ::EatClick);
  FGetButton = button("Btn_Get", 512, &TPell_ChessMJ::GetClick);
  FLeaveButton = button("Btn_Leave", 597, &TPell_ChessMJ::LeaveClick);
  LayoutTiles();
  FLeaveBox = MakePellLeaveBox([this] { LeaveConfirmed(); }, [this] { LeaveCancelled(); });
  FSheet = MakePellSheet(vr_PellScoreForm);
  // The emote box is a global shared between tables, so one left over is deleted before this table
  // sets its own. FFeeling keeps a second pointer to it, which the destructor passes along with
  // the global.
  delete vr_PellFeeling;
  vr_PellFeeling = FFeeling = new TPell_Feeling(1);
  vr_PellFeeling->CreateButtons(681, 419);
  vr_PellFeeling->OnEmote = [this](int32_t Emote) { EmoteClick(Emote); };
  FCountdown = std::make_unique<TPell_Num>(0);
  FCountdown->SetBounds(532, 243, 55, 55);
  FCountdown->OnExpire = [this] { TurnTimeout(); };
  FDealerSeat = 0;
  FArrowSeat = 0;
  // Must come last: it stops the marks and arrows and hides the message box, so all of these have
  // to exist already.
  ResetHand();
}

TPell_ChessMJ::~TPell_ChessMJ() {
  FreeOwnPellBox(vr_PellFeeling, FFeeling);
  FreeOwnPellBox(vr_PellMsgForm, FLeaveBox);
  FreeOwnPellBox(vr_PellScoreForm, FSheet);
}

// Turns a server player id into a local seat 1..4, or -1 when nobody here has it. Callers either
// stop on -1 or turn it into 0, the value for no seat.
int32_t TPell_ChessMJ::SeatOfPlayer(int32_t Id) const {
  for (int32_t s = 1; s <= kSeats; ++s)
    if (Seat(s).FId == Id) return s;
  return -1;
}

// Empties each hand and puts every tile rectangle back in its place. That also undoes the lift
// MouseMove gives a tile, so the raised flags must be cleared along with it, as ResetHand does.
void TPell_ChessMJ::LayoutTiles() {
  using namespace pell_chess_mj_detail;
  for (int32_t s = 1; s <= kSeats; ++s) {
    const TSeatLayout& l = Layout(s);
    TPell_ChessMjMan& seat = Seat(s);
    const int32_t x = FLeft + l.Pos.X, y = FTop + l.Pos.Y;
    seat.FHeadRect = Rect(x + 5, y + 26, x + 65, y + 86);
    seat.FChipsRect = Rect(x, y, x + 40, y + 25);
    for (int32_t j = 0; j < 4; ++j) {
      seat.FTiles[static_cast<size_t>(j)].Tile = 0;
      seat.FTiles[static_cast<size_t>(j)].Rect =
          Bounds(FLeft + l.Hand.X + j * l.HandStep.X, FTop + l.Hand.Y + j * l.HandStep.Y, kTileW, kTileH);
    }
    seat.FFifth.Tile = 0;
    seat.FFifth.Rect = Bounds(FLeft + l.Fifth.X, FTop + l.Fifth.Y, kTileW, kTileH);
  }
}

void TPell_ChessMJ::StopArrow() {
  if (FArrowSeat >= 1 && FArrowSeat <= kSeats) FArrows[FArrowSeat - 1u]->Playing = false;
}

// Brings everything that belongs to one hand back to its start. Seats, names, chips, stakes and
// the dealer stay, since they come in messages of their own.
void TPell_ChessMJ::ResetHand() {
  FRaised = 0;
  FRaisedSlot = 0;
  FSelected = 0;
  FMyTurn = 0;
  FNewDiscard = 0;
  FWinClaimed = 0;
  FState = kIdle;
  FWinMark->Playing = false;
  FDealtInMark->Playing = false;
  FPile.fill(0);
  FPileCount = 0;
  // 16 is the wall left after four tiles went to each of four seats. WashDone sets the full wall
  // again before the dealing is shown.
  FWallCount = 16;
  // Stopped before FArrowSeat is cleared, because StopArrow finds the arrow through that field.
  StopArrow();
  FArrowSeat = 0;
  FLastTile = 0;
  LayoutTiles();
  for (TPell_ChessMjMan& seat : FSeats) {
    seat.FHeadHover = 0;
    seat.FChipsHover = 0;
  }
  if (vr_PellMsgForm) vr_PellMsgForm->FVisible = 0;
}

// A selection sort that swaps only the kinds. The rectangles stay with their slots, so the hand is
// redrawn in order without moving any place. Empty slots hold 0 and end up first.
void TPell_ChessMJ::SortSeatTiles(int32_t S) {
  auto& tiles = Seat(S).FTiles;
  for (size_t i = 0; i < tiles.size(); ++i) {
    size_t smallest = i;
    for (size_t j = i + 1; j < tiles.size(); ++j)
      if (tiles[j].Tile < tiles[smallest].Tile) smallest = j;
    if (smallest != i) std::swap(tiles[i].Tile, tiles[smallest].Tile);
  }
}

// Slots 1..4 are the hand and 5 is the extra tile. Any other number gives null, which PlayTile and
// MouseMove use as their check.
TPell_MjTile* TPell_ChessMJ::OwnSlot(int32_t Slot) {
  if (Slot >= 1 && Slot <= 4) return &Seat(1).FTiles[static_cast<size_t>(Slot - 1)];
  if (Slot == 5) return &Seat(1).FFifth;
  return nullptr;
}

// --- The win test -----------------------------------------------------------------

bool TPell_ChessMJ::IsWinningHand(uint8_t T) const {
  using namespace pell_chess_mj_detail;
  // The test runs on the own hand plus T, which may be a drawn tile or another seat's discard. T
  // need not be stored in the fifth slot yet.
  std::array<uint8_t, 5> five{};
  for (size_t j = 0; j < 4; ++j) five[j] = Seat(1).FTiles[j].Tile;
  five[4] = T;
  std::array<bool, 15> kinds{};
  for (uint8_t t : five)
    if (t >= 1 && t <= 14) kinds[t] = true;
  // Counts different kinds, not tiles, so a pair adds one. Entry 0 stands for an empty slot and is
  // left out.
  const int32_t kindCount = static_cast<int32_t>(std::count(kinds.begin() + 1, kinds.end(), true));

  // noted is the set that holds three of the kinds, or else the last one that holds two; complete
  // says whether a group of three was really found. The pair checks below use noted to see whether
  // the pair lies outside the group.
  const std::array<uint8_t, 3>* noted = nullptr;
  bool complete = false;
  for (const auto& set : kSets) {
    int32_t held = 0;
    for (uint8_t k : set) held += kinds[k] ? 1 : 0;
    if (held == 0) continue;
    if (held == 3) {
      noted = &set;
      complete = true;
      break;
    }
    if (held == 2) noted = &set;
  }
  // Kinds 7 and 14 belong to no set and count by number: three make a group, two make a pair, five
  // win outright and four lose.
  bool soldierPair = false;
  for (uint8_t soldier : {uint8_t{7}, uint8_t{14}}) {
    const auto n = std::count(five.begin(), five.end(), soldier);
    if (n == 2) {
      if (complete) return true;
      // Kept for later because kind 7 is looked at before 14: with 7, 7, 14, 14, 14 the pair is
      // met before the group that completes the hand.
      soldierPair = true;
    } else if (n == 3) {
      complete = true;
    } else if (n == 4) {
      return false;
    } else if (n == 5) {
      return true;
    }
  }
  if (soldierPair && complete) return true;
  if (!complete) return false;
  const auto inNoted = [noted](uint8_t Kind) {
    return noted && std::find(noted->begin(), noted->end(), Kind) != noted->end();
  };
  // A 1 and an 8 together pass as the pair if neither is in the noted set. With 4, 5, 6, 1, 8 the
  // noted set is 4, 5, 6, so the hand wins.
  if (kinds[1] && kinds[8]) return !noted || (!inNoted(1) && !inNoted(8));
  // Four kinds in five tiles mean a full set, one other kind and one repeated tile. Hand 1, 2, 3,
  // 4 with another 4 wins; hand 1, 2, 3, 3 with a 4 does not, as the equal tiles lie in the group.
  if (kindCount == 4) {
    // The pair is the tile that came with a hand tile of its kind, or else
    // the first two equal hand tiles; it must lie outside the group.
    for (size_t j = 0; j < 4; ++j)
      if (five[j] == T) return !inNoted(T);
    for (size_t a = 0; a < 4; ++a)
      for (size_t b = a + 1; b < 4; ++b)
        if (five[a] == five[b]) return !inNoted(five[a]);
    return false;
  }
  // A complete set alone has three kinds, so two kinds are left only for three soldiers with an
  // ordinary pair, such as 7, 7, 7, 4, 4.
  return kindCount == 2;
}

// --- Frames -----------------------------------------------------------------------

void TPell_ChessMJ::Update() {
  switch (FState) {
    case kDealing:
      // One tile leaves the wall every 150 ms until 16 are left. The step after that sends request
      // 183 and opens play, so the last dealt tile stays visible for one full step.
      if (vr_NowTime - FStepTick > 150) {
        FStepTick = vr_NowTime;
        if (FWallCount == 16) {
          SendPellRequest(183, {FTableNo});
          FState = kPlaying;
        } else if (FWallCount > 0) {
          --FWallCount;
        }
      }
      break;
    case kPlaying:
      FCountdown->Update();
      break;
    case kHandsShown:
      if (vr_PellScoreForm) vr_PellScoreForm->Update();
      break;
    default:
      break;
  }
}

// Later painting covers earlier painting: the board lies at the bottom and the message box on top.
// Without a menu handler the board and animations are still drawn, but no buttons, boxes or hover
// flags are handled.
void TPell_ChessMJ::Draw(Tvr_MenuHandler* Manager) {
  Update();
  DrawBoard(Manager);
  FWash->Tick();
  if (Manager) {
    FEatButton->Paint(*Manager);
    FGetButton->Paint(*Manager);
    FLeaveButton->Paint(*Manager);
  }
  for (auto& arrow : FArrows) arrow->Tick();
  if (Manager) FCountdown->Paint(*Manager);
  if (Manager && vr_PellScoreForm) vr_PellScoreForm->Paint(*Manager);
  FWinMark->Tick();
  FDealtInMark->Tick();
  if (Manager && vr_PellFeeling) vr_PellFeeling->Paint(*Manager);
  if (Manager && vr_PellMsgForm) vr_PellMsgForm->Paint(*Manager);
  if (!Manager) return;
  // Hover flags are taken after the drawing, so the hints in DrawBoard follow the pointer position
  // of the frame before.
  for (TPell_ChessMjMan& seat : FSeats) {
    seat.FHeadHover = seat.FHeadRect.Contains(Manager->FMouseX, Manager->FMouseY) ? 1 : 0;
    seat.FChipsHover = seat.FChipsRect.Contains(Manager->FMouseX, Manager->FMouseY) ? 1 : 0;
  }
}

void TPell_ChessMJ::DrawTile(const Tvr_Mem8bit* Picture, const TRect& Source, int32_t X, int32_t Y) {
  if (Picture && BackBuffer.Pixels) BackBuffer.DrawPicRect(X, Y, *Picture, Source, 1);
}

// Kind 0 draws nothing, which lets callers pass empty slots without a test of their own.
void TPell_ChessMJ::DrawFace(uint8_t Tile, int32_t X, int32_t Y, bool Enlarged) {
  if (Tile < 1 || Tile > 14) return;
  if (Enlarged)
    DrawTile(FBigFacePic.get(), FFaceRects[14u + Tile], X, Y);
  else
    DrawTile(FFacePic.get(), FFaceRects[Tile], X, Y);
}

void TPell_ChessMJ::DrawBoard(const Tvr_MenuHandler* Manager) {
  using namespace pell_chess_mj_detail;
  if (!BackBuffer.Pixels) return;
  if (FBoardPic) BackBuffer.DrawPic(FLeft, FTop, *FBoardPic, 1);
  if (FCentrePic) BackBuffer.DrawPic(FLeft + 82, FTop + 108, *FCentrePic, 1);
  for (int32_t s = 1; s <= kSeats; ++s) {
    const TPell_ChessMjMan& seat = Seat(s);
    const int32_t x = FLeft + Layout(s).Pos.X, y = FTop + Layout(s).Pos.Y;
    if (FHeadPic) BackBuffer.DrawPic(x, y, *FHeadPic, 1);
    if (seat.FPortrait >= 1 && seat.FPortrait <= kPortraits && FPortraits[static_cast<size_t>(seat.FPortrait)])
      BackBuffer.DrawPic(seat.FHeadRect.Left, seat.FHeadRect.Top, *FPortraits[static_cast<size_t>(seat.FPortrait)], 1);
    if (FDealerSeat == s && FDealerPic) BackBuffer.DrawPic(x + 42, y - 2, *FDealerPic, 1);
  }
  switch (FState) {
    case kDealing:
      DrawDealing();
      break;
    case kPlaying:
      DrawHands();
      DrawWall();
      DrawDiscards();
      if (FNewDiscard) DrawLastDiscard();
      break;
    case kHandsShown:
    case kWaitingNextHand:
      DrawHands();
      DrawWall();
      DrawDiscards();
      break;
    default:
      break;
  }
  // Hints come after all tiles and seats, so that no part of the board covers them.
  if (!HintsDue(Manager)) return;
  for (int32_t s = 1; s <= kSeats; ++s) {
    if (Seat(s).FHeadHover) DrawNameHint(s);
    if (Seat(s).FChipsHover) DrawChipsHint(s);
  }
}

void TPell_ChessMJ::DrawWall() {
  if (!FBackUpright) return;
  const TRect whole = Rect(0, 0, FBackUpright->Width, FBackUpright->Height);
  // Tiles stand in stacks of two, the even one 10 pixels above the odd, with 16 tiles to a row.
  // Tile 19 is in column (19 - 17) / 2 = 1 of the second row, at x = 137, y = 273. A shrinking
  // count removes the highest numbers first.
  for (int32_t i = 1; i <= FWallCount && i <= kWall; ++i) {
    const int32_t x = 94 + 43 * ((i <= 16 ? i - 1 : i - 17) / 2);
    const int32_t y = (i % 2 == 1 ? 162 : 152) + (i >= 17 ? 111 : 0);
    DrawTile(FBackUpright.get(), whole, FLeft + x, FTop + y);
  }
}

void TPell_ChessMJ::DrawDiscards() {
  // While the newest discard is shown enlarged it is held back from the rows, so it does not
  // appear twice.
  const int32_t shown = FNewDiscard ? FPileCount - 1 : FPileCount;
  for (int32_t k = 1; k <= shown && k <= kPile; ++k) {
    const int32_t tile = FPile[static_cast<size_t>(k)];
    if (tile == 0) continue;
    // Eight discards fill the upper row and the rest go below: the tenth lies at x = 94 + 43 * 1 =
    // 137, y = 286.
    const int32_t x = 94 + 43 * (k <= 8 ? (k - 1) % 8 : k - 9), y = k <= 8 ? 220 : 286;
    DrawFace(static_cast<uint8_t>(tile), FLeft + x, FTop + y, false);
  }
}

void TPell_ChessMJ::DrawHands() {
  const TPell_ChessMjMan& own = Seat(1);
  for (const TPell_MjTile& t : own.FTiles) {
    if (t.Tile != 0)
      DrawFace(t.Tile, t.Rect.Left, t.Rect.Top, false);
    else if (FBackUpright)
      DrawTile(FBackUpright.get(), Rect(0, 0, FBackUpright->Width, FBackUpright->Height), t.Rect.Left, t.Rect.Top);
  }
  if (own.FFifth.Tile != 0) DrawFace(own.FFifth.Tile, own.FFifth.Rect.Left, own.FFifth.Rect.Top, false);
  // Ordered for seats 2, 3 and 4, hence the s - 2 below.
  const std::array<const Tvr_Mem8bit*, 3> backs{FBackRight.get(), FBackTop.get(), FBackLeft.get()};
  for (int32_t s = 2; s <= kSeats; ++s) {
    const TPell_ChessMjMan& seat = Seat(s);
    if (FState == kHandsShown) {
      for (const TPell_MjTile& t : seat.FTiles) DrawFace(t.Tile, t.Rect.Left, t.Rect.Top, false);
      DrawFace(seat.FFifth.Tile, seat.FFifth.Rect.Left, seat.FFifth.Rect.Top, false);
      continue;
    }
    const Tvr_Mem8bit* back = backs[static_cast<size_t>(s - 2)];
    if (!back) continue;
    const TRect whole = Rect(0, 0, back->Width, back->Height);
    for (const TPell_MjTile& t : seat.FTiles) DrawTile(back, whole, t.Rect.Left, t.Rect.Top);
    // For other seats a fifth tile other than 0 only says that one is held. Its back is drawn, so
    // the stored kind does not matter until the hands are shown.
    if (seat.FFifth.Tile != 0) DrawTile(back, whole, seat.FFifth.Rect.Left, seat.FFifth.Rect.Top);
  }
}

void TPell_ChessMJ::DrawLastDiscard() {
  using namespace pell_chess_mj_detail;
  if (FPileCount <= kPile && FLastTile != 0 && FLastDiscarder >= 1 && FLastDiscarder <= kSeats) {
    const TPoint at = Layout(FLastDiscarder).Discard;
    DrawFace(static_cast<uint8_t>(FLastTile), FLeft + at.X, FTop + at.Y, true);
  }
  // After a second the enlarged tile goes away and DrawDiscards shows it in its row. FStepTick was
  // set by HandleDiscard; the dealing uses the same field, but in another state.
  if (vr_NowTime - FStepTick > 1000) FNewDiscard = 0;
}

void TPell_ChessMJ::DrawDealing() {
  DrawWall();
  // The tiles dealt so far, four to a seat from seat 1 on.
  const int32_t dealt = kWall - FWallCount;
  const std::array<const Tvr_Mem8bit*, 4> backs{FBackUpright.get(), FBackRight.get(), FBackTop.get(), FBackLeft.get()};
  for (int32_t s = 1; s <= kSeats; ++s) {
    const Tvr_Mem8bit* back = backs[static_cast<size_t>(s - 1)];
    if (!back) continue;
    // Shares the dealt tiles out in seat order. With 6 dealt, seat 1 shows 4, seat 2 shows 6 - 4 =
    // 2, and seat 3 gets -2, which is clamped to 0.
    const int32_t count = std::clamp(dealt - 4 * (s - 1), 0, 4);
    for (int32_t j = 0; j < count; ++j) {
      const TRect& r = Seat(s).FTiles[static_cast<size_t>(j)].Rect;
      DrawTile(back, Rect(0, 0, back->Width, back->Height), r.Left, r.Top);
    }
  }
}

void TPell_ChessMJ::DrawNameHint(int32_t S) {
  const TPell_ChessMjMan& seat = Seat(S);
  DrawTableTip(seat.FName, seat.FHeadRect.Left, seat.FHeadRect.Top);
}

void TPell_ChessMJ::DrawChipsHint(int32_t S) {
  const std::string coin = TableCoinName(FChipKind);
  if (coin.empty()) return;
  const TPell_ChessMjMan& seat = Seat(S);
  DrawTableTip(coin + ":" + seat.FChips, seat.FChipsRect.Left, seat.FChipsRect.Top);
}

// --- Mouse ------------------------------------------------------------------------

void TPell_ChessMJ::MouseMove(uint32_t /*Shift*/, int32_t X, int32_t Y) {
  // At most one tile is raised. Leaving it only lowers it; a neighbour under the pointer rises
  // with the next move.
  if (FRaised) {
    TPell_MjTile* tile = OwnSlot(FRaisedSlot);
    if (tile && tile->Rect.Contains(X, Y)) return;
    if (tile) tile->Rect.Top += 10;
    FRaised = 0;
    FRaisedSlot = 0;
    return;
  }
  for (int32_t slot = 1; slot <= 5; ++slot) {
    TPell_MjTile* tile = OwnSlot(slot);
    if (!tile->Rect.Contains(X, Y)) continue;
    FRaised = 1;
    FRaisedSlot = static_cast<uint8_t>(slot);
    // Only the top edge moves, so the hit area grows upward and a pointer at the tile's lower edge
    // stays inside. Lowering it must add the same 10.
    tile->Rect.Top -= 10;
    return;
  }
}

void TPell_ChessMJ::MouseDown(int32_t Button, uint32_t Shift, int32_t X, int32_t Y) {
  if (Button != 0) return;
  // Runs before the turn check, so that the shared objects get the press when it is another seat's
  // turn too.
  PressPellObject(Shift, X, Y);
  if (!FMyTurn) return;
  for (int32_t slot = 1; slot <= 4; ++slot) {
    if (OwnSlot(slot)->Rect.Contains(X, Y)) {
      PlayTile(slot);
      break;
    }
  }
  if (OwnSlot(5)->Rect.Contains(X, Y)) PlayTile(5);
}

// Sends the kind of the chosen tile but leaves the hand as it is. HandleDiscard takes the tile out
// when the server reports the discard, using FSelected to find the slot.
void TPell_ChessMJ::PlayTile(int32_t Slot) {
  if (!FMyTurn || !OwnSlot(Slot)) return;
  FSelected = static_cast<uint8_t>(Slot);
  const uint8_t drawn = Seat(1).FFifth.Tile;
  // A discard needs five tiles in hand, so nothing is sent until a tile has been drawn or taken.
  if (drawn == 0) return;
  SendPellRequest(185, {FTableNo, OwnSlot(Slot)->Tile});
  // Cleared at once, so a second press cannot send another discard before the server answers.
  FMyTurn = 0;
  FCountdown->FRunning = 0;
}

// Asks for the newest discard. FMyTurn stays set, because the player still has to discard after
// taking a tile; a filled fifth slot means this choice was already made.
void TPell_ChessMJ::EatClick() {
  if (!FMyTurn || Seat(1).FFifth.Tile != 0) return;
  SendPellRequest(184, {FTableNo, 1});
  FCountdown->FRunning = 0;
}

void TPell_ChessMJ::GetClick() {
  if (!FMyTurn || Seat(1).FFifth.Tile != 0) return;
  SendPellRequest(184, {FTableNo, 2});
  // The countdown must be stopped here, because HandleDrawnTile starts a fresh one only when none
  // is running.
  FCountdown->FRunning = 0;
}

// Plays for an idle player in two steps: the first expiry draws from the wall, and the next one,
// with the tile in hand, discards that same tile.
void TPell_ChessMJ::TurnTimeout() {
  if (!FMyTurn) return;
  if (Seat(1).FFifth.Tile != 0)
    PlayTile(5);
  else
    GetClick();
}

void TPell_ChessMJ::LeaveClick() {
  if (vr_PellMsgForm) vr_PellMsgForm->Show();
  if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("现在离开会损失一底筹码，选择离开则扣除一底筹码"), 0);
}

void TPell_ChessMJ::LeaveConfirmed() {
  SendPellRequest(184, {FTableNo, 3});
  SendPellRequest(22, {5, 0});
  // The host frees the table after the frame.
  if (vr_SceneCtrl) vr_SceneCtrl->EndStageGame();
}

void TPell_ChessMJ::LeaveCancelled() {
  if (vr_PellMsgForm) vr_PellMsgForm->FVisible = 0;
}

void TPell_ChessMJ::EmoteClick(int32_t Emote) {
  SendPellRequest(187, {FTableNo, static_cast<uint8_t>(Emote)});
  // The own emote is shown at seat 1 right away, without waiting for the server.
  if (vr_PellFeeling) vr_PellFeeling->ShowEmote(1, Emote);
}

void TPell_ChessMJ::WashDone() {
  FState = kDealing;
  FWallCount = kWall;
  // Makes the first tile leave the wall 150 ms from now.
  FStepTick = vr_NowTime;
}

// --- Server messages --------------------------------------------------------------

void TPell_ChessMJ::HandleSeats(const std::string& Payload) {
  TPayloadReader in(Payload);
  // A record is 30 bytes: four ids (16), turn time (4), chip kind (1), two stakes (8) and table
  // number (1).
  in.Need(30);
  while (in.Has(30)) {
    std::array<int32_t, kSeats> ids{};
    for (int32_t& id : ids) id = in.Int32();
    const int32_t turnTime = in.Int32();
    const uint8_t chipKind = in.Byte();
    const int32_t base = in.Int32(), perTai = in.Int32();
    const uint8_t table = in.Byte();
    const auto own = std::find(ids.begin(), ids.end(), TableOwnId());
    // A record that does not name the own player is passed over, since there would be no seat 1 to
    // turn the table around.
    if (TableOwnId() == 0 || own == ids.end()) continue;
    const size_t p = static_cast<size_t>(own - ids.begin());
    // Turns the server's order so that the own player sits at seat 1. If he is third (p = 2),
    // seats 1..4 take ids 2, 3, 0 and 1 of the list.
    for (size_t i = 0; i < kSeats; ++i) FSeats[i].FId = ids[(p + i) % kSeats];
    FTurnTime = turnTime;
    FChipKind = chipKind;
    FBaseStake = base;
    FTaiStake = perTai;
    FTableNo = table;
    for (TPell_ChessMjMan& seat : FSeats) {
      const Tvr_Player* player = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(seat.FId) : nullptr;
      if (!player) break;
      seat.FName = player->GetName();
      seat.FPortrait = TablePortraitOfFace(player->FFaceCode);
    }
  }
}

// Starts the chain of a hand: the wash, then the dealing through WashDone, then play.
// HandleOwnTiles can cut it short at any point.
void TPell_ChessMJ::HandleNewHand() {
  ResetHand();
  FState = kWashing;
  if (!FWash->Playing) FWash->Play(FLeft + 82, FTop + 108, 150, 900);
}

void TPell_ChessMJ::HandleDealer(const std::string& Payload) {
  TPayloadReader in(Payload);
  in.Need(4);
  int32_t seat = 0;
  while (in.Has(4)) seat = SeatOfPlayer(in.Int32());
  // With several records the last one counts. An unknown player becomes 0, for which DrawBoard
  // marks no seat.
  FDealerSeat = seat < 0 ? 0 : seat;
}

void TPell_ChessMJ::HandleChips(const std::string& Payload) {
  TPayloadReader in(Payload);
  in.Need(8);
  while (in.Has(8)) {
    const int32_t seat = SeatOfPlayer(in.Int32());
    const int32_t chips = in.Int32();
    if (seat < 0) return;
    Seat(seat).FChips = std::to_string(chips);
  }
}

void TPell_ChessMJ::HandleOwnTiles(const std::string& Payload) {
  const size_t used = std::min<size_t>(Payload.size(), 4);
  // All bytes are checked before anything changes, so a bad tile throws with the state and hand
  // untouched.
  for (size_t j = 0; j < used; ++j) pell_chess_mj_detail::CheckedTile(static_cast<uint8_t>(Payload[j]));
  FState = kPlaying;
  // The tiles may arrive while the wash still runs. It is stopped, and the wall is set to its
  // dealt size as if the dealing had been shown to its end.
  FWash->Playing = false;
  FWallCount = 16;
  for (size_t j = 0; j < used; ++j) Seat(1).FTiles[j].Tile = static_cast<uint8_t>(Payload[j]);
  SortSeatTiles(1);
}

void TPell_ChessMJ::HandleTurn(const std::string& Payload) {
  using namespace pell_chess_mj_detail;
  TPayloadReader in(Payload);
  in.Need(4);
  while (in.Has(4)) {
    const int32_t seat = SeatOfPlayer(in.Int32());
    if (seat < 0) return;
    StopArrow();
    FArrowSeat = static_cast<uint8_t>(seat);
    const TSeatLayout& l = Layout(seat);
    FArrows[static_cast<size_t>(seat - 1)]->Play(FLeft + l.Pos.X + l.Arrow.X, FTop + l.Pos.Y + l.Arrow.Y, 100, 0);
    FMyTurn = seat == 1 ? 1 : 0;
    // A countdown that already runs is left alone, so a repeated turn message does not give the
    // player more time.
    if (FMyTurn && !FCountdown->FRunning) FCountdown->Start(FTurnTime);
  }
}

void TPell_ChessMJ::HandleResult(const std::string& Payload) {
  using namespace pell_chess_mj_detail;
  TPayloadReader in(Payload);
  in.Need(10);
  int32_t winnerSeat = 0, dealtInSeat = 0;
  uint8_t bits = 0, tai = 0;
  while (in.Has(10)) {
    // An unknown id gives -1, raised here to 0, which means no such seat for the marks and the
    // lines of the sheet.
    winnerSeat = std::max(SeatOfPlayer(in.Int32()), 0);
    dealtInSeat = std::max(SeatOfPlayer(in.Int32()), 0);
    bits = in.Byte();
    tai = in.Byte();
    const auto mark = [this](TPell_Ani& Ani, int32_t S) {
      if (S == 0) return;
      const TSeatLayout& l = Layout(S);
      Ani.Play(FLeft + l.Pos.X + l.Mark.X, FTop + l.Pos.Y + l.Mark.Y, 200, 2000);
    };
    mark(*FWinMark, winnerSeat);
    mark(*FDealtInMark, dealtInSeat);
  }
  if (vr_PellScoreForm) {
    TPell_ScoreForm& sheet = *vr_PellScoreForm;
    sheet.ClearLines();
    if (winnerSeat != 0) sheet.AddLine(Seat(winnerSeat).FName, std::string(), 1);
    if (dealtInSeat != 0) sheet.AddLine(Seat(dealtInSeat).FName, std::string(), 1);
    // Result 2 is a win on somebody's discard, 1 a win with no seat dealing in; HandleAction uses
    // 3 for a hand without a winner.
    sheet.ShowResult(dealtInSeat != 0 ? 2 : 1, tai, bits);
  }
  FMyTurn = 0;
  FCountdown->FRunning = 0;
}

void TPell_ChessMJ::HandleAction(const std::string& Payload) {
  TPayloadReader in(Payload);
  in.Need(5);
  // Set again only when the own seat draws from the wall. HandleDrawnTile reads it afterwards to
  // choose the kind of win claim.
  FFromWall = 0;
  while (in.Has(5)) {
    const int32_t seat = SeatOfPlayer(in.Int32());
    const uint8_t kind = in.Byte();
    if (seat < 0) return;
    switch (kind) {
      case 1:
        // The pile is filled from entry 1, so a count of 0 has no tile to give back, and lowering
        // it would wrap or leave the range.
        if (FPileCount == 0) throw vd::RangeError("tile table: a discard taken from an empty pile");
        FLastTile = 0;
        FPile[FPileCount] = 0;
        --FPileCount;
        // The 1 is only a marker that this seat holds a fifth tile. The own seat gets its real
        // kind through HandleDrawnTile.
        if (seat != 1) Seat(seat).FFifth.Tile = 1;
        break;
      case 2:
        if (FWallCount > 0) --FWallCount;
        if (seat == 1)
          FFromWall = 1;
        else
          Seat(seat).FFifth.Tile = 1;
        break;
      case 3:
        if (vr_PellScoreForm) vr_PellScoreForm->ShowResult(3, 0, 0);
        return;
      case 4:
        // The game goes with the frame: nothing of it is touched after the end.
        if (vr_SceneCtrl) vr_SceneCtrl->EndStageGame();
        SendPellRequest(22, {5, 0});
        return;
      default:
        break;
    }
  }
}

void TPell_ChessMJ::HandleDrawnTile(const std::string& Payload) {
  TPayloadReader in(Payload);
  const uint8_t tile = pell_chess_mj_detail::CheckedTile(in.Byte());
  Seat(1).FFifth.Tile = tile;
  // One claim per hand: the flag stays set until ResetHand, and no countdown starts while a claim
  // is out.
  if (FWinClaimed) return;
  if (IsWinningHand(tile)) {
    // Claim 5 is for a tile drawn from the wall, 4 for one taken from the pile.
    SendPellRequest(184, {FTableNo, static_cast<uint8_t>(FFromWall ? 5 : 4)});
    FWinClaimed = 1;
    return;
  }
  if (!FCountdown->FRunning) FCountdown->Start(FTurnTime);
}

void TPell_ChessMJ::HandleDiscard(const std::string& Payload) {
  TPayloadReader in(Payload);
  in.Need(5);
  FFromWall = 0;
  while (in.Has(5)) {
    const int32_t seat = SeatOfPlayer(in.Int32());
    const uint8_t tile = pell_chess_mj_detail::CheckedTile(in.Byte());
    if (seat < 0) return;
    FLastTile = tile;
    FLastDiscarder = static_cast<uint8_t>(seat);
    if (seat == 1) {
      TPell_ChessMjMan& own = Seat(1);
      // The fifth tile fills the gap left by the played one, and the sort then puts it in order.
      // If slot 5 itself was played, the four others stay and only the fifth is emptied.
      if (FSelected >= 1 && FSelected <= 4) own.FTiles[FSelected - 1u].Tile = own.FFifth.Tile;
      own.FFifth.Tile = 0;
      SortSeatTiles(1);
      FCountdown->FRunning = 0;
    }
    FSelected = 0;
    FNewDiscard = 1;
    // Entries run from 1 to kPile, so the count is raised before the write, and a full pile takes
    // no more.
    if (FPileCount < kPile) FPile[++FPileCount] = tile;
    FStepTick = vr_NowTime;
    if (seat != 1) {
      Seat(seat).FFifth.Tile = 0;
      // Tests the discard as the fifth tile of the own hand, without storing it there.
      if (!FWinClaimed && IsWinningHand(tile)) {
        SendPellRequest(184, {FTableNo, 4});
        FWinClaimed = 1;
        return;
      }
    }
    // Each discard that brings no claim is answered with 6, the own ones included.
    SendPellRequest(184, {FTableNo, 6});
  }
}

void TPell_ChessMJ::HandleShowHands(const std::string& Payload) {
  using namespace pell_chess_mj_detail;
  TPayloadReader in(Payload);
  in.Need(9);
  // Bytes 4..8 of each 9-byte record are tiles and the first four are the player id. Byte 13 is 13
  // % 9 = 4, the first tile of the second record. Everything is checked before any hand is
  // overwritten.
  for (size_t i = 0; i < Payload.size(); ++i)
    if (i % 9 >= 4) CheckedTile(static_cast<uint8_t>(Payload[i]));
  while (in.Has(9)) {
    const int32_t seat = SeatOfPlayer(in.Int32());
    std::array<uint8_t, 5> tiles{};
    for (uint8_t& t : tiles) t = in.Byte();
    if (seat < 0) break;
    for (size_t j = 0; j < 4; ++j) Seat(seat).FTiles[j].Tile = tiles[j];
    Seat(seat).FFifth.Tile = tiles[4];
  }
  // From here on DrawHands shows the faces of all seats, and Update runs the score sheet instead
  // of the countdown.
  FState = kHandsShown;
}

void TPell_ChessMJ::HandleEmote(const std::string& Payload) {
  ShowSeatEmotes(Payload, [this](int32_t Id) { return SeatOfPlayer(Id); });
}

void TPell_ChessMJ::HandlePlayerLeft(const std::string& Payload) {
  ShowPlayerLeftNotice(Payload, [](int32_t Id) {
    // The table is found through the global and not through a captured this, so without a table
    // the name is simply empty.
    const int32_t seat = vr_ChessMJ ? vr_ChessMJ->SeatOfPlayer(Id) : -1;
    return seat > 0 ? vr_ChessMJ->Seat(seat).FName : std::string();
  });
}
