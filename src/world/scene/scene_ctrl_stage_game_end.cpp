// The end of a stage mini-game: its result reported by the scene effect that
// started it (kind 18 reports to the server, kind 26 runs a result event),
// the game's objects freed, the scene and the HUD restored and the activity
// the game interrupted resumed. A game the player started himself ends
// without a result.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "base/settings.h"
#include "data/kf_manager.h"
#include "features/activities/skills/drill_wugon.h"
#include "features/housing/home_handle.h"
#include "features/professions/gold_stove_form.h"
#include "features/professions/important_mes.h"
#include "net/msg_sender.h"
#include "platform/code_page.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "windows/control/command_form.h"
#include "windows/control/sys_button.h"
#include "world/own/role.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/keld_event_pack.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/stage_game_objects.h"
#include "world/scene/weather_manager.h"

namespace stage_game_end_detail {

bool IsOneOf(int32_t Id, std::initializer_list<int32_t> Ids) {
  for (int32_t i : Ids)
    if (i == Id) return true;
  return false;
}

// The school-bound texts of the constant text tables: the movement art and
// the technique art of a school, and the consolation and defeat notices of
// its disciples. The arts' names are game content this client does not
// carry, nor which three schools have a consolation notice: those entries
// are empty, and an empty notice is not shown. The poison game's defeat
// notice is the client's own, on the row of the poison school.
struct TSchoolTexts {
  int32_t School;
  const char* MovementArt;
  const char* TechniqueArt;
  const char* Consolation;
  const char* Defeat;
};
constexpr TSchoolTexts kSchoolTexts[] = {
    {10, "", "", "", ""}, {11, "", "", "", ""}, {12, "", "", "", ""},
    {15, "", "", "", ""}, {19, "", "", "", ""}, {23, "", "", "", "毒术比试落败，用毒一派的弟子都替你惋惜"},
    {25, "", "", "", ""}, {32, "", "", "", ""}, {36, "", "", "", ""},
};
const TSchoolTexts* SchoolTextsOf(int32_t School) {
  for (const TSchoolTexts& t : kSchoolTexts)
    if (t.School == School) return &t;
  return nullptr;
}

int32_t OwnSchool() {
  const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  return own && own->FPlayer ? own->FPlayer->FSchoolId : 0;
}

// What the game's end reads of the effect that started it.
struct TResultContext {
  const TKeld_Effect* Head = nullptr;
  bool Kind18() const { return Head && Head->Kind == 18; }
  bool Kind26() const { return Head && Head->Kind == 26; }
};

void Report(int32_t A, int32_t B) {
  // The second byte is the low byte of the value, as the request takes it.
  if (vr_MsgSender) vr_MsgSender->SendCmd110(A, static_cast<uint8_t>(B & 0xFF));
}

void RunResult(const TResultContext& C, int32_t V) {
  if (C.Head && Keld_Event) Keld_Event->RunResultEvent(V, C.Head->Index);
}

void Notice(const std::string& Text) {
  if (vr_NoteForm && !Text.empty()) vr_NoteForm->ShowNotice(Text, 0);
}

// An art whose name the tables do not give is named by its kind, as the
// fixed notices name the school's skill ("门派技能熟练度加50").
void ProficiencyNotice(const std::string& ArtName, const std::string& Kind, int32_t N) {
  Notice((ArtName.empty() ? Kind : ArtName) + GBK("熟练度加") + std::to_string(N));
}
const std::string& MovementKind() {
  return GBK("门派轻功");
}
const std::string& TechniqueKind() {
  return GBK("门派技能");
}

std::string MovementArt() {
  const TSchoolTexts* t = SchoolTextsOf(OwnSchool());
  return t ? platform::Utf8ToGbk(t->MovementArt) : std::string();
}
std::string TechniqueArt() {
  const TSchoolTexts* t = SchoolTextsOf(OwnSchool());
  return t ? platform::Utf8ToGbk(t->TechniqueArt) : std::string();
}
void Consolation() {
  const TSchoolTexts* t = SchoolTextsOf(OwnSchool());
  if (t) Notice(platform::Utf8ToGbk(t->Consolation));
}
void PoisonDefeat() {
  // The poison school's disciples.
  const TSchoolTexts* t = SchoolTextsOf(23);
  if (t) Notice(platform::Utf8ToGbk(t->Defeat));
}

void StandardCursor() {
  if (!vr_Cursor) return;
  vr_Cursor->Hidden = 0;
  vr_Cursor->ApplyCursor(0);
}

// The rows whose result is reported only when the game did not end too soon
// after the previous one.
void InTimeResult(int32_t Game, int32_t& R, const TResultContext& C) {
  switch (Game) {
    case 1:
      if (R == 1) {
        if (C.Kind18()) {
          Report(4, 1);
          Notice(GBK("基本内功熟练度加10，酒醉度加最大的一半"));
        }
        if (C.Kind26()) RunResult(C, 1);
      } else {
        if (C.Kind18()) {
          Report(4, 0);
          Notice(GBK("酒量尚需练习"));
        }
        if (C.Kind26()) RunResult(C, 0);
      }
      break;
    case 2: {
      int32_t gain = 0;
      if (IsOneOf(R, {3, 5, 7, 9, 11})) {
        static constexpr int32_t kGains[] = {3, 8, 12, 17, 25};
        const int32_t step = (R - 1) / 2;
        Report(1, step);
        gain = kGains[step - 1];
      } else {
        Report(1, 0);
        Notice(GBK("能力太差尚待加强"));
      }
      if (gain != 0) {
        const int32_t school = OwnSchool();
        if (school == 19) ProficiencyNotice(MovementArt(), MovementKind(), gain);
        if (school == 25) Notice(GBK("基本暗器熟练度加") + std::to_string(gain));
        if (school == 36) Notice(GBK("搏击格斗熟练度加") + std::to_string(gain));
      }
      break;
    }
    case 3:
    case 15:
    case 16:
    case 14:
    case 47:
    case 48:
    case 52:
    case 60:
      if (C.Kind26()) RunResult(C, R);
      break;
    case 4: {
      const int32_t school = OwnSchool();
      int32_t gain = 0;
      if (R == 1) {
        if (C.Kind18()) Report(3, 1);
        if (C.Kind26()) RunResult(C, 1);
        if (IsOneOf(school, {11, 15})) gain = 15;
        if (IsOneOf(school, {12, 19})) gain = 12;
        if (IsOneOf(school, {32, 33, 36})) gain = 10;
      } else {
        if (C.Kind18()) Report(3, 0);
        if (C.Kind26()) RunResult(C, 0);
        if (IsOneOf(school, {11, 19})) gain = 3;
        if (IsOneOf(school, {12, 15, 32, 33, 36})) gain = 2;
      }
      if (school == 19) Notice(GBK("基本轻功熟练度加") + std::to_string(gain));
      if (school == 33) Notice(GBK("基本身法熟练度加") + std::to_string(gain));
      if (IsOneOf(school, {11, 12, 15, 32, 36})) ProficiencyNotice(MovementArt(), MovementKind(), gain);
      break;
    }
    case 5:
      if (IsOneOf(R, {9, 18, 27, 36})) {
        static constexpr int32_t kPoints[] = {5, 20, 50, 100};
        const int32_t step = R / 9;
        Report(6, step * 10);
        ProficiencyNotice(TechniqueArt(), TechniqueKind(), kPoints[step - 1]);
      } else {
        Report(6, 0);
        Consolation();
      }
      break;
    case 6:
      if (C.Kind18()) Report(2, R >= 1 && R <= 10 ? R : 0);
      if (C.Kind26()) RunResult(C, R + 2);
      if (R != 0) {
        ProficiencyNotice(TechniqueArt(), TechniqueKind(), R * 10);
      } else {
        Consolation();
      }
      break;
    case 7:
      if (R >= 127) {
        R = 127;
        Report(5, 127);
        Notice(GBK("毒术熟练度加") + "127");
      } else if (R >= 10) {
        Report(5, R);
        Notice(GBK("毒术熟练度加") + std::to_string(R));
      } else if (R >= 1) {
        Report(5, R);
        Notice(GBK("毒术熟练度加") + "5");
      } else {
        PoisonDefeat();
      }
      break;
    case 8:
      if (C.Kind18()) {
        if (R > 8) R = 9;
        Report(7, R);
        if (IsOneOf(OwnSchool(), {10, 23})) ProficiencyNotice(TechniqueArt(), TechniqueKind(), R * 10);
      }
      if (C.Kind26()) RunResult(C, R < 9 ? 0 : 1);
      break;
    case 9:
      R = vr_CarveBee && vr_CarveBee->FState == 88 ? 1 : 0;
      if (C.Kind18() || R != 1) Report(8, R);
      if (C.Kind26() && R == 1) RunResult(C, 1);
      break;
    case 11: {
      const int32_t n = vr_CatchFish ? vr_CatchFish->FCaughtFirst + 3 * vr_CatchFish->FCaughtSecond : 0;
      Report(10, n);
      Notice(GBK("基本内功熟练度上升") + std::to_string(n * 10) + GBK("点"));
      break;
    }
    case 12:
      Report(11, R);
      Notice(GBK("基本身法熟练度加") + std::to_string(R));
      Notice(GBK("门派技能熟练度加50"));
      break;
    case 13:
      Report(9, R);
      ProficiencyNotice(vr_Bee && vr_KFManager ? vr_KFManager->GetSkillName(vr_Bee->FArt) : std::string(), GBK("武功"),
                        R * 10);
      Notice(GBK("门派技能熟练度加50"));
      break;
    case 17:
      if (C.Kind26()) RunResult(C, R);
      break;
    case 19:
      R = vr_CarveBee && vr_CarveBee->FState == 88 ? 1 : 0;
      if (C.Kind26()) RunResult(C, R);
      break;
    case 20:
      R = vr_MagicBall && vr_MagicBall->GetResult() == 0 ? 1 : 0;
      if (C.Kind26()) RunResult(C, R);
      break;
    case 53:
      if (C.Kind26()) {
        R = vr_CatchFish && vr_CatchFish->FCaughtFirst + vr_CatchFish->FCaughtSecond > 9 ? 1 : 0;
        RunResult(C, R);
      }
      break;
    case 54:
      if (C.Kind26()) {
        R = vr_Fruit && vr_Fruit->FScore > 19 ? 1 : 0;
        RunResult(C, R);
      }
      break;
    default:
      break;
  }
}

// The rows that run whether or not the game ended too soon, before the
// objects are freed.
void AlwaysResult(int32_t Game, int32_t& R, const TResultContext& C) {
  if (IsOneOf(Game, {18, 21, 22, 23, 24, 33, 34, 35, 27, 28, 29, 30, 31, 32})) {
    if (C.Kind26()) RunResult(C, R);
    return;
  }
  switch (Game) {
    case 5:
    case 7:
    case 49:
    case 64:
      if (Game == 49 && C.Kind26()) RunResult(C, R < 25 ? 0 : 1);
      StandardCursor();
      break;
    case 25:
      if (C.Kind26()) RunResult(C, R != 0 ? 1 : 0);
      StandardCursor();
      break;
    case 26:
      if (C.Kind26()) RunResult(C, R == 10 ? 1 : 0);
      break;
    case 46:
      R = R > 6 ? 1 : 0;
      if (C.Kind26()) RunResult(C, R);
      break;
    case 14:
    case 47:
    case 48:
    case 52:
    case 60:
      if (MapWeather) FreeMapWeather();
      break;
    default:
      break;
  }
}

// The activity the game interrupted, by the background mode the game hall
// saved in the cursor.
void ResumeInterruptedActivity() {
  Tvr_Cursor* cursor = vr_Cursor;
  if (!cursor) return;
  switch (cursor->SuspendMode) {
    case 1:
      if (vr_DrillWugon && !vr_DrillWugon->Visible) {
        if (MenuHandler) MenuHandler->SetFormVisible(vr_DrillWugon, true);
        if (vr_DrillWugon->FIdle == 0) {
          cursor->LoadSlotFile(45, "cursor\\cur36_02.ani");
          cursor->SetKind(45);
          cursor->SetActionMode(true);
        }
      }
      break;
    case 2:
      if (vr_Role1 && vr_Role1->FWorkState == 5) {
        if (vr_Role1->FAutoWorkState == 1) cursor->ApplyCursor(22);
        if (vr_Role1->FAutoWorkState >= 2 && vr_Role1->FAutoWorkState <= 4) {
          vr_Role1->ResumeAutoWork(2);
          cursor->ApplyCursor(22);
        }
      }
      break;
    case 3:
      if (cursor->Kind == 47) {
        cursor->ApplyCursor(47);
      } else if (vr_GoldStoveForm) {
        cursor->ApplyCursor(89);
        vr_GoldStoveForm->Visible = 1;
      }
      break;
    default:
      break;
  }
  cursor->SuspendMode = 0;
}

void RestoreHud() {
  QueueHudShown(true);
  if (vr_NoteForm) vr_NoteForm->FDisplayMode = 1;
}

// Game-master results: the games a master may not have to play.
void ForceGameMasterResult(int32_t Game, int32_t& R) {
  if (IsOneOf(Game, {3, 9, 14, 16, 17, 19, 22, 23, 25, 27, 28, 30, 31, 32})) R = 1;
  if (Game == 26) R = 10;
  if (Game == 46) R = 7;
  if (Game == 49) R = 20;
}

}  // namespace stage_game_end_detail

