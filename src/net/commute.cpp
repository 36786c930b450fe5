#include "net/commute.h"

#include <exception>

#include "base/file_log.h"
#include "net/protocol_profile.h"

Tvr_Commute* vr_Commute = nullptr;

namespace {

// How long Disconnect waits, at most, for a slow socket to take the out
// buffer: a few polls, so a logout queued just before closing still leaves.
constexpr int kDrainWaitMs = 50;
constexpr int kDrainWaits = 20;

}  // namespace

Tvr_Commute::Tvr_Commute() {
  ResetKey(protocol::kKeyStart);
  InstallSockets(std::make_unique<platform::TcpSocket>(), std::make_unique<platform::TcpSocket>());
}

Tvr_Commute::~Tvr_Commute() {
  for (auto* s : {FGameSocket.get(), FSecondSocket.get()}) {
    if (!s || !s->Active()) continue;
    s->OnDisconnect = nullptr;  // nobody is left to hear about it
    s->Close();
  }
  FSecondServer = false;
  FAltServerMode = false;
  // Requests still queued and frames not taken carry passwords.
  ClearQueues();
  DropSent(FOutBuffer.size());
  if (vr_Commute == this) vr_Commute = nullptr;
}

void Tvr_Commute::WireSocket(platform::TcpSocket& socket) {
  socket.OnConnect = [this](platform::TcpSocket&) { FGameConnected = true; };
  socket.OnDisconnect = [this](platform::TcpSocket&) { FGameConnected = false; };
  socket.OnError = [this](platform::TcpSocket&, platform::SocketErrorKind, int& code) {
    code = 0;
    ++FErrorCount;
  };
  // The read event always stays the transport's own.
  socket.OnRead = [this](platform::TcpSocket& s) { OnGameSocketRead(s); };
}

void Tvr_Commute::InstallSockets(std::unique_ptr<platform::TcpSocket> game,
                                 std::unique_ptr<platform::TcpSocket> second) {
  FGameSocket = std::move(game);
  FSecondSocket = std::move(second);
  WireSocket(*FGameSocket);
  WireSocket(*FSecondSocket);
}

void Tvr_Commute::Connect(const std::string& address, int32_t port) {
  platform::TcpSocket& s = ActiveSocket();
  s.SetAddress(address, static_cast<uint16_t>(port));
  s.Open();
}

void Tvr_Commute::SetOnConnect(platform::TcpSocket::NotifyEvent handler) {
  ActiveSocket().OnConnect = std::move(handler);
}

void Tvr_Commute::SetOnDisconnect(platform::TcpSocket::NotifyEvent handler) {
  ActiveSocket().OnDisconnect = std::move(handler);
}

void Tvr_Commute::SetOnError(platform::TcpSocket::ErrorEvent handler) {
  ActiveSocket().OnError = std::move(handler);
}

void Tvr_Commute::Disconnect() {
  platform::TcpSocket& s = ActiveSocket();
  if (FGameConnected) {
    // What is still queued goes out first, unpaced, so that a logout queued
    // just before closing reaches the server.
    for (auto* queue : {&FPriorityQueue, &FNormalQueue}) {
      while (!queue->empty()) {
        try {
          FrameFront(*queue);
        } catch (const std::exception& e) {
          // A request too long to frame is lost, as in the pump.
          WriteErrorLog(std::string("request not framed at disconnect: ") + e.what());
        }
      }
    }
    int waits = 0;
    while (!FOutBuffer.empty() && s.Connected()) {
      int32_t n = s.Send(FOutBuffer);
      if (n == static_cast<int32_t>(FOutBuffer.size())) {
        DropSent(FOutBuffer.size());
        break;
      }
      if (n > 0) {
        DropSent(static_cast<size_t>(n));
        continue;
      }
      if (n == 0) break;
      // -1: the socket would block (wait for it, boundedly) or has failed.
      if (!s.Connected() || waits >= kDrainWaits) {
        DropSent(FOutBuffer.size());
        break;
      }
      ++waits;
      s.WaitWritable(kDrainWaitMs);
    }
  }
  s.Close();
}

std::string Tvr_Commute::GetServerAddress() const {
  if (!FGameConnected) return {};
  const platform::TcpSocket& s = FSecondServer ? *FSecondSocket : *FGameSocket;
  return s.RemoteAddress();
}

void Tvr_Commute::PollSockets() {
  for (auto* s : {FGameSocket.get(), FSecondSocket.get()}) {
    try {
      s->Poll();
    } catch (const std::exception& e) {
      // Receive errors are counted where they arise and raised only once
      // every frame of the read has been handled; the read ends with one line
      // in the error log and the next read goes on.
      WriteErrorLog(std::string("gateway read: ") + e.what());
    }
  }
}

bool Tvr_Commute::WaitSocket(int timeoutMs) {
  return ActiveSocket().WaitReady(timeoutMs);
}

void Tvr_Commute::ResetSession() {
  FErrorCount = 0;
  FRecvErrorCount = 0;
  FGameConnected = false;
  FFrameBuffer.clear();
  FPlainBuffer.clear();
  DropSent(FOutBuffer.size());
  FHandshakePending = true;
  ResetKey(protocol::kKeyStart);
  FSwitchDone = false;
}

void Tvr_Commute::ResetKey(uint8_t value) {
  FKey[0] = value;
  FKey[1] = value;
}

void Tvr_Commute::DeriveHeaderPosition(const std::string& seed) {
  protocol::HeaderPos pos = protocol::DeriveHeaderPos(seed);
  FHeaderRow = pos.row;
  FHeaderColumn = pos.column;
}

void Tvr_Commute::StoreHandshakeSeed(const std::string& seed) {
  FSeed = seed;
  FKey[2] = FKey[1];
  FKey[1] = protocol::DeriveKeyByte(FKey[0], seed);
}

void Tvr_Commute::SetSessionSeed(const std::string& seed) {
  DeriveHeaderPosition(seed);
  StoreHandshakeSeed(seed);
}
