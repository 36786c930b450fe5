/*
 * Ends the own character's timed effects when they run out and tells the player or the server.
 * CheckOwnPillTimers handles the status timer and the aura pill itself and hands each cave pill to
 * CheckCavePill with its own texts, flag, timer and use method. Clearing FRunning as an effect
 * ends keeps its notice from being repeated on the next call.
 */
#include "world/people/own_pill_timers.h"

#include <memory>
#include <string>

#include "battle/engine/k_time.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "ui/note_form.h"
#include "world/own/role.h"
#include "world/people/man.h"

namespace {

void PillTimerNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

bool TimerRunning(const std::unique_ptr<KTime>& Timer) {
  return Timer && Timer->FRunning != 0;
}

// The texts of one cave pill: the end of its automatic use, its effect run
// out, and its effect ended by leaving the caves.
struct TCavePill {
  // These are references, not copies, so the strings must outlive the struct.
  const std::string& StopAutoText;
  const std::string& RunOutText;
  const std::string& LeftCaveText;
};

TCavePill TrainingPillTexts() {
  return {GBK("停止,自动使用「练功丹」"), GBK("「练功丹」药效已过"), GBK("离开练功山洞，「练功丹」药效结束")};
}

TCavePill InnerPillTexts() {
  return {GBK("停止,自动使用「内力练功丹」"), GBK("「内力练功丹」药效已过"),
          GBK("离开练功山洞，「内力练功丹」药效结束")};
}

void CheckCavePill(Tvr_Role& Role, bool InCave, const TCavePill& Texts, uint8_t& AutoFlag,
                   std::unique_ptr<KTime>& Timer, void (Tvr_Role::*AutoUse)()) {
  if (AutoFlag != 0 && !InCave) {
    AutoFlag = 0;
    PillTimerNotice(Texts.StopAutoText);
  }
  // A pill that ran out in the previous call left FRunning at 0, so the next one is used here, one
  // call later.
  if (AutoFlag != 0 && !TimerRunning(Timer) && InCave) (Role.*AutoUse)();
  if (!TimerRunning(Timer)) return;
  // Tested before the cave, so a pill that runs out just as he leaves gives the run-out notice
  // alone and not both.
  if (Timer->RunOut()) {
    PillTimerNotice(Texts.RunOutText);
    Timer->FRunning = 0;
  } else if (!InCave) {
    PillTimerNotice(Texts.LeftCaveText);
    Timer->FRunning = 0;
  }
}

}  // namespace

bool InTrainingCave(uint16_t MapId) {
  return MapId >= 13000 && MapId <= 13185;
}

void CheckOwnPillTimers(const Tvr_Man& Drawn) {
  Tvr_Role* role = vr_Role1;
  if (!role || Drawn.FId != role->FMyId) return;
  if (TimerRunning(role->FStatusTimer) && role->FStatusTimer->RunOut()) {
    // The braces make a string of two bytes, 49 and 7; parentheses would make 49 copies of byte 7.
    if (vr_Commute) vr_Commute->QueueMessage(std::string{49, 7});
    role->FStatusTimer->FRunning = 0;
  }
  if (TimerRunning(role->FAuraPillTimer) && role->FAuraPillTimer->RunOut()) {
    PillTimerNotice(GBK("「煞气不减丹」药效已过"));
    role->FAuraPillTimer->FRunning = 0;
  }
  const bool inCave = InTrainingCave(Drawn.NowMap);
  CheckCavePill(*role, inCave, TrainingPillTexts(), role->FAutoTrainingPill, role->FTrainingPillTimer,
                &Tvr_Role::AutoUseTrainingPill);
  CheckCavePill(*role, inCave, InnerPillTexts(), role->FAutoInnerPill, role->FInnerPillTimer,
                &Tvr_Role::AutoUseTrainingPill2);
}
