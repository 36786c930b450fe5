/*
 * Plays a preview stage in which four effects run one after the other. OpenLightPreview builds the
 * single stage on demand; the constructor decodes the background and switches the scene kind, and
 * LoadEffect fills the four strips, works out where each effect ends and rewinds to step 0.
 * Animate then chooses layers and cells from FStep and a timer. Draw only reads what Animate left
 * in the layer numbers, draw cells, action and figure frame, so the picture moves only if Animate
 * runs between two Draws.
 */
#include "features/activities/events/sivo_edit_light.h"

#include <cstdio>

#include "app/stage_ctrl.h"
#include "base/file_log.h"
#include "features/activities/events/kf_demo.h"
#include "features/professions/important_mes.h"
#include "platform/range_error.h"
#include "resources/jpeg_entry.h"
#include "resources/mainrole.h"
#include "resources/mrg_file.h"
#include "resources/sound_form.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "windows/control/sys_button.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/scene_ctrl.h"

namespace edit_light_detail {

constexpr int32_t kElBackWidth = 1200, kElBackHeight = 600;
constexpr int32_t kElCell = 350;
// Lies outside the strip indexes 0..3, so DrawLayer skips a layer set to it.
constexpr int32_t kElNone = 5;
constexpr uint8_t kElPreviewScene = 10;
constexpr int32_t kElTargetFigure = 10507;
constexpr int32_t kElGaugeFull = 36;

// Pic stays as it was when the archive has no entry of that name. A range error while reading is
// logged and also gives false, so the stage goes on without the picture.
bool ElLoadSprite(const std::string& Archive, const std::string& Name, Tvr_Mem8bit& Pic) {
  auto archive = Tvr_MrgFile::OpenOrEmpty(Archive);
  const int32_t index = archive->IndexOf(Name);
  if (index < 0) return false;
  try {
    archive->Seek(index, 0);
    Pic.LoadFromMrg(*archive, index);
  } catch (const vd::RangeError& e) {
    if (WarningLog)
      WarningLog->WriteLine("light preview: " + Name + " of " + Archive + " unreadable: " + e.what(), true);
    return false;
  }
  Pic.SetKeyEnabled(1);
  Pic.SetKeyColor(0);
  return true;
}

Tvr_Man* ElMan(int32_t Id) {
  if (!vr_Mans || Id == 0) return nullptr;
  if (vr_Mans->MyRole && vr_Mans->MyRole->FId == Id) return vr_Mans->MyRole;
  return vr_Mans->ManAt(vr_Mans->IndexOfId(Id));
}

int32_t ElOwnId() {
  return vr_StageCtrl ? vr_StageCtrl->OwnManId() : 0;
}

}  // namespace edit_light_detail

using namespace edit_light_detail;

void OpenLightPreview(int32_t CreatorId, int32_t PartnerId, const std::string& SoundFile,
                      const std::array<uint8_t, 4>& Lights, int32_t ReuseFlag) {
  int32_t flag = ReuseFlag;
  if (!vr_EditLight) {
    vr_EditLight = new TSIVO_EditLight();
    flag = 1;
  }
  if (flag != 0)
    vr_EditLight->LoadEffect(CreatorId, PartnerId, flag, SoundFile, Lights[0], Lights[1], Lights[2], Lights[3]);
}

TSIVO_EditLight::TSIVO_EditLight() {
  auto archive = Tvr_MrgFile::OpenOrEmpty("pic\\SceneBG.mrg");
  const int32_t index = archive->IndexOf("g10002");
  FDecodeBuffer.resize(static_cast<size_t>(kElBackWidth) * kElBackHeight * 4 + 800);
  if (index >= 0) {
    TIJL_JpgToBmp jpeg;
    jpeg.LoadFromMrg(index, *archive);
    if (jpeg.Loaded && jpeg.Channels == 3 && jpeg.DecodeRect(FDecodeBuffer, TRect{0, 0, kElBackWidth, kElBackHeight})) {
      FBackground = std::make_unique<Tvr_PlainPic>(kElBackWidth, kElBackHeight);
      FBackground->LoadFromRgb24(FDecodeBuffer, TIJL_JpgToBmp::RowBytes(kElBackWidth, 3));
    }
  }
  if (!FBackground && WarningLog) WarningLog->WriteLine("light preview: background g10002 not decoded", true);
  // The kind the stage replaces waits in the scene controller's saved kind,
  // where a stage mini-game keeps its own; leaving the stage restores it.
  if (vr_SceneCtrl) {
    // Must come before the overwrite. A second stage built while one is open would save kind 10 as
    // the kind to return to; OpenLightPreview builds one only when vr_EditLight is null.
    vr_SceneCtrl->FSavedSceneKind = vr_SceneCtrl->FSceneKind;
    vr_SceneCtrl->FSceneKind = kElPreviewScene;
  }
  if (!vr_KFDemo) {
    vr_KFDemo = new TSIVO_KFDemo();
    if (MenuHandler) MenuHandler->RegisterForm(vr_KFDemo);
    vr_KFDemo->SetVisible(true);
  }
  QueueHudShown(false);
  ElLoadSprite("FightPic\\FightPic.mrg", "chip2", FGauge);
}

