// The mahjong table's drawing: the pre-game dice, the tiles of the four
// seats, the discard pool, the result panel, the seats and the buttons, all
// in screen coordinates onto the back picture.
#include "features/minigames/sivo_mj.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "resources/mem8bit.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "text/chinese.h"
#include "ui/now_time.h"
#include "ui/pell_functions.h"
#include "ui/widget_canvas.h"
#include "world/scene/scene_ctrl.h"

namespace sivo_mj_draw {

constexpr int32_t kYellow = 0xFFE0, kRed = 0xF800, kWhite = 0xFFFF;
using TPic = std::unique_ptr<Tvr_Mem8bit>;

// A null picture is skipped, so an index never loaded, such as Backs[5] or Buttons[0], draws
// nothing.
void Blit(const TPic& Pic, int32_t X, int32_t Y) {
  if (Pic) BackBuffer.DrawPic(X, Y, *Pic, 1);
}

// Frame F of a picture whose frames of W x H lie side by side.
void BlitFrame(const TPic& Pic, int32_t X, int32_t Y, int32_t F, int32_t W, int32_t H) {
  if (Pic) BackBuffer.DrawPicRect(X, Y, *Pic, TRect{F * W, 0, F * W + W, H}, 1);
}

void BlitRect(const TPic& Pic, int32_t X, int32_t Y, const TRect& Src) {
  if (Pic) BackBuffer.DrawPicRect(X, Y, *Pic, Src, 1);
}

}  // namespace sivo_mj_draw

// Defined here because the header only forward-declares it; code that needs the complete type,
// such as the destructor, has to stay below this definition.
struct TSIVO_Mj::TPictures {
  using TPic = sivo_mj_draw::TPic;
  TPic Table;
  // The kind index is the tens digit of a tile code, so the order of kStems in LoadPictures must
  // follow the tile kinds.
  std::array<std::array<TPic, 5>, 4> Strips;  // by display position, kind 0..4
  std::array<TPic, 10> Backs;                 // "<digit>mj"
  TPic Kuang, Arrow;
  // Shares its index with FEnabled and FButtonOff; slot 0 stays empty.
  std::array<TPic, 5> Buttons;  // 1 hu, 2 kong, 3 pong, 4 chow
  TPic Leave, Start;
  // Indexed directly by FFlash, whose values above 2 mean no flash.
  std::array<TPic, 3> Flashes;  // chow, pong, kong
  std::array<TPic, 2> TurnArrows;
  // The first mark serves the bottom and top seats, the second the two side seats.
  std::array<TPic, 2> DealerMarks;
  // Males fill 0..3 and females 4..8; TSeatRecord::Portrait is one higher than this index.
  std::array<TPic, 9> Portraits;
  TPic DiceBox, Dice, MjDice, Form2;
};

// Defaulted here and not in the header, since destroying FPics needs the complete TPictures.
TSIVO_Mj::~TSIVO_Mj() = default;

