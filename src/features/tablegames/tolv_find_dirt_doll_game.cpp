/*
 * Runs the doll search as a state machine driven by the clock. Draw measures the time since
 * FLevelStart and from it shows the announcement, opens the clicks, counts down and, past the
 * limit, shows the loss and leaves. MouseDown marks a doll as found and hands over to CheckLevel,
 * which loads the next picture, places new dolls and restarts the clock, or sets the won state.
 * The level is not stored as a number but read from FLevelFlags.
 */
#include "features/tablegames/tolv_find_dirt_doll_game.h"

#include <algorithm>
#include <string>

#include "base/file_log.h"
#include "features/tablegames/table_game_kit.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "platform/range_error.h"
#include "resources/cache_pic_db.h"
#include "resources/jpeg_entry.h"
#include "resources/mem8bit.h"
#include "resources/mrg_file.h"
#include "resources/pixel_routines.h"
#include "resources/plain_pic.h"
#include "text/chinese.h"
#include "ui/now_time.h"
#include "ui/pell_functions.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/scene_ctrl.h"

namespace {

constexpr uint32_t kDollWonMs = 5000, kDollFailShownMs = 5000;

void DollText24(int32_t X, int32_t Y, const std::string& Text) {
  if (vr_Chinese) vr_Chinese->DrawTextOnPic24(X, Y, 1, 0xFFE0, 0, 300, 30, Text, BackBuffer, true);
}

void DollText16(int32_t X, int32_t Y, const std::string& Text) {
  if (vr_Chinese) vr_Chinese->DrawTextOnPic16(X, Y, 1, 0xFFE0, 0, 300, 30, Text, BackBuffer, true);
}

void DollWarning(const std::string& Text) {
  if (WarningLog) WarningLog->WriteLine(Text, true);
}

}  // namespace

Ttolv_FindDirtDollGame::Ttolv_FindDirtDollGame(std::vector<int32_t> Args)
    : TStageGame(std::move(Args)), FDecoder(std::make_unique<TIJL_JpgToBmp>()) {
  for (uint8_t& b : FBackgrounds) b = static_cast<uint8_t>(vd::Rng().Next(18));
  FBackArchive = Tvr_MrgFile::OpenOrEmpty("pic\\MarnGB3.mrg");
  FBackground = std::make_unique<Tvr_PlainPic>(640, 480);
  // Needs FBackgrounds, FBackArchive and FBackground set first: it picks the entry by the first
  // and decodes from the second into the third.
  LoadBackground(1);
  std::unique_ptr<Tvr_MrgFile> sprites = Tvr_MrgFile::OpenOrEmpty("pic\\MarnGame4.mrg");
  for (size_t k = 0; k < FDollPics.size(); ++k)
    FDollPics[k] = Pell::LoadMrgPicture8(*sprites, "DDoll" + std::to_string(k + 1));
  FLevelFlags[0] = 1;
  FIntro = 1;
  FClicksOn = 0;
  FLevelStart = vr_NowTime;
  PlaceDolls(1);
}

Ttolv_FindDirtDollGame::~Ttolv_FindDirtDollGame() = default;

int32_t Ttolv_FindDirtDollGame::CurrentLevel() const {
  // Flags of passed levels stay set, so the scan runs from the top: flags 1, 1, 1, 0, 0, 0 give
  // level 3.
  for (int32_t l = kLevels; l >= 1; --l)
    if (FLevelFlags[static_cast<size_t>(l - 1)]) return l;
  return 1;
}

