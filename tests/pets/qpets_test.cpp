// The own character's Q-pets: levels, skill levels, moods, states, the
// pet-bank capacity, the removal of a slot, the tables of the pet windows and
// the setters that mirror the current Q-pet into the companion.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "support/pet_world.h"
#include "world/own/qe_pet.h"
#include "world/own/role.h"
#include "world/people/man.h"

namespace {

// The input is 64 bits wide so that a row can hold an experience that does not fit 32 bits, such
// as 2^40 in the first table.
struct IntRow {
  int64_t in;
  int32_t out;
};

TEST(QPetTables, LevelFromExperience) {
  // The rows sit on both sides of a step: 149 is still level 1 and 150 is level 2, 599 is level 2
  // and 600 is level 3. The huge last value must end at 255 instead of wrapping.
  const std::vector<IntRow> rows = {{0, 0}, {1, 1}, {149, 1}, {150, 2}, {599, 2}, {600, 3}, {int64_t{1} << 40, 255}};
  for (const IntRow& r : rows) EXPECT_EQ(QPetLevelFromExp(r.in), r.out) << r.in;
}

// Levels 1 to 5 cost 1 point each, 6 to 10 cost 2, and so on up to 20 points each. So 7 points
// give 5 + 1 = 6 levels, 14 give 5 + 4 = 9 with one point left over, and 1,050 = 5 x (1 + ... +
// 20) buys all 100. Negative points buy nothing.
TEST(QPetTables, SkillLevelAndPointsBuyTheSameLevels) {
  // Every five levels cost i points each; past 1,050 the pet has them all.
  const std::vector<IntRow> rows = {{-3, 0},  {0, 0},   {4, 4},     {5, 5},      {7, 6},      {14, 9},
                                    {15, 10}, {30, 15}, {1049, 99}, {1050, 100}, {1051, 100}, {99999, 100}};
  vdtest::PetWorld w;
  // Two functions work out the same rule, so both run over the same rows; a change to one that
  // misses the other fails here.
  for (const IntRow& r : rows) {
    EXPECT_EQ(QPetSkillLevel(r.in), r.out) << r.in;
    EXPECT_EQ(PetSkillLevelOfPoints(w.role, r.in), r.out) << r.in;
  }
}

TEST(QPetTables, KindItemsTextsAndPictures) {
  vdtest::PetWorld w;
  w.GiveQPet(2, 52001);
  EXPECT_EQ(w.role.GetCurQPetKindItem(), 0) << "no current Q-pet";
  w.role.FCurQPet = 2;
  const std::vector<std::pair<int32_t, int32_t>> items = {
      {52001, 50057}, {52002, 50056}, {52007, 50056}, {52003, 50061}, {52004, 50054}, {52011, 50054}, {52005, 50055},
      {52013, 50055}, {52006, 50058}, {52012, 50051}, {52014, 50060}, {52015, 50052}, {52017, 50059}, {52018, 50053},
      {52019, 50053}, {52008, 0},     {52009, 0},     {52010, 0},     {52016, 0}};
  // FCurQPet counts slots from 1, so current slot 2 is FQPets[1]. Only its Kind changes from row
  // to row, and kinds without an item must give 0.
  for (const auto& [kind, item] : items) {
    w.role.FQPets[1].Kind = kind;
    EXPECT_EQ(w.role.GetCurQPetKindItem(), item) << kind;
  }
  // The text starts as "x" so that an item without a text can be seen to leave the caller's string
  // alone, not clear it.
  std::string text = "x";
  QPetItemText(50050, text);
  EXPECT_EQ(text, "x");
  QPetItemText(50057, text);
  EXPECT_EQ(text, GBK("打铁")) << "the life skill as the character's table names it";
  QPetItemText(50061, text);
  EXPECT_EQ(text, GBK("厨师"));
  EXPECT_EQ(QPetKindPicture(52001), 20504);
  EXPECT_EQ(QPetKindPicture(52008), 20511);
  EXPECT_EQ(QPetKindPicture(52019), 20518);
  // 52000 and 52020 lie just outside the kinds 52001 to 52019 and get -1, so a caller has to check
  // the result before using it as a picture id.
  EXPECT_EQ(QPetKindPicture(52000), -1);
  EXPECT_EQ(QPetKindPicture(52020), -1);
}

TEST(QPetSlots, MoodFromValueAndState) {
  struct Row {
    int32_t value;
    uint8_t mood;
  };
  // The bands are 0 to 24, 25 to 49, 50 to 75 and 76 to 100; each pair of rows holds both ends of
  // one band. 101 is above them all and must leave the mood as it was.
  const std::vector<Row> rows = {{0, 3}, {24, 3}, {25, 4}, {49, 4}, {50, 0}, {75, 0}, {76, 2}, {100, 2}, {101, 9}};
  vdtest::PetWorld w;
  for (const Row& r : rows) {
    // 9 is none of the moods the setter gives, so a row that still reads 9 proves that nothing was
    // written.
    w.role.FQPets[2].Mood = 9;
    w.role.SetQPetMoodFromValue(3, r.value);
    EXPECT_EQ(w.role.FQPets[2].Mood, r.mood) << r.value;
  }
  for (QPetEntry& p : w.role.FQPets) p.Mood = 9;
  w.role.SetQPetMoodFromValue(0, 50);
  w.role.SetQPetMoodFromValue(6, 50);
  for (const QPetEntry& p : w.role.FQPets) EXPECT_EQ(p.Mood, 9) << "slots 0 and 6 change nothing";
  w.role.SetQPetState(1, 1);
  EXPECT_EQ(w.role.FQPets[0].State, 1);
  w.role.SetQPetState(1, 2);
  EXPECT_EQ(w.role.FQPets[0].State, 1) << "only 0 and 1 are states";
  w.role.SetQPetState(1, 0);
  EXPECT_EQ(w.role.FQPets[0].State, 0);
}

TEST(QPetSlots, BagCapacityWithAndWithoutTheStoredItem) {
  vdtest::PetWorld w;
  EXPECT_EQ(w.role.GetCurQPetBagCapacity(), 0);
  QPetEntry& p = w.GiveQPet(1, 52001);
  w.role.FCurQPet = 1;
  p.Strength = 30;
  p.Stamina = 29;
  // 30 and 29 give 9 without the item; storing item 58205 adds 20, which makes the 29 below.
  EXPECT_EQ(w.role.GetCurQPetBagCapacity(), 9);
  // The item is put in a far cell of the store, not the first, so the lookup has to search beyond
  // the beginning.
  w.stage.FQPetStore[3][24].ItemId = 58205;
  EXPECT_EQ(w.role.GetCurQPetBagCapacity(), 29);
  EXPECT_TRUE(QPetHasItems(w.role));
}

TEST(QPetSlots, RemovingSlotTwoMovesTheLaterPetsDown) {
  vdtest::PetWorld w;
  for (int32_t s = 1; s <= 5; ++s) {
    QPetEntry& p = w.GiveQPet(s, 52000 + s, "p" + std::to_string(s));
    p.Money = 100 * s;
    p.GrowthPoints = static_cast<uint8_t>(s);
    p.Satiety = static_cast<uint8_t>(10 * s);
    // The first two skills get different values per slot (s and 10 x s), so the checks can tell a
    // skill that moved from one that stayed.
    p.Skills = {s, 10 * s, 0, 0, 0, 0, 70 * s};
  }
  // Slots 3 to 5 are copied down by one, but not every field goes along: kind, name, satiety and
  // the first skill move, while money, growth points and the second skill stay with the slot. Slot
  // 5 keeps its old kind and name and only stops being taken, which is why 52005 appears twice
  // below.
  w.role.RemoveQPet(2);
  const std::vector<int32_t> kinds = {52001, 52003, 52004, 52005, 52005};
  const std::vector<std::string> names = {"p1", "p3", "p4", "p5", "p5"};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(w.role.FQPets[i].Kind, kinds[i]) << i;
    EXPECT_EQ(w.role.FQPets[i].Name, names[i]) << i;
  }
  EXPECT_EQ(w.role.FQPets[1].Money, 200) << "slot 2 keeps its money";
  EXPECT_EQ(w.role.FQPets[1].GrowthPoints, 2);
  EXPECT_EQ(w.role.FQPets[1].Satiety, 30);
  EXPECT_EQ(w.role.FQPets[1].Skills[0], 3);
  EXPECT_EQ(w.role.FQPets[1].Skills[1], 20) << "skills 2..7 stay";
  EXPECT_EQ(w.role.FQPets[4].Taken, 0);
  EXPECT_EQ(CountQPets(w.role), 4);
  // Slot 0 is the current one; slot 5 only clears its flag.
  w.role.FCurQPet = 4;
  w.role.RemoveQPet(0);
  // Slot 4 still reads kind 52005 although it is free now. Code that looks for a pet must test
  // Taken, not Kind.
  EXPECT_EQ(w.role.FQPets[3].Taken, 0);
  EXPECT_EQ(w.role.FQPets[3].Kind, 52005);
}

