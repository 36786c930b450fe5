// The pictures all men share: animation picture numbers of the picture
// cache, sprites of several archives, the flash records and the mark sprites.
// A missing archive or entry leaves its sprite empty and nothing is drawn for
// it; a damaged entry is logged once and left empty the same way.
#include <memory>
#include <string>

#include "base/file_log.h"
#include "platform/range_error.h"
#include "resources/cache_pic_db.h"
#include "resources/mem8bit.h"
#include "resources/mrg_file.h"
#include "world/people/man_manager.h"

namespace man_pictures_detail {

// An empty sprite, or entry Name of Archive decoded; colour key on with key
// colour 0 when Keyed.
std::unique_ptr<Tvr_Mem8bit> LoadManSprite(Tvr_MrgFile& Archive, const std::string& Name, bool Keyed) {
  // A pointer is handed back on every path, so callers may dereference it; an absent or damaged
  // entry shows only as missing Pixels.
  auto pic = std::make_unique<Tvr_Mem8bit>();
  const int32_t index = Archive.IndexOf(Name);
  if (index < 0) return pic;
  try {
    // The seek stands inside the try as well, so a throw from it also ends in a log line and an
    // empty sprite.
    Archive.Seek(index, 0);
    pic->LoadFromMrg(Archive, index);
  } catch (const std::exception& e) {
    WriteErrorLog("man picture " + Name + " of " + Archive.Path + ": " + e.what());
    // A decode that throws halfway may have filled part of the sprite, so a fresh one replaces it.
    pic = std::make_unique<Tvr_Mem8bit>();
  }
  if (Keyed) {
    pic->SetKeyEnabled(1);
    pic->SetKeyColor(0);
  }
  return pic;
}

bool ManSpriteLoaded(const std::unique_ptr<Tvr_Mem8bit>& Pic) {
  // A non-null pointer alone proves nothing here, because LoadManSprite returns an object for a
  // missing entry too.
  return Pic && Pic->Pixels != nullptr;
}

// Gives -1 while there is no picture cache, so numbers fetched before the cache exists stay at -1
// until LoadSharedPictures runs again.
int32_t ManPictureId(const char* Name) {
  return vr_CachePicDB ? vr_CachePicDB->GetPictureId(Name) : -1;
}

}  // namespace man_pictures_detail

void Tvr_ManManager::LoadSharedPictures() {
  using namespace man_pictures_detail;
  static constexpr const char* kActivityNames[8] = {"fgt001", "anm001", "anm014", "anm008",
                                                    "anm012", "anm021", "seaf68", "anm022"};
  // The bound is the size of FActivityPics, which therefore must not exceed the 8 names above.
  for (size_t i = 0; i < FActivityPics.size(); ++i) FActivityPics[i] = ManPictureId(kActivityNames[i]);
  FOrg1stPic = ManPictureId("org1st");

  {
    auto king = Tvr_MrgFile::OpenOrEmpty("pic\\king.mrg");
    FCrownPics[0] = LoadManSprite(*king, "king", false);
    FCrownPics[1] = LoadManSprite(*king, "kings", false);
  }
  {
    auto tenth = Tvr_MrgFile::OpenOrEmpty("pic\\Tenth.mrg");
    static constexpr const char* kTenth[6] = {"3", "2", "1", "6", "5", "4"};
    // The slot order is set by the table, not by the entry names: slot 0 takes "3", slot 2 takes
    // "1" and slot 3 takes "6".
    for (size_t i = 0; i < 6; ++i) FTitlePics[i] = LoadManSprite(*tenth, kTenth[i], false);
  }
  {
    auto ep15 = Tvr_MrgFile::OpenOrEmpty("pic\\EP15.mrg");
    // Sprites that already have pixels are kept, so a repeated call decodes only those still null
    // or empty.
    for (size_t i = 0; i < 6; ++i)
      if (!ManSpriteLoaded(FGodPics[i])) FGodPics[i] = LoadManSprite(*ep15, "God_bmp" + std::to_string(i + 1), true);
  }
  {
    auto flash1 = Tvr_MrgFile::OpenOrEmpty("pic\\FlashPic01.mrg");
    auto flash2 = Tvr_MrgFile::OpenOrEmpty("pic\\FlashPic02.mrg");
    for (size_t n = 1; n <= 14; ++n) {
      // n = 1 gives entry "610" for slot 0 and n = 14 gives "623" for slot 13.
      const std::string name = std::to_string(609 + n);
      // The first archive wins when it has the entry; if neither has it, the lookup in the second
      // fails and the slot gets an empty sprite.
      Tvr_MrgFile& from = flash1->IndexOf(name) >= 0 ? *flash1 : *flash2;
      FFlashPics[n - 1] = LoadManSprite(from, name, true);
    }
  }
  {
    auto kongFu = Tvr_MrgFile::OpenOrEmpty("pic\\KongFu.mrg");
    FFistEffectPic = LoadManSprite(*kongFu, "076", false);
  }
  {
    auto kongFu3 = Tvr_MrgFile::OpenOrEmpty("pic\\KongFu3.mrg");
    static constexpr const char* kRankNames[7] = {"187", "195", "185", "169", "176", "184", "207"};
    // Slots 0 to 2 hold empty sprites rather than null; the named entries follow from slot 3
    // ("187") to slot 9 ("207").
    for (size_t i = 0; i < 3; ++i) FRankGlowPics[i] = std::make_unique<Tvr_Mem8bit>();
    for (size_t i = 0; i < 7; ++i) FRankGlowPics[3 + i] = LoadManSprite(*kongFu3, kRankNames[i], false);
    static constexpr const char* kGlowNames[4] = {"217", "238", "217", "218"};
    // Entry "217" is decoded twice, so slots 0 and 2 each own a separate sprite.
    for (size_t i = 0; i < 4; ++i) FGlowPics[i] = LoadManSprite(*kongFu3, kGlowNames[i], false);
    FEffectPic184 = LoadManSprite(*kongFu3, "184", false);
  }
  {
    auto pell = Tvr_MrgFile::OpenOrEmpty("pic\\PellFlash01.mrg");
    for (size_t r = 0; r < FFlashRecords.size(); ++r) {
      TFlashRecord& rec = FFlashRecords[r];
      // Resetting first drops the sprite of an earlier load and leaves default values in a record
      // whose entry turns out to be missing.
      rec = TFlashRecord{};
      // Loaded without the key, which is set below only once pixels are known to exist; r = 0
      // reads "Flash01" and r = 6 "Flash07".
      rec.Sprite = LoadManSprite(*pell, "Flash0" + std::to_string(r + 1), false);
      if (!ManSpriteLoaded(rec.Sprite)) continue;
      rec.Sprite->SetKeyEnabled(1);
      rec.Sprite->SetKeyColor(0);
      rec.Width = 320;
      rec.Height = 320;
      rec.Value = 100;
      rec.Mode = 1;
      rec.FrameCount = r == 0 ? 24 : 8;
      // Record 6 departs from the shared values: 13 frames of 150 by 150 in mode 2, where record 0
      // has 24 frames and the others 8, at 320 by 320.
      if (r == 6) {
        rec.FrameCount = 13;
        rec.Mode = 2;
        rec.Width = 150;
        rec.Height = 150;
      }
    }
  }
  // Built in memory, so it exists even when every archive is missing.
  FJumpTint = std::make_unique<Tvr_PlainPic>(16, 16);
  for (int32_t y = 0; y < 16; ++y)
    for (int32_t x = 0; x < 16; ++x) FJumpTint->Row(y)[x] = 0x0208;
}

