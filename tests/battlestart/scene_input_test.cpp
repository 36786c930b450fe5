// Scene input and services: the stage games' keys, the per-map action bar,
// the game master's jump answer, the event talk and choice answers, the inn
// rest answer, the game minute and the ship decks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_input_world.h"
#include "features/minigames/player_jump.h"
#include "features/minigames/qe_carve_bee.h"
#include "features/minigames/vq_catch_man_handle.h"
#include "features/minigames/vq_fire_toad_handle.h"
#include "platform/code_page.h"
#include "support/game_keyboard.h"
#include "support/log_capture.h"
#include "support/own_value_messages.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "support/trigger_world.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/now_time.h"
#include "ui/staff_sets.h"
#include "ui/text_input_form.h"
#include "windows/control/command_form.h"
#include "world/scene/scene_ctrl.h"

TEST(ActionBar, BarredKindsByMap) {
  struct Row {
    uint16_t map;
    std::vector<uint8_t> barred;
  };
  const Row rows[] = {
      {15940, {5}}, {15935, {5}}, {15950, {}}, {17369, {0, 1, 2, 3, 4, 5, 6, 7}}, {17375, {0, 1, 2, 6}}, {1000, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.map);
    vdtest::TriggerWorld w;
    w.scene.FMapId = r.map;
    std::vector<uint8_t> barred;
    std::vector<std::string> notices;
    for (uint8_t kind = 0; kind <= 9; ++kind)
      if (w.scene.IsActionBarred(kind)) barred.push_back(kind);
    EXPECT_EQ(barred, r.barred);
    EXPECT_EQ(w.Notices().size(), r.barred.size()) << "a notice for every barred kind, none otherwise";
  }
  vdtest::TriggerWorld w;
  w.scene.FMapId = 17375;
  EXPECT_TRUE(w.scene.IsActionBarred(2));
  EXPECT_TRUE(w.scene.IsActionBarred(5) == false);
  w.scene.FMapId = 15940;
  EXPECT_TRUE(w.scene.IsActionBarred(5));
  EXPECT_EQ(w.Notices(), (std::vector<std::string>{GBK("此场景无法切磋"), GBK("此场景无法使用")}));
}

TEST(JumpAnswer, RequestOnceWhileTheChangeIsAsked) {
  vdtest::TriggerWorld w;
  vr_NowTime = 123456;
  for (const char* bad : {"9000-120", "abc-1-2", "9000-x-340", "9000-120-", "70000-1-1", "-1-2-3", "9000-120-340-5"})
    w.scene.OnJumpTargetEntered(true, bad);
  w.scene.OnJumpTargetEntered(false, "9000-120-340");
  EXPECT_TRUE(w.Take().empty());
  EXPECT_EQ(w.scene.FChangeAsked, 0);

  w.scene.OnJumpTargetEntered(true, "9000-120-340");
  EXPECT_EQ(w.Take(), std::vector<std::string>{std::string("\x9B\x39\x28\x23\x78\x00\x54\x01", 8)});
  EXPECT_EQ(w.scene.FChangeAsked, 1);
  EXPECT_EQ(w.scene.FAskMap, 9000);
  EXPECT_EQ(w.scene.FAskX, 120);
  EXPECT_EQ(w.scene.FAskY, 340);
  EXPECT_EQ(w.scene.FAskDir, 4);
  EXPECT_EQ(w.scene.FAskTime, 123456u);

  // Answered again before the map changed: nothing more.
  w.scene.OnJumpTargetEntered(true, "1000-1-1");
  EXPECT_TRUE(w.Take().empty());
  EXPECT_EQ(w.scene.FAskMap, 9000);
}

TEST(JumpAnswer, TheGameMastersPromptReachesTheScene) {
  // The window manager's prompt hands its three numbers to the game, which
  // answers the scene as typed; the stage games take the mouse the same way.
  vdtest::TriggerWorld w;
  Tvr_GameInputWorld game;
  game.GotoScenePoint(9000, 120, 340);
  EXPECT_EQ(w.Take(), std::vector<std::string>{std::string("\x9B\x39\x28\x23\x78\x00\x54\x01", 8)});
  w.scene.StartStageGame(4);
  game.StageMouseDown(1, 0, 10, 10);
  EXPECT_EQ(vr_PlayerJump->FSecond, 1);
  Tvr_SceneCtrl::FreeStageGameObjects(4);
}

