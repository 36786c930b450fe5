// The windows of the stages: the login forms, the new-character forms and
// the game windows, created in their order and torn down again.
#include <exception>
#include <string>

#include "app/stage_ctrl.h"
#include "app/stage_services.h"
#include "base/file_log.h"
#include "features/activities/events/marn_let_char_fire.h"
#include "features/activities/marn_billboard.h"
#include "features/activities/marn_bonus.h"
#include "features/activities/marn_casino.h"
#include "features/activities/marn_casino_menu.h"
#include "features/activities/marn_record_wugon.h"
#include "features/activities/marn_treasure.h"
#include "features/activities/skills/drill_wugon.h"
#include "features/activities/skills/marn_use_force.h"
#include "features/activities/skills/study_wugon.h"
#include "features/economy/bank/back_handle.h"
#include "features/economy/gm/vq_gm_forms.h"
#include "features/economy/mail/keld_mail.h"
#include "features/economy/mall/pell_store.h"
#include "features/economy/pages/pell_ball_forms.h"
#include "features/economy/pages/pell_map_form.h"
#include "features/economy/pages/pell_normal_form.h"
#include "features/economy/shark/pell_shark_menu.h"
#include "features/economy/shark/pell_shark_race_menu.h"
#include "features/economy/stall/stall_window_kit.h"
#include "features/economy/synthesis/keld_com_choose_form1.h"
#include "features/economy/synthesis/keld_com_choose_form2.h"
#include "features/events/arena/warkind_19_form.h"
#include "features/events/let_cash_gift.h"
#include "features/events/mbq_key_king.h"
#include "features/events/mbq_laba.h"
#include "features/events/pw_online_laba.h"
#include "features/events/sivo_inquire_qa.h"
#include "features/events/sivo_laba.h"
#include "features/events/sivo_laba_select2.h"
#include "features/events/sivo_pop_5.h"
#include "features/events/sivo_qa_exchange.h"
#include "features/events/sivo_show_bmp.h"
#include "features/events/sivo_stitch_qa.h"
#include "features/events/zad_form.h"
#include "features/events/zad_history_form.h"
#include "features/events/zad_sel_party.h"
#include "features/family/marn_channel_hot_key.h"
#include "features/family/marn_integration_rank_org.h"
#include "features/family/marn_item_form.h"
#include "features/family/marn_npc_talk.h"
#include "features/family/marn_org_compete_price.h"
#include "features/family/marn_org_fight_day.h"
#include "features/family/marn_orgs_news.h"
#include "features/family/marn_send_invitation.h"
#include "features/family/marn_set_note_color.h"
#include "features/family/marn_stop_listen.h"
#include "features/family/marn_wedding_forms.h"
#include "features/growth/day_login.h"
#include "features/growth/input_edit_form.h"
#include "features/growth/show_map.h"
#include "features/growth/sivo_exchange_point.h"
#include "features/growth/sivo_holy_grow_item.h"
#include "features/growth/sivo_month_card_info_type.h"
#include "features/growth/sivo_new_holy.h"
#include "features/growth/sivo_ok_cancel_form.h"
#include "features/growth/sivo_three_turn_role_wugon.h"
#include "features/growth/sivo_zone_compound_pop.h"
#include "features/housing/tolv_chandlery_form.h"
#include "features/housing/tolv_game_board_form.h"
#include "features/housing/tolv_in_put_q_form.h"
#include "features/housing/tolv_permit_fri_list_form.h"
#include "features/housing/tolv_regrater_form.h"
#include "features/minigames/sivo_happy_poke.h"
#include "features/professions/edit_wish_msg.h"
#include "features/professions/gold_stove_form.h"
#include "features/professions/gun_bullet_loaded.h"
#include "features/professions/high_level_skill_repair.h"
#include "features/professions/important_mes.h"
#include "features/professions/item_npc.h"
#include "features/professions/jewel_box.h"
#include "features/professions/learn_restriction.h"
#include "features/professions/marn_barbecue.h"
#include "features/professions/save_stuff_form.h"
#include "features/professions/sivo_save_stuff_form.h"
#include "features/professions/sivo_weap_power_add.h"
#include "features/professions/stone_maker.h"
#include "features/professions/tolv_apply_strong_box.h"
#include "features/professions/tolv_explain_form.h"
#include "features/professions/wish_light.h"
#include "features/professions/wu_gon_train.h"
#include "features/sea/allot_work.h"
#include "features/sea/boat_menu_temp.h"
#include "features/sea/build_ship.h"
#include "features/sea/ctrl_boat.h"
#include "features/sea/do_ship_item.h"
#include "features/sea/invit_man_get_on_ship.h"
#include "features/sea/marn_build_stock.h"
#include "features/tablegames/b_change_gift_form.h"
#include "features/tablegames/b_change_word_form.h"
#include "features/tablegames/b_lottery_anim.h"
#include "features/tablegames/b_num_gift_form.h"
#include "features/tablegames/b_select_num_form.h"
#include "features/transport/cart_goal.h"
#include "features/transport/marn_cart_schedule.h"
#include "features/transport/marn_cart_ticket.h"
#include "net/commute.h"
#include "platform/code_page.h"
#include "resources/cache_pic_db.h"
#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/note_form2.h"
#include "ui/select_talker_form.h"
#include "ui/talker_pop.h"
#include "windows/control/channel_pop.h"
#include "windows/control/command_form.h"
#include "windows/control/control_form.h"
#include "windows/control/dark_code_form.h"
#include "windows/control/date_pop.h"
#include "windows/control/info_form.h"
#include "windows/control/info_form2.h"
#include "windows/control/login_form.h"
#include "windows/control/month_card_form3.h"
#include "windows/control/month_pop.h"
#include "windows/control/new_role_form.h"
#include "windows/control/sys_button.h"
#include "windows/control/sys_form.h"
#include "windows/control/vq_transmigration.h"
#include "windows/control/wugon_form.h"
#include "windows/items/item_form.h"
#include "windows/items/item_info_form.h"
#include "windows/items/keld_group_pic_form.h"
#include "windows/items/keld_map_form.h"
#include "windows/items/talk_form.h"
#include "windows/social/b_devil_form.h"
#include "windows/social/faction_history_form.h"
#include "windows/social/faction_race_form.h"
#include "windows/social/horse_form.h"
#include "windows/social/horse_name_form.h"
#include "windows/social/join_race_form.h"
#include "windows/social/prize_form.h"
#include "windows/social/qe_mercenary_form.h"
#include "windows/social/qe_pet_form.h"
#include "windows/social/sivo_face_off_form2.h"
#include "windows/social/sivo_input_edit_form.h"
#include "windows/social/sivo_npc_race_form.h"
#include "windows/social/sivo_pet_bank_form.h"
#include "windows/social/sivo_pet_life_skill_form.h"
#include "windows/social/sivo_select_npc_role.h"
#include "windows/social/tolv_castrate_info.h"
#include "windows/social/tolv_cut_bb_info_form.h"
#include "windows/social/tolv_pet_skill_form.h"
#include "windows/social/tolv_sel_skill_form.h"
#include "windows/social/wugon_history_form.h"
#include "windows/social/wugon_race_form.h"

