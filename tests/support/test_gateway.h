#pragma once
// The loopback test gateway: the server side of the gateway protocol on
// 127.0.0.1, for integration tests of everything that talks to the server.
//
//   vdtest::TestGateway gw;                       // listens on a free port
//   stage.Commute().Connect(gw.Address(), gw.Port());
//   gw.Accept();                                  // the client's connection
//   gw.SendHandshake(vdtest::Bytes({1, 2, 3, 4}),  // login reply with a seed and
//                    vdtest::LoginForCreation(...));  // what follows it (login_replies.h)
//   gw.SendMessage(7, payload);                   // framed and enciphered
//   auto req = gw.NextRequest();                  // (code, payload) of the client
//
// Every wait is bounded by the gateway's time-out; nothing sleeps.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/payload_builder.h"

class Tvr_StageCtrl;
namespace platform {
class HeadlessHost;
}

namespace vdtest {

class TestGateway {
 public:
  explicit TestGateway(int timeoutMs = 5000);
  ~TestGateway();
  TestGateway(const TestGateway&) = delete;
  TestGateway& operator=(const TestGateway&) = delete;

  static std::string Address() { return "127.0.0.1"; }
  uint16_t Port() const { return port_; }

  // Waits for the client to connect; false on time-out.
  bool Accept();
  bool HasClient() const { return client_ >= 0; }
  void CloseClient();
  // Waits until the client has closed its end; false on time-out.
  bool WaitClientClosed();

  // -- Server messages: each packet in one enciphered frame ------------------
  // Form A when it fits (payload up to 251 bytes), form B otherwise.
  void SendMessage(uint8_t code, const std::string& payload);
  void SendMessageFormB(uint8_t code, const std::string& payload);
  // The login reply that ends the handshake: code 1, result 1, the 4-byte
  // seed, then extra. The client's requests then carry the header string the
  // seed selects.
  void SendHandshake(const std::string& seed, const std::string& extra = {});
  // The same through the handshake's form B with a code word.
  void SendHandshakeFormB(const std::string& seed, const std::string& extra = {});
  // A refused login (result 0 and the reason) in a frame of its own: the
  // handshake goes on, the client may log in again on the same connection.
  void SendLoginRefused(uint8_t reason);
  // A new seed (code 153, sub-code 4).
  void SendReseed(const std::string& seed);
  // The client comes with the header of a session seeded elsewhere (a move
  // to this gateway from another one): its frames are read with that header.
  void TakeOverSession(const std::string& seed);
  // A frame around a plain body, or raw bytes as they stand. Either may be
  // sent at any time, during the handshake as well: short packets in frames
  // of their own, bad frames, several frames in one write.
  void SendFrame(const std::string& plainBody);
  void SendRaw(const std::string& bytes);
  // As much of the bytes as the socket takes now, without waiting (a flood
  // the client does not read); the count taken, 0 also once the client has
  // gone.
  size_t SendSome(const std::string& bytes);

  // -- Client requests --------------------------------------------------------
  // The next request the client sent; nothing on time-out.
  std::optional<DecodedRequest> NextRequest();
  // Requests already received and decoded, without waiting.
  std::vector<DecodedRequest> TakeReceived();
  // Frames whose header or length did not match the session.
  int BadFrames() const { return badFrames_; }

 private:
  bool ReadAvailable(int timeoutMs);
  void CutRequests();

  int timeoutMs_;
  int listen_ = -1;
  int client_ = -1;
  uint16_t port_ = 0;
  std::string inbox_;
  std::vector<DecodedRequest> received_;
  size_t taken_ = 0;
  int badFrames_ = 0;
  // The header position the client uses now, and the one a seed sent to it
  // selects once the client has taken it.
  int row_ = 0, column_ = 0;
  std::optional<std::pair<int, int>> next_;
};

// One client frame: waits briefly for the socket, polls it, advances the
// headless clock by 20 ms, takes the frame tick and runs the stage update.
void RunClientFrame(Tvr_StageCtrl& stage, platform::HeadlessHost& host);
// Client frames until done() holds; false when the gateway's time-out passes first.
bool RunClientUntil(Tvr_StageCtrl& stage, platform::HeadlessHost& host, const std::function<bool()>& done,
                    int timeoutMs = 5000);
// Connects the stage's game connection to the gateway and runs client frames
// until the handshake (seed 21 43 65 07) is taken; false when a step times out.
bool ConnectThroughHandshake(TestGateway& gw, Tvr_StageCtrl& stage, platform::HeadlessHost& host);

}  // namespace vdtest
