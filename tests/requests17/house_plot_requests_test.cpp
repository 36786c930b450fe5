// Requests 155 to 158: contests, the sea (and its pending scene effect),
// the house with its boxes, and the plot, stall, porter, logistics and item
// service requests of code 158.
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "requests17/request_rows.h"
#include "ui/note_form.h"
#include "windows/control/command_form.h"
#include "world/scene/scene_ctrl.h"

using namespace req17;

namespace {

// Two characters, four bytes in GBK, so rows using it also show that bytes above the ASCII range
// reach the request unchanged.
const std::string kHouseText = GBK("房屋");

// Installs the command panel, whose headquarters war flag nothing sets.
class HouseCommandPanel {
 public:
  // The global points into this object, so the object must be a named local that outlives the
  // calls. Panels must not be nested: the destructor writes null and does not bring back an
  // earlier pointer.
  HouseCommandPanel() { vr_CommandForm = &form_; }
  ~HouseCommandPanel() { vr_CommandForm = nullptr; }

 private:
  // Held by value, so the form lives exactly as long as the panel that publishes its address.
  Tvr_CommandForm form_;
};

// Returns the notice texts in order and checks the colour on the way. EXPECT_EQ does not stop the
// loop, so a wrong colour is reported and the texts are still compared.
std::vector<std::string> NoticeTexts(const vdtest::RequestWorld& w) {
  std::vector<std::string> out;
  for (const auto& n : w.noteForm.FNotices) {
    EXPECT_EQ(n.ColourIndex, 0);
    out.push_back(n.Text);
  }
  return out;
}

}  // namespace

// Request 155 passes on whatever sub-code it gets, here 200, while the house arrangement takes 1
// and 4 but refuses 2, which belongs to the decoration request. The box row spells its words as
// bytes, low byte first: 1234 is D2 04 and the count 5 is 05 00. That string needs its explicit
// length because it ends in a zero byte.
TEST(ContestSeaHouseRequests, Forms) {
  RunRows({
      {"contest", [](Tvr_MsgSender& s) { s.SendContestCommand(20, "ab"); }, {P().Byte(155).Byte(20).Raw("ab")}},
      {"contest takes any sub-code",
       [](Tvr_MsgSender& s) { s.SendContestCommand(200, ""); },
       {P().Byte(155).Byte(200)}},
      {"arrange the house", [](Tvr_MsgSender& s) { s.SendHouseArrange(1); }, {P().Byte(157).Byte(1)}},
      {"arrange, kind 4", [](Tvr_MsgSender& s) { s.SendHouseArrange(4); }, {P().Byte(157).Byte(4)}},
      Refused("arrange, kind 2", [](Tvr_MsgSender& s) { s.SendHouseArrange(2); }),
      {"decoration", [](Tvr_MsgSender& s) { s.SendCmd157(2, kHouseText); }, {P().Byte(157).Byte(2).Raw(kHouseText)}},
      {"decoration confirmed", [](Tvr_MsgSender& s) { s.SendCmd157_v2(3); }, {P().Byte(157).Byte(3)}},
      {"furniture click", [](Tvr_MsgSender& s) { s.SendHomeCommand(5, 16); }, {P().Byte(157).Byte(5).Byte(16)}},
      {"box put: item id before count",
       [](Tvr_MsgSender& s) { s.SendCmd157_v3(7, 2, 1234, 5, 9); },
       {P().Byte(157).Byte(7).Byte(2).Raw(std::string("\xD2\x04\x05\x00", 4)).Byte(9)}},
      {"box take",
       [](Tvr_MsgSender& s) { s.SendCmd157_v3(8, 1, 65535, 0, 0); },
       {P().Byte(157).Byte(8).Byte(1).Word(65535).Word(0).Byte(0)}},
      Refused("box count over 16 bits", [](Tvr_MsgSender& s) { s.SendCmd157_v3(7, 1, 1, 65536, 0); }),
      {"box closed", [](Tvr_MsgSender& s) { s.SendCmd157_v4(14, 3); }, {P().Byte(157).Byte(14).Byte(3)}},
  });
  // The six plot operations send the caller's bytes unchecked.
  std::vector<Row> rows;
  // The six methods share one signature, which lets a braced list of member pointers drive the
  // loop. The pointer is captured by value because the rows run after the loop.
  for (auto op : {&Tvr_MsgSender::SendCmd157_v5, &Tvr_MsgSender::SendCmd157_v6, &Tvr_MsgSender::SendCmd157_v7,
                  &Tvr_MsgSender::SendCmd157_v8, &Tvr_MsgSender::SendCmd157_v9, &Tvr_MsgSender::SendCmd157_v10}) {
    // The methods add nothing but the code 157, so the caller's first byte lands in the sub-code's
    // place: 2C is 44, followed by 1.
    rows.push_back({"plot text",
                    [op](Tvr_MsgSender& s) { (s.*op)(std::string("\x2C\x01", 2)); },
                    {P().Byte(157).Byte(44).Byte(1)}});
    // With an empty text the request is the single byte 157. It is sent all the same, without any
    // sub-code.
    rows.push_back({"plot, empty text", [op](Tvr_MsgSender& s) { (s.*op)(""); }, {P().Byte(157)}});
  }
  RunRows(rows);
}