void TSIVO_Mj::LoadPictures() {
  FPics = std::make_unique<TPictures>();
  TPictures& p = *FPics;
  // Only pictures that have a separate Simplified variant go through pick; the rest load under one
  // name for both scripts.
  const bool gb = IsSimplifiedChinese(false);
  auto pick = [gb](const char* Plain, const char* Simplified) { return std::string(gb ? Simplified : Plain); };
  std::unique_ptr<Tvr_MrgFile> mrg = Tvr_MrgFile::OpenOrEmpty("pic\\MarnGame4.mrg");
  auto load = [&](const std::string& Name) { return Pell::LoadMrgPicture8(*mrg, Name); };
  p.Table = load("mjtable");
  static constexpr std::array<const char*, 5> kStems = {"won", "sol", "ton", "zei", "wha"};
  // Names are the display position followed by the stem: position 2, kind 1 loads "2sol" into
  // Strips[1][1].
  for (size_t pos = 0; pos < 4; ++pos)
    for (size_t k = 0; k < kStems.size(); ++k) p.Strips[pos][k] = load(std::to_string(pos + 1) + kStems[k]);
  for (int32_t d : {2, 3, 4, 7, 8, 9}) p.Backs[static_cast<size_t>(d)] = load(std::to_string(d) + "mj");
  p.Kuang = load("mjkuang");
  p.Buttons[1] = load("hu");
  p.Buttons[2] = load(pick("gang", "gangBG"));
  p.Buttons[3] = load("pen");
  p.Buttons[4] = load("eat");
  p.Leave = load(pick("mjleave", "mjleaveBG"));
  p.Start = load(pick("mjstart", "mjstartBG"));
  p.Flashes[0] = load("eat2");
  p.Flashes[1] = load("pen2");
  p.Flashes[2] = load(pick("gang2", "gang2BG"));
  p.TurnArrows[0] = load("QKOarr");
  p.TurnArrows[1] = load("QKBarr");
  p.DealerMarks[0] = load("LiPai01");
  p.DealerMarks[1] = load("LiPai02");
  for (size_t i = 0; i < 4; ++i) p.Portraits[i] = load("male" + std::to_string(i + 1));
  for (size_t i = 0; i < 5; ++i) p.Portraits[4 + i] = load("female" + std::to_string(i + 1));
  p.DiceBox = load("kuangdice");
  p.Dice = load("dice");
  p.MjDice = load(pick("mjdice", "mjdiceGB"));
  p.Form2 = load("mjform2");
  p.Arrow = Pell::LoadMrgPicture8("FightPic\\FightPic.mrg", "arrow1");
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  FInfoBoxPic = canvas.PictureId("add012");
  FScrollBarPic = canvas.PictureId("cwugon21");
  FScrollUpPic = canvas.PictureId("cwugon22");
  FScrollDownPic = canvas.PictureId("cwugon23");
  FScrollThumbPic = canvas.PictureId("cwugon24");
}

// Side seats use tiles lying sideways, 28 x 24 instead of 21 x 32. Number 3 is x 42..63 for
// position 1 and 56..84 for position 2. N must be at least 1, as 0 gives a rectangle left of the
// strip.
TRect TSIVO_Mj::TileRect(uint8_t Pos, int32_t N) {
  const bool wide = Pos == 1 || Pos == 3;
  const int32_t w = wide ? 21 : 28, h = wide ? 32 : 24;
  return TRect{(N - 1) * w, 0, N * w, h};
}

// Only moves the flash; FFlash decides which one shows. A position outside 1..4 keeps the previous
// point.
void TSIVO_Mj::SetFlashPos(uint8_t Pos) {
  static constexpr std::array<std::array<int32_t, 2>, 4> kPoints = {{{567, 295}, {620, 130}, {466, 105}, {410, 96}}};
  if (Pos < 1 || Pos > 4) return;
  FFlashX = kPoints[Pos - 1][0];
  FFlashY = kPoints[Pos - 1][1];
}

void TSIVO_Mj::Text16(int32_t X, int32_t Y, int32_t Colour, const std::string& Gbk) {
  if (vr_Chinese) vr_Chinese->DrawTextOnPic16(X, Y, 0, Colour, 0, 800, 16, Gbk, BackBuffer, true);
}

// Left and top are inclusive, right and bottom exclusive, so tiles drawn edge to edge never both
// match the mouse.
bool TSIVO_Mj::MouseIn(int32_t L, int32_t T, int32_t R, int32_t B) const {
  return FMouseX >= L && FMouseX < R && FMouseY >= T && FMouseY < B;
}

// Splits the code into strip and number: 23 is kind 2, tile 3. Every code 50..59 draws the same
// back for its seat direction, whatever its second digit. Positions and kinds out of range are
// dropped before they can index the arrays.
void TSIVO_Mj::DrawTile(uint8_t Pos, int32_t Code, int32_t X, int32_t Y) {
  if (Pos < 1 || Pos > 4) return;
  const int32_t kind = Code <= 9 ? 0 : Code / 10;
  if (kind == 5) {
    sivo_mj_draw::Blit(FPics->Backs[Pos == 1 || Pos == 3 ? 3 : 7], X, Y);
    return;
  }
  if (kind < 0 || kind > 4) return;
  sivo_mj_draw::BlitRect(FPics->Strips[Pos - 1][static_cast<size_t>(kind)], X, Y, TileRect(Pos, Code % 10));
}

