#include "world/people/car.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>

#include "data/mercenary_kind_table.h"
#include "data/npc_table.h"
#include "platform/code_page.h"
#include "ui/now_time.h"
#include "world/own/role.h"
#include "world/people/follower_place.h"
#include "world/people/horse.h"
#include "world/people/man.h"
#include "world/people/man_draw_hooks.h"
#include "world/people/man_manager.h"
#include "world/people/people_ops.h"
#include "world/scene/scene_ctrl.h"

namespace car_detail {

// The destination texts of the valuable convoys and the escort carts. The
// game's own texts are not known to this client: the entries are empty and
// the follower shows no caption.
constexpr size_t kConvoyNames = 20, kCartNamesA = 36, kCartNamesB = 24;
const std::array<std::string, kConvoyNames>& ConvoyNames() {
  static const std::array<std::string, kConvoyNames> names{};
  return names;
}
const std::array<std::string, kCartNamesA>& CartNamesA() {
  static const std::array<std::string, kCartNamesA> names{};
  return names;
}
const std::array<std::string, kCartNamesB>& CartNamesB() {
  static const std::array<std::string, kCartNamesB> names{};
  return names;
}
// The escorted persons of classes 3 to 6.
const std::array<std::string, 4>& PassengerNames() {
  static const std::array<std::string, 4> names = {GBK("少妇"), GBK("富豪"), GBK("官绅"), GBK("有钱官绅")};
  return names;
}

constexpr std::array<int32_t, 11> kMasterKinds = {10119, 27018, 38041, 38050, 38083, 38374,
                                                  38458, 38554, 56011, 56323, 56410};

bool InRange(int32_t V, int32_t Lo, int32_t Hi) {
  return V >= Lo && V <= Hi;
}

std::string CarNpcName(int32_t Kind) {
  if (Kind <= 0 || Kind > 65535) return {};
  const uint16_t slot = NpcIndexOfId(static_cast<uint16_t>(Kind));
  if (slot == 0 || slot >= NpcTable.size()) return {};
  return NpcTable[slot].Name.str();
}

// The scenes of house land (maps 21xxx and 22xxx) draw their figures small:
// the scene controller's house-land flag, which the change of map sets.
bool CarSmallFigures() {
  return vr_SceneCtrl && vr_SceneCtrl->FOnHouseLand != 0;
}

}  // namespace car_detail

Tvr_Car::Tvr_Car(Tvr_Man* Owner) : FOwner(Owner) {}

void Tvr_Car::SetKind(int32_t Kind) {
  using namespace car_detail;
  FCaptionColour = 0xFFFF;
  FKind = Kind;
  const int32_t k = Kind;
  if (InRange(k, 47085, 47090) || InRange(k, 47147, 47160)) {
    FClass = 0;
    FPicture = 42101;
    FName = ConvoyNames()[static_cast<size_t>(k <= 47090 ? k - 47085 : k - 47141)];
  } else if (InRange(k, 47037, 47072) || InRange(k, 47115, 47138) || k == 47161) {
    // Carts and cart trains share the name tables; the trains have their
    // own class and picture.
    const bool train = InRange(k, 47061, 47072) || InRange(k, 47131, 47138) || k == 47161;
    FClass = train ? 2 : 1;
    FPicture = train ? 42102 : 42101;
    if (k == 47161)
      FName = CartNamesB()[21];
    else if (k <= 47072)
      FName = CartNamesA()[static_cast<size_t>(k - 47037)];
    else
      FName = CartNamesB()[static_cast<size_t>(k - 47115)];
  } else if (InRange(k, 51019, 51030) || InRange(k, 51313, 51320)) {
    FClass = 3;
    FPicture = 10517;
    FName = PassengerNames()[0];
  } else if (InRange(k, 51031, 51042) || InRange(k, 51305, 51312)) {
    FClass = 4;
    FPicture = 10382;
    FName = PassengerNames()[1];
  } else if (InRange(k, 51043, 51054) || InRange(k, 51297, 51304) || k == 51501) {
    FClass = 5;
    FPicture = 10398;
    FName = PassengerNames()[2];
  } else if (InRange(k, 51204, 51209) || InRange(k, 51283, 51296)) {
    FClass = 6;
    FPicture = 10398;
    FName = PassengerNames()[3];
  } else if (InRange(k, 43001, 43010)) {
    // The mercenary's name comes with the man's message (SetName).
    FClass = 7;
    FPicture = MercenaryFigureOf(k);
  } else if (std::find(kMasterKinds.begin(), kMasterKinds.end(), k) != kMasterKinds.end()) {
    FClass = 8;
    FName = CarNpcName(k);
  } else if (InRange(k, 59000, 59100)) {
    FClass = 9;
    FName = CarNpcName(k);
  }
}

