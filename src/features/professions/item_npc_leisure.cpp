// The leisure objects among the placed map objects: campfires with their
// grills and night light, the Christmas wish tree with its blinking lights
// and wishes, and sand castles that grow with sand and vanish in an effect
// once completed.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "base/file_log.h"
#include "features/professions/item_npc.h"
#include "features/professions/marn_barbecue.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/random.h"
#include "resources/cache_pic_db.h"
#include "resources/mem8bit.h"
#include "resources/pixel_routines.h"
#include "resources/plain_pic.h"
#include "resources/sound_form.h"
#include "text/chinese.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "windows/control/command_form.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/org_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/map_ctrl.h"
#include "world/scene/scene_ctrl.h"

namespace item_npc_detail {
// Sets up, animates, draws and answers clicks for campfires, the wish tree and sand castles, which
// share one object type and reuse its general fields: FPhase is a light size for a fire but a
// growth stage for a castle, FNumber an age for the tree but a change of value for a castle.
// SetUpKind derives these fields from a new object's state, and later updates find the object by
// id and kind. The Animate methods step by vr_NowTime, and the Draw methods show the result
// relative to the view origin. The tree's lights are kept in the manager, between AnimateWishTree
// and DrawTreeLights.
std::string TwoDigits(const char* Head, int32_t N);
}  // namespace item_npc_detail

namespace placed_leisure_detail {

// A missing grill is always 255 after SetCampfireGrill, which turns a 0 into it; ClickCampfire
// relies on that and tests for 255 alone.
constexpr uint8_t kLeisureNoGrill = 255;
constexpr uint8_t kLeisureNoFire = 255;
constexpr int32_t kLeisureCampfireReach = 100;
constexpr uint32_t kLeisureCampfireStepMs = 120;
// The tree stays lit while its age is below 300 seconds.
constexpr int16_t kLeisureTreeLitSeconds = 300;
constexpr int32_t kLeisureTreeLights = 39;
constexpr uint32_t kLeisureCastleStepMs = 80;
// FFrame wraps at 13, but the length of the effect comes from FFrameCount2: counting from 13 to 22
// takes nine steps of 80 ms, about 0.7 seconds.
constexpr uint8_t kLeisureCastleEffectFrames = 13;
constexpr uint8_t kLeisureCastleEffectEnd = 22;
constexpr uint8_t kLeisureCastleEffectStart = 13;
constexpr uint8_t kLeisureRiseTop = 40;
constexpr uint16_t kLeisureWishItem = 58108;
constexpr int32_t kLeisureWishCursor = 58;
constexpr int32_t kLeisureSandCursor = 102;

const char* const kLeisureGrillNames[] = {"gempty", "gother", "gfish", "gchick", "gpig"};

void LeisureNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

void LeisureLogLine(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->AddLine(Text, 14, -1, true);
}

const Tvr_Man* LeisureOwnMan() { return Tvr_Role::OwnMan(); }

int32_t LeisureOwnManId() {
  const Tvr_Man* own = LeisureOwnMan();
  return own ? own->FId : 0;
}

// The mouse point of the window manager, (-1, -1) without one.
TPoint LeisureMousePoint() {
  return MenuHandler ? TPoint{MenuHandler->FMouseX, MenuHandler->FMouseY} : TPoint{-1, -1};
}

// The name of a known organisation, empty when the player or his
// organisation is not known.
bool LeisureOrgNameOfPlayer(int32_t PlayerId, std::string& Name) {
  // Name is written only on success. When the player, a manager or the organisation is missing,
  // the caller's string keeps what it held.
  const Tvr_Player* player = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(PlayerId) : nullptr;
  if (!player || !vr_OrgManager) return false;
  const Tvr_Organization* org = vr_OrgManager->OrgAt(vr_OrgManager->IndexOfOrg(player->FOrgId));
  if (!org) return false;
  Name = org->FName;
  return true;
}

void LeisureSendActivity(int32_t Sub, const std::string& Payload) {
  if (vr_MsgSender) vr_MsgSender->SendActivityCommand(Sub, Payload);
}

// A hit-drawn whole picture or frame at (X, Y) that makes Owner the object
// under the mouse on its visible pixels.
void LeisureHitDraw(void* Owner, const Tvr_Mem8bit* Pic, int32_t X, int32_t Y, const TRect* Source) {
  // A null picture is accepted, so callers can pass the result of a picture lookup unchecked. A
  // null Source means the whole picture.
  if (!Pic || !Pic->Pixels) return;
  const TPoint m = LeisureMousePoint();
  const TRect whole{0, 0, Pic->Width, Pic->Height};
  BackBuffer.DrawPicRectHit(Owner, m.X, m.Y, X, Y, *Pic, Source ? *Source : whole, 1);
}

}  // namespace placed_leisure_detail

