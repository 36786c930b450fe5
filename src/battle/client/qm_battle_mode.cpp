// Entering and leaving the battle mode, and the memory gate every battle
// request asks first.
#include <exception>
#include <memory>
#include <string>

#include "app/stage_ctrl.h"
#include "base/file_log.h"
#include "battle/client/my_image.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "battle/moving_pic.h"
#include "data/kf_manager.h"
#include "features/economy/bank/back_handle.h"
#include "features/economy/bank/bank_handle.h"
#include "features/economy/shop/keld_store.h"
#include "features/economy/shop/keld_store_form.h"
#include "features/economy/synthesis/keld_com_choose_form1.h"
#include "features/economy/synthesis/keld_com_choose_form2.h"
#include "features/economy/synthesis/keld_com_pos.h"
#include "features/events/arena/sivo_arena_store.h"
#include "features/housing/keld_kdraw.h"
#include "features/sea/boat_manager.h"
#include "features/sea/ctrl_boat.h"
#include "platform/code_page.h"
#include "platform/host.h"
#include "platform/ini_file.h"
#include "resources/mem8bit.h"
#include "resources/mrg_file.h"
#include "ui/marn_ok_cancel_form.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "windows/control/control_form.h"
#include "windows/control/sys_button.h"
#include "windows/control/wugon_form.h"
#include "windows/social/faction_history_form.h"
#include "windows/social/faction_race_form.h"
#include "windows/social/wugon_history_form.h"
#include "windows/social/wugon_race_form.h"
#include "world/own/man_travel_art.h"
#include "world/own/role.h"
#include "world/people/horse.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/scene/scene_ctrl.h"

namespace qm_battle_mode_detail {

constexpr uint64_t kLeastMemoryBytes = 4'000'000;

// The fighter capacity of a battle: 250 for the large battle kinds, 55 and
// 250 on a few war maps of kind 3, else 50.
uint8_t BattleCapacity(uint8_t Kind, int32_t Map) {
  uint8_t capacity = 50;
  switch (Kind) {
    case 5:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 28:
    case 29:
      capacity = 250;
      break;
    default:
      break;
  }
  if (Kind == 3 && Map == 21208) capacity = 55;
  if (Kind == 3 && ((Map >= 5601 && Map <= 5603) || (Map >= 16015 && Map <= 16017))) capacity = 250;
  return capacity;
}

// A window that goes hidden gives up the window manager's focus when one of
// its controls holds it: the keys typed next must not go into a chat line
// the player no longer sees.
void DropFocusIn(const Tvr_GrBasic* Form) {
  if (MenuHandler && MenuHandler->FFocus && Form->Contains(MenuHandler->FFocus)) MenuHandler->SetFocus(nullptr);
}

// Aboard a ship the ship's control panel stands in for the control bar, and
// a battle takes the control bar back for its duration. The panel goes and
// comes by its own flag, so that its buttons keep the visibility the crew
// posts gave them; whichever of the two is hidden gives up the focus.
void ShowShipPanel(bool Panel) {
  if (!vr_BoatManager || vr_BoatManager->FOwnShipId == 0) return;
  if (vr_CtrlBoat) {
    vr_CtrlBoat->Visible = Panel ? 1 : 0;
    if (!Panel) DropFocusIn(vr_CtrlBoat);
  }
  if (vr_ControlForm) {
    vr_ControlForm->SetVisible(!Panel);
    if (Panel) DropFocusIn(vr_ControlForm);
  }
}

void QueueHideIfExists(Tvr_GrBasic* Form) {
  if (Form && MenuHandler) MenuHandler->QueueHide(Form);
}

// A talk line of the battle script hides the control bar until the script's
// end shows it again. A battle that ends, or starts anew, while a line is
// shown ends the line and gives the bar back itself, so that the player is
// not left without it. Aboard a ship the ship's panel stands in for the bar,
// and the arena (battle kind 19) keeps it hidden for its own window.
void EndTalkLine(TQM& Manager, uint8_t Kind) {
  if (Manager.TalkShowing == 0) return;
  Manager.TalkShowing = 0;
  const bool aboard = vr_BoatManager && vr_BoatManager->FOwnShipId != 0;
  if (Kind != 19 && !aboard && vr_ControlForm && MenuHandler) MenuHandler->QueueShow(vr_ControlForm);
}

}  // namespace qm_battle_mode_detail

TQM::TQM() {
  // The battle view's game-master range; without the key nobody sees it.
  platform::IniFile ini("setting\\Setting.ini");
  FGmViewIds = TStaffSet::Parse(ini.ReadString("GmStaff", "BattleView", ""));
  FDeveloperIds = TStaffSet::Parse(ini.ReadString("GmStaff", "Developer", ""));
  FDeveloperDisplay = ini.ReadInteger("GmStaff", "DeveloperDisplay", 0) == 1 ? 1 : 0;
  // The names of the six timed effects of battle kind 28, by the event
  // numbers that stamp them.
  static constexpr const char* kTimedEffects[6] = {"无敌", "超狂暴", "超铁甲", "双倍", "狂暴", "铁甲"};
  for (size_t j = 0; j < kTimedEffectEvents.size(); ++j)
    FEffectNames[kTimedEffectEvents[j]] = platform::Utf8ToGbk(kTimedEffects[j]);
}

