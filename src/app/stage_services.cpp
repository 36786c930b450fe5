/*
 * Turns stage data into bytes, text or button places, mostly with free functions that keep nothing
 * between calls. The money-button pair is the exception: it works on the buttons of the global
 * stage controller and does nothing while that pointer is null. Loading falls through to saving
 * when no file exists yet, so both must agree on one layout of eight bytes per button. File
 * trouble there is logged, while a missing server.ini is thrown to the caller.
 */
#include "app/stage_services.h"

#include <algorithm>
#include <string>

#include "app/game_set_bytes.h"
#include "app/stage_ctrl.h"
#include "base/data_root.h"
#include "base/file_log.h"
#include "data/checked_data_files.h"
#include "net/data_checksum.h"
#include "net/field_codecs.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/range_error.h"
#include "ui/gr_basic.h"

std::string BuildFileChecksums(int32_t Mode) {
  std::string out;
  out.reserve(68);
  for (std::string_view file : kCheckedDataFiles) {
    // The order of kCheckedDataFiles fixes the position of each checksum, so reordering that list
    // changes the report.
    out += DWordToLEStr(FileChecksum(DataRoot + std::string(file), Mode));
  }
  return out;
}

namespace {

// Compares the pair as one number with the lead byte high: 0xA1 followed by 0x40 gives 0xA140, a
// listed blank.
bool IsDoubleByteBlank(uint8_t lead, uint8_t trail) {
  static constexpr uint16_t kBlanks[] = {0xA0FF, 0xA140, 0xA3BC, 0xC73F, 0xF9FF, 0xFA40, 0xFCBC, 0xFFFF};
  const uint16_t pair = static_cast<uint16_t>((lead << 8) | trail);
  for (uint16_t b : kBlanks)
    if (b == pair) return true;
  return false;
}

// Removes bytes up to blank at both ends (trail bytes of double-byte
// characters are never that low, so no character is cut).
std::string TrimBlanks(const std::string& s) {
  // The kept range is half-open; text made only of blanks ends with first equal to last and yields
  // an empty string.
  size_t first = 0, last = s.size();
  while (first < last && static_cast<uint8_t>(s[first]) <= ' ') ++first;
  while (last > first && static_cast<uint8_t>(s[last - 1]) <= ' ') --last;
  return s.substr(first, last - first);
}

}  // namespace

// Walks the text character by character, then trims. Control bytes such as tab or CR survive the
// walk, so only those at the ends go: tab, "A B", CR becomes "AB".
std::string StripBlanksGBK(const std::string& Text) {
  std::string out;
  out.reserve(Text.size());
  size_t i = 0;
  while (i < Text.size()) {
    const uint8_t b = static_cast<uint8_t>(Text[i]);
    if (b >= 0x80) {
      if (i + 1 >= Text.size()) break;  // a lead byte without its trail
      const uint8_t t = static_cast<uint8_t>(Text[i + 1]);
      if (!IsDoubleByteBlank(b, t)) out.append(Text, i, 2);
      // Both bytes are passed over together, so a trail byte below 0x80 is not mistaken for a
      // single-byte character.
      i += 2;
    } else {
      if (b != 0 && b != ' ') out.push_back(static_cast<char>(b));
      ++i;
    }
  }
  return TrimBlanks(out);
}

// Each byte picks the first band whose bound it does not exceed, so bounds must ascend and end at
// 255. A = 176 and T = 161 fall under 180 and 165, giving "%=".
std::string BadCharSubstitutes(uint8_t A, uint8_t T) {
  struct Band {
    uint8_t upTo;
    char c;
  };
  // Upper bound of each band, inclusive.
  static constexpr Band kFirst[] = {{159, '$'}, {165, '!'},  {170, '#'}, {175, '$'}, {180, '%'}, {185, '&'}, {190, '('},
                                    {195, ')'}, {200, '\\'}, {205, '+'}, {210, '<'}, {215, '='}, {220, '>'}, {225, '?'},
                                    {230, '/'}, {235, '['},  {240, ']'}, {245, '{'}, {255, '}'}};
  static constexpr Band kSecond[] = {{15, '!'},  {30, '#'},   {45, '$'},  {60, '%'},  {75, '&'},  {90, '('},
                                     {105, ')'}, {120, '\\'}, {135, '+'}, {150, '<'}, {165, '='}, {180, '>'},
                                     {195, '?'}, {210, '/'},  {225, '['}, {240, ']'}, {255, '{'}};
  std::string out(2, ' ');
  for (const Band& b : kFirst)
    if (A <= b.upTo) {
      out[0] = b.c;
      break;
    }
  for (const Band& b : kSecond)
    if (T <= b.upTo) {
      out[1] = b.c;
      break;
    }
  return out;
}

