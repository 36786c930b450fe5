/*
 * Runs a one-minute game in which patients lose life, angels fall on them and mouse presses heal,
 * kill or drive away. Update works from the frame clock: it checks the time, ticks the patients,
 * calls Finish when none was alive, then moves and releases angels. MouseDownAt changes the same
 * patients and angels, and Draw paints them. FDescending must equal the number of angels in state
 * 0, so every change of that state adjusts it too.
 */
#include "features/minigames/keld_hos.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/code_page.h"
#include "platform/random.h"
#include "resources/mem8bit.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "text/chinese.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/pell_functions.h"
#include "world/scene/scene_ctrl.h"

namespace {

constexpr uint32_t kHosGameMs = 60000, kHosEndMs = 3000, kHosPeriodMs = 10000;
constexpr int32_t kHosPlayX = 74, kHosPlayY = 4, kHosStripH = 90;
constexpr int32_t kHosPatientX[4] = {44, 212, 352, 506};
constexpr int32_t kHosGhostY[4] = {231, 228, 227, 229};

int32_t HosRandom(uint32_t Range) {
  return static_cast<int32_t>(vd::Rng().Next(Range));
}

void HosText24(int32_t X, int32_t Y, int32_t Fore, const std::string& Text) {
  if (vr_Chinese) vr_Chinese->DrawTextOnPic24(X, Y, 0, Fore, 0, 100, 20, Text, BackBuffer, true);
}

int32_t HosWidthOf(const Tvr_Mem8bit* Pic) {
  return Pic ? Pic->Width : 0;
}

void HosDrawKeyed(const Tvr_Mem8bit* Pic, int32_t X, int32_t Y, const TRect& Src) {
  if (Pic) BackBuffer.DrawPicRect(X, Y, *Pic, Src, 1);
}

}  // namespace

TKeld_Hos::TKeld_Hos(std::vector<int32_t> Args) : TStageGame(std::move(Args)) {
  FStartTick = vr_NowTime;
  if (vr_Cursor) vr_Cursor->Hidden = 1;
  FBack = LoadStageJpeg("pic\\MarnGB3.mrg", "HosBack", 640, 480);
  for (int32_t i = 0; i < 4; ++i) {
    HosPatient& p = FPatients[static_cast<size_t>(i)];
    p.Kind = i == 0 ? 0 : (i == 3 ? 2 : 1);
    // Starts at 200 or a little less, so the jar has no effect until the life has dropped to 179.
    p.Life = 200 - HosRandom(20);
    p.StartValue = 2000 - 20 * HosRandom(5);
    p.X = kHosPatientX[i];
    p.GhostY = kHosGhostY[i];
  }
  for (HosAngel& a : FAngels) {
    // Target and X stay fixed for the whole game; an angel that is done waits and may fall again
    // on the same patient.
    a.Target = HosRandom(4);
    a.X = kHosPatientX[a.Target];
    a.Y = -200 - HosRandom(20);
    a.Frame = HosRandom(7);
    a.State = 2;
  }
  std::unique_ptr<Tvr_MrgFile> sprites = Tvr_MrgFile::OpenOrEmpty("pic\\MarnGame3.mrg");
  static const char* const kPatientNames[3] = {"PMLeft", "PMMid", "PMMRight"};
  static const char* const kDeadNames[3] = {"SKL", "SKM", "SKR"};
  for (size_t k = 0; k < 3; ++k) {
    FPatientPics[k] = Pell::LoadMrgPicture8(*sprites, kPatientNames[k]);
    FDeadPics[k] = Pell::LoadMrgPicture8(*sprites, kDeadNames[k]);
  }
  FAngelPic = Pell::LoadMrgPicture8(*sprites, "Angel");
  FJarPic = Pell::LoadMrgPicture8(*sprites, "PosCan");
  FNeedlePic = Pell::LoadMrgPicture8(*sprites, "Sword");
  FGhostPic = Pell::LoadMrgPicture8(*sprites, "Ghost");
  FLifeBarPic = Pell::LoadMrgPicture8(*sprites, "LifeBar");
  FStrips = std::make_unique<TStageFrameStrips>();
}

TKeld_Hos::~TKeld_Hos() = default;

