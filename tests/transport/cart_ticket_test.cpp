// The ticket office of the public carts and ferries: the lines sold at a
// station, the destinations of a line, the refusal of a line that does not
// stop here, the price, and the buy button's checks in order before the
// purchase request 153/5.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "features/transport/cart_pops.h"
#include "features/transport/marn_cart_ticket.h"
#include "platform/code_page.h"
#include "support/cart_ticket_world.h"
#include "support/payload_builder.h"

namespace cart_ticket_test {

// The window's notices are GBK bytes, so expected text written in UTF-8 goes through here before
// it is compared.
std::string G(const char* utf8) {
  return platform::Utf8ToGbk(utf8);
}

// One ticket window at a time hangs on the global vr_MarnCartTicket. Open overwrites that pointer,
// so a loop has to delete its window, or let a purchase close it, before it opens the next.
class CartTicketTest : public ::testing::Test {
 protected:
  // The body runs before the member w is destroyed, so a window still open goes while the window
  // manager it was registered with exists.
  ~CartTicketTest() override { delete vr_MarnCartTicket; }

  // Registers the window first and then shows it for the station, so that showing can make it the
  // modal form of w.menus.
  TMarn_CartTicket& Open(int32_t station) {
    vr_MarnCartTicket = new TMarn_CartTicket();
    w.menus.RegisterForm(vr_MarnCartTicket);
    vr_MarnCartTicket->ShowForStation(station);
    return *vr_MarnCartTicket;
  }
  // A left click on row Row of a list, where the window manager's mouse is.
  template <class Pop>
  void Click(Pop& pop, int32_t row) {
    // Row counts from the top of what the list shows, not from its first item; Choose does the
    // conversion for a scrolled list.
    const TRect r = pop.RowRect(row);
    w.menus.FMouseX = (r.Left + r.Right) / 2;
    w.menus.FMouseY = (r.Top + r.Bottom) / 2;
    pop.LeftButtonDown(0, w.menus.FMouseX, w.menus.FMouseY);
  }
  // Line row, destination row and ticket kind; -1 leaves the list alone.
  void Choose(TMarn_CartTicket& t, int32_t line, int32_t destination, int32_t kind) {
    // The line goes first because choosing it fills the destination list and clears an earlier
    // destination.
    if (line >= 0) Click(*t.FLinePop, line);
    if (destination >= 0) {
      TMarn_CartTicketPop2& list = *t.FDestinationPop;
      while (destination - list.TopRow >= list.ShownRows && list.TopRow < list.ItemCount) list.ScrollDown();
      // Item index to shown row: with five rows shown, item 8 needs TopRow 4 and is then clicked
      // as row 4.
      Click(list, destination - list.TopRow);
    }
    if (kind >= 0) Click(*t.FPersonsPop, kind);
  }

