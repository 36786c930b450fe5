// Issuing the own fighter's armed action or move on the selected cell.
#include <cmath>
#include <cstdlib>
#include <string>

#include "battle/client/battle_request.h"
#include "battle/engine/battle_kind_sets.h"
#include "battle/engine/battle_own_man.h"
#include "battle/engine/command_codes.h"
#include "battle/engine/qm_fight.h"
#include "features/events/arena/arena_receiver.h"
#include "features/events/arena/warkind_19_form.h"
#include "net/commute.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "platform/host.h"
#include "ui/cursor.h"
#include "ui/note_form.h"
#include "world/own/role.h"
#include "world/people/man_manager.h"

namespace {

// OwnMoveStyle compares the art in slot 7 with this id: an exact match gives style 2, anything
// else style 1.
constexpr uint16_t kIssueLightBodyLeapArt = 1005;
constexpr size_t kIssueLightBodySlot = 7;

bool IssueInRange(int32_t Value, int32_t Lo, int32_t Hi) {
  return Value >= Lo && Value <= Hi;
}

void IssueRaw(const std::string& Request) {
  if (vr_Commute) vr_Commute->QueueMessage(Request);
}

// The kind-19 window watches the own man.
bool IssueHudSelectsOwn(const Tsivo_Warkind_19_Form& Hud) {
  // The test against 0 comes first, so an unset watched player cannot match a slot lookup that
  // also yields 0.
  return Hud.FWatchedPlayer != 0 && arena_msg::SlotOfPlayer(BattleOwnManId()) == Hud.FWatchedPlayer;
}

// The clicks the scripted maps of battle kinds 19 and 26 do not accept; a
// kind-26 goal line sends its scenario action instead.
bool IssueClickBlocked(uint8_t Kind, int32_t Row, int32_t Col, int32_t OwnRow) {
  // A true result makes IssueActionAtCell drop the click before its action half or its walk half
  // sees it. The goal lines return true as well: a click on row 81, column 40 of map 17334 sends
  // the request and starts no walk.
  const int32_t map = BattleOwnManMap();
  if (Kind == 19) {
    if (map == 17128 && Row == 27 && IssueInRange(Col, 59, 63)) return true;
    if (map == 17129 && Row == 88 && IssueInRange(Col, 54, 58)) return true;
    // This zone is closed from one side. A fighter on row 97 cannot click row 98, while one
    // already on row 98 can.
    if (map == 17339 && Row >= 98 && OwnRow < 98) return true;
  } else if (Kind == 26) {
    // Two raw bytes, not text. The cast is needed because 152 does not fit a signed char and
    // braces reject a narrowing value.
    const std::string goal{49, static_cast<char>(152)};
    if (map == 17334) {
      if (Row == 81 && IssueInRange(Col, 36, 86)) {
        IssueRaw(goal);
        return true;
      }
      if ((Row == 80 || Row == 79) && IssueInRange(Col, 36, 87)) return true;
    } else if (map == 17336) {
      if (Row == 20 && IssueInRange(Col, 38, 69)) {
        IssueRaw(goal);
        return true;
      }
      if (Row == 22 && IssueInRange(Col, 36, 71)) return true;
      if (Row == 21 && IssueInRange(Col, 37, 70)) return true;
    }
  }
  return false;
}

// Low byte first: 58027 is 0xE2AB and becomes the bytes AB, E2.
std::string IssueWord(uint16_t Value) {
  return {static_cast<char>(Value & 0xFF), static_cast<char>(Value >> 8)};
}

}  // namespace

