// Small rules of the own character that conditions, windows and handlers ask:
// counts over the Q-pets, apprentices and life skills, the pet skill points,
// the craft-skill deletion, the release of the record's timers and the two
// horse-race overlays.
#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "app/stage_ctrl.h"
#include "base/file_log.h"
#include "base/message_sink.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "resources/mainrole.h"
#include "resources/mem8bit.h"
#include "resources/mrg_file.h"
#include "resources/plain_pic.h"
#include "ui/now_time.h"
#include "world/own/role.h"

namespace role_rules_detail {

// The racers' places at the start line.
constexpr int32_t kStartLineX = 7104;
// One lane per racer, 48 apart. DrawStartLineRacers uses the index of a racer in FRacers as the
// index here, so this table must be at least as long as FRacers.
constexpr std::array<int32_t, 7> kStartLineY = {2208, 2256, 2304, 2352, 2400, 2448, 2496};
// Only ids above this base are drawn at the start line, and the base is taken off first: id
// 100000007 is passed on as 7.
constexpr int32_t kRacerBase = 100000000;

}  // namespace role_rules_detail

// -- Counts and conditions ----------------------------------------------------------------

uint16_t CountApprentices(const Tvr_Role& Role) {
  uint16_t n = 0;
  for (int32_t a : Role.FApprentices) n = static_cast<uint16_t>(n + (a != 0 ? 1 : 0));
  return n;
}

bool HasAnyQPet(const Tvr_Role& Role) {
  return CountQPets(Role) > 0;
}

// A slot is free only when Taken is 0, while CountQPets counts only slots whose Taken is 1. A slot
// with another value would be neither free nor counted.
bool QPetSlotsFull(const Tvr_Role& Role) {
  for (const QPetEntry& p : Role.FQPets)
    if (p.Taken == 0) return false;
  return true;
}

int32_t CountQPets(const Tvr_Role& Role) {
  int32_t n = 0;
  for (const QPetEntry& p : Role.FQPets) n += p.Taken == 1 ? 1 : 0;
  return n;
}

int32_t CountQPetsOfKind(const Tvr_Role& Role, int32_t Kind) {
  int32_t n = 0;
  for (const QPetEntry& p : Role.FQPets) n += p.Taken == 1 && p.Kind == Kind ? 1 : 0;
  return n;
}

// Without a current pet the answer is 0, so callers cannot tell that case from a pet whose Kind is
// 0.
int32_t CurrentQPetKind(const Tvr_Role& Role) {
  const QPetEntry* p = Role.CurQPet();
  return p ? p->Kind : 0;
}

// ValueKind picks the value of the current pet and Mode the comparison with Value. Without a
// current pet, or with an unknown ValueKind or Mode, the answer is false, even for the "not equal"
// mode 4.
bool QPetMeetsCondition(const Tvr_Role& Role, int32_t ValueKind, int32_t Mode, int64_t Value) {
  const QPetEntry* p = Role.CurQPet();
  if (!p) return false;
  int64_t v = 0;
  switch (ValueKind) {
    case 1:
      v = p->Tameness;
      break;
    case 2:
      v = p->Growth;
      break;
    case 3:
      v = p->Satiety;
      break;
    case 4:
      v = p->Fatigue;
      break;
    case 5:
      v = p->Learning;
      break;
    case 6:
      v = p->Strength;
      break;
    case 7:
      v = p->Stamina;
      break;
    case 8:
      v = p->Speed;
      break;
    case 9:
      v = p->State;
      // The state is a code, not an amount: every comparison but "not equal"
      // asks for that state.
      if (Mode >= 1 && Mode <= 3) return v == Value;
      // Only mode 4 still has a use for the common comparison below. With State 2 and Value 1,
      // mode 1 has already answered false, although 2 >= 1.
      break;
    case 10:
      v = p->GrowthPoints;
      break;
    case 11:
      v = p->Health;
      break;
    default:
      return false;
  }
  switch (Mode) {
    case 1:
      return v >= Value;
    case 2:
      return v < Value;
    case 3:
      return v == Value;
    case 4:
      return v != Value;
    default:
      return false;
  }
}

bool QPetHasItems(const Tvr_Role&) {
  // The store belongs to the stage controller, not to the role passed in, so without a controller
  // there are no items to report.
  if (!vr_StageCtrl) return false;
  for (const auto& page : vr_StageCtrl->FQPetStore)
    for (const Rqe_ItemType& e : page)
      if (e.ItemId != 0) return true;
  return false;
}

