// Drawing a man's disguise, champion figure, companion, overlays and head
// icon, and looking him up in the honour lists.
#include "world/own/man_extra_looks.h"

#include <algorithm>
#include <array>

#include "data/deity_figures.h"
#include "resources/plain_pic.h"
#include "ui/now_time.h"
#include "world/own/man_travel_art.h"
#include "world/people/man.h"
#include "world/people/man_draw_hooks.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"

namespace man_extra_looks_detail {

// Compared with >=, so a blink needs more than 200 whole milliseconds since the last one.
constexpr uint32_t kBlinkMs = 201;

// An appearance (Special) or a figure code at the screen point plus (DX, DY)
// with the man's frame and facing.
void DrawLookFigure(Tvr_Man& Man, const TManFigureDraw& Figure, int32_t X, int32_t Y, uint32_t Code, uint8_t Action,
                    bool Special, bool Small) {
  // Works on a copy, so the caller's arguments stay as they were; only the fields not overwritten
  // below still come from Figure.
  TManFigureDraw body = Figure;
  body.X = X;
  body.Y = Y;
  body.Code = Code;
  body.Action = Action;
  body.Direction = Man.FDir;
  body.Frame = Man.FFrame;
  body.Lift = 0;
  body.LiftMode = 0;
  body.Man = &Man;
  // Bit 2 marks an appearance code and bit 1 the three-quarter size, so a small appearance gives 3
  // and a full-size plain figure 0.
  body.Kind = static_cast<uint8_t>((Special ? 2 : 0) + (Small ? 1 : 0));
  ManDrawFigure(body);
}

// An appearance at full size beside the man, as the overlays draw them.
void DrawOverlayAppearance(Tvr_Man& Man, int32_t X, int32_t Y, uint32_t Code, uint8_t Action) {
  // Overlays start from a default record, not from the man's own drawing arguments, so nothing set
  // for his figure carries over to them.
  TManFigureDraw body;
  DrawLookFigure(Man, body, X, Y, Code, Action, true, false);
}

// Picks one of four pictures, and the order of the tests matters: the man's own figure for certain
// actions, then a running travel-art show, then a blinking look, then the plain look.
void DrawSpecialLookAt(Tvr_Man& Man, int32_t VL, int32_t VT, const TManFigureDraw& Figure, bool Small) {
  const uint32_t look = Man.FSpecialLookId;
  const int32_t sx = Man.FX - VL, sy = Man.FY - VT;
  uint8_t action = Figure.Action;
  // The division takes whole thousands: looks 41000..41999 and 43000..43999 give way to the man's
  // own figure during action 1. This returns before the blink code, so look 41107 neither blinks
  // nor moves its time stamp then.
  if (action == 1 && (look / 1000 == 41 || look / 1000 == 43)) {
    DrawLookFigure(Man, Figure, sx, sy, Man.GetFigureCode(), 1, false, Small);
    return;
  }
  if (action == 8 || action == 9) {
    DrawLookFigure(Man, Figure, sx, sy, Man.GetFigureCode(), action, false, Small);
    return;
  }
  // Appearances above 10000 are drawn with action 2 in place of 7; lower codes keep action 7.
  if (look > 10000 && action == 7) action = 2;
  // The show draws only while FAction is 5, so a man with FArtKind set and another action gets no
  // figure from this path.
  auto show = [&] {
    if (Small)
      DrawManKungFuSmall(Man, VL, VT, Figure);
    else
      DrawManKungFu(Man, VL, VT, Figure);
  };
  if (look == 41107 || look == 41109 || look == 41111) {
    if (Man.FArtKind != 0) {
      show();
      return;
    }
    uint32_t shown = look;
    // The unsigned difference stays right when the tick counter wraps. Restamping in the same draw
    // makes the next one fall back to the base look: 41107 shows 41108 once, then 41107 until 201
    // ms have passed again.
    if (vr_NowTime - Man.FSpecialLookTime >= kBlinkMs) {
      shown = look + 1;
      Man.FSpecialLookTime = vr_NowTime;
    }
    DrawLookFigure(Man, Figure, sx, sy, shown, action, true, Small);
    return;
  }
  if (Man.FArtKind != 0) {
    show();
    return;
  }
  // Codes from 10001 up are drawn as appearances, lower ones as ordinary figure codes.
  DrawLookFigure(Man, Figure, sx, sy, look, action, look >= 10001, Small);
}

template <size_t N>
bool ListHolds(const std::array<int32_t, N>& List, int32_t Id) {
  return std::find(List.begin(), List.end(), Id) != List.end();
}

}  // namespace man_extra_looks_detail

void DrawManSpecialLook(Tvr_Man& Man, int32_t ViewLeft, int32_t ViewTop, const TManFigureDraw& Figure) {
  man_extra_looks_detail::DrawSpecialLookAt(Man, ViewLeft, ViewTop, Figure, false);
}

void DrawManSpecialLookSmall(Tvr_Man& Man, int32_t ViewLeft, int32_t ViewTop, const TManFigureDraw& Figure) {
  man_extra_looks_detail::DrawSpecialLookAt(Man, ViewLeft, ViewTop, Figure, true);
}

