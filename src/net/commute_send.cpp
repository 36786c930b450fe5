// The send side of the transport: request framing, the byte-chain cipher, the
// two request queues and the paced send pump.
#include <algorithm>
#include <utility>

#include "app/frame_tick.h"
#include "battle/qm_fight.h"
#include "net/commute.h"
#include "net/field_codecs.h"
#include "net/protocol_profile.h"
#include "platform/range_error.h"
#include "world/man_manager.h"

namespace {

constexpr size_t kShortFormMax = 250;
constexpr uint32_t kBudgetWindowMs = 1000;

bool IsPriorityCode(uint8_t c) {
  return c == 2 || c == 3 || c == 4;
}

}  // namespace

// -- Cipher -------------------------------------------------------------------

void Tvr_Commute::EncipherMode0(uint8_t* b, size_t n) {
  if (n == 0) return;
  if (n == 1) {
    b[0] ^= protocol::kMaskM1;
    return;
  }
  // Each byte takes the plain byte two places on, so the chain runs forward.
  for (size_t i = 0; i + 2 < n; ++i) b[i] ^= b[i + 2];
  b[n - 2] ^= protocol::kMaskM1;
  b[n - 1] ^= protocol::kMaskM2;
}

void Tvr_Commute::DecipherMode0(uint8_t* b, size_t n) {
  if (n == 0) return;
  if (n == 1) {
    b[0] ^= protocol::kMaskM1;
    return;
  }
  b[n - 2] ^= protocol::kMaskM1;
  b[n - 1] ^= protocol::kMaskM2;
  for (size_t i = n - 2; i-- > 0;) b[i] ^= b[i + 2];
}

void Tvr_Commute::EncipherMode0(std::string& bytes) {
  EncipherMode0(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size());
}

void Tvr_Commute::DecipherMode0(std::string& bytes) {
  DecipherMode0(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size());
}

// Only the first of the cipher modes is ever selected.
void Tvr_Commute::DecipherFrame(std::string& body) const {
  DecipherMode0(body);
}

void Tvr_Commute::EncipherFrame(std::string& body) const {
  uint16_t length = vd::Narrow<uint16_t>(body.size());
  EncipherMode0(body);
  body.insert(0, PackWordLE(length));
}

// -- Request frame ------------------------------------------------------------

std::string Tvr_Commute::GetHeaderString(int kind) const {
  if (kind != 1 && kind != 2) return {};
  vd::CheckIndex(FHeaderRow, 0, protocol::kHeaderRows - 1);
  vd::CheckIndex(FHeaderColumn, 0, protocol::kHeaderColumns - 1);
  return std::string(protocol::HeaderString(kind, FHeaderRow, FHeaderColumn));
}

void Tvr_Commute::AddHeader(std::string& request) const {
  if (!request.empty()) request[0] = static_cast<char>(protocol::SubstituteCode(static_cast<uint8_t>(request[0])));
  size_t n = request.size();
  std::string h = GetHeaderString(1);
  // The short form's length byte holds request + header + 1; a total above
  // 255 would wrap, so such a request takes the long form.
  if (n <= kShortFormMax && n + h.size() + 1 <= 255) {
    std::string head = h;
    head.push_back(static_cast<char>(n + h.size() + 1));
    request.insert(0, head);
    return;
  }
  h = GetHeaderString(2);
  uint16_t t = vd::Narrow<uint16_t>(n + h.size() + 2);
  request.insert(0, h + PackWordLE(t));
}

namespace {
void Wipe(std::string& s) {
  volatile char* p = s.data();
  for (size_t i = 0; i < s.size(); ++i) p[i] = 0;
  s.clear();
}
}  // namespace

void Tvr_Commute::FrameInto(std::string request) {
  // Room for header and length up front, so framing never leaves a copy of
  // the request behind in a freed buffer.
  request.reserve(request.size() + 16);
  AddHeader(request);
  EncipherFrame(request);
  FOutBuffer += request;
  Wipe(request);
}

