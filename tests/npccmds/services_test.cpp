// NPC commands 0 to 69: one row per command number and per refusal, each in
// a fresh world with the command at the head of the queue. Requests are
// compared byte for byte; windows, questions and picks are checked per row.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/client/qm.h"
#include "data/item_table.h"
#include "data/npc_table.h"
#include "features/activities/marn_billboard.h"
#include "features/activities/marn_casino.h"
#include "features/economy/bank/bank_handle.h"
#include "features/economy/bank/bank_item_form.h"
#include "features/economy/bounty/prize_hunter_handle.h"
#include "features/economy/forgetting/del_skill_form.h"
#include "features/economy/jobs/body_gaurd_forms.h"
#include "features/economy/jobs/body_gaurd_handle.h"
#include "features/economy/jobs/post_office_handle.h"
#include "features/economy/lottery/lottery_handle.h"
#include "features/economy/shop/keld_zone_store_res_form.h"
#include "features/events/sivo_pop_5.h"
#include "features/family/marn_npc_talk.h"
#include "features/housing/home_handle.h"
#include "features/sea/boat_manager.h"
#include "features/sea/ctrl_boat.h"
#include "features/sea/marn_main_sel_form.h"
#include "platform/code_page.h"
#include "support/data_writers.h"
#include "support/npc_command_rows.h"
#include "support/own_value_messages.h"
#include "support/request_pattern.h"
#include "support/ship_writers.h"
#include "support/temp_dir.h"
#include "support/walk_world.h"
#include "ui/cursor.h"
#include "ui/marn_text_input_form.h"
#include "ui/now_time.h"
#include "ui/ok_cancel_form.h"
#include "ui/text_input_form.h"
#include "windows/control/command_form.h"
#include "windows/control/qe_face_off_form.h"
#include "windows/social/qe_mercenary_form.h"
#include "windows/social/qe_pet_store.h"
#include "windows/social/qe_pet_store_form.h"
#include "windows/social/qe_pure_list_form.h"
#include "world/own/qe_pet.h"
#include "world/own/role.h"
#include "world/people/horse.h"
#include "world/scene/keld_event_pack.h"

using vdtest::Bytes;
using vdtest::NoRequests;
using vdtest::NpcCommandRow;
using vdtest::NpcNotice;
using vdtest::P;
using vdtest::Patterns;
using vdtest::Then;
using vdtest::TriggerWorld;
using OwnTeam = vdtest::TriggerWorld::OwnTeam;

