// The receive side of the transport: frames are cut from the socket's bytes,
// deciphered, and split into packets whose code and payload wait in the
// receive queue. The first packets of a connection form the handshake.
#include <stdexcept>
#include <utility>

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
  FFrameBuffer += socket.ReceiveAll();
  ProcessFrameBuffer();
}

void Tvr_Commute::ProcessFrameBuffer() {
  size_t used = 0;
  ConsumedFrames guard{FFrameBuffer, used};
  while (FFrameBuffer.size() - used >= 2) {
    size_t n = At(FFrameBuffer, used) | (At(FFrameBuffer, used + 1) << 8);
    if (FFrameBuffer.size() - used < 2 + n) break;
    std::string body = FFrameBuffer.substr(used + 2, n);
    used += 2 + n;
    if (FHandshakePending) {
      // The frames behind a handshake frame are cut now as well: a polled
      // socket reports no further read for bytes it has already handed over.
      HandshakeStep(std::move(body));
      continue;
    }
    DecipherFrame(body);
    if (FPlainBuffer.empty())
      FPlainBuffer = std::move(body);
    else
      FPlainBuffer += body;
    SplitPackets(FPlainBuffer);
  }
}

void Tvr_Commute::QueueReceived(uint8_t code, std::string payload) {
  FRecvCodes.push_back(code);
  FRecvPayloads.push_back(std::move(payload));
}

bool Tvr_Commute::TakeMessage(uint8_t& code, std::string& payload) {
  if (FRecvCodes.empty()) return false;
  code = FRecvCodes.front();
  payload = std::move(FRecvPayloads.front());
  FRecvCodes.pop_front();
  FRecvPayloads.pop_front();
  return true;
}

void Tvr_Commute::HandshakeStep(std::string body) {
  if (body.size() == 6) {
    DecipherFrame(body);
    FPlainBuffer += body;
    SplitPackets(FPlainBuffer);
    return;
  }
  std::string p = FPlainBuffer + body;
  if (p.size() < 7) {
    FPlainBuffer = std::move(p);
    return;
  }
  std::string d = p;
  DecipherMode0(d);

  // What follows the handshake packet is ordinary enciphered traffic.
  auto finish = [this, &p](size_t end) {
    FHandshakePending = false;
    std::string rest = end < p.size() ? p.substr(end) : std::string();
    if (rest.empty()) {
      FPlainBuffer.clear();
      return;
    }
    DecipherMode0(rest);
    FPlainBuffer = std::move(rest);
    SplitPackets(FPlainBuffer);
  };

  if (At(d, 0) == kHeadA0 && At(d, 1) == kHeadA1) {
    size_t t = At(d, 2);
    if (p.size() < t) {
      FPlainBuffer = std::move(p);
      return;
    }
    size_t end = t < 4 ? 4 : t;
    uint8_t code = At(d, 3);
    std::string payload = t >= 5 ? d.substr(4, t - 4) : std::string();
    if ((code == 1 && At(d, 4) == 0) || code == 5 || code == 146) {
      // A refused login, a kick or a recharge result: the handshake goes on.
      QueueReceived(code, std::move(payload));
      FPlainBuffer = p.substr(end);
      return;
    }
    if (t >= 9) StoreHandshakeSeed(d.substr(5, 4));
    QueueReceived(code, std::move(payload));
    finish(end);
    return;
  }

  if (At(d, 0) == kHeadB0 && At(d, 1) == kHeadB1) {
    size_t t = At(d, 2) | (At(d, 3) << 8);
    uint8_t code = protocol::HandshakeCode(static_cast<uint16_t>(At(d, 4) | (At(d, 5) << 8)));
    if (p.size() < t) {
      FPlainBuffer = std::move(p);
      return;
    }
    size_t end = t < 6 ? 6 : t;
    // With the code word turned into one code byte the packet is t - 1 bytes
    // long; its seed stands at its bytes 7 to 10.
    if (t >= 11) StoreHandshakeSeed(d.substr(7, 4));
    QueueReceived(code, t > 6 ? d.substr(6, t - 6) : std::string());
    finish(end);
    return;
  }

  ++FRecvErrorCount;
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