void Tvr_Commute::DropSent(size_t n) {
  n = std::min(n, FOutBuffer.size());
  std::string rest = FOutBuffer.substr(n);
  Wipe(FOutBuffer);
  FOutBuffer.swap(rest);
}

// -- Queues and pump ----------------------------------------------------------

int32_t Tvr_Commute::QueueMessage(const std::string& request) {
  if (request.empty()) throw vd::RangeError("empty request");
  int32_t length = vd::Narrow<int32_t>(request.size());
  if (IsPriorityCode(static_cast<uint8_t>(request[0])))
    FPriorityQueue.push_back(request);
  else
    FNormalQueue.push_back(request);
  return length;
}

int32_t Tvr_Commute::CostOf(const std::string& request) const {
  uint8_t c = request.empty() ? 0 : static_cast<uint8_t>(request[0]);
  if (c > 200) return FCostHigh;
  switch (c) {
    case 7:
    case 26:
    case 36:
    case 46:
    case 47:
    case 114:
      return 0;
    case 21:
      if (request.size() >= 2 && static_cast<uint8_t>(request[1]) == 55) return 0;
      break;
    default:
      break;
  }
  return FCostLow;
}

bool Tvr_Commute::OfferOutBuffer() {
  if (FOutBuffer.empty() || !FGameConnected) return true;
  int32_t n = ActiveSocket().Send(FOutBuffer);
  if (n < 0) return false;
  if (static_cast<size_t>(n) < FOutBuffer.size())
    DropSent(static_cast<size_t>(n));
  else
    DropSent(FOutBuffer.size());
  return true;
}

bool Tvr_Commute::SendUnpaced() const {
  if (QMFight) return true;
  return vr_ManManager && vr_ManManager->MyRole && vr_ManManager->MyRole->AboardShip;
}

static bool StartsKeyStep(const std::string& r) {
  return r.size() >= 2 && static_cast<uint8_t>(r[0]) == 127 && static_cast<uint8_t>(r[1]) == 255;
}

void Tvr_Commute::PumpSendQueues() {
  if (!FPriorityQueue.empty()) {
    std::string request = std::move(FPriorityQueue.front());
    FPriorityQueue.pop_front();
    FrameInto(std::move(request));
    if (!OfferOutBuffer()) return;
  }
  if (FNormalQueue.empty()) return;

  if (SendUnpaced()) {
    while (!FNormalQueue.empty()) {
      std::string request = std::move(FNormalQueue.front());
      FNormalQueue.pop_front();
      bool keyStep = StartsKeyStep(request);
      FrameInto(std::move(request));
      if (keyStep) FKey[1] = protocol::StepKeyByte(FKey[1]);
    }
    OfferOutBuffer();
    return;
  }

  const std::string& head = FNormalQueue.front();
  uint32_t cost = static_cast<uint32_t>(CostOf(head));
  uint32_t elapsed = FrameTick - FLastPacedTick;
  if (static_cast<uint64_t>(FSendBudget) + cost > static_cast<uint64_t>(elapsed) + kBudgetWindowMs) return;
  FSendBudget = FSendBudget > elapsed ? FSendBudget - elapsed : 0;
  FLastPacedTick = FrameTick;
  FSendBudget += cost;

  std::string request = std::move(FNormalQueue.front());
  FNormalQueue.pop_front();
  bool keyStep = StartsKeyStep(request);
  FrameInto(std::move(request));
  if (!OfferOutBuffer()) return;
  if (keyStep) FKey[1] = protocol::StepKeyByte(FKey[1]);
}

void Tvr_Commute::FlushOutBuffers() {
  if (FOutBuffer.empty()) return;
  int32_t n = ActiveSocket().Send(FOutBuffer);
  if (n > 0 && static_cast<size_t>(n) < FOutBuffer.size())
    DropSent(static_cast<size_t>(n));
  else if (n >= 0 && static_cast<size_t>(n) == FOutBuffer.size())
    DropSent(FOutBuffer.size());
}