int32_t VendorPic03 = -1;
int32_t VendorPic04 = -1;

namespace {

int32_t PictureId(const std::string& Name) {
  return vr_CachePicDB ? vr_CachePicDB->GetPictureId(Name) : -1;
}

// Registers Form with the window manager, shown or hidden.
void Register(Tvr_GrBasic* Form, bool Show) {
  if (!Form) return;
  if (MenuHandler) {
    MenuHandler->RegisterForm(Form);
    if (Show) MenuHandler->SetFormVisible(Form, true);
  } else {
    Form->Visible = Show ? 1 : 0;
  }
}

template <class T>
void Free(T*& Object) {
  if (!Object) return;
  if (MenuHandler) MenuHandler->UnregisterForm(Object);
  delete Object;
  Object = nullptr;
}

template <class T>
T* Create(T*& Global, bool Show) {
  Free(Global);
  Global = new T();
  Register(Global, Show);
  return Global;
}

// Every free below logs and then drops what a broken window raises, so one
// window can not block the stage machine.
template <class T>
void FreeSwallowed(T*& Object) {
  try {
    Free(Object);
  } catch (const std::exception& e) {
    WriteErrorLog(std::string("a window failed while it was freed: ") + e.what());
    Object = nullptr;
  } catch (...) {
    WriteErrorLog("a window failed while it was freed");
    Object = nullptr;
  }
}

}  // namespace

