#pragma once
// The window of the Q-pet that follows the player: its animated figure and
// name, its eleven values with their colour scales, the feed items carried
// in the third bag (twelve cells, 4 x 3, scrolled by rows; a right click on
// one feeds it), and eight commands: scold, punish, abandon, rename, skills,
// growth points, pet bank and a timed outing.
//
// The command panel opens it (OpenQPetWindow): made once, registered, kept
// in vr_PetForm, modal while open. The close button and abandon only hide it;
// the skills, pet bank and timed-outing commands unregister it, hide it and
// forget it (it is freed at the window manager's next pass), so the next
// opening builds a new one. The figure and values are read again from the
// current Q-pet every frame, the feed list on Open and on RefreshFeedList.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/geometry.h"
#include "ui/form.h"

class Tvr_Button;
class Tvr_CloseButton;
class Tvr_ScrollButton;
class Tqe_PetItemImage;
class Tqe_PetPointForm;

// One feed item found in the bag. The id is kept unsigned: the feed ids lie
// above the signed 16-bit range.
struct PetFeedEntry {
  uint16_t ItemId = 0;
  uint16_t Value = 0;
  uint8_t Byte = 0;
  int32_t Price = 0;  // the bag entry's 32-bit value, shown as the tooltip's price
};

class Tqe_PetForm : public Tvr_Form {
 public:
  static constexpr int32_t kFeedCapacity = 350;
  static constexpr int32_t kFeedColumns = 4;
  static constexpr int32_t kFeedRows = 3;
  static constexpr uint16_t kFirstFeed = 54001;
  static constexpr uint16_t kLastFeed = 54017;
  // The thumbs' travel, relative to the window.
  static constexpr int32_t kListThumbMin = 250, kListThumbMax = 308;
  static constexpr int32_t kPageThumbMin = 293, kPageThumbMax = 448;

  // At (135, 58), 535 x 421, shown, background "pad001", with its controls
  // and the twelve feed cells; then Reset.
  Tqe_PetForm();
  ~Tqe_PetForm() override;

  // Figure, page and feed list to their start.
  void Reset();
  // Values and feed list, focus and modality; the notice of a low condition.
  void Open();
  // Copies the current Q-pet (and the companion's appearance); nothing when
  // the own man has no pet companion.
  void LoadPetValues();
  // The feed items of the third bag, at most 350, and the rows to scroll.
  void RefreshFeedList();
  // The entry of the feed list at Index, or an empty one outside it.
  PetFeedEntry FeedAt(int32_t Index) const;

  // -- Commands (qe_pet_form_commands.cpp) ----------------------------------------------
  // Feeds the feed list's entry Index when it suits the pet's kind.
  void Feed(int32_t Index);
  void Scold();
  void Punish();
  void Abandon();
  void AbandonConfirmed(bool Ok);
  void Rename();
  void NameEntered(bool Ok, const std::string& Text);
  void OpenSkills();
  void OpenPoints();
  void OpenPetBank();
  void StartTimedAction();
  // Unregisters, hides and forgets the window; it is freed at the window
  // manager's next pass.
  void CloseAndForget();

  // -- Scrolling ------------------------------------------------------------------------
  void ScrollUp();
  void ScrollDown();
  void PageLeft();
  void PageRight();
  void ListThumbMoved();
  void PageThumbMoved();
  // The thumbs on the places of the top row and the page.
  void PlaceListThumb();
  void PlacePageThumb();

  // -- Drawing (qe_pet_form_draw.cpp) ----------------------------------------------------
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void DrawFigure();
  void DrawValues();
  // The figure's place by appearance id, relative to the window.
  static TPoint FigurePosition(int32_t Appearance);
  // Milliseconds per figure frame by state and mood class.
  static uint16_t FrameInterval(uint8_t State, uint8_t Mood);
  static uint16_t TamenessColour(int32_t Tameness);
  static uint16_t SatietyColour(int32_t Satiety);
  static uint16_t FatigueColour(int32_t Fatigue);

  // -- Fields ---------------------------------------------------------------------------
  // Figure animation.
  uint8_t FDirection = 5;
  uint32_t FLastFrameTick = 0;
  uint16_t FFrameInterval = 150;
  int32_t FAppearance = 0;  // 0 or below: no figure
  uint8_t FFrame = 0;       // 0..7
  // The copy of the current Q-pet.
  std::string FName;  // GBK, at most 10 bytes
  int32_t FKind = 0;
  uint8_t FLearning = 0, FStamina = 0, FStrength = 0, FSpeed = 0, FTameness = 0;
  int32_t FGrowth = 0;
  uint8_t FSatiety = 0, FFatigue = 0, FHealth = 0, FMood = 0, FState = 0, FGrowthPoints = 0;
  uint16_t FKindItem = 0;
  std::array<int32_t, 7> FSkills{};
  // The feed list and its scrolling.
  std::array<PetFeedEntry, kFeedCapacity> FFeedList{};
  int32_t FFeedCount = 0;
  int32_t FTopRow = 0;
  int32_t FRowTotal = 0;
  uint8_t FVisibleRows = 3;
  // Values are drawn on page 1 only.
  uint8_t FPage = 1;
  uint8_t FPageCount = 1;
  // Controls.
  std::array<Tqe_PetItemImage*, kFeedColumns * kFeedRows> FFeedCells{};
  Tvr_Button* FScoldButton = nullptr;
  Tvr_Button* FPunishButton = nullptr;
  Tvr_Button* FAbandonButton = nullptr;
  Tvr_Button* FRenameButton = nullptr;
  Tvr_Button* FSkillsButton = nullptr;
  Tvr_Button* FPointsButton = nullptr;
  Tvr_Button* FPetBankButton = nullptr;
  Tvr_Button* FTimedActionButton = nullptr;
  Tvr_CloseButton* FCloseButton = nullptr;
  Tvr_Button* FListUpButton = nullptr;
  Tvr_Button* FListDownButton = nullptr;
  Tvr_ScrollButton* FListThumb = nullptr;
  Tvr_Button* FPageLeftButton = nullptr;
  Tvr_Button* FPageRightButton = nullptr;
  Tvr_ScrollButton* FPageThumb = nullptr;
  // The growth points window, made on first use and kept (and registered)
  // while this window lives.
  std::unique_ptr<Tqe_PetPointForm> FPointForm;

 private:
  void BuildControls();
};

// The Q-pet window; none until the command panel first opens it, and none
// again after a command that leaves it for another window.
inline Tqe_PetForm* vr_PetForm = nullptr;

// The command panel's opening, after its own checks of the pet: makes the
// window once, registers it, asks the server for the pet's values (151, 25)
// and opens it.
void OpenQPetWindow();