// Works in two halves on the hovered cell: an action goes out when the cell carries ReachMark2,
// then a walk is requested when it carries ReachMark1. The refusals at the top end both halves.
void TQM_Fight::IssueActionAtCell() {
  const uint8_t r = HoverRow, c = HoverCol;
  Human& own = PlayerTable[0];
  // With continuous action on, the call goes ahead without a new click.
  if (!((ClickPending != 0 && ClickButton == 0) || ContinuousOn != 0)) return;
  if (own.StatusCounters[10] != 0) return;
  if (BattleKind == 5 && IssueInRange(MapId, 9606, 9613) && IsKeepCell(r, c)) return;
  if (IssueClickBlocked(BattleKind, r, c, own.Row)) return;
  BattleCellRecord& cell = CellRecord(r, c);
  if (own.PendingAction == 0) {
    NoteSafeZoneAttack(r);
    const bool firearm = own.ManId == BattleOwnManId() && own.WeaponId >= 14901 && own.WeaponId <= 14911 &&
                         own.ManId < 100000000 && own.FirearmState && Command.CommandMode == 3;
    if (firearm) {
      // FRunning is raised by ArmSpecialAttack. While it is 0 the action marks are wiped over the
      // whole grid and nothing is issued, so no stale target stays selectable. GridMax is
      // inclusive and kGridSide exclusive, hence the two loop bounds.
      if (own.FirearmState->FRunning == 0) {
        for (int32_t i = 0; i <= GridMax && i < kGridSide; ++i)
          for (int32_t j = 0; j <= GridMax && j < kGridSide; ++j) {
            BattleCellRecord& rec = CellRecord(i, j);
            rec.ReachMark2 = rec.ReachMark3 = 0;
          }
        own.FirearmAiming = 0;
        return;
      }
      own.FirearmAiming = 1;
      PrepareActionReach(0, 0, 0);
      MarkReach(2, 0);
      MarkReach(5, 0);
      // Both differences must be 1, so this adds the diagonal neighbours: from (10, 10) the cell
      // (11, 11) passes and (10, 11) does not.
      if (std::abs(r - own.Row) == 1 && std::abs(c - own.Col) == 1) cell.ReachMark2 = cell.ReachMark3 = 1;
    }
    const bool wall = BattleKind == 15 && Command.CommandMode == 2 && IssueInRange(r, 30, 32) && IssueInRange(c, 63, 64);
    // AimAtObjectAt stands last in the chain, so it is not called for a wall cell or one away from
    // the own fighter.
    const bool siegeObject =
        BattleKind == 15 && Command.CommandMode == 2 && !wall && IsNextToOwn(r, c) && AimAtObjectAt(r, c);
    // The aim at the object's anchor outlives the cell taken below.
    const uint8_t anchorRow = own.ActionRow, anchorCol = own.ActionCol;
    if (wall) {
      own.ActionRow = 32;
      own.ActionCol = 64;
    }
    // The mark is set by hand so that the cell passes the ReachMark2 test below even if the drawn
    // reach left it out.
    if (wall || siegeObject) {
      own.ActionId = 800901;
      cell.ReachMark2 = 1;
    }
    if (cell.ReachMark2 != 0) {
      // A refused target leaves the whole function, so the same click does not turn into a walk.
      if (BattleKind == 19 && vr_Warkind19Form && vr_Warkind19Form->FOrderMode == Tsivo_Warkind_19_Form::OrderSkill &&
          IssueHudSelectsOwn(*vr_Warkind19Form) && !CheckWarSkillTarget(r, c))
        return;
      // The first action issued after arming is the one to repeat, so its command path and cell
      // are stored. At level 2 with mode 17 and sub-entry 3, path entries 1 and 2 become 17 and 3.
      if (own.FirearmAiming == 0 && ContinuousArmed == 1 && ContinuousOn == 0) {
        ContinuousArmed = 0;
        ContinuousLevel = Command.CommandBarLevel;
        for (int32_t i = 1; i <= ContinuousLevel && i <= 2; ++i)
          ContinuousPath[static_cast<size_t>(i)] = i == 1 ? Command.CommandMode : Command.SelectedSubEntry;
        ContinuousOn = 1;
        ContinuousRow = r;
        ContinuousCol = c;
        if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("连续动作开启"), 0);
      }
      const uint8_t mode = Command.CommandMode;
      // Mode 27 is issued as 3, and mode 17 as its sub-entry plus 170, so sub-entry 4 gives 174.
      // Sums above 255 would wrap in the byte.
      own.PendingAction = mode == 27 ? 3 : mode == 17 ? static_cast<uint8_t>(Command.SelectedSubEntry + 170) : mode;
      ActionStartTime = platform::NowDateTime();
      ActionStartCounter = 0;
      own.TargetRow = own.AimRow = own.ActionRow = r;
      own.TargetCol = own.AimCol = own.ActionCol = c;
      // The plain attack runs at once, the others are prepared; an art
      // starts from the own cell.
      if (mode == 2 || CarriesActionReach(mode)) {
        own.ActionArmed = mode == 2 ? 2 : 1;
        own.CommandCode = 0;
      }
      if (mode == 3 || mode == 27) {
        own.ActionRow = own.Row;
        own.ActionCol = own.Col;
      }
      // The clicked cell has just overwritten ActionRow and ActionCol, so the real aim is put
      // back. TargetRow and AimRow keep the clicked cell.
      if (wall) {
        own.ActionRow = 32;
        own.ActionCol = 64;
      } else if (siegeObject) {
        own.ActionRow = anchorRow;
        own.ActionCol = anchorCol;
      }
      EndOwnTurn(true);
      const BattleCellRecord& from = CellRecord(own.Row, own.Col);
      own.Facing = FacingBetween(cell.ScreenX, cell.ScreenY, from.ScreenX, from.ScreenY, own.Facing);
      own.LastItemUsed = own.ArmedItem;
      const uint16_t item = own.ArmedItem;
      const uint8_t beltSlot = vr_Cursor ? vr_Cursor->BeltSlot : 255;
      const bool beltChosen = beltSlot < Tvr_Role::kBeltSlots;
      if (item >= 58027 && item <= 58030) {
        // The act of these items shows no effect of its own.
        SkipOwnEffect = 1;
        if (beltChosen && vr_Role1) {
          int32_t bag = 0, index = 0;
          if (vr_Role1->FindBagItem(item, own.ArmedItemValue, own.ArmedItemByte, bag, index))
            vr_Role1->ClearBeltSlot(beltSlot);
          else
            vr_Role1->ClearBeltSlotRecord(beltSlot);
        }
        // The payload is five bytes: item word, value word and the item byte. This branch sends no
        // request 215.
        if (vr_MsgSender)
          vr_MsgSender->SendAutoAction(45, IssueWord(item) + IssueWord(own.ArmedItemValue) +
                                               std::string(1, static_cast<char>(own.ArmedItemByte)),
                                       own.TargetRow, own.TargetCol);
      } else if (item == 58031 || item == 58179) {
        SendBattleRequest(215, 0, 0);
        if (beltChosen && vr_Role1) vr_Role1->ClearBeltSlot(beltSlot);
        if (vr_Role1) vr_Role1->RemoveBagItem(item, own.ArmedItemValue, own.ArmedItemByte, 200);
        AdvanceActionFrames(true);
      } else {
        SendBattleRequest(215, 0, 0);
        AdvanceActionFrames(true);
      }
      if (BattleKindAmong(BattleKind, {11, 13, 15}) || (BattleKind == 12 && IssueInRange(MapId, 9601, 9603)))
        OwnReportHeld = 0;
      // Cleared only here because the requests and bag calls above still read these fields.
      // LastItemUsed keeps the id.
      own.ArmedItem = 0;
      own.ArmedItemIndex = 0;
      own.ArmedItemValue = 0;
      own.ArmedItemByte = 0;
      own.ArmedItemKind = 0;
      own.ArmedCount = 0;
    }
  }
  if (cell.ReachMark1 == 0 || (BattleKind == 19 && IsArenaNoClickCell(r, c))) return;
  // The bounds are tested before CellMarkAt is asked about the cell.
  if (BattleKind == 15 && vr_Role1 && r < Tvr_Role::kCellMarkSide && c < Tvr_Role::kCellMarkSide &&
      vr_Role1->CellMarkAt(r, c).A != 0)
    return;
  // The arena moves the hero only under the move order.
  if (BattleKind == 19 && vr_Warkind19Form && vr_Warkind19Form->FOrderMode != Tsivo_Warkind_19_Form::OrderMove) return;
  if (r == own.Row && c == own.Col) return;
  RequestOwnMove(r, c);
}

