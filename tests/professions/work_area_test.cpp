// Resource work areas: the server's records, their looks and walking blocks,
// the click steps of owner, authorised worker and stranger, and the prompts
// and picks that finish the logistics and authorisation dialogs.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "features/professions/high_level_skill.h"
#include "features/professions/item_npc.h"
#include "features/professions/permit_worker_form.h"
#include "platform/code_page.h"
#include "support/cursor_world.h"
#include "support/party_messages.h"
#include "support/payload_builder.h"
#include "support/request_pattern.h"
#include "support/request_rows.h"
#include "support/ui_driver.h"
#include "ui/cursor.h"
#include "ui/now_time.h"
#include "ui/ok_cancel_form.h"
#include "windows/items/marn_form.h"

namespace work_area_test {

using vdtest::PayloadBuilder;
using vdtest::RequestPattern;
using Texts = std::vector<std::string>;

// Feeds work-area records to the placed-object manager and checks what players can then do with
// the areas. The base fixture joins a cursor world to a UI driver, and its helpers build the
// records and the expected work requests and collect the notices. Clicks depend on shared state:
// the cursor kind, the tool, energy and authorised area of the role, and the work state of the
// skill object. Since a click can change that state, the tests set it again before each case. The
// second fixture adds the confirmation and list windows for amounts, rights and picked targets.
constexpr int32_t kOwnId = 5, kOtherId = 77;

// One 13-byte work-area record.
std::string AreaRecord(uint16_t Item, int32_t Owner, uint16_t Id, uint16_t X, uint16_t Y, uint8_t Action) {
  // The fields take 2 + 4 + 2 + 2 + 2 + 1 = 13 bytes. Action 1 adds an area and 2 removes the one
  // with this id; the removals below leave item and position at zero.
  return PayloadBuilder().Word(Item).Int(Owner).Word(Id).Word(X).Word(Y).Byte(Action);
}

class WorkAreaTest : public ::testing::Test {
 protected:
  // Runs some frames and throws away whatever they sent, so each test sees only its own requests.
  // The energy of 100 keeps clicks from being refused for lack of it.
  void SetUp() override {
    w_.ownMan.FId = kOwnId;
    ui_.Frames(10);
    w_.Take();
    w_.role.FEssence = 100;
  }
  Ttolv_HighLevelSkill& s() { return w_.professions; }
  TMarn_ItemNpcManager& areas() { return w_.placedObjects; }
  // Copies the notices and then clears them, so a call returns only what was shown since the last
  // one. Calling it without using the result discards old notices.
  Texts Notices() {
    Texts out = vdtest::NoticeTexts(w_);
    w_.noteForm.FNotices.clear();
    return out;
  }
  // The area must be loaded, because the result is dereferenced at once. Tests of removed areas
  // ask IndexOfObject instead, which gives -1.
  TMarn_ItemNpc& Area(uint16_t Id) { return *areas().ObjectOfId(Id, TMarn_ItemNpc::kWorkArea); }
  // Builds the expected request with the sender's serial at the moment of the call, so it is
  // called after the click that sent the real one.
  std::string WorkStart(uint8_t Kind, uint16_t Area, uint16_t Tool, uint16_t Value, uint8_t Byte) {
    return RequestPattern()
        .Byte(0xA0)
        .Byte(4)
        .Serial()
        .Byte(1)
        .Byte(Kind)
        .Word(Area)
        .Word(Tool)
        .Word(Value)
        .Byte(Byte)
        .Check()
        .Build(w_.sender.GetSerial());
  }