  vdtest::CartTicketWorld w;
};

TEST_F(CartTicketTest, LinesSoldAndDestinationsOfTheChosenLine) {
  struct Row {
    int32_t station;
    std::vector<std::string> lines;
    int32_t row;
    std::vector<std::string> destinations;
    size_t kinds;
  };
  const std::vector<Row> rows = {
      // A full circuit from the capital back to it.
      {1, {"L1", "L2", "L3", "L4"}, 0, {"L1S2", "L1S3", "L1S4", "L1S5", "L1S6", "L1S7", "L1S8", "L1S9", "L1S10"}, 2},
      {2, {"L1", "L2"}, 1, {"L2S9", "L2S10"}, 2},
      {4,
       {"L1", "L2", "L3", "L4"},
       3,
       {"L4S2", "L4S3", "L4S4", "L4S5", "L4S6", "L4S7", "L4S8", "L4S9", "L4S10", "L4S11", "L4S12"},
       2},
      {14, {"L5", "L6"}, 1, {"L6S2", "L6S3"}, 1},
      {15, {"L6"}, 0, {"L6S3"}, 1},
      {16, {"L5"}, 0, {"L5S3"}, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.station);
    TMarn_CartTicket& t = Open(row.station);
    EXPECT_EQ(t.FStationName, "S" + std::to_string(row.station));
    // The name is centred in 167 pixels at 8 per byte: "S1" gives (167 - 16) / 2 = 75, "S14" gives
    // 71.
    EXPECT_EQ(t.FNameOffset, (167 - 8 * static_cast<int32_t>(t.FStationName.size())) / 2);
    EXPECT_EQ(w.menus.FModalForm, &t);
    EXPECT_EQ(t.FLinePop->FItems, row.lines);
    Choose(t, row.row, -1, -1);
    EXPECT_EQ(t.FDestinationNames, row.destinations);
    EXPECT_EQ(t.FDestinationPop->ItemCount, static_cast<int32_t>(row.destinations.size()));
    EXPECT_EQ(t.FPersonsPop->FItems.size(), row.kinds);
    // From station 14 up the kind is the station number whichever line is picked; below that it is
    // the picked row.
    EXPECT_EQ(t.FLineKind, row.station >= 14 ? row.station : row.row);
    delete vr_MarnCartTicket;
  }
  EXPECT_TRUE(w.TakeNotices().empty());
}

TEST_F(CartTicketTest, ALineThatDoesNotStopHereIsRefusedAndTheChoicesStay) {
  TMarn_CartTicket& t = Open(17);
  Choose(t, 1, 2, 1);
  ASSERT_EQ(t.FPrice, 3 * 7 * vdtest::kCartFares[1]);
  for (int32_t row : {2, 3}) {
    Choose(t, row, -1, -1);
    EXPECT_EQ(w.TakeNotices(), std::vector<std::string>{G("本站无售此路线的票")});
    EXPECT_EQ(t.FLinePop->FChosen, 1);
    EXPECT_EQ(t.FDestinationPop->FChosen, 2);
    EXPECT_EQ(t.FPrice, 3 * 7 * vdtest::kCartFares[1]);
  }
  // Another line that stops here clears the destination and the price, not the kind.
  Choose(t, 0, -1, -1);
  EXPECT_EQ(t.FDestinationNames, std::vector<std::string>{"L1S10"});
  EXPECT_EQ(t.FLinePop->FChosen, 0);
  EXPECT_EQ(t.FDestinationPop->FChosen, -1);
  EXPECT_EQ(t.FPrice, 0);
  EXPECT_EQ(t.FPersonsPop->FChosen, 1);
  // A ferry has no group ticket: a click below its one row chooses nothing.
  delete vr_MarnCartTicket;
  TMarn_CartTicket& port = Open(14);
  Choose(port, 0, -1, -1);
  // Row 1 of a one-row list has a rectangle below the list's only entry, so the click must leave
  // the choice at -1.
  Click(*port.FPersonsPop, 1);
  EXPECT_EQ(port.FPersonsPop->FChosen, -1);
}

TEST_F(CartTicketTest, PricePerLineDistanceAndKind) {
  struct Row {
    int32_t station, line, destination, kind;
    int32_t price;
  };
  const std::vector<Row> rows = {
      {1, 0, 8, 0, 9 * vdtest::kCartFares[0]},  {1, 0, 8, 1, 9 * 7 * vdtest::kCartFares[0]},
      {3, 1, 1, 0, 2 * vdtest::kCartFares[1]},  {4, 2, 10, 1, 11 * 7 * vdtest::kCartFares[2]},
      {14, 1, 1, 0, 2 * vdtest::kCartFares[5]}, {16, 0, 0, 0, vdtest::kCartFares[4]},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.station * 100 + row.line);
    TMarn_CartTicket& t = Open(row.station);
    Choose(t, row.line, row.destination, -1);
    EXPECT_EQ(t.FPrice, 0) << "no ticket kind yet";
    // The -1 arguments keep the line and destination, so the price appears through the ticket kind
    // alone.
    Choose(t, -1, -1, row.kind);
    EXPECT_EQ(t.FPrice, row.price);
    delete vr_MarnCartTicket;
  }
}

TEST_F(CartTicketTest, BuyingChecksInOrderThenSendsThePurchase) {
  using P = vdtest::PayloadBuilder;
  struct Row {
    const char* name;
    int32_t station, line, destination, kind;
    uint32_t money;
    const char* notice;  // nullptr: the request goes out
    std::string request;
  };
  const int32_t circuit = 9 * vdtest::kCartFares[0];
  const std::vector<Row> rows = {
      {"no line", 1, -1, -1, -1, 1000000, "请选择路线", {}},
      {"no destination", 1, 0, -1, 0, 1000000, "请选择讫站", {}},
      {"no ticket kind", 1, 0, 8, -1, 1000000, "请选择人数", {}},
      {"too little money", 1, 0, 8, 0, static_cast<uint32_t>(circuit) - 1, "钱不够", {}},
      {"exactly the price", 1, 0, 8, 0, static_cast<uint32_t>(circuit), nullptr,
       P().Byte(153).Byte(5).Byte(1).Byte(1).Byte(10).Byte(1).Bytes()},
      {"group ticket on line 2", 3, 1, 1, 1, 1000000, nullptr,
       P().Byte(153).Byte(5).Byte(2).Byte(7).Byte(9).Byte(7).Bytes()},
      {"island port", 15, 0, 0, 0, 1000000, nullptr, P().Byte(153).Byte(5).Byte(6).Byte(2).Byte(3).Byte(1).Bytes()},
      {"home port, second ferry", 14, 1, 0, 0, 1000000, nullptr,
       P().Byte(153).Byte(5).Byte(6).Byte(1).Byte(2).Byte(1).Bytes()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    w.w.role.FMoney = row.money;
    TMarn_CartTicket& t = Open(row.station);
    Choose(t, row.line, row.destination, row.kind);
    // Empties the request log, so that what is taken after BuyClick comes from the purchase alone.
    w.req.Take();
    t.BuyClick();
    EXPECT_EQ(w.TakeNotices(), row.notice ? std::vector<std::string>{G(row.notice)} : std::vector<std::string>{});
    EXPECT_EQ(w.req.Take(), row.notice ? std::vector<std::string>{} : std::vector<std::string>{row.request});
    // The window closes whatever the outcome.
    EXPECT_EQ(vr_MarnCartTicket, nullptr);
    EXPECT_EQ(w.menus.FModalForm, nullptr);
    w.menus.ProcessQueues();
    EXPECT_EQ(w.menus.Forms().Count(), 0);
  }
}

}  // namespace cart_ticket_test