TQM::~TQM() {
  if (QMFight == FFight.get()) QMFight = nullptr;
}

bool TQM::MemoryNotEnough(bool Notify) const {
  if (QMFight) return false;
  if (platform::AvailableMemoryBytes() >= qm_battle_mode_detail::kLeastMemoryBytes) return false;
  if (Notify && vr_NoteForm) vr_NoteForm->ShowNotice(GBK(" 所剩记忆体不足"), 0);
  return true;
}

bool TQM::EnterBattle() {
  using namespace qm_battle_mode_detail;
  Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  // 1. A sparring challenge still waiting for its answer is refused: its
  // waiting dialog (the countdown confirmation) answers Cancel.
  if (FBattleKind == 12 && vr_StageCtrl && vr_StageCtrl->FChallengePending) {
    if (vr_OKCancelForm) vr_OKCancelForm->Answer(false);
    vr_StageCtrl->FChallengePending = 0;
  }
  // 2.
  if (own && own->FArtKind != 0) SetManKungFuState(*own, 0, 0);
  // 3.
  FGainRise = 0;
  // 4, 5.
  CloseWindowsForBattle();
  MarkerDone = 0;
  MarkerSightings = 0;
  // 6.
  ShowShipPanel(false);
  // 7, 8.
  if (own && own->FHorse) own->FHorse->SendDismount();
  if (vr_WugonForm) vr_WugonForm->RefreshSkills();
  // 9. A second battle-start message keeps the battle state and resets it.
  FFightCreateFailed = 0;
  if (!QMFight) {
    FFight = TQM_Fight::Create();
    if (!FFight) {
      FFightCreateFailed = 1;
      return false;
    }
    QMFight = FFight.get();
  }
  TQM_Fight& f = *QMFight;
  // 10, 11. The talk line's flag is the one that says the command bar is
  // hidden; a second start ends a talk line still shown.
  EndTalkLine(*this, FBattleKind);
  FEnterPending = 0;
  FRefreshPending = 0;
  FMapPostPending = 1;
  LoadThirteenPictures();
  // 12.
  f.StatusSyncWanted = 1;
  // The money the life updates compare with to tell the money won.
  f.PlayerTable[0].MoneySeen = vr_Role1 ? vr_Role1->FMoney : 0;
  f.ViewPhase = 0;
  f.WatchedId = 0;
  f.State10CampSwitch = 0;
  f.GuardItemCounter = 0;
  f.BodyguardSummoned = 0;
  f.EscapeDone = 0;
  f.GroundItemsChanged = 0;
  f.RerunSpecialWanted = 0;
  f.RerunUniqueWanted = 0;
  f.SelectedNpc = -1;
  // A battle reports its own scenario byte (request 219): the war start and
  // the role file of kind 3 set it after this, any other battle sends 0.
  f.ScenarioByte = 0;
  // 13. The two camp scores.
  FCampScores[0] = 0;
  FCampScores[1] = 0;
  f.TopCamp = 0;
  FLivingNpcCount = 0;
  FEventStamps = {};
  // 14.
  f.MergedCount = BattleCapacity(FBattleKind, FBattleMap);
  // 15.
  if (FBattleKind == 10 && vr_Role1) vr_Role1->ClearOtherSchoolShortcuts();
  // 16, 17.
  ArenaBuildingFighters.fill(-1);
  if (vr_Role1) {
    f.StartLearnPoints = vr_Role1->FStudyPoints;
    f.StartCombatExp = vr_Role1->RoleTotalCombatExp();
  }
  f.MouseX = 400;
  f.MouseY = 300;
  f.OwnLeft = 0;
  // 18.
  f.ResetView();
  TalkShowing = 0;
  f.CountdownOn = 0;
  f.CountdownKind = 0;
  f.SiegeOver = 0;
  // 19.
  for (Human& h : f.PlayerTable) {
    h.Score = 0;
    h.OwnerIndex = -1;
    h.CompanionIndex = -1;
    h.MercenaryIndex = -1;
  }
  for (Human& h : f.NpcTable) {
    h.OwnerIndex = -1;
    h.CompanionIndex = -1;
    h.MercenaryIndex = -1;
    h.OwnerId = 0;
    // A creature that fled in an earlier battle of this state does not run
    // again.
    h.Fleeing = 0;
  }
  // 20.
  f.RebuildFighterList();
  return true;
}

