// The ship messages the control panel follows: boarding and leaving men,
// crew posts, the course, putting to sea, supplies, repairs, the wind, the
// anchor, sails and rowing, gun loading and the crew walking on deck.
#include <string>

#include "app/stage_ctrl.h"
#include "base/file_log.h"
#include "battle/client/qm.h"
#include "features/sea/boat_manager.h"
#include "features/sea/ctrl_boat.h"
#include "features/sea/invit_man_get_on_ship.h"
#include "features/sea/marn_build_stock.h"
#include "features/sea/sea_geometry.h"
#include "features/sea/sea_supply.h"
#include "net/msg_sender.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "ui/button.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/ok_cancel_form.h"
#include "windows/control/control_form.h"
#include "world/own/child_manager.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"

namespace ctrl_boat_msg_detail {

void CrewNotice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

// Gives an empty name for id 0, for a player not found and before the player manager exists, so
// notices built from it still work.
std::string CrewName(int32_t Id) {
  const Tvr_Player* p = vr_PlayerManager && Id != 0 ? vr_PlayerManager->PlayerOfId(Id) : nullptr;
  return p ? p->GetName() : std::string();
}

// Null for id 0 or without a man list; callers test the result before they touch the man.
Tvr_Man* CrewMan(int32_t Id) {
  return vr_Mans && Id != 0 ? vr_Mans->ManAt(vr_Mans->IndexOfId(Id)) : nullptr;
}

// 0 until the own role exists.
int32_t CrewOwnId() {
  return vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->FId : 0;
}

// The harbour of a sea map; 0 for a sea map without one.
uint16_t PortOfSea(uint16_t SeaMap) {
  switch (SeaMap) {
    case 9801:
      return 10400;
    case 9804:
      return 66;
    case 9812:
      return 10200;
    case 9813:
      return 10100;
    case 9823:
      return 10300;
    default:
      return 0;
  }
}

// The own man leaves the sea for the port of the current sea map.
void GoToPort() {
  // Port 0 means the current map has no harbour: the scene then stays, but the manager's sea state
  // below is cleared all the same. Map 9804 leads to port 66.
  const uint16_t port = PortOfSea(vr_SceneCtrl ? vr_SceneCtrl->FMapId : 0);
  if (port != 0 && vr_SceneCtrl) vr_SceneCtrl->ChangeScene(port);
  if (vr_BoatManager) {
    vr_BoatManager->FAtSea = 0;
    vr_BoatManager->FOwnShipId = 0;
  }
}

// A post code from the server that no table holds is dropped once per kind.
bool CheckedPost(uint8_t Code) {
  // Callers skip the entry on false. The static flag is shared by all codes and lasts for the
  // whole run, so only the first bad code reaches the log.
  if (TMarn_CtrlBoat::ValidPost(Code)) return true;
  static bool logged = false;
  if (!logged) WriteErrorLog("ship panel: post code " + std::to_string(Code) + " skipped");
  logged = true;
  return false;
}

}  // namespace ctrl_boat_msg_detail

using namespace ctrl_boat_msg_detail;

