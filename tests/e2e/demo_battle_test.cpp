// The demo world's short battle with the real client over TCP: a click on
// the drill master challenges him; the demo gateway answers the battle
// request with the battle on map 100 and both fighters; the command bar
// stands where the battle's default layout puts it; both figures stand on
// their cells, and the attack button and a click on the master's drawn
// figure strike him, the strike plays (the hurt picture over him for its
// twelve action frames) and the master strikes back: both life values
// change; a second strike fells him and the
// battle's countdown starts. The battle map's own end rule (the camp records
// of the entry) makes that a win: the results window (its panel, the study
// points and combat experience the gateway awarded), the report and the way
// back. Ctrl held while pointing after 攻击, or while the bar waits, writes
// the fighters' life at their heads; Ctrl+W and 攻击 bring the view to the
// own fighter. Keys are pressed as a hand presses them: Ctrl held across
// frames before the letter, and let go under a modal prompt.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "e2e/demo_session.h"
#include "platform/code_page.h"
#include "support/text_store.h"
#include "ui/menu_handler.h"
#include "ui/text_input_form.h"
#include "world/own/role.h"
#include "world/people/npc.h"
#include "world/people/npc_manager.h"
#include "world/scene/map_ctrl.h"

namespace e2e {

class DemoBattle : public DemoSession {
 protected:
  void KeyEvent(platform::InputKind Kind, uint16_t Code, uint32_t Shift) {
    platform::InputEvent ev;
    ev.kind = Kind;
    ev.key = Code;
    ev.shift = Shift;
    host->PushInput(ev);
  }
  // Where a figure in the coat Coat stands on the screen: a pixel of the
  // lowest row of its legs, below the coat; (-1, -1) when none is drawn.
  static std::array<int32_t, 2> FeetOf(const vdtest::ScreenProbe& Screen, uint16_t Coat) {
    const TRect coat = Screen.Extent(TRect{0, 0, 800, 420}, Coat);
    if (coat.Width() == 0) return {-1, -1};
    const TRect legs = Screen.Extent(TRect{coat.Left, coat.Bottom, coat.Right, coat.Bottom + 40}, vdtest::kDemoLegs);
    for (int32_t x = legs.Left; x < legs.Right; ++x)
      if (Screen.At(x, legs.Bottom - 1) == vdtest::kDemoLegs) return {x, legs.Bottom - 1};
    return {-1, -1};
  }
  // Whether the hurt reaction stands over fighter H: the core of the demo's
  // white disc, 35 pixels above the fighter's drawing anchor, is white.
  static bool HurtShownOver(const vdtest::ScreenProbe& Screen, const TQM_Fight& F, const Human& H, bool Npc) {
    const int32_t x = H.DrawX + F.ViewX + 130;
    const int32_t y = H.DrawY + F.ViewY + (Npc && H.TypeId / 1000 == 40 && H.TypeId != 40022 ? 120 : 100) - 35;
    return Screen.Count(TRect{x - 5, y - 5, x + 5, y + 5}, vdtest::kDemoHurtColour) >= 80;
  }
  // The view brought to the own fighter as the battle's centring puts it
  // (his drawing point 81 pixels right of the middle, 91 below it), as far
  // as the map's left and top edges (view 0) let it move.
  static void ExpectViewOnOwn(const TQM_Fight& F, const char* By) {
    const Human& own = F.PlayerTable[0];
    const int32_t x = own.DrawX + F.ViewX + 81, y = own.DrawY + F.ViewY + 91;
    EXPECT_TRUE(x == 400 || F.ViewX == 0) << By << ": view " << F.ViewX << ", fighter at " << x;
    EXPECT_TRUE(y == 300 || F.ViewY == 0) << By << ": view " << F.ViewY << ", fighter at " << y;
  }
  // Where the life numbers of fighter H begin: 4 pixels a byte left of his
  // label anchor, 55 above it.
  static TRect LifeArea(const TQM_Fight& F, const Human& H, const std::string& Text) {
    const int32_t cx = H.DrawX + F.ViewX + 130, ly = H.DrawY + F.ViewY + 100;
    return Bounds(cx - 4 * static_cast<int32_t>(Text.size()) - 1, ly - 55 - 1, 3, 3);
  }
  // The middle of cell (Row, Col)'s diamond on the screen: 24 x 8 pixels
  // around its centre, clear of the neighbours' diamonds.
  static TRect CellMiddle(const TQM_Fight& F, uint8_t Row, uint8_t Col) {
    const BattleCellRecord& c = F.CellRecord(Row, Col);
    return Bounds(c.BaseX + F.ViewX + 36, c.BaseY + F.ViewY + 12, 24, 8);
  }
  // The drill master challenged by a click on his figure: the battle map
  // entered with both fighters on their cells and the command bar offered.
  void ChallengeTheMaster() {
    ASSERT_NE(vr_NPCManager, nullptr);
    const Tvr_NPC* master = vr_NPCManager->FindByNumber(vdtest::kDemoMasterSlot);
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->FName, vdtest::DemoMasterName());
    ClickFigure(master->FX - vr_MapCtrl->FViewX, master->FY - vr_MapCtrl->FViewY - 45);
    ASSERT_TRUE(Until([] { return QMFight && QM->FEnterPending == 0 && QMFight->GridMax > 0; }))
        << "the battle map is entered";
    EXPECT_TRUE(Sent(48)) << "the challenge";
    TQM_Fight& fight = *QMFight;
    ASSERT_TRUE(Until([&] {
      return fight.NpcTable[1].Present != 0 && fight.PlayerTable[0].Col == vdtest::kDemoBattleOwnCol;
    })) << "both fighters";
    ASSERT_TRUE(BarWaits(300)) << "the command bar offers itself";
  }
  // Frames until the own fighter is ready and the bar waits for a command.
  bool BarWaits(int Frames = 1500) {
    return Until([] { return QMFight && QMFight->OwnFighterReady() && QMFight->Command.CommandBarShown == 1; }, Frames);
  }
  // A click on the bar's attack button (the view then comes to the own
  // fighter), and a few frames: where the master's feet are drawn then.
  std::array<int32_t, 2> PressAttack() {
    const TableStructure& attack = QMFight->CommandBar[2];
    EXPECT_EQ(attack.Enabled, 1);
    ClickAt(attack.ButtonX + 24, attack.ButtonY + 24);
    EXPECT_EQ(QMFight->Command.CommandMode, 2) << "the button chose the attack";
    return FeetOf(Screen(), vdtest::kDemoNpcCloth);
  }
  // Whether screen point P lies in the diamond of cell (Row, Col).
  static bool OnCell(const TQM_Fight& F, const std::array<int32_t, 2>& P, uint8_t Row, uint8_t Col) {
    const BattleCellRecord& c = F.CellRecord(Row, Col);
    const int32_t dx = std::abs(P[0] - (c.BaseX + F.ViewX + 48)), dy = std::abs(P[1] - (c.BaseY + F.ViewY + 16));
    return dx * 16 + dy * 48 < 48 * 16;
  }
};

