#pragma once
// A modal one-line text prompt whose drop-down list offers names to pick,
// filled by a suggestion kind: 0 the caller's own list, 1 organisation names,
// 2 friends, 3 players near by, 4 earlier item look-ups, 5 place names in six
// tabs, 6 authorised persons. One prompt at a time, held in
// vr_MarnTextInputForm; it frees itself when it closes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/form.h"
#include "ui/pop_form.h"

class TMarn_TextInputForm;
class Tvr_Button;
class Tvr_Editor;

class TMarn_TextInputPop : public Tvr_PopForm {
 public:
  explicit TMarn_TextInputPop(TMarn_TextInputForm* AOwner);

  void SetItemCount(int32_t N);
  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void UpdateThumb();

  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  static constexpr int32_t kRows = 8;
  static constexpr int32_t kThumbMin = 20;
  static constexpr int32_t kThumbMax = 168;

  TMarn_TextInputForm* Owner = nullptr;
  int32_t ItemCount = 0;
  int32_t TopRow = 0;
  int32_t RowsShown = 0;
  int32_t TrackPicture = -1;
  Tvr_Button* UpButton = nullptr;
  Tvr_Button* DownButton = nullptr;
  class Tvr_ScrollButton* Thumb = nullptr;

 private:
  // The row's rectangle in screen pixels.
  TRect RowRect(int32_t i) const;
};

class TMarn_TextInputForm : public Tvr_Form {
 public:
  using TTextEvent = std::function<void(bool Ok, const std::string& Text)>;
  // Names of the kinds whose lists other parts of the client own (1, 3, 5
  // by tab, 6); kinds without a source give no names.
  using TSuggestionSource = std::function<std::vector<std::string>(uint8_t Kind, uint8_t Tab)>;

  explicit TMarn_TextInputForm(uint8_t AKind);
  ~TMarn_TextInputForm() override;

  void AskText(const std::string& APrompt, TTextEvent Handler);
  void ShowSuggestions();
  void FillSuggestions();
  void PickSuggestion(int32_t Index);
  void OkClick();
  void CancelClick();
  // Runs once: ends modality, drops the pop-up and queues the form's freeing.
  void Close();
  // Another window made modal over the prompt cancels it: the caller hears
  // false and the prompt closes, as its Cancel button does.
  void ReleaseModal() override { CancelClick(); }
  // The change of map closes the prompt without an answer.
  void DropQuestion() override {
    OnText = nullptr;
    Close();
  }

  // Kind 5: the six place-category captions, the current one marked.
  void DrawListTabs();
  // Kind 5: a press on a caption selects its tab and shows its places.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  // Screen rectangle of place tab i (0..5).
  static TRect TabRect(int32_t i);

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  // x of the prompt text.
  int32_t PromptX() const;

  static TSuggestionSource SuggestionSource;

  uint8_t Kind = 0;
  uint8_t Tab = 0;
  std::string Prompt;  // GBK
  Tvr_Editor* EditBox = nullptr;
  Tvr_Button* ListButton = nullptr;
  Tvr_Button* OkButton = nullptr;
  Tvr_Button* CancelButton = nullptr;
  std::unique_ptr<std::vector<std::string>> Suggestions;
  TMarn_TextInputPop* Pop = nullptr;
  TTextEvent OnText;
  // A battle start closes every prompt unanswered, except one that must
  // answer Cancel then (a prompt whose asker waits for its answer to end).
  bool CancelledByBattle = false;
};

extern TMarn_TextInputForm* vr_MarnTextInputForm;
