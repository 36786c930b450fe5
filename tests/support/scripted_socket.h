#pragma once
// A game socket whose sends and receives a test scripts: how many bytes each
// send takes (or that it would block), and which bytes the next read event
// delivers. Install it with Tvr_Commute::InstallSockets.
#include <cstdint>
#include <deque>
#include <string>

#include "net/commute.h"
#include "platform/tcp_socket.h"

namespace vdtest {

class ScriptedSocket : public platform::TcpSocket {
 public:
  // Results of the next sends, oldest first: -1 would block, n takes at most
  // n bytes. With no result left, a send takes everything.
  std::deque<int32_t> sendResults;
  // Every byte the socket has taken.
  std::string sent;
  int sendCalls = 0;
  int openCalls = 0;
  bool connected = true;

  // Fires the read event with these bytes.
  void Deliver(const std::string& bytes);
  // Connects and fires the connect event.
  void FireConnect();

  void Open() override { ++openCalls; }
  void Close() override;
  bool Active() const override { return connected; }
  bool Connected() const override { return connected; }
  void Poll() override {}
  bool WaitReady(int) override { return false; }
  bool WaitWritable(int) override { return connected; }
  int32_t Send(const char* data, size_t length) override;
  std::string ReceiveAll() override;
  std::string Receive(size_t maxBytes) override;
  // Bytes delivered but not yet taken by a read.
  size_t Pending() const { return incoming_.size() - taken_; }
  std::string RemoteAddress() const override { return connected ? "10.1.2.3" : ""; }

 private:
  std::string incoming_;
  size_t taken_ = 0;  // bytes of incoming_ already read
};

// A transport whose two game sockets are scripted; the first one is connected.
struct ScriptedCommute {
  ScriptedCommute();
  Tvr_Commute commute;
  ScriptedSocket* game = nullptr;
  ScriptedSocket* second = nullptr;
};

}  // namespace vdtest
