// The assistant's fifteen hot-key boxes: a key chord pressed in a box is
// shown as its text, and during a battle the chord runs the box's battle
// command or martial-art hotkey.
#include <string>

#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "platform/desktop_form.h"
#include "tools/form3.h"
#include "world/scene/scene_ctrl.h"

namespace {

// These are the Windows virtual-key codes of the three modifier keys.
constexpr uint16_t kHotShiftKey = 16, kHotCtrlKey = 17, kHotAltKey = 18;

// A slot runs one of two things. RunHotKeySlot tests SkillHotkey first, so Command is not read
// when that is set.
struct THotKeySlot {
  int32_t Command;  // battle command; 0: the martial-art hotkey below
  int32_t SkillHotkey;
  bool EndsScanOnRing;  // on map 2807 the scan stops before this slot
};

// Edit17 .. Edit31, in matching order.
constexpr THotKeySlot kHotKeySlotTable[TForm3::kHotKeySlots] = {
    {1, 0, false},  {3, 0, false},  {27, 0, false}, {10, 0, true}, {7, 0, false},
    {18, 0, false}, {5, 0, true},   {19, 0, false}, {17, 0, false}, {6, 0, true},
    {9, 0, true},   {0, 1, false},  {0, 2, false},  {0, 3, false},  {4, 0, true}};
// Edit23 lets the scan go on after a special match.
constexpr int kHotPoisonSlot = 6;
// Edit17..Edit19 end the scan after a letter match.
constexpr int kHotLetterEndSlots = 3;

// F1..F3 and F5..F12: F4 is never a chord key.
bool HotFunctionKey(uint16_t Key) {
  return (Key >= 112 && Key <= 114) || (Key >= 116 && Key <= 123);
}

std::string HotFunctionName(uint16_t Key) {
  // Key 116 gives 116 - 111 = 5, so "F5". The result is meaningful only for keys that
  // HotFunctionKey accepts.
  return "F" + std::to_string(Key - 111);
}

}  // namespace

// The chord is captured first and then removed from the other boxes, so the box edited last keeps
// it and no two boxes hold the same text.
void TForm3::HotKeyDown(int Slot, uint16_t Key, uint32_t Shift) {
  if (Slot < 0 || Slot >= kHotKeySlots) return;
  CaptureChord(Slot, Key, Shift);
  const std::string chord = (*this)[HotKeyEdit[static_cast<size_t>(Slot)]].Text;
  if (!chord.empty()) RemoveDuplicateChord(chord, Slot);
}

void TForm3::CaptureChord(int Slot, uint16_t Key, uint32_t Shift) {
  std::string& text = (*this)[HotKeyEdit[static_cast<size_t>(Slot)]].Text;
  // Only the first modifier is remembered, until a key-up in the box sets it back to 0. That is
  // how Alt followed by Ctrl is told from Ctrl followed by Alt.
  if (HotKeyFirstModifier == 0 && (Key == kHotAltKey || Key == kHotCtrlKey || Key == kHotShiftKey))
    HotKeyFirstModifier = Key;
  struct TPair {
    uint16_t First, Key;
    const char* Text;
  };
  static constexpr TPair kPairs[] = {{18, 17, "Alt + Ctrl"},   {18, 16, "Alt + Shift"},  {17, 16, "Ctrl + Shift"},
                                     {17, 18, "Ctrl + Alt"},   {16, 17, "Shift + Ctrl"}, {16, 18, "Shift + Alt"}};
  for (const TPair& p : kPairs)
    if (HotKeyFirstModifier == p.First && Key == p.Key) text = p.Text;
  // Alt goes before Ctrl when both are held. Shift alone gives no prefix, so pressing a key
  // without Alt or Ctrl empties the box.
  const char* prefix = (Shift & platform::kDeskAlt) ? "Alt + " : (Shift & platform::kDeskCtrl) ? "Ctrl + " : nullptr;
  if (!prefix) {
    text.clear();
    return;
  }
  // Ctrl with K gives "Ctrl + K". A key that is no letter, digit or accepted function key leaves
  // the text as it was, which keeps a modifier pair written above.
  if ((Key >= 'A' && Key <= 'Z') || (Key >= '0' && Key <= '9'))
    text = std::string(prefix) + static_cast<char>(Key);
  else if (HotFunctionKey(Key))
    text = prefix + HotFunctionName(Key);
}

