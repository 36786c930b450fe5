// Requests 136 to 148 and 154: diplomacy, marriage, the jail list, the area
// item, NPC actions, the appearance change, bids with their 64-bit amount,
// and the kind tables of 147 (with the headquarters facility flag) and 148.
#include <gtest/gtest.h>

#include "features/housing/keld_kdraw.h"
#include "platform/code_page.h"
#include "support/request_rows.h"

using vdtest::RequestPattern;
using vdtest::RequestRow;
using vdtest::RequestWorld;
using vdtest::RunRequestRows;

namespace {

using vdtest::P;

// The organisation name goes out as raw GBK bytes at the end of the request, with no length before
// it.
const std::string kOrg = GBK("天地会");

// Puts its own drawer into the global vr_KDraw for the length of a test and sets the global back
// to null afterwards, so that later tests do not reach a destroyed object. Only one should be
// alive at a time, since the first to end clears the global for both.
class Drawer {
 public:
  Drawer() { vr_KDraw = &drawer; }
  ~Drawer() { vr_KDraw = nullptr; }
  TKeld_KDraw drawer;
};

}  // namespace

// An empty list of patterns means that the call sends nothing. That is a different outcome from a
// Refused row, which is used for arguments out of range.
TEST(Requests136To154, EveryPlainForm) {
  // Three ids, used with a count of 2 and a count of 4: the first must leave 70004 out, the second
  // asks for more than there are.
  const int32_t men[] = {70002, 70003, 70004};
  // The setup at the end gives the player the id 70001, which is why picking 70001 sends nothing
  // while 70002 goes out. A sect number of -1 is sent as the word 0xFFFF, its low 16 bits. For the
  // sect skill the id 40000 still goes out and 40001 does not, so the limit lies exactly between
  // them.
  RunRequestRows(
      {
          {"war proposal", [](auto& s) { s.SendCmd136(1, kOrg); }, {P().Byte(136).Byte(1).Raw(kOrg)}},
          {"alliance answered", [](auto& s) { s.SendCmd137(4, 2, kOrg); }, {P().Byte(137).Byte(4).Byte(2).Raw(kOrg)}},
          {"marriage text",
           [](auto& s) {
             // Both a and b are hex digits, so without the split the escape would swallow them.
             // The sender takes the first byte of the text as the sub-code, here 7, and the rest
             // as the text.
             s.SendMarriageCommand(
                 "\x07"
                 "ab");
           },
           {P().Byte(138).Byte(7).Raw("ab")}},
          {"proposal", [](auto& s) { s.SendCmd138_6(70002); }, {P().Byte(138).Byte(6).DWord(70002)}},
          {"wedding item",
           [](auto& s) {
             // The three item fields go out as word, word and byte: 40386, 1 and 2.
             s.SendMarriageItemUse({40386, 1, 2});
           },
           {P().Byte(138).Byte(10).Word(40386).Word(1).Byte(2)}},
          {"divorce", [](auto& s) { s.SendCmd138_11(70002); }, {P().Byte(138).Byte(11).DWord(70002)}},
          {"divorce answer", [](auto& s) { s.SendCmd138_12(70002, 2); }, {P().Byte(138).Byte(12).DWord(70002).Byte(2)}},
          {"one-sided divorce", [](auto& s) { s.SendCmd138(18, ""); }, {P().Byte(138).Byte(18)}},
          {"pick another player", [](auto& s) { s.SendCmd138_14(70002); }, {P().Byte(138).Byte(14).DWord(70002)}},
          {"pick oneself", [](auto& s) { s.SendCmd138_14(70001); }, {}},
          {"jail list", [](auto& s) { s.SendOpenPureList(3); }, {P().Byte(139).Byte(1).Word(3)}},
          {"bail out", [](auto& s) { s.SendCmd139_2(3, 70002); }, {P().Byte(139).Byte(2).Word(3).DWord(70002)}},
          {"jail list of a sect without a jail",
           [](auto& s) { s.SendOpenPureList(-1); },
           {P().Byte(139).Byte(1).Word(0xFFFF)}},
          {"bail out of that list",
           [](auto& s) { s.SendCmd139_2(-1, 70002); },
           {P().Byte(139).Byte(2).Word(0xFFFF).DWord(70002)}},
          {"capture", [](auto& s) { s.SendCmd139_3(70002); }, {P().Byte(139).Byte(3).DWord(70002)}},
          {"officers' command", [](auto& s) { s.SendCmd140(); }, {P().Byte(140)}},
          {"sect skill on NPC 40000", [](auto& s) { s.SendCmd143(40000); }, {P().Byte(143).DWord(40000)}},
          {"sect skill on a player", [](auto& s) { s.SendCmd143(40001); }, {}},
          {"NPC action", [](auto& s) { s.SendCmd154(12); }, {P().Byte(154).DWord(12)}},
          {"NPC action on a player", [](auto& s) { s.SendCmd154(70002); }, {}},
          {"area item with men",
           [&](auto& s) {
             // The wire order differs from the argument order: the item fields come before the two
             // coordinates 6400 and 4800. The check field follows the bytes 6 and 3, and the
             // count, the ids and the text come after it. With a count of 2 only the first two of
             // the three ids are sent.
             s.SendCmd142(2, 6400, 4800, {37012, 0, 5}, 6, 3, 2, men, "fire");
           },
           {P().Byte(142)
                .Byte(2)
                .Word(37012)
                .Word(0)
                .Byte(5)
                .DWord(6400)
                .DWord(4800)
                .Byte(6)
                .Byte(3)
                .Check()
                .Byte(2)
                .DWord(70002)
                .DWord(70003)
                .Raw("fire")}},
          {"area item, no man nearby",
           [](auto& s) {
             // With no man nearby the count byte is still sent as 0 and the text follows it
             // directly.
             s.SendCmd142(1, 1, 2, {37013, 0, 0}, 1, 1, 0, {}, "t");
           },
           {P().Byte(142).Byte(1).Word(37013).Word(0).Byte(0).DWord(1).DWord(2).Byte(1).Byte(1).Check().Byte(0).Raw(
               "t")}},
          vdtest::Refused("area item count beyond the list",
                          [&](auto& s) {
                            // A count of 4 with a list of three ids would read past its end, so
                            // the request must be refused instead of cut short.
                            s.SendCmd142(1, 1, 2, {1, 0, 0}, 1, 1, 4, men, "");
                          }),
      },
      [](RequestWorld& w) { w.ownMan.FId = 70001; });
}

