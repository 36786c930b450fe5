// Duel challenges and the school-skill states of code 50, the battlefield
// entry (code 209) and the battlefield messages handed to the battle receiver.
#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "app/form1.h"
#include "app/stage_ctrl.h"
#include "base/file_log.h"
#include "battle/client/battle_receiver.h"
#include "battle/client/qm.h"
#include "battle/engine/battle_checks.h"
#include "battle/engine/k_time.h"
#include "battle/engine/qm_fight.h"
#include "battle/moving_pic.h"
#include "features/activities/events/light_form.h"
#include "features/activities/skills/drill_wugon.h"
#include "features/activities/skills/main_wugon.h"
#include "features/economy/auction/vq_sells_handle.h"
#include "features/economy/auction/vq_sells_main_form.h"
#include "features/events/arena/warkind_19_form.h"
#include "features/events/famous_fight.h"
#include "features/events/sivo_pop_5.h"
#include "features/events/zad_form.h"
#include "features/events/zad_sel_party.h"
#include "features/growth/event_message_receiver.h"
#include "features/growth/sivo_new_holy.h"
#include "features/professions/high_level_skill.h"
#include "features/sea/vlt_feed_st_beast.h"
#include "handlers/handler_kit.h"
#include "net/commute.h"
#include "net/msg_sender.h"
#include "net/net_common_read.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/cursor.h"
#include "ui/marn_text_input_form.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/now_time.h"
#include "ui/ok_cancel_form.h"
#include "windows/control/command_form.h"
#include "windows/control/control_form.h"
#include "windows/control/qe_face_off_form.h"
#include "windows/social/qe_air_light_form.h"
#include "windows/social/qe_give_flower_form.h"
#include "windows/social/qe_mercenary_form.h"
#include "windows/social/qe_pure_list_form.h"
#include "world/own/role.h"
#include "world/people/group.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_ctrl.h"
#include "world/scene/weather_manager.h"

namespace battle_entry_detail {

// The first present player fighter with the id, among the battle's player
// fighters; null when none.
Human* PresentFighter(int32_t Id) {
  if (!QMFight) return nullptr;
  const int32_t count = std::min<int32_t>(QMFight->PlayerCount, TQM_Fight::kTableSize);
  for (int32_t i = 0; i < count; ++i) {
    Human& h = QMFight->PlayerTable[static_cast<size_t>(i)];
    if (h.Present && h.ManId == Id) return &h;
  }
  return nullptr;
}

// A shown window is queued for hiding: it may be the one whose handler runs.
void HideIfShown(Tvr_GrBasic* Form) {
  if (Form && Form->Visible && MenuHandler) MenuHandler->QueueHide(Form);
}

}  // namespace battle_entry_detail

// -- Code 50 ------------------------------------------------------------------------

void Tvr_StageCtrl::HandleChallengeMessage(const std::string& payload) {
  TPayloadReader in(payload);
  const uint8_t sub = in.ByteAt(0);
  if (sub >= 12) {
    HandleEventMessage(payload);
    return;
  }
  if ((sub >= 3 && sub <= 11 && QMFight) || sub == 10 || sub == 11) {
    HandleBattleSkillState(*this, payload);
    return;
  }
  const int32_t challenger = payload.size() < 3 ? 0 : in.Int32At(1);
  if (sub != 0 && sub != 2) return;
  const Tvr_Player* player = vr_PlayerManager ? vr_PlayerManager->PlayerOfId(challenger) : nullptr;
  if (!player) return;
  const Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr;
  if (!own || !own->IsFreeToFight()) return;
  if (!vr_ConfirmForm) return;
  vr_ConfirmForm->Confirm(challenger, player->GetName() + GBK("想向你挑战，接战否？"),
                          Tvr_CommandForm::AnswerChallenge);
}