TEST(HeadquartersTime, SceneAndSeconds) {
  vdtest::TriggerWorld w;
  vdtest::LogCapture logs;  // in the world's folder
  w.scene.OnHeadquartersTimeEntered(true, "9605-120");
  EXPECT_EQ(MenuHandler->FGmSceneNo, 9605);
  EXPECT_EQ(MenuHandler->FGmSeconds, 120);
  EXPECT_EQ(logs.ErrorLineCount(), 0u);
  w.scene.OnHeadquartersTimeEntered(true, "9606-x");
  EXPECT_NE(logs.ErrorText().find("9606-x"), std::string::npos) << "a misspelt answer is logged";
  w.scene.OnHeadquartersTimeEntered(false, "9607-1");
  EXPECT_EQ(MenuHandler->FGmSceneNo, 9605) << "nothing stored from a failed answer";
}

// The game master's End key asks "scene-seconds", his Home key sends request
// 149 with them: no length or a negative one goes out as 300 seconds, one
// longer than the request's word as its largest value.
TEST(HeadquartersTime, TheHomeKeySendsTheTypedLengthInItsWord) {
  struct Row {
    const char* typed;
    uint16_t sent;
  } rows[] = {{"9605-120", 120}, {"9605--5", 300}, {"9605-0", 300}, {"9605-70000", 65535}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.typed);
    vdtest::TriggerWorld w;
    vdtest::GameKeyboard keys(w.stage);
    w.SeatOwnMan(95);
    keys.menus.StaffSets.E = TStaffSet::Parse("95");
    vdtest::ReceiveGameMasterFlag(1);
    Tvr_TextInputForm prompt;
    vr_TextInputForm = &prompt;
    keys.Press(35);  // End
    prompt.Confirm(r.typed);
    w.Take();
    keys.Press(36);  // Home
    EXPECT_EQ(w.Take(), std::vector<std::string>{vdtest::PayloadBuilder().Byte(149).Byte(5).Word(r.sent).Bytes()});
    vr_TextInputForm = nullptr;
    vdtest::ReceiveGameMasterFlag(0);
  }
}

TEST(GameMinute, QuartersAndTicks) {
  vdtest::TriggerWorld w;
  const int32_t saved = vr_GameTime;
  vr_GameTime = 96 * 3 + 40;
  w.scene.FClockTick = vr_NowTime - 12000;
  EXPECT_EQ(w.scene.GameMinuteOfDay(), 602);
  // Long without a synchronisation the minute grows past the day.
  w.scene.FClockTick = vr_NowTime - 5000 * 900;
  EXPECT_EQ(w.scene.GameMinuteOfDay(), 600 + 900);
  vr_GameTime = saved;
}

TEST(StageKeys, GameKeysAndTheChatEditor) {
  vdtest::TriggerWorld w;
  Tvr_Editor chat;
  chat.Editable = true;
  int32_t enters = 0;
  chat.OnEnter = [&](uint16_t&, TShiftState) { ++enters; };
  w.scene.StartStageGame(15);
  // The game gave the focus to the control bar's chat line; here a chat
  // editor of the test's own holds it.
  EXPECT_EQ(MenuHandler->FFocus, &w.controlBar.ChatEdit);
  MenuHandler->FFocus = &chat;
  uint16_t key = 13;
  w.scene.StageGameKeyDown(key, 1);
  EXPECT_EQ(enters, 1) << "the chat line keeps Enter";
  key = 32;
  w.scene.StageGameKeyDown(key, 0);
  EXPECT_EQ(vr_FireToad->FPose, 1) << "Space reaches the game";
  w.scene.StageGameKeyUp(key, 2);
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(vr_FireToad->FPose, 0);
  Tvr_SceneCtrl::FreeStageGameObjects(15);

  w.scene.StartStageGame(47);
  key = 39;
  const int32_t target = vr_CatchMan->FTargetX;
  w.scene.StageGameKeyDown(key, 0);
  EXPECT_EQ(vr_CatchMan->FTargetX, target + 50);
  Tvr_SceneCtrl::FreeStageGameObjects(47);

  // The tattoo game's extra lives: Insert with Shift, Alt and Ctrl, up to 15.
  w.scene.StartStageGame(9);
  for (int i = 0; i < 20; ++i) {
    key = 45;
    w.scene.StageGameKeyDown(key, 7);
  }
  key = 45;
  w.scene.StageGameKeyDown(key, 3);
  EXPECT_EQ(vr_CarveBee->FLives, 15);
  Tvr_SceneCtrl::FreeStageGameObjects(9);
  MenuHandler->FFocus = nullptr;
}