const std::string& PlayTimeReminderText(int32_t Index) {
  // Addresses are kept for the whole run, so the strings GBK yields must live as long.
  static const std::string* const kTexts[] = {
      &GBK("系统讯息: 坐在电脑前已一个小时了，该起来活动活动吧！"),
      &GBK("系统讯息: 你已经玩了两个钟头的游戏罗！记得让眼睛休息个十分钟吧"),
      &GBK("系统讯息: 已经玩了三个小时，肚子有点饿，好想吃东西喔....."),
      &GBK("系统讯息: 暂停一下，不跟你玩了，盯著电脑已四个小时了"),
      &GBK("系统讯息: 厉害厉害，已经玩五个小时没休息了，玩游戏不用这么拼吧"),
      &GBK("系统讯息: 明天再继续玩吧，我好想睡觉喔....."),
  };
  constexpr int32_t kLast = static_cast<int32_t>(std::size(kTexts)) - 1;
  // Out-of-range indexes are clamped to the six texts: -1 gives entry 0, 9 gives entry 5.
  if (Index < 0) Index = 0;
  return *kTexts[Index > kLast ? kLast : Index];
}

std::string MoneyButtonFileName(int32_t OwnId) {
  return DataRoot + "prlfile\\MoneyBtn" + std::to_string(OwnId) + ".prl";
}

void LoadMoneyButtonPositions() {
  if (!vr_StageCtrl) return;
  const std::string name = MoneyButtonFileName(vr_StageCtrl->OwnId);
  if (platform::FileExists(name)) {
    std::string bytes;
    // An unreadable file is left as it is, and the buttons keep their places.
    if (!platform::ReadFile(name, bytes)) {
      WriteErrorLog("the money-button file " + name + " could not be read");
      return;
    }
    // Only the first two records have buttons; a record cut short ends the
    // reading.
    for (size_t i = 0; i < vr_StageCtrl->MoneyButtons.size() && bytes.size() >= 8 * (i + 1); ++i) {
      Tvr_GrBasic* button = vr_StageCtrl->MoneyButtons[i];
      // A null button is skipped, yet its record still counts, so later buttons keep their own
      // offsets.
      if (!button) continue;
      const int32_t left = gameset_bytes::I32(bytes, 8 * i);
      const int32_t top = gameset_bytes::I32(bytes, 8 * i + 4);
      // Dragging is the only way to move a button and the file's only
      // writer: a place off the screen would hide the button for good, so
      // the button stays whole on the 800 x 600 screen.
      const int32_t keptLeft = std::clamp(left, 0, std::max(0, platform::kScreenWidth - button->Width));
      const int32_t keptTop = std::clamp(top, 0, std::max(0, platform::kScreenHeight - button->Height));
      if (keptLeft != left || keptTop != top)
        WriteErrorLog("the money-button file " + name + " places button " + std::to_string(i) + " at (" +
                      std::to_string(left) + ", " + std::to_string(top) + "), off the screen: it stands at (" +
                      std::to_string(keptLeft) + ", " + std::to_string(keptTop) + ")");
      button->SetLeft(keptLeft);
      button->SetTop(keptTop);
    }
    return;
  }
  SaveMoneyButtonPositions();
}

bool SaveMoneyButtonPositions() {
  if (!vr_StageCtrl) return false;
  std::string bytes;
  for (Tvr_GrBasic* button : vr_StageCtrl->MoneyButtons) {
    // Giving up before anything is written keeps the existing file whole when a button is missing.
    if (!button) return false;
    // Left goes before top, at the offsets 8 * i and 8 * i + 4 that loading reads.
    bytes += gameset_bytes::I32Bytes(button->Left);
    bytes += gameset_bytes::I32Bytes(button->Top);
  }
  const std::string name = MoneyButtonFileName(vr_StageCtrl->OwnId);
  if (platform::WriteFileAtomic(name, bytes)) return true;
  WriteErrorLog("the money-button file " + name + " could not be written");
  return false;
}

void CheckServerIniExists() {
  const std::string name = ProgramRoot + "server.ini";
  // Only existence is tested; the contents are not read here.
  if (!platform::FileExists(name)) throw EFileOpenError(name);
}