bool Tvr_Car::IsValuableEscortKind(int32_t Kind) {
  using car_detail::InRange;
  return InRange(Kind, 47085, 47090) || InRange(Kind, 47147, 47161) || Kind == 51051 || InRange(Kind, 51283, 51296);
}

bool Tvr_Car::IsValuableEscort() const {
  return IsValuableEscortKind(FKind);
}

int32_t Tvr_Car::GetOwnerTargetId() const {
  return FOwner ? FOwner->GetAttackTargetId() : -1;
}

void Tvr_Car::FollowTo(int32_t X, int32_t Y) {
  int32_t n = 0, p = 0;
  if (FOwner) {
    // The man tells each follower its place in his follow line.
    const Tvr_Man& o = *FOwner;
    n = (o.FCart ? 1 : 0) + (o.FMercenary ? 1 : 0) + (o.FHorse ? 1 : 0) + (o.FMaster ? 1 : 0);
    if (FClass == 9) n += o.FMaster2 ? 1 : 0;
    switch (FClass) {
      case 7:
        p = o.FollowerPlaceB();
        break;
      case 8:
        p = o.FollowerPlaceC();
        break;
      case 9:
        p = o.FollowerPlaceD();
        break;
      default:
        p = o.FollowerPlaceA();
        break;
    }
  }
  const uint8_t kind = FollowerSceneKind();
  const TFollowerOffset o = FollowerOffset(kind, n, p, FOwner ? FOwner->FDir : 0);
  int32_t tx = std::max(0, X + o.DX);
  int32_t ty = std::max(0, Y + o.DY);
  SnapFollowerPoint(kind, tx, ty);
  FTargetX = tx;
  FTargetY = ty;
  FStartX = FX;
  FStartY = FY;
  FStepTime = vr_NowTime;
  FDir = FacingTo(FStartX, FStartY, FTargetX, FTargetY);
  FWalking = 1;
}

void Tvr_Car::StopAt() {
  FTargetX = FX;
  FTargetY = FY;
  FStartX = FX;
  FStartY = FY;
  FStepTime = vr_NowTime;
  FWalking = 0;
}

int32_t Tvr_Car::StepSpeed() const {
  // A man's speed is never below 20; the guard keeps a corrupt value from
  // dividing by zero.
  const int32_t s = (FOwner ? FOwner->GetEffectiveSpeed() : 260) + 20;
  return std::max(1, s);
}

void Tvr_Car::Step() {
  const uint32_t now = vr_NowTime;
  if (FWalking) {
    const int32_t dx = FTargetX - FStartX, dy = FTargetY - FStartY;
    if (dx == 0 && dy == 0) {
      FWalking = 0;
    } else if (dx < -3000 || dx > 2999 || dy < -3000 || dy > 2999) {
      // Too far to walk: the follower is put on its place at once.
      FX = FTargetX;
      FY = FTargetY;
      FWalking = 0;
    } else {
      const int64_t s = StepSpeed();
      const int64_t elapsed = now - FStepTime;
      const double r = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
      const float denom = static_cast<float>(r * 2000.0);
      // The quotient and the sum in single precision, clamped to the target
      // before the conversion so that a long pause cannot overflow it.
      auto candidate = [&](int32_t start, int32_t d, int32_t target) {
        float v = static_cast<float>(start) + static_cast<float>(d * s * elapsed) / denom;
        if (d > 0) v = std::min(v, static_cast<float>(target));
        if (d < 0) v = std::max(v, static_cast<float>(target));
        return static_cast<int32_t>(std::trunc(v));
      };
      int32_t cx = candidate(FStartX, dx, FTargetX);
      const int32_t cy = candidate(FStartY, dy, FTargetY);
      if (((cx + cy) & 1) != 0) ++cx;
      if (dx > 0) cx = std::min(cx, FTargetX);
      if (dx < 0) cx = std::max(cx, FTargetX);
      if (dx == 0) cx = std::min(cx, FTargetX);
      bool restart = false;
      auto apply = [&](int32_t& cur, int32_t cand, int32_t target) {
        const bool toward = target >= cur ? cand >= cur : cand <= cur;
        if (toward)
          cur = cand;
        else
          restart = true;
      };
      apply(FX, cx, FTargetX);
      apply(FY, cy, FTargetY);
      if (restart) {
        // A step that would turn back starts the leg anew from here.
        FStartX = FX;
        FStartY = FY;
        FStepTime = now;
      }
      if (FX == FTargetX && FY == FTargetY) FWalking = 0;
    }
  }
  const uint32_t interval = FWalking ? static_cast<uint32_t>(26000 / StepSpeed()) : FFrameInterval;
  if (FFrameInterval != 0 && now - FFrameTime > interval) {
    FFrameTime = now;
    ++FFrame;
    if (FFrame >= FFrameCount) FFrame = 0;
  }
  if (FSpeechShown && now - FSpeechTime > kSpeechLife) {
    FSpeechShown = 0;
    FSpeechText.clear();
  }
}

