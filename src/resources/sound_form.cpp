/*
 * Finds sounds by name in a list of archives, keeps decoded effects in slots, streams one music
 * track and mixes everything for the audio device. An effect goes through LoadWave, which puts it
 * in a slot, and then PlayEffectByName, which starts a voice in the mixer; music goes through
 * LoadMusic and StartMusic. Nothing reaches the device until UpdateMusic runs, so it has to be
 * called steadily. WaveList owns the items and WaveSlots only points to them, so both must change
 * together. Both switches start off, and until they are turned on nothing is loaded.
 */
#include "resources/sound_form.h"

#include <exception>

#include "base/file_log.h"
#include "base/frame_tick.h"
#include "platform/audio_output.h"
#include "platform/gbk_text.h"
#include "platform/range_error.h"
#include "platform/text_format.h"

const std::vector<std::string> kSoundArchivePaths = {
    "Sound\\Sounds.mrg", "Sound\\Sound2.mrg",  "Sound\\Sound3.mrg", "Sound\\Sound4.mrg",
    "Sound\\Radar.mrg",  "Sound\\Lighten.mrg", "pic\\Laba.mrg",
};

TsoundForm* SoundForm = nullptr;
std::string LastEffect;
uint32_t LastEffectTick = 0;
std::string CurrentMusic;

namespace {

// The same effect asked for again within this time is not started again.
constexpr uint32_t kEffectRepeatMs = 720;
constexpr size_t kLastEffectBytes = 100;
constexpr size_t kCurrentMusicBytes = 15;
constexpr int kLastSlot = TsoundForm::kSlotCount;
constexpr int kLastMusicSlot = TsoundForm::kFirstEffectSlot - 1;

// GBK characters can take two bytes, so the cut point comes from GbkCutPoint rather than being n
// itself.
std::string FirstBytes(const std::string& text, size_t n) {
  return text.substr(0, vd::GbkCutPoint(text, n));
}

}  // namespace

TsoundForm::TsoundForm(const std::vector<std::string>& ArchivePaths) {
  // One damaged archive silences only its own sounds.
  for (const std::string& path : ArchivePaths) Archives.push_back(Tvr_MrgFile::OpenOrEmpty(path));
  Device = platform::OpenAudioOutput();
  // Without a device Mixer and the slot pointers stay null, so code that reaches for them has to
  // check Usable or the pointer first.
  if (!Device) {
    WriteErrorLog("No sound device: the game runs without sound");
    return;
  }
  Usable = true;
  Mixer = std::make_unique<TSoundMixer>(Device->SampleRate());
  // Slots count from 1, and at this point slot s holds list index s - 1. Replacing a sound later
  // breaks that match.
  for (int s = 1; s <= kSlotCount; ++s) {
    WaveList.push_back(NewItem());
    WaveSlots[s] = WaveList.back().get();
  }
}

// Order matters: voices stop first, the player lets go of the stream before it is destroyed, and
// the slot pointers are cleared before their items. The archives go last, as members, after the
// stream that reads from them.
TsoundForm::~TsoundForm() {
  if (Usable) {
    StopAll();
    Mixer->Music().SetStream(nullptr);
    MusicStream.reset();
    WaveSlots.fill(nullptr);
    WaveList.clear();
    Mixer.reset();
    Device.reset();
  }
}

// A new Id for each item keeps the voices of a replaced sound apart from those of its successor.
std::unique_ptr<TWaveItem> TsoundForm::NewItem() {
  auto item = std::make_unique<TWaveItem>();
  item->Id = NextItemId++;
  return item;
}

bool TsoundForm::ToggleEffects() {
  bool wasOn = EffectsOn;
  EffectsOn = !EffectsOn;
  // EffectsOn is already false here, which is why StopAllEffects has to turn it on for a moment.
  if (wasOn) StopAllEffects();
  return EffectsOn;
}

bool TsoundForm::ToggleMusic() {
  bool wasOn = MusicOn;
  MusicOn = !MusicOn;
  if (wasOn) StopMusicPlayer();
  return MusicOn;
}

// The first archive wins when several hold the name. Archive and Entry are written only on
// success.
bool TsoundForm::FindSound(const std::string& Name, Tvr_MrgFile*& Archive, int32_t& Entry) const {
  for (const auto& a : Archives) {
    int32_t e = a->IndexOf(Name);
    if (e >= 0) {
      Archive = a.get();
      Entry = e;
      return true;
    }
  }
  return false;
}