// The first byte selects the case, and each case then reads its fields in wire order, so reads
// must not be reordered or moved behind a test that skips them. Nothing follows the switch; the
// cases that return do so because the panel or the ship has just been left.
void TMarn_CtrlBoat::OnShipMessage(const std::string& Payload) {
  TPayloadReader in(Payload);
  const uint8_t sub = in.Byte();
  const int32_t own = CrewOwnId();
  TMarn_BoatManager* world = vr_BoatManager;
  switch (sub) {
    case 16: {
      const int32_t id = in.Int32();
      const uint8_t answer = in.Byte();
      const std::string name = CrewName(id);
      // Only a willing man joins the invitation window's names; either answer gives a notice.
      if (answer == 1) {
        if (vr_InvitManGetOnShip) vr_InvitManGetOnShip->FNames.push_back(name);
        CrewNotice(name + GBK("愿意跟你一起遨游大海"));
      } else {
        CrewNotice(name + GBK("不愿意上你的船"));
      }
      break;
    }
    case 18: {
      const int32_t id = in.Int32();
      // At sea the crew does not grow through this message, and the own man is not entered by it.
      if ((world && world->FAtSea) || id == own) break;
      const int32_t slot = FirstFreeSlot();
      if (slot < 0) break;
      const std::string name = CrewName(id);
      FCrewIds[static_cast<size_t>(slot)] = id;
      FCrewNames[static_cast<size_t>(slot)] = name;
      FCrewPosts[static_cast<size_t>(slot)] = 0;
      if (Tvr_Man* man = CrewMan(id)) man->FBoat = ShipId();
      // The invitation list is kept for the captain only; the rest of the crew just gets the slot
      // and the notice.
      if (IsCaptain() && vr_InvitManGetOnShip) vr_InvitManGetOnShip->FNames.push_back(name);
      CrewNotice(name + GBK("已经登上船"));
      break;
    }
    case 19: {
      const int32_t id = in.Int32();
      if (Tvr_Man* man = CrewMan(id)) man->FBoat = 0;
      if (id == own) {
        GoToPort();
        // Off the deck first; closing then clears the ship links, so that
        // the ships cleared next take the one he was aboard with them.
        if (world && world->FDeckView && vr_StageCtrl) vr_StageCtrl->LeaveVehicle();
        // Past this point only locals and globals are used, none of the panel's members; keep it
        // that way when adding steps.
        Close();
        if (world) world->ClearShips();
        CrewNotice(GBK("船长请你下船"));
        return;
      }
      const int32_t slot = SlotOf(id);
      // The name is taken from the slot before the slot is cleared; the player lookup is the
      // fallback for a man who had none.
      const std::string name = slot >= 0 ? FCrewNames[static_cast<size_t>(slot)] : CrewName(id);
      if (vr_InvitManGetOnShip) vr_InvitManGetOnShip->RemoveName(name);
      // Slot 0, whose mast post counts as the captain's, is not emptied here, and a negative slot
      // means the man was not on the list.
      if (slot > 0) {
        FCrewIds[static_cast<size_t>(slot)] = 0;
        FCrewNames[static_cast<size_t>(slot)].clear();
        FCrewPosts[static_cast<size_t>(slot)] = 0;
      }
      AfterAssignment();
      CrewNotice(name + GBK("已经离开船"));
      break;
    }
    case 20: {
      const uint8_t result = in.Byte();
      if (result != 1) {
        CrewNotice(GBK("分配工作失败"));
        break;
      }
      // The message carries a whole new assignment, so the old posts go first; a man it does not
      // name ends on standby. A failed result leaves before this and keeps the old posts.
      FCrewPosts = {};
      FOwnMast = FGunDeckCode = FOwnRepair = FOwnStandby = 0;
      FCaptainMast = 0;
      const bool captain = IsCaptain();
      const bool standingOnDeck = world && world->FDeckView;
      bool leaveDeck = false;
      // An entry is a 4-byte id and a 1-byte code. With 12 bytes left, two entries are read and
      // the last 2 bytes are ignored.
      while (in.Left() >= 5) {
        const int32_t id = in.Int32();
        const uint8_t code = in.Byte();
        const int32_t slot = SlotOf(id);
        // Both fields are already read here, so skipping an unknown man or code leaves the reader
        // at the next entry.
        if (slot < 0 || !CheckedPost(code)) continue;
        FCrewPosts[static_cast<size_t>(slot)] = code;
        if (slot == 0 && code >= 1 && code <= 3) FCaptainMast = code;
        // Only the captain's own post fields are filled in this loop. Code 12 sets FGunDeckCode to
        // 12, which is gun deck 3.
        if (id == own && captain) {
          if (code >= 1 && code <= 3) FOwnMast = code;
          if (code >= 10 && code <= 16) FGunDeckCode = code;
          if (code >= 20 && code <= 26) FOwnRepair = code;
        }
        // A crewman standing on deck who is given a real post must go below; the captain may stay.
        // The flag delays the move until the whole list has been read.
        if (id == own && !captain && standingOnDeck && code != 0) leaveDeck = true;
      }
      if (leaveDeck && vr_StageCtrl) vr_StageCtrl->LeaveVehicle();
      AfterAssignment();
      break;
    }
    case 23: {
      const uint16_t heading = in.UInt16();
      const uint16_t x = in.UInt16();
      const uint16_t y = in.UInt16();
      const uint8_t direction = in.Byte();
      // The fields are read first; without an own ship there is nothing to update.
      if (!world || !world->FOwnShip) break;
      world->FOwnShip->FHeading = heading;
      world->FOwnShip->FDirection = direction;
      // The captain's client takes heading and direction but not the course point; the others
      // follow the point that was sent.
      if (!IsCaptain()) world->FOwnShip->SetCourse(x, y);
      break;
    }
    case 24: {
      const uint8_t mast = in.Byte();
      const uint16_t angle = in.UInt16();
      // Masts count from 1. The test keeps the index below within the records in use, and a mast
      // of 0 would otherwise wrap to a huge index.
      if (mast < 1 || mast > FMastCount) {
        WriteErrorLog("ship panel: mast " + std::to_string(mast) + " outside the mast records");
        break;
      }
      FMasts[mast - 1u].SailAngle = angle;
      // There are fewer sail places than mast records, so mast 5 stores its angle but has no
      // picture to change.
      if (mast <= FMastPlaces.size()) FMastPlaces[mast - 1u].Byte = static_cast<uint8_t>(DirectionOfAngle(angle));
      break;
    }
    case 25: {
      const uint8_t result = in.Byte();
      // Anything but 1 means the ship did not put to sea, and the whole voyage state is taken down
      // again.
      if (result != 1) {
        if (!IsCaptain() && vr_SceneCtrl && vr_SceneCtrl->FSavedSceneKind == 1) GoToPort();
        // As for a man put ashore: off the deck, and the panel closes before
        // the ships are cleared.
        if (world && world->FDeckView && vr_StageCtrl) vr_StageCtrl->LeaveVehicle();
        Close();
        if (world) {
          world->FAtSea = 0;
          world->FOwnShipId = 0;
          world->ClearShips();
        }
        return;
      }
      // A captain without a mast post asks for the default assignment; an empty payload means
      // there is nothing to ask for.
      if (IsCaptain() && FCaptainMast == 0) {
        const std::string posts = BuildDefaultPosts();
        if (!posts.empty() && vr_MsgSender) vr_MsgSender->SendSeaCommand(15, posts);
      }
      if (world) world->FAtSea = 1;
      for (int32_t id : FCrewIds)
        if (Tvr_Man* man = CrewMan(id)) man->FBoat = ShipId();
      // The own man is linked apart from the loop, so his link holds even when no crew slot
      // carries his id.
      if (Tvr_Man* ownMan = CrewMan(own)) ownMan->FBoat = ShipId();
      if (vr_Role1) vr_Role1->FShip = ShipId();
      if (IsCaptain()) {
        // Clearing the flag lets the port trigger ask once more on this voyage. The panel then
        // takes the place of the control bar.
        FRequestFlag = 0;
        SetVisible(true);
        if (vr_ControlForm) vr_ControlForm->SetVisible(false);
      }
      if (world && world->FOwnShip) {
        world->FOwnShip->FState = 1;
        // The last click point starts at the ship itself, so no older click remains as a target.
        world->FLastClickX = world->OwnShipX();
        world->FLastClickY = world->OwnShipY();
      }
      if (world) world->FZoneName = SeaAreaName();
      if (vr_Cursor) vr_Cursor->SetKind(11);
      if (QM) QM->LoadCreaturePictures();
      // Work on deck kept over a reconnection (the resume record's kind 4
      // with its own-target flag) goes on once the ship is out, and only once.
      if (vr_StageCtrl && vr_StageCtrl->ResumeRecord.FResumeKind == 4 && vr_StageCtrl->ResumeRecord.OwnTarget != 0) {
        // Cleared before the work resumes, so a second message of this kind cannot start it again.
        vr_StageCtrl->ResumeRecord.FResumeKind = 0;
        const uint16_t tool = vr_StageCtrl->ResumeRecord.Tool;
        if (world) world->EnterDeckView();
        if (vr_Role1) vr_Role1->ResumeAutoWork(2);
        const bool hook = tool == 45002 || tool == 45405 || tool == 45425;
        if (vr_Cursor) vr_Cursor->LoadSlotFile(22, hook ? "cursor\\cur14_02.ani" : "cursor\\cur43_01.ani");
      }
      break;
    }
    case 26:
      if (world) world->LeaveShip();
      return;
    case 31:
      // Adds to the crew without clearing it. A man already listed is skipped, and once the slots
      // are full the remaining ids are read and dropped.
      while (in.Left() >= 4) {
        const int32_t id = in.Int32();
        const int32_t slot = FirstFreeSlot();
        if (slot < 0 || SlotOf(id) >= 0) continue;
        FCrewIds[static_cast<size_t>(slot)] = id;
        FCrewNames[static_cast<size_t>(slot)] = CrewName(id);
        FCrewPosts[static_cast<size_t>(slot)] = 0;
      }
      break;
    case 32:
      // Here the code comes before the id, the reverse of sub 20. The posts of men not named stay
      // as they are, and the own post fields are not touched.
      while (in.Left() >= 5) {
        const uint8_t code = in.Byte();
        const int32_t id = in.Int32();
        const int32_t slot = SlotOf(id);
        if (slot < 0 || !CheckedPost(code)) continue;
        FCrewNames[static_cast<size_t>(slot)] = CrewName(id);
        FCrewPosts[static_cast<size_t>(slot)] = code;
      }
      break;
    case 33: {
      // Kept as text because it is used twice: the supply window may load it, and the panel stores
      // it for captain and crew alike.
      const std::string rest = in.Rest();
      if (IsCaptain()) {
        const uint8_t kind = vr_SceneCtrl ? vr_SceneCtrl->FSceneKind : 0;
        const uint16_t map = vr_SceneCtrl ? vr_SceneCtrl->FMapId : 0;
        // In scenes of kind 1 and on maps 9853 to 9856 the captain gets the supply window. In a
        // scene of kind 0 he goes on to the departure: hull kind 1 asks for a plain confirmation,
        // other hulls open the invitation window.
        if (kind == 1 || (map >= 9853 && map <= 9856)) {
          OpenSeaSupply(1, rest);
        } else if (kind == 0) {
          if (FHullKind != 1) {
            TMarn_InvitManGetOnShip::OpenOnce();
          } else if (vr_ConfirmForm) {
            vr_ConfirmForm->Confirm(927, GBK("确定要出海吗？"), [](bool OK, int32_t) {
              // The manager is looked up when the answer comes, not captured, since it may be gone
              // by then.
              if (vr_BoatManager) vr_BoatManager->AnswerDeparture(OK);
            });
          }
        }
      }
      StoreSupplyEntries(rest);
      break;
    }
    case 41: {
      const int32_t money = in.Int32();
      if (vr_Role1) vr_Role1->SetAttribute(60, static_cast<uint32_t>(money));
      StoreSupplyEntries(in.Rest());
      break;
    }
    case 43: {
      const int32_t id = in.Int32();
      const uint16_t durability = in.UInt16();
      // The message carries the new total, not the amount repaired, so it replaces the value in
      // the panel and on the ship.
      FDurability = durability;
      if (world && world->FOwnShip) {
        world->FOwnShip->FDurability = durability;
        world->SetShipLook(*world->FOwnShip, durability, world->FOwnShip->FMaxDurability);
      }
      CrewNotice(CrewName(id) + GBK("辛苦修复船只，耐久度为 ") + std::to_string(durability));
      break;
    }
    case 50: {
      const uint8_t deck = in.Byte();
      const uint8_t code = in.Byte();
      // The message counts gun decks from 1 while the post code starts at 10: code 12 matches deck
      // 3. Loading on another deck is ignored.
      if (FGunDeckCode == 0 || deck != FGunDeckCode - 9) break;
      // Assigning a new bar frees one that is still running, so loading starts over from the
      // beginning.
      FLoadBar = std::make_unique<TMarn_TimeBar>();
      FLoadBar->Setup(4, TRect{74, 138, 143, 145}, TRect{19, 142, 87, 149}, 0xF800, 0,
                      static_cast<int16_t>(LoadSeconds(code)));
      FGunBusy = 1;
      break;
    }
    case 61:
      FWindAngle = in.UInt16();
      FWindSector = FWindAngle == 0xFFFF ? 8 : WindSector(FWindAngle);
      // The correction starts from the raw selection, not from the last corrected heading, so
      // repeated wind changes do not add up. Angle 0xFFFF means no wind and gives sector 8, which
      // Draw leaves out.
      FCorrected = CorrectForWind(FSelection, FWindSector);
      break;
    case 70:
      // The hint names what the button does next: 1 offers to moor, anything else offers to weigh
      // anchor. In the second case the last click point is also put back on the ship.
      if (in.Byte() == 1) {
        if (FCommandButtons[2]) FCommandButtons[2]->SetHint(GBK("停泊"));
      } else {
        if (FCommandButtons[2]) FCommandButtons[2]->SetHint(GBK("起锚"));
        if (world) {
          world->FLastClickX = world->OwnShipX();
          world->FLastClickY = world->OwnShipY();
        }
      }
      break;
    case 71:
      // The sense is inverted: byte 1 means sails set and stores 0. While the flag is 1, Draw
      // hides the heading marks.
      FSailsFurled = in.Byte() != 1 ? 1 : 0;
      break;
    case 72:
      FRowing = in.Byte() == 1 ? 1 : 0;
      break;
    case 73:
      OpenSeaSupply(3, in.Rest());
      break;
    case 74: {
      const uint16_t food = in.UInt16();
      const uint16_t sailors = in.UInt16();
      const uint8_t fourth = in.Byte();
      const uint16_t durability = in.UInt16();
      // Food and sailors are kept twice, in the supply table and in the counters Draw shows, so
      // both are written here without a recount.
      FSupplies[1] = food;
      FSupplies[2] = sailors;
      FDurability = durability;
      if (world && world->FOwnShip) {
        world->FOwnShip->FDurability = durability;
        // A ship in state 3 keeps its present look; only its durability changes.
        if (world->FOwnShip->FState != 3)
          world->SetShipLook(*world->FOwnShip, durability, world->FOwnShip->FMaxDurability);
      }
      FFood = food;
      FSailors = sailors;
      FFourth = fourth;
      RecomputeMaxPower();
      break;
    }
    case 76:
      // Six counts in fixed order for the ammunition kinds: kind 1 goes to index 3 and kind 6 to
      // index 8. The recount then brings the totals up to date.
      for (size_t k = 3; k <= 8; ++k) FSupplies[k] = in.UInt16();
      RecountSupplies();
      break;
    case 81: {
      const int32_t id = in.Int32();
      const uint16_t x = in.UInt16();
      const uint16_t y = in.UInt16();
      Tvr_Man* man = CrewMan(id);
      // Followed only while the own man stands by, and not for himself.
      if (!FOwnStandby || !man || id == own) break;
      // With the deck in view the man walks to the point; otherwise he is put there at once,
      // without a walk.
      if (world && world->FDeckView) {
        man->SeaWalkTo(x, y);
        if (vr_ChildManager) vr_ChildManager->FollowManAtSea(1, id, man->FDir, y, x);
      } else {
        man->FSeaX = x;
        man->FSeaY = y;
        if (vr_ChildManager) vr_ChildManager->FollowManAtSea(0, id, man->FDir, y, x);
      }
      break;
    }
    default:
      break;
  }
}