TEST_F(DemoBattle, TheDrillMasterIsChallengedStruckAndStrikesBack) {
  ASSERT_NO_FATAL_FAILURE(EnterDemoWorld());
  ASSERT_NO_FATAL_FAILURE(ChallengeTheMaster());
  TQM_Fight& fight = *QMFight;
  Human& own = fight.PlayerTable[0];
  Human& foe = fight.NpcTable[1];
  const vdtest::ScreenProbe started = Screen();
  ASSERT_NO_FATAL_FAILURE(Shot("22-battle"));
  // The battle map's ground and the bar's attack button are drawn.
  EXPECT_GT(started.Count(TRect{0, 0, 800, 420}, vdtest::kDemoBattleEarth), 50000) << "the ground";
  const TableStructure& attackButton = fight.CommandBar[2];
  EXPECT_GT(started.Count(Bounds(attackButton.ButtonX, attackButton.ButtonY, 48, 48), vdtest::kDemoBarButton), 500)
      << "the attack button's picture";
  // The master stands on his cell in his NPC figure: its coat is drawn just
  // above the cell (the figure's feet stand on it) and nowhere far from it.
  const BattleCellRecord& masterCell = fight.CellRecord(vdtest::kDemoBattleRow, vdtest::kDemoBattleMasterCol);
  const int32_t masterX = masterCell.BaseX + fight.ViewX + 48, masterY = masterCell.BaseY + fight.ViewY + 16;
  EXPECT_GT(started.Count(TRect{masterX - 40, masterY - 110, masterX + 40, masterY + 20}, vdtest::kDemoNpcCloth), 150)
      << "the master's figure on his cell";
  EXPECT_EQ(started.Count(TRect{0, 0, 800, 420}, vdtest::kDemoNpcCloth),
            started.Count(TRect{masterX - 40, masterY - 110, masterX + 40, masterY + 20}, vdtest::kDemoNpcCloth))
      << "no other figure wears his coat";
  // Each figure stands on its own cell: the feet drawn inside the cell's
  // diamond, the master's lower than the own fighter's by the cells' 16 rows.
  const std::array<int32_t, 2> ownFeet = FeetOf(started, vdtest::kDemoManCloth);
  const std::array<int32_t, 2> masterFeet = FeetOf(started, vdtest::kDemoNpcCloth);
  EXPECT_TRUE(OnCell(fight, ownFeet, vdtest::kDemoBattleRow, vdtest::kDemoBattleOwnCol))
      << "own feet at " << ownFeet[0] << "," << ownFeet[1];
  EXPECT_TRUE(OnCell(fight, masterFeet, vdtest::kDemoBattleRow, vdtest::kDemoBattleMasterCol))
      << "the master's feet at " << masterFeet[0] << "," << masterFeet[1];
  EXPECT_EQ(masterFeet[1] - ownFeet[1], 16);
  // Ctrl held while the bar waits for a command stays held across the
  // frames (a held key sends no repeat): each fighter's life stands at his
  // head, and the status panel writes its gauges' values; letting go takes
  // the numbers away.
  {
    const std::string ownLife = std::to_string(own.Life) + "/" + std::to_string(own.MaxLife);
    const std::string foeLife = std::to_string(foe.Life) + "/" + std::to_string(foe.MaxLife);
    KeyEvent(platform::InputKind::KeyDown, 17, platform::ssCtrl);
    const vdtest::ScreenProbe held = Screen();
    EXPECT_EQ(fight.CtrlHeld, 1) << "held while the bar waits";
    EXPECT_SHOWS_TEXT(held, ownLife, LifeArea(fight, own, ownLife), 0xF800) << "the own life with the bar up";
    EXPECT_SHOWS_TEXT(held, foeLife, LifeArea(fight, foe, foeLife), 0xF800) << "the master's life with the bar up";
    EXPECT_GT(held.Differing(started, Bounds(0, 495, 162, 105)), 0) << "the status panel's values";
    KeyEvent(platform::InputKind::KeyUp, 17, 0);
    EXPECT_NO_TEXT(Screen(), ownLife, LifeArea(fight, own, ownLife), 0xF800) << "gone with the key";
  }

  // Ctrl+W as a hand presses it (Ctrl down, frames, then W: the move
  // command of the bar), then a cell: the fighter steps there and the move
  // goes to the server; back beside the master the same way.
  auto move = [&](uint8_t Col) {
    KeyEvent(platform::InputKind::KeyDown, 17, platform::ssCtrl);
    for (int i = 0; i < 3; ++i) Serve(), Frame(true);
    KeyEvent(platform::InputKind::KeyDown, 'W', platform::ssCtrl);
    KeyEvent(platform::InputKind::KeyUp, 'W', platform::ssCtrl);
    KeyEvent(platform::InputKind::KeyUp, 17, 0);
    for (int i = 0; i < 3; ++i) Serve(), Frame(true);
    ASSERT_EQ(fight.Command.CommandMode, 1) << "the key chose the move";
    ExpectViewOnOwn(fight, "Ctrl+W");
    const BattleCellRecord& cell = fight.CellRecord(vdtest::kDemoBattleRow, Col);
    ClickAt(cell.BaseX + fight.ViewX + 48, cell.BaseY + fight.ViewY + 16);
    ASSERT_TRUE(Until([&] { return own.Col == Col && own.DrawX == own.DestDrawX && own.DrawY == own.DestDrawY; }, 300))
        << "the fighter moved";
  };
  ASSERT_NO_FATAL_FAILURE(move(vdtest::kDemoBattleOwnCol - 1));
  EXPECT_TRUE(Sent(211)) << "the move went to the server";
  const vdtest::ScreenProbe moved = Screen();
  ASSERT_NO_FATAL_FAILURE(Shot("23-battle-moved"));
  EXPECT_GT(moved.Differing(started, TRect{0, 0, 800, 420}), 0) << "the fighter's figure moved";
  ASSERT_TRUE(Until([&] { return fight.OwnFighterReady() && fight.Command.CommandBarShown == 1; }, 1500))
      << "the bar again";
  ASSERT_NO_FATAL_FAILURE(move(vdtest::kDemoBattleOwnCol));
  ASSERT_TRUE(Until([&] { return fight.OwnFighterReady() && fight.Command.CommandBarShown == 1; }, 1500))
      << "the bar again";

  // The attack button of the layout, then the master where he is drawn: a
  // click on his feet picks his cell.
  auto strike = [&](bool Ctrl) {
    const TableStructure& attack = fight.CommandBar[2];
    ASSERT_EQ(attack.ButtonX, vdtest::DemoBarButtonX(2));
    ASSERT_EQ(attack.Enabled, 1);
    ClickAt(attack.ButtonX + 24, attack.ButtonY + 24);
    ASSERT_EQ(fight.Command.CommandMode, 2) << "the button chose the attack";
    for (int i = 0; i < 3; ++i) Serve(), Frame(true);
    ExpectViewOnOwn(fight, "攻击");
    const std::array<int32_t, 2> feet = FeetOf(Screen(), vdtest::kDemoNpcCloth);
    ASSERT_GE(feet[0], 0) << "the master's figure is drawn";
    if (Ctrl) {
      // Pointing at him with Ctrl held writes each fighter's life over his
      // head in red (the own fighter's is the character's 气); letting go
      // takes it away, and nothing is struck without the click.
      Input(platform::InputKind::MouseMove, feet[0], feet[1]);
      const std::string ownLife = std::to_string(own.Life) + "/" + std::to_string(own.MaxLife);
      const std::string foeLife = std::to_string(foe.Life) + "/" + std::to_string(foe.MaxLife);
      EXPECT_EQ(ownLife, std::to_string(vdtest::kDemoStartQi) + "/" + std::to_string(vdtest::kDemoMaxQi));
      EXPECT_EQ(foeLife, "100/100");
      EXPECT_NO_TEXT(Screen(), ownLife, LifeArea(fight, own, ownLife), 0xF800) << "no life numbers without Ctrl";
      KeyEvent(platform::InputKind::KeyDown, 17, platform::ssCtrl);
      const vdtest::ScreenProbe held = Screen();
      ASSERT_NO_FATAL_FAILURE(Shot("28-battle-ctrl"));
      EXPECT_SHOWS_TEXT(held, ownLife, LifeArea(fight, own, ownLife), 0xF800) << "the own fighter's life";
      EXPECT_SHOWS_TEXT(held, foeLife, LifeArea(fight, foe, foeLife), 0xF800) << "the master's life";
      KeyEvent(platform::InputKind::KeyUp, 17, 0);
      EXPECT_NO_TEXT(Screen(), ownLife, LifeArea(fight, own, ownLife), 0xF800) << "gone with the key";
      EXPECT_EQ(foe.Life, 100) << "Ctrl alone strikes nothing";
      ASSERT_EQ(fight.Command.CommandMode, 2) << "the attack still waits for its cell";
    }
    ClickAt(feet[0], feet[1]);
  };
  // The own fighter starts with the character's 气 (170 of 200), and the
  // master's strike back costs 30 of it: the gauge follows.
  EXPECT_EQ(own.Life, vdtest::kDemoStartQi);
  EXPECT_EQ(vr_Role1->FQi, vdtest::kDemoStartQi);
  EXPECT_EQ(vr_Role1->FMaxQi, vdtest::kDemoMaxQi);
  ASSERT_NO_FATAL_FAILURE(strike(true));
  ASSERT_TRUE(Until([&] { return HurtShownOver(Screen(), fight, foe, true); }, 1500))
      << "the hurt picture over the struck master";
  const int32_t struckQi = vdtest::kDemoStartQi - vdtest::kDemoMasterStrike;
  ASSERT_TRUE(Until([&] { return foe.Life == 40 && own.Life == struckQi; }, 1500)) << "struck, and struck back";
  // Each hurt picture runs its twelve action frames (under a second) and goes.
  EXPECT_TRUE(Until(
      [&] {
        const vdtest::ScreenProbe now = Screen();
        return !HurtShownOver(now, fight, foe, true) && !HurtShownOver(now, fight, own, false);
      },
      100))
      << "the hurt pictures are gone a few steps after the hits";
  EXPECT_EQ(vr_Role1->FQi, struckQi) << "the 气 gauge drops by the strike alone";
  // The master's strike back (which this client reports too, as the one
  // that drives the battle's NPCs) costs him nothing: his life stays until
  // the player strikes again.
  for (int i = 0; i < 150; ++i) Serve(), Frame(true);
  EXPECT_EQ(foe.Life, 40) << "one strike, one loss";
  EXPECT_EQ(fight.ContinuousOn, 0) << "no continuous action: Ctrl was let go before the attack";
  const vdtest::ScreenProbe struck = Screen();
  ASSERT_NO_FATAL_FAILURE(Shot("24-battle-strike"));
  EXPECT_GT(struck.Differing(started, TRect{0, 0, 800, 420}), 0) << "the strike changed the battle picture";
  EXPECT_GT(struck.Differing(started, Bounds(0, 495, 162, 105)), 0) << "a gauge of the status panel moved";

  // The second strike fells the master; the countdown starts.
  ASSERT_TRUE(Until([&] { return fight.OwnFighterReady() && fight.Command.CommandBarShown == 1; }, 1500))
      << "the bar again";
  ASSERT_NO_FATAL_FAILURE(strike(false));
  ASSERT_TRUE(Until([&] { return foe.Dead == 1 && fight.CountdownOn == 1; }, 1500)) << "the master falls";
  ASSERT_NO_FATAL_FAILURE(Shot("25-battle-master-falls"));
  EXPECT_TRUE(Until([&] { return !HurtShownOver(Screen(), fight, foe, true); }, 50))
      << "nothing stays over the felled master's cell";
  // The battle map's own rule decides it: the entry's camp records make the
  // other camp's wipe-out a win, and nothing here sets it.
  EXPECT_EQ(fight.EndRule.CampWipe, 1);
  ASSERT_TRUE(Until([&] { return fight.EndCode % 1000 == 22; }, 100)) << "won";

  // The countdown runs out: the results window, then the win goes to the
  // server, which releases the fighter back to the map.
  host->Advance(2000);
  // The results window's lines stand in yellow from (335, 230).
  const vdtest::ScreenProbe after = Screen();
  ASSERT_NO_FATAL_FAILURE(Shot("26-battle-results"));
  EXPECT_SHOWS_TEXT(after, GBK("得到学点"), TRect{330, 225, 345, 236}, 0xFFE0) << "the results";
  // Its panel, 188 x 144 at (306, 206): the edge all round, the panel inside.
  const TRect edge = after.Extent(TRect{250, 150, 550, 420}, vdtest::kDemoResultsEdge);
  EXPECT_EQ((std::vector<int32_t>{edge.Left, edge.Top, edge.Right, edge.Bottom}),
            (std::vector<int32_t>{306, 206, 494, 350}))
      << "the results panel's edge";
  EXPECT_GT(after.Count(TRect{309, 209, 491, 347}, vdtest::kDemoResultsPanel), 20000) << "the results panel";
  // What the win brought (the gateway's award) and the study points held now.
  EXPECT_SHOWS_TEXT(after, GBK("得到学点: ") + std::to_string(vdtest::kDemoWinStudyPoints), TRect{330, 225, 345, 236},
                    0xFFE0)
      << "the study points gained";
  EXPECT_SHOWS_TEXT(after,
                    GBK("累积学点: ") + std::to_string(vdtest::kDemoStartStudyPoints + vdtest::kDemoWinStudyPoints),
                    TRect{330, 245, 345, 256}, 0xFFE0)
      << "the study points held";
  EXPECT_SHOWS_TEXT(after, GBK("得到实战经验: ") + std::to_string(vdtest::kDemoWinCombatExp), TRect{330, 265, 345, 276},
                    0xFFE0)
      << "the combat experience gained";
  // The decided battle keeps the results window clear: the ready own fighter
  // no longer brings the command bar back over it.
  for (int i = 0; i < 50 && QMFight; ++i) {
    Serve(), Frame(true);
    ASSERT_EQ(fight.Command.CommandBarShown, 0) << "the bar stays down after the outcome, frame " << i;
  }
  host->Advance(15000);
  ASSERT_TRUE(Until([] { return QMFight == nullptr; }, 200)) << "reported, released, back on the map";
  EXPECT_TRUE(Sent(229)) << "the win went to the server";
  EXPECT_EQ(vr_SceneCtrl->FMapId, 1000);
  for (int i = 0; i < 5; ++i) Serve(), Frame(true);
  ASSERT_NO_FATAL_FAILURE(Shot("27-battle-back-on-the-map"));
  // Every skill effect the battle played was in the installation.
  for (const std::string& line : vdtest::WarningLogLines(dir))
    EXPECT_EQ(line.find("not loaded"), std::string::npos) << line;
}