void HandleBattleSkillState(Tvr_StageCtrl&, const std::string& payload) {
  using namespace battle_entry_detail;
  TPayloadReader in(payload);
  const uint8_t sub = in.ByteAt(0);
  switch (sub) {
    case 3: {
      const uint8_t points = in.ByteAt(1);
      if (QMFight) QMFight->PlayerTable[0].SectCharge = points;
      break;
    }
    case 4: {
      const int32_t id = in.Int32At(1);
      const uint8_t seconds = in.ByteAt(6);
      if (Human* h = PresentFighter(id)) {
        // The light of the school skill runs on the fighter's panel timer,
        // which the speed setup (213) makes with the fighter; before that
        // there is no timer to restart and the skill shows no light.
        if (KTime* timer = h->ClientTimer) {
          timer->FLength = seconds;
          timer->StartEffect();
        } else {
          WriteInfoLog("school skill of fighter " + std::to_string(id) + " before its speed setup: no light");
        }
      }
      break;
    }
    case 5: {
      const int32_t id = in.Int32At(1);
      if (Human* h = PresentFighter(id)) {
        if (h->ClientTimer) h->ClientTimer->FRunning = 0;
        handler_kit::Notice(h->Name + GBK("门派技能结束"), 2);
      }
      break;
    }
    case 6:
      handler_kit::Notice(GBK("门技自动集气(停止)"), 2);
      if (QMFight) QMFight->PlayerTable[0].SectCharging = 0;
      break;
    case 7:
      if (vr_Role1) {
        // The status timer runs the effect's 300 seconds from now; when they
        // run out the own character's timer check asks the server to end it.
        if (KTime* timer = vr_Role1->FStatusTimer.get()) {
          timer->StartEffect();
          timer->FLength = Tvr_Role::kStatusTimerSeconds;
        }
        Tvr_Role::TSchoolSkillEffect& e = vr_Role1->FSchoolSkillEffect;
        e.Active = 1;
        if (QMFight) {
          e.KeptAction = QMFight->PlayerTable[0].ActionId;
          QMFight->PlayerTable[0].ActionId = 1;
        }
      }
      break;
    case 8:
      if (vr_Role1) {
        if (KTime* timer = vr_Role1->FStatusTimer.get()) {
          timer->FRunning = 0;
          timer->FStart = 0;
        }
        Tvr_Role::TSchoolSkillEffect& e = vr_Role1->FSchoolSkillEffect;
        e.Active = 0;
        if (QMFight) {
          Human& own = QMFight->PlayerTable[0];
          own.ActionId = e.KeptAction;
          // The haste is over: the speed the setup held at 1 comes back.
          if (vr_Role1->FSavedSpeed) own.SpeedDivisor = *vr_Role1->FSavedSpeed;
        }
        vr_Role1->FSavedSpeed.reset();
        e.KeptAction = 1;
      }
      break;
    case 10:
      if (vr_Role1) {
        vr_Role1->FTurnGrantBattle = 1;
        vr_Role1->FTurnGrantLock = 1;
      }
      break;
    case 11:
      if (Form1) Form1->FServerKind[0] = true;
      break;
    default:
      break;
  }
}

// -- Code 209 -----------------------------------------------------------------------

void Tvr_StageCtrl::StopWorkForBattle() {
  // A practice with a skill book, a practice item or a practice book ends.
  if (vr_HighLevelSkill) vr_HighLevelSkill->EndPractice(false);
  if (vr_Role1 && vr_Role1->FBookBoy) {
    if (vr_MsgSender) vr_MsgSender->SendCmd158_55(2);
    vr_Role1->FBookBoy = 0;
  }
  // The modal windows that cannot stay over a battle: the headquarters' and
  // the sea headquarters' holy-beast windows, the tournament pop-up and the
  // faction battle's match window (which empties its global as it goes).
  if (vr_NewHoly) vr_NewHoly->Close();
  if (vr_FeedStBeast) vr_FeedStBeast->Close();
  if (vr_SivoPop5) vr_SivoPop5->CloseWindow();
  delete vr_FamousFight;
}

void Tvr_StageCtrl::CloseWindowsForBattle() {
  using namespace battle_entry_detail;
  HideIfShown(vr_GiveFlowerForm);
  HideIfShown(vr_PureListForm);
  HideIfShown(vr_FaceOffForm);
  HideIfShown(Tqe_MercenaryForm::Instance().get());
  HideIfShown(vr_AirLightForm);
  if (vr_DrillWugon) CloseDrillWugon();
  if (TMarn_TextInputForm* prompt = vr_MarnTextInputForm) {
    if (prompt->CancelledByBattle)
      prompt->CancelClick();
    else
      prompt->Close();
  }
  // The auction closes; the items put up are not lost.
  if (vr_SellsHandle || vr_SellsMainForm) {
    if (vr_NoteForm) vr_NoteForm->ShowNotice(GBK("PK中..玩家拍卖物品不会遗失.."), 0);
    FAuctionClosedByBattle = 1;
    TVQ_SellsMainForm::CloseAuction();
  }
  // A cross-server battle starts from its table: the table and the lobby go.
  if (FCommute && FCommute->FSecondServer) {
    if (vr_ZADSelParty) vr_ZADSelParty->CloseWindow();
    if (vr_ZADForm) vr_ZADForm->CloseWindow();
  }
}