using namespace placed_leisure_detail;

// -- Set-up ----------------------------------------------------------------------------

void TMarn_ItemNpcManager::SetUpKind(TMarn_ItemNpc& Object, int32_t Slot) {
  switch (Object.FKind) {
    case TMarn_ItemNpc::kCampfire:
      // Fire 0 burns with the middle light, 1 the largest, 2 the smallest.
      if (Object.FState == 0) Object.FPhase = 2;
      if (Object.FState == 1) Object.FPhase = 3;
      if (Object.FState == 2) Object.FPhase = 1;
      break;
    case TMarn_ItemNpc::kWishTree:
      // Adds the two bytes made by AddTreeObject back into one age in seconds, for example 255 +
      // 25 = 280, which leaves the tree lit for 20 more seconds.
      Object.FNumber = static_cast<int16_t>(Object.FVariant + Object.FState);
      break;
    case TMarn_ItemNpc::kSandCastle:
      // AnimateCastle only counts this up to its end value, so it has to be preset before an
      // effect starts; from 0 the effect would run 22 steps instead of nine.
      Object.FFrameCount2 = kLeisureCastleEffectStart;
      // The castle is looked up again by its slot, so the object must already stand in Slot when
      // SetUpKind runs.
      SetCastlePhase(Slot, Object.FState);
      LeisureOrgNameOfPlayer(Object.FId, Object.FCaption);
      break;
    default:
      break;
  }
}

// -- Campfires ---------------------------------------------------------------------------

TRect TMarn_ItemNpc::FireFrame(uint8_t Fire, uint16_t Frame) {
  // Frames lie side by side, 96 pixels wide. Only fire 0 is 96 high; the others are 48, which
  // DrawCampfire makes up for by drawing them 48 pixels lower, so that they all end on the same
  // ground line.
  const int32_t h = Fire == 0 ? 96 : 48;
  return TRect{96 * Frame, 0, 96 * Frame + 96, h};
}

TRect TMarn_ItemNpc::GrillFrame(uint16_t Frame) {
  return TRect{144 * Frame, 0, 144 * Frame + 144, 144};
}

void TMarn_ItemNpcManager::SetCampfireGrill(int32_t Id, uint8_t Grill) {
  if (TMarn_ItemNpc* fire = ObjectOfId(Id, TMarn_ItemNpc::kCampfire)) fire->FVariant = Grill == 0 ? kLeisureNoGrill : Grill;
}

void TMarn_ItemNpcManager::SetFireState(int32_t Id, uint8_t Fire) {
  // An object of another kind with the same id is not touched, as the lookup asks for a campfire.
  TMarn_ItemNpc* fire = ObjectOfId(Id, TMarn_ItemNpc::kCampfire);
  if (!fire) return;
  fire->FState = Fire;
  fire->FPhase = Fire == 1 ? 3 : 1;
}

void TMarn_ItemNpc::AnimateCampfire() {
  // Fire and grill share one timer but have cycles of their own: four fire frames take about 480
  // ms, six grill frames about 720 ms.
  if (vr_NowTime - FFrameTick > kLeisureCampfireStepMs) {
    FFrame = static_cast<uint16_t>((FFrame + 1) % 4);
    FFrame2 = static_cast<uint16_t>((FFrame2 + 1) % 6);
    FFrameTick = vr_NowTime;
  }
  // The rectangles are worked out on each call, not only on a step, so a changed fire state shows
  // its own frame size at once. States above 2 have no strip and keep the last rectangle.
  if (FState <= 2) FFrameRect = FireFrame(FState, FFrame);
  FFrameRect2 = GrillFrame(FFrame2);
}

