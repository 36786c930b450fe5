// Requests 153: the text operations, the study request that needs the
// learning window, the length-byte secrets and the place memory.
#include <string>

#include "features/activities/skills/study_wugon.h"
#include "platform/code_page.h"
#include "requests17/request_rows.h"
#include "windows/control/command_form.h"
#include "world/own/role.h"

using namespace req17;

namespace {

// Installs a command panel for the place-memory requests; nothing sets its
// place choice, so the landing request carries 0 for it.
class CommandPanel {
 public:
  // form_ is already built when this body publishes its address, and the destructor clears the
  // global before form_ goes. The global goes back to null, not to an earlier value, so keep only
  // one panel alive at a time.
  CommandPanel() { vr_CommandForm = &form_; }
  ~CommandPanel() { vr_CommandForm = nullptr; }

 private:
  Tvr_CommandForm form_;
};

class StudyWindow {
 public:
  StudyWindow() { vr_StudyWugon = &window_; }
  ~StudyWindow() { vr_StudyWugon = nullptr; }

 private:
  TMarn_StudyWugon window_;
};

}  // namespace

TEST(MasterRequests, TextOperations) {
  // Each entry becomes two rows, so these 14 entries run in 28 fresh worlds. For sub-code 6 the
  // empty row expects just the bytes 153 and 6, with no length or terminator after them.
  RunTextOps(
      {
          {"master query", &Tvr_MsgSender::SendCmd153_6, 153, 6},
          {"ask for a master", &Tvr_MsgSender::SendCmd153_7, 153, 7},
          {"take an apprentice", &Tvr_MsgSender::SendCmd153_8, 153, 8},
          {"list 9", &Tvr_MsgSender::SendCmd153_9, 153, 9},
          {"list 10", &Tvr_MsgSender::SendCmd153_10, 153, 10},
          {"list 11", &Tvr_MsgSender::SendCmd153_11, 153, 11},
          {"teaching level", &Tvr_MsgSender::SendCmd153_12, 153, 12},
          {"teaching second setting", &Tvr_MsgSender::SendCmd153_13, 153, 13},
          {"learning conditions", &Tvr_MsgSender::SendCmd153_14, 153, 14},
          {"master's answer", &Tvr_MsgSender::SendCmd153_16, 153, 16},
          {"teaching information", &Tvr_MsgSender::SendCmd153_17, 153, 17},
          {"second master query", &Tvr_MsgSender::SendCmd153_20, 153, 20},
          {"porter's storage run", &Tvr_MsgSender::SendCmd153_37, 153, 37},
          {"monthly rent", &Tvr_MsgSender::SendCmd153_40, 153, 40},
      },
      GBK("师父"));
}

TEST(MasterRequests, FixedFormsAndSecrets) {
  const std::string tooLong(256, 'c');
  // Secrets go out as a length byte and then the characters, so "secret" becomes 6 and its six
  // bytes, and an empty code still sends its 0. The box row passes its item as raw bytes: 34 12 05
  // 00 07 01 must match Word(0x1234), Word(5), 7 and 1, low byte first. The explicit length 6
  // keeps the zero byte from ending that string.
  RunRows({
      {"cart text keeps the caller's sub-code",
       [](Tvr_MsgSender& s) { s.SendCommand153(std::string("\x01\x05", 2)); },
       {P().Byte(153).Byte(1).Byte(5)}},
      {"command panel", [](Tvr_MsgSender& s) { s.SendCmd153_15(); }, {P().Byte(153).Byte(15)}},
      {"leaving the master",
       [](Tvr_MsgSender& s) { s.SendCmd153_19("secret", "42"); },
       {P().Byte(153).Byte(19).Byte(6).Raw("secret").Byte(2).Raw("42")}},
      Refused("leaving the master, password over 255 bytes", [&](Tvr_MsgSender& s) { s.SendCmd153_19(tooLong, "42"); }),
      {"renting a box with an empty code",
       [](Tvr_MsgSender& s) { s.SendCmd153_36(""); },
       {P().Byte(153).Byte(36).Byte(0)}},
      {"renting a box",
       [](Tvr_MsgSender& s) { s.SendCmd153_36("1234567890"); },
       {P().Byte(153).Byte(36).Byte(10).Raw("1234567890")}},
      {"taking an item out of the box",
       [](Tvr_MsgSender& s) { s.SendCmd153_38("ab", std::string("\x34\x12\x05\x00\x07\x01", 6)); },
       {P().Byte(153).Byte(38).Byte(2).Raw("ab").Word(0x1234).Word(5).Byte(7).Byte(1)}},
      {"box code, other mode",
       [](Tvr_MsgSender& s) { s.SendCmd153_44("77"); },
       {P().Byte(153).Byte(44).Byte(2).Raw("77")}},
      Refused("box code over 255 bytes", [&](Tvr_MsgSender& s) { s.SendCmd153_44(tooLong); }),
      {"item cell",
       [](Tvr_MsgSender& s) { s.SendCmd153_39(1234, 5, 2); },
       {P().Byte(153).Byte(39).Word(1234).Word(5).Byte(2)}},
      Refused("item cell, item id over 16 bits", [](Tvr_MsgSender& s) { s.SendCmd153_39(65536, 5, 2); }),
  });
}