// Paints back to front: table, turn arrow, the parts of the current phase, then the buttons.
// Drawing also drives the game: DrawPreGame runs the countdown and switches to play, and DrawPlay
// sends flowers and counts down the move time, so these stop when Draw is not called.
void TSIVO_Mj::Draw() {
  using namespace sivo_mj_draw;
  Blit(FPics->Table, 262, 0);
  if (FTurnSeat >= 1 && FTurnSeat <= 4) {
    // Each row is the source x of a 50-pixel arrow and its screen x and y, by display position;
    // FTurnSeat is a server seat and must go through DisplayPos first.
    static constexpr std::array<std::array<int32_t, 3>, 4> kArrows = {
        {{150, 470, 324}, {0, 685, 242}, {100, 547, 77}, {50, 331, 165}}};
    const auto& a = kArrows[DisplayPos(FTurnSeat) - 1];
    const TPic& pic = FPics->TurnArrows[vr_NowTime % 120 <= 60 ? 0 : 1];
    BlitRect(pic, a[1], a[2], TRect{a[0], 0, a[0] + 50, 50});
  }
  switch (FPhase) {
    case 1:
      DrawPreGame();
      DrawSeats(false);
      break;
    case 0:
      DrawPlay();
      DrawDiscards();
      DrawSeats(false);
      break;
    case 2:
      DrawResultPanel();
      DrawResultTiles();
      DrawSeats(true);
      break;
    default:
      break;
  }
  DrawButtons();
}

// Has two stages: while FWaitingDice is set it tumbles the dice and counts five seconds;
// afterwards it shows the dealt FDice and then moves to play. The early returns also skip the
// face-down walls and ClearButtons at the end.
void TSIVO_Mj::DrawPreGame() {
  using namespace sivo_mj_draw;
  if (!FPreGameTimer) return;
  FPreGameTimer->Mark();
  Blit(FPics->DiceBox, 431, 125);
  static constexpr std::array<std::array<int32_t, 2>, 3> kDice = {{{517, 170}, {485, 218}, {550, 218}}};
  if (FWaitingDice) {
    // One random face per frame is shared by all three dice, which makes them appear to roll.
    const int32_t r = static_cast<int32_t>(vd::Rng().Next(5));
    for (const auto& d : kDice) BlitRect(FPics->Dice, d[0], d[1], TRect{27 * r, 0, 27 * r + 27, 29});
    // A player not found among the seats sees the second frame.
    BlitFrame(FPics->MjDice, 502, 260, FOwnSeat == 0 ? 1 : 0, 58, 28);
    // Once the count is full, the table keeps rolling the dice without text until FWaitingDice is
    // cleared.
    if (FCountdownTicks >= 5) return;
    if (FPreGameTimer->IntervalPassed(1000)) ++FCountdownTicks;
    if (FCountdownTicks >= 5) {
      // The return above keeps later frames from reaching this, so the request goes out once per
      // countdown, and only from the table host.
      if (!FStartSent && IsTableHost()) SendCommand(41);
      return;
    }
    Text16(490, 300, kYellow, GBK("倒数: ") + std::to_string(5 - FCountdownTicks) + GBK(" 秒"));
  } else {
    // A zero die means no throw is known yet; drawing it would take a source rectangle at x -27. A
    // six gives x 135..162.
    if (FDice[0] == 0 || FDice[1] == 0 || FDice[2] == 0) return;
    for (size_t i = 0; i < 3; ++i) {
      const int32_t x = 27 * (FDice[i] - 1);
      BlitRect(FPics->Dice, kDice[i][0], kDice[i][1], TRect{x, 0, x + 27, 29});
    }
    BlitFrame(FPics->MjDice, 502, 260, 1, 58, 28);
    Text16(480, 300, kRed, GBK("游戏即将开始!"));
    // Leaves the thrown dice visible for a while. FPhase 0 takes effect in the next Draw, because
    // this frame's switch has already chosen its branch; FMoveTimer has to exist by then for
    // DrawPlay to count down.
    if (FPreGameTimer->IntervalPassed(600)) {
      FDice = {0, 0, 0};
      FPhase = 0;
      FPreGameTimer.reset();
      FMoveTimer = std::make_unique<SIVOTime>();
      return;
    }
  }
  for (int32_t i = 0; i < 18; ++i) {
    Blit(FPics->Backs[3], 342 + 21 * i, 12);
    Blit(FPics->Backs[3], 342 + 21 * i, 407);
    Blit(FPics->Backs[7], 276, 10 + 24 * i);
    Blit(FPics->Backs[7], 760, 10 + 24 * i);
  }
  ClearButtons();
}

