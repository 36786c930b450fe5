// The battle resources: the shared random table, the battle sprites made at
// every surface set-up (and the creature sprites of the sea battles on
// demand), and the extra 8-bit pictures some battles load when they need
// them.
#include <exception>
#include <memory>
#include <string>

#include "base/file_log.h"
#include "battle/client/my_image.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "platform/host.h"
#include "platform/read_only_file.h"
#include "resources/mem8bit.h"
#include "resources/mrg_file.h"

namespace qm_resources_detail {

// Bytes in one record of the file, which fills one row of the table.
constexpr int64_t kRandomRecord = 256;

// Loads entry Name of Archive into Slot when the entry exists and the slot
// is still empty: a colour-keyed picture read from the entry's start.
void LoadKeyedPicture(Tvr_MrgFile& Archive, const std::string& Name, std::unique_ptr<Tvr_Mem8bit>& Slot) {
  // A slot that is already filled is left alone, so repeated calls cost no second read and do not
  // replace a picture in use.
  const int32_t index = Archive.IndexOf(Name);
  if (index < 0 || Slot) return;
  auto pic = std::make_unique<Tvr_Mem8bit>();
  Archive.Seek(index, 0);
  pic->LoadFromMrg(Archive, index);
  pic->SetKeyEnabled(1);
  // The slot is filled only after the whole picture was read. If the read throws, it stays empty
  // and a later call can try again.
  Slot = std::move(pic);
}

}  // namespace qm_resources_detail

// Fills the table row by row from the file. A file that cannot be opened is passed over silently
// and leaves the table as it is; only a failure after opening is logged and shown to the player.
void TQM::LoadRandomTable() {
  using qm_resources_detail::kRandomRecord;
  platform::ReadOnlyFile file;
  if (!file.Open(FDataRoot + "FightDat\\RandomTab.Dat")) return;
  const int64_t size = file.Size();
  // At most 256 records are taken, and a last piece shorter than a record is ignored: 1000 bytes
  // give 3 rows. A negative size becomes -1 and counts as a failure.
  const int64_t records = size < 0 ? -1 : std::min<int64_t>(size / kRandomRecord, 256);
  bool failed = records < 0;
  for (int64_t r = 0; r < records && !failed; ++r) {
    auto& row = BattleRandomTable[static_cast<size_t>(r)];
    // A short read ends the loop. Rows read before it keep their new contents, so the table may be
    // partly filled after an error.
    failed = file.ReadAt(r * kRandomRecord, row.data(), kRandomRecord) != kRandomRecord;
  }
  if (failed) {
    WriteErrorLog("battle random table: FightDat\\RandomTab.Dat could not be read");
    platform::GetHost().MessageBox("RandomTab.Dat Error", "Vardelin", platform::MsgButtons::Ok);
  }
}