// A sea request that goes out also removes the oldest pending scene effect. The order matters:
// taking the effect before the request is accepted would lose it whenever the sub-code is refused,
// which the second run with its unchanged queue rules out.
TEST(ContestSeaHouseRequests, SeaTakesThePendingEffectOnlyOnceQueued) {
  // Two numbered effects make it visible which one is taken. The running flag starts as true so
  // that its clearing can be seen.
  auto twoEffects = [](vdtest::RequestWorld& w) {
    w.scene.AddPendingEffect({}).Number = 11;
    w.scene.AddPendingEffect({}).Number = 12;
    w.scene.FEffectRunning = true;
  };
  // Reads the numbers in queue order, so the checks compare the content of the queue and not just
  // its length.
  auto numbers = [](const vdtest::RequestWorld& w) {
    std::vector<int32_t> n;
    for (const auto& e : w.scene.FEffects) n.push_back(e->Number);
    return n;
  };
  // After success the front effect 11 is gone and 12 remains. The count is a field apart from the
  // list, so it is checked separately: both have to be updated together.
  auto popped = [numbers](vdtest::RequestWorld& w) {
    EXPECT_EQ(numbers(w), (std::vector<int32_t>{12}));
    EXPECT_EQ(w.scene.FEffectCount, 1);
    EXPECT_FALSE(w.scene.FEffectRunning);
  };
  // A refused request must leave all three parts of the effect state as they were: the list, the
  // count and the running flag.
  auto kept = [numbers](vdtest::RequestWorld& w) {
    EXPECT_EQ(numbers(w), (std::vector<int32_t>{11, 12}));
    EXPECT_EQ(w.scene.FEffectCount, 2);
    EXPECT_TRUE(w.scene.FEffectRunning);
  };
  // 1 and 70 are the ends of the accepted range. Both rows expect exactly one effect to be left,
  // which holds only if each row starts from its own world with two effects.
  RunRows(
      {
          {"first", [](Tvr_MsgSender& s) { s.SendSeaCommand(1, "x"); }, {P().Byte(156).Byte(1).Raw("x")}},
          {"last", [](Tvr_MsgSender& s) { s.SendSeaCommand(70, ""); }, {P().Byte(156).Byte(70)}},
      },
      twoEffects, popped);
  // 0 and 71 lie just outside that range; here the untouched queue matters as much as the refusal.
  RunRows(
      {
          Refused("0", [](Tvr_MsgSender& s) { s.SendSeaCommand(0, "x"); }),
          Refused("71", [](Tvr_MsgSender& s) { s.SendSeaCommand(71, "x"); }),
      },
      twoEffects, kept);
}