// Ctrl pressed while the bar waits and held through 攻击 and the click on the
// master: the strike is a plain one (Ctrl went down over no marked cell).
// The bar's return after the strike lets go of Ctrl; pressed again, it stays
// held through the frames that follow.
TEST_F(DemoBattle, CtrlPressedWhileTheBarWaitsIsHeldUntilTheBarReturns) {
  ASSERT_NO_FATAL_FAILURE(EnterDemoWorld());
  ASSERT_NO_FATAL_FAILURE(ChallengeTheMaster());
  TQM_Fight& fight = *QMFight;
  Human& foe = fight.NpcTable[1];
  KeyEvent(platform::InputKind::KeyDown, 17, platform::ssCtrl);
  for (int i = 0; i < 3; ++i) Serve(), Frame(true);
  ASSERT_EQ(fight.CtrlHeld, 1) << "held while the bar waits";
  const std::array<int32_t, 2> feet = PressAttack();
  ASSERT_GE(feet[0], 0) << "the master's figure is drawn";
  EXPECT_EQ(fight.CtrlHeld, 1) << "held through 攻击";
  ClickAt(feet[0], feet[1]);
  ASSERT_TRUE(Until([&] { return foe.Life == 40; }, 1500)) << "struck";
  EXPECT_EQ(fight.ContinuousOn, 0) << "a plain strike";
  ASSERT_TRUE(BarWaits()) << "the bar again";
  for (int i = 0; i < 3; ++i) Serve(), Frame(true);
  EXPECT_EQ(fight.CtrlHeld, 0) << "the bar's return lets go of Ctrl";
  KeyEvent(platform::InputKind::KeyUp, 17, 0);
  KeyEvent(platform::InputKind::KeyDown, 17, platform::ssCtrl);
  for (int i = 0; i < 20; ++i) {
    Serve(), Frame(true);
    ASSERT_EQ(fight.CtrlHeld, 1) << "pressed again, held in frame " << i;
  }
  KeyEvent(platform::InputKind::KeyUp, 17, 0);
  Serve(), Frame(true);
  EXPECT_EQ(fight.CtrlHeld, 0) << "let go";
  for (int i = 0; i < 150; ++i) Serve(), Frame(true);
  EXPECT_EQ(foe.Life, 40) << "one strike";
}