void Tvr_StageCtrl::SetUpLoginWindows() {
  FWindowsMade |= kLoginWindows;
  Register(LoginForm, true);
  Create(vr_DarkCodeForm, false);
  // Typing goes to the account first.
  if (MenuHandler && LoginForm) MenuHandler->SetFocus(LoginForm->AccountEdit);
}

void Tvr_StageCtrl::FreeLoginWindows() {
  if (!(FWindowsMade & kLoginWindows)) return;
  FWindowsMade &= ~kLoginWindows;
  FreeSwallowed(vr_ChannelPop);
  FreeSwallowed(LoginForm);
  FreeSwallowed(vr_DarkCodeForm);
  // The legal-name window belongs to the login as well.
  FreeSwallowed(vr_MonthCardForm3);
}

void Tvr_StageCtrl::SetUpNewRoleWindows() {
  FWindowsMade |= kNewRoleWindows;
  Create(vr_NewRoleForm, false);
  Create(vr_MonthPop, false);
  Create(vr_DatePop, false);
  if (MenuHandler) MenuHandler->SetFocus(vr_NewRoleForm->NameEdit);
}

void Tvr_StageCtrl::FreeNewRoleWindows() {
  if (!(FWindowsMade & kNewRoleWindows)) return;
  FWindowsMade &= ~kNewRoleWindows;
  FreeSwallowed(vr_NewRoleForm);
  FreeSwallowed(vr_MonthPop);
  FreeSwallowed(vr_DatePop);
}

void Tvr_StageCtrl::SetUpGameWindows() {
  FWindowsMade |= kGameWindows | kGameObjects;
  // 1. The reward list with its window (registered, hidden).
  delete vr_BackHandle;
  vr_BackHandle = new TVQ_BackHandle();
  // 2. The two logs and the control bar, shown.
  Create(vr_NoteForm, true);
  Create(vr_NoteForm2, true);
  Create(vr_ControlForm, true);
  const bool secondServer = FCommute->FSecondServer;
  // 3. The six bar buttons and the two money buttons (not on a second server).
  if (!secondServer) {
    for (size_t i = 0; i < vr_SysButtons.size(); ++i) {
      delete vr_SysButtons[i];
      vr_SysButtons[i] = new Tvr_SysButton(static_cast<int32_t>(i));
      Register(vr_SysButtons[i], true);
    }
    for (size_t i = 0; i < MoneyButtons.size(); ++i) {
      auto* b = new Tvr_DragButton();
      b->SetBounds(660 + 50 * static_cast<int32_t>(i), 5, 44, 44);
      b->Picture = PictureId("Btn21" + std::to_string(i + 1));
      b->Id = static_cast<int32_t>(i);
      b->OnClick = [this](int32_t Id) { OnMoneyButtonClick(Id); };
      // Wherever the player leaves a button, it is found there at the next login.
      b->OnDrop = [](Tvr_GrBasic*, void*) { SaveMoneyButtonPositions(); };
      delete MoneyButtons[i];
      MoneyButtons[i] = b;
      Register(b, true);
    }
    LoadMoneyButtonPositions();
  }
  // 4. The two cart buttons, hidden until the own man boards.
  struct CartButtonLook {
    int32_t Left;
    const char* Picture;
    std::string Caption;
  };
  const CartButtonLook carts[2] = {{345, "ctg006", GBK("切换内外")}, {390, "ctg007", GBK("下车")}};
  for (size_t i = 0; i < CartButtons.size(); ++i) {
    auto* b = new TMarn_CartButton();
    b->SetBounds(carts[i].Left, 20, 36, 36);
    b->Picture = PictureId(carts[i].Picture);
    b->Hint = carts[i].Caption;
    b->SetCaption(b->Hint);
    b->ShowHint = 1;
    if (i == 0)
      b->OnClick = [this] { LeaveVehicle(); };
    else
      b->OnClick = [this] { GetOffCart(); };
    delete CartButtons[i];
    CartButtons[i] = b;
    Register(b, false);
  }
  // 5. The windows opened later, registered hidden.
  Create(vr_CommandForm, false);
  Create(vr_InfoForm, false);
  Create(vr_InfoForm2, false);
  Create(vr_SysForm, false);
  Create(vr_WugonForm, false);
  Create(vr_ItemForm, false);
  Create(vr_ItemInfoForm, false);
  Create(vr_TalkForm, false);
  Create(vr_ChannelPop, false);
  Create(vr_SelectTalkerForm, false);
  Create(vr_TalkerPop, false);
  Create(vr_KeldMapForm, false);
  Create(vr_KeldGroupPicForm, false);
  // 6. Chat channel entry 2 with the typing in the chat line; the stall pictures.
  vr_ControlForm->SelectChannel(2);
  // The whisper-target dialog hands the typed name to the first window that
  // takes it, in this order: the ship-part stock window, the ship control
  // panel while shown, the ferry bar while it stands in for the control bar
  // (its lines go out through the control bar, which keeps the partner), the
  // arena HUD while shown in place of the hidden control bar, the control bar
  // while shown. With none of them the dialog was not opened by a chat line,
  // and the name goes nowhere.
  vr_SelectTalkerForm->OnTalkTarget = [](const std::string& Name) {
    const bool barShown = vr_ControlForm && vr_ControlForm->Visible;
    if (vr_BuildStock)
      vr_BuildStock->SetTalkTargetByName(Name);
    else if (vr_CtrlBoat && vr_CtrlBoat->Visible)
      vr_CtrlBoat->SetTalkTargetByName(Name);
    else if (vr_BoatMenuTemp)
      vr_BoatMenuTemp->SetTalkTargetByName(Name);
    else if (vr_Warkind19Form && vr_Warkind19Form->Visible && !barShown)
      vr_Warkind19Form->SetTalkTargetByName(true, Name);
    else if (barShown)
      vr_ControlForm->SetTalkTargetByName(true, Name);
  };
  VendorPic03 = PictureId("vendor03");
  VendorPic04 = PictureId("vendor04");
  // 7. The maze map and the floating notice (not on a second server).
  if (!secondServer) {
    Create(vr_ShowMap, false);
    Create(vr_ImportantMes, true);
  }
}

