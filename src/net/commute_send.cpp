// The send side of the transport: request framing, the byte-chain cipher, the
// two request queues and the paced send pump.
#include <algorithm>
#include <utility>

#include "base/frame_tick.h"
#include "net/commute.h"
#include "net/field_codecs.h"
#include "net/protocol_profile.h"
#include "platform/range_error.h"

namespace {

// A 250-byte request still takes the short form only behind a header of at most 4 bytes, since 250
// + 4 + 1 = 255.
constexpr size_t kShortFormMax = 250;
constexpr uint32_t kBudgetWindowMs = 1000;

// Tested on the code as queued, before SubstituteCode changes it. These requests go ahead of the
// normal queue and cost no send budget.
bool IsPriorityCode(uint8_t c) {
  return c == 2 || c == 3 || c == 4;
}

}  // namespace

// -- Cipher -------------------------------------------------------------------

void Tvr_Commute::EncipherMode0(uint8_t* b, size_t n) {
  // For three bytes a, b, c the result is a^c, b^kMaskM1, c^kMaskM2. Lengths 0 and 1 return early
  // because n - 2 would wrap below zero.
  if (n == 0) return;
  if (n == 1) {
    b[0] ^= protocol::kMaskM1;
    return;
  }
  // Each byte takes the plain byte two places on, so the chain runs forward.
  for (size_t i = 0; i + 2 < n; ++i) b[i] ^= b[i + 2];
  // The last two bytes have no byte two places on, so they take the masks. This must follow the
  // loop, which still reads their plain values.
  b[n - 2] ^= protocol::kMaskM1;
  b[n - 1] ^= protocol::kMaskM2;
}

void Tvr_Commute::DecipherMode0(uint8_t* b, size_t n) {
  if (n == 0) return;
  if (n == 1) {
    b[0] ^= protocol::kMaskM1;
    return;
  }
  // Undoes EncipherMode0 in the opposite order: the masks come off first, because the last two
  // bytes are what the rest of the chain is recovered from.
  b[n - 2] ^= protocol::kMaskM1;
  b[n - 1] ^= protocol::kMaskM2;
  // Runs from n - 3 down to 0, so b[i + 2] is already plain when it is used. With n = 2 the body
  // never runs.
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
  // Taken before the prefix is added, so it counts the body alone. The prefix itself stays plain,
  // as on the receive side, where CutFrames needs the length before it can decipher.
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
  // The code must be replaced first: once the header is inserted, request[0] is a header byte.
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

// Overwrites the bytes before letting them go: requests carry passwords and
// card numbers, and the frames' cipher hides nothing from whoever knows it.
void Wipe(std::string& s) {
  // The volatile pointer keeps the compiler from dropping these writes as dead stores ahead of
  // clear().
  volatile char* p = s.data();
  for (size_t i = 0; i < s.size(); ++i) p[i] = 0;
  s.clear();
}

// Overwrites a request whatever way its framing ends.
struct WipeOnExit {
  std::string& bytes;
  ~WipeOnExit() { Wipe(bytes); }
};

}  // namespace

// The same bytes as AddHeader followed by EncipherFrame, built in one buffer
// sized up front: growing a string would free a plain copy of the request.
void Tvr_Commute::FrameInto(std::string& request) {
  // Declared before anything that can raise, so the caller's string ends up zeroed and empty on
  // failure too.
  WipeOnExit wipeRequest{request};
  size_t n = request.size();
  std::string h = GetHeaderString(1);
  bool shortForm = n <= kShortFormMax && n + h.size() + 1 <= 255;
  if (!shortForm) h = GetHeaderString(2);
  // Without the frame's own 2-byte prefix. A 10-byte request behind a 2-byte header gives 2 + 1 +
  // 10 = 13 in the short form. That number is written twice, as the plain frame prefix and as the
  // length field inside the body.
  size_t bodyLength = h.size() + (shortForm ? 1 : 2) + n;
  uint16_t length = vd::Narrow<uint16_t>(bodyLength);

  std::string frame;
  frame.reserve(2 + bodyLength);
  WipeOnExit wipeFrame{frame};
  frame += PackWordLE(length);
  frame += h;
  if (shortForm)
    frame.push_back(static_cast<char>(length));
  else
    frame += PackWordLE(length);
  size_t codeAt = frame.size();
  frame += request;
  if (n > 0) frame[codeAt] = static_cast<char>(protocol::SubstituteCode(static_cast<uint8_t>(request[0])));
  // Skips the 2-byte prefix, which the receiver has to read before deciphering.
  EncipherMode0(reinterpret_cast<uint8_t*>(frame.data()) + 2, bodyLength);
  AppendOut(frame);
}

void Tvr_Commute::FrameFront(std::deque<std::string>& queue) {
  // Pops from a destructor, so a request whose framing raises leaves the queue as well and cannot
  // block those behind it at every later pump.
  struct PopFront {
    std::deque<std::string>& queue;
    ~PopFront() { queue.pop_front(); }
  } pop{queue};
  FrameInto(queue.front());
}

