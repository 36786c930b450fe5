/*
 * Sets up the surroundings the two assistant windows need and takes them down again. The
 * constructor fills the item table before it creates the windows, because they build their lists
 * at creation, and the destructor clears the window globals before it frees the windows. In
 * between, the other methods change the bag, the learned arts, the game window's place and the
 * settings file.
 */
#include "support/assistant_world.h"

#include <algorithm>
#include <utility>

#include "platform/code_page.h"
#include "platform/desktop_form.h"
#include "tools/assistant/assistant_items.h"
#include "tools/assistant/plug_in_data.h"

namespace vdtest {

namespace {

// Every item id of the assistant's rows, its synthesis products and its
// materials, named "item<id>", bag kind 3.
void NameAssistantItems() {
  ItemTable.Reset(kItemTableSlots);
  ItemIdMap.fill(0);
  // Slots start at 1 because a 0 in ItemIdMap means that the id has no slot yet.
  uint16_t slot = 1;
  const auto name = [&slot](uint16_t id) {
    // An id can turn up in several of the three lists. The first one named gets slot 1, and a
    // repeat returns here without using up another slot.
    if (ItemIdMap[id] != 0) return;
    ItemTable[slot].Name.assign("item" + std::to_string(id));
    ItemTable[slot].ItemId = id;
    ItemTable[slot].Kind = 3;
    ItemIdMap[id] = slot++;
  };
  for (int row = 0; row < TForm3::kItemRows; ++row)
    for (uint16_t id : AssistantRowItems(row)) name(id);
  for (uint16_t id : PlugInSynthesisProducts()) name(id);
  for (const PlugInMaterial& m : PlugInMaterialNames()) name(m.ItemId);
}

}  // namespace

AssistantWorld::AssistantWorld() : savedEnabled_(PlugInEnabled) {
  // The table is moved out rather than copied, so NameAssistantItems has to Reset it to full size
  // before it writes any slot.
  savedItems_ = std::move(ItemTable);
  NameAssistantItems();
  world.role.SetMyId(kCharacterId);
  vr_KFManager = &kf;
  PlugInEnabled = 0;
  batch = std::make_unique<TForm4>();
  assistant = std::make_unique<TForm3>();
  Form4 = batch.get();
  Form3 = assistant.get();
}

AssistantWorld::~AssistantWorld() {
  platform::SetGameWindowQuery(nullptr);
  Form3 = nullptr;
  Form4 = nullptr;
  assistant.reset();
  batch.reset();
  vr_KFManager = nullptr;
  PlugInEnabled = savedEnabled_;
  ItemTable = std::move(savedItems_);
  ItemIdMap.fill(0);
}

void AssistantWorld::PlaceGameWindow(int left, int top, int width, int height) {
  // The numbers are captured by value, so the query stays valid after this call returns, until the
  // destructor takes it out.
  platform::SetGameWindowQuery([=](int& l, int& t, int& w, int& h) {
    l = left;
    t = top;
    w = width;
    h = height;
    return true;
  });
}

void AssistantWorld::PutInBag(uint16_t itemId, int count) {
  for (int i = 0; i < count; ++i) world.role.AddBagItem(itemId, 0, 0, 0);
}

void AssistantWorld::LearnSkills(const std::vector<uint16_t>& ids) {
  // Entries past the end of ids are set to 0, so a shorter list in a second call leaves nothing of
  // the first behind.
  for (size_t i = 0; i < world.role.FSkills.size(); ++i) world.role.FSkills[i].SkillId = i < ids.size() ? ids[i] : 0;
  kf.FSkillNames.clear();
  for (uint16_t id : ids) {
    TKFNameRecord art;
    art.SkillId = id;
    art.Name.assign("art" + std::to_string(id));
    kf.FSkillNames.push_back(art);
  }
}

std::vector<std::string> AssistantWorld::Notices() const {
  std::vector<std::string> out;
  for (const auto& n : world.noteForm.FNotices) out.push_back(n.Text);
  return out;
}

std::string AssistantWorld::SettingsFile(int32_t characterId) const {
  const std::string name = "mainpic/PlugIn_" + std::to_string(characterId) + ".ini";
  return dir.Exists(name) ? dir.ReadFile(name) : std::string();
}

void AssistantWorld::WriteSettingsFile(const std::string& text, int32_t characterId) const {
  dir.WriteFile("mainpic/PlugIn_" + std::to_string(characterId) + ".ini", text);
}

}  // namespace vdtest