void Ttolv_FindDirtDollGame::LoadBackground(int32_t Level) {
  const std::string entry = "DDBG" + std::to_string(FBackgrounds[static_cast<size_t>(Level - 1)] + 1);
  const int32_t index = FBackArchive ? FBackArchive->IndexOf(entry) : -1;
  // Returning here leaves FBackground untouched, so the picture of the level before stays on
  // screen.
  if (index < 0) {
    DollWarning("picture " + entry + " missing in pic\\MarnGB3.mrg");
    return;
  }
  try {
    FDecoder->LoadFromMrg(index, *FBackArchive);
    if (!FDecoder->DecodeToPic(*FBackground, TRect{0, 0, 640, 480}))
      DollWarning("picture " + entry + " of pic\\MarnGB3.mrg does not decode");
  } catch (const vd::RangeError& e) {
    DollWarning("picture " + entry + " of pic\\MarnGB3.mrg not loaded: " + e.what());
  }
}

// Fills just the first DollCount(Level) entries, 6 for level 2, and leaves Found alone, so
// CheckLevel has to clear it beforehand. x falls in 92..671 and y in 25..454; the corner is both
// the drawing place and the start of the hit box.
void Ttolv_FindDirtDollGame::PlaceDolls(int32_t Level) {
  for (int32_t i = 0; i < DollCount(Level); ++i) {
    ClayDoll& d = FDolls[static_cast<size_t>(i)];
    d.Kind = static_cast<uint8_t>(vd::Rng().Next(3));
    const int32_t x = 92 + static_cast<int32_t>(vd::Rng().Next(580));
    const int32_t y = 25 + static_cast<int32_t>(vd::Rng().Next(430));
    d.Rect = TRect{x, y, x + 6, y + 10};
  }
}

// Level counts from 1 and the flags from 0, so FLevelFlags[Level] belongs to the next level:
// clearing level 2 with 6 found sets flag 2 and places 9 dolls for level 3.
void Ttolv_FindDirtDollGame::CheckLevel(int32_t Level) {
  if (Level >= 1 && Level < kLevels && FFoundCount == DollCount(Level)) {
    FClicksOn = 0;
    LoadBackground(Level + 1);
    FFoundCount = 0;
    for (ClayDoll& d : FDolls) {
      d.Found = 0;
      d.Kind = 0;
    }
    FLevelFlags[static_cast<size_t>(Level)] = 1;
    FIntro = 1;
    FLevelStart = vr_NowTime;
    PlaceDolls(Level + 1);
  } else if (Level == kLevels && FFoundCount == DollCount(kLevels)) {
    FWon = 1;
    FLevelStart = vr_NowTime;
  }
}

void Ttolv_FindDirtDollGame::MouseDown(int32_t /*Button*/, uint32_t /*Shift*/, int32_t X, int32_t Y) {
  if (FLeft) return;
  // Read before the press is handled, so that CheckLevel judges the level the doll belonged to.
  const int32_t level = CurrentLevel();
  if (FClicksOn)
    for (int32_t i = 0; i < DollCount(level); ++i) {
      ClayDoll& d = FDolls[static_cast<size_t>(i)];
      if (d.Found || !d.Rect.Contains(X, Y)) continue;
      d.Rect = TRect{};
      d.Found = 1;
      ++FFoundCount;
      // One press finds at most one doll; where two overlap, the lower index goes first.
      break;
    }
  CheckLevel(level);
}

void Ttolv_FindDirtDollGame::AddLightSpot(int32_t Kind, int32_t X, int32_t Y) {
  if (Kind < 1 || Kind > kLightKinds || !LightMap.Pixels || !vr_SceneCtrl) return;
  const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  if (!own || vr_SceneCtrl->FMapId != own->NowMap) return;
  const Tvr_PlainPic& spot = LightMasks[static_cast<size_t>(Kind)][0];
  if (!spot.Pixels) return;
  // 64-bit sums keep extreme coordinates from overflowing. The spot is clipped to what lies in
  // both the back buffer and the light map: a spot 100 wide at X = 20 starts at x = -30, so its
  // first 30 columns are skipped and writing starts at column 0.
  const int64_t x = int64_t{X} - spot.Width / 2, y = int64_t{Y} - spot.Height / 2;
  const int64_t left = std::max<int64_t>(0, -x), top = std::max<int64_t>(0, -y);
  const int64_t right = std::min<int64_t>(spot.Width, std::min(kBackBufferWidth, LightMap.Width) - x);
  const int64_t bottom = std::min<int64_t>(spot.Height, std::min(kBackBufferHeight, LightMap.Height) - y);
  if (left >= right || top >= bottom) return;
  BlitMaxDoubled565(spot.Pixels, LightMap.Pixels,
                    TRect{static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right),
                          static_cast<int32_t>(bottom)},
                    static_cast<int32_t>(x + left), static_cast<int32_t>(y + top), spot.Pitch, LightMap.Pitch);
}

