// The pet companion's kind table, walking, wandering and drawing.
#include "world/own/qe_pet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "platform/range_error.h"
#include "resources/cache_pic_db.h"
#include "resources/mainrole.h"
#include "resources/pixel_routines.h"
#include "resources/plain_pic.h"
#include "ui/now_time.h"
#include "world/own/role.h"
#include "world/people/follower_place.h"
#include "world/people/man.h"
#include "world/people/man_draw_hooks.h"
#include "world/people/man_manager.h"
#include "world/people/people_ops.h"
#include "world/scene/find_path.h"
#include "world/scene/keld_draw.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/scene_handle.h"

namespace qe_pet_detail {

// How many rings around its goal the pet searches for a free cell.
constexpr int32_t kPetSnapRings = 50;

// One row of the kind table: the spot on the right (outdoors and in the
// interiors of scene kinds 1, 6 and 8), the spot on the left by scene kind,
// and how far behind the owner it keeps (outdoors and inside). The
// appearance of a kind is the pet windows' one (QPetKindPicture).
struct TPetKindRow {
  int32_t Kind;
  int32_t RightX, RightY, RightInnerX, RightInnerY;
  int32_t Left0X, Left0Y;    // scene kind 0
  int32_t Left16X, Left16Y;  // scene kinds 1 and 6
  int32_t Left8X, Left8Y;    // scene kind 8
  int32_t LeftOX, LeftOY;    // other kinds
  int32_t Back, InnerBack;
  bool RandomSide;
};

// clang-format off
constexpr std::array<TPetKindRow, 19> kPetKinds = {{
    {52001, 20, 10, 20, 10, -20, -45, -20, -17, -20, -17, -20, -45, 10, 10, true},
    {52002, 18, 10, 18, 10, -18, -45, -18, -17, -18, -17, -18, -45, 10, 10, true},
    {52003, 15, 5, 15, 5, -15, -50, -15, -15, -15, -15, -15, -50, 15, 15, true},
    {52004, 15, -25, 15, 5, -15, -75, -15, -15, -15, -15, -15, -75, 40, 25, true},
    {52005, 18, 5, 18, 5, -18, -45, -18, -17, -18, -17, -18, -45, 20, 20, true},
    {52006, 25, 15, 25, 15, -25, -60, -25, -20, -25, -20, -25, -60, 25, 25, true},
    {52007, 15, -26, 15, 5, -15, -80, -15, -20, -15, -20, -15, -80, 40, 25, true},
    {52008, 20, 10, 20, 10, -20, -45, -20, -17, -20, -17, -20, -45, 10, 10, true},
    {52009, 20, 5, 20, 5, -20, -50, -20, -17, -20, -50, -20, -50, 10, 10, true},
    {52010, 20, 10, 20, 10, -20, -45, -20, -17, -20, -45, -20, -45, 10, 10, true},
    {52011, 20, 10, 20, 10, -20, -45, -20, -17, -20, -45, -20, -45, 10, 10, true},
    {52012, 30, -30, 30, -30, -30, -30, -25, -17, -25, -45, -25, -45, -10, -10, true},
    {52013, 23, -35, 23, -35, -25, -35, -20, -35, -20, -35, -25, -35, 20, 20, true},
    {52014, 20, 10, 20, 10, -20, -45, -20, -17, -20, -45, -20, -45, 10, 10, true},
    {52015, 20, 10, 20, 10, -20, -18, -20, -17, -20, -18, -20, -18, 10, 10, true},
    {52016, 20, 10, 20, 10, -20, -45, -20, -17, -20, -45, -20, -45, 10, 10, true},
    {52017, 20, 10, 20, 10, -20, -58, -20, -30, -20, -45, -20, -45, 10, 10, true},
    {52018, 20, 10, 20, 10, -20, -45, -20, -17, -20, -45, -20, -45, 10, 10, true},
    {52019, 15, -25, 30, 20, 15, -25, 30, 20, 30, 20, 15, -25, 40, 25, false},
}};
// clang-format on

bool InnerKind(uint8_t Kind) {
  return Kind == 1 || Kind == 6 || Kind == 8;
}

// The scenes of house land (maps 21xxx and 22xxx) draw their figures small:
// the scene controller's house-land flag, which the change of map sets.
bool PetSmallFigures() {
  return vr_SceneCtrl && vr_SceneCtrl->FOnHouseLand != 0;
}

const Tvr_Man* OwnManOfWorld() {
  return vr_Mans ? vr_Mans->MyRole : nullptr;
}

// The glow of the pet at screen point (CX, CY), blended by doubled maximum
// into the back picture and clipped to the 800 x 600 frame.
void DrawPetGlow(int32_t Level, int32_t Frame, int32_t CX, int32_t CY) {
  if (Level < 1 || Level > kLightKinds || !BackBuffer.Pixels) return;
  const Tvr_PlainPic& glow = LightMasks[static_cast<size_t>(Level)][static_cast<size_t>(Frame % 2)];
  BlendLightCentred(glow, CX, CY, true);
}

// The walk grid of the wandering step: blocked cell (CX, CY) in the cells of
// the scene kind (20-pixel scene cells, 16-pixel map blocks).
bool PetCellBlocked(uint8_t Kind, int32_t CX, int32_t CY) {
  if (Kind == 1) return !vr_SceneHandle || vr_SceneHandle->IsBlocked(CY, CX);
  return !vr_KeldDraw || vr_KeldDraw->IsBlocked(CX, CY);
}

}  // namespace qe_pet_detail