// Keys let go while a modal prompt is open are let go in the battle too: Ctrl
// pressed over the master after 攻击 and let go under the prompt arms no
// continuous action for the click after it, and an arrow key let go under the
// prompt stops the view.
TEST_F(DemoBattle, KeysLetGoUnderAPromptAreLetGoInTheBattle) {
  ASSERT_NO_FATAL_FAILURE(EnterDemoWorld());
  ASSERT_NO_FATAL_FAILURE(ChallengeTheMaster());
  TQM_Fight& fight = *QMFight;
  Human& foe = fight.NpcTable[1];
  ASSERT_NE(vr_TextInputForm, nullptr);
  ASSERT_NE(MenuHandler, nullptr);
  // A prompt opens over the battle, and Enter closes it.
  auto prompt = [&](const std::function<void()>& Under) {
    vr_TextInputForm->AskText(GBK("输入目标者ID"), [](bool, const std::string&) {});
    Serve(), Frame(true);
    ASSERT_TRUE(MenuHandler->FModal) << "the prompt is modal";
    Under();
    Serve(), Frame(true);
    Key(13);
    Serve(), Frame(true);
    ASSERT_FALSE(MenuHandler->FModal) << "the prompt closed";
  };

  const std::array<int32_t, 2> feet = PressAttack();
  ASSERT_GE(feet[0], 0) << "the master's figure is drawn";
  Input(platform::InputKind::MouseMove, feet[0], feet[1]);
  Serve(), Frame(true);
  KeyEvent(platform::InputKind::KeyDown, 17, platform::ssCtrl);
  Serve(), Frame(true);
  ASSERT_EQ(fight.ContinuousArmed, 1) << "Ctrl went down over the marked cell";
  ASSERT_NO_FATAL_FAILURE(prompt([&] { KeyEvent(platform::InputKind::KeyUp, 17, 0); }));
  EXPECT_EQ(fight.CtrlHeld, 0) << "Ctrl let go under the prompt";
  ASSERT_EQ(fight.Command.CommandMode, 2) << "the attack still waits for its cell";
  ClickAt(feet[0], feet[1]);
  ASSERT_TRUE(Until([&] { return foe.Life == 40; }, 1500)) << "struck";
  EXPECT_EQ(fight.ContinuousOn, 0) << "no continuous action";
  for (int i = 0; i < 150; ++i) Serve(), Frame(true);
  EXPECT_EQ(foe.Life, 40) << "one strike";

  // The battle map is 1000 pixels high: the view has 435 pixels of room
  // downwards (the bar covers the bottom 35), some seven steps of Down.
  ASSERT_TRUE(BarWaits()) << "the bar again";
  const int32_t top = fight.ViewY, bottom = 565 - fight.AreaExtentY;
  KeyEvent(platform::InputKind::KeyDown, 40, 0);
  for (int i = 0; i < 2; ++i) Serve(), Frame(true);
  EXPECT_LT(fight.ViewY, top) << "Down held scrolls the view";
  ASSERT_NO_FATAL_FAILURE(prompt([&] { KeyEvent(platform::InputKind::KeyUp, 40, 0); }));
  const int32_t stopped = fight.ViewY;
  EXPECT_GT(stopped, bottom) << "let go short of the edge";
  for (int i = 0; i < 30; ++i) Serve(), Frame(true);
  EXPECT_EQ(fight.ViewY, stopped) << "the view stops with the key";
}

