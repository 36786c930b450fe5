/*
 * Plays the server end of a loopback connection and drives the client in the same thread. Outgoing
 * messages are wrapped in a packet and a frame and written to the one accepted socket. Incoming
 * bytes gather in inbox_, CutRequests splits them into frames and decodes them with the current
 * header position, and received_ keeps the results, with taken_ marking how many were handed out.
 * Sending a seed only stages the next header position; the first frame that decodes with it makes
 * it current. Accept must succeed before anything is sent.
 */
#include "support/test_gateway.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>

#include "app/stage_ctrl.h"
#include "base/frame_tick.h"
#include "net/commute.h"
#include "net/protocol_profile.h"
#include "platform/headless_host.h"
#include "support/login_replies.h"
#include "support/payload_builder.h"

namespace vdtest {

namespace {

using Clock = std::chrono::steady_clock;

// A passed deadline gives 0 because poll takes a negative time-out as waiting without end.
int RemainingMs(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace

TestGateway::TestGateway(int timeoutMs) : timeoutMs_(timeoutMs) {
  listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listen_ < 0) throw std::runtime_error("gateway: no socket");
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;  // a free port
  socklen_t len = sizeof addr;
  if (::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listen_, 4) != 0 ||
      ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    ::close(listen_);
    throw std::runtime_error("gateway: cannot listen on 127.0.0.1");
  }
  port_ = ntohs(addr.sin_port);
}

TestGateway::~TestGateway() {
  CloseClient();
  if (listen_ >= 0) ::close(listen_);
}

bool TestGateway::Accept() {
  pollfd p{listen_, POLLIN, 0};
  // Polling first puts a bound on the wait, which accept4 alone would not have.
  if (::poll(&p, 1, timeoutMs_) <= 0) return false;
  client_ = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
  return client_ >= 0;
}

void TestGateway::CloseClient() {
  if (client_ >= 0) ::close(client_);
  client_ = -1;
}

// Requests that arrive before the close are still decoded and kept for NextRequest. The deadline
// is fixed at entry, so steady traffic cannot prolong the wait. A receive error such as a reset
// counts as closed, and so does having no client; the gateway's own socket stays open until
// CloseClient.
bool TestGateway::WaitClientClosed() {
  auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs_);
  while (client_ >= 0) {
    pollfd p{client_, POLLIN, 0};
    if (::poll(&p, 1, RemainingMs(deadline)) <= 0) return false;
    char buf[4096];
    ssize_t n = ::recv(client_, buf, sizeof buf, 0);
    if (n == 0) return true;
    if (n < 0 && errno != EINTR) return true;
    if (n > 0) {
      inbox_.append(buf, static_cast<size_t>(n));
      CutRequests();
    }
  }
  return true;
}

void TestGateway::SendRaw(const std::string& bytes) {
  if (client_ < 0) throw std::logic_error("gateway: no client");
  size_t done = 0;
  while (done < bytes.size()) {
    // The socket may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a
    // closed peer into an error instead of a SIGPIPE that would end the test process.
    ssize_t n = ::send(client_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("gateway: send failed");
    }
    done += static_cast<size_t>(n);
  }
}

size_t TestGateway::SendSome(const std::string& bytes) {
  if (client_ < 0) throw std::logic_error("gateway: no client");
  for (;;) {
    ssize_t n = ::send(client_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n >= 0) return static_cast<size_t>(n);
    if (errno == EINTR) continue;
    // Full, or the client has gone: nothing taken.
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EPIPE || errno == ECONNRESET) return 0;
    throw std::runtime_error("gateway: send failed");
  }
}

void TestGateway::SendFrame(const std::string& plainBody) {
  SendRaw(ServerFrame(plainBody));
}

void TestGateway::SendMessage(uint8_t code, const std::string& payload) {
  // The four extra bytes count towards form A's limit of 255: a payload of 251 goes out as A, one
  // of 252 as B.
  SendFrame(payload.size() + 4 <= 255 ? PacketA(code, payload) : PacketB(code, payload));
}

void TestGateway::SendMessageFormB(uint8_t code, const std::string& payload) {
  SendFrame(PacketB(code, payload));
}

void TestGateway::SendHandshake(const std::string& seed, const std::string& extra) {
  SendFrame(PacketA(1, std::string(1, '\1') + seed + extra));
  protocol::HeaderPos pos = protocol::DeriveHeaderPos(seed);
  // The position is only staged here, as requests already on their way still carry the old header;
  // CutRequests makes the switch.
  next_ = std::make_pair(pos.row, pos.column);
}

void TestGateway::SendHandshakeFormB(const std::string& seed, const std::string& extra) {
  SendFrame(HandshakePacketB(HandshakeCodeWordFor(1), std::string(1, '\1') + seed + extra));
  protocol::HeaderPos pos = protocol::DeriveHeaderPos(seed);
  next_ = std::make_pair(pos.row, pos.column);
}

