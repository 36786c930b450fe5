#pragma once
// The assistant and the batch card window among what they reach, for
// headless tests: a temporary data root (the settings files), the request
// world (own character, request builder, message log), a small item table
// with the assistant's potion names, the martial-art names, and both
// windows in their globals. PlugInEnabled, the item table and the globals
// are restored at the end.
//
//   vdtest::AssistantWorld w;
//   w.Enable();
//   w.assistant.ToggleShow(true);
//   w.PutInBag(31011, 2);
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/item_table.h"
#include "data/kf_manager.h"
#include "platform/headless_host.h"
#include "support/request_world.h"
#include "support/temp_dir.h"
#include "tools/form3.h"
#include "tools/form4.h"

namespace vdtest {

class AssistantWorld {
 public:
  // The own character's id (the settings file PlugIn_4711.ini).
  static constexpr int32_t kCharacterId = 4711;

  AssistantWorld();
  ~AssistantWorld();
  AssistantWorld(const AssistantWorld&) = delete;
  AssistantWorld& operator=(const AssistantWorld&) = delete;

  // The server grants (or withdraws) the assistant.
  void Enable(int32_t value = 1) { PlugInEnabled = value; }
  // The game window's place on the desktop (none by default: no docking).
  void PlaceGameWindow(int left, int top, int width, int height);
  // Count entries of the item in the own character's bag.
  void PutInBag(uint16_t itemId, int count);
  // The own character's learned martial arts, in entry order (ids named in
  // the martial-art table as "art<id>").
  void LearnSkills(const std::vector<uint16_t>& ids);
  // The notices the message log's ticker got, in order.
  std::vector<std::string> Notices() const;
  // The settings file of a character, as ini text ("" when missing).
  std::string SettingsFile(int32_t characterId = kCharacterId) const;
  void WriteSettingsFile(const std::string& text, int32_t characterId = kCharacterId) const;

  platform::ScopedHeadlessHost host;
  TempDir dir;
  RequestWorld world;
  TVQ_KFManager kf;
  // Made after the item table: the lists are filled at creation.
  std::unique_ptr<TForm4> batch;
  std::unique_ptr<TForm3> assistant;

 private:
  TZeroedTable<Item3Record> savedItems_;
  int32_t savedEnabled_;
};

}  // namespace vdtest