void TMarn_ItemNpc::AddNightLight(int32_t Size, int32_t CX, int32_t CY) const {
  // Size indexes LightMasks directly and counts from 1, so 0 and sizes above kLightKinds are
  // refused before the lookup.
  if (Size < 1 || Size > kLightKinds || !BackBuffer.Pixels) return;
  const Tvr_Man* own = LeisureOwnMan();
  // The hour and light belong to the loaded scene; nothing is blended until that scene's map is
  // also the one the player's man stands on.
  if (!vr_SceneCtrl || !own || vr_SceneCtrl->FMapId != own->NowMap) return;
  // The glow flickers with the owner's own animation: odd frames take the second mask, even frames
  // the first.
  const Tvr_PlainPic& glow = LightMasks[static_cast<size_t>(Size)][FFrame % 2 == 1 ? 1 : 0];
  BlendLightCentred(glow, CX, CY);
}

void TMarn_ItemNpc::DrawCampfire(int32_t VX, int32_t VY) {
  const int32_t x = FLeft - VX, y = FTop - VY;
  if (FState != kLeisureNoFire) {
    // The manager is used without a check here, so it must exist whenever objects are drawn.
    LeisureHitDraw(this, vr_ItemNpcManager->Picture(StripName()), x, FState == 0 ? y : y + 48, &FFrameRect);
    // The fire lights the night from the third double-hour before dawn.
    const uint8_t hour = vr_SceneCtrl ? vr_SceneCtrl->FHour : 3;
    if (hour <= 2 || hour == 10 || hour == 11) AddNightLight(FPhase, x + 45, y + 60);
  }
  // The grill is drawn after the fire and does not depend on it, so it shows over a dead fire too.
  // Grills count from 1 and the names from 0: grill 3 takes kLeisureGrillNames[2], "gchick".
  if (FVariant != kLeisureNoGrill && FVariant >= 1 && FVariant <= 5)
    LeisureHitDraw(this, vr_ItemNpcManager->Picture(kLeisureGrillNames[FVariant - 1]), x - 20, y - 30, &FFrameRect2);
}

void TMarn_ItemNpc::ClickCampfireGrill() {
  const TPoint m = LeisureMousePoint();
  const int32_t vx = vr_MapCtrl ? vr_MapCtrl->FViewX : 0, vy = vr_MapCtrl ? vr_MapCtrl->FViewY : 0;
  const int32_t x = FLeft - vx, y = FTop - vy;
  // The click area is the 96 by 96 square at the object's corner, in screen coordinates; right and
  // lower edges are outside.
  if (m.X < x || m.X >= x + 96 || m.Y < y || m.Y >= y + 96) return;
  const Tvr_Man* own = LeisureOwnMan();
  if (!own) return;
  const double dx = own->GetX() - (FLeft + 52), dy = own->GetY() - (FTop + 76);
  // The distance is measured in map coordinates to a point inside the fire and cut to a whole
  // number, so 100.9 still counts as 100 and passes, while 101 is too far.
  if (static_cast<int64_t>(std::trunc(std::hypot(dx, dy))) > kLeisureCampfireReach) {
    LeisureNotice(GBK("距离太远"));
    return;
  }
  // This comes after the distance test, so a far click on a fire without a grill still gives the
  // notice, while a near one does nothing. An open barbecue also blocks the request.
  if (vr_Barbecue || FVariant == kLeisureNoGrill || FVariant == 0) return;
  if (vr_CommandForm) vr_CommandForm->FChosenObject = FId;
  LeisureSendActivity(18, Tvr_MsgSender::PackDWord(FId));
}

void TMarn_ItemNpc::ClickCampfire() {
  if (FKind != kCampfire || FVariant != kLeisureNoGrill) return;
  // A campfire carries its owner's id as its own, which is why comparing it with the player's id
  // decides ownership.
  if (LeisureOwnManId() != FId) {
    LeisureNotice(GBK("不是自个儿的营火堆"));
    return;
  }
  LeisureSendActivity(17, Tvr_MsgSender::PackDWord(FId));
}