// Opens the archives into fields, makes the pictures by name, and closes the archives again. The
// pictures receive this object, so the fields have to be filled before the first one is made. A
// repeated call replaces the earlier pictures.
void TQM::LoadBattlePictures() {
  auto open = [this](std::unique_ptr<Tvr_MrgFile>& Field, const char* Path) {
    Field = Tvr_MrgFile::OpenOrEmpty(FDataRoot + Path);
  };
  open(FFightPicArc, "FightPic\\FightPic.mrg");
  open(FFightP2Arc, "FightPic\\FightP2.mrg");
  open(FChip2gArc, "FightPic\\Chip2g.mrg");
  open(FFight3tArc, "FightPic\\Fight3t.mrg");
  open(FFightP3Arc, "FightPic\\FightP3.mrg");
  open(FFightMArc, "FightPic\\FightM.mrg");
  open(FTenthArc, "Pic\\Tenth.mrg");
  open(FFightNArc, "Pic\\FightN.mrg");
  open(FTwelveArc, "Pic\\Twelve.mrg");
  open(FFightOArc, "Pic\\FightO.mrg");
  auto make = [this](const std::string& Name) { return std::make_unique<TMyImage>(*this, Name, 1); };
  FPicChip2 = make("Chip2");
  FPicTable2 = make("Table2");
  FPicBone = make("bone");
  FPicObj0 = make("Obj0");
  FPic092 = make("092");
  FPicTalkWin2 = make("TalkWin2");
  FPicT010 = make("T010");
  FPicArrow1 = make("arrow1");
  FPicABone = make("aBone");
  FPicB10200 = make("B10200");
  FPicB11200 = make("B11200");
  FPic048 = make("048");
  FPic110 = make("110");
  FPicTable4 = make("Table4");
  FPic217 = make("217");
  FPicChip2g = make("Chip2g");
  FPicTable5a = make("Table5a");
  FPicTable6a = make("Table6a");
  FPicTiger = make("Tiger");
  FPicBk916 = make("Bk916");
  FPicBeast1 = make("Beast1");
  FPicBar1 = make("Bar1");
  FPicBreak3 = make("Break3");
  FPicTable7 = make("Table7");
  FPic003 = make("003");
  FPicTable8 = make("Table8");
  FPicTable9 = make("Table9");
  FPicLifeBtn1 = make("LifeBtn1");
  FPicLife05 = make("Life05");
  FPicLife06 = make("Life06");
  FPicLife07 = make("Life07");
  FPicTable10 = make("Table10");
  FPicKBut28 = make("KBut28");
  FPicCwugon29 = make("cwugon29");
  FPicStatus9 = make("Status9");
  FPicT00920 = make("t00920");
  FPicT00921 = make("t00921");
  FPicT00922 = make("t00922");
  FPicT00923 = make("t00923");
  for (size_t n = 0; n < FPicNBArt.size(); ++n) FPicNBArt[n] = make("nBArt" + std::to_string(n + 1));
  // "Twelve1", "Twelve2"; "Twelve21".."Twelve25" at 12..16; "Table30s";
  // "Twelve13".."Twelve20" at 3..10; "Twelve12" at 11.
  FPicTwelve[0] = make("Twelve1");
  FPicTwelve[1] = make("Twelve2");
  // The positions given above count from 1, the array from 0. So n = 12 puts "Twelve21" into
  // element 11, and the second loop starts with "Twelve13" in element 2.
  for (int32_t n = 12; n <= 16; ++n) FPicTwelve[static_cast<size_t>(n - 1)] = make("Twelve" + std::to_string(n + 9));
  FPicTable30s = make("Table30s");
  for (int32_t n = 3; n <= 10; ++n) FPicTwelve[static_cast<size_t>(n - 1)] = make("Twelve" + std::to_string(n + 10));
  FPicTwelve[10] = make("Twelve12");
  FPicM9_004 = make("m9_004");
  // This has to stay behind the last picture. An archive added to the openings at the top also
  // belongs in this list, or it would remain open.
  for (auto* field : {&FFightPicArc, &FFightP2Arc, &FChip2gArc, &FFight3tArc, &FFightP3Arc, &FFightMArc, &FTenthArc,
                      &FFightNArc, &FTwelveArc, &FFightOArc})
    field->reset();
}

// Makes only the creature pictures that do not exist yet, so it can be called for each sea battle.
// The archive is opened when needed, since LoadBattlePictures has closed it, and is closed at the
// end in either case.
void TQM::LoadCreaturePictures() {
  if (!FFightMArc) FFightMArc = Tvr_MrgFile::OpenOrEmpty(FDataRoot + "FightPic\\FightM.mrg");
  // Holds the address of the field and not the picture, because the new picture must end up in the
  // field itself.
  struct TCreature {
    std::unique_ptr<TMyImage>* Field;
    const char* Name;
  };
  const TCreature creatures[] = {{&FPicDinosaur, "Dinosaur"}, {&FPicTaco, "Taco"},   {&FPicTaco1, "Taco1"},
                                 {&FPicTaco2, "Taco2"},       {&FPicTaco3, "Taco3"}, {&FPicLizard, "Lizard"},
                                 {&FPicWood, "Wood"},         {&FPicSmoke, "Smoke"}, {&FPicFire, "Fire"}};
  for (const TCreature& c : creatures)
    if (!*c.Field) *c.Field = std::make_unique<TMyImage>(*this, c.Name, 1);
  FFightMArc.reset();
}

// The creature pictures go too, and LoadBattlePictures does not bring them back; that takes
// another LoadCreaturePictures. The extra 8-bit pictures of the three methods below are not
// released here, so their filled slots stay as they are.
void TQM::FreeBattlePictures() {
  for (auto* field :
       {&FPicChip2,    &FPicTable2,   &FPicBone,    &FPicObj0,    &FPic092,      &FPicTalkWin2, &FPicT010,
        &FPicArrow1,   &FPicABone,    &FPicB10200,  &FPicB11200,  &FPic048,      &FPic110,      &FPicTable4,
        &FPic217,      &FPicChip2g,   &FPicTable5a, &FPicTable6a, &FPicTiger,    &FPicBk916,    &FPicBeast1,
        &FPicBar1,     &FPicBreak3,   &FPicTable7,  &FPic003,     &FPicDinosaur, &FPicTaco,     &FPicTaco1,
        &FPicTaco2,    &FPicTaco3,    &FPicLizard,  &FPicWood,    &FPicSmoke,    &FPicFire,     &FPicTable8,
        &FPicTable9,   &FPicLifeBtn1, &FPicLife05,  &FPicLife06,  &FPicLife07,   &FPicTable10,  &FPicKBut28,
        &FPicCwugon29, &FPicTable30s, &FPicStatus9, &FPicT00920,  &FPicT00921,   &FPicT00922,   &FPicT00923,
        &FPicM9_004})
    field->reset();
  for (auto& pic : FPicNBArt) pic.reset();
  for (auto& pic : FPicTwelve) pic.reset();
}

