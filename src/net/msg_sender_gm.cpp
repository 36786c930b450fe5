// Requests of the game-master tools (the command window, its hot keys and the
// main loop's repeated command), the local jail log that a few game masters
// keep, and the requests of the dice tables and the three-number lottery.
#include <algorithm>
#include <array>

#include "base/data_root.h"
#include "base/file_log.h"
#include "base/text_helpers.h"
#include "net/commute.h"
#include "net/msg_sender.h"
#include "net/msg_sender_fields.h"
#include "net/request_world.h"
#include "platform/code_page.h"
#include "platform/date_time.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/range_error.h"

using reqfield::Byte;

namespace {

// The game masters whose jails are written to the local log.
constexpr std::array<int32_t, 9> kJailLoggers = {100, 127, 130, 145, 151, 311, 312, 324, 329};

// Both files belong to the installation, under fixed names: nothing from the
// server or the player ever becomes part of a path here.
constexpr const char* kServerList = "SERVER.INI";
constexpr const char* kJailLog = "SIVO_GM_Prison.txt";

// Headquarters scenes a game master may be sent to, and the one used when the
// kept number is none of them.
constexpr int32_t kFirstHqScene = 9601;
constexpr int32_t kLastHqScene = 9613;
constexpr int32_t kDefaultHqScene = 9602;
constexpr int32_t kDefaultHqSeconds = 300;

// 115, target, command: the head of every game-master command.
std::string GmHead(int32_t targetId, int32_t command) {
  std::string fields = Tvr_MsgSender::PackDWord(targetId);
  fields.push_back(Byte(command));
  return std::string(1, 115) + fields;
}

// The window manager keeps the last command, so that its answer can be
// matched and its hot key can repeat it.
void RememberCommand(int32_t targetId, int32_t command, int32_t value, int32_t extraByte, const std::string& text) {
  const vd::RequestWorld& world = vd::CurrentRequestWorld();
  if (!world.RememberGmCommand) return;
  world.RememberGmCommand(
      vd::GmCommandMemo{targetId, static_cast<uint8_t>(command), value, static_cast<uint8_t>(extraByte), text});
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

}  // namespace

// -- Game-master commands -----------------------------------------------------------

void Tvr_MsgSender::SendGmJail(int32_t targetId, int32_t command, int32_t days) {
  std::string request = GmHead(targetId, command);
  request.push_back(Byte(days));
  RememberCommand(targetId, command, days, 0, {});
  Queue(request);

  int32_t ownId = vd::AskOwn().Id;
  if (std::find(kJailLoggers.begin(), kJailLoggers.end(), ownId) == kJailLoggers.end()) return;

  // The request has left; the log is the game master's own record and never
  // holds the request back.
  ReadServerList();
  std::string address = vr_Commute ? vr_Commute->GetServerAddress() : std::string();
  std::string line = ServerNameFor(FServerLines, address);
  line += "   ID:" + std::to_string(targetId);
  line += GBK("    被关时间:") + DateTimeToGBText(platform::EncodeDateTime(platform::Now()));
  line += GBK("    天数: ") + std::to_string(days) + GBK("天") + "\r\n";

  // Appended only, readable by the owner alone.
  const std::string path = DataRoot + kJailLog;
  if (!platform::AppendFile(path, line, true)) WriteErrorLog("jail log not written: " + path);
}

void Tvr_MsgSender::ReadServerList() {
  FServerLines.clear();
  std::string text;
  if (platform::ReadFile(ProgramRoot + kServerList, text)) FServerLines = SplitLines(text);
}

std::string Tvr_MsgSender::ServerNameFor(const std::vector<std::string>& lines, const std::string& address) {
  if (address.empty()) return {};
  for (const std::string& line : lines) {
    size_t at = line.find(address);
    if (at == std::string::npos) continue;
    // The name stands before the separator "*" that precedes the address.
    return at == 0 ? std::string() : line.substr(0, at - 1);
  }
  return {};
}

void Tvr_MsgSender::SendCmd115(int32_t targetId, int32_t command, int32_t value, int32_t extraByte) {
  if (targetId < 0 || value < 0 || value > 0xFFFF) return;
  std::string request = GmHead(targetId, command) + PackWord(value);
  request.push_back(Byte(extraByte));
  RememberCommand(targetId, command, value, extraByte, {});
  Queue(request);
}

void Tvr_MsgSender::SendGmCommand(int32_t targetId, int32_t command, const std::string& windowText) {
  if (targetId < 0) return;
  std::string request = GmHead(targetId, command) + windowText;
  RememberCommand(targetId, command, 0, 0, windowText);
  Queue(request);
}

void Tvr_MsgSender::SendCmd115_v2(int32_t targetId, int32_t command, const std::string& text) {
  std::string request = GmHead(targetId, command) + text;
  RememberCommand(targetId, command, 0, 0, text);
  Queue(request);
}

void Tvr_MsgSender::SendGmCommandWord(int32_t targetId, int32_t command, int32_t value) {
  if (targetId < 0 || value < 0 || value > 0xFFFF) return;
  std::string request = GmHead(targetId, command) + PackWord(value);
  request.push_back(1);
  RememberCommand(targetId, command, value, 1, {});
  Queue(request);
}

void Tvr_MsgSender::SendCmd149() {
  const vd::RequestWorld& world = vd::CurrentRequestWorld();
  // The server moves no one while a battle runs.
  if (world.BattleRunning && world.BattleRunning()) return;
  const vd::GmHqTarget target = world.GmHqTargetOf ? world.GmHqTargetOf() : vd::GmHqTarget{};
  int32_t scene = target.Scene;
  if (scene < kFirstHqScene || scene > kLastHqScene) scene = kDefaultHqScene;
  // The length goes out as an unsigned word: none or a negative one is the
  // default, a longer one than the word holds is sent as its largest value.
  const int32_t seconds = target.Seconds <= 0 ? kDefaultHqSeconds : std::min(target.Seconds, 65535);
  std::string request{static_cast<char>(149), Byte(scene % 10)};
  request += PackWord(seconds);
  Queue(request);
  if (world.WaitForSceneChange) world.WaitForSceneChange();
}

// -- Dice tables and the lottery ---------------------------------------------------

void Tvr_MsgSender::SendDiceTable(int32_t action) {
  Queue(std::string{125, Byte(action)});
}

void Tvr_MsgSender::SendCmd126(const std::string& bets) {
  Queue(std::string(1, 126) + bets);
}

void Tvr_MsgSender::SendCmd132(int32_t n1, int32_t n2, int32_t n3) {
  Queue(std::string{static_cast<char>(132), Byte(n1), Byte(n2), Byte(n3)});
}

void Tvr_MsgSender::SendCmd135(int32_t value, int32_t amount) {
  std::string request{static_cast<char>(135), Byte(value)};
  request += PackDWord(amount);
  Queue(request);
}

void Tvr_MsgSender::SendCmd135_v2(int32_t value) {
  Queue(std::string{static_cast<char>(135), Byte(value)});
}