void Tvr_SceneCtrl::EndStageGame() {
  using namespace stage_game_end_detail;
  const int32_t game = FStageGame;
  const bool ownStart =
      (vr_CommandForm && vr_CommandForm->FOwnStart) || (vr_HomeHandle && vr_HomeHandle->FGameBoardOpen);
  if (ownStart) {
    AbortStageGame();
    if (MapWeather) FreeMapWeather();
    return;
  }
  FSceneKind = FSavedSceneKind;
  RestoreHud();

  int32_t r = vr_GameResult;
  if (GameMasterFlag != 0) ForceGameMasterResult(game, r);
  TResultContext context;
  if (!FEffects.empty()) context.Head = FEffects.front().get();
  const bool inTime = vr_NowTime - FGameEndTime >= kGameRepeatMs;
  if (inTime) InTimeResult(game, r, context);
  AlwaysResult(game, r, context);
  FreeStageGameObjects(game);

  if (game == 57 || game == 58 || game == 59) {
    if (vr_MsgSender) vr_MsgSender->SendMarriageCommand(std::string(1, 19));
    return;
  }
  const bool noEndRequest = (game >= 36 && game <= 45) || game == 49 || game == 55 || game == 56 ||
                            (game >= 61 && game <= 64) || context.Kind18();
  if (!noEndRequest && vr_MsgSender) vr_MsgSender->SendMarriageCommand(std::string(1, 19));
  // A game no effect started (the queue emptied meanwhile) leaves the queue alone.
  if (context.Head) PopPendingEffect();
  FGameEndTime = vr_NowTime;
  if (vr_MsgSender) vr_MsgSender->SendClientState(5, 1);
  ResumeInterruptedActivity();
}

void Tvr_SceneCtrl::AbortStageGame() {
  using namespace stage_game_end_detail;
  FSceneKind = FSavedSceneKind;
  RestoreHud();
  if (IsOneOf(FStageGame, {5, 7, 25})) StandardCursor();
  FreeStageGameObjects(FStageGame);
  FGameEndTime = vr_NowTime;
  if (vr_CommandForm) vr_CommandForm->FOwnStart = 0;
  if (vr_HomeHandle) vr_HomeHandle->FGameBoardOpen = 0;
  if (vr_CommandForm && vr_CommandForm->FGameHall) {
    vr_CommandForm->FGameHall = 0;
  } else {
    if (vr_MsgSender) vr_MsgSender->SendClientState(5, 1);
    if (vr_HomeHandle) vr_HomeHandle->FBusy = 0;
  }
}