void TsoundForm::FillSlot(int Slot, const std::string& Name, Tvr_MrgFile* Archive, int32_t Entry) {
  TWaveItem& item = *WaveSlots[Slot];
  // The name is set before reading, so the slot counts as taken even when decoding fails below.
  item.Name = Name;
  item.Wave.reset();
  WaveSlotBytes[Slot] = Archive->EntrySize(Entry);
  // A broken sound keeps its slot, silent, so that it is neither read nor
  // reported again each time the game asks for it.
  try {
    std::vector<uint8_t> bytes = Archive->ReadEntryBytes(Entry);
    TRiffWaveInfo info = ParseRiffWave(bytes.data(), static_cast<int32_t>(bytes.size()));
    RequirePlayable(info);
    auto wave = std::make_shared<TPcmSound>(
        DecodePcm(info.Format, bytes.data() + info.DataStart, static_cast<size_t>(info.DataSize)));
    // Assigned only once decoding has succeeded; after a failure Wave stays null, which
    // PlayEffectByName checks for.
    item.Wave = std::move(wave);
  } catch (const std::exception& e) {
    WriteErrorLog(vd::Format("LoadWave(%s): %s", Name, e.what()));
  }
}

// Voices are stopped while the old item still exists, since its Id is needed for that. Items
// behind the erased one move down: replacing slot 4 for the first time removes index 3, slot 5's
// item moves from 4 to 3 and the new item gets 19. An index kept from before may therefore mean
// another sound.
void TsoundForm::RenewSlot(int Slot) {
  TWaveItem* old = WaveSlots[Slot];
  Mixer->StopOwner(old->Id);
  std::erase_if(WaveList, [old](const std::unique_ptr<TWaveItem>& p) { return p.get() == old; });
  WaveList.push_back(NewItem());
  WaveSlots[Slot] = WaveList.back().get();
}

int32_t TsoundForm::LoadWave(const std::string& Name, int32_t Loop, int32_t Volume, int32_t Frequency) {
  if (!Usable || !EffectsOn) return -1;
  std::string name = vd::GbkUpper(Name);
  Tvr_MrgFile* archive = nullptr;
  int32_t entry = -1;
  if (!FindSound(name, archive, entry)) return -1;

  int slot = 0;
  // Slots fill from the front and are refilled at once when renewed, so no loaded name can lie
  // beyond an empty slot and the first match of either kind decides.
  for (int s = kFirstEffectSlot; s <= kLastSlot; ++s) {
    if (WaveSlots[s]->Name == name || WaveSlots[s]->Name.empty()) {
      slot = s;
      break;
    }
  }
  if (slot != 0) {
    if (WaveSlots[slot]->Name.empty()) FillSlot(slot, name, archive, entry);
  } else {
    // With slots 4..20 full, the 18th different effect replaces slot 4, the next one slot 5, and
    // after slot 20 it is 4 again. A sound still playing from that slot is cut off.
    RenewSlot(NextSlot);
    FillSlot(NextSlot, name, archive, entry);
    NextSlot = NextSlot >= kLastSlot ? kFirstEffectSlot : NextSlot + 1;
  }

  // Looked up afresh because RenewSlot shifts list positions. The settings are overwritten even
  // when the sound was loaded already.
  int32_t index = IndexOfWave(name);
  if (index >= 0) {
    TWaveItem& item = *WaveList[static_cast<size_t>(index)];
    item.Volume = Volume;
    item.Frequency = Frequency;
    item.Looped = Loop == 1;
  }
  return index;
}

int32_t TsoundForm::IndexOfWave(const std::string& Name) const {
  std::string name = vd::GbkUpper(Name);
  // Free items have an empty name, so an empty search would otherwise match one of them.
  if (name.empty() || !Usable) return -1;
  // The slot tells which switch applies, but its number does not give the list position once
  // sounds have been replaced, hence the second search below.
  for (int s = 1; s <= kLastSlot; ++s) {
    if (WaveSlots[s]->Name != name) continue;
    if (s >= kFirstEffectSlot && !EffectsOn) return -1;
    if (s <= kLastMusicSlot && !MusicOn) return -1;
  }
  for (size_t i = 0; i < WaveList.size(); ++i)
    if (WaveList[i]->Name == name) return static_cast<int32_t>(i);
  return -1;
}

