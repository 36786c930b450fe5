/*
 * Drives a client connection through Closed, Connecting and Connected. Open only starts the
 * connect; Poll finds out how it ended and then turns readiness into read, error and disconnect
 * events. A failed open waits in pendingError_, and an end of stream seen by Receive in
 * peerClosed_, until Poll acts on them. CloseFd resets the state silently, while FireDisconnect
 * closes and tells the listener.
 */
#include "platform/tcp_socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {

bool ResolveIPv4(const std::string& address, uint16_t port, sockaddr_in& out) {
  std::memset(&out, 0, sizeof out);
  out.sin_family = AF_INET;
  out.sin_port = htons(port);
  // A dotted address is taken as it is; only other text goes to the resolver, whose first IPv4
  // result is used.
  if (::inet_pton(AF_INET, address.c_str(), &out.sin_addr) == 1) return true;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(address.c_str(), nullptr, &hints, &found) != 0 || !found) return false;
  out.sin_addr = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr;
  ::freeaddrinfo(found);
  return true;
}

int PendingSocketError(int fd) {
  int err = 0;
  socklen_t len = sizeof err;
  // Reading SO_ERROR also clears it, so the caller must keep the result.
  if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0) return errno;
  return err;
}

}  // namespace

TcpSocket::~TcpSocket() {
  CloseFd();
}

void TcpSocket::CloseFd() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  state_ = State::Closed;
  peerClosed_ = false;
}

void TcpSocket::FireError(SocketErrorKind kind, int code) {
  // The handler clears the code when it has dealt with the error; an
  // uncleared code raises nothing either: errors never leave the socket.
  if (OnError) OnError(*this, kind, code);
}

void TcpSocket::FireDisconnect() {
  // The state is read before CloseFd resets it, and the handler runs after, so it sees a closed
  // socket and may call Open again. An attempt still connecting ends without the event.
  bool wasConnected = state_ == State::Connected;
  CloseFd();
  if (wasConnected && OnDisconnect) OnDisconnect(*this);
}

void TcpSocket::Open() {
  CloseFd();
  pendingError_ = 0;
  sockaddr_in addr;
  if (!ResolveIPv4(address_, port_, addr)) {
    pendingError_ = EHOSTUNREACH;
    return;
  }
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd_ < 0) {
    pendingError_ = errno;
    return;
  }
  int one = 1;
  ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  state_ = State::Connecting;
  // A non-blocking connect normally answers EINPROGRESS; Poll learns the outcome when the socket
  // turns writable.
  if (::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 && errno != EINPROGRESS) {
    pendingError_ = errno;
    CloseFd();
  }
}

void TcpSocket::Close() {
  pendingError_ = 0;
  FireDisconnect();
}

void TcpSocket::Poll() {
  if (pendingError_ != 0) {
    int code = pendingError_;
    // Cleared before the handler runs, so an Open made there can leave a new error for the next
    // Poll.
    pendingError_ = 0;
    FireError(SocketErrorKind::Connect, code);
    return;
  }
  if (state_ == State::Closed) return;
  if (peerClosed_) {
    FireDisconnect();
    return;
  }
  pollfd p{fd_, static_cast<short>(state_ == State::Connecting ? POLLOUT : POLLIN), 0};
  if (::poll(&p, 1, 0) <= 0) return;

  if (state_ == State::Connecting) {
    int err = PendingSocketError(fd_);
    if (err != 0) {
      CloseFd();
      FireError(SocketErrorKind::Connect, err);
      return;
    }
    state_ = State::Connected;
    if (OnConnect) OnConnect(*this);
    return;
  }

  int avail = 0;
  if (::ioctl(fd_, FIONREAD, &avail) == 0 && avail > 0) {
    if (OnRead)
      OnRead(*this);
    else
      ReceiveAll();  // nobody listens: keep the socket from reporting the same bytes forever
    // The handler may have closed or reopened the socket, so its state is looked at afresh.
    if (peerClosed_ && state_ == State::Connected) FireDisconnect();
    return;
  }
  // Readable without data: the peer has closed, or the connection failed.
  int err = PendingSocketError(fd_);
  if (err != 0) FireError(SocketErrorKind::Receive, err);
  if (state_ == State::Connected) FireDisconnect();
}

bool TcpSocket::WaitReady(int timeoutMs) {
  // Poll can act on these without the descriptor, so there is nothing to wait for.
  if (pendingError_ != 0 || peerClosed_) return true;
  if (state_ == State::Closed) return false;
  pollfd p{fd_, static_cast<short>(state_ == State::Connecting ? POLLOUT : POLLIN), 0};
  return ::poll(&p, 1, timeoutMs) > 0;
}

bool TcpSocket::WaitWritable(int timeoutMs) {
  if (state_ != State::Connected) return false;
  pollfd p{fd_, POLLOUT, 0};
  return ::poll(&p, 1, timeoutMs) > 0 && (p.revents & POLLOUT) != 0;
}

int32_t TcpSocket::Send(const char* data, size_t length) {
  if (state_ != State::Connected) return -1;
  if (length == 0) return 0;
  // Keeps the count within int32_t; as with a short send, the caller learns from the result how
  // much was taken.
  if (length > 0x7FFFFFFF) length = 0x7FFFFFFF;
  for (;;) {
    ssize_t n = ::send(fd_, data, length, MSG_NOSIGNAL);
    if (n >= 0) return static_cast<int32_t>(n);
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return -1;
    int err = errno;
    FireError(SocketErrorKind::Send, err);
    // The handler may already have closed the socket.
    if (state_ == State::Connected) FireDisconnect();
    return -1;
  }
}

std::string TcpSocket::ReceiveAll() {
  return Receive(std::string::npos);
}

std::string TcpSocket::Receive(size_t maxBytes) {
  std::string out;
  if (state_ != State::Connected) return out;
  char chunk[65536];
  // Reads until maxBytes are there or the socket has no more. 100000 bytes asked for take at least
  // two rounds, the first for at most 65536.
  while (out.size() < maxBytes) {
    size_t want = std::min(sizeof chunk, maxBytes - out.size());
    ssize_t n = ::recv(fd_, chunk, want, 0);
    if (n > 0) {
      out.append(chunk, static_cast<size_t>(n));
      continue;
    }
    if (n == 0) {
      peerClosed_ = true;  // the disconnect follows once the read event has taken the bytes
      break;
    }
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) {
      int err = errno;
      // Set before the handler runs and with the state still Connected, so a later Poll fires the
      // disconnect.
      peerClosed_ = true;
      FireError(SocketErrorKind::Receive, err);
    }
    break;
  }
  return out;
}

std::string TcpSocket::RemoteAddress() const {
  if (state_ != State::Connected) return {};
  sockaddr_in addr{};
  socklen_t len = sizeof addr;
  if (::getpeername(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return {};
  char text[INET_ADDRSTRLEN] = {};
  if (!::inet_ntop(AF_INET, &addr.sin_addr, text, sizeof text)) return {};
  return text;
}

}  // namespace platform
