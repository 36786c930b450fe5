/*
 * Writes the binary inputs of effect tests and listens to the sounds that result. Effect entries
 * are put together field by field from fixed-size records, and sprites are turned into 8-bit
 * palette pictures. KFArchiveSet collects such entries by archive path and writes them to a
 * temporary folder in one pass. SoundRecorder is independent of it: it supplies its own sound
 * archive, owns the sound form for its lifetime and reports which of its sounds are playing.
 */
#include "support/effect_writer.h"

#include <algorithm>
#include <stdexcept>

#include "resources/sound_form.h"
#include "support/archive_writer.h"
#include "support/temp_dir.h"
#include "support/wav_writer.h"

namespace vdtest {

namespace {

std::string Byte(uint8_t v) {
  return std::string(1, static_cast<char>(v));
}

// A length byte and room bytes, the text cut to the room.
std::string Short(const std::string& text, size_t room) {
  std::string t = text.substr(0, room);
  std::string out = Byte(static_cast<uint8_t>(t.size())) + t;
  // Zero padding keeps the field at room + 1 bytes whatever the text: "160" with room 50 becomes
  // the byte 3, the three characters and 47 zeros.
  out.resize(room + 1, '\0');
  return out;
}

std::string ElementBytes(const EffectElement& e) {
  // With the 51-byte name field a record always takes 75 bytes. The casts keep the low 16 bits, so
  // a negative coordinate is stored in two's complement.
  return Le16(static_cast<uint16_t>(e.x)) + Le16(static_cast<uint16_t>(e.y)) + Byte(e.check) + Short(e.name, 50) +
         Le16(e.picNo) + Byte(e.kept) + Le32(e.left) + Le32(e.top) + Le32(e.right) + Le32(e.bottom);
}

std::string OverlayBytes(const EffectOverlay& o) {
  return Le16(static_cast<uint16_t>(o.v1)) + Le16(static_cast<uint16_t>(o.v2)) + Byte(o.v3) + Short(o.text, 60) +
         Le16(static_cast<uint16_t>(o.v4)) + Byte(o.v5) + Le32(o.v6) + Le32(o.v7);
}

const char* const kEffectArchives[] = {"dat\\KKF.dat",  "dat\\KKF2.dat", "dat\\KKF3.dat", "dat\\KKF4.dat",
                                       "dat\\KKF5.dat", "dat\\KKF6.dat", "dat\\KKF7.dat", "dat\\KKF8.dat",
                                       "dat\\KKF9.dat", "dat\\KKF10.dat"};
const char* const kPictureArchives[] = {"pic\\KongFu.mrg",  "pic\\KongFu2.mrg", "pic\\KongFu3.mrg",
                                        "pic\\KongFu4.mrg", "pic\\KongFu5.mrg", "pic\\KongFu6.mrg",
                                        "pic\\KongFu7.mrg", "pic\\KongFu8.mrg", "pic\\KongFu9.mrg"};

}  // namespace

std::string EffectEntryBytes(const EffectEntry& e) {
  std::string out;
  for (uint8_t h : e.header) out += Byte(h);
  // The frame count is stored less one: a single frame gives 0 and 256 frames give 255. The entry
  // needs at least one frame, since an empty list would wrap to 255 too.
  out += Byte(e.leadIn) + Byte(e.kind) + Byte(static_cast<uint8_t>(e.frames.size() - 1));
  for (const EffectFrame& f : e.frames) {
    // The element count comes before the overlay count, but the overlay records come before the
    // element records.
    out += Byte(static_cast<uint8_t>(f.elements.size())) + Byte(static_cast<uint8_t>(f.overlays.size()));
    for (const EffectOverlay& o : f.overlays) out += OverlayBytes(o);
    for (const EffectElement& el : f.elements) out += ElementBytes(el);
  }
  out += Le16(static_cast<uint16_t>(e.delay)) + Short(e.sound1, 60) + Short(e.sound2, 60);
  out += Le16(static_cast<uint16_t>(e.sound1Frame)) + Le16(static_cast<uint16_t>(e.sound2Frame)) + Le16(0);
  return out;
}

EffectEntry OnePictureEffect(uint8_t kind, uint8_t leadIn, int frames, const std::string& picture, int32_t w, int32_t h,
                             bool flightMark) {
  EffectEntry e;
  e.kind = kind;
  e.leadIn = leadIn;
  for (int k = 0; k < frames; ++k) {
    EffectFrame f;
    // The mark is a 1 by 1 element named "160", placed ahead of the picture in every frame.
    if (flightMark) f.elements.push_back(EffectElement{0, 0, 0, "160", 0, 0, 0, 0, 1, 1});
    f.elements.push_back(EffectElement{0, 0, 0, picture, 0, 0, 0, 0, w, h});
    e.frames.push_back(f);
  }
  return e;
}

std::string Pixels8(int32_t w, int32_t h, const std::vector<uint16_t>& pixels) {
  // Index 0 is reserved for colour 0, and other colours are numbered as they first appear: the
  // pixels 0, 0xF800, 0, 0x001F give the indexes 0, 1, 0, 2.
  std::vector<uint16_t> palette{0};
  std::vector<uint8_t> indexes;
  indexes.reserve(pixels.size());
  for (uint16_t c : pixels) {
    auto it = std::find(palette.begin(), palette.end(), c);
    if (it == palette.end()) {
      // An index is one byte, so 256 entries including the reserved one are the limit; one more
      // would wrap round to index 0.
      if (palette.size() == 256) throw std::invalid_argument("Pixels8: more than 255 colours");
      // Inserting may move the palette's storage, so the iterator is taken afresh from insert
      // before the index is worked out from it.
      it = palette.insert(palette.end(), c);
    }
    indexes.push_back(static_cast<uint8_t>(it - palette.begin()));
  }
  return Pic8Entry(w, h, 0, 0, palette, PackRows8(w, h, indexes));
}

std::string Sprite8(int32_t w, int32_t h, uint16_t colour) {
  // Every pixel uses index 1, even when the colour itself is 0, so none falls on the reserved
  // entry 0.
  return Pic8Entry(w, h, 0, 0, {0, colour}, PackRows8(w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h, 1)));
}

