// A row of an open sub-list: the art to arm, an inner-force action (the
// inner-force art's mask decides which rows it offers) or an order for the
// own mercenary.
#include <algorithm>
#include <cstdint>

#include "battle/engine/qm_fight.h"
#include "data/kf_manager.h"
#include "platform/code_page.h"
#include "ui/note_form.h"
#include "world/own/role.h"

namespace {

constexpr uint8_t kSubInnerForce = 17;
constexpr uint8_t kSubMercenary = 21;
constexpr uint8_t kSubMercenaryModes = 8;  // rows 1..8: AI modes 0..7
constexpr uint8_t kSubPlayerControl = 9;
constexpr uint8_t kSubInnerAttackRow = 4;
constexpr int32_t kSubInnerAttackForce = 250;

void SubNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// The rows that act with the inner force on a fighter; sealed acupoints
// forbid them.
bool SubNeedsOpenAcupoints(uint8_t Row) {
  // Row 2 is left out, so sealed acupoints do not block it.
  return Row == 1 || (Row >= 3 && Row <= 6);
}

}  // namespace

// The mask is the low byte of the art's BattleWord: 0x1234 yields 0x34. An art number from 9999
// up, a missing manager or an index outside the table yields 0.
uint8_t InnerForceActionMask(int32_t Art) {
  if (Art >= 9999 || !vr_KFManager) return 0;
  const int32_t i = vr_KFManager->IndexOfSkill(Art);
  if (i < 0 || static_cast<size_t>(i) >= KFAttrTable.size()) return 0;
  return static_cast<uint8_t>(static_cast<uint16_t>(KFAttrTable[static_cast<size_t>(i)].BattleWord) & 0xFF);
}

// Changes the first present NPC owned by the player and stops there. The fighter holds its own
// Profile beside the NpcProfiles table, so the rebuilt entry has to be copied back after
// SetNpcAiProfile.
void TQM_Fight::SetOwnMercenaryMode(uint8_t Mode) {
  const int32_t ownId = PlayerTable[0].ManId;
  for (int32_t i = 0; i < NpcCount && i < kTableSize; ++i) {
    Human& h = NpcTable[static_cast<size_t>(i)];
    if (h.Present == 0 || h.OwnerId != ownId) continue;
    h.AiMode = Mode;
    SetNpcAiProfile(i);
    h.Profile = NpcProfiles[static_cast<size_t>(i)];
    return;
  }
}

// Refusals come in two strengths: a forbidden command resets the command state, while a failed
// inner-force check just returns and leaves the sub-list open. Accepted rows go on to the common
// end, which arms the art of the entry.
void TQM_Fight::ChooseSubEntry() {
  Human& own = PlayerTable[0];
  Command.SelectedSubEntry = Command.PointedSubEntry;
  if (!CheckCommandAllowed()) {
    CancelContinuousAction();
    Command.CommandBarLevel = 0;
    // Asks for an automatic action in place of the refused choice, except in view mode 6.
    if (ViewMode != 6) AutoActWanted = 1;
    Command.CommandMode = 0;
    Command.RepeatPending = 0;
    return;
  }
  const uint8_t cmd = Command.CommandMode;
  // Guards the CommandBar index below.
  if (cmd >= kCommandEntries) return;
  const TableStructure& entry = CommandBar[cmd];
  const uint8_t row = Command.SelectedSubEntry;

  if (cmd == kSubMercenary) {
    // A row past the filled entries counts as backing out: the view returns to the player and
    // targeting is cancelled.
    if (row >= entry.SkillCount) {
      CenterView(own.DrawX, own.DrawY);
      CancelTargeting();
      return;
    }
    if (row >= 1 && row <= kSubMercenaryModes) {
      // Row 1 stands for mode 0 and row 8 for mode 7. The mode goes both to the role and to the
      // NPC already fighting, so the two agree.
      if (vr_Role1 && vr_Role1->FCurMercenary != 0) {
        vr_Role1->SetCurMercenaryMode(static_cast<uint8_t>(row - 1));
        SetOwnMercenaryMode(static_cast<uint8_t>(row - 1));
      }
    } else if (row == kSubPlayerControl) {
      NpcCtrl->PlayerControl = 1;
      for (int32_t i = 0; i < NpcCount && i < kTableSize; ++i) {
        Human& h = NpcTable[static_cast<size_t>(i)];
        if (h.Present == 0 || h.OwnerId != own.ManId) continue;
        h.NoAi = 1;
        // Stores the NPC's table index, not its id.
        NpcCtrl->ControlledNpc = static_cast<uint8_t>(i);
        break;
      }
    }
    EndOwnTurn(true);
  } else if (cmd == kSubInnerForce) {
    if (row >= entry.SkillCount) {
      CenterView(own.DrawX, own.DrawY);
      CancelTargeting();
      return;
    }
    // Entry 1 holds the inner-force art for every row of this list; the row selects the action,
    // not the art. The same entry is armed at the end.
    if (!ActionAllowedByMask(row, InnerForceActionMask(entry.Skills[1].ArtId))) return;
    if (row == kSubInnerAttackRow && (!vr_Role1 || vr_Role1->FMaxInnerForce < kSubInnerAttackForce)) {
      SubNotice(GBK("最大内力须大于250"));
      return;
    }
    if (own.StatusCounters[6] != 0 && SubNeedsOpenAcupoints(row)) {
      SubNotice(GBK("封穴状态下无法使用"));
      return;
    }
  }

  Command.CommandBarShown = 0;
  // For the other commands the row is capped at the last entry: with 10 entries, row 12 becomes 9.
  const size_t sub = cmd == kSubInnerForce ? 1 : std::min<size_t>(row, entry.Skills.size() - 1);
  ArmOwnArt(entry.Skills[sub].ArtId, false);
  CenterView(own.DrawX, own.DrawY);
  UpdateMarkFlags();
}