void TForm3::RemoveDuplicateChord(const std::string& Chord, int Slot) {
  for (int i = 0; i < kHotKeySlots; ++i) {
    std::string& other = (*this)[HotKeyEdit[static_cast<size_t>(i)]].Text;
    if (i != Slot && other == Chord) other.clear();
  }
}

bool TForm3::MatchSpecialChord(const std::string& Chord, uint16_t Key, uint32_t Shift) const {
  const size_t blank = Chord.find(' ');
  // The second part starts three characters after the first blank: in "Ctrl + F5" the blank is at
  // 4 and the rest, from 7, is "F5". A text without a blank or with nothing behind it gives an
  // empty rest.
  const std::string rest = blank == std::string::npos || blank + 3 > Chord.size() ? "" : Chord.substr(blank + 3);
  const bool function = HotFunctionKey(Key) && rest == HotFunctionName(Key);
  if ((Shift & platform::kDeskCtrl) &&
      ((rest == "Alt" && Key == kHotAltKey) || (rest == "Shift" && Key == kHotShiftKey) || function))
    return true;
  if ((Shift & platform::kDeskAlt) &&
      ((rest == "Ctrl" && Key == kHotCtrlKey) || (rest == "Shift" && Key == kHotShiftKey) || function))
    return true;
  // Shift pairs only with Alt or Ctrl; function keys count under Ctrl and Alt alone.
  return (Shift & platform::kDeskShift) &&
         ((rest == "Alt" && Key == kHotAltKey) || (rest == "Ctrl" && Key == kHotCtrlKey));
}

// The slot must be in range, and a command slot needs QMFight, which HandleHotKey tests before
// each call.
void TForm3::RunHotKeySlot(int Slot, uint16_t Key) {
  const THotKeySlot& s = kHotKeySlotTable[Slot];
  if (s.SkillHotkey != 0) {
    if (QM) QM->UseSkillHotkey(Key, s.SkillHotkey);
    return;
  }
  QMFight->Command.PointedCommand = static_cast<uint8_t>(s.Command);
  QMFight->Command.CommandMode = static_cast<uint8_t>(s.Command);
  QMFight->RunSelectedCommand(true);
}

// Goes through the boxes in slot order and returns true once at least one slot has run. Which slot
// matched, and how, decides whether the scan goes on.
bool TForm3::HandleHotKey(uint16_t Key, uint32_t Shift) {
  if (!QMFight) return false;
  const bool ring = vr_SceneCtrl && vr_SceneCtrl->FMapId == 2807;
  bool used = false;
  for (int slot = 0; slot < kHotKeySlots; ++slot) {
    const std::string& chord = (*this)[HotKeyEdit[static_cast<size_t>(slot)]].Text;
    if (chord.empty()) continue;
    // Empty boxes are skipped before this test, so only a filled box of such a slot ends the scan
    // on the map. A match from an earlier slot is still reported.
    if (kHotKeySlotTable[slot].EndsScanOnRing && ring) return used;
    const std::string first = chord.substr(0, chord.find(' '));
    const bool modifier = (first == "Ctrl" && (Shift & platform::kDeskCtrl)) ||
                          (first == "Alt" && (Shift & platform::kDeskAlt)) ||
                          (first == "Shift" && (Shift & platform::kDeskShift));
    // The scan can go on after a command has run, so the fight pointer is tested again on each
    // pass.
    if (!modifier || !QMFight) continue;
    if (MatchSpecialChord(chord, Key, Shift)) {
      // A modifier pair or function key is passed on as key 0, while a match on the last character
      // below passes the real key.
      RunHotKeySlot(slot, 0);
      used = true;
      if (slot != kHotPoisonSlot) return used;
      continue;
    }
    // Only an ASCII letter changes case; any other byte stays as it is.
    const char back = chord.back();
    const char last = back >= 'a' && back <= 'z' ? static_cast<char>(back - 'a' + 'A') : back;
    // The key codes of letters and digits equal their upper-case ASCII codes, so "Ctrl + K" ends
    // in 75 and matches key 75. The step through unsigned char keeps bytes above 127 from turning
    // negative.
    if (last != 0 && static_cast<uint16_t>(static_cast<unsigned char>(last)) == Key) {
      RunHotKeySlot(slot, Key);
      used = true;
      if (slot < kHotLetterEndSlots) return used;
    }
  }
  return used;
}