TEST(EventAnswers, ChoiceWithoutWaitAndTheResultEvents) {
  vdtest::TriggerWorld w;
  TKeld_EventPack& pack = *w.pack;
  pack.Busy = true;
  pack.FWaitResult = false;
  pack.Result1Event = 3;
  w.scene.AnswerEventChoice(true);
  EXPECT_FALSE(pack.Busy);
  EXPECT_TRUE(w.RanEvents().empty());

  pack.Busy = true;
  pack.FWaitResult = true;
  pack.Result0Event = 5;
  w.scene.AnswerEventChoice(false);
  EXPECT_FALSE(pack.FWaitResult);
  // Event 5 ran while the result was still awaited: its effect went to the
  // server for verification.
  EXPECT_FALSE(w.Take().empty());
}

TEST(EventAnswers, QueueEventEffectsSkipsNumbersOutsideTheTables) {
  vdtest::TriggerWorld w;
  TKeld_EventPack& pack = *w.pack;
  Tvr_NPC& npc = w.AddNpc(39010, 1, "npc");
  pack.SetCurrentObject(&npc);
  pack.EffectIds = {2, 3200, 40, 7};
  w.scene.QueueEventEffects(77);
  ASSERT_EQ(w.scene.FEffectCount, 2);
  EXPECT_EQ(w.scene.FEffects[0]->Number, 2);
  EXPECT_EQ(w.scene.FEffects[0]->EventIndex, 77);
  EXPECT_EQ(w.scene.FEffects[1]->Number, 7);
  EXPECT_EQ(w.scene.FEffectSources[1], TKeld_EventSource(&npc));
}

TEST(EventAnswers, EventTalkWithAndWithoutASpeaker) {
  vdtest::TriggerWorld w({{500, "page"}, {501, "yes"}, {502, "no"}});
  TKeld_EventPack& pack = *w.pack;
  pack.SpareEffect.Clear();
  pack.SpareEffect.Number = 500;
  pack.SpareEffect.AddChoice(501, 1);
  pack.SpareEffect.AddChoice(502, 2);
  // The queue was emptied by a map change: no speaker, no read beyond it.
  w.scene.ShowEventTalk();
  EXPECT_TRUE(pack.CloseFight);
  EXPECT_EQ(w.talk.FPages[0], "page");
  EXPECT_TRUE(w.talk.FSpeakerName.empty());

  Tvr_NPC& npc = w.AddNpc(39010, 1, "sage");
  w.scene.AddPendingEffect(&npc);
  w.talk.FPages[0] = "kept";
  pack.SpareEffect.Number = 54186;
  w.scene.ShowEventTalk();
  EXPECT_EQ(w.talk.FPages[0], "kept");
  EXPECT_EQ(w.talk.FSpeakerName, "sage");
}

TEST(InnRest, AcceptAndCancel) {
  vdtest::TriggerWorld w;
  Tvr_CommandForm panel;
  vr_CommandForm = &panel;
  panel.FItemId = 58204;
  panel.FItemByte = 9;
  w.scene.AddPendingEffect(&w.AddNpc(39010, 1, "inn"));
  w.pack->CloseFight = true;
  w.sender.SetSerial(500);
  w.scene.AnswerInnRest(true, 0);
  const std::vector<std::string> sent = w.Take();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], (std::string{static_cast<char>(163), 15, 1, 9}));
  EXPECT_EQ(sent[1], vdtest::P().Byte(0x57).Byte(1).Serial().Check().Build(w.sender.GetSerial()));
  EXPECT_EQ(panel.FItemId, 0);
  EXPECT_EQ(w.scene.FEffectCount, 0);
  EXPECT_FALSE(w.pack->CloseFight);

  // Cancel sends nothing and still drops the effect.
  w.scene.AddPendingEffect(&w.AddNpc(39010, 2, "inn"));
  w.pack->Busy = true;
  w.scene.AnswerInnRest(false, 0);
  EXPECT_TRUE(w.Take().empty());
  EXPECT_EQ(w.scene.FEffectCount, 0);
  EXPECT_FALSE(w.pack->Busy);
  vr_CommandForm = nullptr;
}
