// The assistant's hot-key boxes: the chords they capture, one box per chord,
// and the battle actions the chords run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "platform/code_page.h"
#include "platform/desktop_form.h"
#include "support/assistant_world.h"
#include "support/battle_state_builder.h"

namespace {

using platform::kDeskAlt;
using platform::kDeskCtrl;
using platform::kDeskShift;
using Press = std::pair<uint16_t, uint32_t>;

// The text in a hot-key box is itself the binding. One test feeds key presses to the boxes and
// reads the text they form; the other writes texts straight into the boxes and sends keys through
// HandleHotKey, where the box number decides the action. Chords act only in a battle, so Battle
// has to be called first. It points the globals QMFight and QM at fixture members, and the
// destructor resets both before those members are destroyed.
class AssistantHotKeysTest : public ::testing::Test {
 protected:
  ~AssistantHotKeysTest() override {
    QMFight = nullptr;
    QM = savedQM_;
  }
  // Presses the keys in box Slot, holding each, then lets go of them.
  void Keys(int Slot, const std::vector<Press>& presses) {
    platform::DeskControl& box = a[a.HotKeyEdit[static_cast<size_t>(Slot)]];
    // A press carries the modifiers held at that moment, including the key itself if it is one.
    // Releasing ends the capture.
    for (const Press& p : presses) box.OnKeyDown(p.first, p.second);
    box.OnKeyUp();
  }
  std::string Chord(int Slot) const { return a[a.HotKeyEdit[static_cast<size_t>(Slot)]].Text; }
  TQM_Fight& Battle() {
    vdtest::BattleStateBuilder b;
    b.Kind(1).Grid({"a.."}).Player(0, 0, 0, 1);
    fight = b.Build();
    QMFight = fight.get();
    QM = &qm;
    return *fight;
  }