void Tvr_Commute::AppendOut(const std::string& frame) {
  // Grows by hand, since the string's own growth would free the old block with its contents
  // intact. The bytes are copied first, then the old block is wiped and swapped out.
  if (FOutBuffer.capacity() - FOutBuffer.size() < frame.size()) {
    std::string grown;
    grown.reserve(std::max(FOutBuffer.size() + frame.size(), 2 * FOutBuffer.capacity()));
    grown += FOutBuffer;
    Wipe(FOutBuffer);
    FOutBuffer.swap(grown);
  }
  FOutBuffer += frame;
}

void Tvr_Commute::DropSent(size_t n) {
  // The clamp keeps substr within range. The unsent tail is copied out before the wipe destroys
  // it.
  n = std::min(n, FOutBuffer.size());
  std::string rest = FOutBuffer.substr(n);
  Wipe(FOutBuffer);
  FOutBuffer.swap(rest);
}

// -- Queues and pump ----------------------------------------------------------

int32_t Tvr_Commute::QueueMessage(const std::string& request) {
  // The first byte selects the queue, so an empty request has no place to go. Both checks come
  // before the push, and a refused request leaves the queues unchanged.
  if (request.empty()) throw vd::RangeError("empty request");
  int32_t length = vd::Narrow<int32_t>(request.size());
  if (IsPriorityCode(static_cast<uint8_t>(request[0])))
    FPriorityQueue.push_back(request);
  else
    FNormalQueue.push_back(request);
  return length;
}

void Tvr_Commute::ClearQueues() {
  // Only requests not yet framed are discarded; bytes already in FOutBuffer stay there.
  for (auto* queue : {&FPriorityQueue, &FNormalQueue}) {
    for (std::string& request : *queue) Wipe(request);
    queue->clear();
  }
}

// The cost is charged against the pump's send budget. Code 21 is free only when followed by 55; a
// lone 21 costs FCostLow.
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
  // False means only that Send returned a negative value. With nothing to send or no connection
  // the answer is true and the bytes stay buffered. After a partial send the tail stays in front
  // of later frames.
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
  return UnpacedNow ? UnpacedNow() : false;
}

static bool StartsKeyStep(const std::string& r) {
  return r.size() >= 2 && static_cast<uint8_t>(r[0]) == 127 && static_cast<uint8_t>(r[1]) == 255;
}

// A call frames at most one priority request, then either the whole normal queue when unpaced or
// at most one normal request within the budget.
void Tvr_Commute::PumpSendQueues() {
  if (!FPriorityQueue.empty()) {
    FrameFront(FPriorityQueue);
    if (!OfferOutBuffer()) return;
  }
  if (FNormalQueue.empty()) return;

  if (SendUnpaced()) {
    while (!FNormalQueue.empty()) {
      // Must be read before FrameFront, which wipes and pops the request.
      bool keyStep = StartsKeyStep(FNormalQueue.front());
      FrameFront(FNormalQueue);
      if (keyStep) FKey[1] = protocol::StepKeyByte(FKey[1]);
    }
    OfferOutBuffer();
    return;
  }

  const std::string& head = FNormalQueue.front();
  uint32_t cost = static_cast<uint32_t>(CostOf(head));
  uint32_t elapsed = FrameTick - FLastPacedTick;
  // With a budget of 900 and a cost of 300, the request waits at 100 ms elapsed (1200 > 1100) and
  // goes at 200 ms, leaving 700 + 300 = 1000. The 64-bit sums cannot wrap.
  if (static_cast<uint64_t>(FSendBudget) + cost > static_cast<uint64_t>(elapsed) + kBudgetWindowMs) return;
  // Elapsed time pays off earlier cost but stops at 0, so a long idle spell is not saved up as
  // credit.
  FSendBudget = FSendBudget > elapsed ? FSendBudget - elapsed : 0;
  FLastPacedTick = FrameTick;
  FSendBudget += cost;

  bool keyStep = StartsKeyStep(FNormalQueue.front());
  FrameFront(FNormalQueue);
  if (!OfferOutBuffer()) return;
  if (keyStep) FKey[1] = protocol::StepKeyByte(FKey[1]);
}

void Tvr_Commute::FlushOutBuffers() {
  // Unlike OfferOutBuffer, this does not look at FGameConnected and reports no failure. A result
  // of zero or below leaves the buffer whole.
  if (FOutBuffer.empty()) return;
  int32_t n = ActiveSocket().Send(FOutBuffer);
  if (n > 0 && static_cast<size_t>(n) < FOutBuffer.size())
    DropSent(static_cast<size_t>(n));
  else if (n >= 0 && static_cast<size_t>(n) == FOutBuffer.size())
    DropSent(FOutBuffer.size());
}