Tqe_Pet::Tqe_Pet(Tvr_Man* Owner) : FOwner(Owner) {
  Reset();
}

Tqe_Pet::~Tqe_Pet() = default;

void Tqe_Pet::Reset() {
  FAppearance = 0;
  FX = FY = 0;
  FStartX = FStartY = 0;
  FTargetX = FTargetY = 0;
  FMoving = 0;
  FDir = 0;
  FFrame = 0;
  FFrameCount = 8;
  FFrameInterval = 120;
  FTameness = 0;
  FGrowth = 0;
  FSatiety = FFatigue = FLearning = FStrength = FStamina = FSpeed = FHealth = FMood = FGrowthPoints = 0;
  FSkills[0] = 0;
  FSpeechShown = 0;
  FSpeechText.clear();
  FSideX = 30;
  FSideY = 30;
  FLastNeedsCheck = vr_NowTime;
  FNeedsInterval = kNeedsInterval;
  FReturnTimer = std::make_unique<TvqTime>();
  FReturnRequestArmed = 1;
}

void Tqe_Pet::SetKind(int32_t Kind) {
  using namespace qe_pet_detail;
  FKind = Kind;
  const auto row =
      std::find_if(kPetKinds.begin(), kPetKinds.end(), [&](const TPetKindRow& r) { return r.Kind == Kind; });
  if (row == kPetKinds.end()) return;
  const uint8_t scene = FollowerSceneKind();
  const bool inner = InnerKind(scene);
  const bool left = row->RandomSide && vd::Rng().Next(2) == 1;
  FAppearance = QPetKindPicture(Kind);
  FBack = inner ? row->InnerBack : row->Back;
  if (!left) {
    FSideX = inner ? row->RightInnerX : row->RightX;
    FSideY = inner ? row->RightInnerY : row->RightY;
  } else if (scene == 0) {
    FSideX = row->Left0X;
    FSideY = row->Left0Y;
  } else if (scene == 1 || scene == 6) {
    FSideX = row->Left16X;
    FSideY = row->Left16Y;
  } else if (scene == 8) {
    FSideX = row->Left8X;
    FSideY = row->Left8Y;
  } else {
    FSideX = row->LeftOX;
    FSideY = row->LeftOY;
  }
}

bool Tqe_Pet::IsOwnPet() const {
  return FOwner && FOwner->IsOwnMan();
}

int32_t Tqe_Pet::WalkSpeed() const {
  // A man's speed is never negative; the guard keeps a corrupt value from
  // dividing by zero in the frame interval.
  const int64_t s = int64_t{FOwner ? FOwner->GetEffectiveSpeed() : 260} + 40;
  return static_cast<int32_t>(std::clamp<int64_t>(s, 1, 1000000));
}

// -- Walking ----------------------------------------------------------------------------