void Tvr_StageCtrl::FreeGameWindows() {
  if (!(FWindowsMade & kGameWindows)) return;
  FWindowsMade &= ~kGameWindows;
  FreeSwallowed(vr_TalkerPop);
  // The wedding windows and the invitation sender.
  FreeSwallowed(vr_BookWedding);
  FreeSwallowed(vr_WedGift);
  FreeSwallowed(vr_RcvInvit);
  FreeSwallowed(vr_AskMarry);
  FreeSwallowed(vr_ReadInvit);
  FreeSwallowed(vr_SendInvitation);
  // The martial-art learning, practice, internal-force and record windows.
  FreeSwallowed(vr_StudyWugon);
  FreeSwallowed(vr_DrillWugon);
  FreeSwallowed(vr_UseForce);
  FreeSwallowed(vr_RecordWugon);
  // The synthesis windows and their recipe book, made on first use.
  FreeSwallowed(vr_ComChooseForm1);
  FreeSwallowed(vr_ComChooseForm2);
  FreeRecipeBook();
  // The windows of both stalls and the stall money withdrawal, made on first use.
  FreeStallWindows();
  // The reincarnation window, open while a reset waits for the server.
  FreeSwallowed(vr_Transmigration);
  // The arena HUD, made on first use by an arena map.
  FreeSwallowed(vr_Warkind19Form);
  // The shipyard screen's bar and making window, and the shipyard itself.
  FreeSwallowed(vr_DoShipItem);
  FreeSwallowed(vr_BuildStock);
  delete vr_BuildShip;
  // The ship control panel with its crew windows, and the ferry bar.
  FreeSwallowed(vr_AllotWork);
  FreeSwallowed(vr_InvitManGetOnShip);
  FreeSwallowed(vr_CtrlBoat);
  FreeSwallowed(vr_BoatMenuTemp);
  // The quiz event's windows.
  FreeSwallowed(vr_SivoStitchQA);
  FreeSwallowed(vr_SivoInquireQA);
  FreeSwallowed(vr_SivoQAExchange);
  // The prize machines, their prize lists, the poke game and the treasure
  // box, made by the event messages, the map and item use.
  FreeSwallowed(vr_SivoLabaSelect2);
  FreeSwallowed(vr_SivoLaba);
  FreeSwallowed(vr_OnlineLaba);
  FreeSwallowed(vr_HappyPoke);
  FreeSwallowed(vr_SivoShowBmp);
  FreeSwallowed(vr_MBQLaba);
  FreeSwallowed(vr_MBQKeyKing);
  // The event menu pop-up and the contest window its pages open.
  FreeSwallowed(vr_SivoPop5);
  // The game-point mall and the daily reward window, made on first use by
  // the money button, NPCs and the code-93 messages: registered with this
  // stage's window manager, they go with the stage.
  FreeSwallowed(vr_PellStore);
  FreeSwallowed(vr_DayLogin);
  // The cross-server lobby, table and ranking.
  FreeSwallowed(vr_ZADForm);
  FreeSwallowed(vr_ZADSelParty);
  FreeSwallowed(vr_ZADHistoryForm);
  FreeSwallowed(vr_WugonRaceForm);
  // The contest windows the contest messages and the map's NPCs make on
  // first use.
  FreeSwallowed(vr_WugonHistoryForm);
  FreeSwallowed(vr_FactionRaceForm);
  FreeSwallowed(vr_FactionHistoryForm);
  FreeSwallowed(vr_NpcRaceForm);
  FreeSwallowed(vr_SelectNpcRole);
  FreeSwallowed(vr_PrizeForm);
  FreeSwallowed(vr_JoinRaceForm);
  // The Q-pet window and the windows it opens, made on first use.
  FreeSwallowed(vr_PetForm);
  FreeSwallowed(vr_PetMoneyInputForm);
  FreeSwallowed(vr_PetBankForm);
  FreeSwallowed(vr_PetSkillForm);
  FreeSwallowed(vr_PetLifeSkillForm);
  FreeSwallowed(vr_SelSkillForm);
  // The mercenary, little-devil, horse, costume, castration and stall-look
  // windows, made on first use.
  Tqe_MercenaryForm::Instance().reset();
  FreeSwallowed(vr_DevilForm);
  FreeSwallowed(vr_HorseForm);
  FreeSwallowed(vr_HorseNameForm);
  FreeSwallowed(vr_CutBBInfoForm);
  FreeSwallowed(vr_CastrateInfo);
  FreeSwallowed(vr_SivoFaceOffForm2);
  FreeSwallowed(vr_SelectTalkerForm);
  FreeSwallowed(vr_KeldGroupPicForm);
  // The local map, made on first use by the world map.
  FreeSwallowed(vr_PellMapForm);
  // The pet shark and arena windows, the multi-purpose window, the zodiac
  // windows and the game master's windows, made on first use.
  FreeSwallowed(vr_SharkPoint);
  FreeSwallowed(vr_SharkMenu);
  FreeSwallowed(vr_SharkRaceMenu);
  FreeSwallowed(vr_PellNormalForm);
  FreeSwallowed(vr_PellSelBallForm);
  FreeSwallowed(vr_PellBallForm);
  FreeSwallowed(vr_SivoSelForm);
  FreeSwallowed(vr_ShowAtrForm);
  FreeSwallowed(vr_LockForm);
  FreeSwallowed(vr_GMForm);
  FreeSwallowed(vr_KeldMapForm);
  FreeSwallowed(vr_ItemInfoForm);
  FreeSwallowed(vr_TalkForm);
  FreeSwallowed(vr_InfoForm);
  FreeSwallowed(vr_InfoForm2);
  FreeSwallowed(vr_CommandForm);
  FreeSwallowed(vr_SysForm);
  FreeSwallowed(vr_WugonForm);
  FreeSwallowed(vr_ItemForm);
  FreeSwallowed(vr_NoteForm);
  FreeSwallowed(vr_ShowMap);
  FreeMailWindows();
  FreeSwallowed(vr_ControlForm);
  // The number lottery's windows and the colour-ball card windows, made on
  // first use: a new session starts with the sale open again.
  FreeSwallowed(vr_DataForm);
  FreeSwallowed(vr_LotteryAnim);
  FreeSwallowed(vr_NumGiftForm);
  FreeSwallowed(vr_SelectNumForm);
  FreeSwallowed(vr_ChooseWordForm);
  FreeSwallowed(vr_ChangeWordForm);
  FreeSwallowed(vr_ChangeGiftForm);
  // The game-hall lobby and its question window, made by the hall's messages.
  FreeSwallowed(vr_CasinoMenu);
  FreeSwallowed(vr_Casino);
  // The ticket office, the ride-to-station window and the timetable of the public vehicles.
  FreeSwallowed(vr_MarnCartTicket);
  FreeSwallowed(vr_CartGoal);
  FreeSwallowed(vr_MarnCartSchedule);
  // The name lists and the chat colour and channel-key windows, made on
  // first use: the next session reads its own lists.
  FreeSwallowed(vr_StopListen);
  FreeSwallowed(vr_SelectColor);
  FreeSwallowed(vr_SetNoteColor);
  FreeSwallowed(vr_ChannelHotKey);
  // The headquarters talk, siege time windows and boards.
  FreeSwallowed(vr_MarnNpcTalk);
  FreeSwallowed(vr_SetOrgFightDay);
  FreeSwallowed(vr_ViewOrgFightDay);
  FreeSwallowed(vr_OrgCompetePrice);
  FreeSwallowed(vr_OrgsNews);
  FreeSwallowed(vr_IntegrationRankOrg);
  FreeSwallowed(vr_MarnItemForm);
  // The profession service windows, made on first use.
  FreeSwallowed(vr_GoldStoveForm);
  FreeSwallowed(vr_ExplainForm);
  FreeSwallowed(vr_StoneMaker);
  FreeSwallowed(vr_GunBulletLoaded);
  FreeSwallowed(vr_HighLevelSkillRepair);
  // The teaching, learning-condition, safe-box code and storage windows.
  FreeSwallowed(vr_WuGonTrain);
  FreeSwallowed(vr_WuGonTrainInfo);
  FreeSwallowed(vr_LearnRestriction);
  FreeSwallowed(vr_ApplyStrongBox);
  FreeSwallowed(vr_SivoSaveStuffForm);
  FreeSwallowed(vr_SaveStuffForm);
  FreeSwallowed(vr_JewelBox);
  // The growth dialogs, made on first use: the value-card market and its
  // sell form, the holy beast and its feeding windows, the headquarters
  // workshop, the yes/no card, the point exchange and the auto-practice choice.
  FreeSwallowed(vr_SivoInputPriceForm);
  FreeSwallowed(vr_MonthCardInfo);
  FreeSwallowed(vr_NewHoly);
  FreeSwallowed(vr_HolyGrowItem);
  FreeSwallowed(vr_InputEditForm);
  FreeSwallowed(vr_ZoneCompoundPop);
  FreeSwallowed(vr_ZoneCompound);
  FreeSwallowed(vr_WeapPowerAdd);
  FreeSwallowed(vr_SivoOkCancelForm);
  FreeSwallowed(vr_ExchangePoint);
  FreeSwallowed(vr_ThreeTurnRoleWugon);
  // The house stalls, the quantity input, the permit list and the game board.
  FreeSwallowed(vr_InPutQForm);
  FreeSwallowed(vr_RegraterForm);
  FreeSwallowed(vr_ChandleryBuyerForm);
  FreeSwallowed(vr_ChandleryForm);
  FreeSwallowed(vr_PermitFriListForm);
  FreeSwallowed(vr_GameBoardForm);
  // The campfire grill, the wish windows and the wish lamps.
  FreeSwallowed(vr_Barbecue);
  FreeSwallowed(vr_EditWishMsg);
  FreeSwallowed(vr_ReadWishMsg);
  if (vr_WishLightHandler) vr_WishLightHandler->Release();
  // The map's placed objects and work areas (a map change frees them too).
  delete vr_ItemNpcManager;
  vr_ItemNpcManager = nullptr;
  // The prompts, the top-ten boards, thrown gifts and texts in the sky.
  FreeSwallowed(vr_MarnBonus);
  FreeSwallowed(vr_MarnTreasure);
  FreeSwallowed(vr_Billboard);
  FreeSwallowed(vr_TenBoard);
  delete vr_LetCashGift;
  vr_LetCashGift = nullptr;
  TextFireworks.Clear();
}

void Tvr_StageCtrl::FreeRemainingGameObjects() {
  if (!(FWindowsMade & kGameObjects)) return;
  FWindowsMade &= ~kGameObjects;
  // What leaving the game stage keeps stays until the controller goes.
  FreeSwallowed(vr_ImportantMes);
  FreeSwallowed(vr_ChannelPop);
  for (Tvr_GrBasic*& b : CartButtons) FreeSwallowed(b);
  for (Tvr_GrBasic*& b : MoneyButtons) FreeSwallowed(b);
  for (Tvr_SysButton*& b : vr_SysButtons) {
    delete b;
    b = nullptr;
  }
  FreeSwallowed(vr_NoteForm2);
  delete vr_BackHandle;
  vr_BackHandle = nullptr;
}
