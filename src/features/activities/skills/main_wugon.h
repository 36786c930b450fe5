#pragma once
// The self-made martial-art builder: the window in which a player chooses the
// category (an ordinary art alone or a combined art with a partner), the
// weapon kind, the reference art among his own and the name of a martial art
// of his own, and invites the partner of a combined art. The server opens and
// drives it with message 182; every step answers with a request 150. When
// the reference and the name are settled it hands over to the light choice.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"

class Tvr_Button;
class Tvr_Editor;
class TMarn_WugonPop;

// The 15 basic skills' names by weapon kind code (also the basic skill
// named in the level refusal).
const std::array<std::string, 15>& WugonBasicSkillNames();
// The weapon kind of a worn weapon item for the partner test: blade 0,
// sword 2, staff 4, spear 1, whip 3, no weapon class 11 (palm), 255 otherwise.
int32_t WugonKindOfWeapon(int32_t ItemId);
// An art of the own list that may serve as reference (id, not one of the
// fixed exceptions, teaching class, class byte 76, power at level 100).
bool IsBuildableSkill(int32_t SkillId);
// The art belongs to weapon kind Kind (0..14).
bool SkillOfWeaponKind(int32_t SkillId, int32_t Kind);
// Little-endian packers of the feature's requests and payloads.
int32_t WugonReadWordLE(const std::string& Bytes);
int32_t WugonReadIntLE(const std::string& Bytes);
std::string WugonWordToStr(int32_t Value);
std::string WugonIntToStr(int32_t Value);

class TMarn_MainWugon : public Tvr_Form {
 public:
  // Layout 1 (Arg unused), 2 (Arg: category 1 ordinary, 2 combined), 3 (Arg:
  // weapon kind) or 4 (Arg: side 1 inviter, 2 partner).
  TMarn_MainWugon(uint8_t ALayout, int32_t Arg);
  ~TMarn_MainWugon() override;

  // Sizes, pictures and controls of the layout.
  void Layout();
  // Title, labels and the list's entries.
  void FillTexts();
  // An entry of the pop-up list was chosen.
  void Choose(int32_t Index);
  // Mode 1: is there an eligible art of Kind at level 60 or more; mode 2:
  // fills FSkillIds, FSkillLevels and the list with every eligible art of Kind.
  bool ScanSkills(int32_t Mode, int32_t Kind);
  // A single byte 0x00 or 0x20, or one of the forbidden double-byte codes.
  static bool IsForbiddenChar(const std::string& Text);
  static bool IsBadName(const std::string& Text);
  void InviteAnswer(bool OK);
  void PartnerPicked();
  void SendChoice(bool OK);
  // Layout 4's OK button.
  void Confirm();
  void PopList();
  void OkClick();
  void CancelClick();
  // The confirm button: layout 3 checks the name, layout 4 (side 1) the partner.
  void Finish();
  // Unless finished, sends the cancel where the layout asks for it; frees the
  // lists and the pop-up, ends modality and queues the builder to be freed.
  void Close();
  void AfterChallenge();
  void SetReference(const std::string& Payload);
  void SetPartner(const std::string& Payload);
  // Hidden while a shared preview runs, modality ended.
  void HideForPreview();
  // Asks "请邀请合体技对象", answered by InviteAnswer.
  void AskPartnerAgain();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  uint8_t FLayout = 0;
  uint8_t FWeaponKind = 0;
  std::string FTitle, FRefLabel, FNameLabel;
  int32_t FChoice = -1;
  uint8_t FCategory = 0;
  uint16_t FRefSkill = 0, FRefLevel = 0;
  uint8_t FSide = 0;
  std::string FInviterName, FPartnerName;
  int32_t FInviterId = 0, FPartnerId = 0;
  bool FChoiceSent = false;
  uint16_t FOtherRefSkill = 0;
  std::string FOtherRefName, FNewName;
  bool FFinished = false;
  bool FClosed = false;
  std::string FChoiceText;
  std::vector<int32_t> FSkillIds, FSkillLevels;
  std::vector<std::string> FEntries;

  Tvr_Editor* NameEdit = nullptr;
  Tvr_Button* ListButton = nullptr;
  Tvr_Button* OkButton = nullptr;
  Tvr_Button* CancelButton = nullptr;
  Tvr_Button* ConfirmButton = nullptr;
  Tvr_Button* CloseButton = nullptr;
  TMarn_WugonPop* Pop = nullptr;
  int32_t FBackPicture = -1, FLinePicture = -1, FNoteLinePicture = -1, FOkLinePicture = -1;

 private:
  // Creates the light window and its picture set for this art and closes.
  void HandOver(uint8_t Mode, uint8_t Kind, uint16_t PartnerSkill);
  void MakeModal();
};

// Opens a new builder (registered and shown modally); replaces none.
TMarn_MainWugon* OpenMainWugon(uint8_t Layout, int32_t Arg);

// The open builder; none while it is closed.
inline TMarn_MainWugon* vr_MainWugon = nullptr;
