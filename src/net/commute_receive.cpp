// The receive side of the transport: frames are cut from the socket's bytes,
// deciphered, and split into packets whose code and payload wait in the
// receive queue. The first packets of a connection form the handshake.
#include <stdexcept>
#include <utility>

#include "base/file_log.h"
#include "net/commute.h"
#include "net/protocol_profile.h"
#include "platform/code_page.h"

namespace {

constexpr uint8_t kHeadA0 = 0x8E, kHeadA1 = 0x63;
constexpr uint8_t kHeadB0 = 0xFB, kHeadB1 = 0x93;
// A plain buffer this long that still holds no packet is garbage.
constexpr size_t kPlainLimit = 10000;

inline uint8_t At(const std::string& s, size_t i) {
  return static_cast<uint8_t>(s[i]);
}

bool HasMarkerByte(const std::string& s) {
  return s.find(static_cast<char>(0x44)) != std::string::npos || s.find(static_cast<char>(0xB3)) != std::string::npos;
}

[[noreturn]] void RaiseSplitError() {
  throw std::runtime_error(GBK("网路资料接收错误！！"));
}

// Removes the consumed frames from the frame buffer also when a frame's
// handling raises.
struct ConsumedFrames {
  std::string& buffer;
  size_t& used;
  ~ConsumedFrames() { buffer.erase(0, used); }
};

}  // namespace

void Tvr_Commute::OnGameSocketRead(platform::TcpSocket& socket) {
  // Nothing waits for dispatch: whatever the count says is left over from
  // someone emptying the queue directly.
  if (FRecvCodes.empty()) FRecvQueuedBytes = 0;
  std::exception_ptr firstError;
  for (;;) {
    std::string portion = socket.Receive(kReadPortion);
    if (portion.empty()) break;
    bool more = portion.size() >= kReadPortion;
    FFrameBuffer += portion;
    CutFrames(firstError);
    if (HeldBytes() > kMaxHeldBytes) {
      DropFloodingPeer(socket);
      break;
    }
    if (!more) break;
  }
  if (firstError) std::rethrow_exception(firstError);
}

void Tvr_Commute::ProcessFrameBuffer() {
  std::exception_ptr firstError;
  CutFrames(firstError);
  if (firstError) std::rethrow_exception(firstError);
}

void Tvr_Commute::CutFrames(std::exception_ptr& firstError) {
  size_t used = 0;
  ConsumedFrames guard{FFrameBuffer, used};
  while (FFrameBuffer.size() - used >= 2) {
    size_t n = At(FFrameBuffer, used) | (At(FFrameBuffer, used + 1) << 8);
    if (FFrameBuffer.size() - used < 2 + n) break;
    std::string body = FFrameBuffer.substr(used + 2, n);
    used += 2 + n;
    try {
      HandleFrame(std::move(body));
    } catch (const std::exception&) {
      // Counted and dropped where it arose; the frames behind it are
      // complete and are handled now, not at some later read.
      if (!firstError) firstError = std::current_exception();
    }
  }
}

void Tvr_Commute::HandleFrame(std::string body) {
  // Every frame is enciphered on its own, during the handshake as well.
  DecipherFrame(body);
  if (FHandshakePending) {
    HandshakeStep(std::move(body));
    return;
  }
  if (FPlainBuffer.empty())
    FPlainBuffer = std::move(body);
  else
    FPlainBuffer += body;
  SplitPackets(FPlainBuffer);
}

void Tvr_Commute::DropFloodingPeer(platform::TcpSocket& socket) {
  WriteErrorLog("gateway connection dropped: more than " + std::to_string(kMaxHeldBytes) +
                " bytes received and not yet handled");
  FFrameBuffer.clear();
  FFrameBuffer.shrink_to_fit();
  FPlainBuffer.clear();
  FPlainBuffer.shrink_to_fit();
  // The disconnect event carries the rest: the stage controller's handler
  // takes it as a lost connection.
  socket.Close();
}

void Tvr_Commute::QueueReceived(uint8_t code, std::string payload) {
  FRecvQueuedBytes += payload.size() + kQueuedMessageCost;
  FRecvCodes.push_back(code);
  FRecvPayloads.push_back(std::move(payload));
}

bool Tvr_Commute::TakeMessage(uint8_t& code, std::string& payload) {
  if (FRecvCodes.empty()) return false;
  code = FRecvCodes.front();
  payload = std::move(FRecvPayloads.front());
  FRecvCodes.pop_front();
  FRecvPayloads.pop_front();
  size_t cost = payload.size() + kQueuedMessageCost;
  FRecvQueuedBytes = FRecvCodes.empty() || cost > FRecvQueuedBytes ? 0 : FRecvQueuedBytes - cost;
  return true;
}

