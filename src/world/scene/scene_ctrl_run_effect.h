#pragma once
// What the branches of the scene trigger runner share: the own man's checks
// and the notices. Used by the runner's own files only.
#include <cstdint>
#include <string>

#include "ui/note_form.h"
#include "world/people/group.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/merchant_code.h"

class Tvr_SceneCtrl;

namespace scene_triggers {

inline Tvr_Man* OwnMan() {
  return vr_Mans ? vr_Mans->MyRole : nullptr;
}
inline int32_t OwnId() {
  const Tvr_Man* m = OwnMan();
  return m ? m->FId : 0;
}
// Own man ids 71..400 are allowed only a few triggers.
inline bool InRestrictedIdRange() {
  const int32_t id = OwnId();
  return id >= 71 && id <= 400;
}
// Figure codes 11..18 and 138..145 are the merchant figures.
inline bool HasMerchantFigure() {
  const Tvr_Man* m = OwnMan();
  const uint8_t code = m ? m->GetFigureCode() : 0;
  return IsMerchantCode(code);
}
// In a team: the own man travels in a group. A former member of a disbanded
// group keeps its id but no group, and is in none.
inline bool InTeam() {
  const Tvr_Man* m = OwnMan();
  return m && m->FGroup != nullptr;
}
// The group's leader: the flag his group sets on him while it lives.
inline bool IsTeamLeader() {
  const Tvr_Man* m = OwnMan();
  return InTeam() && m->FGroupLeader != 0;
}
// The own man travels in a group that has members: a leader still alone,
// or a man whose group is gone (his group id stays), is in none.
inline bool InGroupWithMembers() {
  const Tvr_Man* m = OwnMan();
  return m && m->FGroup && m->FGroup->FCount > 0;
}
inline bool IsTeamMember() {
  return InTeam() && !IsTeamLeader();
}
inline void Notice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}
// A notice that the message log does not already show.
inline void NoticeUnlessShown(const std::string& Text) {
  if (!vr_NoteForm) return;
  for (const Tvr_NoteForm::Notice& n : vr_NoteForm->FNotices)
    if (n.Text == Text) return;
  vr_NoteForm->ShowNotice(Text, 0);
}

// The teacher's window (effect kind 15) and the stage mini-games (kinds 18 and
// 26); each drops the head effect or leaves it waiting.
void RunTeacher(Tvr_SceneCtrl& Scene);
void RunStageGame(Tvr_SceneCtrl& Scene);
// The game a stage-game trigger of number N (and effect kind Kind) starts; -1
// when none, after its requirement notice where the own character falls short.
int32_t StageGameOf(uint16_t N, uint8_t Kind);

}  // namespace scene_triggers