int32_t LifeSkillTotal(const Tvr_Role& Role) {
  int32_t total = 0;
  for (const Tvr_Role::TWorkLevel& s : Role.FWorkSkillsA) total += s.Level;
  return total;
}

int32_t PetSkillLevelOfPoints(const Tvr_Role&, int64_t Points) {
  return QPetSkillLevel(Points);
}

// -- Craft skills -------------------------------------------------------------------------

int32_t Tvr_Role::CountCraftSkills() const {
  int32_t n = 0;
  for (const TCraftSkill& c : FWorkSkillsB) n += c.Code != 0 ? 1 : 0;
  return n;
}

// Empties the first entry that matches both Group and Code, then closes the gaps. The notice
// appears only on a match, but the closing pass runs either way.
void Tvr_Role::DeleteCraftSkill(uint8_t Group, uint8_t Code) {
  for (TCraftSkill& c : FWorkSkillsB) {
    if (c.Group == Group && c.Code == Code) {
      c = TCraftSkill{};
      vd::RaiseNotice(GBK("删除成功"), 0);
      break;
    }
  }
  // Moves the filled entries forward in their old order: codes 5, 0, 7 become 5, 7, 7 here. As to
  // never passes from, no entry is overwritten before it has been read.
  size_t to = 0;
  for (size_t from = 0; from < FWorkSkillsB.size(); ++from) {
    if (FWorkSkillsB[from].Code == 0) continue;
    if (to != from) FWorkSkillsB[to] = FWorkSkillsB[from];
    ++to;
  }
  // The places behind the last kept entry can still hold copies of moved ones, so they are
  // emptied: 5, 7, 7 ends as 5, 7, 0.
  for (; to < FWorkSkillsB.size(); ++to) FWorkSkillsB[to] = TCraftSkill{};
}

// -- Timers -------------------------------------------------------------------------------

void FreeRoleTimers(Tvr_Role& Role) {
  // Each timer has one owner: freeing it here leaves nothing for the
  // record's own destruction to free a second time.
  Role.FStatusTimer.reset();
  Role.FTrainingPillTimer.reset();
  // The flag has to be cleared while the timer still exists, since the pointer is null after the
  // reset.
  if (Role.FInnerPillTimer) Role.FInnerPillTimer->FRunning = 0;
  Role.FInnerPillTimer.reset();
}

// -- Race markers -------------------------------------------------------------------------

void Tvr_Role::EnterAspectMap() {
  LoadAspectPictures(*this);
}

// Can be called again at each entry: pictures that already have pixels are kept and only the
// others are loaded, while the animation and the race point start over every time.
void LoadAspectPictures(Tvr_Role& Role) {
  for (int32_t n = 0; n < Tvr_Role::kAspectPictures; ++n) {
    std::unique_ptr<Tvr_Mem8bit>& pic = Role.FAspectPics[static_cast<size_t>(n)];
    if (pic && pic->Pixels) continue;
    const std::string name = "Aspect_" + std::to_string(n);
    auto archive = Tvr_MrgFile::OpenOrEmpty("pic\\Aspect.mrg");
    auto loaded = std::make_unique<Tvr_Mem8bit>();
    const int32_t index = archive->IndexOf(name);
    // A name that is not in the archive leaves a new, unloaded picture in the slot. DrawAspect
    // tests Pixels before it draws.
    if (index >= 0) {
      try {
        archive->Seek(index, 0);
        loaded->LoadFromMrg(*archive, index);
        loaded->SetKeyEnabled(1);
        loaded->SetKeyColor(0);
      } catch (const std::exception& e) {
        WriteErrorLog("race marker " + name + ": " + e.what());
        // The partly loaded picture is dropped for a new one, so a failure costs this marker only
        // and the loop and the resets below still run.
        loaded = std::make_unique<Tvr_Mem8bit>();
      }
    }
    pic = std::move(loaded);
  }
  Role.FAspectFrame4 = 0;
  Role.FAspectFrame2 = 0;
  Role.FRacePoint = 1;
  Role.FAspectStepTime = vr_NowTime;
}

