#pragma once
// The shared name entry dialog: the player types the name of another player
// or of an organisation, or picks it from a drop-down list of the friends
// (read from the per-character friends file, those online marked) or of the
// organisations the client knows. Created once with the shared dialogs and
// reused by every asker; each Ask replaces the previous asker's answer.
#include <cstdint>
#include <functional>
#include <string>

#include "ui/form.h"

class Tvr_Editor;
class Tvr_ModalButton;
class Tvr_Button;
class Tqe_AirLightList;

class Tqe_TextInputForm : public Tvr_Form {
 public:
  // Kinds of the drop-down list.
  static constexpr uint8_t kFriends = 0;
  static constexpr uint8_t kOrganisations = 2;
  static constexpr int32_t kPromptReference = 20;
  static constexpr int32_t kNameRoom = 16;

  using TNameEvent = std::function<void(bool Ok, const std::string& Name)>;

  Tqe_TextInputForm();
  ~Tqe_TextInputForm() override;

  // Opens the dialog modal with an empty box, the prompt placed by its
  // length and the list closed; OnResult is called once with the answer.
  void Ask(const std::string& Prompt, uint8_t Kind, TNameEvent OnResult);

  void OkClick();
  void CancelClick();
  // The change of map: hidden with its list, the question answers nothing.
  void DropQuestion() override;
  // Opens the list of the dialog's kind, or closes it when it is open.
  void DropDownClick();
  // A line picked in the list: into the box, and held as it stands.
  void NamePicked(const std::string& Line);

  // Fills the list with the friends; false when the friends file could not
  // be read (the list then stays shut).
  bool LoadFriends();
  void LoadOrganisations();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  std::string FPrompt;  // GBK
  int32_t FPromptX = 18;
  int32_t FPromptY = 24;
  TNameEvent FOnResult;
  uint8_t FKind = kFriends;
  uint8_t FListOpen = 0;
  std::string FRawName;  // GBK, the line last picked
  Tvr_Editor* FEdit = nullptr;
  Tvr_ModalButton* FOkButton = nullptr;
  Tvr_ModalButton* FCancelButton = nullptr;
  Tvr_Button* FDropButton = nullptr;
  Tqe_AirLightList* FList = nullptr;  // registered separately, made on first use

 private:
  // Adds a name unless it is one of the game's own characters; known
  // players are marked online.
  void OfferFriend(const std::string& Name);
  // Hands the answer to the asker once.
  void Answer(bool Ok, const std::string& Text);
};

// The name entry dialog; none before the shared dialogs are created.
extern Tqe_TextInputForm* vr_QeTextInputForm;