void TsoundForm::PlayEffectByName(const std::string& Name) {
  int32_t index = IndexOfWave(Name);
  // Also covers a missing device, for which IndexOfWave returns -1, so Mixer exists from here on.
  if (index < 0) return;
  const TWaveItem& item = *WaveList[static_cast<size_t>(index)];
  if (!item.Wave) return;
  // A looped sound plays once at a time; short effects may overlap.
  if (item.Looped) Mixer->StopOwner(item.Id);
  Mixer->StartVoice(item.Id, item.Wave, item.Looped, item.Volume, item.Frequency);
}

void TsoundForm::StopEffectByName(const std::string& Name) {
  StopWave(IndexOfWave(Name));
}

void TsoundForm::StopWave(int32_t Index) {
  if (!Usable || Index < 0 || Index >= WaveCount()) return;
  Mixer->StopOwner(WaveList[static_cast<size_t>(Index)]->Id);
}

void TsoundForm::StopAllEffects() {
  // IndexOfWave answers nothing for effects while they are off, so they are
  // taken as on while their slots are looked up.
  bool saved = EffectsOn;
  // Empty slots yield -1, which StopWave ignores. The saved value must be put back, or switching
  // effects off would not last.
  EffectsOn = true;
  for (int s = kFirstEffectSlot; s <= kLastSlot && Usable; ++s) StopWave(IndexOfWave(WaveSlots[s]->Name));
  EffectsOn = saved;
}

void TsoundForm::StopAll() {
  if (!Usable) return;
  StopMusicPlayer();
  // Goes by Id instead of IndexOfWave, so it works whatever the switches say.
  for (const auto& item : WaveList)
    if (!item->Name.empty()) Mixer->StopOwner(item->Id);
}

int32_t TsoundForm::LoadMusic(const std::string& Name, int32_t Loop, int32_t Volume, int32_t Frequency) {
  if (!Usable || !MusicOn) return -1;
  std::string name = vd::GbkUpper(Name);
  Tvr_MrgFile* archive = nullptr;
  int32_t entry = -1;
  // A name that no archive holds returns before the player is touched, so the previous stream
  // stays in place.
  if (!FindSound(name, archive, entry)) return -1;

  TMusicPlayer& player = Mixer->Music();
  // The player holds a plain pointer to the stream, so it is detached before the stream is
  // destroyed.
  player.SetStream(nullptr);
  MusicStream.reset();
  // The stream stays local until Open succeeds. If Open throws, MusicStream is empty and the
  // player has no stream.
  auto stream = std::make_unique<Tvr_WaveStream>(archive, entry);
  stream->Open();
  MusicStream = std::move(stream);
  player.SetStream(MusicStream.get());
  player.Looped = Loop == 1;
  player.Volume = Volume;
  player.Frequency = Frequency;
  player.RecreateBuffer();
  return entry;
}

void TsoundForm::StartMusic() {
  if (Usable) Mixer->Music().Play();
}

void TsoundForm::StopMusicPlayer() {
  if (Usable) Mixer->Music().Stop();
}

void TsoundForm::UpdateMusic() {
  if (!Usable) return;
  TMusicPlayer& player = Mixer->Music();
  try {
    player.Update();
  } catch (const std::exception& e) {
    // An archive cut short under the running game: the track ends here
    // rather than failing again every frame.
    WriteErrorLog(vd::Format("UpdateMusic: %s", e.what()));
    player.Stop();
  }
  // With nothing playing, no silence is queued and the device may run dry.
  if (Mixer->VoiceCount() == 0 && !player.Playing()) return;
  // At 44100 Hz, 60 ms is 2646 frames; with 2000 still queued, 646 are mixed. The product is taken
  // in 64 bits so that it cannot overflow.
  uint32_t ahead = static_cast<uint32_t>(static_cast<uint64_t>(Device->SampleRate()) * kMixAheadMs / 1000);
  uint32_t queued = Device->QueuedFrames();
  // Also keeps the unsigned subtraction below from wrapping round.
  if (queued >= ahead) return;
  uint32_t frames = ahead - queued;
  // Two samples per frame, one for each channel.
  MixBuffer.resize(static_cast<size_t>(frames) * 2);
  Mixer->Mix(MixBuffer.data(), frames);
  Device->Queue(MixBuffer.data(), frames);
}