// -- The wish tree ----------------------------------------------------------------------

void TMarn_ItemNpcManager::AddTreeObject(int32_t Id, int32_t X, int32_t Y, int32_t Age) {
  // The age travels in two bytes that sum to it; 0 stands for an unlit tree.
  uint8_t first = 0, second = 0;
  if (Age == 0) {
    first = 255;
    second = 46;
  } else if (Age <= 255) {
    first = static_cast<uint8_t>(Age);
  } else if (Age <= 510) {
    first = 255;
    second = static_cast<uint8_t>(Age - 255);
  } else {
    // Beyond what the two bytes hold: the tree stands unlit.
    WriteInfoLog("wish tree " + std::to_string(Id) + ": age " + std::to_string(Age) + " taken as unlit");
    first = 255;
    second = 255;
  }
  // X and Y name a point near the foot of the tree; the offsets move it to the upper left corner
  // from which the tree is drawn.
  AddObject(Id, TMarn_ItemNpc::kWishTree, X - 110, Y - 290, first, second);
}

// Chooses the next set of lights: either the start of a chase or r + 1 random numbers. Repeats
// among them do no harm, because DrawTreeLights only asks whether a number is in the list.
void TMarn_ItemNpcManager::PickLights() {
  FLights.clear();
  vd::Random& rng = vd::Rng();
  const uint32_t r = rng.Next(39);
  // Three values of r start a chase instead of a random set. An even draw starts it at light 39
  // and runs down (direction 2), an odd one at light 1 and runs up (direction 1).
  if (r == 1 || r == 11 || r == 21) {
    const uint32_t a = rng.Next(40);
    FLights.push_back(a % 2 == 0 ? "39" : "1");
    FChaseDir = a % 2 == 0 ? 2 : 1;
    FChase = 1;
    return;
  }
  for (uint32_t k = 0; k <= r; ++k) FLights.push_back(std::to_string(1 + rng.Next(39)));
}

// Moves a window of three lights one place per call, with the first list entry as its position.
// Upward, {"1"} becomes 2, 3, 4 and then 3, 4, 5; downward, {"39"} becomes 38, 39, 40 and then 37,
// 38, 39. Numbers above 39 match no light, so the window can slide out at the top.
void TMarn_ItemNpcManager::ChaseLights() {
  const int32_t n = FLights.empty() ? 0 : std::atoi(FLights.front().c_str());
  // Only the chase flags are reset. The last window stays in FLights until AnimateWishTree calls
  // PickLights on its next round.
  const auto end = [this] {
    FChase = 0;
    FChaseDir = 0;
  };
  if (FChaseDir == 1) {
    if (n >= 40) return end();
    FLights = {std::to_string(n + 1), std::to_string(n + 2), std::to_string(n + 3)};
  } else if (FChaseDir == 2) {
    if (n < 2) return end();
    FLights = {std::to_string(n - 1), std::to_string(n), std::to_string(n + 1)};
  } else {
    end();
  }
}

void TMarn_ItemNpc::AnimateWishTree() {
  // The age stops counting here once it reaches 300, so an unlit tree stays unlit until ShowWish
  // sets the age back to 1.
  if (FNumber >= kLeisureTreeLitSeconds) return;
  if (vr_NowTime - FFrameTick > FFrameDelay) {
    FFrame = static_cast<uint16_t>(FFrame + 1);
    // The lights change only on every second step, when the frame wraps to 0; the step in between
    // shows the star.
    if (FFrame >= 2) {
      FFrame = 0;
      if (vr_ItemNpcManager) {
        if (vr_ItemNpcManager->FChase) {
          vr_ItemNpcManager->ChaseLights();
          // A chase runs on short steps of 40 ms, a random set stays longer with 150 ms. The round
          // that starts a chase still uses 150, since the delay is set by the branch taken.
          FFrameDelay = 40;
        } else {
          vr_ItemNpcManager->PickLights();
          FFrameDelay = 150;
        }
      }
    }
    FFrameTick = vr_NowTime;
  }
  if (vr_NowTime - FSecondTick > 1000) {
    // Ages the tree by one for each second or more between calls; a long pause adds just one, so
    // the light can last longer than 300 real seconds.
    FNumber = static_cast<int16_t>(FNumber + 1);
    FSecondTick = vr_NowTime;
  }
}

