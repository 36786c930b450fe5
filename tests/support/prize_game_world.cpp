/*
 * Prepares what the prize machines need in a test: prize items whose names follow from their ids,
 * 16 x 16 pictures under a fixed list of names, and a seeded random source. The constructor does
 * all of this, so a test only lays the cells and runs frames.
 */
#include "support/prize_game_world.h"

#include "features/events/sivo_laba_select2.h"
#include "platform/random.h"
#include "resources/sound_form.h"
#include "world/own/role.h"

namespace vdtest {

namespace {

std::vector<OwnMsgsWorld::NamedItem> PrizeItems() {
  std::vector<OwnMsgsWorld::NamedItem> items;
  for (uint16_t id : LabaPrizeGroupA) items.push_back({id, LabaPrizeName(id)});
  for (uint16_t id : LabaPrizeGroupB) items.push_back({id, LabaPrizeName(id)});
  for (uint16_t id : LabaPrizeGroupC) items.push_back({id, LabaPrizeName(id)});
  return items;
}

}  // namespace

std::string LabaPrizeName(uint16_t id) {
  return "P" + std::to_string(id);
}

PrizeGameWorld::PrizeGameWorld() : sounds(data, {"labarun", "E016", "N_N_N_NO"}) {
  // A fixed seed makes the random draws repeat from run to run.
  vd::Rng().Seed(7);
  UseItems(PrizeItems());
  for (const char* name : {"LabaForm", "LabaB4", "cls002", "trbox03", "trbox04", "HaPoke1", "ash005", "log011",
                           "log011s", "scr007", "scr008", "scr005"})
    ui.canvas().AddPicture(name, 16, 16);
}

void PrizeGameWorld::LayPrizes(const std::vector<uint16_t>& cells) {
  // Cleared first, so that cells beyond a short list are 0 and nothing remains from an earlier
  // call; surplus entries are dropped.
  role.FLabaPrizes.fill(0);
  for (size_t i = 0; i < cells.size() && i < role.FLabaPrizes.size(); ++i) role.FLabaPrizes[i] = cells[i];
}

int PrizeGameWorld::Playing(const std::string& name) {
  return SoundForm ? SoundForm->PlayingCopies(name) : 0;
}

}  // namespace vdtest
