#pragma once
// The name-list and chat-setting windows' world for tests: the social
// windows' world (window manager, request builder, known players, man table,
// shared confirmation) with the shared text prompt, the option object, the
// command panel (which holds the pending refusal-list request) and a
// temporary data root with a "prlfile" folder (or without one). The own
// character is kOwnId. One world at a time.
#include <cstdint>
#include <string>
#include <vector>

#include "app/game_set.h"
#include "support/social_window_world.h"
#include "support/temp_dir.h"
#include "ui/text_input_form.h"
#include "windows/control/command_form.h"

namespace vdtest {

class NameListWorld {
 public:
  static constexpr int32_t kOwnId = SocialWindowWorld::kOwnId;

  explicit NameListWorld(bool prlFolder = true);
  ~NameListWorld();
  NameListWorld(const NameListWorld&) = delete;
  NameListWorld& operator=(const NameListWorld&) = delete;

  // The list files of the own character, relative to the data root (with or
  // without the "prlfile" folder).
  std::string BlockFile() const;
  std::string BlockTextFile() const;
  std::string FriendFile() const;
  std::string FriendTextFile() const;

  TempDir dir;
  SocialWindowWorld social;
  Tvr_TextInputForm prompt;
  Tvr_GameSet gameSet;
  Tvr_CommandForm* panel = nullptr;

 private:
  std::string folder_;
};

// Message 190 sub-code 4 with the refusal list's names (length byte + bytes each).
std::string RefusalListPayload(const std::vector<std::string>& names);
// Message 190 sub-code 5: the server's answer to an addition (1) or removal (2).
std::string RefusalAnswerPayload(uint8_t operation, uint8_t result);

}  // namespace vdtest
