/*
 * Feeds message 183 through the stage's dispatcher and collects what it leaves behind. The
 * constructor adds weighted goods to the trade world's records and swaps in its own battlefield
 * manager; the destructor frees the windows and puts the old manager back. Notices are drained
 * from the ticker, while message boxes are read past a remembered position.
 */
#include "support/pet_message_world.h"

#include <exception>

#include "support/payload_builder.h"
#include "windows/social/b_devil_form.h"
#include "windows/social/qe_mercenary_form.h"
#include "world/people/man_manager.h"

namespace vdtest {

namespace {

// The kind code of goods kept in the third bag.
constexpr uint8_t kPetMessageBagKind = 20;

std::vector<Item3Record> PetMessageItems() {
  std::vector<Item3Record> v = PetTradeItems();
  v.push_back(MakeKindItem(kLightGood, kPetMessageBagKind, 3));
  v.push_back(MakeKindItem(kHeavyGood, kPetMessageBagKind, 7));
  v.push_back(MakeKindItem(kCarriedBackpack, kPetMessageBagKind, 1));
  return v;
}

// Works without a window manager as well: unregistering is skipped when MenuHandler is null, but
// the window is still freed.
template <class TWindow>
void DropPetMessageWindow(TWindow*& Window) {
  if (!Window) return;
  if (MenuHandler) MenuHandler->UnregisterForm(Window);
  delete Window;
  Window = nullptr;
}

}  // namespace

PetMessageWorld::PetMessageWorld() : weighted(PetMessageItems()) {
  oldQm_ = QM;
  QM = &qm;
}

// Both queues are emptied before any window is freed, so that no pending show or hide can refer to
// a deleted form.
PetMessageWorld::~PetMessageWorld() {
  ui.menus().FHideQueue.clear();
  ui.menus().FShowQueue.clear();
  ui.menus().ProcessQueues();
  DropPetMessageWindow(vr_DevilForm);
  // This window is owned by a smart pointer, so it is unregistered through the raw pointer and
  // then released with reset, not delete.
  if (Tqe_MercenaryForm::Instance()) {
    if (MenuHandler) MenuHandler->UnregisterForm(Tqe_MercenaryForm::Instance().get());
    Tqe_MercenaryForm::Instance().reset();
  }
  QM = oldQm_;
}

// The sub-code travels as the first byte, before the body. Exceptions derived from std::exception
// become false, so a test can check that a damaged body is rejected.
bool PetMessageWorld::Send(uint8_t subCode, const std::string& body) {
  try {
    stage.DispatchMessage(183, std::string(1, static_cast<char>(subCode)) + body);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

Tvr_Man& PetMessageWorld::AddMan(int32_t id) {
  return *men.ManAt(men.AddMan(id));
}

Tvr_Player& PetMessageWorld::AddPlayer(int32_t id, const std::string& name) {
  Tvr_Player& p = *players.PlayerAt(players.AddPlayer(id));
  p.SetName(name);
  return p;
}

std::vector<std::pair<std::string, int32_t>> PetMessageWorld::TakeNotices() {
  std::vector<std::pair<std::string, int32_t>> out;
  for (const auto& n : noteForm.FNotices) out.emplace_back(n.Text, n.ColourIndex);
  noteForm.FNotices.clear();
  return out;
}

std::vector<std::string> PetMessageWorld::TakeMessages() {
  const std::vector<std::string>& shown = MessageBoxes();
  // The log of boxes is left untouched; only the position moves. With 2 seen and 3 shown, the
  // third is returned and the position becomes 3.
  std::vector<std::string> out(shown.begin() + static_cast<std::ptrdiff_t>(messagesSeen_), shown.end());
  messagesSeen_ = shown.size();
  return out;
}

std::string PetItemBytes(uint16_t itemId, uint16_t value, uint8_t durability) {
  return PayloadBuilder().Word(itemId).Word(value).Byte(durability);
}

// Field order is the record's layout and must not change. The fixed part is 50 bytes, 28 of them
// the seven skills, so the default name "pet" gives 53.
std::string QPetRecordBytes(const QPetRecordFields& q) {
  PayloadBuilder b;
  b.Byte(0).Word(q.kind).LText(q.name).Byte(q.tameness).Int(q.growth);
  b.Byte(q.satiety).Byte(q.fatigue).Byte(q.learning).Byte(q.strength).Byte(q.stamina).Byte(q.speed);
  b.Byte(q.condition).Byte(q.state).Byte(q.growthPoints).Int(q.stamp);
  for (int32_t s : q.skills) b.Int(s);
  return b;
}

}  // namespace vdtest