TEST(MasterRequests, StudyNeedsTheLearningWindow) {
  // This must run before the window is installed. The empty expectation means the call raises no
  // error, queues nothing and leaves the serial at 1000.
  RunRows({{"window closed", [](Tvr_MsgSender& s) { s.SendCmd153_18(300001, 12, 3); }, {}}});
  StudyWindow window;
  RunRows({
      {"window open",
       [](Tvr_MsgSender& s) { s.SendCmd153_18(300001, 12, 3); },
       {P().Byte(153).Byte(18).DWord(300001).Word(12).Word(3).Serial().Check()}},
      // A refused field leaves the serial untouched.
      Refused("times over 16 bits", [](Tvr_MsgSender& s) { s.SendCmd153_18(300001, 12, 70000); }),
      Refused("negative teacher", [](Tvr_MsgSender& s) { s.SendCmd153_18(-5, 12, 1); }),
  });
}

TEST(PlaceMemory, WithoutATravelUnderWay) {
  CommandPanel panel;
  // The sub-code decides what becomes of the argument. 30 sends it ahead of the place choice and
  // 34 sends it alone, while 31, 32 and 33 are given 2, 9 and 9 and still send 0. 43 sends nothing
  // after its sub-code.
  RunRows({
      {"flight landing with the place choice",
       [](Tvr_MsgSender& s) { s.SendPlaceMemory(30, 4); },
       {P().Byte(153).Byte(30).Byte(4).Byte(0)}},
      {"travel dialog 31", [](Tvr_MsgSender& s) { s.SendPlaceMemory(31, 2); }, {P().Byte(153).Byte(31).Byte(0)}},
      {"remember this place", [](Tvr_MsgSender& s) { s.SendPlaceMemory(32, 9); }, {P().Byte(153).Byte(32).Byte(0)}},
      {"landing without a pending place",
       [](Tvr_MsgSender& s) { s.SendPlaceMemory(33, 9); },
       {P().Byte(153).Byte(33).Byte(0)}},
      {"travel dialog 34", [](Tvr_MsgSender& s) { s.SendPlaceMemory(34, 2); }, {P().Byte(153).Byte(34).Byte(2)}},
      {"skill book", [](Tvr_MsgSender& s) { s.SendPlaceMemory(43, 1); }, {P().Byte(153).Byte(43)}},
  });
}

TEST(PlaceMemory, TravelUnderWay) {
  // The place is captured by value because the returned function runs after this factory call has
  // ended.
  auto pending = [](uint8_t place) { return [place](vdtest::RequestWorld& w) { w.role.FPendingPlace = place; }; };
  auto keeps = [](uint8_t place) {
    return [place](vdtest::RequestWorld& w) { EXPECT_EQ(w.role.FPendingPlace, place); };
  };
  // Every row starts with place 7 pending and must leave it there. 34 drops its argument 2 and
  // sends 0 and then 7. The held-back requests return quietly, which is different from a refusal:
  // no range error is expected.
  RunRows({{"34 names the pending place",
            [](Tvr_MsgSender& s) { s.SendPlaceMemory(34, 2); },
            {P().Byte(153).Byte(34).Byte(0).Byte(7)}},
           {"31 is held back", [](Tvr_MsgSender& s) { s.SendPlaceMemory(31, 2); }, {}},
           {"30 is held back", [](Tvr_MsgSender& s) { s.SendPlaceMemory(30, 2); }, {}},
           {"32 is held back", [](Tvr_MsgSender& s) { s.SendPlaceMemory(32, 2); }, {}}},
          pending(7), keeps(7));

  // The landing sends the place and ends the travel; a second landing then
  // reports no place.
  vdtest::RequestWorld w;
  // The first landing sends 5 and clears the field, so the second sends 0; the argument 99 appears
  // in neither. Both requests stay queued until Take, which must return them in sending order.
  w.role.FPendingPlace = 5;
  w.sender.SendPlaceMemory(33, 99);
  EXPECT_EQ(w.role.FPendingPlace, 0);
  w.sender.SendPlaceMemory(33, 99);
  EXPECT_EQ(w.Take(),
            (std::vector<std::string>{P().Byte(153).Byte(33).Byte(5).Build(), P().Byte(153).Byte(33).Byte(0).Build()}));
}