void Tqe_Pet::WalkBesideOwner(int32_t X, int32_t Y) {
  const uint8_t scene = FollowerSceneKind();
  const int32_t d = FOwner ? FOwner->FDir : 4;
  int32_t gx = X, gy = Y;
  if (scene == 0 || qe_pet_detail::InnerKind(scene)) {
    const bool inner = scene != 0;
    switch (d) {
      case 0:
        gx = X - (inner ? 3 : 2) * FSideX;
        gy = Y - 3 * FBack / 2;
        break;
      case 1:
      case 5:
        gx = X - (inner ? 2 : 1) * FSideX;
        gy = Y + (inner ? 2 : 1) * FSideY;
        break;
      case 2:
      case 6:
        gy = Y + (inner ? 3 : 1) * FSideY;
        break;
      case 3:
      case 7:
        gx = X + (inner ? 2 : 1) * FSideX;
        gy = Y + (inner ? 2 : 1) * FSideY;
        break;
      case 4:
        gx = X - (inner ? 3 : 2) * FSideX;
        gy = Y - FBack;
        break;
      default:
        break;
    }
  }
  WalkTo(gx, gy);
}

void Tqe_Pet::WalkTo(int32_t X, int32_t Y) {
  using namespace qe_pet_detail;
  int32_t gx = std::max(0, X), gy = std::max(0, Y);
  const uint8_t kind = FollowerSceneKind();
  if ((kind == 0 || kind == 1) && vr_MapCtrl) {
    // On a tile map or a scene the pet's goal moves to a free cell near it.
    uint16_t x = static_cast<uint16_t>(std::min(gx, 65535)), y = static_cast<uint16_t>(std::min(gy, 65535));
    vr_MapCtrl->MoveToFreeCellNear(x, y, kPetSnapRings);
    gx = x;
    gy = y;
  } else {
    SnapFollowerPoint(kind, gx, gy);
  }
  FTargetX = gx;
  FTargetY = gy;
  FStartX = FX;
  FStartY = FY;
  FSegmentStart = vr_NowTime;
  FDir = FacingTo(FX, FY, FTargetX, FTargetY);
  FMoving = 1;
}

void Tqe_Pet::StopMove() {
  FTargetX = FX;
  FTargetY = FY;
  FStartX = FX;
  FStartY = FY;
  FSegmentStart = vr_NowTime;
  FMoving = 0;
}

void Tqe_Pet::Update() {
  const uint32_t now = vr_NowTime;
  CheckNeeds();
  const int32_t speed = WalkSpeed();
  if (FMoving) {
    const int32_t dx = FTargetX - FStartX, dy = FTargetY - FStartY;
    if (dx == 0 && dy == 0) {
      FMoving = 0;
    } else if (dx < -3000 || dx >= 3000 || dy < -3000 || dy >= 3000) {
      // Too far to walk: the pet is put on its goal at once.
      FX = FTargetX;
      FY = FTargetY;
      FMoving = 0;
    } else {
      const int64_t elapsed = now - FSegmentStart;
      const float dist = std::sqrt(static_cast<float>(dx * dx + dy * dy));
      const float denom = dist * 2000.0f;
      // The quotient and the sum in single precision; the candidate is held
      // at the goal before the conversion, so a long pause cannot overflow.
      auto candidate = [&](int32_t start, int32_t d, int32_t target) {
        const int64_t product = int64_t{vd::Narrow<int32_t>(int64_t{d} * speed)} * elapsed;
        float v = static_cast<float>(start) + static_cast<float>(product) / denom;
        if (target >= start) v = std::min(v, static_cast<float>(target));
        if (target <= start) v = std::max(v, static_cast<float>(target));
        return static_cast<int32_t>(std::trunc(v));
      };
      int32_t nx = candidate(FStartX, dx, FTargetX);
      int32_t ny = candidate(FStartY, dy, FTargetY);
      const int64_t sum = int64_t{nx} + ny;
      if (sum > 0 && sum % 2 == 1) ++nx;
      if ((FTargetX >= FStartX && nx >= FTargetX) || (FTargetX <= FStartX && nx <= FTargetX)) nx = FTargetX;
      if ((FTargetY >= FStartY && ny >= FTargetY) || (FTargetY <= FStartY && ny <= FTargetY)) ny = FTargetY;
      // Forward only: a step that would turn back starts the leg anew from
      // where the pet stands.
      auto advance = [&](int32_t& cur, int32_t cand, int32_t target) {
        if ((cur <= target && cur <= cand) || (cur > target && cur > cand)) {
          cur = cand;
        } else {
          FStartX = FX;
          FStartY = FY;
          FSegmentStart = now;
        }
      };
      advance(FX, nx, FTargetX);
      advance(FY, ny, FTargetY);
      if (FX == FTargetX && FY == FTargetY) FMoving = 0;
    }
  }
  const uint32_t interval = FMoving ? static_cast<uint32_t>(26000 / speed) : FFrameInterval;
  if (FFrameInterval != 0 && now - FLastFrameTime > interval) {
    FLastFrameTime = now;
    ++FFrame;
    if (FFrame >= FFrameCount) FFrame = 0;
  }
  if (FSpeechShown && now - FSpeechTime > kSpeechLife) {
    FSpeechShown = 0;
    FSpeechText.clear();
  }
  const uint8_t scene = FollowerSceneKind();
  if ((scene == 0 || scene == 1) && FAway == 1 && FGone == 0) {
    static constexpr std::array<int32_t, 8> kAheadX = {0, -40, -40, -40, 0, 40, 40, 40};
    static constexpr std::array<int32_t, 8> kAheadY = {-30, -30, 0, 30, 30, 30, 0, -30};
    const size_t d = FDir & 7u;
    WanderToward(FX + kAheadX[d], FY + kAheadY[d]);
  }
}