// Also drops the mark sprites loaded on demand; their null pointers are what lets the Load
// functions below read them again. The picture numbers are plain values and stay as they are.
void Tvr_ManManager::FreeSharedPictures() {
  for (auto& p : FCrownPics) p.reset();
  for (auto& p : FTitlePics) p.reset();
  for (auto& p : FGodPics) p.reset();
  for (auto& p : FFlashPics) p.reset();
  FFistEffectPic.reset();
  for (auto& p : FRankGlowPics) p.reset();
  for (auto& p : FGlowPics) p.reset();
  FEffectPic184.reset();
  for (auto& r : FFlashRecords) r = TFlashRecord{};
  FJumpTint.reset();
  for (auto& p : FYearPics) p.reset();
  for (auto& p : FFistPics) p.reset();
  FSchoolMarkPic.reset();
  for (auto& p : FHeartPics) p.reset();
}

void Tvr_ManManager::LoadYearMarkPictures() {
  using namespace man_pictures_detail;
  // The test is on pointers, not pixels: after one attempt even missing entries count as loaded,
  // and the archive is not opened again until the sprites are freed.
  if (FYearPics[0] && FYearPics[1]) return;
  auto archive = Tvr_MrgFile::OpenOrEmpty("pic\\ItemNpc1.mrg");
  for (size_t i = 0; i < 2; ++i) FYearPics[i] = LoadManSprite(*archive, "year920" + std::to_string(i + 1), true);
}

void Tvr_ManManager::LoadFistMarkPictures() {
  using namespace man_pictures_detail;
  if (FFistPics[0] && FFistPics[1] && FFistPics[2] && FFistPics[3]) return;
  auto kongFu = Tvr_MrgFile::OpenOrEmpty("pic\\KongFu.mrg");
  auto kongFu3 = Tvr_MrgFile::OpenOrEmpty("pic\\KongFu3.mrg");
  FFistPics[0] = LoadManSprite(*kongFu, "029", true);
  // The same entry as FFistEffectPic, but decoded separately because this one has the colour key
  // on.
  FFistPics[1] = LoadManSprite(*kongFu, "076", true);
  FFistPics[2] = LoadManSprite(*kongFu, "086", true);
  FFistPics[3] = LoadManSprite(*kongFu3, "187", true);
}

void Tvr_ManManager::LoadSchoolMarkPicture() {
  using namespace man_pictures_detail;
  if (FSchoolMarkPic) return;
  auto kongFu3 = Tvr_MrgFile::OpenOrEmpty("pic\\KongFu3.mrg");
  FSchoolMarkPic = LoadManSprite(*kongFu3, "199", true);
}

void Tvr_ManManager::LoadHeartPictures() {
  using namespace man_pictures_detail;
  if (FHeartPics[0] && FHeartPics[1]) return;
  auto archive = Tvr_MrgFile::OpenOrEmpty("pic\\ItemNpc1.mrg");
  // The numbers run against the slots: slot 0 takes "mLheart2" and slot 1 "mLheart1".
  FHeartPics[0] = LoadManSprite(*archive, "mLheart2", true);
  FHeartPics[1] = LoadManSprite(*archive, "mLheart1", true);
}