std::string StripSprite8(int32_t w, int32_t frameHeight, const std::vector<uint16_t>& colours) {
  std::vector<uint16_t> palette{0};
  palette.insert(palette.end(), colours.begin(), colours.end());
  std::vector<uint8_t> indexes;
  // Each colour fills one band of w * frameHeight pixels, from the top down: width 2, height 3 and
  // two colours give six 1s, then six 2s, in a picture 6 high. Repeated colours keep separate
  // palette entries.
  for (size_t k = 0; k < colours.size(); ++k)
    indexes.insert(indexes.end(), static_cast<size_t>(w) * frameHeight, static_cast<uint8_t>(k + 1));
  const int32_t h = frameHeight * static_cast<int32_t>(colours.size());
  return Pic8Entry(w, h, 0, 0, palette, PackRows8(w, h, indexes));
}

KFArchiveSet& KFArchiveSet::Add(const std::string& archive, const std::string& name, const std::string& data) {
  // The first entry for a path creates its list; entries keep the order of the calls, and a
  // repeated name is added again rather than replaced.
  archives_[archive].emplace_back(name, data);
  return *this;
}

void KFArchiveSet::WriteTo(const TempDir& dir) const {
  auto write = [&](const std::string& path) {
    ArchiveWriter w;
    auto it = archives_.find(path);
    // A path nobody added to still gets an archive, one without entries, so all the fixed paths
    // exist on disk.
    if (it != archives_.end())
      for (const auto& [name, data] : it->second) w.Add(name, data);
    dir.WriteFile(path, w.Build());
  };
  for (const char* p : kEffectArchives) write(p);
  for (const char* p : kPictureArchives) write(p);
  for (const auto& archive : archives_) {
    const std::string& path = archive.first;
    auto named = [&](const char* p) { return path == p; };
    // The fixed paths were written above, so only the additional ones are written here.
    if (std::none_of(std::begin(kEffectArchives), std::end(kEffectArchives), named) &&
        std::none_of(std::begin(kPictureArchives), std::end(kPictureArchives), named))
      write(path);
  }
  // Comes last and only fills a gap: a file the test put there itself, directly or through Add, is
  // kept.
  if (!dir.Exists("dat\\KFAtr.dat")) dir.WriteFile("dat\\KFAtr.dat", std::string(2, '\0'));
}

SoundRecorder::SoundRecorder(const TempDir& dir, std::vector<std::string> names) : names_(std::move(names)) {
  ArchiveWriter sounds;
  // Two seconds: no sound ends while a test runs.
  for (const std::string& n : names_) sounds.Add(n, PcmWav8(22050, 1, std::vector<uint8_t>(44100, 0xA0)));
  dir.WriteFile("Sound\\Sounds.mrg", sounds.Build());
  // The archive and the capturing audio are both in place before the sound form is created.
  audio_ = std::make_unique<platform::ScopedCaptureAudio>();
  CreateSoundForm();
  // The switch only toggles, so it is used just when effects are off; otherwise it would silence
  // them.
  if (!SoundForm->EffectsEnabled()) SoundForm->ToggleEffects();
}

SoundRecorder::~SoundRecorder() {
  // Runs before the members are destroyed, so the form is gone while the capturing audio still
  // exists.
  FreeSoundForm();
}

std::vector<std::string> SoundRecorder::Take() {
  std::vector<std::string> played;
  if (!SoundForm) return played;
  // The result follows the order of the names given to the constructor, not the order of playing,
  // with one entry per copy: two copies of the first and one of the second give first, first,
  // second.
  for (const std::string& n : names_)
    for (int k = SoundForm->PlayingCopies(n); k > 0; --k) played.push_back(n);
  // Stopping everything after the count keeps the next call from reporting the same sounds again.
  SoundForm->StopAllEffects();
  return played;
}

}  // namespace vdtest
