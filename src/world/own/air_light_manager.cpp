// The sky lanterns: adding, the per-frame step with the lantern, its glow
// and the shadow's stage, the ground layer and the texts.
#include "world/own/air_light_manager.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "app/game_set.h"
#include "platform/geometry.h"
#include "resources/cache_pic_db.h"
#include "resources/mainrole.h"
#include "resources/pixel_routines.h"
#include "resources/plain_pic.h"
#include "ui/now_time.h"
#include "world/people/man.h"
#include "world/people/man_draw_hooks.h"
#include "world/people/man_manager.h"
#include "world/scene/scene_ctrl.h"

std::function<void(const TLanternSpriteDraw&)> LanternSpriteProbe;

namespace air_light_detail {

// Without a scene controller the kind is 0, which counts as a drawn kind.
uint8_t LanternSceneKind() {
  return vr_SceneCtrl ? vr_SceneCtrl->FSceneKind : 0;
}

bool LanternKindDrawn(uint8_t Kind) {
  return Kind == 0 || Kind == 1 || Kind == 6 || Kind == 8;
}

bool LanternsShown() {
  return vr_GameSet && vr_GameSet->Special(TSpecialOption::ShowLanterns) != 0;
}

bool OnOwnMap(const Tqe_AirLight& L) {
  const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  return own && own->NowMap == L.MapId;
}

// An unknown item gives sprite 0, which LanternSprite does not draw.
int32_t LanternSpriteOfKind(uint16_t Kind) {
  switch (Kind) {
    case 40497:
      return 42006;
    case 40498:
      return 42005;
    case 40499:
      return 42004;
    default:
      return 0;
  }
}

void LanternSprite(const TLanternSpriteDraw& S) {
  // The probe runs before the checks, so it also sees sprites that are not drawn, such as sprite 0
  // or any sprite while there is no back buffer.
  if (LanternSpriteProbe) LanternSpriteProbe(S);
  if (!MainRole || !BackBuffer.Pixels || S.Sprite == 0) return;
  if (S.Small)
    MainRole->DrawSpecialSmall(S.X, S.Y, nullptr, S.Sprite, S.Action, S.Direction, S.Frame, BackBuffer, 0, 0, 1, 1, 0,
                               0);
  else
    MainRole->DrawSpecial(S.X, S.Y, nullptr, S.Sprite, S.Action, S.Direction, S.Frame, BackBuffer, 0, 0, 1, 1, 0, 0);
}

// The glow centred on (CX, CY), clipped to the 800 x 600 frame and stamped
// by maximum into the brightness map.
void LanternGlow(uint8_t Set, uint8_t Frame, int32_t CX, int32_t CY) {
  if (Set < 1 || Set > kLightKinds) return;
  // Two masks alternate with the animation: frames 0 to 6 use masks 0, 1, 0, 1, 0, 1, 0.
  const Tvr_PlainPic& glow = LightMasks[Set][Frame % 2];
  BlendLightCentred(glow, CX, CY);
}

void LanternText(int32_t X, int32_t Y, std::string_view Text, uint32_t Colour) {
  TManTextLine line;
  line.X = X;
  line.Y = Y;
  line.Fore = static_cast<uint16_t>(Colour);
  line.LineHeight = 18;
  line.Wrap = 128;
  line.Text = Text;
  ManDrawText(line);
}

// Counts bytes, not characters, and serves only to centre a text; the text itself is passed on
// uncut.
int32_t ClampedLength(const std::string& Text, int32_t Most) {
  return static_cast<int32_t>(std::min<size_t>(Text.size(), static_cast<size_t>(Most)));
}

}  // namespace air_light_detail