// One handshake frame, already deciphered. The packets of the handshake are
// small and each normally fills its own frame: a refused login of 5 bytes or
// a kick of 4 is complete as it stands.
void Tvr_Commute::HandshakeStep(std::string body) {
  if (body.size() == 6) {
    FPlainBuffer += body;
    SplitPackets(FPlainBuffer);
    return;
  }
  std::string p = FPlainBuffer.empty() ? std::move(body) : FPlainBuffer + body;
  bool headA = !p.empty() && At(p, 0) == kHeadA0 && (p.size() < 2 || At(p, 1) == kHeadA1);
  bool headB = !p.empty() && At(p, 0) == kHeadB0 && (p.size() < 2 || At(p, 1) == kHeadB1);

  // What follows the handshake packet is ordinary traffic.
  auto finish = [this, &p](size_t end) {
    FHandshakePending = false;
    FPlainBuffer = end < p.size() ? p.substr(end) : std::string();
    if (!FPlainBuffer.empty()) SplitPackets(FPlainBuffer);
  };

  if (headA) {
    size_t t = p.size() >= 3 ? At(p, 2) : 0;
    size_t end = t < 4 ? 4 : t;
    if (p.size() < end) {
      FPlainBuffer = std::move(p);
      return;
    }
    uint8_t code = At(p, 3);
    std::string payload = t >= 5 ? p.substr(4, t - 4) : std::string();
    // A login reply without its result byte reads it as 0, a refusal.
    bool refused = code == 1 && (payload.empty() || At(payload, 0) == 0);
    if (refused || code == 5 || code == 146) {
      // A refused login, a kick or a recharge result: the handshake goes on.
      QueueReceived(code, std::move(payload));
      FPlainBuffer = p.substr(end);
      return;
    }
    if (t >= 9) StoreHandshakeSeed(p.substr(5, 4));
    QueueReceived(code, std::move(payload));
    finish(end);
    return;
  }

  if (headB) {
    if (p.size() < 6) {
      FPlainBuffer = std::move(p);
      return;
    }
    size_t t = At(p, 2) | (At(p, 3) << 8);
    size_t end = t < 6 ? 6 : t;
    if (p.size() < end) {
      FPlainBuffer = std::move(p);
      return;
    }
    uint8_t code = protocol::HandshakeCode(static_cast<uint16_t>(At(p, 4) | (At(p, 5) << 8)));
    // With the code word turned into one code byte the packet is t - 1 bytes
    // long; its seed stands at its bytes 7 to 10.
    if (t >= 11) StoreHandshakeSeed(p.substr(7, 4));
    QueueReceived(code, t > 6 ? p.substr(6, t - 6) : std::string());
    finish(end);
    return;
  }

  if (p.empty()) return;
  // Dropped, or every later frame would be read behind the same bad head.
  ++FRecvErrorCount;
  FPlainBuffer.clear();
  throw std::runtime_error("message receive error !");
}

void Tvr_Commute::SplitPackets(std::string& s) {
  if (s.size() < 4) return;
  size_t end;
  if (At(s, 0) == kHeadA0 && At(s, 1) == kHeadA1) {
    size_t t = At(s, 2);
    if (t > s.size()) return;
    uint8_t code = At(s, 3);
    std::string payload = t >= 5 ? s.substr(4, t - 4) : std::string();
    bool reseed = t > 4 && code == 153 && At(payload, 0) == 4;
    std::string seed = reseed ? payload.substr(1, 4) : std::string();
    QueueReceived(code, std::move(payload));
    // The handler sees the re-seed message before its seed takes effect.
    if (reseed) SetSessionSeed(seed);
    end = t < 4 ? 4 : t;
  } else if (At(s, 0) == kHeadB0 && At(s, 1) == kHeadB1) {
    size_t t = At(s, 2) | (At(s, 3) << 8);
    if (t > s.size() || s.size() < 5) return;
    QueueReceived(At(s, 4), t > 5 ? s.substr(5, t - 5) : std::string());
    end = t < 5 ? 5 : t;
  } else if (HasMarkerByte(s)) {
    ++FRecvErrorCount;
    end = 0;
  } else {
    if (s.size() <= kPlainLimit) return;  // may still become a packet
    // Dropped as well, or the receive path would stay wedged on it.
    ++FRecvErrorCount;
    s.clear();
    RaiseSplitError();
  }
  // One packet per frame: whatever follows the packet is dropped.
  size_t dropped = s.size() - end;
  s.clear();
  if (dropped > kPlainLimit) {
    ++FRecvErrorCount;
    RaiseSplitError();
  }
}