// Called on each update once the game is over: the first call stamps the end and sets the result,
// later ones wait out kHosEndMs and then ask for the end just once.
void TKeld_Hos::Finish() {
  const uint32_t now = vr_NowTime;
  if (!FOver) {
    FOver = 1;
    FEndTick = now;
  }
  // The first decision stays: patients all dead before the minute lose,
  // however late the end comes.
  if (!FDecided) {
    FDecided = true;
    if (now - FStartTick > kHosGameMs - 1) {
      vr_GameResult = 1;
    } else {
      FLost = 1;
      vr_GameResult = 0;
    }
  }
  if (vr_Cursor) {
    vr_Cursor->Hidden = 0;
    vr_Cursor->ApplyCursor(0);
  }
  if (now - FEndTick > kHosEndMs && !FEndAsked) {
    FEndAsked = true;
    if (vr_SceneCtrl) vr_SceneCtrl->EndStageGame();
  }
}

void TKeld_Hos::TickPatient(HosPatient& P, uint32_t Now) {
  const auto a = static_cast<int32_t>(Now);
  if (P.Tick == 0) P.Tick = a;
  const bool alive = P.Life > 0;
  if (alive && Now - static_cast<uint32_t>(P.Tick) > 100 && !FOver) {
    // One life per full 100 ms: 250 ms take 2 and the other 50 ms are dropped, as Tick moves to
    // now. A full 200 therefore lasts at least 20 seconds without the jar.
    P.Life -= static_cast<int32_t>((Now - static_cast<uint32_t>(P.Tick)) / 100);
    P.Tick = a;
    if (P.Life <= 0) {
      P.Life = 0;
      P.Frame = 0;
      P.Tick = a;
      return;
    }
  }
  if (!alive) {
    if (Now - static_cast<uint32_t>(P.Tick) > 200) {
      // The ghost climbs until it is above -99: from 231 it takes 23 steps and rests at -114,
      // where DrawPatients leaves it out.
      if (P.GhostY >= -99) P.GhostY -= 15;
      P.Frame = (P.Frame + 1) % 6;
      P.Tick = a;
    }
  } else if (Now - static_cast<uint32_t>(P.Tick) > 50) {
    // Tick stays as it is: the drain above measures from it, and moving it every 50 ms would keep
    // the 100 ms from ever being reached.
    P.Frame = (P.Frame + 1) % 6;
  }
}

void TKeld_Hos::Update() {
  if (FEndAsked) return;
  const uint32_t a = vr_NowTime;
  // Makes the first time step zero; measured from 0 it would throw an angel released in this pass
  // far down the screen.
  if (!FTicked) {
    FTicked = true;
    FLastTick = a;
  }
  if (a - FStartTick > kHosGameMs) Finish();
  if (FEndAsked) return;
  // 1 at the start, 3 at 25000 ms. It is both the cap on falling angels and their release chance
  // in percent.
  FDifficulty = static_cast<int32_t>((a - FStartTick) / kHosPeriodMs) + 1;
  bool anyAlive = false;
  for (HosPatient& p : FPatients) {
    // Read before the tick, so the death of the last patient ends the game on the next update.
    anyAlive = anyAlive || p.Life > 0;
    TickPatient(p, a);
  }
  if (!anyAlive) Finish();
  if (FEndAsked) return;
  for (HosAngel& angel : FAngels) {
    if (angel.State == 0) {
      angel.Y += static_cast<int32_t>((a - FLastTick) / 10);
      if (angel.Y > 214 && !FOver) {
        angel.State = 2;
        --FDescending;
        FPatients[static_cast<size_t>(angel.Target)].Life = 0;
      }
    }
    // Up to twenty tries per update, one in each pass, each on a random angel. It must be waiting
    // and its target alive; after the end the target no longer matters, as angels take nobody
    // then.
    if (FDescending < FDifficulty) {
      HosAngel& k = FAngels[static_cast<size_t>(HosRandom(20))];
      if (k.State == 2 && HosRandom(100) < FDifficulty &&
          (FOver || FPatients[static_cast<size_t>(k.Target)].Life > 0)) {
        k.State = 0;
        k.Y = -90;
        ++FDescending;
      }
    }
    angel.Frame = (angel.Frame + 1) % 7;
  }
  FLastTick = a;
}

void TKeld_Hos::MouseDownAt(int32_t X, int32_t Y, int32_t Button) {
  if (Button == 1) {
    FTool = FTool == kJar ? kNeedle : kJar;
    return;
  }
  if (Button != 0) return;
  for (HosPatient& p : FPatients) {
    const int32_t w = HosWidthOf(FPatientPics[static_cast<size_t>(p.Kind)].get());
    // The box is in screen coordinates, 5 pixels wider than the living picture on both sides. It
    // follows GhostY, which stays put while the patient lives; pressing a risen ghost changes
    // nothing.
    if (!TRect{p.X + 69, p.GhostY - 1, p.X + w + 79, p.GhostY + 99}.Contains(X, Y)) continue;
    // The jar adds 30 up to 200, so 175 becomes 200; from 180 on it does nothing, and it cannot
    // revive a patient at 0.
    if (FTool == kNeedle)
      p.Life = 0;
    else if (p.Life >= 1 && p.Life <= 179)
      p.Life = std::min(p.Life + 30, 200);
  }
  for (HosAngel& angel : FAngels) {
    if (angel.State != 0 || FTool != kNeedle) continue;
    if (TRect{angel.X + 69, angel.Y - 1, angel.X + 144, angel.Y + 99}.Contains(X, Y)) {
      angel.State = 2;
      --FDescending;
    }
  }
}