void DrawManCompanionFigure(Tvr_Man& Man, int32_t ViewLeft, int32_t ViewTop, uint8_t Action) {
  man_extra_looks_detail::DrawOverlayAppearance(Man, Man.FX - ViewLeft - 50, Man.FY - ViewTop - 25, 20507, Action);
}

void DrawManOverlayA(Tvr_Man& Man, int32_t ViewLeft, int32_t ViewTop, uint8_t Kind, uint8_t Action) {
  int32_t dx = 0, dy = 0;
  uint32_t code = 0;
  switch (Kind) {
    case 1:
      // Kinds 1 and 2 stand 50 pixels left of and 25 above the man's point; kinds 13 to 15 keep
      // the zero offset and are drawn right on it.
      code = 10697, dx = -50, dy = -25;
      break;
    case 2:
      code = 10696, dx = -50, dy = -25;
      break;
    case 13:
      code = 10692;
      break;
    case 14:
      code = 10694;
      break;
    case 15:
      code = 10695;
      break;
    default:
      return;
  }
  man_extra_looks_detail::DrawOverlayAppearance(Man, Man.FX - ViewLeft + dx, Man.FY - ViewTop + dy, code, Action);
}

void DrawManOverlayB(Tvr_Man& Man, int32_t ViewLeft, int32_t ViewTop, uint8_t Kind, uint8_t Action) {
  struct TPlace {
    int32_t DX, DY;
  };
  // Indexed by facing. A man at screen point (400, 300) with facing 2 gets the offset (60, 0), so
  // his overlay stands at (460, 300).
  static constexpr std::array<TPlace, 8> kPlaces{
      {{-50, -25}, {65, 25}, {60, 0}, {60, -25}, {50, -25}, {-50, -25}, {-50, 0}, {-65, 25}}};
  const uint32_t code = DeityFigure(Kind);
  if (code == 0) return;
  // A facing outside 0..7 has no place beside the man.
  if (Man.FDir >= kPlaces.size()) return;
  const TPlace place = kPlaces[Man.FDir];
  man_extra_looks_detail::DrawOverlayAppearance(Man, Man.FX - ViewLeft + place.DX, Man.FY - ViewTop + place.DY,
                                                  code, Action);
}

void DrawManIcon(Tvr_Man& Man, int32_t ViewLeft, int32_t ViewTop, uint8_t Kind) {
  if (!vr_Mans || !BackBuffer.Pixels) return;
  const Tvr_PlainPic* pic = vr_Mans->FIconPics[Kind].get();
  if (!pic || !pic->Pixels) return;
  // The counter belongs to the man table, so the icons of different men step together. Frames lie
  // side by side in the strip: frame 3 is cut from x 96 to 128.
  const int32_t f = vr_Mans->FCounterF;
  BackBuffer.DrawPicRect(Man.FX - ViewLeft - 13, Man.FY - ViewTop - 145, *pic, TRect{f * 32, 0, f * 32 + 32, 32}, 1);
}

void DrawListedChampion(Tvr_Man& Man, int32_t ViewLeft, int32_t ViewTop, int32_t Place, uint8_t Size,
                        const TManFigureDraw& Figure) {
  using namespace man_extra_looks_detail;
  // Tested before Place, so a running show is drawn even for a place outside 1..4.
  if (Man.FArtKind != 0) {
    if (Size == 0)
      DrawManKungFu(Man, ViewLeft, ViewTop, Figure);
    else
      DrawManKungFuSmall(Man, ViewLeft, ViewTop, Figure);
    return;
  }
  // Place 1 has its own pair of appearances and places 2 to 4 share another; a face code above 99
  // takes the second of the pair. Place 3 with face code 120 gives 10775.
  const bool grown = Man.GetFaceCode() > 99;
  uint32_t code = 0;
  if (Place == 1)
    code = grown ? 10774 : 10772;
  else if (Place >= 2 && Place <= 4)
    code = grown ? 10775 : 10773;
  else
    return;
  DrawLookFigure(Man, Figure, Man.FX - ViewLeft, Man.FY - ViewTop, code, Figure.Action, true, Size != 0);
}

uint8_t HonourListPlace(int32_t Id) {
  if (!vr_PlayerManager) return 0;
  const auto& list = vr_PlayerManager->FHonourRanks;
  // The first match wins if an id is listed twice. An id at index 2 returns 3, which leaves 0 free
  // to mean absent.
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == Id) return static_cast<uint8_t>(i + 1);
  return 0;
}

bool InHonourList2(int32_t Id) {
  // The null test comes first, so without a player table the answer is false and the list is not
  // touched.
  return vr_PlayerManager && man_extra_looks_detail::ListHolds(vr_PlayerManager->FLeaderTitles, Id);
}

bool InHonourList3(int32_t Id) {
  return vr_PlayerManager && man_extra_looks_detail::ListHolds(vr_PlayerManager->FThirdHonours, Id);
}

bool ManInHonourList3(const Tvr_Man& Man) {
  return InHonourList3(Man.FId);
}

bool InThirdIdList(int32_t Id) {
  if (!vr_PlayerManager) return false;
  // Lists longer than the 256 the messages fill are scanned whole.
  const auto& list = vr_PlayerManager->FOverlayLists[2];
  return std::find(list.begin(), list.end(), Id) != list.end();
}
