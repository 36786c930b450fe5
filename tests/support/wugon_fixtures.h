#pragma once
// Fixtures of the self-made martial arts: the martial-art tables and the
// picture archives of the builder, the light choice and the light preview,
// an own character who meets the set requirements with a few arts, and the
// message-182 payloads of the creation.
//
//   vdtest::WugonWorld w;          // the service world with a window manager and the data
//   w.Send(182, vdtest::Wugon182::Open(0));
#include <cstdint>
#include <string>
#include <vector>

#include "data/item_table.h"
#include "support/service_world.h"
#include "support/temp_dir.h"
#include "ui/menu_handler.h"

class Tvr_Role;

namespace vdtest {

// Arts of the fixture tables: id, weapon kind (the attribute record's first
// category is kind + 1), the own level, and why the builder refuses it (0:
// eligible).
struct WugonArt {
  uint16_t Id;
  uint8_t Kind;
  uint16_t Level;
  const char* Name;  // UTF-8
};
inline constexpr uint16_t kSwordArt = 1201;     // sword, level 90
inline constexpr uint16_t kLowSwordArt = 1202;  // sword, level 59
inline constexpr uint16_t kTaughtArt = 1203;    // sword, teaching class 1
inline constexpr uint16_t kStrongArt = 1204;    // sword, power 60 at level 100
inline constexpr uint16_t kListedOut = 3858;    // sword, one of the fixed exceptions
inline constexpr uint16_t kPalmArt = 1301;      // palm, level 70
inline constexpr uint16_t kBladeArt = 1101;     // blade, level 80
const std::vector<WugonArt>& WugonArts();

// The colour of light effect n's icon frame f (1..6) and of its strip cell c.
uint16_t WugonIconColour(int32_t Effect, int32_t Frame);
uint16_t WugonStripColour(int32_t Effect, int32_t Cell);
inline constexpr uint16_t kWugonBackColour = 0x0841;

// Writes into the data folder Root: dat\KFName.dat and dat\KFAtr.dat with the arts
// above; pic\MarnGame4.mrg ("cwugon", "cwtitle", icons "L01".."L64", strips of
// six 80x80 frames); pic\SceneBG.mrg ("g10002", a 1200x600 JPEG);
// pic\KongFu6.mrg (strips "1001".."1080" of 350-pixel cells, only those
// Strips6 names) and pic\KongFu7.mrg (the rest of StripsAll); FightPic\FightPic.mrg ("chip2").
void WriteWugonData(const std::string& Root, const std::vector<int32_t>& Strips6 = {1, 2, 3, 4},
                    const std::vector<int32_t>& Strips7 = {81, 82});

// The own character meets every set requirement, knows the arts above,
// has arts set for the sword, palm and blade kinds and basic skills at 100.
void GiveWugonCharacter(Tvr_Role& Role);

// The service world with a window manager over a data folder holding the
// fixtures; the item table is sized for weapons and restored afterwards.
class WugonWorld : public ServiceWorld {
 public:
  WugonWorld();
  ~WugonWorld();
  // A weapon item of class 1..5 (0: none) worn in the weapon slot.
  void Wield(uint16_t ItemId, uint8_t Class);
  // The window manager's queues, as the frame's end runs them.
  void Queues() { menus.ProcessQueues(); }

  TempDir dir;
  Tvr_MenuHandler menus;

 private:
  TZeroedTable<Item3Record> savedItems_;
  std::array<uint16_t, 65536> savedIdMap_{};
};

// Message 182 payloads of the creation (the sub-code first).
namespace Wugon182 {
std::string Result(uint8_t Sub, uint8_t Value);  // subs 4, 10, 11, 12, 13, 14, 18
std::string Invite(int32_t Inviter, uint8_t Kind);
std::string Answer(int32_t Partner, uint8_t Answer);
std::string Challenge(uint8_t Stage, uint8_t Result, int32_t Inviter, int32_t Partner);
std::string Reference(uint16_t ArtId, const std::string& Name);
std::string Preview(int32_t Creator, int32_t Partner, const std::array<uint8_t, 4>& Lights, uint8_t Sound);
std::string Learned(uint16_t ArtId, uint16_t Level);
}  // namespace Wugon182

}  // namespace vdtest
