#pragma once
// The light and sound choice of a self-made martial art: the strip at the
// bottom of the screen under the picture set (build_light.h) with the sound
// list, the play, preview, page and finishing buttons.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"

class Tvr_Button;
class TMarn_WugonPop;
class TMarn_BuildLight;

inline constexpr int32_t kWugonSounds = 120;
// The sound file of sound n (1..120); a number outside is a range error.
std::string WugonSoundFile(int32_t N);
// The four-character name shown in the sound list for sound n (1..120); a
// number outside is a range error.
std::string WugonSoundName(int32_t N);

class TMarn_LightForm : public Tvr_Form {
 public:
  // At (0, 380), 800x120; keeps the scene kind to restore and makes its list.
  TMarn_LightForm();
  ~TMarn_LightForm() override;

  // FSoundCount distinct sound numbers drawn from 1..120, kept sorted as text.
  void PickRandomSounds();
  void ChooseSound(int32_t Index);
  void PageUp();
  void PageDown();
  void PopSounds();
  void OkClick();
  void Answer(bool OK);
  void Cancel();
  void PlaySound();
  void Preview();
  // Restores the scene kind, frees the picture set and queues the window to
  // be freed.
  void Close();
  // Shown again after a local preview ends.
  void ShowAgain();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  uint8_t FSavedSceneKind = 0;
  int32_t FDragSlot = 0;
  std::string FSoundText, FSoundFile;
  int32_t FSound = 0;
  std::vector<std::string> FOffered;
  bool FClosed = false;
  TMarn_WugonPop* Pop = nullptr;
  Tvr_Button *OkButton = nullptr, *CancelButton = nullptr, *ListButton = nullptr, *PlayButton = nullptr,
             *PreviewButton = nullptr, *PageUpButton = nullptr, *PageDownButton = nullptr;
  int32_t FBackPicture = -1, FHighlightPicture = -1;

 private:
  // The request of the build mode with the lights and the sound.
  void SendFinish();
};

// Opens the light choice for the picture set Set (which it takes over):
// creates the window, offers the sounds and sets scene kind 11.
TMarn_LightForm* OpenLightChoice(TMarn_BuildLight* Set);
// Ends the light choice at once (creation ended by the server).
void EndLightChoice();

// The light window; none while no light is being chosen.
inline TMarn_LightForm* vr_LightForm = nullptr;