void TQM_Fight::RequestOwnMove(uint8_t Row, uint8_t Col) {
  BlinkPhase = 1;
  PrepareOwnMove(Row, Col, OwnMoveStyle());
  SendBattleRequest(211, Row, Col);
}

// Style 0 is a plain walk. Mode 18 or a flight already under way gives 1, or 2 with the leap art;
// without a role the art reads as 0 and the style is 1.
uint8_t TQM_Fight::OwnMoveStyle() const {
  if (Command.CommandMode != 18 && PlayerTable[0].FlightMode == 0) return 0;
  const uint16_t art = vr_Role1 ? vr_Role1->FArtSlots[kIssueLightBodySlot] : 0;
  return art == kIssueLightBodyLeapArt ? 2 : 1;
}

void TQM_Fight::PrepareOwnMove(uint8_t Row, uint8_t Col, uint8_t Style) {
  Human& own = PlayerTable[0];
  if (Row >= kGridSide || Col >= kGridSide) return;
  NoteZoneOnMove(Row, Col);
  // Traced from the destination back to the own cell: entry 0 is where the
  // walk (or the leap, from entry 0 at once) ends.
  PlanMoveStep(0, Row, Col, own.Row, own.Col, 1, 0);
  const BattleCellRecord& to = CellRecord(Row, Col);
  // Map coordinates become view coordinates for the sprite's corner: ScreenX 1000 with ViewX 400
  // gives 519.
  own.DestDrawX = to.ScreenX - ViewX - 81;
  own.DestDrawY = to.ScreenY - ViewY - 91;
  own.FlightMode = Style;
  if (Style == 1 || Style == 2) {
    // Entry 0 of the plan is the destination, so a flight heads straight for it. The span is the
    // rounded straight distance: offsets of 30 and 40 give 50.
    own.PathIndex = 0;
    own.FlightSpan = static_cast<int32_t>(std::nearbyint(std::hypot(
        static_cast<double>(own.DestDrawX - own.StandDrawX), static_cast<double>(own.DestDrawY - own.StandDrawY))));
  }
  ReleaseOwnFormation();
  // A standing command, such as the rest of code 9, ends when the fighter moves.
  own.CommandCode = 0;
  EndOwnTurn(true);
  own.PendingAction = 1;
  StartOwnMove(Row, Col);
}
