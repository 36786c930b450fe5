/*
 * Puts the own man on a tile map under a camera and gives him Q-pets and a companion. The
 * constructor seeds the random source first, then makes the map, the man and the view, so equal
 * seeds start equal runs.
 */
#include "support/pet_world.h"

#include "platform/random.h"
#include "support/payload_builder.h"

namespace vdtest {

PetWorld::PetWorld(int32_t x, int32_t y, uint32_t seed, const std::vector<std::string>& rows) {
  vd::Rng().Seed(seed);
  UseTileRows(rows);
  own = &PlaceOwn(5, x, y);
  // The 40 x 40 tiles of 48 pixels; the view's origin at (0, 0) for a man
  // in the first screen.
  Camera().SetMapSize(1920, 1920);
  // The map size must be known before centring: 40 tiles of 48 pixels are 1920 each way.
  Camera().CenterViewOn(x, y);
}

// A slot outside the table throws through at() instead of writing elsewhere. The slot is not made
// current; OwnPet does that.
QPetEntry& PetWorld::GiveQPet(int32_t slot, int32_t kind, const std::string& name) {
  QPetEntry& p = role.FQPets.at(static_cast<size_t>(slot - 1));
  p.Kind = kind;
  p.Name = name;
  p.Taken = 1;
  return p;
}

Tqe_Pet& PetWorld::OwnPet(int32_t kind) {
  GiveQPet(1, kind);
  role.FCurQPet = 1;
  SetManQPet(*own, kind, "pet");
  return *own->FPet;
}

// The widths add up to 2 + 2 + 1 + 2 + 2 + 2 + 4 = 15 bytes.
std::string StallEntryBytes(uint16_t itemId, uint16_t value, uint8_t durability, uint16_t count, uint16_t price1,
                            uint16_t price2, int32_t price3) {
  return PayloadBuilder()
      .Word(itemId)
      .Word(value)
      .Byte(durability)
      .Word(count)
      .Word(price1)
      .Word(price2)
      .Int(price3)
      .Bytes();
}

std::string Pet183(uint8_t subCode, const std::string& body) {
  return std::string(1, static_cast<char>(subCode)) + body;
}

}  // namespace vdtest
