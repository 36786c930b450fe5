#include "battle/engine/qm_fight.h"

#include <algorithm>
#include <new>

#include "app/stage_ctrl.h"
#include "base/file_log.h"
#include "battle/client/qm.h"
#include "data/kf_manager.h"
#include "data/sivo_pure_show.h"
#include "features/growth/event_state.h"
#include "net/commute.h"
#include "platform/range_error.h"
#include "resources/sound_form.h"
#include "windows/control/control_form.h"
#include "world/own/role.h"
#include "world/people/man_manager.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/weather_manager.h"

TQM_Fight* QMFight = nullptr;

namespace {

// Battle kinds that play "Fight3"; every other kind plays "Fight".
bool PlaysFight3(uint8_t Kind) {
  switch (Kind) {
    case 3:
    case 5:
    case 6:
    case 7:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 15:
    case 18:
    case 19:
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
    case 28:
    case 29:
    case 31:
    case 32:
      return true;
    default:
      return false;
  }
}

// The end of a battle tells the server (request 49/15) while the own
// character carries item 58494 and the event counter of the event message
// has reached 10000.
constexpr uint16_t kLeaveNoticeItem = 58494;
constexpr uint16_t kLeaveNoticeCount = 10000;
constexpr int32_t kSeaMapGroup = 98;

// The music that played before the battle, played again at its end.
std::string BattleSceneMusic;

}  // namespace

std::unique_ptr<TQM_Fight> TQM_Fight::Create() {
  try {
    return std::make_unique<TQM_Fight>();
  } catch (const std::bad_alloc&) {
    WriteErrorLog("battle state: not enough memory, the battle is not entered");
    return nullptr;
  }
}

TQM_Fight::TQM_Fight() {
  // The kind of the battle being entered picks the music.
  if (QM) BattleKind = QM->FBattleKind;
  NpcCtrl = std::make_unique<TNpcCtrl>();
  for (TableStructure& entry : CommandBar) entry.Timer = std::make_unique<TGTime>();
  PlayerTable[0].ActionTimer = new TGTime();
  for (Human& npc : NpcTable) npc.ActionTimer = new TGTime();
  PlayBattleMusic(2);
  RobberMark = 0;
  OwnReportHeld = 0;
  Reset();
}

TQM_Fight::~TQM_Fight() {
  if (vr_Role1 && vr_Role1->FEventCounter >= kLeaveNoticeCount && vr_Role1->HasItemCount(kLeaveNoticeItem, 0, 1) &&
      vr_Commute)
    vr_Commute->QueueMessage(std::string{'\x31', '\x0F'});
  if (vr_SceneCtrl) {
    if (vr_SceneCtrl->FSavedWeather == 1) vr_SceneCtrl->FWeatherOn = 1;
    if (vr_SceneCtrl->FSavedWeather == 2) vr_SceneCtrl->FWeatherOn = 0;
    vr_SceneCtrl->FSavedWeather = 0;
    if (vr_Mans && vr_Mans->MyRole) UpdateMapWeather(vr_Mans->MyRole->NowMap);
  }
  if (ControlTextSaved != 0 && vr_ControlForm) vr_ControlForm->SetMapName(SavedControlText);
  // Each timer and picture has one owner entry; the merged copies only
  // share them and are not freed.
  for (int32_t i = 0; i < kTableSize; ++i) {
    Human& npc = NpcTable[static_cast<size_t>(i)];
    delete npc.ActionTimer;
    npc.ActionTimer = nullptr;
    Human& player = PlayerTable[static_cast<size_t>(i)];
    if (player.ClientTimer) {
      if (player.FighterImage) player.FighterImage->FState = {};
      delete player.ClientTimer;
      player.ClientTimer = nullptr;
    }
    delete player.FighterImage;
    player.FighterImage = nullptr;
    delete player.FirearmState;
    player.FirearmState = nullptr;
    delete npc.FirearmState;
    npc.FirearmState = nullptr;
  }
  delete PlayerTable[0].ActionTimer;
  PlayerTable[0].ActionTimer = nullptr;
  SIVO_PureShow.reset();
  if (vr_KFManager) vr_KFManager->ResetEffectCache();
  PlayBattleMusic(1);
}

void TQM_Fight::Reset() {
  ClearBattleEventMarks();
  MineList.clear();
  TargetCommandTime = 0;
  StampTime = 0;
  StampedActionId = 0;
  SavedControlText.clear();
  ControlTextSaved = 0;
  PlayerTable[0].SectCharging = 0;
  SceneToggle = 0;
  GmInfo = Tvr_StageCtrl::IsGmInfoMap(0) && !(QM && QM->FAppearanceMode == 6) ? 1 : 0;
  // Whole lists are cleared: a stale entry past the count would still be
  // found by the mark searches.
  CellMarkCounts = {};
  CellMarkList1 = {};
  CellMarkList2 = {};
  CellMarkList3 = {};
  CellMarkOverflowLogged = 0;
}

void TQM_Fight::PlayBattleMusic(int32_t Mode) {
  if (Mode == 2) {
    BattleSceneMusic = CurrentMusic;
    PlayMusic(PlaysFight3(BattleKind) ? "Fight3" : "Fight");
  } else if (Mode == 1) {
    if (vr_SceneCtrl && vr_SceneCtrl->FMapId / 100 == kSeaMapGroup)
      PlayMusic("sea");
    else if (!BattleSceneMusic.empty())
      PlayMusic(BattleSceneMusic);
  }
}

std::array<CellMark, TQM_Fight::kMarkEntries>& TQM_Fight::CellMarkList(int32_t List) {
  switch (List) {
    case 1:
      return CellMarkList1;
    case 2:
      return CellMarkList2;
    case 3:
      return CellMarkList3;
    default:
      throw vd::RangeError("cell-mark list outside 1..3");
  }
}

const std::array<CellMark, TQM_Fight::kMarkEntries>& TQM_Fight::CellMarkList(int32_t List) const {
  return const_cast<TQM_Fight*>(this)->CellMarkList(List);
}