void TQM::CloseWindowsForBattle() {
  using namespace qm_battle_mode_detail;
  // The log's frame of display mode 2 goes; the mode stays.
  if (vr_NoteForm && vr_NoteForm->FDisplayMode == 2) vr_NoteForm->FFramed = 0;
  QueueHideIfExists(vr_FactionHistoryForm);
  QueueHideIfExists(vr_FactionRaceForm);
  QueueHideIfExists(vr_WugonHistoryForm);
  QueueHideIfExists(vr_WugonRaceForm);
  // A window that fails to close must not keep the battle from starting.
  try {
    if (vr_BankHandle) TVQ_BankHandle::CloseBank();
  } catch (const std::exception&) {
    WriteCaughtErrorLog("battle entry: closing the bank");
  }
  try {
    if (vr_BackHandle) vr_BackHandle->Close();
  } catch (const std::exception&) {
    WriteCaughtErrorLog("battle entry: closing the reward list");
  }
  try {
    if (vr_KeldStore) {
      delete vr_KeldStore;
      vr_KeldStore = nullptr;
      if (vr_KeldStoreForm) {
        if (MenuHandler) {
          MenuHandler->SetModal(false, vr_KeldStoreForm);
          MenuHandler->QueueFree(vr_KeldStoreForm);
        }
        vr_KeldStoreForm = nullptr;
        if (vr_SceneCtrl) vr_SceneCtrl->PopPendingEffect();
      }
    }
  } catch (const std::exception&) {
    WriteCaughtErrorLog("battle entry: closing the shop");
  }
  // The armed synthesis tool (its recipe book, large; the synthesis windows
  // load it again when needed) and its windows go, as their own cancel does
  // it: the belt slot the cursor names is shown again.
  try {
    FreeRecipeBook();
    if (vr_ComChooseForm1)
      vr_ComChooseForm1->CancelClick();
    else
      RefreshRememberedBeltSlot();
  } catch (const std::exception&) {
    WriteCaughtErrorLog("battle entry: closing the synthesis tool");
  }
  try {
    if (vr_ComChooseForm2) vr_ComChooseForm2->CloseClick();
  } catch (const std::exception&) {
    WriteCaughtErrorLog("battle entry: closing the synthesis product");
  }
  const int32_t map = vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->NowMap : 0;
  if (map >= 17011 && map <= 17090 && vr_ArenaStore) vr_ArenaStore->Close();
}

void TQM::LoadThirteenPictures() {
  try {
    std::unique_ptr<Tvr_MrgFile> archive = Tvr_MrgFile::OpenOrEmpty(FDataRoot + "pic\\Thirteen.mrg");
    for (size_t n = 0; n < FPicThirteen.size(); ++n) {
      auto pic = std::make_unique<Tvr_Mem8bit>();
      const int32_t index = archive->IndexOf("Thirteen" + std::to_string(n + 1) + "s");
      if (index >= 0) {
        archive->Seek(index, 0);
        pic->LoadFromMrg(*archive, index);
        pic->SetKeyEnabled(1);
      }
      FPicThirteen[n] = std::move(pic);
    }
  } catch (const std::exception&) {
    // The battle goes on without the pictures that could not be read.
    WriteCaughtErrorLog("battle entry: pic\\Thirteen.mrg");
  }
}

void TQM::LeaveBattle() {
  using namespace qm_battle_mode_detail;
  EndTalkLine(*this, FBattleKind);
  // 1, 2.
  for (Tvr_SysButton* button : vr_SysButtons)
    if (button && MenuHandler) MenuHandler->QueueShow(button);
  ShowShipPanel(true);
  // 3. Map clicks wait 250 ms.
  if (vr_SceneCtrl) vr_SceneCtrl->FBattleAsked = 0;
  if (MenuHandler) MenuHandler->FMapChangeTime = vr_NowTime;
  // The encounter roll starts afresh after a battle: a refusal before it
  // lowered the next roll's distance to 50, and a battle ends that wait.
  if (vr_Role1) {
    vr_Role1->EncounterState = 0;
    vr_Role1->EncounterDistance = 0;
  }
  // 4, 5. The drifting fog lives as long as its battle.
  MarkerDone = 0;
  MarkerRow = MarkerCol = 0;
  MarkerSightings = 0;
  if (vr_SceneCtrl) {
    vr_SceneCtrl->RoleKindSlots = {};
    vr_SceneCtrl->ContestPickSlots = {};
  }
  FMovingPicShown = 0;
  delete vr_MovingPic;
  vr_MovingPic = nullptr;
  // 6, 7.
  for (std::unique_ptr<Tvr_Mem8bit>& pic : FPicThirteen) pic.reset();
  if (QMFight) {
    if (vr_KFManager) vr_KFManager->ResetEffects();
    QMFight = nullptr;
  }
  FFight.reset();
  // The headquarters drawer's objects were bound to this battle's.
  if (vr_KDraw) vr_KDraw->FBattleObjectLinks.clear();
  // 8, 9.
  ClearMarkers();
  if (vr_SceneCtrl) vr_SceneCtrl->PopPendingEffect();
  // An arena weather lasts its three seconds at most, and never past its
  // battle: a fight that ended sooner takes its weather along, so that the
  // pending end cannot turn off the weather of a later battle or map.
  if (FWeatherTime) {
    if (vr_SceneCtrl) vr_SceneCtrl->FWeatherOn = 0;
    FWeatherTime.reset();
  }
}