void Tvr_StageCtrl::HandleEnterBattlefield(const std::string& payload) {
  using namespace battle_entry_detail;
  const Tvr_SceneCtrl::TBattleEntry e = Tvr_SceneCtrl::ReadBattleEntry(payload);
  // 1, 2.
  StopWorkForBattle();
  if (vr_Role1) vr_Role1->ClearBattleEffectValues();
  // 3. An item about to be used goes back to its place in the bag.
  if (vr_Cursor && vr_Cursor->Kind == 47 && vr_Role1 && vr_CommandForm)
    vr_Role1->ClearEntryState(vr_CommandForm->FItemId, vr_CommandForm->FItemValue, vr_CommandForm->FItemByte, 17);
  // 4.
  if (Tvr_Man* own = vr_Mans ? vr_Mans->MyRole : nullptr) {
    const bool ledOrAlone = !own->FGroup || own->FGroup->FLeader == own;
    const uint16_t map = own->NowMap;
    if (ledOrAlone && map != 64 && map != 1744 && map != 1755) own->StopMove();
  }
  // 5. The kind is also the battle request record's: an origin asked where
  // the scene gives no kind of its own (a house, a stage) keeps the kind of
  // the battle the server started last.
  if (QM) {
    QM->FBattleId = e.Serial;
    QM->FBattleKind = e.Kind;
    QM->FReqKind = e.Kind;
  }
  // 6.
  if (vr_Role1 && !vr_Role1->FTurnGrantLock)
    vr_Role1->FTurnGrantBattle =
        (e.Kind == 3 && e.Number >= 5609 && e.Number <= 5708) || e.Kind == 5 || e.Kind == 15 || e.Kind == 19 ? 1 : 0;
  // 7.
  if (e.Kind == 14 && vr_ControlForm) {
    if (e.Number == 17133) vr_ControlForm->ClearBattleRecord();
    if (e.Number == 211200) vr_ControlForm->ClearAllBattleRecords();
  }
  // 8.
  if (e.Kind == 19) {
    if (vr_ControlForm) vr_ControlForm->SetVisible(false);
    handler_kit::FormOnFirstUse(vr_Warkind19Form).SetVisible(true);
  }
  // 9. The battle forces its own weather: the map's switch is kept for the
  // battle's end and turned on, since the battle draws weather only while it
  // is on. A switch already kept (a snow map forces its snow) is the
  // player's own and stays: the forced one must not take its place.
  if (const uint8_t weather = BattleWeatherKind(e.Kind, e.Number)) {
    if (vr_SceneCtrl) {
      if (vr_SceneCtrl->FSavedWeather == 0) vr_SceneCtrl->FSavedWeather = vr_SceneCtrl->FWeatherOn ? 1 : 2;
      vr_SceneCtrl->FWeatherOn = 1;
    }
    CreateMapWeather();
    if (MapWeather) MapWeather->SetWeather(1, weather);
  }
  // 10.
  if (e.Kind == 8 && vr_Cursor) vr_Cursor->SetKind(11);
  // 11. A window that fails to close must not keep the battle from starting.
  try {
    CloseWindowsForBattle();
  } catch (const std::exception& ex) {
    WriteErrorLog(std::string("battle entry: closing the windows failed: ") + ex.what());
  }
  // 12.
  if (vr_Cursor && vr_Cursor->PickPending && vr_CommandForm) vr_CommandForm->StopOwnAction();
  // 13.
  if (e.Kind == 8) {
    if (vr_MsgSender) vr_MsgSender->SendSeaCommand(40, std::string(1, '\x02'));
    LeaveVehicle();
  }
  // 14. The light choice is cancelled while it is drawn over the map: its
  // close restores the world's scene kind, which the battle's then replaces.
  if (e.Kind != 9) {
    if (vr_MainWugon) vr_MainWugon->Close();
    if (vr_LightForm && vr_SceneCtrl && vr_SceneCtrl->FSceneKind == 11) vr_LightForm->Cancel();
  }
  // 15. Without a battle state the rest of the message is not handled.
  if (QM && !QM->EnterBattle()) return;
  if (vr_Role1) vr_Role1->ClearBattleTables();
  // 16.
  if (e.WarEffect == 0) {
    if (vr_SceneCtrl) vr_SceneCtrl->SetupBattle(e);
  } else {
    if (vr_SceneCtrl) vr_SceneCtrl->SetupEventBattle(e);
  }
  // 17. A change of map asked before the battle came is given up: the
  // server fights first, and a pending change would hold the battle's frame
  // back and be asked again from inside the battle.
  if (vr_SceneCtrl) {
    vr_SceneCtrl->FSceneKind = 2;
    vr_SceneCtrl->FChangeAsked = 0;
  }
  if (QM) {
    QM->FEnterPending = 1;
    QM->FMovingPicShown = 0;
  }
  // 18. The fog is made once; a second start of the same battle keeps it
  // and shows it again, since the flag says the fog exists and is drawn.
  if (e.Kind == 14 && e.Number == 645600) {
    if (!vr_MovingPic) vr_MovingPic = new Ttolv_MovingPic();
    if (QM) QM->FMovingPicShown = 1;
  }
}

// -- Codes 198, 210..251 and 253 -----------------------------------------------------

void Tvr_StageCtrl::ForwardBattleMessage(uint8_t code, const std::string& payload) {
  HandleBattleMessage(code, payload);
}