TSIVO_EditLight::~TSIVO_EditLight() {
  if (vr_EditLight == this) vr_EditLight = nullptr;
}

int32_t TSIVO_EditLight::EffectFrames(int32_t N) {
  return N <= 80 ? 6 : 12;
}

// Effect 7 gives "1007", effect 120 gives "1120".
std::string TSIVO_EditLight::StripName(int32_t N) {
  char text[16];
  std::snprintf(text, sizeof text, "1%.3d", N);
  return text;
}

void TSIVO_EditLight::LoadEffect(int32_t CreatorId, int32_t PartnerId, int32_t Flag, const std::string& SoundFile,
                                 uint8_t Light1, uint8_t Light2, uint8_t Light3, uint8_t Light4) {
  const std::array<uint8_t, 4> lights = {Light1, Light2, Light3, Light4};
  int32_t total = 0;
  for (size_t k = 0; k < 4; ++k) {
    total += EffectFrames(lights[k]);
    // Running totals: effects 10, 20, 90 and 30 have 6, 6, 12 and 6 frames and give the ends 6,
    // 12, 24 and 30.
    FEnds[k] = total;
    Tvr_Mem8bit& strip = FStrips[k];
    const std::string name = StripName(lights[k]);
    if (!ElLoadSprite("pic\\KongFu6.mrg", name, strip) && !ElLoadSprite("pic\\KongFu7.mrg", name, strip) && WarningLog)
      WarningLog->WriteLine("light preview: no effect strip " + name, true);
  }
  FCreatorId = CreatorId;
  FPartnerId = PartnerId;
  FSoundFile = SoundFile;
  PlaySoundEffect(FSoundFile, true);
  // Only flag 1 restarts the timer; the strips, the sound and the step counter are renewed
  // whatever the flag.
  if (Flag == 1) {
    FTimerMark = vr_NowTime;
    FTimerFired = false;
  }
  FStep = 0;
  FCellA = FCellB = FDrawCellA = FDrawCellB = 0;
  FLayerA = FLayerB = kElNone;
}

void TSIVO_EditLight::Animate() {
  const int32_t c1 = FEnds[0], c2 = FEnds[1], c3 = FEnds[2], c4 = FEnds[3];
  const uint32_t interval = c4 <= 24 ? 50 : 10;
  // The mark moves one call after the timer fired, so the next interval is measured from that
  // later call.
  if (FTimerFired) {
    FTimerMark = vr_NowTime;
    FTimerFired = false;
  }
  const bool fired = vr_NowTime - FTimerMark >= interval;
  if (fired) FTimerFired = true;
  // Taken before the cells advance below, so the call that makes a step shows the cell the step
  // began with.
  FDrawCellA = FCellA;
  FDrawCellB = FCellB;
  FBarStep = FBarStep + 1 >= 36 ? 0 : FBarStep + 1;
  FAction = 5;
  if (fired) FFigureFrame = (FFigureFrame + 1) % 8;
  const int32_t t = FStep;
  // The end: action 7, no effects, and FStep no longer moves, so this lasts until LoadEffect
  // rewinds it. With four 6-frame effects (ends 6, 12, 18, 24) it begins at step 21.
  if (t >= c4 - 3) {
    FAction = 7;
    FLayerA = FLayerB = kElNone;
    return;
  }
  if (!fired) return;
  // Layer A carries strips 0 and 2, layer B strips 1 and 3, and neighbours share one step. With
  // ends 6, 12, 18, 24: strip 0 alone at steps 0..4, 0 and 1 at 5, 1 alone at 6..9, 1 and 2 at 10,
  // 2 alone at 11..14, 2 and 3 at 15, then 3 alone.
  if (t >= 0 && t <= c1 - 2) {
    FLayerA = 0;
    FLayerB = kElNone;
  } else if (t == c1 - 1) {
    FLayerA = 0;
    FLayerB = 1;
  } else if (t >= c1 && t <= c2 - 3) {
    FLayerA = kElNone;
    FLayerB = 1;
  } else if (t == c2 - 2) {
    FLayerA = 2;
    FLayerB = 1;
  } else if (t >= c2 - 1 && t <= c3 - 4) {
    FLayerA = 2;
    FLayerB = kElNone;
  } else if (t == c3 - 3) {
    FLayerA = 2;
    FLayerB = 3;
  } else if (t >= c3 - 2 && t <= c4 - 5) {
    FLayerA = kElNone;
    FLayerB = 3;
  }
  auto advance = [](int32_t& Cell, int32_t Wrap) {
    if (++Cell >= Wrap) Cell = 0;
  };
  // A strip advances as many times as it has frames and so is back at cell 0 before its layer
  // takes the next strip: with the ends above, A advances at steps 0..5 and starts again at step
  // 10.
  if (t >= 0 && t <= c1 - 1) advance(FCellA, c1);
  if (t >= c1 - 1 && t <= c2 - 2) advance(FCellB, c2 - c1);
  if (t >= c2 - 2 && t <= c3 - 3) advance(FCellA, c3 - c2);
  if (t >= c3 - 3 && t <= c4 - 4) advance(FCellB, c4 - c3);
  ++FStep;
}

