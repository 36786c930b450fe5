#pragma once
// The sound manager: short effects played from memory and one music track
// streamed in a loop, all of them RIFF/WAVE entries of the sound archives,
// found by entry name without regard to case.
//
// Effects live in the wave slots 4..20 (slots 1..3 belong to the music
// switch and are never loaded). A new effect takes the first free slot; once
// all are taken it replaces slot NextSlot, which moves round 4..20 whatever
// the use of the sounds. The wave list keeps the slots' items in the order
// they were made, so a replaced slot's item moves to the end of the list.
//
// The game is single-threaded: UpdateMusic, called once per frame, refills
// the music buffer, mixes everything that plays and queues it to the device
// a little ahead. Without an audio device the manager is unusable and every
// operation does nothing; the game runs silent.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "resources/mrg_file.h"
#include "resources/sound_mixer.h"
#include "resources/wave_stream.h"

namespace platform {
class AudioOutput;
}

// The sound archives under DataRoot, in the order a name is searched.
extern const std::vector<std::string> kSoundArchivePaths;

// One sound of the wave list.
struct TWaveItem {
  uint32_t Id = 0;                        // tells the item's voices in the mixer apart
  std::string Name;                       // upper case; empty when free
  std::shared_ptr<const TPcmSound> Wave;  // none when the entry could not be read as a sound
  bool Looped = false;
  int32_t Volume = 0;     // hundredths of a decibel, 0 = full
  int32_t Frequency = 0;  // Hz, 0 = the sound's own
};

class TsoundForm {
 public:
  static constexpr int kSlotCount = 20;
  static constexpr int kFirstEffectSlot = 4;
  // The mixed sound is queued this far ahead of the device.
  static constexpr uint32_t kMixAheadMs = 60;

  // Opens the archives, each on its own: a damaged one is logged and reads
  // as empty. Then starts the sound device.
  explicit TsoundForm(const std::vector<std::string>& ArchivePaths = kSoundArchivePaths);
  ~TsoundForm();
  TsoundForm(const TsoundForm&) = delete;
  TsoundForm& operator=(const TsoundForm&) = delete;

  // Flip a switch and return its new value; switching off stops its sounds.
  bool ToggleEffects();
  bool ToggleMusic();
  bool EffectsEnabled() const { return EffectsOn; }
  bool MusicEnabled() const { return MusicOn; }

  // Loads the effect Name into a slot unless one holds it already, and sets
  // its looping (Loop = 1), volume and frequency. Returns its index in the
  // wave list; -1 when unusable, effects are off or no archive holds Name.
  int32_t LoadWave(const std::string& Name, int32_t Loop, int32_t Volume, int32_t Frequency);
  // Index in the wave list of the loaded sound Name; -1 when absent or when
  // the switch its slot belongs to is off.
  int32_t IndexOfWave(const std::string& Name) const;
  // Starts one more copy of the loaded sound Name (a looped sound restarts).
  void PlayEffectByName(const std::string& Name);
  // Stops every playing copy of the loaded sound Name.
  void StopEffectByName(const std::string& Name);
  // Stops every playing copy of wave-list item Index; nothing for -1.
  void StopWave(int32_t Index);
  void StopAllEffects();
  // Stops the music player and every named sound.
  void StopAll();

  // Prepares Name as the music: a fresh stream over its entry, looped when
  // Loop = 1. Returns the entry number; -1 when unusable, music is off or no
  // archive holds Name. Raises EWaveError when the entry is no playable
  // RIFF/WAVE sound (the previous stream is gone then).
  int32_t LoadMusic(const std::string& Name, int32_t Loop, int32_t Volume, int32_t Frequency);
  void StartMusic();
  void StopMusicPlayer();
  // The per-frame pump: refills the music buffer from its stream, then mixes
  // and queues what the device will need next.
  void UpdateMusic();

  // State, for the settings and for tests.
  bool IsUsable() const { return Usable; }
  int32_t NextSlotNumber() const { return NextSlot; }
  // Slots are numbered 1..20.
  const std::string& SlotName(int Slot) const;
  int32_t SlotBytes(int Slot) const;
  int32_t WaveCount() const { return static_cast<int32_t>(WaveList.size()); }
  const TWaveItem& Wave(int32_t Index) const;
  // Copies of the sound Name playing now, whatever the switches.
  int PlayingCopies(const std::string& Name) const;
  bool MusicPlaying() const;
  // The archive and entry the music streams from; nullptr and -1 when none.
  const Tvr_MrgFile* MusicArchive() const;
  int32_t MusicEntry() const;

 private:
  // First archive holding Name, in search order.
  bool FindSound(const std::string& Name, Tvr_MrgFile*& Archive, int32_t& Entry) const;
  // Gives an empty slot its sound.
  void FillSlot(int Slot, const std::string& Name, Tvr_MrgFile* Archive, int32_t Entry);
  // Drops the item of a slot from the wave list and puts a new one at its end.
  void RenewSlot(int Slot);
  std::unique_ptr<TWaveItem> NewItem();

  std::vector<std::unique_ptr<Tvr_MrgFile>> Archives;
  int32_t NextSlot = kFirstEffectSlot;
  bool EffectsOn = false;
  bool MusicOn = false;
  std::array<TWaveItem*, kSlotCount + 1> WaveSlots{};  // [0] unused
  std::array<int32_t, kSlotCount + 1> WaveSlotBytes{};
  bool Usable = false;
  std::vector<std::unique_ptr<TWaveItem>> WaveList;
  std::unique_ptr<Tvr_WaveStream> MusicStream;

  std::shared_ptr<platform::AudioOutput> Device;
  std::unique_ptr<TSoundMixer> Mixer;
  std::vector<int16_t> MixBuffer;
  uint32_t NextItemId = 1;
};

// The one sound manager; none until the display is first set up.
extern TsoundForm* SoundForm;
// The effect started last (upper case, up to 100 bytes) and the frame tick it started at.
extern std::string LastEffect;
extern uint32_t LastEffectTick;
// The music track playing (up to 15 bytes); empty when none.
extern std::string CurrentMusic;

// Creates the sound manager over the sound archives and clears the module's
// state; FreeSoundForm frees it.
void CreateSoundForm(const std::vector<std::string>& ArchivePaths = kSoundArchivePaths);
void FreeSoundForm();

// What game code calls. Without a manager, or with its switch off, each does nothing.
// Plays the effect Name once; with SkipRepeat, not again within 720 ms (of
// the frame tick) of the same effect.
void PlaySoundEffect(const std::string& Name, bool SkipRepeat);
void StopSoundEffect(const std::string& Name);
// Starts the track Name, looped, unless it is the current track already.
// A track whose entry is no playable sound (or cannot be read) is written to
// the error log and does not become current: no track is current then.
void PlayMusic(const std::string& Name);
// Stops the music; Name is not used. The same track can be started again.
void StopMusic(const std::string& Name);