void DrawAspect(Tvr_Role& Role, int32_t CameraX, int32_t CameraY) {
  using namespace role_rules_detail;
  const uint32_t now = vr_NowTime;
  // At most one frame step per call, however long the pause was. This stands before the route
  // checks, so the animation goes on while no marker is drawn.
  if (now - Role.FAspectStepTime > 100) {
    Role.FAspectFrame4 = static_cast<uint8_t>(Role.FAspectFrame4 >= 3 ? 0 : Role.FAspectFrame4 + 1);
    Role.FAspectFrame2 = static_cast<uint8_t>(Role.FAspectFrame2 >= 1 ? 0 : Role.FAspectFrame2 + 1);
    Role.FAspectStepTime = now;
  }
  // Route and point must be in range before they are used for the lookup in the route table.
  if (Role.FRaceRoute < 1 || Role.FRaceRoute > 4 || Role.FRacePoint < 1 || Role.FRacePoint > 75) return;
  // The marker stands on the route point the race requests aim at; its kind
  // (0 the finish, 1..12 a way point) is the picture, an unused point has none.
  const TRacePoint& step = Tvr_MsgSender::RaceRoutePoint(Role.FRaceRoute, Role.FRacePoint);
  // Kind is the index into FAspectPics below, so a larger value must stop here.
  if (step.Kind > 12) return;
  // Only the point itself is tested, not the size of the picture: the marker goes as soon as its
  // point leaves the 800 by 540 view.
  if (step.X < CameraX || step.X > CameraX + 800 || step.Y < CameraY || step.Y > CameraY + 540) return;
  const std::unique_ptr<Tvr_Mem8bit>& pic = Role.FAspectPics[step.Kind];
  if (!pic || !pic->Pixels || !BackBuffer.Pixels) return;
  const bool wide = step.Kind == 0;
  // The frames lie side by side in the picture. Frame 2 of a way point is the part from x 204 to
  // 306.
  const int32_t w = wide ? 162 : 102, h = wide ? 95 : 68;
  const int32_t frame = wide ? Role.FAspectFrame2 : Role.FAspectFrame4;
  BackBuffer.DrawPicRect(step.X - CameraX, step.Y - CameraY, *pic, TRect{frame * w, 0, frame * w + w, h}, 1);
}

// Draws the racers in their lanes until FRaceStart is 1, then moves them apart a step per call.
// Once the race point is past 1 nothing is drawn.
void DrawStartLineRacers(Tvr_Role& Role, int32_t CameraX, int32_t CameraY) {
  using namespace role_rules_detail;
  if (!Role.FRaceRunning || Role.FRacePoint > 1) return;
  const bool racing = Role.FRaceStart == 1;
  if (!racing) {
    for (size_t i = 0; i < Role.FRacers.size(); ++i) {
      const int32_t id = Role.FRacers[i];
      // An unfilled place is skipped without closing up, so each racer keeps the lane of its own
      // index.
      if (id <= kRacerBase || !MainRole || !BackBuffer.Pixels) continue;
      MainRole->DrawSpecialSmall(kStartLineX - CameraX, kStartLineY[i] - CameraY, nullptr, id - kRacerBase, 2, 5, 2,
                                 BackBuffer, 0, 0, 1, 1, 0, 0);
    }
    return;
  }
  if (Role.FRaceSpread > 230) return;
  for (size_t i = 0; i < Role.FRacers.size(); ++i) {
    const int32_t id = Role.FRacers[i];
    if (id <= kRacerBase || !MainRole || !BackBuffer.Pixels) continue;
    // Racers 1, 3, 5 and 7 (even indices) break to the right, the others left.
    const bool right = i % 2 == 0;
    // Both sides use the same distance: at a spread of 40 the even indices stand at 7144 and the
    // odd ones at 7064, before the camera is taken off.
    const int32_t x = kStartLineX + (right ? Role.FRaceSpread : -Role.FRaceSpread) - CameraX;
    MainRole->DrawSpecialSmall(x, kStartLineY[i] - CameraY, nullptr, id - kRacerBase, 2, right ? 6 : 2, 1, BackBuffer,
                               0, 0, 1, 1, 0, 0);
  }
  // From 0 the drawn spreads are 0, 20 and so on up to 220; the next value, 240, ends the drawing.
  // The limit of 230 also keeps the sum within a byte, at 250 or less.
  Role.FRaceSpread = static_cast<uint8_t>(Role.FRaceSpread + 20);
}