// Each entry ties a method to its request code and sub-code, so two methods with exchanged numbers
// would fail. When adding an operation, place it by its form: those sent without a text, such as
// 3, are in the next table, and those with a fixed or checked value, such as 8, are in the one
// after.
TEST(PlotRequests, TextOperations) {
  RunTextOps(
      {
          {"1", &Tvr_MsgSender::SendCmd158_1, 158, 1},    {"2", &Tvr_MsgSender::SendCmd158_2, 158, 2},
          {"4", &Tvr_MsgSender::SendCmd158_4, 158, 4},    {"5", &Tvr_MsgSender::SendCmd158_5, 158, 5},
          {"9", &Tvr_MsgSender::SendCmd158_9, 158, 9},    {"10", &Tvr_MsgSender::SendCmd158_10, 158, 10},
          {"11", &Tvr_MsgSender::SendCmd158_11, 158, 11}, {"12", &Tvr_MsgSender::SendCmd158_12, 158, 12},
          {"15", &Tvr_MsgSender::SendCmd158_15, 158, 15}, {"17", &Tvr_MsgSender::SendCmd158_17, 158, 17},
          {"18", &Tvr_MsgSender::SendCmd158_18, 158, 18}, {"19", &Tvr_MsgSender::SendCmd158_19, 158, 19},
          {"21", &Tvr_MsgSender::SendCmd158_21, 158, 21}, {"22", &Tvr_MsgSender::SendCmd158_22, 158, 22},
          {"23", &Tvr_MsgSender::SendCmd158_23, 158, 23}, {"25", &Tvr_MsgSender::SendCmd158_25, 158, 25},
          {"26", &Tvr_MsgSender::SendCmd158_26, 158, 26}, {"27", &Tvr_MsgSender::SendCmd158_27, 158, 27},
          {"30", &Tvr_MsgSender::SendCmd158_30, 158, 30}, {"31", &Tvr_MsgSender::SendCmd158_31, 158, 31},
          {"32", &Tvr_MsgSender::SendCmd158_32, 158, 32}, {"41", &Tvr_MsgSender::SendCmd158_41, 158, 41},
          {"45", &Tvr_MsgSender::SendCmd158_45, 158, 45}, {"46", &Tvr_MsgSender::SendCmd158_46, 158, 46},
          {"48", &Tvr_MsgSender::SendCmd158_48, 158, 48}, {"49", &Tvr_MsgSender::SendCmd158_49, 158, 49},
          {"58", &Tvr_MsgSender::SendCmd158_58, 158, 58}, {"59", &Tvr_MsgSender::SendCmd158_59, 158, 59},
          {"60", &Tvr_MsgSender::SendCmd158_60, 158, 60}, {"62", &Tvr_MsgSender::SendCmd158_62, 158, 62},
          {"63", &Tvr_MsgSender::SendCmd158_63, 158, 63}, {"65", &Tvr_MsgSender::SendCmd158_65, 158, 65},
          {"66", &Tvr_MsgSender::SendCmd158_66, 158, 66}, {"67", &Tvr_MsgSender::SendCmd158_67, 158, 67},
          {"68", &Tvr_MsgSender::SendCmd158_68, 158, 68}, {"69", &Tvr_MsgSender::SendCmd158_69, 158, 69},
          {"73", &Tvr_MsgSender::SendCmd158_73, 158, 73}, {"74", &Tvr_MsgSender::SendCmd158_74, 158, 74},
          {"75", &Tvr_MsgSender::SendCmd158_75, 158, 75}, {"78", &Tvr_MsgSender::SendCmd158_78, 158, 78},
          {"79", &Tvr_MsgSender::SendCmd158_79, 158, 79}, {"80", &Tvr_MsgSender::SendCmd158_80, 158, 80},
          {"81", &Tvr_MsgSender::SendCmd158_81, 158, 81}, {"82", &Tvr_MsgSender::SendCmd158_82, 158, 82},
          {"83", &Tvr_MsgSender::SendCmd158_83, 158, 83}, {"84", &Tvr_MsgSender::SendCmd158_84, 158, 84},
          {"85", &Tvr_MsgSender::SendCmd158_85, 158, 85}, {"88", &Tvr_MsgSender::SendCmd158_88, 158, 88},
          {"89", &Tvr_MsgSender::SendCmd158_89, 158, 89},
      },
      kHouseText);
}

// These operations are given no text at all, which is the difference from the table above; the
// code and the sub-code are the whole of what an entry states.
TEST(PlotRequests, BareOperations) {
  RunBareOps({
      {"3", &Tvr_MsgSender::SendCmd158_3, 158, 3},    {"6", &Tvr_MsgSender::SendCmd158_6, 158, 6},
      {"7", &Tvr_MsgSender::SendCmd158_7, 158, 7},    {"13", &Tvr_MsgSender::SendCmd158_13, 158, 13},
      {"16", &Tvr_MsgSender::SendCmd158_16, 158, 16}, {"20", &Tvr_MsgSender::SendCmd158_20, 158, 20},
      {"24", &Tvr_MsgSender::SendCmd158_24, 158, 24}, {"28", &Tvr_MsgSender::SendCmd158_28, 158, 28},
      {"29", &Tvr_MsgSender::SendCmd158_29, 158, 29}, {"33", &Tvr_MsgSender::SendCmd158_33, 158, 33},
      {"34", &Tvr_MsgSender::SendCmd158_34, 158, 34}, {"35", &Tvr_MsgSender::SendCmd158_35, 158, 35},
      {"36", &Tvr_MsgSender::SendCmd158_36, 158, 36}, {"37", &Tvr_MsgSender::SendCmd158_37, 158, 37},
      {"40", &Tvr_MsgSender::SendCmd158_40, 158, 40}, {"42", &Tvr_MsgSender::SendCmd158_42, 158, 42},
      {"44", &Tvr_MsgSender::SendCmd158_44, 158, 44}, {"47", &Tvr_MsgSender::SendCmd158_47, 158, 47},
      {"50", &Tvr_MsgSender::SendCmd158_50, 158, 50}, {"52", &Tvr_MsgSender::SendCmd158_52, 158, 52},
      {"53", &Tvr_MsgSender::SendCmd158_53, 158, 53}, {"56", &Tvr_MsgSender::SendCmd158_56, 158, 56},
      {"57", &Tvr_MsgSender::SendCmd158_57, 158, 57}, {"61", &Tvr_MsgSender::SendCmd158_61, 158, 61},
      {"64", &Tvr_MsgSender::SendCmd158_64, 158, 64}, {"72", &Tvr_MsgSender::SendCmd158_72, 158, 72},
      {"77", &Tvr_MsgSender::SendCmd158_77, 158, 77},
  });
}