void Ttolv_FindDirtDollGame::Leave() {
  FLeft = true;
  LeaveTableGame();
}

void Ttolv_FindDirtDollGame::Draw() {
  if (FLeft) return;
  const uint32_t now = vr_NowTime;
  // Unsigned subtraction keeps this right across a wrap of the clock.
  const uint32_t elapsed = now - FLevelStart;
  if (FWon) {
    vr_GameResult = 1;
    DollText24(250, 250, GBK("终 于 过 关 了!"));
    if (elapsed > kDollWonMs) Leave();
    return;
  }
  const int32_t level = CurrentLevel();
  const int32_t count = DollCount(level);
  const uint32_t limit = TimeLimit(level);
  const uint32_t seconds = elapsed / 1000;
  if (FBackground) BackBuffer.DrawPic(80, 0, *FBackground, 0);
  for (int32_t i = 0; i < count; ++i) {
    const ClayDoll& d = FDolls[static_cast<size_t>(i)];
    const Tvr_Mem8bit* pic = FDollPics[d.Kind % FDollPics.size()].get();
    if (!d.Found && pic) BackBuffer.DrawPic(d.Rect.Left, d.Rect.Top, *pic, 1);
  }
  if (FIntro) {
    if (level == 1) {
      DollText24(240, 180, GBK("游 戏 即 将 开 始 了!"));
    } else {
      DollText24(240, 150, GBK("眼睛累了吗? 休息一下吧!"));
      DollText24(240, 180, GBK("下 一 关 即 将 开 始 了"));
    }
    // Shows 9 down to 0; the bound keeps seconds at 9 or less, so the subtraction does not wrap.
    if (elapsed < static_cast<uint32_t>(kIntroMs)) DollText24(360, 250, std::to_string(9 - seconds));
  }
  // Clicks are switched on again in each frame past the announcement, so the time-out block has to
  // come later to switch them off.
  if (elapsed > static_cast<uint32_t>(kIntroMs)) {
    FIntro = 0;
    FClicksOn = 1;
  }
  if (elapsed > static_cast<uint32_t>(kIntroMs) && elapsed < limit) {
    // On level 1 this runs from 29 just after 10 s down to 0 in the last second before 40 s.
    DollText24(380, 2, std::to_string(SecondsLeft(level, elapsed)));
    DollText16(550, 2, GBK("还剩") + std::to_string(count - FFoundCount) + GBK("只小泥偶"));
  }
  if (elapsed > limit) {
    FClicksOn = 0;
    vr_GameResult = 0;
    DollText24(250, 250, GBK("找 泥 偶 失 败"));
    for (int32_t i = 0; i < count; ++i) {
      const ClayDoll& d = FDolls[static_cast<size_t>(i)];
      if (d.Found) continue;
      AddLightSpot(1, d.Rect.Left, d.Rect.Top);
      const Tvr_Mem8bit* pic = FDollPics[d.Kind % FDollPics.size()].get();
      // The scaled picture comes in even seconds only: on level 1 in seconds 40, 42 and 44.
      if (seconds % 2 == 0 && pic) BackBuffer.DrawPicScaled(d.Rect.Left, d.Rect.Top, *pic, 1, 1);
    }
    if (elapsed > limit + kDollFailShownMs) Leave();
  }
}
