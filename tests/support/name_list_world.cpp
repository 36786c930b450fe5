/*
 * Surrounds the social windows' world with a prompt, options, a command panel and a data folder,
 * and installs them in their globals. The destructor drops the windows first and then what they
 * use. File name helpers and refusal payload builders complete it.
 */
#include "support/name_list_world.h"

#include <cstdio>

#include "features/family/marn_channel_hot_key.h"
#include "features/family/marn_set_note_color.h"
#include "features/family/marn_stop_listen.h"
#include "support/payload_builder.h"

namespace vdtest {

namespace {

template <class T>
void DropNameListWindow(UiDriver& ui, T*& global) {
  if (!global) return;
  T* form = global;
  // Nulled before the form is unregistered and deleted, so code run by either step no longer finds
  // the window through its global.
  global = nullptr;
  ui.menus().UnregisterForm(form);
  delete form;
}

std::string NameListFileName(const char* format, int32_t id) {
  char name[32];
  std::snprintf(name, sizeof name, format, id);
  return name;
}

}  // namespace

NameListWorld::NameListWorld(bool prlFolder) : folder_(prlFolder ? "prlfile/" : "") {
  // The empty file is there only to have the folder exist.
  if (prlFolder) dir.WriteFile("prlfile/keep", "");
  social.world.stage.OwnId = kOwnId;
  for (const char* name : {"add005", "add010", "clr001", "clr002", "clr003", "crt005"})
    social.ui.canvas().AddPicture(name, 60, 40);
  vr_TextInputForm = &prompt;
  social.ui.menus().RegisterForm(&prompt);
  vr_GameSet = &gameSet;
  panel = new Tvr_CommandForm();
  vr_CommandForm = panel;
}

NameListWorld::~NameListWorld() {
  DropNameListWindow(social.ui, vr_StopListen);
  DropNameListWindow(social.ui, vr_ChannelHotKey);
  DropNameListWindow(social.ui, vr_SelectColor);
  DropNameListWindow(social.ui, vr_SetNoteColor);
  social.ui.menus().ProcessQueues();
  // The global is cleared first so that it never points at a deleted panel.
  vr_CommandForm = nullptr;
  delete panel;
  // A test can end with a form still modal, possibly the prompt; that is ended before the prompt
  // is unregistered and destroyed.
  if (social.ui.menus().FModalForm) social.ui.menus().SetModal(false, social.ui.menus().FModalForm);
  social.ui.menus().UnregisterForm(&prompt);
  vr_TextInputForm = nullptr;
  vr_GameSet = nullptr;
}

std::string NameListWorld::BlockFile() const {
  // The precision pads the id with zeros to ten digits: id 7 would give zr0000000007.stp.
  return folder_ + NameListFileName("zr%.10d.stp", kOwnId);
}
std::string NameListWorld::BlockTextFile() const {
  return folder_ + NameListFileName("zr%.10d.txt", kOwnId);
}
std::string NameListWorld::FriendFile() const {
  return folder_ + NameListFileName("zr%.11d.frd", kOwnId);
}
std::string NameListWorld::FriendTextFile() const {
  // Eleven digits, one more than in the block list's name, keep the two .txt files apart in the
  // same folder.
  return folder_ + NameListFileName("zr%.11d.txt", kOwnId);
}

// No count of names is written: "Bob" alone gives 4, 3 and its three letters, an empty list just
// the 4.
std::string RefusalListPayload(const std::vector<std::string>& names) {
  PayloadBuilder b;
  b.Byte(4);
  for (const std::string& name : names) b.Byte(static_cast<uint8_t>(name.size())).Raw(name);
  return b.Bytes();
}

std::string RefusalAnswerPayload(uint8_t operation, uint8_t result) {
  return PayloadBuilder().Byte(5).Byte(operation).Byte(result).Bytes();
}

}  // namespace vdtest