// The appearance request ends with a mode byte for mode 2, while modes 0 and 4 end at the check
// field. A bid of kind 1 carries just its choice, and one of kind 2 a slot and a 64-bit amount.
TEST(Requests136To154, AppearanceAndBids) {
  // The amount is sent as two 32-bit halves, the low one first: 5,000,000,000 is 1 * 4,294,967,296
  // + 705,032,704, so 705032704 goes out and then 1. Amounts of zero or below send nothing and
  // raise no error, while slot 10 and kind 3 are refused.
  RunRequestRows({
      {"appearance, mode 2",
       [](auto& s) { s.SendAppearanceChange(5, 9, 2); },
       {P().Byte(145).Byte(5).Byte(9).Serial().Check().Byte(2)}},
      {"appearance, mode 0 has no byte",
       [](auto& s) { s.SendAppearanceChange(5, 9, 0); },
       {P().Byte(145).Byte(5).Byte(9).Serial().Check()}},
      {"appearance, mode 4 has no byte",
       [](auto& s) { s.SendAppearanceChange(5, 9, 4); },
       {P().Byte(145).Byte(5).Byte(9).Serial().Check()}},
      {"scene bid choice", [](auto& s) { s.SendBid(1, 3); }, {P().Byte(146).Byte(1).Byte(3)}},
      {"bid of 5,000,000,000 for slot 9",
       [](auto& s) { s.SendBid(2, 9, 5000000000LL); },
       {P().Byte(146).Byte(2).Byte(9).DWord(705032704u).DWord(1)}},
      {"bid of 1 for slot 0", [](auto& s) { s.SendBid(2, 0, 1); }, {P().Byte(146).Byte(2).Byte(0).DWord(1).DWord(0)}},
      {"bid of nothing", [](auto& s) { s.SendBid(2, 0, 0); }, {}},
      {"negative bid", [](auto& s) { s.SendBid(2, 0, -5); }, {}},
      vdtest::Refused("organisation slot 10", [](auto& s) { s.SendBid(2, 10, 100); }),
      vdtest::Refused("bid of kind 3", [](auto& s) { s.SendBid(3, 1, 100); }),
  });
}