void Tqe_AirLightManager::AddLantern(const std::string& Name, uint16_t Kind, const std::string& Wish, int32_t X,
                                     int32_t Y, uint32_t StartTick, uint16_t MapId) {
  using namespace air_light_detail;
  int32_t slot = 0;
  // Slot FCount itself is included, so a new lantern fills a hole first and otherwise goes just
  // past the used ones. At most index 1999 is read, the last of the 2000 slots.
  for (int32_t i = 0; i <= FCount; ++i)
    if (!FSlots[static_cast<size_t>(i)]) {
      slot = i;
      break;
    }
  auto l = std::make_unique<Tqe_AirLight>();
  l->X = X;
  l->Y = Y;
  l->Wish = Wish;
  l->Name = Name;
  l->StartTick = StartTick;
  // The animation starts now, while the life time counts from the StartTick the caller passes, so
  // a lantern added late still ends on time.
  l->FrameTick = vr_NowTime;
  const uint8_t kind = LanternSceneKind();
  l->LifeTime = kind == 0 ? 50000 : 60000;
  l->FrameTime = kind == 0 || kind == 1 || kind == 6 || kind == 8 ? 160 : 80;
  l->Sprite = LanternSpriteOfKind(Kind);
  l->MapId = MapId;
  FSlots[static_cast<size_t>(slot)] = std::move(l);
  // The count grows only when the lantern went into the slot at its end. It stops at 1999, and
  // freed slots do not lower it; only Clear does.
  if (FCount < kMaxCount && slot == FCount) ++FCount;
}

void Tqe_AirLightManager::Clear() {
  for (std::unique_ptr<Tqe_AirLight>& l : FSlots) l.reset();
  FCount = 0;
}

// The order matters: move, choose the shadow, place on the screen, draw, then test the age and
// advance the frame. DrawTexts later reads the screen points set here.
void Tqe_AirLightManager::StepLantern(Tqe_AirLight& L, int32_t ViewLeft, int32_t ViewTop, bool Drawn) {
  using namespace air_light_detail;
  const uint32_t now = vr_NowTime;
  if (L.Alive == 0) return;
  // 2. One pixel a drawn frame while rising and drifting.
  if (L.Phase == 1) {
    ++L.Rise;
    // With the limit of 250 the rise ends on the 251st step, at 251 pixels, and stays there
    // through the hold.
    if (L.Rise > L.RiseLimit) {
      L.Phase = 2;
      L.HoldStart = now;
    }
  } else if (L.Phase == 2) {
    // Tick differences are unsigned, so they survive the wrap of the counter: from 0xFFFFFF00 to
    // 0x00000100 gives 512.
    if (now - L.HoldStart > L.HoldTime) L.Phase = 3;
  } else if (L.Phase == 3) {
    ++L.Rise;
  }
  // 3.
  if (L.Rise < 150) {
    L.GroundSprite = 66002;
    L.GroundStage = 2;
  } else if (L.Rise <= 251) {
    L.GroundSprite = 66003;
    L.GroundStage = 3;
  } else {
    L.GroundSprite = 66004;
    L.GroundStage = 4;
  }
  // 4.
  L.LanternX = static_cast<int32_t>(int64_t{L.X} - ViewLeft);
  // With Y 1000, ViewTop 600 and Rise 100 the lantern stands at 300 and its shadow at 490, as the
  // shadow ignores the rise.
  L.LanternY = static_cast<int32_t>(int64_t{L.Y} - ViewTop - L.Rise);
  L.GroundX = L.LanternX;
  L.GroundY = static_cast<int32_t>(int64_t{L.Y} - ViewTop + 90);
  L.GlowX = L.LanternX;
  // The glow sits above the sprite's point, 16 pixels higher for sprite 42005 than for the others.
  L.GlowY = L.LanternY - (L.Sprite == 42005 ? 86 : 70);
  // 5.
  if (Drawn && OnOwnMap(L)) {
    TLanternSpriteDraw s;
    s.X = L.LanternX;
    s.Y = L.LanternY;
    s.Sprite = L.Sprite;
    s.Frame = L.Frame;
    s.Direction = L.Direction;
    s.Action = L.Action;
    s.Small = LanternSceneKind() == 0;
    LanternSprite(s);
    LanternGlow(L.GlowSet, L.Frame, L.GlowX, L.GlowY);
  }
  // 6.
  if (now - L.StartTick > L.LifeTime) {
    L.Alive = 0;
    return;
  }
  // 7.
  if (now - L.FrameTick > L.FrameTime) {
    L.Frame = static_cast<uint8_t>(L.Frame >= 6 ? 0 : L.Frame + 1);
    L.FrameTick = now;
  }
}

