#pragma once
// The one TCP transport to the game gateway. The send side queues requests,
// paces them, frames and enciphers them into the out buffer and offers that to
// the game socket once per frame; the receive side cuts the socket's bytes into
// frames, deciphers them, splits the packets out and queues (code, payload)
// for the stage controller. Everything runs on the main thread.
//
// No request, frame or payload byte is ever written to a log: requests carry
// passwords.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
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
  // iteration before the frame. A receive error raised by the read event is
  // ignored, as the application ignores it.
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
  // Empties both request queues, overwriting every request first.
  void ClearQueues();
  // Asked by the pump once per frame: true while the game sends unpaced (a
  // battle runs or the own man is aboard a ship). The game installs it where
  // it creates the transport (BindTransport in the app area). Unset, the
  // answer is false: no battle, no own man, every request paced.
  std::function<bool()> UnpacedNow;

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
  // Takes the socket's bytes in portions and cuts every complete frame after
  // each; a peer that makes the connection hold more than kMaxHeldBytes
  // unprocessed is dropped as a lost connection (the socket is closed, its
  // disconnect event fires). A receive error raised by a frame is re-raised
  // once every frame has been handled.
  void OnGameSocketRead(platform::TcpSocket& socket);
  // Cuts and handles every complete frame of FFrameBuffer (the read event's
  // work after taking the socket's bytes). A frame whose handling raises a
  // receive error has been counted and its plain bytes dropped; the frames
  // behind it are still handled, and the first error is raised at the end.
  void ProcessFrameBuffer();
  void SplitPackets(std::string& plain);
  bool HasMessage() const { return !FRecvCodes.empty(); }
  // Takes the oldest received message.
  bool TakeMessage(uint8_t& code, std::string& payload);

  // Pacing costs of a request's first byte (and second byte for code 21).
  int32_t CostOf(const std::string& request) const;

  // What one read takes from the socket at a time.
  static constexpr size_t kReadPortion = 65536;
  // The most one connection may hold received but not yet dispatched: the
  // bytes not yet cut into frames, the plain bytes not yet split and the
  // queued messages. An honest gateway stays far below it (a frame is at
  // most 65,537 bytes and the stage controller takes every queued message
  // each frame); it only bounds what a flooding peer can make the client keep.
  static constexpr size_t kMaxHeldBytes = 8u << 20;
  // What a queued message costs beyond its payload bytes.
  static constexpr size_t kQueuedMessageCost = 32;
  // The bytes the connection holds received and not yet dispatched, as
  // measured against kMaxHeldBytes.
  size_t HeldBytes() const { return FFrameBuffer.size() + FPlainBuffer.size() + FRecvQueuedBytes; }

  // Fields the rest of the program reads and the stage controller sets.
  bool FGameConnected = false;
  bool FSwitchRequested = false;
  bool FSwitchDone = false;
  bool FSecondServer = false;
  // Special-server mode, set by the server (message 169 sub-code 195) and
  // cleared only with a new transport: the chat rules, the channel button,
  // the item-use rules and the message log's rows (which then ignore double
  // and right clicks) follow it.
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
  // Frames one request into the out buffer and overwrites the request; the
  // plain bytes are never left behind in a freed buffer.
  void FrameInto(std::string& request);
  // Frames the oldest request of the queue and removes it, also when framing
  // raises (the request is then lost, as a too long one is).
  void FrameFront(std::deque<std::string>& queue);
  // Appends framed bytes to the out buffer; a buffer too small to take them
  // is overwritten before it is freed.
  void AppendOut(const std::string& frame);
  // Offers the out buffer to the socket; false when the socket would block.
  bool OfferOutBuffer();
  // Removes the first n bytes of the out buffer, overwriting every byte that
  // leaves it: frames carry passwords and card numbers.
  void DropSent(size_t n);
  bool SendUnpaced() const;
  // Handles one frame's body; a receive error is raised after it was counted.
  void HandleFrame(std::string body);
  void HandshakeStep(std::string body);
  // Cuts every complete frame, keeping the first receive error for the caller.
  void CutFrames(std::exception_ptr& firstError);
  // The peer sent more than the connection may hold: the connection is lost.
  void DropFloodingPeer(platform::TcpSocket& socket);
  void QueueReceived(uint8_t code, std::string payload);
  void StoreHandshakeSeed(const std::string& seed);

  uint8_t FKey[3] = {0, 0, 0};
  int32_t FHeaderRow = 0;
  int32_t FHeaderColumn = 0;
  // Payload bytes (and the cost of each entry) of the receive queue.
  size_t FRecvQueuedBytes = 0;
  std::unique_ptr<platform::TcpSocket> FGameSocket;
  std::unique_ptr<platform::TcpSocket> FSecondSocket;
};

// The transport, owned by the stage controller.
extern Tvr_Commute* vr_Commute;