void TMarn_CtrlBoat::StoreSupplyEntries(const std::string& Entries) {
  TPayloadReader in(Entries);
  // An entry is one index byte and a 2-byte count, so 7 bytes hold two entries and a rest that is
  // ignored. A count replaces the old one, and supplies not named keep theirs.
  while (in.Left() >= 3) {
    const uint8_t index = in.Byte();
    const uint16_t count = in.UInt16();
    // Index 0 is unused and the table ends at 8. The count has already been read, so the next
    // entry stays aligned.
    if (index < 1 || index > 8) {
      static bool logged = false;
      if (!logged) WriteErrorLog("ship panel: supply index " + std::to_string(index) + " skipped");
      logged = true;
      continue;
    }
    FSupplies[index] = count;
  }
  // Runs even for an empty list, so the totals match the table after each call.
  RecountSupplies();
}

void TMarn_CtrlBoat::OpenSeaSupply(uint8_t Mode, const std::string& Payload) {
  if (vr_SeaSupply) {
    TMarn_SeaSupply* old = vr_SeaSupply;
    // The global is cleared before the old window is left, so whatever that sets off no longer
    // finds it as the open supply window.
    vr_SeaSupply = nullptr;
    LeaveSeaWindow(*old);
  }
  vr_SeaSupply = new TMarn_SeaSupply(Mode);
  if (MenuHandler) MenuHandler->RegisterForm(vr_SeaSupply);
  // The values are loaded last, once the window is set in the global and registered with the menu
  // handler.
  vr_SeaSupply->LoadValues(Payload);
}