void TSIVO_EditLight::DrawPerformer(Tvr_Man* Man, int32_t X, int32_t Y, int32_t GaugeX, int32_t GaugeY, bool OwnGauge) {
  if (!Man) return;
  if (MainRole) {
    std::array<uint16_t, 3> looks{};
    uint8_t state = 0;
    Man->FigureLooks(looks, state);
    MainRole->DrawRole(X, Y, Man, Man->GetFigureCode(), FAction, 2, FFigureFrame, looks, BackBuffer, 0, 0, 1, 1, 0, 0);
  }
  if (!FGauge.Pixels) return;
  int32_t w = kElGaugeFull;
  if (OwnGauge && vr_Role1) {
    const int32_t cur = vr_Role1->FQi, max = vr_Role1->FMaxQi;
    // Integer division makes the bar move in coarse steps: 30 of 100 gives 36 / 3 = 12, 60 of 100
    // gives 36 / 1 = 36. The two tests before it keep both divisors above zero.
    w = cur <= 0 ? 0 : cur > max ? kElGaugeFull : kElGaugeFull / (max / cur);
  }
  BackBuffer.DrawPicRect(GaugeX, GaugeY, FGauge, TRect{768, 10, 798 + FBarStep, 14}, 1);
  BackBuffer.DrawPicRect(GaugeX, GaugeY + 7, FGauge, TRect{768, 16, 798 + w, 20}, 1);
}

void TSIVO_EditLight::DrawLayer(int32_t Layer, int32_t Cell) {
  if (Layer < 0 || Layer > 3) return;
  const Tvr_Mem8bit& strip = FStrips[static_cast<size_t>(Layer)];
  if (!strip.Pixels) return;
  // Cells are stacked downwards in the strip: cell 2 covers rows 700 to 1050.
  BackBuffer.DrawPicRectAdd(FEffectX, FEffectY, strip, TRect{0, kElCell * Cell, kElCell, kElCell * Cell + kElCell}, 1);
}

void TSIVO_EditLight::Draw() {
  if (!BackBuffer.Pixels) return;
  if (FBackground) BackBuffer.DrawPic(-300, -100, *FBackground, 0);
  Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  const int32_t ownId = ElOwnId();
  // The own player stands in the lower place unless he is the partner; then the creator takes it.
  // ElMan gives null for id 0, so without a partner one figure is drawn.
  if (ownId != FPartnerId) {
    DrawPerformer(own, 600, 400, 555, 283, true);
    DrawPerformer(ElMan(FPartnerId), 570, 280, 525, 163, false);
  } else {
    DrawPerformer(own, 600, 280, 525, 163, true);
    DrawPerformer(ElMan(FCreatorId), 600, 400, 555, 283, false);
  }
  if (MainRole) {
    const int32_t xs[3] = {280, 180, 80}, ys[3] = {160, 200, 240};
    for (int32_t i = 0; i < 3; ++i)
      MainRole->DrawSpecial(xs[i], ys[i], nullptr, kElTargetFigure, 5, 1, FFigureFrame, BackBuffer, 0, 0, 1, 1, 0, 0);
  }
  DrawLayer(FLayerA, FDrawCellA);
  DrawLayer(FLayerB, FDrawCellB);
}
