// Shows the server starts on the map: the hit flash on a man (code 126), an
// item's effect on a man (code 158) and the firework shows (code 177): the
// map's display, rockets at a point and texts written in the sky.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "app/stage_ctrl.h"
#include "features/activities/events/marn_let_char_fire.h"
#include "net/net_common_read.h"
#include "platform/random.h"
#include "platform/range_error.h"
#include "world/people/man_manager.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/particle_system.h"
#include "world/scene/scene_ctrl.h"

namespace firework_detail {

Tvr_Man* FireworkManOfId(int32_t Id) { return vr_Mans ? vr_Mans->ManAt(vr_Mans->IndexOfId(Id)) : nullptr; }

// The map's firework display from Counter on; a counter of 1000 ends it.
void FireworkDisplay(int16_t Counter) {
  if (!vr_MapCtrl) return;
  vr_MapCtrl->FShowCounter = Counter;
  vr_MapCtrl->FShowActive = true;
}

// The rockets for a text written over the own man, by its length in bytes.
int32_t FireworkRockets(size_t Length) {
  const size_t eighths = Length / 8;
  return eighths < 4 ? 8 : eighths < 8 ? 16 : eighths < 12 ? 24 : 32;
}

// A text in the sky: at (X, Y) in the server's colour, or over the own man
// in the large glyphs.
void FireworkLetterFire(bool OverOwnMan, int32_t X, int32_t Y, uint8_t Kind, const std::string& Text) {
  if (!OverOwnMan) {
    Tvr_SceneCtrl::LaunchTextFirework(X, Y, Text, Kind, 1, 8);
    return;
  }
  const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  Tvr_SceneCtrl::LaunchTextFirework(own ? own->FX : 0, own ? own->FY : 0, Text, 5, 2, FireworkRockets(Text.size()));
}

// The view-relative point of a map point; a difference outside 32 bits is
// a range error.
int32_t FireworkViewRelative(int32_t Map, int32_t Origin) {
  const int64_t d = int64_t{Map} - Origin;
  if (d < std::numeric_limits<int32_t>::min() || d > std::numeric_limits<int32_t>::max())
    throw vd::RangeError("code 177: point outside the view's range");
  return static_cast<int32_t>(d);
}

}  // namespace firework_detail

using namespace firework_detail;

void Tvr_StageCtrl::HandleManHitFlash(const std::string& payload) {
  TPayloadReader r(payload);
  if (Tvr_Man* man = FireworkManOfId(r.Count32())) man->ShowHitMark();
}

void HandleManItemEffect(Tvr_StageCtrl&, const std::string& payload) {
  TPayloadReader r(payload);
  const uint16_t item = r.UInt16();
  r.Seek(5);
  if (Tvr_Man* man = FireworkManOfId(r.Count32())) man->SetSkillEffectByItem(item);
}

void Tvr_StageCtrl::HandleFireworkShow(const std::string& payload) {
  TPayloadReader r(payload);
  const uint8_t sub = r.Byte();
  int32_t x = 0, y = 0;
  uint8_t kind = 0, style = 0;
  if (sub == 1 || sub == 2 || sub == 5) {
    x = r.Count32();
    y = r.Count32();
    kind = r.Byte();
    style = r.Byte();
  }
  if (vr_MapCtrl) vr_MapCtrl->FShowStyle = 0;
  switch (sub) {
    case 1:
      FireworkDisplay(1000);
      if (vr_MapCtrl)
        vr_MapCtrl->LaunchFireworks(FireworkViewRelative(x, vr_MapCtrl->FViewX), FireworkViewRelative(y, vr_MapCtrl->FViewY), kind,
                                    style);
      break;
    case 2:
      FireworkLetterFire(false, x, y, kind, r.Rest());
      break;
    case 3:
      FireworkLetterFire(true, 0, 0, 0, r.Rest());
      break;
    case 4:
      FireworkDisplay(0);
      break;
    case 5:
      FireworkDisplay(0);
      if (vr_MapCtrl) vr_MapCtrl->FShowStyle = style;
      break;
    case 6:
      FireworkDisplay(0);
      if (vr_MapCtrl) vr_MapCtrl->FShowStyle = static_cast<uint8_t>(1 + vd::Rng().Next(3));
      break;
    default:
      break;
  }
}