void Tvr_Car::Say(const std::string& Text) {
  FSpeechX = kSpeechOffsetX;
  FSpeechY = kSpeechOffsetY;
  FSpeechShown = 1;
  FSpeechTime = vr_NowTime;
  FSpeechText = Text;
}

void Tvr_Car::Speak() {
  const std::string text = LineText(PickLine());
  if (!text.empty()) Say(text);
}

bool Tvr_Car::OwnersFollower() const {
  return FOwner && FOwner->IsOwnMan();
}

void Tvr_Car::Draw(int32_t CameraX, int32_t CameraY) {
  if (!FOwner) return;
  const Tvr_Man& o = *FOwner;
  const uint32_t now = vr_NowTime;
  if (!o.IsOwnMan() && o.FBlinkHidden && now - o.FBlinkTime < 2000) return;
  const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  if (own && own->NowMap >= 17011 && own->NowMap <= 17090) return;
  if ((o.FMode & 0x3F) == 10) return;
  if (FClass == 7 && o.FPublicCart != 0) return;
  if (FClass == 9 && (o.FPublicCart != 0 || o.FBoat != 0)) return;
  const uint8_t kind = FollowerSceneKind();
  TManFigureDraw figure;
  if (kind == 0) {
    if (FClass <= 2 && vr_SceneCtrl && vr_SceneCtrl->FMapId >= 9000) return;
    if (FClass == 1 || FClass == 2)
      figure.Kind = 0;
    else if (FClass == 0 || FClass == 6)
      figure.Kind = (now / 1000) % 2 == 1 ? 3 : 0;  // alternates each second
    else
      figure.Kind = 3;
  } else if (kind == 1 || kind == 6 || kind == 8) {
    if (FClass < 3) return;
    figure.Kind = car_detail::CarSmallFigures() ? 3 : 2;
  } else {
    return;
  }
  figure.X = FX - CameraX;
  figure.Y = FY - CameraY;
  figure.Code = static_cast<uint32_t>(FPicture);
  figure.Direction = FDir;
  figure.Frame = FFrame;
  figure.Action = FWalking ? 1 : 2;
  figure.Man = FOwner;
  // The mouse over the follower picks the follower: a click makes it speak,
  // a double click opens the mercenary window, the attack pick robs a cart.
  figure.HitOwner = this;
  ManDrawFigure(figure);
}

void Tvr_Car::DrawCaption(int32_t CameraX, int32_t CameraY) {
  if (FClass <= 2 && vr_Role1) {
    switch (vr_Role1->ToolWearClass(static_cast<uint16_t>(std::clamp(FKind, 0, 65535)))) {
      case 0:
        FCaptionColour = 0x07E0;
        break;
      case 1:
        FCaptionColour = 0xFFE0;
        break;
      case 2:
        FCaptionColour = 0xF800;
        break;
      default:
        break;  // none of that kind: the colour stays
    }
  }
  TManTextLine line;
  line.X = FX - CameraX - 4 * static_cast<int32_t>(FName.size());
  line.Y = FY - CameraY - 118;
  line.Fore = FCaptionColour;
  line.LineHeight = 15;
  line.Wrap = 200;
  line.Text = FName;
  ManDrawText(line);
}

void Tvr_Car::DrawSpeech(int32_t CameraX, int32_t CameraY) {
  if (FSpeechText.empty()) return;
  const int32_t sx = FX + FSpeechX - CameraX, sy = FY + FSpeechY - CameraY;
  TManTextLine name;
  name.X = sx + 10;
  name.Y = sy + 8;
  name.Fore = 0x07FF;
  name.LineHeight = 18;
  name.Wrap = 128;
  name.Text = FName;
  ManDrawText(name);
  TManTextLine text;
  text.X = sx + 6;
  text.Y = sy + 26;
  text.Fore = 0xFFFF;
  text.LineHeight = 18;
  text.Wrap = 168;
  text.Text = FSpeechText;
  ManDrawText(text);
}
