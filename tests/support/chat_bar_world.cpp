/*
 * Points the globals the chat line works with at members of one object and clears them when it
 * ends. Tests type text, move the clock and then read what reached the ticker or the message log.
 * The dirty-word filter may have been there before this world, so ownFilter_ records whether the
 * destructor has to free it.
 */
#include "support/chat_bar_world.h"

#include "base/frame_tick.h"
#include "support/payload_builder.h"
#include "text/dirty_word.h"

namespace vdtest {

ChatBarWorld::ChatBarWorld() {
  vr_PlayerManager = &players;
  vr_GameSet = &gameSet;
  vr_CommandForm = &commandForm;
  MayChatFlag = 1;
  PublicChatFlag = 1;
  ownPlayer.FId = 1;
  ownPlayer.SetName("Me");
  ownMan.FId = 1;
  role.FMyId = 1;
  gameSet.ChannelSwitches[3] = 1;
  // A filter that is already installed is kept, and the destructor leaves it in place.
  if (!DirtyWordFilter) {
    CreateDirtyWordFilter();
    ownFilter_ = true;
  }
  // The bar counts its chat pause from now on the caller's clock.
  UpdateFrameTick();
  controlBar.FLastSendTick = FrameTick;
}

ChatBarWorld::~ChatBarWorld() {
  vr_PlayerManager = nullptr;
  vr_GameSet = nullptr;
  vr_CommandForm = nullptr;
  MayChatFlag = 1;
  PublicChatFlag = 1;
  if (ownFilter_) FreeDirtyWordFilter();
}

void ChatBarWorld::AddPlayer(int32_t id, const std::string& name) {
  Tvr_Player* p = players.PlayerAt(players.AddPlayer(id));
  p->SetName(name);
}

void ChatBarWorld::SetDirtyWords(const std::vector<std::string>& words) {
  FreeDirtyWordFilter();
  CreateDirtyWordFilter();
  // The filter now belongs to this world, even when it replaced one that was there before.
  ownFilter_ = true;
  for (const std::string& w : words) DirtyWordFilter->AddWord(w);
}

void ChatBarWorld::Type(const std::string& text) {
  controlBar.ChatEdit.SetText(text);
}

void ChatBarWorld::Advance(platform::HeadlessHost& host, uint32_t ms) {
  host.Advance(ms);
  // The host's clock and FrameTick are separate values; code that reads FrameTick sees the advance
  // after this refresh.
  UpdateFrameTick();
}

std::vector<std::string> ChatBarWorld::Notices() const {
  std::vector<std::string> out;
  for (const auto& n : noteForm.FNotices) out.push_back(n.Text);
  return out;
}

std::vector<std::string> ChatBarWorld::LogMessages() const {
  std::vector<std::string> out;
  for (int32_t i = 0; i < noteForm.FMessageCount; ++i) out.push_back(noteForm.Message(i));
  return out;
}

std::string ChatItemLink(uint16_t itemId, uint16_t value, uint8_t byte) {
  return PayloadBuilder().Byte(0).Word(itemId).Word(value).Byte(byte);
}

}  // namespace vdtest
