#pragma once
// The control bar in the game for tests of its chat line, tags, gauges and
// bird: the request world (stage controller with its transport, request
// builder, own man and character, scene, bar, message log) plus the known
// players, the per-character settings, the command panel and a dirty-word
// list, each installed in its global and removed at the end. The chat flags
// start at 1 and are put back to 1. The clock is the caller's (a headless
// host made before the world).
//
//   platform::ScopedHeadlessHost host;
//   vdtest::ChatBarWorld w;
//   w.AddPlayer(77, "Bob");
//   w.Type("hello");          // into the chat line
//   w.Advance(host, 2000);
//   w.bar().SendChatLine();
//   auto sent = w.Take();
#include <cstdint>
#include <string>
#include <vector>

#include "app/game_set.h"
#include "platform/headless_host.h"
#include "support/request_world.h"
#include "windows/control/command_form.h"

namespace vdtest {

class ChatBarWorld : public RequestWorld {
 public:
  // Own name "Me" (own id 1); the private channel's receive switch on.
  ChatBarWorld();
  ~ChatBarWorld();

  Tvr_ControlForm& bar() { return controlBar; }
  // A known player.
  void AddPlayer(int32_t id, const std::string& name);
  // The words of the dirty-word list, in order (GBK).
  void SetDirtyWords(const std::vector<std::string>& words);
  // Replaces the chat line's text (raw: links as their 6 bytes).
  void Type(const std::string& text);
  // Clock and frame tick forward.
  static void Advance(platform::HeadlessHost& host, uint32_t ms);
  // The notices the ticker got, oldest first.
  std::vector<std::string> Notices() const;
  // The texts of the log's history (whole messages), oldest first.
  std::vector<std::string> LogMessages() const;

  Tvr_PlayerManager players;
  Tvr_GameSet gameSet;
  Tvr_CommandForm commandForm;

 private:
  bool ownFilter_ = false;
};

// A raw item link of the chat line: a zero byte, item id, value, byte.
std::string ChatItemLink(uint16_t itemId, uint16_t value, uint8_t byte);

}  // namespace vdtest