TEST(QPetSetters, MirrorIntoTheCompanionAndCreateItForKindAndMoney) {
  vdtest::PetWorld w;
  w.role.SetCurQPetSatiety(40);
  EXPECT_EQ(w.own->FPet, nullptr) << "no current Q-pet: nothing happens";
  w.GiveQPet(1, 52003);
  w.role.FCurQPet = 1;
  // The setters write the role's slot and the companion together; when there is no companion yet,
  // this one has to create it first.
  w.role.SetCurQPetMoney(77);
  ASSERT_NE(w.own->FPet, nullptr) << "the money makes the companion";
  EXPECT_EQ(w.own->FPet->FKind, 52003);
  EXPECT_EQ(w.own->FPet->FMoney, 77);
  // The companion made by the money setter is freed so that the kind setter has to create its own;
  // otherwise the next check would pass on the old one.
  FreeManQPet(*w.own);
  w.role.SetCurQPetKind(52009);
  ASSERT_NE(w.own->FPet, nullptr) << "the kind makes the companion";
  EXPECT_EQ(w.own->FPet->FAppearance, 20507);
  // The reference is taken only after the last creation, because FreeManQPet ended the earlier
  // companion.
  Tqe_Pet& pet = *w.own->FPet;
  // Each of these characters takes two bytes in GBK, so the six make 12 bytes and the cut at ten
  // leaves five.
  w.role.SetCurQPetName(GBK("小黑狗小黑狗"));
  EXPECT_EQ(w.role.FQPets[0].Name, GBK("小黑狗小黑")) << "ten bytes, whole characters";
  EXPECT_EQ(pet.FName, w.role.FQPets[0].Name);
  w.role.SetCurQPetGrowth(45000);
  w.role.SetCurQPetFatigue(120);
  w.role.SetCurQPetHealth(60);
  w.role.SetCurQPetSkill7(333);
  // Skills are numbered from 1 to 7, with skill 7 in FSkills[6]. Number 8 has no place, and the
  // 333 written just before must survive it.
  w.role.SetCurQPetSkill(8, 1);
  EXPECT_EQ(pet.FGrowth, 45000);
  EXPECT_EQ(pet.FFatigue, 120);
  EXPECT_EQ(pet.FHealth, 60);
  EXPECT_EQ(pet.FSkills[6], 333);
  EXPECT_EQ(GetCurQPetGrowth(), 45000);
  EXPECT_EQ(GetCurQPetSkill7(), 333);
  EXPECT_EQ(GetCurQPetName(), w.role.FQPets[0].Name);
  // 6 is past the five slots; the getters must answer 0 and an empty string instead of reading
  // beyond the array.
  w.role.FCurQPet = 6;
  EXPECT_EQ(GetCurQPetKind(), 0);
  EXPECT_EQ(GetCurQPetName(), "");
}