// The two methods for 8 differ only in the constant byte they append, 1 or 2. For 43 the kind is
// checked against 1 and 2, so 0 and 3 are refused although they would fit the byte; the owl order
// is refused at 256, where the byte ends. SendCommand158 takes its sub-code from the caller, and
// an empty text adds nothing after it.
TEST(PlotRequests, OperationsWithValues) {
  RunRows({
      {"open to the organisation", [](Tvr_MsgSender& s) { s.SendCmd158_8(); }, {P().Byte(158).Byte(8).Byte(1)}},
      {"second form of 8", [](Tvr_MsgSender& s) { s.SendCmd158_8_v2(); }, {P().Byte(158).Byte(8).Byte(2)}},
      {"cursor mode", [](Tvr_MsgSender& s) { s.SendCmd158_39(4); }, {P().Byte(158).Byte(39).Byte(4)}},
      {"grant logistics",
       [](Tvr_MsgSender& s) { s.SendCmd158_43(1, kHouseText); },
       {P().Byte(158).Byte(43).Byte(1).Raw(kHouseText)}},
      {"withdraw logistics",
       [](Tvr_MsgSender& s) { s.SendCmd158_43(2, "ab"); },
       {P().Byte(158).Byte(43).Byte(2).Raw("ab")}},
      Refused("logistics kind 3", [](Tvr_MsgSender& s) { s.SendCmd158_43(3, "ab"); }),
      Refused("logistics kind 0", [](Tvr_MsgSender& s) { s.SendCmd158_43(0, "ab"); }),
      {"owl", [](Tvr_MsgSender& s) { s.SendOwlOrder(2); }, {P().Byte(158).Byte(51).Byte(2)}},
      {"merchant", [](Tvr_MsgSender& s) { s.SendCmd158_54(1); }, {P().Byte(158).Byte(54).Byte(1)}},
      {"book boy", [](Tvr_MsgSender& s) { s.SendCmd158_55(2); }, {P().Byte(158).Byte(55).Byte(2)}},
      Refused("owl order over a byte", [](Tvr_MsgSender& s) { s.SendOwlOrder(256); }),
      {"scene trigger with an empty text",
       [](Tvr_MsgSender& s) { s.SendCommand158(86, ""); },
       {P().Byte(158).Byte(86)}},
      {"bounty name", [](Tvr_MsgSender& s) { s.SendCommand158(87, kHouseText); }, {P().Byte(158).Byte(87).Raw(kHouseText)}},
  });
}

// The second cancel in the same world shows that the method keeps no memory of the first: it sends
// again and tells the player again, even with nothing new to cancel.
TEST(PlotRequests, CancellingThePorterAlwaysTellsThePlayer) {
  vdtest::RequestWorld w;
  w.sender.SendCancelPorter();
  w.sender.SendCancelPorter();
  std::string request = P().Byte(158).Byte(38).Build();
  // One Take returns both requests in sending order, so it is called once, after the two cancels.
  EXPECT_EQ(w.Take(), (std::vector<std::string>{request, request}));
  const std::string notice = GBK("脚夫功能已取消");
  EXPECT_EQ(NoticeTexts(w), (std::vector<std::string>{notice, notice}));
}

// Entry 70 drops the caller's text when the war flag is clear, so "x" must not appear in the
// bytes. Kind 71 carries its text: std::string(1, 1) is one byte of value 1, not the digit. None
// of the rows, the refused kind 72 included, may leave a notice.
TEST(PlotRequests, HeadquartersWarEntry) {
  // Has to exist before the rows run and stay until they are done, because the entry's form
  // depends on the flag in this panel.
  HouseCommandPanel panel;
  // The empty braces stand for no setup; they are needed to reach the check that follows.
  RunRows(
      {
          {"entry with the flag clear", [](Tvr_MsgSender& s) { s.SendHqWarEntry(70, "x"); }, {P().Byte(158).Byte(70)}},
          {"joining a side",
           [](Tvr_MsgSender& s) { s.SendHqWarEntry(71, std::string(1, 1)); },
           {P().Byte(158).Byte(71).Byte(1)}},
          Refused("kind 72", [](Tvr_MsgSender& s) { s.SendHqWarEntry(72, "x"); }),
      },
      {}, [](vdtest::RequestWorld& w) { EXPECT_TRUE(w.noteForm.FNotices.empty()); });
}