void TMarn_ItemNpc::DrawWishTree(int32_t VX, int32_t VY) {
  const int32_t x = FLeft - VX, y = FTop - VY;
  LeisureHitDraw(this, vr_ItemNpcManager->Picture("XMasTree"), x, y, nullptr);
  if (FNumber < kLeisureTreeLitSeconds) AddNightLight(3, x + 105, y + 310);
  // Drawn after the glow so that these pictures lie over it. They pass the tree as owner, so
  // pointing at them counts as pointing at the tree.
  LeisureHitDraw(this, vr_ItemNpcManager->Picture("snowpm5"), x - 80, y + 210, nullptr);
  LeisureHitDraw(this, vr_ItemNpcManager->Picture("snowpm4"), x + 160, y + 210, nullptr);
}

void TMarn_ItemNpc::DrawTreeLights(int32_t VX, int32_t VY) const {
  if (FNumber >= kLeisureTreeLitSeconds || !vr_ItemNpcManager) return;
  const TMarn_ItemNpcManager& m = *vr_ItemNpcManager;
  const int32_t x = FLeft - VX, y = FTop - VY;
  // Light 1 is the star. It follows the tree's frame and not the list, so a "1" in FLights has no
  // effect of its own.
  if (FFrame == 1)
    if (const Tvr_Mem8bit* star = m.Picture("TL01"))
      DrawAdditive(*star, x + m.FLightDX[0], TRect{0, 0, star->Width, star->Height}, y + m.FLightDY[0]);
  for (int32_t n = 2; n <= kLeisureTreeLights; ++n) {
    const std::string number = std::to_string(n);
    if (std::find(m.FLights.begin(), m.FLights.end(), number) == m.FLights.end()) continue;
    // Lights count from 1 but the offset tables from 0, so light 2 reads entry 1.
    if (const Tvr_Mem8bit* light = m.Picture(item_npc_detail::TwoDigits("TL", n)))
      DrawKeyed(*light, x + m.FLightDX[static_cast<size_t>(n - 1)], y + m.FLightDY[static_cast<size_t>(n - 1)]);
  }
}

void TMarn_ItemNpc::ClickWishTree() {
  // The tree reacts only while the wish cursor is active; other clicks on it are ignored.
  if (!vr_Cursor || vr_Cursor->Kind != kLeisureWishCursor) return;
  LeisureSendActivity(162, vr_CommandForm ? vr_CommandForm->FFireworkText : std::string());
}

void TMarn_ItemNpcManager::ShowWish(int32_t PlayerId, const std::string& Wish) {
  // The tree is stored under the id of its map, so the current map's id finds it. Without a tree
  // the wish is dropped before anything is shown or used up.
  TMarn_ItemNpc* tree =
      vr_SceneCtrl ? ObjectOfId(static_cast<int32_t>(vr_SceneCtrl->FMapId), TMarn_ItemNpc::kWishTree) : nullptr;
  if (!tree) return;
  const Tvr_Player* player = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(PlayerId) : nullptr;
  const std::string name = player ? player->GetName() : std::string();
  vd::Random& rng = vd::Rng();
  const int32_t r1 = static_cast<int32_t>(rng.Next(30)) - 15;
  const int32_t r2 = static_cast<int32_t>(rng.Next(60)) - 30;
  Tvr_SceneCtrl::LaunchTextFirework(tree->FLeft + 100 + r1, tree->FTop + 300 + r2, Wish);
  // Only the wisher's own wish item is used up.
  if (PlayerId == LeisureOwnManId() && vr_Role1) vr_Role1->RemoveBagItem(kLeisureWishItem, 0, 200, 0);
  // Restarts the age, which lights the tree again for nearly 300 seconds.
  tree->FNumber = 1;
  LeisureLogLine(GBK("<圣诞心愿>") + name + ":" + Wish);
}

