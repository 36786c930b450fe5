// The request builder's core: serial, packing, the send helpers, and the four
// requests a stay in the game rests on: login, walk, stand-at, scene change.
#include "net/msg_sender.h"

#include <cmath>
#include <limits>

#include "base/client_version.h"
#include "base/frame_tick.h"
#include "base/settings.h"
#include "base/text_helpers.h"
#include "net/commute.h"
#include "net/field_codecs.h"
#include "net/net_common_write.h"
#include "net/protocol_profile.h"
#include "net/request_world.h"
#include "platform/ini_file.h"
#include "platform/random.h"
#include "platform/range_error.h"

Tvr_MsgSender* vr_MsgSender = nullptr;

namespace {

// The trailing flag byte of request 8 is added at most once per 30 minutes.
constexpr uint32_t kSceneFlagIntervalMs = 1800000;
// The map of the route race, whose walks the server takes as race requests.
constexpr int32_t kRaceMap = 6457;
// Moved distance sent when it cannot be computed.
constexpr int32_t kDistanceOverflow = 20000;

// The distance from the last reported point to the own man, truncated; the
// overflow value whenever a step of the computation leaves the 32-bit range.
int32_t MovedDistance(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  int64_t dx = static_cast<int64_t>(fromX) - toX;
  int64_t dy = static_cast<int64_t>(fromY) - toY;
  if (std::abs(dx) > kMax || std::abs(dy) > kMax) return kDistanceOverflow;
  int64_t sx = dx * dx, sy = dy * dy;
  if (sx > kMax || sy > kMax || sx + sy > kMax) return kDistanceOverflow;
  double d = std::trunc(std::sqrt(static_cast<double>(sx + sy)));
  if (d > 65535.0) return kDistanceOverflow;
  return static_cast<int32_t>(d);
}

}  // namespace

Tvr_MsgSender::Tvr_MsgSender() {
  SetSerial(0);
  FWalkCount = 0;
  FSceneFlagTick = FrameTick;
}

// -- Serial, packing and shared helpers -----------------------------------------

int32_t Tvr_MsgSender::NextSerial() {
  // The second server expects serial 1 on every request.
  if (vr_Commute && vr_Commute->FSecondServer) {
    FSerial = 1;
    return FSerial;
  }
  int64_t next = static_cast<int64_t>(FSerial) + 1 + vd::Rng().Next(5);
  // Stays a non-negative 32-bit field even after a very long session.
  if (next > std::numeric_limits<int32_t>::max()) next -= std::numeric_limits<int32_t>::max();
  FSerial = static_cast<int32_t>(next);
  return FSerial;
}

bool Tvr_MsgSender::PointInRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t px, int32_t py) {
  return left <= px && px <= right && top <= py && py <= bottom;
}

std::string Tvr_MsgSender::PackWord(int32_t value) {
  return PackWordLE(vd::Narrow<uint16_t>(value));
}

std::string Tvr_MsgSender::PackDWord(int32_t value) {
  if (value < 0) throw vd::RangeError("negative 32-bit field");
  return PackDWordLE(static_cast<uint32_t>(value));
}

void Tvr_MsgSender::ForgetLastPosition() {
  FLastX = -1;
  FLastY = -1;
}

void Tvr_MsgSender::AppendCheck(std::string& request) {
  request.push_back(static_cast<char>(protocol::RequestCheckByte(request)));
}

void Tvr_MsgSender::Queue(const std::string& request) {
  if (vr_Commute) vr_Commute->QueueMessage(request);
}

void Tvr_MsgSender::QueueWriter(bool secret) {
  try {
    Queue(NetWriter.GetMessage());
  } catch (...) {
    secret ? NetWriter.Wipe() : NetWriter.Clear();
    throw;
  }
  secret ? NetWriter.Wipe() : NetWriter.Clear();
}

std::string Tvr_MsgSender::ChatLinkBlock() {
  const vd::RequestWorld& world = vd::CurrentRequestWorld();
  if (!world.ChatLinkBlock) return std::string(1, '\0');
  return world.ChatLinkBlock();
}

// -- Login --------------------------------------------------------------------