// Each list runs from its player's left to his right: rightwards at the bottom, up on the right,
// leftwards at the top, down on the left. The third tile of the right seat is at y 364 - 48 = 316.
void TSIVO_Mj::DrawExposed(uint8_t Pos) {
  const std::vector<std::string>& list = FExposed[Pos - 1];
  for (size_t i = 0; i < list.size(); ++i) {
    const int32_t q = static_cast<int32_t>(i), code = MjTileCode(list[i]);
    switch (Pos) {
      case 1:
        DrawTile(1, code, 384 + 21 * q, 371);
        break;
      case 2:
        DrawTile(2, code, 728, 364 - 24 * q);
        break;
      case 3:
        DrawTile(3, code, 656 - 21 * q, 48);
        break;
      default:
        DrawTile(4, code, 308, 48 + 24 * q);
        break;
    }
  }
}

// Repeats the layout of DrawPlay, and the two must change together or presses hit the wrong tile.
// Each concealed kong takes 63 pixels, with a gap of 10 after the last: with one kong the first
// hand tile starts at 384 + 73 = 457. A picked tile is tested 5 pixels higher, as it is drawn. The
// separate drawn tile is not covered.
int32_t TSIVO_Mj::HandTileAtMouse() const {
  const int32_t c = static_cast<int32_t>(FConcealedKongs[0].size());
  const int32_t k = c == 0 ? 0 : 63 * c + 10;
  for (size_t i = 0; i < FHands[0].size(); ++i) {
    const int32_t x = 384 + k + 21 * static_cast<int32_t>(i);
    const int32_t r = i < FPicked.size() && FPicked[i] ? 5 : 0;
    if (MouseIn(x, 407 - r, x + 21, 439 - r)) return static_cast<int32_t>(i);
  }
  return -1;
}