void Tqe_Pet::WanderToward(int32_t PX, int32_t PY) {
  using qe_pet_detail::PetCellBlocked;
  const uint8_t scene = FollowerSceneKind();
  if (scene != 0 && scene != 1) return;
  const bool sceneCells = scene == 1;
  const int32_t cell = sceneCells ? 20 : 16;
  Tvr_FindPath* finder = sceneCells ? vr_PetPathScene : vr_PetPathTile;
  if (!finder || !vr_MapCtrl) return;
  const int32_t ox = vr_MapCtrl->FViewX / cell, oy = vr_MapCtrl->FViewY / cell;
  const int32_t c = FX / cell - ox, r = FY / cell - oy;
  const int32_t pc = PX / cell - ox, pr = PY / cell - oy;
  if (c == pc && r == pr) {
    WalkTo(PX, PY);
    return;
  }
  const int32_t w = sceneCells ? 41 : 51, h = sceneCells ? 31 : 39;
  // The finder asks about the cells its search reaches; cells of a finder
  // larger than the window are blocked.
  finder->UseCells([scene, ox, oy, w, h](int32_t col, int32_t row) {
    return col >= w || row >= h || PetCellBlocked(scene, ox + col, oy + row);
  });
  const int32_t edge = sceneCells ? 15 : 19;
  if (c < 3 || r < 3 || c > edge || r > edge) {
    FGone = 1;
    return;
  }
  // The aim lies within two cells of the pet, inside the grid; a grid made
  // smaller than the window is the only way out of it.
  if (pc < 0 || pr < 0 || pc >= finder->Width() || pr >= finder->Height()) {
    FGone = 1;
    return;
  }
  const bool found = finder->SearchPath(c, r, pc, pr);
  const int32_t searched = finder->FPathCount;
  if (found && searched > 1) {
    const TPoint& last = finder->FPath[static_cast<size_t>(searched - 1)];
    if (last.X == pc && last.Y == pr) {
      WalkTo(PX, PY);
      return;
    }
  }
  if (PetCellBlocked(scene, ox + pc, oy + pr)) {
    FGone = 1;
    if (searched >= 2) WalkTo(PX, PY);
    return;
  }
  finder->LinePath(c, r, pc, pr);
  finder->MarkTurns();
  const int32_t n = finder->FPathCount;
  const bool straight =
      n > 0 && finder->FPath[static_cast<size_t>(n - 1)].X == pc && finder->FPath[static_cast<size_t>(n - 1)].Y == pr;
  if (straight || searched >= 2) WalkTo(PX, PY);
}

// -- Drawing ------------------------------------------------------------------------------

int32_t QPetGlowLevel(int32_t Growth) {
  if (Growth > 99999) return 2;
  if (Growth >= 80000) return 3;
  if (Growth >= 40000) return 4;
  if (Growth >= 10000) return 1;
  return 0;
}