void TKeld_Hos::DrawPatients() {
  for (const HosPatient& p : FPatients) {
    const size_t k = static_cast<size_t>(p.Kind);
    if (p.Life > 0) {
      HosDrawKeyed(FPatientPics[k].get(), p.X + kHosPlayX, 232,
                TRect{0, kHosStripH * p.Frame, HosWidthOf(FPatientPics[k].get()), kHosStripH * p.Frame + kHosStripH});
      continue;
    }
    if (FDeadPics[k]) BackBuffer.DrawPic(p.X + 79, 232, *FDeadPics[k], 1);
    if (p.GhostY >= -99)
      HosDrawKeyed(FGhostPic.get(), p.X + 79, p.GhostY + kHosPlayY,
                TRect{0, kHosStripH * p.Frame, HosWidthOf(FGhostPic.get()), kHosStripH * p.Frame + kHosStripH});
  }
}

void TKeld_Hos::DrawAngels() {
  const int32_t w = HosWidthOf(FAngelPic.get());
  for (const HosAngel& a : FAngels)
    if (a.State == 0 && a.Y + kHosPlayY >= -90)
      DrawPlayAreaCell(FAngelPic.get(), a.X + kHosPlayX, a.Y + kHosPlayY,
                       TRect{0, kHosStripH * a.Frame, w, kHosStripH * a.Frame + kHosStripH});
}

void TKeld_Hos::DrawLifeBars() {
  for (const HosPatient& p : FPatients) {
    if (p.Life == 0) continue;
    // The bar is 50 pixels at life 200: 130 gives 32.5, cut to 32. Life 1 to 3 gives 0 and no bar.
    const auto w = static_cast<int32_t>(std::trunc(p.Life / 200.0 * 50));
    if (w > 0) HosDrawKeyed(FLifeBarPic.get(), p.X + kHosPlayX, 304, TRect{0, 0, w, 5});
  }
}

void TKeld_Hos::DrawTool() {
  if (FOver) return;
  const bool jar = FTool == kJar;
  // The modulo also brings the frame into range after a switch: jar frame 3 becomes needle frame
  // 0.
  FToolFrame = (FToolFrame + 1) % (jar ? 4 : 2);
  const Tvr_Mem8bit* pic = jar ? FJarPic.get() : FNeedlePic.get();
  const int32_t h = jar ? 70 : 50, w = HosWidthOf(pic);
  const int32_t mx = MenuHandler ? MenuHandler->FMouseX : 0, my = MenuHandler ? MenuHandler->FMouseY : 0;
  HosDrawKeyed(pic, mx - w / 2, my - (jar ? 35 : 25), TRect{0, h * FToolFrame, w, h * FToolFrame + h});
}

void TKeld_Hos::Draw() {
  if (FEndAsked) return;
  const uint32_t now = vr_NowTime;
  if (FBack) BackBuffer.DrawPicRect(kHosPlayX, kHosPlayY, *FBack, TRect{0, 0, 640, 480}, 0);
  if (vr_Chinese) {
    const std::string* help[3] = {&GBK("1.按滑鼠右键切换针与药罐"), &GBK("2.用针赶走天使"), &GBK("3.用药罐医治病患")};
    for (int32_t i = 0; i < 3; ++i)
      vr_Chinese->DrawTextOnPic16(488, 400 + 20 * i, 0, 0xFFE0, 0, 200, 20, *help[i], BackBuffer, true);
  }
  DrawPatients();
  DrawAngels();
  DrawLifeBars();
  DrawTool();
  // Counts down by full seconds: 12300 ms show 48. The closing text is drawn on even clock values
  // only, which makes it blink.
  if (!FOver) {
    HosText24(380, 400, 0xF800, std::to_string(60 - static_cast<int32_t>((now - FStartTick) / 1000)));
  } else if (now % 2 == 0) {
    if (FLost) {
      HosText24(380, 200, 0xF800, "Loser");
    } else {
      HosText24(380, 200, 0xFFE0, "Winner");
      HosText24(300, 300, 0xFFE0, "Score:");
    }
  }
  if (FStrips) FStrips->Draw();
}
