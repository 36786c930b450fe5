// Chat requests: a line on a channel, a private line and a line to the riders
// of the own public cart. Codes 2, 3 and 4 travel in the transport's priority
// queue. Each carries the item links of the chat line right before its text.
#include "net/msg_sender.h"
#include "platform/range_error.h"

void Tvr_MsgSender::SendChannelTalk(int32_t channel, const std::string& text) {
  std::string request{2, static_cast<char>(vd::Narrow<uint8_t>(channel))};
  request += ChatLinkBlock();
  request += text;
  Queue(request);
}

void Tvr_MsgSender::SendPrivateTalk(int32_t receiverId, const std::string& text) {
  std::string request(1, 3);
  request += PackDWord(receiverId);
  request += ChatLinkBlock();
  request += text;
  Queue(request);
}

// The cart line carries its link block before the rider list, unlike the
// stage controller's nearby line of the same code.
void Tvr_MsgSender::SendCartTalk(std::span<const int32_t> riderIds, const std::string& text) {
  std::string request(1, 4);
  request += ChatLinkBlock();
  request.push_back(static_cast<char>(vd::Narrow<uint8_t>(riderIds.size())));
  for (int32_t id : riderIds) request += PackDWord(id);
  request += text;
  Queue(request);
}