// -- Sand castles -------------------------------------------------------------------------

void TMarn_ItemNpcManager::AddObjects(const std::string& Records) {
  // Each record has ten bytes, low byte first: four for the id, two each for x and y, and two
  // single bytes passed on to AddObject. An incomplete record at the end is logged and not read.
  constexpr size_t kRecord = 10;
  const auto byteAt = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(Records[i])); };
  size_t at = 0;
  for (; at + kRecord <= Records.size(); at += kRecord) {
    const int32_t id = static_cast<int32_t>(byteAt(at) | byteAt(at + 1) << 8 | byteAt(at + 2) << 16 | byteAt(at + 3) << 24);
    const int32_t x = static_cast<int32_t>(byteAt(at + 4) | byteAt(at + 5) << 8);
    const int32_t y = static_cast<int32_t>(byteAt(at + 6) | byteAt(at + 7) << 8);
    AddObject(id, TMarn_ItemNpc::kSandCastle, x, y, static_cast<uint8_t>(byteAt(at + 8)),
              static_cast<uint8_t>(byteAt(at + 9)));
  }
  if (at != Records.size())
    WriteInfoLog("sand castles: " + std::to_string(Records.size() - at) + " trailing bytes left");
}

// Maps the value to one of six growth stages with inclusive upper bounds: 40 gives stage 2, 41
// gives 3, 99 gives 5 and 100 gives 6. Values above 120 leave the stage as it was.
void TMarn_ItemNpcManager::SetCastlePhase(int32_t Slot, uint8_t Value) {
  TMarn_ItemNpc* castle = ObjectAt(Slot);
  if (!castle) return;
  if (Value <= 20)
    castle->FPhase = 1;
  else if (Value <= 40)
    castle->FPhase = 2;
  else if (Value <= 60)
    castle->FPhase = 3;
  else if (Value <= 80)
    castle->FPhase = 4;
  else if (Value <= 99)
    castle->FPhase = 5;
  else if (Value <= 120)
    castle->FPhase = 6;
}

void TMarn_ItemNpcManager::SetProgress(int32_t Kind, int32_t Id, uint8_t Value, uint8_t Threshold) {
  const int32_t slot = IndexOfObject(Id, Kind);
  TMarn_ItemNpc* castle = ObjectAt(slot);
  if (!castle) return;
  // Must come before FState is overwritten, as it needs the old value: going from 35 to 60 leaves
  // 25, which DrawCastleOverlay shows as a rising "+25".
  castle->FNumber = static_cast<int16_t>(int32_t{Value} - castle->FState);
  castle->FState = Value;
  SetCastlePhase(slot, Value);
  std::string ownOrg;
  // FCaption holds the organisation name of the castle's owner, so reaching the threshold starts
  // the effect only for a player whose own organisation is known and has another name.
  if (Value >= Threshold && LeisureOrgNameOfPlayer(LeisureOwnManId(), ownOrg) && ownOrg != castle->FCaption) castle->FEffect = 1;
}

void TMarn_ItemNpcManager::CastleBuilt(int32_t Id, int32_t Total) {
  if (TMarn_ItemNpc* castle = ObjectOfId(Id, TMarn_ItemNpc::kSandCastle)) {
    // Starts the effect whatever the organisation, and even if the builder is unknown below; only
    // the log line needs his name.
    castle->FEffect = 1;
    if (Id == LeisureOwnManId()) PlaySoundEffect("sg16", false);
  }
  const Tvr_Player* player = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(Id) : nullptr;
  if (!player) return;
  // Total counts in hundredths of a castle and is cut down to whole ones: 350 is reported as 3.
  LeisureLogLine(GBK("<沙堡讯息>") + player->GetName() + GBK("堆好沙堡，目前组织累计沙堡数为") + std::to_string(Total / 100) +
          GBK("个"));
}

