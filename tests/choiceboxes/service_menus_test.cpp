// The service menus of the list-menu filler: crystallising, the virtual
// exchange, the server list and the transfer, the material box and striking
// crystals.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/data_root.h"
#include "platform/code_page.h"
#include "support/choice_box_world.h"
#include "support/data_writers.h"
#include "support/request_pattern.h"
#include "support/temp_dir.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "windows/control/delete_role_form.h"
#include "windows/items/choice_npc_services.h"
#include "world/people/npc_services.h"

namespace vdtest {
namespace {

using Requests = std::vector<std::string>;
using Texts = std::vector<std::string>;

constexpr uint16_t kHeavy = 4001;  // weight 50
constexpr uint16_t kLight = 4002;  // weight 1

// Supplies a heavy and a light item so that the weight rule can be tested apart from the room
// rule, and drops the requests made during setup.
class ServiceMenus : public ::testing::Test, public ChoiceBoxWorld {
 protected:
  ServiceMenus() : records({MakeKindItem(kHeavy, 3, 50), MakeKindItem(kLight, 3, 1)}) { world.Take(); }
  // A menu of lines with name, id, value and byte beside them.
  void FillMenu(const std::vector<std::pair<std::string, std::vector<int32_t>>>& lines) {
    // A list that is still open is closed before new lines go in, so a test may fill the menu
    // repeatedly. The name is stored twice, as the line and in FValueTexts, and the three value
    // lists must grow with it to stay parallel.
    if (form->FShown) form->CloseChoice();
    form->SetBounds(280, 140, 275, 326);
    for (const auto& [name, v] : lines) {
      form->AddLine(name);
      form->FValueTexts.push_back(name);
      form->FValues.push_back(v[0]);
      form->FValues2.push_back(v[1]);
      form->FValues3.push_back(v[2]);
    }
    form->ShowChoice(kMarnListMode);
  }
  ScopedItemRecords records;
};

// Picking only asks. The id, value and byte are looked up at the confirmation, from the lists that
// still hold them, and the lists are cleared afterwards. Closing or refilling the menu between the
// two steps would change what the answer finds.
TEST_F(ServiceMenus, CrystallizeAsksThenSendsAndClears) {
  FillMenu({{"blade", {kLight, 7, 30}}, {"axe", {kHeavy, 8, 40}}});
  confirm->Prompt = "none";
  CrystallizeChoose(*form, 0);
  EXPECT_EQ(confirm->Prompt, "none");
  CrystallizeChoose(*form, 2);
  EXPECT_EQ(confirm->Prompt, GBK("确定选择「") + "axe" + GBK("」？"));
  EXPECT_EQ(confirm->IntTag, 1);
  confirm->OkClick();
  EXPECT_EQ(world.Take(), Requests{RequestPattern().Byte(0x9B).Byte(0x3E).Word(kHeavy).Word(8).Byte(40).Build()});
  EXPECT_TRUE(form->FValues.empty());
  EXPECT_TRUE(form->FValueTexts.empty());
}

// Two limits are checked before the question. At 300 carried entries the notice speaks of room
// alone, even with strength 200. With nothing carried, an item of weight 50 is too much for
// strength 5 and gets the other notice.
TEST_F(ServiceMenus, VirtualExchangeRefusals) {
  struct Case {
    const char* name;
    int32_t carried;
    uint8_t strength;
    uint16_t item;
    std::string notice;
  };
  const Case cases[] = {
      {"300 carried", 300, 200, kLight, GBK("空间不足")},
      {"too heavy", 0, 5, kHeavy, GBK("空间或负重不足")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first bag is emptied for each case so that carried entries do not add up from one case
    // to the next.
    world.role.FBags[0] = {};
    CarryItems(c.carried);
    world.role.FStrength = c.strength;
    FillMenu({{"thing", {c.item, 1, 1}}});
    confirm->Prompt = "none";
    VirtualExchangeChoose(*form, 1);
    EXPECT_EQ(Notices(), Texts{c.notice});
    EXPECT_EQ(confirm->Prompt, "none");
    form->CloseChoice();
  }
  world.role.FBags[0] = {};
  // One entry below the limit, with enough strength and the light item, the question appears. The
  // request carries the id alone, without the value or byte of the line.
  CarryItems(299);
  world.role.FStrength = 200;
  FillMenu({{"thing", {kLight, 1, 1}}});
  VirtualExchangeChoose(*form, 1);
  EXPECT_EQ(confirm->Prompt, GBK("确定购买「") + "thing" + GBK("」？"));
  confirm->OkClick();
  EXPECT_EQ(world.Take(), Requests{RequestPattern().Byte(0x31).Byte(0x3E).Word(kLight).Build()});
}

// The name ends at the first star and the address at the second, and whatever follows is dropped.
// A line without a star is taken as an address with an empty name.
TEST_F(ServiceMenus, ServerLines) {
  struct Case {
    std::string line, name, address;
  };
  const Case cases[] = {
      {"east*10.0.0.1*more text", "east", "10.0.0.1"},
      {"east*10.0.0.1", "east", "10.0.0.1"},
      {"10.0.0.1", "", "10.0.0.1"},
      {"*", "", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Both outputs start with old text, so a case expecting an empty string also proves that the
    // function overwrites what was there.
    std::string name = "old", address = "old";
    SplitServerLine(c.line, name, address);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(address, c.address);
  }
}

TEST_F(ServiceMenus, ServerListFromTheProgramFolder) {
  TempDir dir;
  std::string file = "east*10.0.0.1*x\r\nwest*10.0.0.2\r\nnoname\r\n";
  for (int i = 4; i <= 105; ++i) file += "s" + std::to_string(i) + "*1.1.1." + std::to_string(i) + "\n";
  dir.WriteFile("Server.INI", file);
  // Loading also has to forget a transfer target chosen earlier, or an old address could outlive
  // the list it came from.
  form->FMigrationText = "stale";
  LoadServerList(*form);
  EXPECT_TRUE(form->FMigrationText.empty());
  EXPECT_EQ(form->FTextPairs[1], (std::pair<std::string, std::string>{"east", "10.0.0.1"}));
  EXPECT_EQ(form->FTextPairs[2], (std::pair<std::string, std::string>{"west", "10.0.0.2"}));
  EXPECT_EQ(form->FTextPairs[3], (std::pair<std::string, std::string>{"", "noname"}));
  EXPECT_EQ(form->FTextPairs[100], (std::pair<std::string, std::string>{"s100", "1.1.1.100"}));
  // Lines past the 100th are left out; entry 0 is not a server.
  EXPECT_TRUE(form->FTextPairs[0].first.empty());

  // A missing file leaves the list empty.
  TempDir empty;
  LoadServerList(*form);
  // Loading clears entries of the previous list: the 100 slots were all written by the first load.
  for (size_t n = 1; n <= 100; ++n) EXPECT_TRUE(form->FTextPairs[n].first.empty());
}

// With "zudiz" in the program's path the program folder is not the working
// folder: the transfer list and the cross-server ranking read the server
// list from the program folder, where the start check reads it.
TEST_F(ServiceMenus, TheServerListsComeFromTheProgramFolder) {
  TempDir dir;
  // This list lies outside the program folder and serves as a decoy. Reading it would give a
  // single server named here instead of the two expected.
  dir.WriteFile("server.ini", "here*10.0.0.9\n");
  dir.WriteFile("zudiz/server.ini", "east*10.0.0.1\nwest*10.0.0.2\n");
  // The folder name is matched without regard to case, and the root comes out in lower case and
  // ends at that folder, so the bin part is cut off.
  InitDataRoots(dir.Path() + "ZUDIZ/bin/");
  ASSERT_EQ(ProgramRoot, dir.Path() + "zudiz/");
  LoadServerList(*form);
  EXPECT_EQ(form->FTextPairs[1], (std::pair<std::string, std::string>{"east", "10.0.0.1"}));
  EXPECT_EQ(form->FTextPairs[2], (std::pair<std::string, std::string>{"west", "10.0.0.2"}));
  // SIZE_MAX asks for the list without a practical limit. This result counts from 0, whereas
  // FTextPairs keeps its first server at 1.
  const auto ranking = ReadServerList(SIZE_MAX);
  ASSERT_EQ(ranking.size(), 2u);
  EXPECT_EQ(ranking[0].first, "east");
}

TEST_F(ServiceMenus, TransferRefusesTheCurrentServerAndTakesOnlyListedAddresses) {
  TempDir dir;
  dir.WriteFile("server.ini", "east*10.0.0.1\nwest*10.0.0.2\n");
  // The gateway address equals that of the first line. That match marks the line as current and
  // makes its pick end in a refusal without a question.
  world.stage.GatewayAddress = "10.0.0.1";
  form->SetBounds(280, 140, 275, 326);
  // The list has to be loaded before the menu is filled, because FillServerMenu gets just the form
  // and the current address and takes its lines from the pairs stored there.
  LoadServerList(*form);
  form->OnChoose = [this](int32_t i) { ServerTransferChoose(*form, i); };
  FillServerMenu(*form, world.stage.GatewayAddress);
  ui.Frame();
  confirm->Prompt = "none";
  EXPECT_EQ(form->FLines, (Texts{"east" + GBK(" (※目前)"), "west"}));
  Pick(1);
  EXPECT_EQ(Notices(), Texts{GBK("不可「移民」至原伺服器,请重新设定")});
  EXPECT_EQ(confirm->Prompt, "none");

  ServerTransferChoose(*form, 2);
  EXPECT_EQ(confirm->IntTag, 18);
  EXPECT_EQ(confirm->Prompt, GBK("确定选择「") + "west" + GBK("」？"));
  confirm->OkClick();
  // Confirming stores the address and opens the role form in its migration mode. No request goes
  // out yet.
  EXPECT_EQ(form->FMigrationText, "10.0.0.2");
  ASSERT_NE(vr_DeleteRoleForm, nullptr);
  EXPECT_EQ(vr_DeleteRoleForm->FAction, Tvr_DeleteRoleForm::kMigration);
  EXPECT_TRUE(world.Take().empty()) << "the codes come first";

  // A tag outside the list changes nothing.
  ServerTransferAnswer(*form, true, 16 + 101);
  // Tag 16 + 101 points past the 100 slots, while 16 + 3 is a valid slot that holds no server, as
  // the file has two lines. Neither may replace the stored address.
  ServerTransferAnswer(*form, true, 16 + 3);
  EXPECT_EQ(form->FMigrationText, "10.0.0.2");
}

TEST_F(ServiceMenus, MaterialBox) {
  MaterialBoxChoose(*form, 1);
  EXPECT_TRUE(form->FShown);
  EXPECT_EQ(form->FTitle, GBK("请选择要存放的物品")) << "the storing list";
  form->CloseChoice();
  MaterialBoxChoose(*form, 2);
  EXPECT_EQ(world.Take(), Requests{RequestPattern().Byte(0x31).Byte(0x69).Build()});

  struct Case {
    const char* name;
    bool ok;
    std::string typed;
    Texts notices;
    bool sent;
  };
  // The upper limit is the count in the line's second value, 5 here. Cancelling gives the same
  // notice as a wrong number.
  const Case cases[] = {
      {"material 0", true, "0", {GBK("请输入正确数字")}, false},
      {"above the count", true, "6", {GBK("请输入正确数字")}, false},
      {"cancel", false, "", {GBK("请输入正确数字")}, false},
      {"five", true, "5", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FillMenu({{"ore", {kLight, 5, 0}}});
    MaterialStoreChoose(*form, 1);
    EXPECT_EQ(prompt->FPrompt, GBK("确定选择「") + "ore" + GBK("」？") + GBK("  请输入数量 1..5"));
    // The edit field is shared, so its length is cut to 3 for this question and must be back at 16
    // after confirming as well as after cancelling.
    EXPECT_EQ(prompt->Edit->MaxLength, 3);
    if (c.ok)
      prompt->Confirm(c.typed);
    else
      prompt->Cancel();
    EXPECT_EQ(prompt->Edit->MaxLength, 16);
    EXPECT_EQ(Notices(), c.notices);
    EXPECT_EQ(world.Take(), c.sent
                                ? Requests{RequestPattern().Byte(0x31).Byte(0x6A).Byte(0).Word(kLight).Word(5).Build()}
                                : Requests{});
    form->CloseChoice();
  }
}

TEST_F(ServiceMenus, StrikingCrystals) {
  // One step: the tool of FContext and the crystal.
  FillMenu({{"c1", {44076, 0, 0}}});
  form->FContext = 12;
  StrikeCrystalChoose(*form, 1);
  EXPECT_EQ(confirm->IntTag, 0);
  confirm->OkClick();
  // Confirming may send other requests first, so only the last one is compared. The check for an
  // empty list comes before back(), which must not be called on one.
  const Requests one = world.Take();
  ASSERT_FALSE(one.empty());
  EXPECT_EQ(one.back(), RequestPattern().Byte(0x31).Byte(0x7D).Word(44076).Build());

  // Two steps: the source crystal's id and the tool index travel in the text.
  FillMenu({{"c1", {44077, 0, 0}}});
  form->FContext = 12;
  StrikeSourceChoose(*form, 1);
  form->CloseChoice();  // as the pick closes it
  confirm->OkClick();
  ASSERT_TRUE(form->FShown) << "the crystal list of the second step";
  // Source crystal and tool are packed into one number: 44077 * 100 + 12 = 4407712. The second
  // step gets the crystal back by dividing by 100.
  EXPECT_EQ(form->FContext, 4407712);
  EXPECT_EQ(form->FLines.size(), 11u);
  form->CloseChoice();

  FillMenu({{"c2", {44080, 0, 0}}, {"c3", {44081, 0, 0}}});
  // Refilling the menu does not bring this number along, so it is set again before the second
  // pick.
  form->FContext = 4407712;
  StrikeIntoChoose(*form, 2);
  EXPECT_EQ(confirm->IntTag, 1);
  confirm->OkClick();
  const Requests into = world.Take();
  ASSERT_FALSE(into.empty());
  EXPECT_EQ(into.back(), RequestPattern().Byte(0x31).Byte(0x7E).Word(44077).Word(44081).Build());
  EXPECT_TRUE(form->FValues.empty());
}

}  // namespace
}  // namespace vdtest
