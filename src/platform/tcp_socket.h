#pragma once
// A non-blocking TCP client socket, polled once per main-loop iteration on the
// main thread. Its events (connect, disconnect, read, error) are fired from
// Poll; an error handler receives the error code by reference and clears it
// when it has dealt with the error. Nothing here raises an exception of its
// own and writing to a closed peer never raises SIGPIPE.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

enum class SocketErrorKind : uint8_t { General, Send, Receive, Connect, Disconnect, Accept };

class TcpSocket {
 public:
  using NotifyEvent = std::function<void(TcpSocket&)>;
  using ErrorEvent = std::function<void(TcpSocket&, SocketErrorKind, int& code)>;

  TcpSocket() = default;
  virtual ~TcpSocket();
  TcpSocket(const TcpSocket&) = delete;
  TcpSocket& operator=(const TcpSocket&) = delete;

  NotifyEvent OnConnect;
  NotifyEvent OnDisconnect;
  NotifyEvent OnRead;
  ErrorEvent OnError;

  // Where Open connects to: a dotted IPv4 address or a host name.
  void SetAddress(const std::string& address, uint16_t port) {
    address_ = address;
    port_ = port;
  }
  const std::string& Address() const { return address_; }
  uint16_t Port() const { return port_; }

  // Starts connecting; success or failure arrives later from Poll as the
  // connect or the error event (a bad address is reported the same way).
  virtual void Open();
  // Closes the socket; a connected socket fires the disconnect event.
  virtual void Close();
  // Opening or connected.
  virtual bool Active() const { return state_ != State::Closed; }
  virtual bool Connected() const { return state_ == State::Connected; }

  // Fires the events that are due; never blocks.
  virtual void Poll();
  // Waits up to timeoutMs for something Poll would act on; false on time-out.
  virtual bool WaitReady(int timeoutMs);
  // Waits up to timeoutMs until the socket can take more bytes.
  virtual bool WaitWritable(int timeoutMs);

  // Bytes taken by the socket, or -1 when it would block, is not connected or
  // failed (a failure also fires the error event and closes the socket).
  virtual int32_t Send(const char* data, size_t length);
  int32_t Send(const std::string& bytes) { return Send(bytes.data(), bytes.size()); }
  // Everything the socket holds now (called from the read event).
  virtual std::string ReceiveAll();
  // What the socket holds now, at most maxBytes of it; fewer bytes than asked
  // for means the socket has nothing more at the moment.
  virtual std::string Receive(size_t maxBytes);

  // The dotted address of the peer; empty when not connected.
  virtual std::string RemoteAddress() const;

 protected:
  enum class State : uint8_t { Closed, Connecting, Connected };
  void FireError(SocketErrorKind kind, int code);
  void FireDisconnect();

 private:
  void CloseFd();

  std::string address_;
  uint16_t port_ = 0;
  int fd_ = -1;
  State state_ = State::Closed;
  bool peerClosed_ = false;
  int pendingError_ = 0;  // an open that failed before connecting, reported by the next Poll
};

}  // namespace platform