void TestGateway::SendLoginRefused(uint8_t reason) {
  // No seed goes out with a refusal, so the header position stays as it is.
  SendFrame(PacketA(1, RefusedLogin(reason)));
}

void TestGateway::SendReseed(const std::string& seed) {
  SendMessage(153, std::string(1, '\4') + seed);
  protocol::HeaderPos pos = protocol::DeriveHeaderPos(seed);
  next_ = std::make_pair(pos.row, pos.column);
}

void TestGateway::TakeOverSession(const std::string& seed) {
  protocol::HeaderPos pos = protocol::DeriveHeaderPos(seed);
  // Set at once rather than staged in next_, because the client uses this header from its first
  // frame here.
  row_ = pos.row;
  column_ = pos.column;
}

// Makes at most one read. False covers a time-out, a closed connection and an error alike, so
// callers cannot tell them apart.
bool TestGateway::ReadAvailable(int timeoutMs) {
  if (client_ < 0) return false;
  pollfd p{client_, POLLIN, 0};
  if (::poll(&p, 1, timeoutMs) <= 0) return false;
  char buf[65536];
  ssize_t n = ::recv(client_, buf, sizeof buf, MSG_DONTWAIT);
  if (n <= 0) return false;
  inbox_.append(buf, static_cast<size_t>(n));
  return true;
}

void TestGateway::CutRequests() {
  while (inbox_.size() >= 2) {
    // The length prefix is two bytes, low byte first, and does not count itself: 05 00 announces a
    // body of 5, a frame of 7 bytes in all. An incomplete frame stays in inbox_ until more bytes
    // arrive.
    size_t n = static_cast<uint8_t>(inbox_[0]) | (static_cast<uint8_t>(inbox_[1]) << 8);
    if (inbox_.size() < 2 + n) break;
    std::string body = inbox_.substr(2, n);
    inbox_.erase(0, 2 + n);
    // After a seed the client switches its header once it has taken the
    // seed; until then its frames still carry the old one.
    if (next_) {
      if (auto r = DecodeRequestBody(body, next_->first, next_->second)) {
        // A successful decode proves that the client has switched, so the old position is given up
        // for good. A failure falls through to the old position, and the frame counts as bad only
        // if that fails too.
        row_ = next_->first;
        column_ = next_->second;
        next_.reset();
        received_.push_back(*r);
        continue;
      }
    }
    if (auto r = DecodeRequestBody(body, row_, column_))
      received_.push_back(*r);
    else
      ++badFrames_;
  }
}

std::optional<DecodedRequest> TestGateway::NextRequest() {
  auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs_);
  // Requests already decoded are handed out without touching the socket. One read may bring only
  // part of a frame, so reading repeats until a whole request is there or the deadline passes.
  while (taken_ >= received_.size()) {
    if (!ReadAvailable(RemainingMs(deadline))) return std::nullopt;
    CutRequests();
  }
  return received_[taken_++];
}

std::vector<DecodedRequest> TestGateway::TakeReceived() {
  while (ReadAvailable(0)) CutRequests();
  std::vector<DecodedRequest> out(received_.begin() + static_cast<std::ptrdiff_t>(taken_), received_.end());
  // Marks everything as handed out, so a later NextRequest does not return these again.
  taken_ = received_.size();
  return out;
}

void RunClientFrame(Tvr_StageCtrl& stage, platform::HeadlessHost& host) {
  Tvr_Commute& commute = stage.Commute();
  commute.WaitSocket(5);
  // Sockets are polled and the clock and tick moved on before the stage update, so that the update
  // works with this frame's data and time.
  commute.PollSockets();
  host.Advance(20);
  UpdateFrameTick();
  stage.Update();
}

bool RunClientUntil(Tvr_StageCtrl& stage, platform::HeadlessHost& host, const std::function<bool()>& done,
                    int timeoutMs) {
  auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  // The condition is tested before each frame, so one that already holds runs no frame. The limit
  // is real time, independent of the 20 ms the headless clock gains per frame.
  while (!done()) {
    if (Clock::now() >= deadline) return false;
    RunClientFrame(stage, host);
  }
  return true;
}

bool ConnectThroughHandshake(TestGateway& gw, Tvr_StageCtrl& stage, platform::HeadlessHost& host) {
  Tvr_Commute& c = stage.Commute();
  UpdateFrameTick();
  c.Connect(gw.Address(), gw.Port());
  if (!gw.Accept()) return false;
  // Frames must run until the client itself notes the connection; the seed is sent only after
  // that.
  if (!RunClientUntil(stage, host, [&] { return c.FGameConnected; })) return false;
  gw.SendHandshake(Bytes({0x21, 0x43, 0x65, 0x07}));
  return RunClientUntil(stage, host, [&] { return !c.FHandshakePending; });
}

}  // namespace vdtest