TEST(QPetRules, CountsAndConditions) {
  vdtest::PetWorld w;
  EXPECT_FALSE(HasAnyQPet(w.role));
  // Slot 3 alone gets the other kind, so after the fifth pet the count for 52001 is 4 of 5.
  for (int32_t s = 1; s <= 4; ++s) w.GiveQPet(s, s == 3 ? 52002 : 52001);
  EXPECT_TRUE(HasAnyQPet(w.role));
  EXPECT_FALSE(QPetSlotsFull(w.role));
  w.GiveQPet(5, 52001);
  EXPECT_TRUE(QPetSlotsFull(w.role));
  EXPECT_EQ(CountQPets(w.role), 5);
  EXPECT_EQ(CountQPetsOfKind(w.role, 52001), 4);
  EXPECT_EQ(CurrentQPetKind(w.role), 0);
  w.role.FCurQPet = 3;
  EXPECT_EQ(CurrentQPetKind(w.role), 52002);
  QPetEntry& p = w.role.FQPets[2];
  p.State = 1;
  // A growth of 500 puts the kind 2 rows on the boundary: 500 passes in modes 1 and 3 but not in
  // mode 2, and 499 passes in mode 4.
  p.Growth = 500;
  struct Row {
    int32_t kind, mode;
    int64_t value;
    bool out;
  };
  const std::vector<Row> rows = {
      {9, 1, 1, true},   {9, 2, 1, true},    {9, 3, 1, true},    {9, 2, 0, false},
      {9, 4, 1, false},  {2, 1, 500, true},  {2, 2, 500, false}, {2, 3, 500, true},
      {2, 4, 499, true}, {2, 5, 500, false}, {12, 1, 0, false},  {0, 1, 0, false},
  };
  for (const Row& r : rows)
    EXPECT_EQ(QPetMeetsCondition(w.role, r.kind, r.mode, r.value), r.out) << r.kind << " " << r.mode << " " << r.value;
  // Without a current Q-pet even a threshold of 0 is not met.
  w.role.FCurQPet = 0;
  EXPECT_FALSE(QPetMeetsCondition(w.role, 2, 1, 0));
  w.role.FApprentices[0] = 7;
  // The count goes by ids other than 0, so -1 counts too, and index 99 is still within the range.
  w.role.FApprentices[99] = -1;
  EXPECT_EQ(CountApprentices(w.role), 2);
  // Each skill gets a different level, so leaving one out changes the sum; 66 is 1 + 2 + ... + 11.
  for (size_t i = 0; i < w.role.FWorkSkillsA.size(); ++i) w.role.FWorkSkillsA[i].Level = static_cast<uint8_t>(i + 1);
  EXPECT_EQ(LifeSkillTotal(w.role), 66);
}

}  // namespace