  vdtest::AssistantWorld w;
  TForm3& a = *w.assistant;
  std::unique_ptr<TQM_Fight> fight;
  TQM qm;
  // Taken while the fixture is built, before Battle can replace QM, so the destructor restores the
  // value from before the test.
  TQM* savedQM_ = QM;
};

TEST_F(AssistantHotKeysTest, CapturedChords) {
  // The modifier pressed first leads the text: Ctrl then Alt gives "Ctrl + Alt" and the reverse
  // gives "Alt + Ctrl", though both end with the same mask. A refused press has one of two
  // results. Shift with a letter, or a plain letter, empties the box, while Alt+F4 and Alt with a
  // comma leave the old chord. The numbers are Windows virtual keys: 16 Shift, 17 Ctrl, 18 Alt,
  // and 112 to 123 for F1 to F12.
  struct Row {
    const char* what;
    std::string before;
    std::vector<Press> presses;
    std::string after;
  } rows[] = {
      {"Alt then A", "", {{18, kDeskAlt}, {'A', kDeskAlt}}, "Alt + A"},
      {"Ctrl then 7", "", {{17, kDeskCtrl}, {'7', kDeskCtrl}}, "Ctrl + 7"},
      {"Shift then A", "Alt + B", {{16, kDeskShift}, {'A', kDeskShift}}, ""},
      {"Alt then F4", "Alt + B", {{18, kDeskAlt}, {115, kDeskAlt}}, "Alt + B"},
      {"Alt then F12", "", {{18, kDeskAlt}, {123, kDeskAlt}}, "Alt + F12"},
      {"Ctrl then F1", "", {{17, kDeskCtrl}, {112, kDeskCtrl}}, "Ctrl + F1"},
      {"Ctrl then Shift", "", {{17, kDeskCtrl}, {16, kDeskCtrl | kDeskShift}}, "Ctrl + Shift"},
      {"Ctrl then Alt", "", {{17, kDeskCtrl}, {18, kDeskCtrl | kDeskAlt}}, "Ctrl + Alt"},
      {"Alt then Ctrl", "", {{18, kDeskAlt}, {17, kDeskCtrl | kDeskAlt}}, "Alt + Ctrl"},
      {"Alt then Shift", "", {{18, kDeskAlt}, {16, kDeskShift | kDeskAlt}}, "Alt + Shift"},
      {"Shift then Ctrl", "", {{16, kDeskShift}, {17, kDeskCtrl | kDeskShift}}, "Shift + Ctrl"},
      {"Shift then Alt", "", {{16, kDeskShift}, {18, kDeskAlt | kDeskShift}}, "Shift + Alt"},
      {"Alt then a comma", "Alt + B", {{18, kDeskAlt}, {188, kDeskAlt}}, "Alt + B"},
      {"a plain letter", "Alt + B", {{'Q', 0}}, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    a[a.HotKeyEdit[4]].Text = r.before;
    Keys(4, r.presses);
    EXPECT_EQ(Chord(4), r.after);
  }
  // A chord another box holds moves to the new box.
  Keys(0, {{18, kDeskAlt}, {'M', kDeskAlt}});
  Keys(10, {{18, kDeskAlt}, {'M', kDeskAlt}});
  // The first box has to lose the chord, or one key press would stand for two actions.
  EXPECT_EQ(Chord(0), "");
  EXPECT_EQ(Chord(10), "Alt + M");
}

TEST_F(AssistantHotKeysTest, ChordsRunTheirBattleActions) {
  // Writing the text directly skips the capture and its rule of one box per chord, so the five
  // chords here have to differ by themselves.
  a[a.HotKeyEdit[0]].Text = "Alt + A";       // move: command 1
  a[a.HotKeyEdit[3]].Text = "Ctrl + Shift";  // escape: command 10
  a[a.HotKeyEdit[4]].Text = "Alt + D";       // defence: command 7
  a[a.HotKeyEdit[11]].Text = "Alt + F1";     // martial-art hotkey 1
  a[a.HotKeyEdit[13]].Text = "Ctrl + 3";     // martial-art hotkey 3
  // Outside a battle nothing runs and the key goes on.
  EXPECT_FALSE(a.HandleHotKey('A', kDeskAlt));

  TQM_Fight& f = Battle();
  // The unique art of the first slot; the third slot is empty.
  w.LearnSkills({5500});
  // The field used is HandleHotKey's answer: false lets the key go on to others. In the ring, map
  // 2807, defence is refused that way while move still works. Boxes 11 and 13 stand for art slots
  // 1 and 3; they answer true with command 0, because they choose an art and give no command. The
  // empty third slot still uses up the key and posts a notice.
  struct Row {
    const char* what;
    uint16_t key;
    uint32_t shift;
    uint16_t map;
    bool used;
    uint8_t command;
    const char* artNotice;  // the unique-art key's notice; nullptr none
  } rows[] = {
      {"Alt+A", 'A', kDeskAlt, 1000, true, 1, nullptr},
      {"Ctrl held, Shift pressed", 16, kDeskCtrl | kDeskShift, 1000, true, 10, nullptr},
      {"Alt+D", 'D', kDeskAlt, 1000, true, 7, nullptr},
      {"Alt+D in the ring", 'D', kDeskAlt, 2807, false, 0, nullptr},
      {"Alt+A in the ring", 'A', kDeskAlt, 2807, true, 1, nullptr},
      {"Alt+F1: slot 1", 112, kDeskAlt, 1000, true, 0, "选用art5500"},
      {"Ctrl+3: slot 3", '3', kDeskCtrl, 1000, true, 0, "无此武功热键"},
      {"A without Alt", 'A', 0, 1000, false, 0, nullptr},
      {"Alt+Z", 'Z', kDeskAlt, 1000, false, 0, nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    w.world.scene.FMapId = r.map;
    // Both fields are reset because a command given in one row would otherwise still stand in the
    // next.
    f.Command.PointedCommand = 0;
    f.PlayerTable[0].PendingAction = 0;
    const size_t notices = w.Notices().size();
    EXPECT_EQ(a.HandleHotKey(r.key, r.shift), r.used);
    EXPECT_EQ(f.Command.PointedCommand, r.command);
    const std::vector<std::string> all = w.Notices();
    // Notices pile up over the rows, so only those added after the count taken above belong to
    // this key.
    const std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(notices), all.end());
    if (r.artNotice)
      EXPECT_EQ(fresh, std::vector<std::string>{platform::Utf8ToGbk(r.artNotice)});
    else
      EXPECT_TRUE(fresh.empty() || r.command != 0);
  }
  std::vector<std::string> sent = w.world.Take();
  // The bytes are 97, 11 and the art number with its low byte first: 0x7C + 0x15 * 256 = 124 +
  // 5376 = 5500. The requests of all rows are in the list, so it is searched and not compared as a
  // whole.
  EXPECT_NE(std::find(sent.begin(), sent.end(), std::string("\x61\x0B\x7C\x15", 4)), sent.end())
      << "Alt+F1 asks for the art";
}

}  // namespace