void Tqe_Pet::Draw(int32_t VL, int32_t VT) {
  using namespace qe_pet_detail;
  const uint32_t now = vr_NowTime;
  if (!FOwner) return;
  Tvr_Man& owner = *FOwner;
  if (FAway == 1 && FHidden == 0 && vr_SceneCtrl && vr_SceneCtrl->FPetTime != 0 && owner.IsOwnMan() &&
      ErrandDone(vr_SceneCtrl->FPetTime) && FReturnTimer && FReturnTimer->IntervalPassed(kReturnRequestEvery)) {
    FReturnRequestArmed = 1;
    if (vr_MsgSender) vr_MsgSender->SendCmd151_34();
  }
  const int64_t sx = int64_t{FX} - VL, sy = int64_t{FY} - VT;
  if (sx > 900 || sx < -100 || sy > 600 || sy < 0) FGone = 1;
  if (FAway == 0) FGone = 0;
  if ((FGone && FAway) || FHidden) return;
  if (FNeedsPlacing) {
    FX = owner.GetX() + 250;
    FY = owner.GetY() + 250;
    FNeedsPlacing = 0;
    FReturnNotice = 1;
    FReturnNoticeTime = now;
    WalkBesideOwner(owner.GetX(), owner.GetY());
  }
  if ((owner.FMode & 0x3F) == 10) return;
  if (!owner.IsOwnMan() && owner.FBlinkHidden == 1 && now - owner.FBlinkTime < 2000) return;
  const Tvr_Man* own = OwnManOfWorld();
  if (own && own->NowMap >= 17011 && own->NowMap <= 17090) return;
  if (owner.FPublicCart != 0) return;
  const uint8_t scene = FollowerSceneKind();
  TManFigureDraw figure;
  if (scene == 0)
    figure.Kind = 3;
  else if (InnerKind(scene))
    figure.Kind = PetSmallFigures() ? 3 : 2;
  else
    return;
  figure.X = FX - VL;
  figure.Y = FY - VT;
  figure.Code = static_cast<uint32_t>(FAppearance);
  figure.Action = FMoving ? 1 : 2;
  figure.Direction = FDir;
  figure.Frame = FFrame;
  figure.Man = FOwner;
  if (ManFigureProbe) ManFigureProbe(figure);
  // The pet itself is the owner object of the hit test: hovering it shows
  // its caption, clicking it makes it speak.
  if (MainRole && BackBuffer.Pixels) {
    if (figure.Kind == 3)
      MainRole->DrawSpecialSmall(figure.X, figure.Y, this, FAppearance, figure.Action, FDir, FFrame, BackBuffer, 0, 0,
                                 1, 1, 0, 0);
    else
      MainRole->DrawSpecial(figure.X, figure.Y, this, FAppearance, figure.Action, FDir, FFrame, BackBuffer, 0, 0, 1, 1,
                            0, 0);
  }
  if (FAppearance != 20507 && FAppearance != 20508) return;
  if (scene != 0 && scene != 1) return;
  if (!vr_SceneCtrl) return;
  const uint8_t hour = vr_SceneCtrl->FHour;
  if (hour != 0 && hour != 1 && hour != 10 && hour != 11) return;
  if (!own || vr_SceneCtrl->FMapId != own->NowMap) return;
  const int32_t level = QPetGlowLevel(GetCurQPetGrowth());
  DrawPetGlow(level, FFrame, FX - VL, FY - VT - (scene == 0 ? 20 : 50));
}

void Tqe_Pet::DrawCaption(int32_t VL, int32_t VT) {
  const bool own = IsOwnPet();
  const int32_t satiety = own ? GetCurQPetSatiety() : 100;
  TManTextLine name;
  name.X = FX - VL - 4 * static_cast<int32_t>(FName.size());
  name.Y = FY - VT - 68;
  name.Fore = satiety <= 30 ? 0xF800 : satiety <= 50 ? 0xFFE0 : 0x07E0;
  name.LineHeight = 15;
  name.Wrap = 200;
  name.Text = FName;
  ManDrawText(name);
  if (!own) return;
  const std::string food = GBK("饱食度") + std::to_string(satiety);
  const std::string tired = GBK("疲劳值") + std::to_string(GetCurQPetFatigue());
  TManTextLine line = name;
  line.Fore = 0xFFE0;
  line.Y = FY - VT - 108;
  line.Text = food;
  ManDrawText(line);
  line.Y = FY - VT - 88;
  line.Text = tired;
  ManDrawText(line);
}

// -- The man's pet ----------------------------------------------------------------------

void SetManQPet(Tvr_Man& Man, int32_t Kind, const std::string& Name) {
  if (!Man.FPet) Man.FPet = std::make_unique<Tqe_Pet>(&Man);
  Man.FPet->SetKind(Kind);
  if (!Name.empty()) Man.FPet->FName = Name;
  Man.FPet->FX = Man.GetX();
  Man.FPet->FY = Man.GetY();
}

void FreeManQPet(Tvr_Man& Man) {
  Man.FPet.reset();
}