// Returns true once, on the step that ends the effect, so the caller can tell that the castle is
// finished. The effect and the rising number share one timer and can run in the same step.
bool TMarn_ItemNpc::AnimateCastle() {
  if (vr_NowTime - FFrameTick <= kLeisureCastleStepMs) return false;
  if (FEffect) {
    FFrame = static_cast<uint16_t>(FFrame + 1);
    FFrameCount2 = static_cast<uint8_t>(FFrameCount2 + 1);
    if (FFrame >= kLeisureCastleEffectFrames) FFrame = 0;
    if (FFrameCount2 >= kLeisureCastleEffectEnd) {
      FEffect = 0;
      FFrame = 0;
      FFrameCount = 15;
      FFrameCount2 = 0;
      return true;
    }
    // The effect's frames lie one below the other, each 150 by 150.
    FFrameRect = TRect{0, 150 * FFrame, 150, 150 * FFrame + 150};
    FFrameTick = vr_NowTime;
  }
  // The number climbs one pixel per step. At 41 steps, a little over three seconds, both fields
  // return to 0 and the overlay stops drawing it.
  if (FNumber != 0 && FRise < 255) {
    FRise = static_cast<uint8_t>(FRise + 1);
    if (FRise > kLeisureRiseTop) {
      FRise = 0;
      FNumber = 0;
    }
    FFrameTick = vr_NowTime;
  }
  return false;
}

void TMarn_ItemNpc::DrawCastle(int32_t VX, int32_t VY) {
  LeisureHitDraw(this, vr_ItemNpcManager->Picture(StripName()), FLeft - VX, FTop - VY, nullptr);
}

void TMarn_ItemNpc::DrawCastleOverlay(int32_t VX, int32_t VY) const {
  const int32_t x = FLeft - VX, y = FTop - VY;
  if (FNumber != 0 && vr_Chinese) {
    const int32_t ty = y + 70 - FRise;
    const std::string n = std::to_string(FNumber);
    // Gains of 20 and more use the larger type. A loss gets no sign added, since its text already
    // begins with a minus.
    if (FNumber >= 20)
      vr_Chinese->DrawText24(x + 57, ty, 0, 0x07FF, 0, 200, 20, "+" + n, BackBuffer, true);
    else if (FNumber >= 1)
      vr_Chinese->DrawText16(x + 57, ty, 0, 0x07E0, 0, 200, 20, "+" + n, BackBuffer, true);
    else
      vr_Chinese->DrawText16(x + 57, ty, 0, 0xF800, 0, 200, 20, n, BackBuffer, true);
  }
  if (!FEffect || !vr_ItemNpcManager) return;
  for (const char* name : {"012", "374", "014"})
    if (const Tvr_Mem8bit* pic = vr_ItemNpcManager->Picture(name)) DrawAdditive(*pic, x + 80, FFrameRect, y + 40);
}

void TMarn_ItemNpc::ClickCastle() {
  if (!vr_Cursor || vr_Cursor->Kind != kLeisureSandCursor) return;
  // Slot 255 means the sand did not come from the belt. Otherwise the slot is emptied right away,
  // before the command is sent.
  if (vr_Cursor->BeltSlot != 255 && vr_Role1) vr_Role1->ClearBeltSlot(vr_Cursor->BeltSlot);
  LeisureSendActivity(91, Tvr_MsgSender::PackDWord(FId));
}

// -- The grill request ----------------------------------------------------------------------

bool TMarn_ItemNpcManager::IsGrillable(uint16_t ItemId) {
  return (ItemId >= 44051 && ItemId <= 44067) || (ItemId >= 44252 && ItemId <= 44269) || ItemId == 44212 ||
         ItemId == 44270 || ItemId == 44354 || ItemId == 44355;
}

void TMarn_ItemNpcManager::SendGrillItem(int32_t CampfireId, uint16_t ItemId, uint16_t Value, uint8_t Byte) {
  if (!IsGrillable(ItemId)) {
    LeisureNotice(GBK("此物品不能烤"));
    return;
  }
  // The payload is nine bytes in fixed order: campfire id (4), item id (2), Value (2) and Byte
  // (1).
  LeisureSendActivity(20, Tvr_MsgSender::PackDWord(CampfireId) + Tvr_MsgSender::PackWord(ItemId) +
                       Tvr_MsgSender::PackWord(Value) + std::string(1, static_cast<char>(Byte)));
}