void TSIVO_Mj::DrawPlay() {
  using namespace sivo_mj_draw;
  // Flowers in the own hand go back to the server for replacements.
  std::string flowers;
  std::vector<std::string>& hand = FHands[0];
  // erase returns the next element, so the iterator advances only past tiles that stay.
  for (auto it = hand.begin(); it != hand.end();) {
    const int32_t code = MjTileCode(*it);
    if (code >= 41 && code <= 49) {
      flowers.push_back(static_cast<char>(code));
      it = hand.erase(it);
    } else {
      ++it;
    }
  }
  if (!flowers.empty()) {
    // The payload is the own server seat, then one byte per flower. As the flowers have already
    // left the hand, the next frame does not send them again.
    SendCommand(43, std::string(1, static_cast<char>(FOwnSeat)) + flowers);
    ClearButtons();
  }
  for (uint8_t p = 1; p <= 4; ++p) {
    const int32_t c = static_cast<int32_t>(FConcealedKongs[p - 1].size());
    int32_t e = 0;
    for (const std::string& t : FExposed[p - 1])
      if (const int32_t code = MjTileCode(t); code < 40 || code > 50) ++e;
    DrawExposed(p);
    // A concealed kong is three places wide, not four: 63 pixels along the bottom and top, 72
    // along the sides.
    for (int32_t q = 0; q < c; ++q)
      for (int32_t i = 0; i < 3; ++i) {
        if (p == 1) Blit(FPics->Backs[3], 384 + 63 * q + 21 * i, 407);
        if (p == 2) Blit(FPics->Backs[7], 760, 364 - 72 * q - 24 * i);
        if (p == 3) Blit(FPics->Backs[3], 656 - 63 * q - 21 * i, 12);
        if (p == 4) Blit(FPics->Backs[7], 276, 72 * q + 24 * i + 48);
      }
    // The own kongs get their middle tile drawn face up over the backs; the other seats' kongs
    // stay hidden.
    if (p == 1) {
      for (int32_t q = 0; q < c; ++q)
        DrawTile(1, MjTileCode(FConcealedKongs[0][static_cast<size_t>(q)]), 384 + 63 * q + 21, 407);
      continue;
    }
    // Other hands are not known tile by tile, so the number of backs is worked out from thirteen
    // places. A concealed kong takes three; flowers, codes 41..49, were left out of e. One
    // concealed kong and an exposed pong leave 13 - 3 - 3 = 7.
    const int32_t hidden = 13 - 3 * c - e;
    for (int32_t q = 0; q < hidden; ++q) {
      if (p == 2) Blit(FPics->Backs[2], 774, 364 - 24 * q - 72 * c - 10);
      if (p == 3) Blit(FPics->Backs[3], 656 - 21 * q - 63 * c - 10, 12);
      if (p == 4) Blit(FPics->Backs[4], 276, 72 * c + 24 * q + 48 + 10);
    }
  }
  const int32_t c = static_cast<int32_t>(FConcealedKongs[0].size());
  const int32_t k = c == 0 ? 0 : 63 * c + 10;
  const int32_t n = static_cast<int32_t>(hand.size());
  // The drawn tile stands 10 pixels apart from the hand: with 13 tiles and no kongs, 384 + 273 +
  // 10 = 667. The position is kept in a field, not recomputed by each user.
  FDrawnTileX = 384 + 21 * n + k + 10;
  for (int32_t q = 0; q < n; ++q) {
    const int32_t r = q < static_cast<int32_t>(FPicked.size()) && FPicked[static_cast<size_t>(q)] ? 5 : 0;
    const int32_t x = 384 + k + 21 * q;
    DrawTile(1, MjTileCode(hand[static_cast<size_t>(q)]), x, 407 - r);
    if (MouseIn(x, 407 - r, x + 21, 439 - r)) Blit(FPics->Backs[9], x, 407 - r);
    if (FDrawnTile != 0) {
      DrawTile(1, FDrawnTile, FDrawnTileX, 407);
      BlitFrame(FPics->Arrow, FDrawnTileX, 386, FArrowFrame, 28, 27);
      if (FArrowFrame > 5) FArrowFrame = 0;
      ++FArrowFrame;
    }
  }
  // The test for zero comes first because FSecondsLeft is unsigned and would wrap to 255.
  if (FMoveTimer) {
    FMoveTimer->Mark();
    if (FSecondsLeft > 0 && FMoveTimer->IntervalPassed(1000)) --FSecondsLeft;
  }
}

// The row position counts drawn tiles, not pool entries, so an emptied entry leaves no gap. With
// 14 to a row, the sixteenth tile (i = 15) is at x 405, y 173; a full pool of 70 fills five rows.
void TSIVO_Mj::DrawDiscards() {
  using namespace sivo_mj_draw;
  int32_t i = 0;
  for (const TDiscardEntry& d : FDiscards) {
    if (d.Number == 0) continue;
    DrawTile(1, d.Code(), 384 + 21 * (i % 14), 137 + 36 * (i / 14));
    ++i;
  }
  if (FFlash <= 2 && vr_NowTime % 120 < 60) Blit(FPics->Flashes[FFlash], FFlashX, FFlashY);
  static constexpr std::array<const char*, 4> kWinds = {"东风 ", "南风 ", "西风 ", "北风 "};
  if (FWind >= 1 && FWind <= 4 && vr_Chinese)
    vr_Chinese->DrawTextOnPic24(710, 410, 0, kYellow, 0, 800, 24,
                                platform::Utf8ToGbk(kWinds[FWind - 1]) + std::to_string(FDealerSeat), BackBuffer, true);
}

// Unlike DrawPlay, shows every seat's FHands face up and ignores FConcealedKongs, so hands start
// at the edge without a kong offset.
void TSIVO_Mj::DrawResultTiles() {
  for (uint8_t p = 1; p <= 4; ++p) {
    DrawExposed(p);
    const std::vector<std::string>& hand = FHands[p - 1];
    for (size_t i = 0; i < hand.size(); ++i) {
      const int32_t q = static_cast<int32_t>(i), code = MjTileCode(hand[i]);
      if (p == 1) DrawTile(1, code, 384 + 21 * q, 407);
      if (p == 2) DrawTile(2, code, 760, 364 - 24 * q);
      if (p == 3) DrawTile(3, code, 656 - 21 * q, 12);
      if (p == 4) DrawTile(4, code, 276, 48 + 24 * q);
    }
  }
}