void Tqe_AirLightManager::Update(int32_t ViewLeft, int32_t ViewTop) {
  using namespace air_light_detail;
  // Elsewhere (battlefield, stage games) the lanterns wait: they end on time
  // by their release tick when the map comes back.
  if (!LanternKindDrawn(LanternSceneKind())) return;
  const bool drawn = LanternsShown();
  // Freed lanterns leave holes, so the pass covers every slot up to FCount and skips the empty
  // ones.
  for (int32_t i = 0; i <= FCount && i < kSlots; ++i) {
    std::unique_ptr<Tqe_AirLight>& l = FSlots[static_cast<size_t>(i)];
    if (!l) continue;
    StepLantern(*l, ViewLeft, ViewTop, drawn);
    if (l->Alive == 0) l.reset();
  }
}

// Places each shadow from its map point rather than from the last Update. The sprite does come
// from StepLantern: a lantern not stepped yet has sprite 0 and shows no shadow.
void Tqe_AirLightManager::DrawGround(int32_t ViewLeft, int32_t ViewTop) {
  using namespace air_light_detail;
  for (int32_t i = 0; i <= FCount && i < kSlots; ++i) {
    const Tqe_AirLight* l = FSlots[static_cast<size_t>(i)].get();
    if (!l || !OnOwnMap(*l)) continue;
    TLanternSpriteDraw s;
    s.X = static_cast<int32_t>(int64_t{l->X} - ViewLeft);
    s.Y = static_cast<int32_t>(int64_t{l->Y} - ViewTop + l->GroundOffset);
    s.Sprite = l->GroundSprite;
    s.Frame = l->Frame;
    s.Direction = l->Direction;
    s.Action = l->Action;
    LanternSprite(s);
  }
}

void Tqe_AirLightManager::DrawTexts() {
  using namespace air_light_detail;
  const uint8_t kind = LanternSceneKind();
  // Lanterns are placed only where they are stepped.
  if (!LanternKindDrawn(kind)) return;
  for (int32_t i = 0; i <= FCount && i < kSlots; ++i) {
    const Tqe_AirLight* l = FSlots[static_cast<size_t>(i)].get();
    if (!l || l->Alive == 0 || !OnOwnMap(*l)) continue;
    if (!l->Wish.empty()) {
      const int32_t n = ClampedLength(l->Wish, 8);
      // Centres the wish in 48 pixels, 6 for each of up to 8 bytes. Four bytes give (48 - 24) / 2
      // = 12, so the text starts 18 pixels left of the lantern; 8 bytes or more start 30 left.
      const int32_t x = l->LanternX - 30 + (48 - 6 * n) / 2;
      int32_t y = 0;
      // Scene kind 0 draws the small sprites, so the wish has its own heights there.
      if (kind == 0)
        y = l->LanternY - (l->Sprite == 42004 ? 100 : l->Sprite == 42005 ? 113 : 108);
      else
        y = l->LanternY - (l->Sprite == 42005 || l->Sprite == 42006 ? 128 : 118);
      LanternText(x, y, l->Wish, l->WishColour);
    }
    if (!l->Name.empty()) {
      const int32_t n = ClampedLength(l->Name, 10);
      // The same centring in 60 pixels for up to 10 bytes: a name of 6 bytes starts 35 - 12 = 23
      // pixels left of the lantern.
      const int32_t x = l->LanternX - 35 + (60 - 6 * n) / 2;
      const int32_t y = l->LanternY - (l->Sprite == 42005 || l->Sprite == 42006 ? 23 : 33);
      LanternText(x, y, l->Name, l->NameColour);
    }
  }
}