// The kind decides which arguments reach the wire: the value, the text, both or neither. No Drawer
// is set up here, and kinds 11 and 12 then carry the byte 1.
TEST(Requests136To154, HeadquartersKinds) {
  const std::string t =
      "\x01"
      "x";
  // The inner lambda copies kind and value, since both are parameters of the outer one and are
  // gone when the row finally runs.
  auto op = [&](int kind, int value) { return [=](Tvr_MsgSender& s) { s.SendCommand147(kind, value, t); }; };
  auto h = [](int kind) { return P().Byte(147).Byte(kind); };
  std::vector<RequestRow> rows = {
      {"kind 3 with serial", op(3, 61694), {h(3).Word(61694).Serial().Check()}},
      {"kind 4", op(4, 6801), {h(4).Word(6801)}},
      {"kind 6", op(6, 2), {h(6).Word(2)}},
      {"kind 5", op(5, 7), {h(5).Word(7).Raw(t)}},
      {"kind 8", op(8, 7), {h(8).Word(7).Raw(t)}},
      {"kind 11, facility free", op(11, 0), {h(11).Byte(1).Raw(t)}},
      {"kind 12, facility free", op(12, 0), {h(12).Byte(1).Raw(t)}},
      vdtest::Refused("kind 4, value above 16 bits", op(4, 65536)),
      vdtest::Refused("negative kind", op(-1, 0)),
  };
  // These kinds drop both the value 9 and the text. 255 is the largest kind that fits into the
  // kind byte.
  for (int kind : {0, 1, 7, 16, 200, 255}) rows.push_back({"bare " + std::to_string(kind), op(kind, 9), {h(kind)}});
  // These kinds drop the value and keep the text. Kind 9 is among them because the text has two
  // bytes; a single byte 0 or 1 would act as the facility switch.
  for (int kind : {2, 9, 10, 13, 14, 15})
    rows.push_back({"text " + std::to_string(kind), op(kind, 9), {h(kind).Raw(t)}});
  RunRequestRows(rows);
}

// Kind 9 with a one-byte text switches CabinetFlag, and kinds 11 and 12 report the flag inverted:
// they carry 0 while it is set and 1 while it is clear. The order of the calls therefore decides
// the bytes expected at the end.
TEST(Requests136To154, HeadquartersFacilityFlag) {
  Drawer d;
  RequestWorld w;
  // The switch is a real byte 0 or 1, not a digit. The count constructor is needed because a
  // string made from a "\0" literal would be empty.
  const std::string start(1, '\0'), stop(1, '\1');
  w.sender.SendCommand147(9, 0, start);
  // Byte 0 starts the facility and sets the flag to 1; byte 1 below stops it and sets the flag to
  // 0.
  EXPECT_EQ(d.drawer.CabinetFlag, 1);
  w.sender.SendCommand147(11, 0, "a");
  w.sender.SendCommand147(12, 0, "b");
  w.sender.SendCommand147(9, 0, "xy");  // not a facility switch
  // The two-byte text is sent like any other but leaves the flag as it was.
  EXPECT_EQ(d.drawer.CabinetFlag, 1);
  w.sender.SendCommand147(9, 0, stop);
  EXPECT_EQ(d.drawer.CabinetFlag, 0);
  w.sender.SendCommand147(11, 0, "c");
  // Requests "a" and "b" were sent while the flag was set and carry 0; "c" was sent after the stop
  // and carries 1.
  EXPECT_EQ(w.Take(), (std::vector<std::string>{
                          P().Byte(147).Byte(9).Byte(0).Build(), P().Byte(147).Byte(11).Byte(0).Raw("a").Build(),
                          P().Byte(147).Byte(12).Byte(0).Raw("b").Build(), P().Byte(147).Byte(9).Raw("xy").Build(),
                          P().Byte(147).Byte(9).Byte(1).Build(), P().Byte(147).Byte(11).Byte(1).Raw("c").Build()}));
}

TEST(Requests136To154, EventKinds) {
  // Each kind gets the same value 70002, choice 2 and text "ans", so the expected bytes show which
  // of the three it uses.
  auto op = [](int kind) { return [kind](Tvr_MsgSender& s) { s.SendCommand148(kind, 70002, 2, "ans"); }; };
  auto h = [](int kind) { return P().Byte(148).Byte(kind); };
  std::vector<RequestRow> rows = {
      {"partner answer", op(2), {h(2).DWord(70002).Byte(2)}},
      {"quiz with choice", op(16), {h(16).Byte(2).Raw("ans")}},
      vdtest::Refused("negative value", [](auto& s) { s.SendCommand148(1, -1, 0, ""); }),
  };
  // Together with the two rows above, the loops down to kind 18 cover each kind from 1 to 23 once.
  // A kind moved from one list to another has changed its wire form.
  for (int kind : {1, 3, 12, 23}) rows.push_back({"value " + std::to_string(kind), op(kind), {h(kind).DWord(70002)}});
  for (int kind : {4, 5, 6, 7, 8, 9, 11, 13, 19, 20, 21, 22})
    rows.push_back({"bare " + std::to_string(kind), op(kind), {h(kind)}});
  for (int kind : {10, 15}) rows.push_back({"byte " + std::to_string(kind), op(kind), {h(kind).Byte(2)}});
  for (int kind : {14, 17, 18}) rows.push_back({"text " + std::to_string(kind), op(kind), {h(kind).Raw("ans")}});
  // 0, 24 and 255 fit into the kind byte but have no form. 256 and -1 do not fit, and cut to a
  // byte they would turn into 0 and 255.
  for (int kind : {0, 24, 255, 256, -1}) rows.push_back(vdtest::Refused("empty " + std::to_string(kind), op(kind)));
  RunRequestRows(rows);
}
