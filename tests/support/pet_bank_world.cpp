/*
 * Sets up a world in which the pet bank, the errand window and the companion can be driven by
 * clicks. The goods' records go to the base world first, then the player table and message box are
 * installed in their globals and the own man is placed. GivePet fills both the Q-pet slot and the
 * companion, and OpenErrand reads that companion, so GivePet comes first. The windows opened here
 * live in globals until the destructor frees them.
 */
#include "support/pet_bank_world.h"

#include "windows/social/sivo_input_edit_form.h"
#include "windows/social/tolv_pet_skill_form.h"
#include "windows/social/tolv_sel_skill_form.h"
#include "world/own/qe_pet.h"
#include "world/people/man.h"

namespace vdtest {

namespace {
constexpr uint8_t kPetBankThirdBag = 20;

// Unregisters before deleting, so that the window manager is not left with a pointer to a freed
// form. The global is passed by reference and nulled, so a later world finds it empty; a window
// that was not opened is skipped.
template <class TWindow>
void DropPetBankWindow(UiDriver& Ui, TWindow*& Window) {
  if (!Window) return;
  Ui.menus().UnregisterForm(Window);
  delete Window;
  Window = nullptr;
}
}  // namespace

Item3Record MakePricedItem(uint16_t Id, int32_t Price, uint8_t ItemClass, uint8_t Weight) {
  Item3Record r = MakeRuleItem(Id, kPetBankThirdBag, 0, ItemClass, Weight);
  r.Price = Price;
  r.FullDurability = 7;
  return r;
}

std::vector<Item3Record> PetBankItems() {
  return {MakePricedItem(kErrandBread, 100, 1, 2), MakePricedItem(kErrandTea, 15, 2, 1),
          MakePricedItem(kErrandRice, 25, 1, 1),   MakePricedItem(kErrandFree, 0, 1, 0),
          MakePricedItem(kErrandClass3, 30, 3, 1), MakePricedItem(kBankCloth, 10, 1, 3),
          MakePricedItem(kBankLamp, 40, 2, 5),     MakePricedItem(kBankBound, 10, 4, 1),
          MakePricedItem(kBankClass10, 10, 10, 1), MakePricedItem(kBankHeavy, 10, 1, 50),
          MakePricedItem(kPetBackpack, 10, 1, 0),  MakePricedItem(48012, 10, 1, 1),
          MakePricedItem(28019, 10, 1, 1),         MakePricedItem(45020, 10, 1, 1),
          MakePricedItem(33553, 10, 1, 1),         MakePricedItem(57500, 10, 1, 1),
          MakePricedItem(40943, 10, 1, 1)};
}

namespace {
// Appends to a copy of the fixture goods. It is a free function because the base constructor needs
// the whole list before any member of PetBankWorld exists.
std::vector<Item3Record> WithExtra(const std::vector<Item3Record>& Extra) {
  std::vector<Item3Record> v = PetBankItems();
  v.insert(v.end(), Extra.begin(), Extra.end());
  return v;
}
}  // namespace

PetBankWorld::PetBankWorld(const std::vector<Item3Record>& Extra) : ItemRulesWorld(WithExtra(Extra)) {
  vr_PlayerManager = &players;
  vr_MessageForm = &messageBox;
  PlaceOwnMan(300, 200, 1000);
  // Room to carry what the tests take back.
  role.FStrength = 100;
  role.FConstitution = 100;
}

// Windows go first, while ui and the globals they were opened with still stand; the members
// themselves are destroyed after this body.
PetBankWorld::~PetBankWorld() {
  DropPetBankWindow(ui, vr_PetMoneyInputForm);
  DropPetBankWindow(ui, vr_PetBankForm);
  DropPetBankWindow(ui, vr_PetLifeSkillForm);
  DropPetBankWindow(ui, vr_PetSkillForm);
  DropPetBankWindow(ui, vr_SelSkillForm);
  vr_MessageForm = nullptr;
  vr_PlayerManager = nullptr;
}

// Strength and stamina are written twice because the slot record and the companion are separate
// objects. FCurQPet counts from 1, so the value 1 means FQPets[0].
QPetEntry& PetBankWorld::GivePet(int32_t Kind, const std::string& Name, uint8_t Strength, uint8_t Stamina) {
  QPetEntry& p = role.FQPets[0];
  p.Kind = Kind;
  p.Name = Name;
  p.Taken = 1;
  p.Strength = Strength;
  p.Stamina = Stamina;
  p.Health = 80;
  role.FCurQPet = 1;
  Tvr_Man& own = *men.MyRole;
  SetManQPet(own, Kind, Name);
  own.FPet->FStrength = Strength;
  own.FPet->FStamina = Stamina;
  return p;
}

// The role's skill index is one higher than the life skill number: skill 1 is passed as 2, skill 6
// as 7.
void PetBankWorld::Learn(int32_t Skill, int32_t Counter) {
  role.SetCurQPetSkill(Skill + 1, Counter);
}

void PetBankWorld::Stored(int32_t Column, int32_t Row, uint16_t ItemId, uint16_t Value, uint8_t Byte) {
  Rqe_ItemType& e = stage.FQPetStore[static_cast<size_t>(Column)][static_cast<size_t>(Row)];
  e.ItemId = ItemId;
  e.Value = Value;
  e.Byte = Byte;
}

void PetBankWorld::Carried(int32_t Column, int32_t Row, uint16_t ItemId, uint16_t Value, uint8_t Byte) {
  Rqe_ItemType& e = stage.FQPetCarried[static_cast<size_t>(Column)][static_cast<size_t>(Row)];
  e.ItemId = ItemId;
  e.Value = Value;
  e.Byte = Byte;
}

// The table answers with a slot, not a player, so the entry is looked up before it can be named.
Tvr_Player& PetBankWorld::AddPlayer(int32_t Id, const std::string& Name) {
  const int32_t slot = players.AddPlayer(Id);
  Tvr_Player& p = *players.PlayerAt(slot);
  p.SetName(Name);
  return p;
}

// Intended for one call per world, since the global holds one bank and the destructor frees the
// one it finds there.
Tsivo_PetBankForm& PetBankWorld::OpenBank() {
  vr_PetBankForm = new Tsivo_PetBankForm();
  ui.menus().RegisterForm(vr_PetBankForm);
  ui.menus().SetFormVisible(vr_PetBankForm, true);
  ui.Frame();
  return *vr_PetBankForm;
}

// The activity is marked before the window is made, so it is already set when the constructor
// runs. Skill counts from 1 (skill 1 is entry 0), and the own man must have his companion.
Tsivo_PetLifeSkillForm& PetBankWorld::OpenErrand(int32_t Skill) {
  men.MyRole->FPet->FActivity[static_cast<size_t>(Skill - 1)] = 1;
  vr_PetLifeSkillForm = new Tsivo_PetLifeSkillForm();
  ui.menus().RegisterForm(vr_PetLifeSkillForm);
  ui.menus().SetFormVisible(vr_PetLifeSkillForm, true);
  ui.Frame();
  return *vr_PetLifeSkillForm;
}

// Integer halves round toward zero: edges 100 and 131 give 115.
TPoint PetBankWorld::Centre(const Tvr_GrBasic& Control) {
  const TRect r = Control.ScreenRect();
  return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

void PetBankWorld::DropCell(const Tvr_GrBasic& Cell) {
  const TPoint p = Centre(Cell);
  ui.Click(p.X, p.Y);
  ui.Frame();
}

// Copies the texts before clearing the list, so each call returns just what was raised since the
// previous one.
std::vector<std::pair<std::string, int32_t>> PetBankWorld::ColouredNotices() {
  std::vector<std::pair<std::string, int32_t>> out;
  for (const auto& n : noteForm.FNotices) out.emplace_back(n.Text, n.ColourIndex);
  noteForm.FNotices.clear();
  return out;
}

}  // namespace vdtest