namespace {

// -- World shaping -----------------------------------------------------------------

template <class T>
void FreeForm(TriggerWorld& w, T*& Global) {
  // A row that did not make this form leaves its global null, so the call does nothing. That lets
  // the clean-up name every form for every row without knowing which command ran.
  if (!Global) return;
  // Modal state goes first, while the form is still alive and registered. Deleting a form that is
  // still FModalForm would leave the menu list with a pointer to freed memory.
  if (w.ui.menus().FModalForm == Global) w.ui.menus().SetModal(false, Global);
  w.ui.menus().UnregisterForm(Global);
  delete Global;
  // Global is a reference to the real pointer, so this resets the global itself and not a copy.
  // Several rows test that their command made no window by expecting null, and a stale address
  // from an earlier row would break them.
  Global = nullptr;
}

// Frees what the rows made or installed.
void FreeServiceWorld(TriggerWorld& w) {
  // A bank visit takes its windows with it; windows replaced by a row are in
  // the free queue: freed first.
  if (vr_BankHandle) EndBankVisit();
  TVQ_BodyGaurdHandle::EndVisit();
  TVQ_PostOfficeHandle::EndVisit();
  // A window that a row replaced is reachable from no global any more, just from the queue, so it
  // has to be worked off here. The FreeForm calls below then deal with the windows the globals
  // still name.
  w.ui.menus().ProcessQueues();
  FreeForm(w, vr_BodyGaurdItemForm);
  FreeForm(w, vr_BodyGaurdListCanSendForm);
  FreeForm(w, vr_BankItemForm);
  FreeForm(w, vr_Billboard);
  FreeForm(w, vr_TenBoard);
  delete vr_PrizeHunterHandle;
  FreeForm(w, vr_DelSkillForm);
  FreeForm(w, vr_LotteryHandle);
  FreeForm(w, vr_PureListForm);
  FreeForm(w, vr_FaceOffForm);
  FreeForm(w, vr_ZoneStoreResForm);
  FreeForm(w, vr_PetStoreForm);
  FreeForm(w, vr_MarnNpcTalk);
  FreeForm(w, vr_SivoPop5);
  FreeForm(w, vr_MainSelForm);
  FreeForm(w, vr_Casino);
  // This form sits behind an owning pointer that Instance() returns, so it cannot go through
  // FreeForm, which deletes a raw pointer. It is unregistered while the object still exists, and
  // reset() destroys it afterwards.
  if (Tqe_MercenaryForm::Instance()) w.ui.menus().UnregisterForm(Tqe_MercenaryForm::Instance().get());
  Tqe_MercenaryForm::Instance().reset();
  FreeForm(w, vr_MarnTextInputForm);
  delete vr_HomeHandle;
  vr_HomeHandle = nullptr;
  delete vr_BoatManager;
  vr_BoatManager = nullptr;
  delete vr_CtrlBoat;
  vr_CtrlBoat = nullptr;
  MarriagePartnerPick = nullptr;
}

// Items kept in bag 3 (kind 20) and bag 5 (kind 40) for the rows that look
// into those bags.
std::vector<Item3Record> BagItems() {
  std::vector<Item3Record> records;
  auto add = [&records](uint16_t Id, uint8_t Kind) {
    Item3Record r;
    r.ItemId = Id;
    r.Kind = Kind;
    records.push_back(r);
  };
  // 40322 is the ticket that the lottery counter row puts in the bag. The other four test the
  // edges of the range command 41 collects: 40544 and 40718 are handed back, while 40543 and 40719
  // lie one outside and stay.
  for (uint16_t id : {40322, 40543, 40544, 40718, 40719}) add(id, 20);
  // Edge values again for command 41: 50805, 50999, 53001 and 53047 are handed back, while 50804
  // and 53048 stay.
  for (uint16_t id : {50804, 50805, 50999, 53001, 53047, 53048}) add(id, 40);
  return records;
}

// Windows and handles are plain globals that outlive a row's world, so the tests here go through
// this wrapper, which passes FreeServiceWorld as the clean-up. Calling vdtest::RunNpcCommandRows
// directly would leave one row's windows open for the next.
void RunRows(const std::vector<NpcCommandRow>& rows) {
  vdtest::RunNpcCommandRows(rows, {}, FreeServiceWorld);
}

// The limit of five actions per second is reached.
void ActionsUsedUp(TriggerWorld& w) {
  // Both fields matter. The count of 5 is a count for the window that begins at
  // FActionWindowStart, so the window is opened at the present time. With an old start the count
  // could belong to a second that is already over.
  w.role.FActionWindowStart = vr_NowTime;
  w.role.FActionCount = 5;
}

void Give(TriggerWorld& w, uint16_t ItemId, int Count = 1) {
  // ASSERT_NE inside a helper leaves just the helper, not the row that called it; the row goes on
  // and the failure is recorded with the item id. AddBagItem is called once per copy, which the
  // rows about holding two of an item depend on.
  for (int i = 0; i < Count; ++i) ASSERT_NE(w.role.AddBagItem(ItemId, 0, 0, 0), 0) << ItemId;
}

void Money(TriggerWorld& w, uint32_t Taels) {
  w.role.FMoney = Taels;
}

// The own character's spouse, as the attribute message (code 67) gives it.
void Spouse(TriggerWorld&) {
  // This sets the spouse's id and leaves FSpouseName alone. The divorce rows use that difference:
  // with the id alone the command answers that the character is not married. 4321 is just a
  // non-zero id.
  vdtest::ReceiveAttribute(67, 4321);
}

// The own character's school, as the attribute message (code 65) gives it.
void School(TriggerWorld&, uint16_t Id) {
  vdtest::ReceiveAttribute(65, Id);
}

// A Q-pet in slot 1 that follows the own man (with his companion).
void QPetFollows(TriggerWorld& w) {
  // The current pet is numbered from 1 while the array starts at 0, so FCurQPet 1 means FQPets[0].
  // The slot and the companion on the own man are set together, since a pet that follows has both.
  w.role.FQPets[0].Taken = 1;
  w.role.FQPets[0].Kind = 52001;
  w.role.FCurQPet = 1;
  w.ownMan.FPet = std::make_unique<Tqe_Pet>(&w.ownMan);
}

// The following Q-pet leaves on an errand of kind 1, as the server reports
// it for the own man (183/42), the own man seated in the man table.
void QPetOnErrand(TriggerWorld& w) {
  constexpr int32_t kOwnId = 0x00445566;
  // The activity message names the pet's owner by id, so the own man must sit in the man table
  // under that id before it arrives. The pet is then hung on the man SeatOwnMan returns, not on
  // w.ownMan as in QPetFollows.
  Tvr_Man& own = w.SeatOwnMan(kOwnId);
  w.role.FQPets[0].Taken = 1;
  w.role.FQPets[0].Kind = 52001;
  w.role.FCurQPet = 1;
  own.FPet = std::make_unique<Tqe_Pet>(&own);
  vdtest::ReceiveManPetActivity(kOwnId, 1, 1);
}

void AllQPetSlotsTaken(TriggerWorld& w) {
  // Taken alone is set; FCurQPet stays as it was, so the rows using this meet the full-slots
  // refusal and not the one for a pet that follows.
  for (QPetEntry& p : w.role.FQPets) p.Taken = 1;
}

void Horse(TriggerWorld& w, bool Riding) {
  // A horse that follows and a horse that is ridden both need FHorse; FRiding alone tells them
  // apart. Command 68 sends one request for the first and two for the second.
  w.ownMan.FHorse = std::make_unique<Tvr_Horse>(&w.ownMan);
  w.ownMan.FRiding = Riding ? 1 : 0;
}

// One request of these bytes, as the queue holds it.
std::vector<std::string> Requests(std::initializer_list<int> bytes) {
  std::string r;
  // The cast keeps the low eight bits, so 138 becomes the byte 0x8A whether char is signed or not.
  // The result is a list with a single request, ready to compare with what Take() returns.
  for (int b : bytes) r.push_back(static_cast<char>(b));
  return {r};
}

// The own man stops where he stands, and the stop is reported.
vdtest::NpcRequests StandAtOwnPlace() {
  // A function is returned, not a finished request, because the row table is built before the
  // row's world exists. The position and direction are read when the function is called with that
  // world.
  return [](TriggerWorld& w) {
    return std::vector<std::string>{vdtest::StandAtRequest(w.ownMan.GetX(), w.ownMan.GetY(), w.ownMan.FDir)};
  };
}

// -- Checks ------------------------------------------------------------------------------

void ExpectQuestion(int32_t Tag, const std::string& Prompt) {
  // The assertion ends this helper and not its caller, but it keeps the lines below from reading
  // through a null form. The tag tells the questions apart: the proposal for school 23 uses 1,
  // while the wedding, divorce and notebook questions use 0. FOnResult must be set, or a click on
  // OK would have nothing to run.
  ASSERT_NE(vr_ConfirmForm, nullptr);
  EXPECT_EQ(vr_ConfirmForm->Prompt, Prompt);
  EXPECT_EQ(vr_ConfirmForm->IntTag, Tag);
  EXPECT_TRUE(static_cast<bool>(vr_ConfirmForm->FOnResult));
}

void ExpectNoQuestion() {
  ASSERT_NE(vr_ConfirmForm, nullptr);
  // The confirm form exists even when nothing was asked, so an empty prompt is the sign that no
  // question was put. This holds as long as the row starts with a form that has not been used.
  EXPECT_TRUE(vr_ConfirmForm->Prompt.empty());
}

void ExpectRegistered(TriggerWorld& w, const Tvr_GrBasic* Form) {
  ASSERT_NE(Form, nullptr);
  EXPECT_TRUE(w.ui.menus().IsRegistered(Form));
}

// The pick of a man for the given command panel answer has begun.
void ExpectTargetPick(TriggerWorld& w) {
  // Cursor kind 6 is the state the rows of commands 20 and 36 end in. The row for school 23 also
  // checks that the cursor is not yet 6 while its question is open.
  EXPECT_EQ(w.ui.cursor().Kind, 6);
}

const NpcNotice N0(const char* Utf8) {
  // The source text is UTF-8 while the notices are held in GBK, so it is converted here before the
  // byte comparison. The 0 is the second field that the notices in these rows share.
  return NpcNotice{platform::Utf8ToGbk(Utf8), 0};
}

// -- Rows -----------------------------------------------------------------------------------

TEST(NpcServices, RequestsAndDrops) {
  // The records stay installed while this object lives, so it is a named local that outlasts
  // RunRows. A temporary would be gone before the first row ran, and the row that gives 40322
  // needs its record.
  vdtest::ScopedItemRecords items(BagItems());
  RunRows({
      {"event answer",
       0,
       nullptr,
       {},
       Patterns({P().Byte(87).Byte(3).Serial().Check()}),
       true,
       [](TriggerWorld& w) { EXPECT_TRUE(w.pack->Busy) << "waits with the pack busy"; }},
      {"billboard", 1, nullptr, {}, Bytes({86, 1})},
      {"rank query", 13, nullptr, {}, Bytes({86, 9})},
      {"marriage 9", 29, nullptr, {}, Bytes({138, 9})},
      {"marriage 13", 39, nullptr, {}, Bytes({138, 13})},
      {"headquarters 148", 48, nullptr, {}, Bytes({148, 8})},
      {"contest sign-up", 49, nullptr, {}, Bytes({155, 1, 1})},
      {"contest withdrawal", 50, nullptr, {}, Bytes({155, 2, 1})},
      {"lottery counter 25", 25, [](TriggerWorld& w) { Give(w, 40322); }, {}, Bytes({133})},
      {"lottery counter without the ticket", 25, nullptr, {N0("您的身上没有字花")}},
      {"mercenary dismissal",
       23,
       [](TriggerWorld& w) {
         // The mercenary that follows is numbered from 1, so 1 here means FMercenaries[0], which
         // gets its id on the next line. The row without this setup gets the refusal notice.
         w.role.FCurMercenary = 1;
         w.role.FMercenaries[0].Id = 7;
       },
       {},
       Bytes({151, 2})},
      {"mercenary dismissal without one", 23, nullptr, {N0("目前无佣兵跟随,无法使用此指令")}},
      {"no row 2", 2},
      {"no row 22", 22},
      {"no row 30", 30},
      {"no row 31", 31},
      {"no row 33", 33},
      {"no row 54", 54},
      {"no row 55", 55},
      {"no row 56", 56},
      {"no row 65", 65},
      {"no row 66", 66},
  });
}

TEST(NpcServices, PostOfficeEscortAndBank) {
  RunRows({
      {"post office",
       3,
       nullptr,
       {},
       Bytes({59}),
       false,
       [](TriggerWorld& w) {
         ASSERT_NE(vr_PostOfficeHandle, nullptr);
         ASSERT_NE(vr_PostOfficeWorkForm, nullptr);
         EXPECT_FALSE(w.ui.menus().IsRegistered(vr_PostOfficeWorkForm)) << "registered when the jobs arrive";
       }},
      {"post office hand-in without a work item",
       12,
       nullptr,
       {N0("您的身上没有打工物品")},
       NoRequests(),
       false,
       [](TriggerWorld&) { EXPECT_EQ(vr_PostOfficeHandle, nullptr); }},
      {"escort item form",
       4,
       [](TriggerWorld&) { vr_CommandForm->FItemWindowFlag = 1; },
       {},
       NoRequests(),
       false,
       [](TriggerWorld& w) {
         ASSERT_NE(vr_BodyGaurdHandle, nullptr);
         EXPECT_EQ(vr_BodyGaurdHandle->FKind, 1);
         ExpectRegistered(w, vr_BodyGaurdItemForm);
         EXPECT_EQ(w.ui.menus().FModalForm, vr_BodyGaurdItemForm);
         // The setup raised this flag to 1, so a 0 shows that the command itself cleared it.
         // Starting from 0 the check would pass even if the command left the flag alone.
         EXPECT_EQ(vr_CommandForm->FItemWindowFlag, 0);
       }},
      {"escort item form too fast",
       4,
       [](TriggerWorld& w) {
         ActionsUsedUp(w);
         vr_CommandForm->FItemWindowFlag = 1;
       },
       {},
       NoRequests(),
       false,
       [](TriggerWorld&) {
         EXPECT_EQ(vr_BodyGaurdHandle, nullptr);
         // The action limit stops the command before it changes anything: there is no handle, and
         // the flag still has the 1 from the setup. The rows for commands 5, 9 and 10 check the
         // limit in the same way, by the handle or form that was not made.
         EXPECT_EQ(vr_CommandForm->FItemWindowFlag, 1);
       }},
      {"escort waiting items",
       5,
       nullptr,
       {},
       Bytes({62}),
       false,
       [](TriggerWorld&) {
         ASSERT_NE(vr_BodyGaurdHandle, nullptr);
         EXPECT_EQ(vr_BodyGaurdHandle->FKind, 2);
       }},
      {"escort waiting items too fast",
       5,
       ActionsUsedUp,
       {},
       NoRequests(),
       false,
       [](TriggerWorld&) { EXPECT_EQ(vr_BodyGaurdHandle, nullptr); }},
      {"escort job kinds",
       6,
       nullptr,
       {},
       NoRequests(),
       false,
       [](TriggerWorld& w) {
         ASSERT_NE(vr_BodyGaurdHandle, nullptr);
         EXPECT_EQ(vr_BodyGaurdHandle->FKind, 3);
         EXPECT_EQ(w.talk.FReplyCount, 4);
         EXPECT_EQ(w.talk.FReplies[0], GBK("镖局包裹"));
       }},
      {"escort job kinds use the agency already open",
       6,
       [](TriggerWorld&) { TVQ_BodyGaurdHandle::Visit(1); },
       {},
       NoRequests(),
       false,
       [](TriggerWorld& w) {
         ASSERT_NE(vr_BodyGaurdHandle, nullptr);
         // The setup opened a visit of kind 1, so kind 3 shows that command 6 took over. The four
         // replies must be put up just as they are when no visit was open.
         EXPECT_EQ(vr_BodyGaurdHandle->FKind, 3);
         EXPECT_EQ(w.talk.FReplyCount, 4);
       }},
      {"escort hand-in without goods",
       11,
       nullptr,
       {N0("您的身上没有打工物品")},
       NoRequests(),
       false,
       [](TriggerWorld&) { EXPECT_EQ(vr_BodyGaurdHandle, nullptr); }},
      {"deposit", 7, nullptr, {}, NoRequests(), false, [](TriggerWorld&) { EXPECT_NE(vr_BankHandle, nullptr); }},
      {"money bank",
       8,
       [](TriggerWorld&) { GetBankHandle().FAction = 1; },
       {},
       Bytes({35}),
       false,
       [](TriggerWorld&) { EXPECT_EQ(vr_BankHandle->FAction, 0); }},
      {"money bank for a withdrawal",
       10,
       nullptr,
       {},
       Bytes({35}),
       false,
       [](TriggerWorld&) { EXPECT_EQ(vr_BankHandle->FAction, 1); }},
      {"money bank for a withdrawal too fast",
       10,
       ActionsUsedUp,
       {},
       NoRequests(),
       false,
       [](TriggerWorld&) { EXPECT_EQ(vr_BankHandle, nullptr); }},
      {"item bank",
       9,
       nullptr,
       {},
       NoRequests(),
       false,
       [](TriggerWorld& w) {
         ExpectRegistered(w, vr_BankItemForm);
         EXPECT_NE(vr_BankItemForm->Visible, 0);
       }},
      {"item bank too fast",
       9,
       ActionsUsedUp,
       {},
       NoRequests(),
       false,
       [](TriggerWorld&) { EXPECT_EQ(vr_BankItemForm, nullptr); }},
      {"remittance",
       40,
       nullptr,
       {},
       NoRequests(),
       false,
       [](TriggerWorld& w) {
         ASSERT_NE(vr_BankHandle, nullptr);
         ExpectRegistered(w, vr_MarnTextInputForm);
       }},
      {"bounty target",
       15,
       nullptr,
       {},
       NoRequests(),
       false,
       [](TriggerWorld& w) {
         ASSERT_NE(vr_PrizeHunterHandle, nullptr);
         ExpectRegistered(w, vr_PrizeHunterHandle->FAmountPrompt);
       }},
      {"bounty licence",
       16,
       nullptr,
       {},
       Bytes({101}),
       false,
       [](TriggerWorld&) { EXPECT_NE(vr_PrizeHunterHandle, nullptr); }},
  });
}

TEST(NpcServices, RankBoards) {
  // The command numbers and the boards do not run in step: 14 opens group 1, 18 group 2 and 19
  // group 3. Each pair therefore states its group instead of computing it from the number.
  for (auto [n, kind] : {std::pair{14, 1}, std::pair{18, 2}, std::pair{19, 3}}) {
    // A lambda may not capture a structured binding before C++20, so the value is copied into an
    // ordinary variable for the check below.
    const int menu = kind;
    RunRows({
        {"board",
         n,
         nullptr,
         {},
         NoRequests(),
         false,
         [menu](TriggerWorld& w) {
           ExpectRegistered(w, vr_Billboard);
           EXPECT_EQ(vr_Billboard->FGroup, menu);
         }},
        {"board while the ten-best board is open",
         n,
         [](TriggerWorld&) { vr_TenBoard = new TMarn_TenBoard(); },
         {},
         NoRequests(),
         false,
         [](TriggerWorld&) { EXPECT_EQ(vr_Billboard, nullptr); }},
        {"board while one is open",
         n,
         [](TriggerWorld&) {
           vr_Billboard = new TMarn_billboard();
           // Group 7 belongs to none of the three commands, whose groups are 1 to 3. If the board
           // still shows 7 afterwards, the command neither refilled it nor put another in its
           // place.
           vr_Billboard->FillMenu(7);
         },
         {},
         NoRequests(),
         false,
         [](TriggerWorld&) { EXPECT_EQ(vr_Billboard->FGroup, 7); }},
    });
  }
}

// Commands 17 and 27 make a fresh window; the one still open is closed
// first, so no registered window is left behind that its global forgot.
TEST(NpcServices, FreshWindowsCloseTheOpenOne) {
  struct Case {
    int number;
    std::function<Tvr_GrBasic*(TriggerWorld&)> open;  // puts a window in the global
    // This is a function because the command replaces the window: the global has to be read again
    // after the run. A pointer stored in the table would still be the value from when the table
    // was built.
    std::function<Tvr_GrBasic*()> global;
  };
  const std::vector<Case> cases = {
      {17,
       [](TriggerWorld& w) {
         vr_DelSkillForm = new TVQ_DelSKillForm();
         w.ui.menus().RegisterForm(vr_DelSkillForm);
         return static_cast<Tvr_GrBasic*>(vr_DelSkillForm);
       },
       [] { return static_cast<Tvr_GrBasic*>(vr_DelSkillForm); }},
      {27,
       [](TriggerWorld& w) {
         vr_LotteryHandle = new TVQ_LotteryHandle();
         w.ui.menus().RegisterForm(vr_LotteryHandle);
         return static_cast<Tvr_GrBasic*>(vr_LotteryHandle);
       },
       [] { return static_cast<Tvr_GrBasic*>(vr_LotteryHandle); }},
  };
  for (const Case& c : cases) {
    // The setup stores the old window here and the check reads it later. Both lambdas capture the
    // shared_ptr by value, so their copies still point to one cell; a plain pointer captured by
    // value would stay null in the check.
    auto old = std::make_shared<Tvr_GrBasic*>(nullptr);
    RunRows({{"reopened",
              c.number,
              [c, old](TriggerWorld& w) { *old = c.open(w); },
              {},
              NoRequests(),
              false,
              [c, old](TriggerWorld& w) {
                Tvr_GrBasic* now = c.global();
                ASSERT_NE(now, nullptr);
                // Comparing addresses is meaningful because the old window is just queued for
                // freeing at this point. Had it been deleted before the new one was made, the
                // allocator could have handed out the same address again.
                EXPECT_NE(now, *old);
                EXPECT_TRUE(w.ui.menus().IsRegistered(now));
                // The old window's Visible is read only if it is still registered. Otherwise the
                // pointer may no longer lead to an object, and 0 stands in for hidden.
                EXPECT_EQ(w.ui.menus().IsRegistered(*old) ? (*old)->Visible : 0, 0) << "the old one is hidden";
                // This runs the pending frees. Afterwards *old may be a dangling address, so the
                // next check passes it on as a value and does not look inside it.
                w.ui.menus().ProcessQueues();
                EXPECT_FALSE(w.ui.menus().IsRegistered(*old)) << "and unregistered, freed";
              }}});
  }
}

TEST(NpcServices, Windows) {
  RunRows({
      {"forget an art",
       17,
       nullptr,
       {},
       NoRequests(),
       false,
       [](TriggerWorld& w) {
         ExpectRegistered(w, vr_DelSkillForm);
         EXPECT_NE(vr_DelSkillForm->Visible, 0);
         EXPECT_EQ(w.ui.menus().FModalForm, vr_DelSkillForm);
       }},
      {"valuables",
       26,
       [](TriggerWorld& w) {
         // 100000 is the lowest combat experience that passes; the refusal row below uses 99999,
         // one short of it. Fame and world experience are filled in too, so that this row gets
         // through to the visit.
         w.role.FCombatExp = 100000;
         w.role.FFame = 100;
         w.role.FWorldExp = 100;
         // A visit of kind 1 is opened first, so that kind 3 in the check can come only from the
         // command and not from a visit left as it was.
         TVQ_BodyGaurdHandle::Visit(1);
       },
       {},
       NoRequests(),
       false,
       [](TriggerWorld& w) {
         ASSERT_NE(vr_BodyGaurdHandle, nullptr);
         EXPECT_EQ(vr_BodyGaurdHandle->FKind, 3) << "a new visit in place of the old one";
         EXPECT_EQ(w.talk.FReplyCount, 3);
         EXPECT_EQ(w.talk.FReplies[0], GBK("镖局镖车"));
       }},
      {"valuables refused",
       26,
       [](TriggerWorld& w) { w.role.FCombatExp = 99999; },
       {N0("实战经验不足100000,无法运送贵重镖")},
       NoRequests(),
       false,
       [](TriggerWorld& w) {
         EXPECT_EQ(vr_BodyGaurdHandle, nullptr) << "no visit is made for a refusal";
         EXPECT_EQ(w.talk.FReplyCount, 0);
       }},
      {"lottery ticket",
       27,
       nullptr,
       {},
       NoRequests(),
       false,
       [](TriggerWorld& w) {
         ExpectRegistered(w, vr_LotteryHandle);
         EXPECT_NE(vr_LotteryHandle->Visible, 0);
         EXPECT_EQ(w.ui.menus().FFocus, vr_LotteryHandle->NumberEdit);
       }},
      {"mercenaries on hire",
       24,
       nullptr,
       {},
       Bytes({151, 3}),
       false,
       [](TriggerWorld& w) {
         Tqe_MercenaryForm* form = Tqe_MercenaryForm::Instance().get();
         ExpectRegistered(w, form);
         EXPECT_EQ(form->FRequestedMode, 2);
         // The row asks for the form to be shown and lets the queues run, and it must still be
         // hidden. Checking Visible without asking first would prove little, as nothing would have
         // tried to show it.
         w.ui.menus().SetFormVisible(form, true);
         w.ui.menus().ProcessQueues();
         EXPECT_EQ(form->Visible, 0) << "hidden until the list comes";
       }},
      {"face change",
       35,
       [](TriggerWorld& w) {
         w.ownPlayer.FFaceCode = 0x85;
         w.ownPlayer.FFigureCode = 3;
       },
       {},
       NoRequests(),
       false,
       [](TriggerWorld& w) {
         ExpectRegistered(w, vr_FaceOffForm);
         // The expected face is what GetFaceCode() returns and not the 0x85 written in the setup,
         // so the form is held to the man's own reading of his code. The figure is compared with
         // the plain value 3.
         EXPECT_EQ(vr_FaceOffForm->FFace, w.ownMan.GetFaceCode());
         EXPECT_EQ(vr_FaceOffForm->FFigure, 3);
         EXPECT_EQ(vr_FaceOffForm->FMode, 0);
       }},
      {"headquarters materials",
       37,
       nullptr,
       {},
       NoRequests(),
       true,
       [](TriggerWorld& w) {
         ExpectRegistered(w, vr_ZoneStoreResForm);
         EXPECT_NE(vr_ZoneStoreResForm->Visible, 0);
         EXPECT_EQ(w.ui.menus().FModalForm, vr_ZoneStoreResForm);
       }},
      {"headquarters materials already open",
       37,
       [](TriggerWorld& w) {
         // The form is registered here but not made modal, so the modal check below shows that the
         // command picked up the open form and brought it forward.
         vr_ZoneStoreResForm = new TKeld_ZoneStoreResForm();
         w.ui.menus().RegisterForm(vr_ZoneStoreResForm);
       },
       {},
       NoRequests(),
       true,
       [](TriggerWorld& w) {
         EXPECT_EQ(w.ui.menus().FModalForm, vr_ZoneStoreResForm);
         // IsRegistered answers yes for one entry as well as for two, so the entries are counted.
         // A command that registered the open form again would give 2.
         int registered = 0;
         for (int i = 0; i < w.ui.menus().FForms.Count(); ++i)
           registered += w.ui.menus().FForms[static_cast<size_t>(i)] == vr_ZoneStoreResForm ? 1 : 0;
         EXPECT_EQ(registered, 1) << "registered once";
       }},
      {"man pick of service 14", 36, nullptr, {}, NoRequests(), false, ExpectTargetPick},
  });
}

// The list number goes out as two bytes, low byte first: 2446 is 9 * 256 + 142, so the request
// ends in 142, 9. It follows from the jailer's class, 10 giving 2446 and 17 giving no jail. The
// mode follows from the command, 32 giving 0 and 34 giving 2.
TEST(NpcServices, JailLists) {
  RunRows({
      {"jail list of a sect",
       32,
       [](TriggerWorld& w) { vdtest::SetHeadSource(w, w.AddNpc(39011, 2, "jailer")).FNpcClass = 10; },
       {},
       Bytes({139, 1, 2446 & 0xFF, 2446 >> 8}),
       false,
       [](TriggerWorld& w) {
         ExpectRegistered(w, vr_PureListForm);
         EXPECT_EQ(vr_PureListForm->FTitle, GBK("狱中玩家名单"));
         EXPECT_EQ(vr_PureListForm->FMode, 0);
         EXPECT_EQ(vr_PureListForm->FListNumber, 2446);
       }},
      {"jail list of a sect without a jail",
       34,
       [](TriggerWorld& w) { vdtest::SetHeadSource(w, w.AddNpc(39011, 2, "jailer")).FNpcClass = 17; },
       {},
       Bytes({139, 1, 0xFF, 0xFF}),
       false,
       [](TriggerWorld&) {
         EXPECT_EQ(vr_PureListForm->FMode, 2);
         // No jail is written as -1, which as two bytes is 0xFF, 0xFF in the request. The request
         // is still sent, unlike in the row without a jailer.
         EXPECT_EQ(vr_PureListForm->FListNumber, -1);
       }},
      {"jail list without a jailer",
       34,
       nullptr,
       {},
       NoRequests(),
       false,
       [](TriggerWorld& w) {
         ExpectRegistered(w, vr_PureListForm);
         // With no NPC as the source there is no class to take a list number from, so nothing is
         // sent. The window still opens, in the mode of command 34.
         EXPECT_EQ(vr_PureListForm->FMode, 2);
       }},
  });
}

// What counts as married differs by command. For the proposal (20) either the spouse id or a name
// that is not blank is enough to refuse, and a name of spaces does not count. The divorce (21)
// needs both the id and the name before it asks. The wedding booking (28) is tested with the id.
TEST(NpcServices, Marriage) {
  RunRows({
      {"proposal pick",
       20,
       nullptr,
       {N0("请慎重点选你的结婚对象")},
       NoRequests(),
       false,
       [](TriggerWorld& w) {
         ExpectTargetPick(w);
         ExpectNoQuestion();
       }},
      {"married by state", 20, [](TriggerWorld& w) { Spouse(w); }, {N0("你已婚")}},
      {"married by the spouse's name", 20, [](TriggerWorld& w) { w.role.FSpouseName = " ab "; }, {N0("你已婚")}},
      {"a blank spouse name is no marriage",
       20,
       [](TriggerWorld& w) { w.role.FSpouseName = "   "; },
       {N0("请慎重点选你的结婚对象")}},
      {"sect 10 without its item", 20, [](TriggerWorld& w) { School(w, 10); }, {N0("俗家弟子才能结婚")}},
      {"sect 10 with its item",
       20,
       [](TriggerWorld& w) {
         School(w, 10);
         // One item of this kind lifts the refusal for school 10. The next row gives two of school
         // 19's item and is refused, so the rule there is exactly one and not at least one.
         Give(w, 50060);
       },
       {N0("请慎重点选你的结婚对象")}},
      {"sect 19 with two of its items",
       20,
       [](TriggerWorld& w) {
         School(w, 19);
         Give(w, 50521, 2);
       },
       {N0("俗家弟子才能结婚")}},
      {"sect 23 is asked first",
       20,
       [](TriggerWorld& w) { School(w, 23); },
       {},
       NoRequests(),
       false,
       [](TriggerWorld& w) {
         // Tag 1 marks the proposal's question; the wedding booking puts the same text with tag 0.
         // The prompt alone would not show which command is waiting for the answer.
         ExpectQuestion(1, GBK("贵门派结婚会触发叛派，确定要结婚吗？"));
         EXPECT_NE(w.ui.cursor().Kind, 6) << "no pick before OK";
         // The row lists no notices, so up to this point nothing may have been said. The click
         // starts the pick and its notice, which is why the notice is checked here and not in the
         // row's own list.
         vr_ConfirmForm->OkClick();
         ExpectTargetPick(w);
         EXPECT_EQ(w.Notices().back(), GBK("请慎重点选你的结婚对象"));
       }},
      {"wedding booking", 28, [](TriggerWorld& w) { Money(w, 2000); }, {}, Bytes({138, 1})},
      {"wedding booking without money", 28, [](TriggerWorld& w) { Money(w, 1999); }, {N0("钱不够")}},
      {"wedding booking when married",
       28,
       [](TriggerWorld& w) {
         // 2000 is just enough to book, as the first booking row shows with 2000 accepted and 1999
         // refused. The marriage is therefore the one reason left to refuse.
         Money(w, 2000);
         Spouse(w);
       },
       {N0("已婚者不能预约婚礼")}},
      {"wedding booking of sect 19 without its item",
       28,
       [](TriggerWorld& w) {
         // With no money and no item two refusals are possible. The notice about the school must
         // win, which fixes the order: the school is checked before the price.
         Money(w, 0);
         School(w, 19);
       },
       {N0("俗家弟子才能结婚")}},
      {"wedding booking of sect 23 is asked first",
       28,
       [](TriggerWorld& w) {
         Money(w, 5000);
         School(w, 23);
       },
       {},
       NoRequests(),
       false,
       [](TriggerWorld& w) {
         ExpectQuestion(0, GBK("贵门派结婚会触发叛派，确定要结婚吗？"));
         vr_ConfirmForm->OkClick();
         // The row itself demands no request before this point, so the booking found here was sent
         // by the click on OK.
         EXPECT_EQ(w.Take(), Requests({138, 1}));
       }},
      {"wedding booking of sect 23 with its item",
       28,
       [](TriggerWorld& w) {
         Money(w, 5000);
         School(w, 23);
         // Holding one of this item lets school 23 book without the question: the request is
         // expected straight from the command, with no click.
         Give(w, 50606);
       },
       {},
       Bytes({138, 1})},
      {"divorce",
       21,
       [](TriggerWorld& w) {
         Spouse(w);
         w.role.FSpouseName = "ab";
       },
       {},
       NoRequests(),
       false,
       [](TriggerWorld&) { ExpectQuestion(0, GBK("你确定要离婚吗？")); }},
      {"divorce needs state and name",
       21,
       [](TriggerWorld& w) { Spouse(w); },
       {N0("你不是已婚者")},
       NoRequests(),
       false,
       [](TriggerWorld&) { ExpectNoQuestion(); }},
  });
}

TEST(NpcServices, QPets) {
  RunRows({
      {"pet shop",
       38,
       nullptr,
       {},
       NoRequests(),
       false,
       [](TriggerWorld& w) {
         ExpectRegistered(w, vr_PetStoreForm);
         EXPECT_TRUE(vr_PetStoreForm->Visible);
         EXPECT_EQ(w.ui.menus().FModalForm, vr_PetStoreForm);
         EXPECT_EQ(vr_PetStore->FCount, Tqe_PetStoreForm::kKindCount);
       }},
      {"pet shop with every slot taken", 38, AllQPetSlotsTaken, {N0("你目前拥有的Q宝已达最大数量,无法再雇用!")}},
      {"pet shop while a pet follows", 38, QPetFollows, {N0("身上已有一只Q宝,无法再购买,请先寄养")}},
      {"pet hire", 44, nullptr, {}, Bytes({151, 7, 2})},
      {"pet hire with every slot taken", 44, AllQPetSlotsTaken, {N0("你目前拥有的Q宝已达最大数量,无法再雇用!")}},
      {"pet hire while a pet follows", 44, QPetFollows, {N0("身上已有一只Q宝,无法再购买,请先寄养")}},
      {"board the pet",
       42,
       [](TriggerWorld& w) {
         // Boarding costs 1000, and the row has exactly that. The row further down with 999 is
         // refused, so the comparison includes the price itself.
         QPetFollows(w);
         Money(w, 1000);
       },
       {},
       Bytes({151, 10})},
      {"board a pet that carries money",
       42,
       [](TriggerWorld& w) {
         QPetFollows(w);
         // This is the money the pet carries, separate from the role's own FMoney that pays for
         // the service. Any amount above zero should do; 5 is used.
         w.role.FQPets[0].Money = 5;
       },
       {N0("目前Q宝还有金钱或物品,无法寄养")}},
      {"board a pet that carries items",
       42,
       [](TriggerWorld& w) {
         QPetFollows(w);
         vdtest::ReceiveQPetCarriedItems({1001});
       },
       {N0("目前Q宝还有金钱或物品,无法寄养")}},
      {"board without a pet", 42, nullptr, {N0("目前无Q宝跟随,无法使用此指令")}},
      {"board a pet that is training",
       42,
       [](TriggerWorld& w) {
         QPetFollows(w);
         // The fee is covered on purpose, so that the errand is the reason for the refusal and not
         // the price.
         Money(w, 1000);
         // This message brings up the first of the two expected notices while the world is still
         // being set up; the second is the command's own refusal. The row that uses QPetOnErrand
         // expects just the second, since that message raises no notice.
         vdtest::ReceiveOwnPetErrand(100);
       },
       {N0("你的宠物正在修行"), N0("目前Q宝外出,无法寄放Q宝")}},
      {"board a pet that is on an errand",
       42,
       [](TriggerWorld& w) {
         QPetOnErrand(w);
         Money(w, 1000);
       },
       {N0("目前Q宝外出,无法寄放Q宝")}},
      {"board without money",
       42,
       [](TriggerWorld& w) {
         QPetFollows(w);
         Money(w, 999);
       },
       {N0("银两不足,无法使用此功能")}},
      {"take back", 43, [](TriggerWorld& w) { w.role.FQPets[2].Taken = 1; }, {}, Bytes({151, 9})},
      {"take back without a pet", 43, nullptr, {N0("目前无Q宝可供领取")}},
      {"take back while one follows", 43, QPetFollows, {N0("身上已有一只Q宝,无法再领取,请先寄养")}},
      {"heal",
       45,
       [](TriggerWorld& w) {
         QPetFollows(w);
         // 500 is the exact price of healing, and the row with 499 is refused. Resting works the
         // same way with 100 and 99.
         Money(w, 500);
       },
       {},
       Bytes({151, 19})},
      {"heal without a pet", 45, nullptr, {N0("目前无Q宝跟随,无法使用此指令")}},
      {"heal a pet that is out",
       45,
       [](TriggerWorld& w) {
         QPetFollows(w);
         Money(w, 500);
         vdtest::ReceiveOwnPetErrand(100);
       },
       {N0("你的宠物正在修行"), N0("目前Q宝外出,无法治疗")}},
      {"heal without money",
       45,
       [](TriggerWorld& w) {
         QPetFollows(w);
         Money(w, 499);
       },
       {N0("银两不足,无法使用此功能")}},
      {"rest",
       46,
       [](TriggerWorld& w) {
         QPetFollows(w);
         Money(w, 100);
       },
       {},
       Bytes({151, 20})},
      {"rest without a pet", 46, nullptr, {N0("目前无Q宝跟随,无法使用此指令")}},
      {"rest for a pet that is out",
       46,
       [](TriggerWorld& w) {
         QPetFollows(w);
         Money(w, 100);
         vdtest::ReceiveOwnPetErrand(100);
       },
       {N0("你的宠物正在修行"), N0("目前Q宝外出,无法休息")}},
      {"rest without money",
       46,
       [](TriggerWorld& w) {
         QPetFollows(w);
         Money(w, 99);
       },
       {N0("银两不足,无法使用此功能")}},
  });
}

// The event items as the item table describes them: full durability 200, the
// byte the server gives a new entry of each.
constexpr uint8_t kEventItemDurability = 200;

std::vector<Item3Record> EventItems() {
  std::vector<Item3Record> records = BagItems();
  // The loop variable must be a reference: a copy would take the new durability and leave the
  // records as BagItems made them.
  for (Item3Record& r : records) r.FullDurability = kEventItemDurability;
  return records;
}

TEST(NpcServices, EventItemsHandedBack) {
  vdtest::ScopedItemRecords items(EventItems());
  RunRows({{"every qualifying entry",
            41,
            [](TriggerWorld&) {
              // The bag as the server's bag list fills it.
              std::vector<vdtest::BagListEntry> bag;
              // 40544 and 53047 are listed twice. A command that gave back just the first entry of
              // an id would leave one behind and fail the count of 0 below.
              for (uint16_t id : {40544, 40544, 40718, 50805, 50999, 53001, 53047, 53047})
                bag.push_back({id, 0, kEventItemDurability});
              // Just outside the ranges: kept.
              for (uint16_t id : {40543, 40719, 50804, 53048}) bag.push_back({id, 0, kEventItemDurability});
              vdtest::ReceiveBagList(bag);
            },
            {},
            NoRequests(),
            false,
            [](TriggerWorld& w) {
              for (uint16_t gone : {40544, 40718, 50805, 50999, 53001, 53047})
                EXPECT_EQ(w.role.CountItemEntries(gone), 0) << gone;
              // One entry each went in just outside the ranges, so a count of exactly 1 shows that
              // these were neither taken nor doubled.
              for (uint16_t kept : {40543, 40719, 50804, 53048}) EXPECT_EQ(w.role.CountItemEntries(kept), 1) << kept;
            }}});
}

// The NPC table as the start-up loads it: the data file's first record
// (named, with a portrait and a figure, as stored) and guard 47001.
void LoadGuardRecords() {
  // The directory has to exist until LoadNpcTable has read the file, so it is a local of the whole
  // function. The rows work with the loaded table afterwards, not with the file.
  vdtest::TempDir dir;
  NpcRecord first = vdtest::MakeNpc(1, "first");
  // The first record gets a name, a portrait and a talk value that are easy to recognise. If a
  // lookup that finds nothing fell back to slot 0, the row with guard 47002 would show them
  // instead of an empty name and -1.
  first.Portrait = 7;
  first.TalkValue = 1001;
  NpcRecord guard = vdtest::MakeNpc(47001, GBK("守卫"));
  guard.TalkValue = 1003;
  dir.WriteFile("Dat/Npc3.Dat", vdtest::NpcFile({first, guard}));
  LoadNpcTable(1);
  // Slots count from 0, so two records give a top slot of 1. This guards the rows below: with an
  // unread file the guard's name could not be found, for a reason that has nothing to do with the
  // talk.
  ASSERT_EQ(NpcTopSlot, 1);
}

TEST(NpcServices, SiegeTalk) {
  RunRows({
      {"siege running",
       47,
       [](TriggerWorld& w) {
         // State 1 is the siege under way and gives the talk of kind 3. Without a siege the talk
         // is of kind 4, the warning, and state 2 opens no talk at all.
         QM->FSiegeState = 1;
         vdtest::SetHeadSource(w, w.AddNpc(47001, 2, "guard"));
       },
       {},
       NoRequests(),
       false,
       [](TriggerWorld& w) {
         ExpectRegistered(w, vr_MarnNpcTalk);
         EXPECT_EQ(vr_MarnNpcTalk->FKind, 3);
         EXPECT_TRUE(vr_MarnNpcTalk->Visible);
         EXPECT_EQ(vr_CommandForm->FCurrentNpc, 47001);
         // The guard asks whether to join the battle under way.
         EXPECT_EQ(vr_MarnNpcTalk->FPrompt, GBK("巅峰之战正在进行中，你要加入战局吗？"));
         EXPECT_EQ(vr_MarnNpcTalk->FLines,
                   (std::vector<std::string>{GBK("1.加入巅峰之战"), GBK("2.观战"), GBK("3.取消")}));
       }},
      {"no siege, no entry item",
       47,
       nullptr,
       {},
       NoRequests(),
       false,
       [](TriggerWorld& w) {
         ASSERT_NE(vr_MarnNpcTalk, nullptr);
         EXPECT_EQ(vr_MarnNpcTalk->FKind, 4);
         EXPECT_EQ(w.scene.FBattleSent, 0);
         // Only the warning, and the arrow that closes it.
         EXPECT_EQ(vr_MarnNpcTalk->FPrompt, GBK("这里是巅峰之战的护旗战场，到处都是陷阱，千万别乱闯！"));
         EXPECT_TRUE(vr_MarnNpcTalk->FLines.empty());
       }},
      // The campaign battle's entry, here stopped by its memory gate (its
      // requests are the battle client's).
      {"no siege, entry item held",
       47,
       [](TriggerWorld& w) {
         Give(w, 53071, 2);
         // With no memory available the battle entry gives up with a notice. The row can thus show
         // that holding the item leads past the warning talk, without having to follow the
         // battle's own requests.
         w.ui.host().SetAvailableMemory(0);
       },
       {{GBK(" 所剩记忆体不足"), 0}},
       NoRequests(),
       false,
       [](TriggerWorld&) { EXPECT_EQ(vr_MarnNpcTalk, nullptr); }},
      {"other siege state",
       47,
       [](TriggerWorld&) { QM->FSiegeState = 2; },
       {},
       NoRequests(),
       false,
       [](TriggerWorld& w) {
         EXPECT_EQ(vr_MarnNpcTalk, nullptr);
         EXPECT_EQ(w.scene.FBattleSent, 0);
       }},
      // The talk already open would leave the effect waiting for a close that
      // never comes: dropped.
      {"talk already open",
       47,
       [](TriggerWorld&) {
         QM->FSiegeState = 1;
         // State 1 would call for a talk of kind 3, so the open one is made with kind 4. If it is
         // still 4 afterwards, the command did not replace it.
         vr_MarnNpcTalk = new TMarn_NpcTalk(4);
       },
       {},
       NoRequests(),
       false,
       [](TriggerWorld&) { EXPECT_EQ(vr_MarnNpcTalk->FKind, 4); }},
      // The guard speaks by his NPC record, as the data file gives it; a
      // guard of a kind the table lacks has none (the file's first record is
      // no NPC), so nobody's name or figure is shown.
      {"the guard's record names him",
       47,
       [](TriggerWorld& w) {
         QM->FSiegeState = 1;
         // The table is loaded before the guard is placed, so his record is there from the moment
         // he exists in the scene.
         LoadGuardRecords();
         vdtest::SetHeadSource(w, w.AddNpc(47001, 2, "guard"));
       },
       {},
       NoRequests(),
       false,
       [](TriggerWorld&) {
         ASSERT_NE(vr_MarnNpcTalk, nullptr);
         EXPECT_EQ(vr_MarnNpcTalk->FSpeakerName, GBK("守卫"));
         // 1003 is the TalkValue stored in the guard's record, so the figure is taken from that
         // field. Here the record is found; the next row shows -1 when it is not.
         EXPECT_EQ(vr_MarnNpcTalk->FFigure, 1003);
       }},
      {"a guard of a kind the table lacks",
       47,
       [](TriggerWorld& w) {
         QM->FSiegeState = 1;
         LoadGuardRecords();
         vdtest::SetHeadSource(w, w.AddNpc(47002, 2, "guard"));
       },
       {},
       NoRequests(),
       false,
       [](TriggerWorld&) {
         ASSERT_NE(vr_MarnNpcTalk, nullptr);
         EXPECT_EQ(vr_MarnNpcTalk->FSpeakerName, "");
         EXPECT_EQ(vr_MarnNpcTalk->FFigure, -1);
         EXPECT_EQ(vr_MarnNpcTalk->FPortrait, -1);
       }},
      // The guard talked to is no intimidation's target: an intimidation
      // that fails afterwards (code 127) starts no battle against him.
      {"a failed intimidation after the talk",
       47,
       [](TriggerWorld& w) {
         QM->FSiegeState = 1;
         vdtest::SetHeadSource(w, w.AddNpc(47001, 2, "guard"));
       },
       {},
       NoRequests(),
       false,
       [](TriggerWorld& w) {
         // The queue is emptied first, so the later check on Take() sees just what message 127
         // causes and nothing left over from opening the talk.
         w.Take();
         w.stage.DispatchMessage(127, std::string(1, '\2'));
         EXPECT_EQ(w.Notices().back(), GBK("威吓失败"));
         EXPECT_TRUE(w.Take().empty());
         EXPECT_EQ(w.scene.FBattleSent, 0);
       }},
  });
}

// The cost falls as the literacy level rises: 50000 at level 0, 40000 from 1 to 9, 30000 at 10,
// 20000 at 35 and 5000 at 109. The cases sit on both sides of a step, such as 9 and 10, and 65535
// is the highest value the level's type can hold.
TEST(NpcServices, RecordArtsCosts) {
  struct Case {
    uint16_t level;
    int cost;
  };
  // Level 110 and above fall past the table: they pay its last entry.
  for (const Case c : {Case{35, 20000}, Case{0, 50000}, Case{1, 40000}, Case{9, 40000}, Case{10, 30000},
                       Case{109, 5000}, Case{110, 5000}, Case{65535, 5000}}) {
    const std::string cost = std::to_string(c.cost);
    const uint16_t level = c.level;
    RunRows({
        {"affordable at level " + std::to_string(level),
         57,
         [c](TriggerWorld& w) {
           Give(w, 40787);
           w.role.FLiteracyLevel = c.level;
           // Exactly the cost is enough, and the second row has one less. For level 35 this means
           // that 20000 brings the question and 19999 the refusal, whose text names the cost of
           // 20000.
           Money(w, static_cast<uint32_t>(c.cost));
         },
         {},
         NoRequests(),
         false,
         [cost](TriggerWorld& w) {
           ExpectQuestion(0, GBK("记录武功要花银两") + cost + GBK("，要记录吗？"));
           vr_ConfirmForm->OkClick();
           // The request belongs to the answer and not to the command: the row expects none before
           // the click, and this one right after it.
           EXPECT_EQ(w.Take(), Requests({152, 5}));
         }},
        {"too dear at level " + std::to_string(level),
         57,
         [c](TriggerWorld& w) {
           Give(w, 40787);
           w.role.FLiteracyLevel = c.level;
           Money(w, static_cast<uint32_t>(c.cost - 1));
         },
         {NpcNotice{GBK("钱不够，纪录费用：") + cost, 0}},
         NoRequests(),
         false,
         [](TriggerWorld&) { ExpectNoQuestion(); }},
    });
  }
  // These rows stand outside the loop because the level plays no part in them. 100000 is twice the
  // highest cost of 50000, so money cannot be the reason for a refusal.
  RunRows({
      {"without the notebook", 57, [](TriggerWorld& w) { Money(w, 100000); }, {N0("身上无武功手札")}},
      {"with two notebooks",
       57,
       [](TriggerWorld& w) {
         Money(w, 100000);
         // Two notebooks are refused with the same notice as none, so the command wants exactly
         // one. The rows in the loop that reach the question give one.
         Give(w, 40787, 2);
       },
       {N0("身上无武功手札")}},
      {"recording declined",
       57,
       [](TriggerWorld& w) {
         Money(w, 100000);
         Give(w, 40787);
       },
       {},
       NoRequests(),
       false,
       [](TriggerWorld& w) {
         vr_ConfirmForm->CancelClick();
         EXPECT_TRUE(w.Take().empty());
       }},
  });
}

TEST(NpcServices, GoHome) {
  auto house = [](TriggerWorld& w) {
    // Plot 5 of village 21003, left from its first floor.
    w.scene.FMapId = 23309;
    // The handle and its plot list are what the command looks up to find the way out. AreaMap
    // 21003 comes back as the target map in the change request, and plot number 5 in the first
    // request. FreeServiceWorld deletes the handle after the row.
    vr_HomeHandle = new Ttolv_homeHandle();
    Rtolv_EmptySpace plot;
    plot.AreaMap = 21003;
    plot.PlotNo = 5;
    plot.HouseType = 3;
    vr_HomeHandle->FAreaPlots = {plot};
  };
  RunRows({
      {"home",
       58,
       house,
       {},
       Then({Bytes({36, 5, 2}), StandAtOwnPlace(),
             Patterns({P().Byte(8).Serial().Word(21003).Word(2280).Word(731).Byte(1).Check()})}),
       false,
       [](TriggerWorld& w) {
         EXPECT_EQ(w.scene.FChangeAsked, 1);
         EXPECT_EQ(w.scene.FAskTime, vr_NowTime);
         // No map comes: the change is asked again, for the house's exit.
         for (int i = 0; i < 1001; ++i) {
           // 1001 steps of 20 move the clock on by 20020, just past 20000, and the scene is
           // updated at each step as in a running client. One large jump would not show that the
           // repeat comes out of normal updates.
           w.ui.Advance(20);
           w.scene.Update();
         }
         const std::vector<std::string> again = w.Take();
         ASSERT_FALSE(again.empty());
         // Only the last request is compared, since others may have gone out while the time
         // passed. The expected bytes are built with the sender's present serial, so the repeat
         // must carry a new serial and not copy the first request.
         EXPECT_EQ(again.back(),
                   P().Byte(8).Serial().Word(21003).Word(2280).Word(731).Byte(1).Check().Build(w.sender.GetSerial()));
       }},
      {"home in a team",
       58,
       [house](TriggerWorld& w) {
         house(w);
         // The house is set up just as in the first row, so being in a team is the one difference.
         // The command then sends nothing and asks for no map change.
         w.SetOwn(vdtest::kNpcRowOwnId, 0, OwnTeam::Leads);
       },
       {},
       NoRequests(),
       false,
       [](TriggerWorld& w) { EXPECT_EQ(w.scene.FChangeAsked, 0); }},
  });
}

TEST(NpcServices, DocksAndMenus) {
  auto ghost = [](TriggerWorld&) {
    vr_BoatManager = new TMarn_BoatManager();
    // The last argument tells the boats apart in these rows: 7 is the ghost boat, for which dock
    // orders 1, 2 and 3 are dropped, and 1 is a boat for which order 3 goes through.
    vdtest::GiveOwnShip(*vr_BoatManager, 900, 7);
  };
  RunRows({
      {"dock order 1", 59, nullptr, {}, Bytes({156, 50, 1})},
      {"dock order 2", 60, nullptr, {}, Bytes({156, 50, 2})},
      {"dock order 1 for the ghost boat", 59, ghost},
      {"dock order 2 for the ghost boat", 60, ghost},
      {"rain starts",
       61,
       [](TriggerWorld&) {
         vr_BoatManager = new TMarn_BoatManager();
         vdtest::GiveOwnShip(*vr_BoatManager, 900, 1);
       },
       {},
       Bytes({156, 50, 3}),
       false,
       [](TriggerWorld&) { EXPECT_EQ(vr_BoatManager->FRaining, 1); }},
      {"rain already falling",
       61,
       [](TriggerWorld&) {
         vr_BoatManager = new TMarn_BoatManager();
         vdtest::GiveOwnShip(*vr_BoatManager, 900, 1);
         // With the flag already up the same boat sends nothing. The row before starts without it,
         // sends the order and ends with the flag at 1, so a second order would be dropped in this
         // way.
         vr_BoatManager->FRaining = 1;
       },
       {},
       NoRequests()},
      {"dock order 3 for the ghost boat", 61, ghost},
      {"sea war dock",
       62,
       [](TriggerWorld&) { vr_CtrlBoat = new TMarn_CtrlBoat(); },
       {},
       Bytes({156, 19}),
       false,
       [](TriggerWorld&) { EXPECT_EQ(vr_CtrlBoat->FRequestFlag, 1); }},
      {"sea war dock asked already", 62,
       [](TriggerWorld&) {
         vr_CtrlBoat = new TMarn_CtrlBoat();
         // The flag marks a request already made. The row before shows the command raising it to 1
         // together with the request, and here a flag raised beforehand keeps a second one from
         // being sent.
         vr_CtrlBoat->FRequestFlag = 1;
       }},
      {"sea war dock during the sea war", 62,
       [](TriggerWorld& w) {
         // The sea war alone does not block the command; the map matters too. On map 9857 nothing
         // is sent, while the next row gets the same server answer on map 9856 and its request
         // goes out.
         w.scene.FMapId = 9857;
         w.stage.DispatchMessage(vdtest::kSeaHqAnswerCode, vdtest::SeaHqAnswerPayload(1));
       }},
      {"sea war dock elsewhere during the sea war",
       62,
       [](TriggerWorld& w) {
         w.scene.FMapId = 9856;
         w.stage.DispatchMessage(vdtest::kSeaHqAnswerCode, vdtest::SeaHqAnswerPayload(1));
       },
       {},
       Bytes({156, 19})},
      {"shipyard menu",
       63,
       nullptr,
       {},
       NoRequests(),
       false,
       [](TriggerWorld& w) {
         ExpectRegistered(w, vr_MainSelForm);
         EXPECT_EQ(vr_MainSelForm->FLayout, 1);
         EXPECT_EQ(vr_MainSelForm->FEntryKind, 2);
         EXPECT_EQ(vr_MainSelForm->FRows.size(), 3u);
       }},
      {"shipyard menu from the game hall",
       63,
       [](TriggerWorld&) { vr_Casino = new TMarn_Casino(); },
       {N0("请先离开娱乐场")},
       NoRequests(),
       false,
       [](TriggerWorld&) { EXPECT_EQ(vr_MainSelForm, nullptr); }},
      {"shipyard menu in a team",
       63,
       [](TriggerWorld& w) { w.SetOwn(vdtest::kNpcRowOwnId, 0, OwnTeam::Member); },
       {},
       NoRequests(),
       false,
       [](TriggerWorld&) { EXPECT_EQ(vr_MainSelForm, nullptr); }},
      {"shipyard menu already open",
       63,
       [](TriggerWorld&) { vr_MainSelForm = new TMarn_MainSelForm(2, 3); },
       {},
       NoRequests(),
       false,
       [](TriggerWorld&) {
         // The open menu was made with values that command 63 does not use: it would give layout 1
         // and three rows. Layout 2 and an empty row list show that the menu was left as it was.
         EXPECT_EQ(vr_MainSelForm->FLayout, 2);
         EXPECT_TRUE(vr_MainSelForm->FRows.empty());
       }},
      {"dock menu",
       64,
       nullptr,
       {},
       NoRequests(),
       false,
       [](TriggerWorld&) {
         // Commands 64 and 69 share layout 2 and differ in the entry kind, 3 against 4. On map 66
         // command 64 gives kind 5 instead, so the kind depends on the map as well as on the
         // command.
         EXPECT_EQ(vr_MainSelForm->FLayout, 2);
         EXPECT_EQ(vr_MainSelForm->FEntryKind, 3);
       }},
      {"dock menu of map 66",
       64,
       [](TriggerWorld& w) { w.scene.FMapId = 66; },
       {},
       NoRequests(),
       false,
       [](TriggerWorld&) { EXPECT_EQ(vr_MainSelForm->FEntryKind, 5); }},
      {"dock menu from the game hall",
       64,
       [](TriggerWorld&) { vr_Casino = new TMarn_Casino(); },
       {N0("请先离开娱乐场")}},
      {"dock menu 4",
       69,
       nullptr,
       {},
       NoRequests(),
       false,
       [](TriggerWorld&) {
         EXPECT_EQ(vr_MainSelForm->FLayout, 2);
         EXPECT_EQ(vr_MainSelForm->FEntryKind, 4);
       }},
      {"dock menu 4 in a team",
       69,
       [](TriggerWorld& w) { w.SetOwn(vdtest::kNpcRowOwnId, 0, OwnTeam::Leads); },
       {},
       NoRequests(),
       false,
       [](TriggerWorld&) { EXPECT_EQ(vr_MainSelForm, nullptr); }},
  });
}

TEST(NpcServices, SignUpPopups) {
  // The kinds do not follow the order of the commands: 51 gives 1, 52 gives 0 and 53 gives 2. The
  // pairs spell this out so that nobody replaces them with a subtraction.
  for (auto [n, value] : {std::pair{51, 1}, std::pair{52, 0}, std::pair{53, 2}}) {
    const int v = value;
    RunRows({
        {"pop-up",
         n,
         nullptr,
         {},
         NoRequests(),
         false,
         [v](TriggerWorld& w) {
           ExpectRegistered(w, vr_SivoPop5);
           EXPECT_EQ(vr_SivoPop5->FCount, 3);
           EXPECT_EQ(vr_SivoPop5->FKind, v);
         }},
        {"pop-up already open",
         n,
         [](TriggerWorld&) {
           vr_SivoPop5 = new Tsivo_Pop_5();
           // 200 is none of the three kinds, so finding it again means that the command did not
           // touch the open window. The count of 0 in the check shows that it was not filled with
           // the three entries either.
           vr_SivoPop5->FKind = 200;
         },
         {},
         NoRequests(),
         false,
         [](TriggerWorld&) {
           EXPECT_EQ(vr_SivoPop5->FKind, 200);
           EXPECT_EQ(vr_SivoPop5->FCount, 0);
         }},
    });
  }
}

// The two commands have opposite conditions: 67 is refused while a horse is there, 68 while none
// is. For a rider the order of the requests counts, the dismount (159, 2, 2) before the stabling
// (159, 4).
TEST(NpcServices, Horses) {
  RunRows({
      {"take the horse out", 67, nullptr, {}, Bytes({159, 3})},
      {"take the horse out while one follows", 67, [](TriggerWorld& w) { Horse(w, false); }, {N0("已有马匹跟随")}},
      {"stable the horse", 68, [](TriggerWorld& w) { Horse(w, false); }, {}, Bytes({159, 4})},
      // A rider gets off first.
      {"stable the horse ridden",
       68,
       [](TriggerWorld& w) { Horse(w, true); },
       {},
       Then({Bytes({159, 2, 2}), Bytes({159, 4})})},
      {"stable without a horse", 68, nullptr, {N0("无马匹跟随")}},
  });
}

}  // namespace