void TQM::LoadTwelve9Picture() {
  try {
    std::unique_ptr<Tvr_MrgFile> archive = Tvr_MrgFile::OpenOrEmpty(FDataRoot + "pic\\twelve2.mrg");
    // The slot is tested here as well as in the helper so that the animation restarts at frame 1
    // only when the picture is newly loaded. A second call leaves a running animation alone.
    if (archive->IndexOf("twelve_9") < 0 || FPicTwelve9) return;
    qm_resources_detail::LoadKeyedPicture(*archive, "twelve_9", FPicTwelve9);
    FTwelve9Frame = 1;
  } catch (const std::exception&) {
    WriteCaughtErrorLog("battle picture twelve_9");
  }
}

void TQM::LoadSnakePictures() {
  // Set before anything is read, so the snake counts as running even if the pictures cannot be
  // loaded.
  if (QMFight) QMFight->SnakeRunning = 1;
  try {
    std::unique_ptr<Tvr_MrgFile> archive = Tvr_MrgFile::OpenOrEmpty(FDataRoot + "pic\\twelve2.mrg");
    for (size_t n = 0; n < FPicSnake.size(); ++n) {
      // A missing entry leaves an empty picture.
      FPicSnake[n] = std::make_unique<Tvr_Mem8bit>();
      const std::string name = "Snake" + std::to_string(n + 1);
      const int32_t index = archive->IndexOf(name);
      if (index < 0) continue;
      archive->Seek(index, 0);
      FPicSnake[n]->LoadFromMrg(*archive, index);
      FPicSnake[n]->SetKeyEnabled(1);
    }
  } catch (const std::exception&) {
    WriteCaughtErrorLog("battle pictures Snake1..Snake4");
  }
  // Outside the try block, so the animation starts from the beginning after a failed load too.
  FSnakeFrame = 0;
  FSnakeStep = 0;
}

void TQM::LoadTwelvePictures() {
  using qm_resources_detail::LoadKeyedPicture;
  // The fight must already be set up with its kind and map when this is called; without one
  // nothing is loaded. These pictures serve arena battles and two particular maps.
  const bool wanted = QMFight && (QMFight->BattleKind == 19 || QMFight->MapId == 1736603 || QMFight->MapId == 1739900);
  if (!wanted) return;
  try {
    std::unique_ptr<Tvr_MrgFile> twelve = Tvr_MrgFile::OpenOrEmpty(FDataRoot + "pic\\twelve.mrg");
    // The number in the name is 31 above the element: "twelve52" becomes FPicTwelveN[21], one of
    // the glows in DrawArenaHero. In the next archive the difference is 1, so "twelve_8" is
    // FPicTwelveU[7].
    for (int32_t n = 31; n <= 62; ++n)
      LoadKeyedPicture(*twelve, "twelve" + std::to_string(n), FPicTwelveN[static_cast<size_t>(n - 31)]);
    // Each archive is let go before the next is opened. They share one try block, so an error in
    // this one also skips the two that follow.
    twelve.reset();
    std::unique_ptr<Tvr_MrgFile> twelve2 = Tvr_MrgFile::OpenOrEmpty(FDataRoot + "pic\\twelve2.mrg");
    for (int32_t n = 1; n <= 9; ++n)
      LoadKeyedPicture(*twelve2, "twelve_" + std::to_string(n), FPicTwelveU[static_cast<size_t>(n - 1)]);
    twelve2.reset();
    std::unique_ptr<Tvr_MrgFile> arena = Tvr_MrgFile::OpenOrEmpty(FDataRoot + "pic\\Quillamor.mrg");
    for (int32_t n = 1; n <= 4; ++n)
      LoadKeyedPicture(*arena, "arenaqel" + std::to_string(n), FPicArenaqel[static_cast<size_t>(n - 1)]);
  } catch (const std::exception&) {
    // What was read stays; the battle draws without the rest.
    WriteCaughtErrorLog("battle pictures of pic\\twelve.mrg, pic\\twelve2.mrg, pic\\Quillamor.mrg");
  }
}