// The bar's 移动 lays the movement range over the cells the fighter can
// reach: each of them shows its mark over the ground, a cell beyond the
// reach keeps its bare ground, and a click there is not taken (the fighter
// stays and the move still waits for its cell).
TEST_F(DemoBattle, TheMoveShowsItsReachOnTheCells) {
  ASSERT_NO_FATAL_FAILURE(EnterDemoWorld());
  ASSERT_NO_FATAL_FAILURE(ChallengeTheMaster());
  TQM_Fight& fight = *QMFight;
  Human& own = fight.PlayerTable[0];
  Input(platform::InputKind::MouseMove, 700, 100);
  const vdtest::ScreenProbe bare = Screen();
  const TableStructure& moveButton = fight.CommandBar[1];
  ASSERT_EQ(moveButton.Enabled, 1);
  ClickAt(moveButton.ButtonX + 24, moveButton.ButtonY + 24);
  ASSERT_EQ(fight.Command.CommandMode, 1) << "the button chose the move";
  Input(platform::InputKind::MouseMove, 700, 100);
  const vdtest::ScreenProbe reach = Screen();
  ASSERT_NO_FATAL_FAILURE(Shot("23a-battle-move-reach"));
  const int32_t row = vdtest::kDemoBattleRow, col = vdtest::kDemoBattleOwnCol;
  ASSERT_GT(own.MoveRange, 0);
  for (const auto& [r, c] : {std::pair{row, col - 1}, std::pair{row - 1, col}, std::pair{row + 1, col}}) {
    const auto cr = static_cast<uint8_t>(r), cc = static_cast<uint8_t>(c);
    ASSERT_NE(fight.CellRecord(cr, cc).ReachMark1, 0) << "cell " << r << "," << c << " lies in reach";
    EXPECT_GT(reach.Differing(bare, CellMiddle(fight, cr, cc)), 0) << "cell " << r << "," << c << " is marked";
    EXPECT_GT(reach.Count(CellMiddle(fight, cr, cc), vdtest::kDemoMoveRangeMark), 5)
        << "the range's mark on cell " << r << "," << c;
  }
  const auto beyond = static_cast<uint8_t>(col + own.MoveRange + 2), r0 = static_cast<uint8_t>(row);
  ASSERT_EQ(fight.CellRecord(r0, beyond).ReachMark1, 0);
  ASSERT_NE(fight.CellRecord(r0, beyond).OnScreen, 0);
  EXPECT_EQ(reach.Differing(bare, CellMiddle(fight, r0, beyond)), 0) << "the cell beyond the reach is bare";
  const BattleCellRecord& far = fight.CellRecord(r0, beyond);
  ClickAt(far.BaseX + fight.ViewX + 48, far.BaseY + fight.ViewY + 16);
  for (int i = 0; i < 25; ++i) Serve(), Frame(true);
  EXPECT_EQ(own.Col, col) << "a cell out of reach is not taken";
  EXPECT_EQ(fight.Command.CommandMode, 1) << "the move still waits for a cell in reach";
  EXPECT_FALSE(Sent(211)) << "no move went to the server";
}

}  // namespace e2e