void TSIVO_Mj::DrawResultPanel() {
  using namespace sivo_mj_draw;
  // The panel is pieced together from three slices of one form. The middle one is drawn last: it
  // spans x 497..577 and hides the gap between the outer two at 513..543.
  BlitRect(FPics->Form2, 383, 132, TRect{0, 12, 130, 199});
  BlitRect(FPics->Form2, 543, 132, TRect{0, 12, 138, 199});
  BlitRect(FPics->Form2, 497, 120, TRect{34, 0, 114, 199});
  BlitFrame(FPics->Leave, 580, 330, 0, 50, 30);
  Blit(FPics->Start, 645, 330);
  if (MouseIn(580, 330, 630, 360)) Blit(FPics->Kuang, 580, 330);
  if (MouseIn(645, 330, 695, 360)) Blit(FPics->Kuang, 645, 330);
  Text16(502, 140, kWhite, GBK("台数计算"));
  Text16(406, 152, kWhite, "-------------------------------");
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  canvas.DrawPictureRect(FScrollUpPic, 655, 172, TRect{15 * FUpPressed, 0, 15 * FUpPressed + 15, 15}, true);
  canvas.DrawPictureRect(FScrollBarPic, 655, 184, TRect{0, 0, 15, 80}, true);
  canvas.DrawPictureRect(FScrollBarPic, 655, 264, TRect{0, 170, 15, 200}, true);
  canvas.DrawPictureRect(FScrollDownPic, 655, 292, TRect{15 * FDownPressed, 0, 15 * FDownPressed + 15, 15}, true);
  // The thumb moves 46 pixels per page, so page 1 puts it at y 233.
  canvas.DrawPicture(FScrollThumbPic, 655, 187 + 46 * FResultPage, true);
  // A page holds 14 items in two columns of seven. Item 9 of the first page is row 2 of the right
  // column, at y 210; the loop also ends at the last item, so a short page is fine.
  const int32_t first = 14 * FResultPage;
  for (int32_t i = first; i < first + 14 && i < static_cast<int32_t>(FTaiCodes.size()); ++i) {
    const std::string& name = MjTaiName(MjTileCode(FTaiCodes[static_cast<size_t>(i)]));
    const int32_t row = (i - first) % 7;
    Text16(i - first < 7 ? 406 : 540, 170 + 20 * row, kWhite, name);
  }
}

