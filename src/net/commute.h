#pragma once
// The one TCP transport to the game gateway. The send side queues requests,
// paces them, frames and enciphers them into the out buffer and offers that to
// the game socket once per frame; the receive side cuts the socket's bytes into
// frames, deciphers them, splits the packets out and queues (code, payload)
// for the stage controller. Everything runs on the main thread.
//
// No request, frame or payload byte is ever written to a log: requests carry
// passwords.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "platform/tcp_socket.h"

class Tvr_Commute {
 public:
  Tvr_Commute();
  ~Tvr_Commute();
  Tvr_Commute(const Tvr_Commute&) = delete;
  Tvr_Commute& operator=(const Tvr_Commute&) = delete;

  // -- Connection ------------------------------------------------------------
  // Opens the active game socket; the result arrives as its connect or error event.
  void Connect(const std::string& address, int32_t port);
  void SetOnConnect(platform::TcpSocket::NotifyEvent handler);
  void SetOnDisconnect(platform::TcpSocket::NotifyEvent handler);
  void SetOnError(platform::TcpSocket::ErrorEvent handler);
  // Frames what is still queued, writes the out buffer out (waiting briefly
  // for a slow socket) and closes the active game socket.
  void Disconnect();
  std::string GetServerAddress() const;
  // Fires the due events of both game sockets; called once per main-loop
  // iteration before the frame. A receive error raised by the read event ends
  // that event only, as the application ignores it.
  void PollSockets();
  // Waits up to timeoutMs for the active game socket to have something to do.
  bool WaitSocket(int timeoutMs);
  // The socket requests go through: the second one once the switch is made.
  platform::TcpSocket& ActiveSocket() { return FSecondServer ? *FSecondSocket : *FGameSocket; }
  // Replaces the two game sockets (scripted sockets in tests) and wires the
  // transport's own handlers to them.
  void InstallSockets(std::unique_ptr<platform::TcpSocket> game, std::unique_ptr<platform::TcpSocket> second);
  // The main loop's reset before a login on the second server.
  void ResetSession();

  // -- Session ---------------------------------------------------------------
  void ResetKey(uint8_t value);
  // A new seed: derives the header-table position and a new key byte.
  void SetSessionSeed(const std::string& seed);
  // The derivation alone, as the login reply runs it on the stored seed.
  void DeriveHeaderPosition(const std::string& seed);
  int32_t HeaderRow() const { return FHeaderRow; }
  int32_t HeaderColumn() const { return FHeaderColumn; }
  uint8_t KeyByte(int i) const { return FKey[i]; }

  // -- Send side -------------------------------------------------------------
  // Appends the request to its queue and returns its length; never sends.
  int32_t QueueMessage(const std::string& request);
  void PumpSendQueues();
  void FlushOutBuffers();

  // -- Frames and cipher -----------------------------------------------------
  void AddHeader(std::string& request) const;
  void EncipherFrame(std::string& body) const;
  void DecipherFrame(std::string& body) const;
  static void EncipherMode0(std::string& bytes);
  static void DecipherMode0(std::string& bytes);
  static void EncipherMode0(uint8_t* bytes, size_t n);
  static void DecipherMode0(uint8_t* bytes, size_t n);
  std::string GetHeaderString(int kind) const;

  // -- Receive side ----------------------------------------------------------
  void OnGameSocketRead(platform::TcpSocket& socket);
  // Cuts and handles the complete frames of FFrameBuffer (the read event's work
  // after taking the socket's bytes).
  void ProcessFrameBuffer();
  void SplitPackets(std::string& plain);
  bool HasMessage() const { return !FRecvCodes.empty(); }
  // Takes the oldest received message.
  bool TakeMessage(uint8_t& code, std::string& payload);

  // Pacing costs of a request's first byte (and second byte for code 21).
  int32_t CostOf(const std::string& request) const;

  // Fields the rest of the program reads and the stage controller sets.
  bool FGameConnected = false;
  bool FSwitchRequested = false;
  bool FSwitchDone = false;
  bool FSecondServer = false;
  // Contest mode, set by the server (message 169 sub-code 195) and cleared
  // only with a new transport: message-log rows then ignore double and
  // right clicks.
  bool FContestMode = false;
  bool FAltServerMode = false;
  bool FHandshakePending = true;
  int32_t FErrorCount = 0;
  int32_t FRecvErrorCount = 0;
  int32_t FCostLow = 180;
  int32_t FCostHigh = 60;
  uint32_t FSendBudget = 0;
  uint32_t FLastPacedTick = 0;
  std::string FSeed;
  std::string FFrameBuffer;
  std::string FPlainBuffer;
  std::string FOutBuffer;
  std::deque<uint8_t> FRecvCodes;
  std::deque<std::string> FRecvPayloads;
  std::deque<std::string> FNormalQueue;
  std::deque<std::string> FPriorityQueue;

 private:
  void WireSocket(platform::TcpSocket& socket);
  // Frames one request into the out buffer.
  void FrameInto(std::string request);
  // Offers the out buffer to the socket; false when the socket would block.
  bool OfferOutBuffer();
  // Removes the first n bytes of the out buffer, overwriting every byte that
  // leaves it: frames carry passwords and card numbers.
  void DropSent(size_t n);
  bool SendUnpaced() const;
  void HandshakeStep(std::string body);
  void QueueReceived(uint8_t code, std::string payload);
  void StoreHandshakeSeed(const std::string& seed);

  uint8_t FKey[3] = {0, 0, 0};
  int32_t FHeaderRow = 0;
  int32_t FHeaderColumn = 0;
  std::unique_ptr<platform::TcpSocket> FGameSocket;
  std::unique_ptr<platform::TcpSocket> FSecondSocket;
};

// The transport, owned by the stage controller.
extern Tvr_Commute* vr_Commute;