  // Declared before the world, so the driver is constructed first and destroyed last.
  vdtest::UiDriver ui_;
  vdtest::CursorWorld w_;
};

// The item alone decides kind, picture variant and offsets. Wood has a pair of variants for each
// resource, so 59301 may get 1 or 2 and 59334 may get 3 or 4, which is why the table holds a
// range.
TEST_F(WorkAreaTest, RecordsAddAreasByResourceItemAndRemoveThem) {
  const struct {
    uint16_t item;
    uint8_t kind, variantLow, variantHigh;
    int32_t left, top;
  } looks[] = {
      {59030, 3, 1, 1, 75, 68},  {59031, 3, 1, 1, 75, 68}, {59301, 1, 1, 2, 4, -120}, {59334, 1, 3, 4, 4, -120},
      {59367, 1, 5, 6, 4, -120}, {59505, 2, 9, 9, 68, 75}, {59640, 4, 2, 2, 75, 68},  {59696, 4, 3, 3, 75, 68},
  };
  // Ids run from 1 to 8 in table order; areas 1 and 2 are the ones removed further down.
  uint16_t id = 1;
  for (const auto& r : looks) {
    areas().LoadWorkAreas(AreaRecord(r.item, kOtherId, id, 100, 100, 1));
    const TMarn_ItemNpc& a = Area(id);
    EXPECT_EQ(a.FState, r.kind) << r.item;
    EXPECT_GE(a.FVariant, r.variantLow) << r.item;
    EXPECT_LE(a.FVariant, r.variantHigh) << r.item;
    EXPECT_EQ(a.FLeft, r.left) << r.item;
    EXPECT_EQ(a.FTop, r.top) << r.item;
    EXPECT_EQ(a.FOwnerId, kOtherId);
    EXPECT_EQ(a.FItemId, r.item);
    ++id;
  }
  EXPECT_EQ(areas().FLoaded[TMarn_ItemNpc::kWorkArea], 1);

  // Removing another area leaves the own work running; removing the worked
  // one ends it. A trailing piece of a record is left alone.
  s().FWorkState = 0;
  s().FWorkAreaId = 2;
  // The entry, the role's state and the cursor start away from zero, so the reset that ends the
  // work can be seen.
  s().FResultEntry = 3;
  w_.role.FWorkState = 2;
  ui_.cursor().SetKind(63);
  areas().LoadWorkAreas(AreaRecord(0, kOtherId, 1, 0, 0, 2) + "\x01\x02");
  EXPECT_EQ(areas().IndexOfObject(1, TMarn_ItemNpc::kWorkArea), -1);
  EXPECT_EQ(s().FWorkState, 0);
  EXPECT_TRUE(Notices().empty());
  // One load holds two records of 13 bytes. The second removes area 99, which was never added, and
  // must pass without another notice.
  areas().LoadWorkAreas(AreaRecord(0, kOtherId, 2, 0, 0, 2) + AreaRecord(0, kOtherId, 99, 0, 0, 2));
  EXPECT_EQ(areas().IndexOfObject(2, TMarn_ItemNpc::kWorkArea), -1);
  EXPECT_EQ(s().FWorkState, 1);
  EXPECT_EQ(s().FResultEntry, 0);
  EXPECT_EQ(w_.role.FWorkState, 0);
  EXPECT_EQ(ui_.cursor().Kind, 0);
  EXPECT_EQ(Notices(), Texts{GBK("你的工作区已被回收了")});
}

TEST_F(WorkAreaTest, AreasBlockWalkingAroundTheirAnchors) {
  areas().LoadWorkAreas(AreaRecord(59301, kOtherId, 1, 100, 100, 1) + AreaRecord(59001, kOtherId, 2, 300, 300, 1) +
                        AreaRecord(59505, kOtherId, 3, 600, 600, 1));
  // Stops the test here if blocking is off, since the cell checks below would then say nothing
  // about the shapes.
  ASSERT_TRUE(areas().WorkAreaBlocksActive());
  const struct {
    int32_t bx, by;
    bool blocked;
  } cells[] = {
      // Wood at (100, 100): blocks 5..9 x 5..6.
      {5, 5, true},
      {9, 6, true},
      {10, 5, false},
      {5, 7, false},
      {4, 5, false},
      // Ore at (300, 300): anchors (18, 18), (16, 20), (21, 20).
      {18, 18, true},
      {22, 19, true},
      {16, 21, true},
      {25, 21, true},
      {26, 20, false},
      {15, 20, false},
      // Fish blocks nothing.
      {37, 37, false},
      {35, 36, false},
  };
  // The ore cells fit three pieces of 5 x 2, the same size as wood: (18, 18) reaches (22, 19), and
  // (21, 20) reaches (25, 21). Column 26 is one past the right piece and column 15 one before the
  // left.
  for (const auto& c : cells) EXPECT_EQ(areas().IsWorkAreaBlock(c.bx, c.by), c.blocked) << c.bx << "," << c.by;
}

TEST_F(WorkAreaTest, ClickStepsOfOwnerWorkerAndStranger) {
  w_.PlaceOwnMan(1000, 1000);
  // With this view, the mouse at (400, 300) points to 600 + 400 = 1000 and 700 + 300 = 1000,
  // exactly where the man and the areas stand. The row with mouse x 286 points to 886, which is
  // 114 away and too far.
  w_.camera.FViewX = 600;
  w_.camera.FViewY = 700;
  // Wood 1, fish 2, ore 3 and seeds 4 of the own man, wood 5 of another.
  areas().LoadWorkAreas(AreaRecord(59301, kOwnId, 1, 1000, 1000, 1) + AreaRecord(59505, kOwnId, 2, 1000, 1000, 1) +
                        AreaRecord(59001, kOwnId, 3, 1000, 1000, 1) + AreaRecord(59601, kOwnId, 4, 1000, 1000, 1) +
                        AreaRecord(59301, kOtherId, 5, 1000, 1000, 1));
  const struct {
    const char* what;
    uint16_t area;
    int32_t cursorKind;
    uint16_t tool;
    // The id of the area the role may work in as a helper, or 0 for none. Value 5 is what
    // separates the authorised worker from the stranger on area 5.
    uint16_t authorised;
    int32_t mouseX;
    uint16_t essence;
    std::string request;  // "work" for the work start, "" none, else the bytes
    Texts notices;
  } rows[] = {
      {"owner, plain cursor, wood: asks for the workers",
       1,
       0,
       0,
       0,
       400,
       100,
       RequestPattern().Byte(0xA0).Byte(7).Word(1).Build(),
       {}},
      {"owner, plain cursor, fish: nothing", 2, 0, 0, 0, 400, 100, "", {}},
      {"owner, plain cursor, seeds: farming starts", 4, 0, 0, 0, 400, 100, "seeds", {}},
      {"owner with a fitting axe: work starts",
       1,
       63,
       45251,
       0,
       400,
       100,
       "work",
       {GBK("工作中... 自动做进阶技能启动")}},
      {"owner with a pick on wood: nothing", 1, 63, 45204, 0, 400, 100, "", {}},
      {"owner's ore with the pick", 3, 63, 45204, 0, 400, 100, "work", {GBK("工作中... 自动做进阶技能启动")}},
      {"authorised worker with an axe", 5, 63, 45251, 5, 400, 100, "work", {GBK("工作中... 自动做进阶技能启动")}},
      {"stranger with an axe", 5, 63, 45251, 0, 400, 100, "", {GBK("你无法在此资源区工作")}},
      {"too far for the axe", 1, 63, 45251, 0, 286, 100, "", {GBK("距离太远，无法工作或授权")}},
      {"no energy", 1, 63, 45251, 0, 400, 0, "", {GBK("(精力不足)无法工作")}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    w_.role.FToolId = r.tool;
    // Distinct values for the tool's value and byte, so the work request shows that both were
    // passed on.
    w_.role.FToolValue = 0x0102;
    w_.role.FToolByte = 7;
    w_.role.FWorkAreaId = r.authorised;
    w_.role.FEssence = r.essence;
    // Each row starts from the same work state, because a row that started work has changed it.
    s().FWorkState = 1;
    ui_.cursor().Kind = r.cursorKind;
    ui_.menus().FMouseX = r.mouseX;
    ui_.menus().FMouseY = 300;
    Area(r.area).Click();
    const Texts sent = w_.Take();
    if (r.request == "work") {
      EXPECT_EQ(sent, Texts{WorkStart(Area(r.area).FState, r.area, r.tool, 0x0102, 7)});
      EXPECT_EQ(s().FWorkAreaId, r.area);
      EXPECT_EQ(w_.scene.FActionOn, 1);
    } else if (r.request == "seeds") {
      // Farming needs no tool: tool, value and byte go out as zero although the role holds values
      // for them.
      EXPECT_EQ(sent, Texts{WorkStart(4, 4, 0, 0, 0)});
    } else {
      EXPECT_EQ(sent, r.request.empty() ? Texts{} : Texts{r.request});
    }
    EXPECT_EQ(Notices(), r.notices);
    w_.scene.FActionOn = 0;
    w_.role.FWorkState = 0;
  }
  EXPECT_EQ(w_.commandPanel.FChosenObject, 1) << "the area asked about";

  // A stranger's click never starts work, even from the ready state.
  w_.role.FEssence = 100;
  w_.role.FWorkAreaId = 0;
  w_.role.FToolId = 45251;
  // The table clicked from state 1 throughout, so this covers a stranger clicking from state 0.
  // The cursor still has kind 63 from the last row.
  s().FWorkState = 0;
  Area(5).Click();
  EXPECT_TRUE(w_.Take().empty());
  EXPECT_EQ(Notices(), Texts{GBK("你无法在此资源区工作")});
}

TEST_F(WorkAreaTest, AnOreAreaTakesOnlyClicksOnItsFootprint) {
  w_.PlaceOwnMan(1000, 1000);
  w_.camera.FViewX = 600;
  w_.camera.FViewY = 700;
  areas().LoadWorkAreas(AreaRecord(59001, kOwnId, 3, 1000, 1000, 1));
  w_.role.FToolId = 45204;
  ui_.cursor().Kind = 63;
  s().FWorkState = 1;
  // The footprint runs 915..1094 x 968..1047 on the map.
  for (const auto& [x, y, taken] :
       {std::tuple{314, 267, false}, std::tuple{315, 268, true}, std::tuple{495, 300, false}}) {
    // With the view at (600, 700), mouse (315, 268) is the corner (915, 968) and is taken. Mouse
    // (314, 267) is one pixel outside it, and x 495 gives 1095, one past the right edge.
    ui_.menus().FMouseX = x;
    ui_.menus().FMouseY = y;
    Area(3).Click();
    EXPECT_EQ(w_.Take().size(), taken ? 1u : 0u) << x << "," << y;
    // An accepted click starts work, so the state is put back before the next point.
    s().FWorkState = 1;
  }
}

// -- Prompts and picks ---------------------------------------------------------------------

class LogisticsPrompts : public WorkAreaTest {
 protected:
  // Runs the base setup first, then points the global windows at the fixture's own members. The
  // bank holds five of one item and the other owner two of another, which are the limits the
  // amounts are tested against.
  void SetUp() override {
    WorkAreaTest::SetUp();
    vr_ConfirmForm = &confirm_;
    vr_MarnForm = &list_;
    s().FBankItems = {{44007, 3, 5, GBK("石头")}};
    s().FOtherItems = {{44014, 4, 2, GBK("钢铁")}};
    s().FOtherOwner = 0x01020304;
    w_.stage.FStorageLine = 1;
  }
  // Clears the globals while the windows still exist, so no pointer to a destroyed member is left
  // for a later test.
  void TearDown() override {
    vr_ConfirmForm = nullptr;
    vr_MarnForm = nullptr;
  }
  Tvr_OKCancelForm confirm_;
  TMarn_Form list_;
};

// The amount is checked before the question and the money only after OK. Storing 5 of 5 is asked
// and storing 6 is refused at once, while 9999 money gets as far as the question and then fails
// where 10000 passes.
TEST_F(LogisticsPrompts, AmountsAreCheckedThenConfirmedWithEnoughMoney) {
  const struct {
    bool take;
    int32_t amount;
    uint32_t money;
    bool asked;  // the confirmation was asked (and is answered OK)
    std::string want;
  } rows[] = {
      {false, 5, 10000, true, RequestPattern().Byte(0x9E).Byte(41).Word(44007).Word(3).Word(5).Build()},
      {false, 5, 9999, true, GBK("金钱不够 交易失败")},
      {false, 6, 10000, false, GBK("您没有那么多 石头 请重新输入")},
      {true, 2, 10000, true,
       RequestPattern().Byte(0x9E).Byte(46).DWord(0x01020304).Word(44014).Word(4).Word(2).Build()},
      {true, 3, 10000, false, GBK("您没有那么多 钢铁 请重新输入")},
  };
  for (const auto& r : rows) {
    w_.role.FMoney = r.money;
    if (r.take)
      s().TakeAmountEntered(true, r.amount);
    else
      s().StoreAmountEntered(true, r.amount);
    if (r.asked) confirm_.OkClick();
    const Texts sent = w_.Take();
    const Texts notices = Notices();
    // A row gives either a request or a notice, so the notices are compared only when nothing was
    // sent.
    EXPECT_EQ(sent.empty() ? notices : sent, Texts{r.want}) << r.amount << " for " << r.money;
  }
  // Cancelled or empty amounts send nothing.
  s().StoreAmountEntered(false, 3);
  s().StoreAmountEntered(true, 0);
  EXPECT_TRUE(w_.Take().empty());
}

TEST_F(LogisticsPrompts, RightsAndPicks) {
  // The own name is refused in both modes.
  w_.ownPlayer.SetName(GBK("自己"));
  // Entering the own name gives the same refusal for granting and for revoking, hence two equal
  // notices.
  s().AuthoriseUserEntered(true, GBK("自己"));
  s().RevokeUserEntered(true, GBK("自己"));
  EXPECT_TRUE(w_.Take().empty());
  EXPECT_EQ(Notices(), (Texts{GBK("不能授权给自己"), GBK("不能授权给自己")}));
  s().RevokeUserEntered(true, "Bob");
  EXPECT_EQ(w_.Take(), Texts{RequestPattern().Byte(0x9E).Byte(43).Byte(2).Raw("Bob").Build()});
  EXPECT_EQ(w_.stage.FLogisticsRightsAction, 2);

  // An item used on oneself sets both flags.
  w_.commandPanel.FItemId = 45233;
  w_.commandPanel.FItemValue = 9;
  w_.commandPanel.FItemByte = 4;
  ui_.menus().FHoverObject = &w_.ownMan;
  s().TargetPicked();
  EXPECT_EQ(w_.Take(), Texts{RequestPattern().Byte(0xA0).Byte(11).DWord(kOwnId).Word(45233).Word(9).Byte(4).Build()});
  EXPECT_EQ(s().FTargetUsed, 1);
  EXPECT_EQ(s().FTargetSelf, 1);

  // Another man in a team is refused; as a worker he is taken until four.
  Tvr_Man& other = *w_.men.ManAt(w_.men.AddMan(kOtherId));
  vdtest::ScopedTravellingGroup team(3, {kOtherId});
  // Drops any notices from forming the group, so the refusal below stands alone.
  Notices();
  ui_.menus().FHoverObject = &other;
  s().TargetPicked();
  EXPECT_EQ(Notices(), Texts{GBK("对方在组队状态下,无法邀请")});
  EXPECT_TRUE(w_.Take().empty());
  // His group disbanded, he keeps its id and is no longer in a team.
  team.Disband();
  // The kept id matters: the pick must be accepted although the man still carries a group number,
  // so the number alone cannot be the test for being in a team.
  ASSERT_EQ(other.FGroupId, 3);
  s().TargetPicked();
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(w_.Take(), Texts{RequestPattern().Byte(0xA0).Byte(11).DWord(kOtherId).Word(45233).Word(9).Byte(4).Build()});
  areas().LoadWorkAreas(AreaRecord(59301, kOwnId, 8, 100, 100, 1));
  w_.commandPanel.FChosenObject = 8;
  // Zero marks a free place. Three of four are taken, so the man still fits and the request goes
  // out for area 8.
  Area(8).FWorkers = {11, 12, 13, 0};
  s().WorkerPicked();
  EXPECT_EQ(w_.Take(), Texts{RequestPattern().Byte(0xA0).Byte(3).Word(8).DWord(kOtherId).Build()});
  Area(8).FWorkers = {11, 12, 13, 14};
  s().WorkerPicked();
  // Two places are free here, so this refusal comes from his id already being listed.
  Area(8).FWorkers = {11, kOtherId, 0, 0};
  s().WorkerPicked();
  ui_.menus().FHoverObject = &w_.ownMan;
  // Picking oneself as a worker does nothing at all: the checks below find no request and only the
  // two notices of the picks before.
  s().WorkerPicked();
  EXPECT_TRUE(w_.Take().empty());
  EXPECT_EQ(Notices(), (Texts{GBK("授权人数已满"), GBK("此人已被授权在此资源区工作")}));
}

}  // namespace work_area_test