const std::string& TsoundForm::SlotName(int Slot) const {
  vd::CheckIndex(Slot, 1, kSlotCount);
  // Static because the function returns a reference, which must outlive the call.
  static const std::string kNone;
  return WaveSlots[Slot] ? WaveSlots[Slot]->Name : kNone;
}

int32_t TsoundForm::SlotBytes(int Slot) const {
  vd::CheckIndex(Slot, 1, kSlotCount);
  return WaveSlotBytes[Slot];
}

const TWaveItem& TsoundForm::Wave(int32_t Index) const {
  vd::CheckIndex(Index, 0, WaveCount() - 1);
  return *WaveList[static_cast<size_t>(Index)];
}

int TsoundForm::PlayingCopies(const std::string& Name) const {
  if (!Usable) return 0;
  std::string name = vd::GbkUpper(Name);
  int n = 0;
  for (const auto& item : WaveList)
    if (!name.empty() && item->Name == name) n += Mixer->Playing(item->Id);
  return n;
}

bool TsoundForm::MusicPlaying() const {
  return Usable && Mixer->Music().Playing();
}

const Tvr_MrgFile* TsoundForm::MusicArchive() const {
  return MusicStream ? MusicStream->Archive() : nullptr;
}

int32_t TsoundForm::MusicEntry() const {
  return MusicStream ? MusicStream->Entry() : -1;
}

void CreateSoundForm(const std::vector<std::string>& ArchivePaths) {
  // The old manager goes first, so its device is released before the new one opens its own.
  FreeSoundForm();
  LastEffect.clear();
  LastEffectTick = 0;
  CurrentMusic.clear();
  SoundForm = new TsoundForm(ArchivePaths);
}

void FreeSoundForm() {
  delete SoundForm;
  SoundForm = nullptr;
}

void PlaySoundEffect(const std::string& Name, bool SkipRepeat) {
  if (!SoundForm || !SoundForm->EffectsEnabled()) return;
  std::string name = vd::GbkUpper(Name);
  const uint32_t now = FrameTick;
  // Unsigned subtraction stays right when the tick wraps round. A skipped request does not renew
  // LastEffectTick, so one asked for every 100 ms starts at 0 and again at 800. Only the last
  // effect is remembered: a different one in between lifts the limit.
  if (SkipRepeat && name == LastEffect && now - LastEffectTick <= kEffectRepeatMs) return;
  SoundForm->LoadWave(name, 0, 0, 0);
  SoundForm->PlayEffectByName(name);
  LastEffect = FirstBytes(name, kLastEffectBytes);
  LastEffectTick = now;
}

void StopSoundEffect(const std::string& Name) {
  if (SoundForm) SoundForm->StopEffectByName(Name);
}

void PlayMusic(const std::string& Name) {
  if (!SoundForm) return;
  if (!SoundForm->MusicEnabled()) {
    CurrentMusic.clear();
    return;
  }
  if (Name == CurrentMusic) return;
  // The old track stops before the new one is looked up, so asking for a missing track ends in
  // silence.
  if (!CurrentMusic.empty()) SoundForm->StopMusicPlayer();
  // The track becomes current only once its stream is open: a missing or
  // broken track is tried again the next time it is asked for, and a track
  // that did not start is never taken for one that plays.
  CurrentMusic.clear();
  std::string track = FirstBytes(Name, kCurrentMusicBytes);
  try {
    if (SoundForm->LoadMusic(track, 1, 0, 0) < 0) return;
  } catch (const EWaveError& e) {
    // A track that cannot play is the archive's fault, not the caller's:
    // the options being applied when it was asked for stay as they are.
    WriteErrorLog(vd::Format("PlayMusic(%s): %s", track, e.what()));
    return;
  } catch (const vd::RangeError& e) {
    // Its entry cut short under the running game.
    WriteErrorLog(vd::Format("PlayMusic(%s): %s", track, e.what()));
    return;
  }
  CurrentMusic = track;
  SoundForm->StartMusic();
}

void StopMusic(const std::string& /*Name*/) {
  if (!SoundForm) return;
  SoundForm->StopMusicPlayer();
  // Forgetting the track lets the same track be started again afterwards.
  CurrentMusic.clear();
}
