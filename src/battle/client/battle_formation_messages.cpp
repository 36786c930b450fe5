// Formations: the special formations of the own camp joined, left and
// completed (226), the formations the players set up (236), the answer the
// server asks for (237) and the players' formation skills and arts (238).
#include <algorithm>
#include <string>

#include "battle/client/battle_message_handlers.h"
#include "battle/client/battle_receiver.h"
#include "battle/client/battle_request.h"
#include "battle/client/my_image.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/note_form.h"

namespace battle_formation_detail {

constexpr int32_t kNpcIdBase = 100'000'000;
constexpr size_t kMembershipRecordBytes = 7;
constexpr size_t kSetUpRecordBytes = 8;
constexpr size_t kSkillRecordBytes = 14;
// A special formation's id is (kind + 4126) x 100 + 1 for kinds 1..4.
constexpr int32_t kSpecialFormationBase = 4126;
constexpr uint8_t kFormationComplete = 9;
constexpr uint16_t kRenamedArt = 3800, kRenamedArtAs = 2307;

void Notice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// The fighter of a membership record: the first of the first Capacity
// player entries with the id in the own camp, present or not.
int32_t FindCampMember(const TQM_Fight& F, int32_t Id) {
  if (Id >= kNpcIdBase) return -1;
  const int32_t count = std::min<int32_t>(F.MergedCount, TQM_Fight::kTableSize);
  const uint8_t ownCamp = F.PlayerTable[0].Camp;
  for (int32_t i = 0; i < count; ++i) {
    const Human& h = F.PlayerTable[static_cast<size_t>(i)];
    if (h.ManId == Id && h.Camp == ownCamp) return i;
  }
  return -1;
}

// The overlay's pictures of the own special formation (complete: picture 3,
// left: picture 4) run their frames once and rest on the last; each new
// completion or leave plays its picture from the first frame again, or it
// would show the resting frame only (a leave's picture then ends at once).
void RestartFormationPicture(size_t Picture) {
  if (QM && QM->FPicTwelve[Picture - 1]) QM->FPicTwelve[Picture - 1]->FFrame = 0;
}

void LeaveSpecialFormation(TQM_Fight& F, Human& H, int32_t K) {
  if (K == 0) {
    Notice(GBK("取消布阵"));
    H.CancelledFormation = vd::Narrow<uint8_t>(H.SpecialFormation / 100 - kSpecialFormationBase);
    RestartFormationPicture(4);
  }
  F.ClearSpecialFormation(K);
  H.FormationReady = H.FormationSlot = H.FormationValue = 0;
}

void JoinSpecialFormation(TQM_Fight& F, Human& H, int32_t K, uint8_t Kind) {
  if (H.SpecialFormation == 0) H.SpecialFormation = (Kind + kSpecialFormationBase) * 100 + 1;
  // A formation standing complete is not counted again.
  if (H.FormationReady == 0) F.AddSpecialFormation(K, Kind);
}

}  // namespace battle_formation_detail

void HandleBattleFormationMembership(TQM_Fight& Fight, const std::string& Payload) {
  using namespace battle_formation_detail;
  for (size_t at = 0; at < Payload.size(); at += kMembershipRecordBytes) {
    const int32_t k = FindCampMember(Fight, PayloadInt32At(Payload, at));
    if (k < 0) continue;
    Human& h = Fight.PlayerTable[static_cast<size_t>(k)];
    const uint8_t action = PayloadByteAt(Payload, at + 4);
    if (action == 0)
      LeaveSpecialFormation(Fight, h, k);
    else if (action <= 4)
      JoinSpecialFormation(Fight, h, k, action);
    const uint8_t slot = PayloadByteAt(Payload, at + 5);
    if (slot == kFormationComplete && k == 0 && h.FormationReady == 0) RestartFormationPicture(3);
    h.FormationReady = slot == kFormationComplete ? 1 : 0;
    if (slot == kFormationComplete && k == 0) Notice(GBK("阵型成立"));
    h.FormationSlot = slot;
    h.FormationValue = PayloadByteAt(Payload, at + 6);
  }
}

void HandleBattleFormationsSetUp(TQM_Fight& Fight, const std::string& Payload) {
  using namespace battle_formation_detail;
  const size_t records = Payload.size() / kSetUpRecordBytes;
  for (size_t j = 0; j < records; ++j) {
    const int32_t i = FindListedPlayer(Fight, PayloadInt32At(Payload, kSetUpRecordBytes * j));
    if (i < 0) continue;
    Human& h = Fight.PlayerTable[static_cast<size_t>(i)];
    const int32_t laid = PayloadInt32At(Payload, kSetUpRecordBytes * j + 4);
    // A formation is laid around the player's cell.
    if (laid != 0) CheckCellOnGrid(Fight, h.Row, h.Col);
    h.LaidFormation = laid;
    if (laid == 0)
      DissolveFormation(i);
    else
      Fight.LayFormation(i);
  }
  Fight.FightersMoved = 1;
}

void HandleBattleFormationAnswer(TQM_Fight& /*Fight*/, const std::string& /*Payload*/) {
  SendBattleRequest(237, 0, 0);
}

void HandleBattleFormationSkills(TQM_Fight& Fight, const std::string& Payload) {
  using namespace battle_formation_detail;
  const size_t records = Payload.size() / kSkillRecordBytes;
  for (size_t j = 0; j < records; ++j) {
    const size_t at = kSkillRecordBytes * j;
    const int32_t i = FindListedPlayer(Fight, PayloadInt32At(Payload, at));
    if (i < 0) continue;
    Human& h = Fight.PlayerTable[static_cast<size_t>(i)];
    h.FormationSlotArts[0] = 0;
    h.FormationSlotArts[2] = PayloadWordAt(Payload, at + 4);
    h.FormationSlotArts[3] = PayloadWordAt(Payload, at + 6);
    h.FormationSlotArts[4] = PayloadWordAt(Payload, at + 8);
    const uint16_t fourth = PayloadWordAt(Payload, at + 10);
    h.FormationSlotArts[11] = fourth == kRenamedArt ? kRenamedArtAs : fourth;
    h.MemberFormation = PayloadWordAt(Payload, at + 12) * 100 + 1;
    if (i == 0 && h.LaidFormation != 0 && h.LaidFormation != h.MemberFormation) {
      h.LaidFormation = 0;
      SendBattleRequest(236, 0, 0);
    }
  }
  Fight.FightersMoved = 1;
}