// FSeats is indexed by display position, but FTableSeats by server seat, so the dealer's place is
// converted with DisplayPos before use.
void TSIVO_Mj::DrawSeats(bool Result) {
  using namespace sivo_mj_draw;
  static constexpr std::array<uint32_t, 4> kBlinkSpread = {3000, 2500, 2000, 1500};
  std::array<uint32_t, 4> interval{};
  // The blink limits are drawn anew each frame on top of a minimum of 3000, so the seats blink
  // irregularly and not in step.
  for (size_t p = 0; p < 4; ++p) interval[p] = 3000 + vd::Rng().Next(kBlinkSpread[p]);
  if (vr_SceneCtrl) {
    const std::vector<int32_t>& seats = vr_SceneCtrl->FTableSeats;
    for (size_t i = 0; i < seats.size() && i < 4; ++i)
      if (seats[i] == FDealerId) {
        static constexpr std::array<std::array<int32_t, 3>, 4> kMarks = {
            {{0, 320, 420}, {1, 770, 380}, {0, 680, 20}, {1, 290, 10}}};
        const auto& m = kMarks[DisplayPos(static_cast<int32_t>(i) + 1) - 1];
        Blit(FPics->DealerMarks[static_cast<size_t>(m[0])], m[1], m[2]);
        break;
      }
  }
  static constexpr std::array<std::array<int32_t, 2>, 4> kPortrait = {{{520, 332}, {698, 215}, {520, 91}, {340, 215}}};
  static constexpr std::array<std::array<int32_t, 2>, 4> kBox = {{{546, 288}, {496, 168}, {546, 106}, {366, 168}}};
  static constexpr std::array<std::array<int32_t, 2>, 4> kText = {{{558, 300}, {508, 180}, {558, 118}, {378, 180}}};
  Tvr_WidgetCanvas& canvas = WidgetCanvas();
  for (size_t p = 0; p < 4; ++p) {
    TSeatRecord& s = FSeats[p];
    if (s.ManId == 0) continue;
    if (vr_NowTime - s.BlinkTick > interval[p]) {
      s.BlinkTick = vr_NowTime;
      s.BlinkFrame ^= 1;
    }
    const int32_t px = kPortrait[p][0], py = kPortrait[p][1];
    // A portrait number outside 1..9 falls back to the first picture.
    const size_t portrait = s.Portrait >= 1 && s.Portrait <= 9 ? s.Portrait - 1u : 0u;
    BlitFrame(FPics->Portraits[portrait], px, py, s.BlinkFrame, 26, 26);
    if (!MouseIn(px, py, px + 26, py + 26)) continue;
    Blit(FPics->Backs[8], px, py);
    const int32_t bx = kBox[p][0], by = kBox[p][1];
    canvas.DrawPictureRect(FInfoBoxPic, bx, by, TRect{0, 0, 200, 50}, true);
    // The lower part of the box is 50 pixels high for the four result lines and 10 for the two
    // lines during play.
    canvas.DrawPictureRect(FInfoBoxPic, bx, by + 50, TRect{0, Result ? 130 : 170, 200, 180}, true);
    std::vector<std::string> lines;
    lines.push_back(GBK("玩家: ") + s.Name + (s.ManId == FDealerId ? GBK("(庄家)") : std::string()));
    if (Result) {
      lines.push_back(GBK("原积分: ") + std::to_string(s.ScoreBefore));
      lines.push_back(GBK("本局积分: ") + std::to_string(s.HandScore));
      // Widened to 64 bits so that the sum of two 32-bit scores cannot overflow.
      lines.push_back(GBK("总积分: ") + std::to_string(int64_t{s.ScoreBefore} + s.HandScore));
    } else {
      lines.push_back(GBK("目前积分: ") + std::to_string(s.ScoreBefore));
    }
    for (size_t l = 0; l < lines.size(); ++l)
      Text16(kText[p][0], kText[p][1] + 20 * static_cast<int32_t>(l), kYellow, lines[l]);
  }
}

void TSIVO_Mj::DrawButtons() {
  using namespace sivo_mj_draw;
  for (size_t j = 1; j <= 4; ++j) {
    // The kong button stands for two claims: entry 2 is a concealed kong, entry 8 a kong of the
    // discard or an added tile. Either one lights it.
    const bool enabled = FEnabled[j] || (j == 2 && FEnabled[8]);
    // Rewritten from FEnabled on every frame, so a value set elsewhere lasts only until the next
    // Draw.
    FButtonOff[j] = enabled ? 0 : 1;
    const int32_t x = 400 + 50 * static_cast<int32_t>(j);
    BlitFrame(FPics->Buttons[j], x, 450, FButtonOff[j], 50, 30);
    if (enabled && MouseIn(x, 450, x + 50, 480)) Blit(FPics->Kuang, x, 450);
  }
  BlitFrame(FPics->Leave, 720, 450, 0, 50, 30);
  if (MouseIn(720, 450, 770, 480)) Blit(FPics->Kuang, 720, 450);
  Text16(270, 450, kRed, GBK("剩余牌数 ") + MjTileText(FWallLeft) + GBK("张"));
  if (FSecondsLeft > 3) {
    Text16(270, 466, kYellow, GBK("剩余时间 ") + MjTileText(FSecondsLeft) + GBK("秒"));
  } else {
    // For the last three seconds only the number turns red. Its nine leading spaces match the
    // width of the label, four double-width characters and a space, and the yellow label drawn
    // next leaves blanks where the digits stand.
    Text16(270, 466, kRed, "         " + MjTileText(FSecondsLeft) + "  ");
    Text16(270, 466, kYellow, GBK("剩余时间   秒"));
  }
}