namespace {
// The account and password as the login request carries them.
void LoginFields(const std::string& account, const std::string& password, std::string& acc, std::string& pass) {
  // Typed numbers become full account ids: the launcher's prefix (or the
  // typed letters) and the number with at least eight digits.
  // A digits-only account too long for a 32-bit number would turn into the
  // launcher prefix and zeros, another player's account: it stays as typed.
  int32_t number = 0;
  bool unreadable = IsDigitsOnly(account) && !platform::ParseInteger(account, number);
  std::string normalised = unreadable ? account : NormalizeAccountId(account, LoginAccount);
  acc = StripBlanksLower(normalised);
  pass = StripBlanksLower(password);
  SecureClear(normalised);
}
}  // namespace

bool Tvr_MsgSender::LoginFits(const std::string& account, const std::string& password) {
  std::string acc, pass;
  LoginFields(account, password, acc, pass);
  const std::string version = StripBlanksLower(ClientVersion);
  const size_t limit = 0xFFFF;
  const bool fits = acc.size() <= limit && pass.size() <= limit && version.size() <= limit &&
                    2 + 6 + acc.size() + pass.size() + version.size() <= protocol::kMaxRequestBytes;
  SecureClear(acc);
  SecureClear(pass);
  return fits;
}

void Tvr_MsgSender::SendLogin(const std::string& account, const std::string& password) {
  std::string acc, pass;
  LoginFields(account, password, acc, pass);
  std::string version = StripBlanksLower(ClientVersion);
  try {
    NetWriter.Clear();
    NetWriter.WriteHeadByte(1);
    NetWriter.WriteHeadByte(0);
    NetWriter.WriteString(acc);
    NetWriter.WriteString(pass);
    NetWriter.WriteString(version);
    QueueWriter(true);
  } catch (...) {
    NetWriter.Wipe();
    SecureClear(acc);
    SecureClear(pass);
    throw;
  }
  SecureClear(acc);
  SecureClear(pass);
}

// -- Walk, stand-at and scene change ---------------------------------------------

void Tvr_MsgSender::SendWalk(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
  if (toX == FLastX && toY == FLastY) return;
  // Every field is checked before the reported position changes, so a refused
  // walk does not suppress the next one.
  std::string fields = PackWord(fromX) + PackWord(fromY) + PackWord(toX) + PackWord(toY);

  // The own man's position (0, 0 outside the game stage).
  const vd::OwnFacts own = vd::AskOwn();
  int32_t d = FLastX == -1 ? 0 : MovedDistance(FReportX, FReportY, own.X, own.Y);
  FReportX = own.X;
  FReportY = own.Y;
  FLastX = toX;
  FLastY = toY;

  std::string request(1, static_cast<char>(6));
  request += fields;
  request += PackWord(d);
  AppendCheck(request);
  if (++FWalkCount >= 4) {
    FWalkCount = 0;
    request.push_back(2);
  }

  if (own.Map == kRaceMap)
    RunRouteRace(fromX, fromY, toX, toY);
  else
    Queue(request);
}

void Tvr_MsgSender::SendStandAt(int32_t x, int32_t y, int32_t direction) {
  if (x == FLastX && y == FLastY) return;
  std::string request{7, 1};
  request += PackWord(x) + PackWord(y);
  request.push_back(static_cast<char>(vd::Narrow<uint8_t>(direction)));
  AppendCheck(request);

  // The position reported here replaces any walk step still held back.
  const vd::RequestWorld& world = vd::CurrentRequestWorld();
  if (world.ForgetPendingWalk) world.ForgetPendingWalk();
  FLastX = x;
  FLastY = y;
  FReportX = x;
  FReportY = y;
  Queue(request);
}

void Tvr_MsgSender::SendChangeScene(int32_t mapNumber, int32_t x, int32_t y, int32_t direction) {
  std::string fields = PackWord(mapNumber) + PackWord(x) + PackWord(y);
  fields.push_back(static_cast<char>(vd::Narrow<uint8_t>(direction)));

  std::string request(1, static_cast<char>(8));
  request += PackDWord(NextSerial());
  request += fields;
  AppendCheck(request);
  if (FrameTick - FSceneFlagTick > kSceneFlagIntervalMs) {
    FSceneFlagTick = FrameTick;
    request.push_back(1);
  }
  Queue(request);
}
