// The battle-mode keys: the command keys with their gates, Ctrl's target
// hold, the arrows, keys on a pending outcome, the game-master keys and the
// typed fighter id, the martial-art hot keys with their notices and request
// 97, and the mouse held back while a hot key's art waits.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/game_input_world.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "platform/code_page.h"
#include "support/battle_command_world.h"
#include "support/battle_effect_world.h"
#include "support/battle_roster_world.h"
#include "support/battle_start_writers.h"
#include "support/game_keyboard.h"
#include "support/game_master_keys.h"
#include "support/own_value_messages.h"
#include "support/trigger_world.h"
#include "ui/menu_handler.h"
#include "ui/text_input_form.h"
#include "windows/control/wugon_form.h"
#include "windows/control/wugon_label.h"
#include "world/own/role.h"

namespace battle_input_test {

using vdtest::BattleCommandWorld;
using vdtest::BattleEffectWorld;

constexpr uint16_t kCtrl = 17, kF1 = 112, kF2 = 113;

std::string Bytes(std::initializer_list<int> Values) {
  std::string s;
  for (int v : Values) s.push_back(static_cast<char>(v));
  return s;
}

struct GmWorld {
  GmWorld() {
    MenuHandler = &menus;
    vr_TextInputForm = &prompt;
  }
  ~GmWorld() {
    vr_TextInputForm = nullptr;
    MenuHandler = nullptr;
  }
  Tvr_MenuHandler menus;
  Tvr_TextInputForm prompt;
};

TEST(BattleInput, CommandKeysWithTheirGates) {
  struct Row {
    const char* what;
    uint16_t key;
    bool ctrl;
    uint8_t kind;
    uint16_t map;
    void (*set)(BattleCommandWorld&);
    uint8_t command;
    const char* notice;
  } rows[] = {
      {"Ctrl+W", 'W', true, 1, 100, nullptr, 1, nullptr},
      {"W without Ctrl", 'W', false, 1, 100, nullptr, 0, nullptr},
      {"Ctrl+R", 'R', true, 1, 100, nullptr, 9, nullptr},
      {"Ctrl+Q is no command", 'Q', true, 1, 100, nullptr, 0, nullptr},
      {"Ctrl+A in kind 15", 'A', true, 15, 100, nullptr, 2, nullptr},
      {"Ctrl+G in kind 15", 'G', true, 15, 100, nullptr, 0, nullptr},
      {"Ctrl+T on map 2807", 'T', true, 1, 2807, nullptr, 0, nullptr},
      {"Ctrl+A on map 2807", 'A', true, 1, 2807, nullptr, 2, nullptr},
      {"Ctrl+F without a unique art", 'F', true, 1, 100, nullptr, 0, nullptr},
      {"Ctrl+Z without the special move", 'Z', true, 1, 100, nullptr, 0, nullptr},
      {"Ctrl+A with an armed item", 'A', true, 1, 100,
       [](BattleCommandWorld& S) { S.Own().ArmedItem = BattleCommandWorld::kHiddenItem; }, 0, "此状态下无法使用热键"},
      {"Ctrl+S in a restricted role", 'S', true, 1, 100, [](BattleCommandWorld& S) { S.Own().Kind5Stage = 1; }, 3,
       nullptr},
      {"Ctrl+A in a restricted role", 'A', true, 1, 100, [](BattleCommandWorld& S) { S.Own().Kind5Stage = 2; }, 0,
       nullptr},
      {"not ready", 'A', true, 1, 100, [](BattleCommandWorld& S) { S.Own().Readiness = 10; }, 0, nullptr},
      {"acting", 'A', true, 1, 100, [](BattleCommandWorld& S) { S.Own().PendingAction = 2; }, 0, nullptr},
      {"an onlooker", 'A', true, 1, 100, [](BattleCommandWorld& S) { S.f->ViewMode = 6; }, 0, nullptr},
      {"the list menu open", 'A', true, 1, 100, [](BattleCommandWorld& S) { S.f->Command.CommandBarLevel = 2; }, 0,
       nullptr},
      {"a target being chosen", 'A', true, 1, 100, [](BattleCommandWorld& S) { S.f->Command.CommandMode = 13; }, 0,
       nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    BattleCommandWorld s(r.kind);
    s.w.scene.FMapId = r.map;
    if (r.set) r.set(s);
    const uint8_t modeBefore = s.f->Command.CommandMode;
    if (r.ctrl) s.qm.BattleKeyDown(kCtrl, false);
    s.qm.BattleKeyDown(r.key, false);
    EXPECT_EQ(s.f->Command.PointedCommand, r.command);
    if (r.command == 0) {
      EXPECT_EQ(s.f->Command.CommandMode, modeBefore);
      EXPECT_EQ(s.LastNotice(), r.notice ? platform::Utf8ToGbk(r.notice) : std::string());
      EXPECT_TRUE(s.w.Take().empty());
    }
  }
}

// The battle drawing hides the map's objects and upper layers while a game
// master holds Ctrl: the staff of the battle view (the settings' BattleView
// ids, who also see the fighters' ids), no other id.
TEST(BattleInput, CtrlHidesTheMapsObjectsOnlyForDrawingGameMasters) {
  struct Row {
    int32_t id;
    bool hides;
  };
  for (const Row r :
       {Row{71, false}, Row{90, false}, Row{400, false}, Row{5000, true}, Row{5001, true}, Row{5002, false}}) {
    BattleCommandWorld s;
    s.qm.FGmViewIds = TStaffSet::Parse("5000-5001");
    s.Own().ManId = r.id;  // the battle start's own id, as the server gave it
    s.qm.BattleKeyDown(kCtrl, false);
    EXPECT_EQ(s.qm.GmHoldsCtrl(), r.hides) << r.id;
    s.qm.BattleKeyUp(kCtrl);
    EXPECT_FALSE(s.qm.GmHoldsCtrl()) << r.id << " Ctrl released";
  }
}

TEST(BattleInput, CtrlTargetHoldArrowsAndOutcomeKeys) {
  BattleCommandWorld s;
  TQM_Fight& f = *s.f;
  s.qm.BattleKeyUp(kCtrl);
  EXPECT_EQ(f.ContinuousArmed, 0) << "releasing Ctrl clears the hold even when never set";
  f.HoverRow = 3;
  f.HoverCol = 5;
  f.CellRecord(3, 5).ReachMark2 = 1;
  s.qm.BattleKeyDown(kCtrl, false);
  EXPECT_EQ(f.CtrlHeld, 1);
  EXPECT_EQ(f.ContinuousArmed, 1);
  s.qm.BattleKeyUp(kCtrl);
  EXPECT_EQ(f.CtrlHeld, 0);
  EXPECT_EQ(f.ContinuousArmed, 0);

  for (uint16_t k = 37; k <= 40; ++k) s.qm.BattleKeyDown(k, false);
  EXPECT_EQ(f.KeyScrollLeft + f.KeyScrollUp + f.KeyScrollRight + f.KeyScrollDown, 4);
  s.qm.BattleKeyUp(38);
  EXPECT_EQ(f.KeyScrollUp, 0);
  EXPECT_EQ(f.KeyScrollLeft, 1);

  // F11 chooses outcome 33 only for an onlooker; any key on a pending
  // outcome lets it take effect sooner (not in battle kind 14).
  s.qm.BattleKeyDown(122, false);
  EXPECT_EQ(f.EndCode, 0);
  EXPECT_EQ(f.EndUpgrade, 0);
  f.EndCode = 11;
  f.BattleKind = 14;
  s.qm.BattleKeyDown('K', false);
  EXPECT_EQ(f.EndUpgrade, 0);
  f.BattleKind = 1;
  s.qm.BattleKeyDown('K', false);
  EXPECT_EQ(f.EndUpgrade, 1);
  f.EndCode = 0;
  f.EndUpgrade = 0;
  f.ViewMode = 6;
  s.qm.BattleKeyDown(122, false);
  EXPECT_NE(f.EndCode, 0) << "the onlooker's outcome is decided";
}

// F9 of a trace game master, routed by the window manager, switches the
// battle's trace of the NPC lives on and off; without the game-master flag
// it stays off.
TEST(BattleInput, TraceGameMastersF9SwitchesTheNpcLifeTrace) {
  BattleCommandWorld s;
  s.w.stage.Stage = 3;
  Tvr_GameInputWorld input;
  vdtest::GameMasterKeys gm(BattleCommandWorld::kOwnId);
  gm.menus().World = &input;
  const auto f9 = [&] {
    uint16_t key = 120;
    gm.menus().KeyDown(key, 0);
  };
  f9();
  EXPECT_EQ(s.qm.FGmTraceOn, 1);
  f9();
  EXPECT_EQ(s.qm.FGmTraceOn, 0);
  gm.menus().StaffSets.C = TStaffSet::Parse("1-2");
  f9();
  EXPECT_EQ(s.qm.FGmTraceOn, 0) << "not a trace id";
}

// The game masters' own figures (man 1050 here) take Insert and Pause while
// the full state's game-master flag is on, though no staff set lists them.
TEST(BattleInput, GameMasterFiguresTakeInsertAndPauseWhileTheFlagIsOn) {
  for (const uint8_t flag : {1, 0}) {
    SCOPED_TRACE(int(flag));
    vdtest::TriggerWorld w;
    w.SetOwn(1050);
    w.stage.Commute().FGameConnected = true;
    TQM qm;
    QM = &qm;
    w.stage.DispatchMessage(209, vdtest::BattleStartPayload(1, 0));
    w.stage.DispatchMessage(220, vdtest::OwnRosterPayload(1050, 1));
    ASSERT_NE(QMFight, nullptr);
    ASSERT_EQ(QMFight->PlayerTable[0].ManId, 1050);
    vdtest::ReceiveGameMasterFlag(flag);
    w.Take();
    qm.BattleKeyDown(45, false);
    std::vector<int> codes;
    for (const std::string& sent : w.Take())
      if (!sent.empty()) codes.push_back(static_cast<uint8_t>(sent[0]));
    EXPECT_EQ(codes, flag == 1 ? std::vector<int>{245} : std::vector<int>{});
    qm.BattleKeyDown(19, false);
    EXPECT_EQ(QMFight->GmView, flag);
    vdtest::ReceiveGameMasterFlag(0);
    qm.LeaveBattle();
    QM = nullptr;
  }
}

TEST(BattleInput, GameMasterKeysOnlyForTheConfiguredIds) {
  BattleCommandWorld s;
  GmWorld gm;
  s.qm.BattleKeyDown(45, false);
  s.qm.BattleKeyDown(19, false);
  EXPECT_TRUE(s.w.Take().empty()) << "no staff set: Insert sends nothing";
  EXPECT_EQ(s.f->GmView, 0);

  gm.menus.StaffSets.G = TStaffSet::Parse("4700-4720");
  s.qm.BattleKeyDown(45, false);
  EXPECT_EQ(s.w.Take(), std::vector<std::string>{Bytes({245, 1})});
  s.qm.BattleKeyDown(19, false);
  EXPECT_EQ(s.f->GmView, 1);
  s.qm.BattleKeyDown(19, false);
  EXPECT_EQ(s.f->GmView, 0);

  // Ctrl+Z asks for the id; the next key reads it from the prompt.
  s.qm.BattleKeyDown(kCtrl, false);
  s.qm.BattleKeyDown('Z', false);
  EXPECT_EQ(gm.prompt.FPrompt, GBK("输入目标者ID"));
  EXPECT_EQ(s.f->WatchedId, 1);
  EXPECT_EQ(s.f->CtrlHeld, 0);
  struct Row {
    const char* typed;
    int32_t watched;
    bool refused;
  } rows[] = {
      {"x123", 123, false},  // a leading non-digit is dropped
      {"2147483647", 2147483647, false},
      {"2147483648", 1, true},  // overflow
      {"99999999999999999999", 1, true},
      {"12a", 1, true},
      {"", 1, true},
      {"--5", 1, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.typed);
    s.f->WatchedId = 1;
    gm.prompt.Edit->SetText(r.typed);
    s.w.Take();
    const size_t before = s.Notices().size();
    s.qm.BattleKeyDown('K', false);
    EXPECT_EQ(s.f->WatchedId, r.watched);
    EXPECT_EQ(s.Notices().size(), before + (r.refused ? 1 : 0));
    if (r.refused) {
      EXPECT_EQ(s.LastNotice(), GBK("输入ID不正确"));
    }
  }
}

// The learned arts of the server's list, one per kind code, as the
// martial-arts window sorts them: kind code k goes to list k - 1.
void LearnArtsOfKinds(BattleEffectWorld& S, const std::vector<std::pair<uint16_t, uint8_t>>& ArtKinds) {
  std::vector<std::pair<uint16_t, uint16_t>> list;
  for (const auto& [art, kind] : ArtKinds) {
    S.ArtClass(art, kind);
    list.emplace_back(art, 10);
  }
  S.Load();
  vdtest::ReceiveSkillList(list);
}

TEST(BattleInput, CtrlFKeysTakeTheWindowsListOfTheWeaponInHand) {
  // Lists 0..4 hold the arts of the five weapons, list 11 the bare-hand arts
  // (two of them); the window is refreshed by the server's skill switch.
  struct Row {
    const char* what;
    uint16_t weapon;  // item id, 0 none
    uint8_t itemKind;
    uint16_t key;
    uint8_t list;
    uint16_t art;  // 0: "无此武功热键" and nothing sent
  } rows[] = {
      {"bare hands, F1", 0, 0, kF1, 11, 1012},
      {"bare hands, F2", 0, 0, kF2, 11, 1013},
      {"bare hands, F3 past the list", 0, 0, kF1 + 2, 11, 0},
      {"a blade", 21001, 1, kF1, 0, 1001},
      {"a sword", 21002, 2, kF1, 2, 1003},
      {"a staff", 21003, 3, kF1, 4, 1005},
      {"a spear", 21004, 4, kF1, 1, 1002},
      {"a whip", 21005, 5, kF1, 3, 1004},
      {"a blade, F2 past its list", 21001, 1, kF2, 0, 0},
      {"a hidden weapon counts as bare hands", BattleCommandWorld::kHiddenItem, 6, kF1, 11, 1012},
      {"the training spear", 15903, 0, kF1, 1, 1002},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    BattleEffectWorld s;
    Tvr_WugonForm wugon;
    vr_WugonForm = &wugon;
    if (r.itemKind != 0) s.Item(r.weapon, 20, r.itemKind);
    s.w.role.FEquip[5].ItemId = r.weapon;
    LearnArtsOfKinds(s, {{1001, 1}, {1002, 2}, {1003, 3}, {1004, 4}, {1005, 5}, {1012, 12}, {1013, 12}});
    vdtest::ReceiveArtSlot(0, 1001);
    s.w.Take();
    vdtest::GameKeyboard keys(s.w.stage);
    keys.Press(r.key, vdtest::GameKeyboard::kCtrl);
    if (r.art == 0) {
      EXPECT_EQ(s.LastNotice(), GBK("无此武功热键"));
      EXPECT_TRUE(s.w.Take().empty());
      EXPECT_EQ(s.f->RerunSpecialWanted, 0);
    } else {
      EXPECT_EQ(s.LastNotice().rfind(GBK("选用"), 0), 0u);
      EXPECT_EQ(s.w.Take(), std::vector<std::string>{Bytes({97, r.list, r.art & 0xFF, r.art >> 8})});
      EXPECT_EQ(s.f->RerunSpecialWanted, 1);
    }
    // The window shows the key as the tip of the same line (six lists: each
    // has its card).
    if (r.art != 0) {
      for (int32_t card = 0; card < wugon.FPositionCount; ++card)
        if (wugon.FPositions[static_cast<size_t>(card)] == r.list) wugon.ChooseList(card);
      ASSERT_EQ(wugon.ChosenList(), r.list);
      EXPECT_EQ(wugon.FLines[static_cast<size_t>(r.key - kF1)]->Hint, "Ctrl+F" + std::to_string(r.key - kF1 + 1));
    }
    vr_WugonForm = nullptr;
  }
}

TEST(BattleInput, ArtHotKeysTellAndSendTheirArt) {
  BattleEffectWorld s;
  Tvr_WugonForm wugon;
  vr_WugonForm = &wugon;
  TQM_Fight& f = *s.f;

  // Ctrl+F1: the first art of the bare-hand list (no weapon), none learned.
  vdtest::GameKeyboard keys(s.w.stage);
  keys.Press(kF1, vdtest::GameKeyboard::kCtrl);
  EXPECT_EQ(s.LastNotice(), GBK("无此武功热键"));
  EXPECT_TRUE(s.w.Take().empty());
  LearnArtsOfKinds(s, {{1200, 12}, {1201, 12}});
  vdtest::ReceiveArtSlot(11, 1200);
  s.w.Take();
  keys.Press(kF2, vdtest::GameKeyboard::kCtrl);
  EXPECT_EQ(s.LastNotice().rfind(GBK("选用"), 0), 0u);
  EXPECT_EQ(s.w.Take(), std::vector<std::string>{Bytes({97, 11, 0xB1, 0x04})});
  EXPECT_EQ(f.RerunSpecialWanted, 1);
  // The art waits for its command: presses on the view do nothing.
  s.qm.BattleMouseDown(300, 300, 0);
  EXPECT_EQ(f.ClickPending, 0);
  f.RerunSpecialWanted = 0;
  s.qm.BattleMouseDown(300, 300, 0);
  EXPECT_EQ(f.ClickPending, 1);
  s.qm.BattleMouseUp();
  EXPECT_EQ(f.ClickPending, 0);

  // Alt+F1..F12 and the assistant's selectors: the unique art of the slot.
  const size_t notices = s.Notices().size();
  s.qm.UseSkillHotkey(kF1, 0);
  EXPECT_EQ(s.Notices().size(), notices) << "no unique art: nothing at all";
  vdtest::ReceiveSkillList({{5500, 1}});  // slot 0: fits no weapon in hand
  s.qm.UseSkillHotkey(kF2, 0);
  EXPECT_EQ(s.LastNotice(), GBK("无此武功热键"));
  s.qm.UseSkillHotkey(0, 1);
  EXPECT_EQ(s.w.Take(), std::vector<std::string>{Bytes({97, 11, 0x7C, 0x15})});
  EXPECT_EQ(f.RerunUniqueWanted, 1);
  f.RerunUniqueWanted = 0;
  s.w.role.FEquip[5].ItemId = BattleCommandWorld::kSwordItem;
  s.qm.UseSkillHotkey(kF1, 0);
  EXPECT_EQ(s.LastNotice(), GBK("手上武器不符"));
  EXPECT_TRUE(s.w.Take().empty());
  EXPECT_EQ(f.RerunUniqueWanted, 0);

  // Not while acting, choosing a target, or in battle kinds 9 and 19.
  for (uint8_t kind : {9, 19}) {
    f.BattleKind = kind;
    s.qm.UseWeaponArtHotkey(kF2);
    s.qm.UseSkillHotkey(kF1, 0);
  }
  f.BattleKind = 1;
  f.Command.CommandMode = 14;
  s.qm.UseWeaponArtHotkey(kF2);
  EXPECT_TRUE(s.w.Take().empty());
  EXPECT_EQ(f.RerunSpecialWanted, 0);
  vr_WugonForm = nullptr;
}

}  // namespace battle_input_test
