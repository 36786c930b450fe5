#pragma once
// The one modal dialog that asks the player to choose an entry from a combo
// box (a lottery prize, a material hold) and answers OK or Cancel with the
// chosen index. At most one exists, held in vr_ChooseForm while it is open.
#include <cstdint>
#include <functional>
#include <string>

#include "ui/form.h"

class TB_ComboBox;
class Tvr_Button;
class Tvr_Editor;
class Tvr_Label;

class TB_ChooseForm : public Tvr_Form {
 public:
  using TResultEvent = std::function<void(uint8_t IsOk, int32_t Index)>;
  using TPickEvent = std::function<void(int32_t Index)>;

  TB_ChooseForm();

  // Creates and registers the dialog when none exists.
  static TB_ChooseForm* EnsureCreated();
  // Clears the entries, titles the dialog and shows it modal.
  void Open(const std::string& Title, TResultEvent Handler);
  void AddEntry(const std::string& Text);
  // The five material holds, laid out for kind 1 (with a record name) or 2.
  void SetupMode(uint8_t Kind, TPickEvent Handler);
  void OkClick();
  void CancelClick();
  // Ends modality and frees the dialog after the current handler; the global
  // is emptied at once.
  void Close();
  void ListPick();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  TB_ComboBox* Combo = nullptr;
  Tvr_Label* TitleLabel = nullptr;
  Tvr_Button* OkButton = nullptr;
  Tvr_Button* CancelButton = nullptr;
  TResultEvent OnResult;
  int32_t ResultIndex = -1;
  TPickEvent OnPick;
  Tvr_Label* NoteLabel = nullptr;
  Tvr_Editor* NameEdit = nullptr;
  Tvr_Label* NameLabel = nullptr;

 private:
  void Answer(uint8_t IsOk);
};

extern TB_ChooseForm* vr_ChooseForm;
