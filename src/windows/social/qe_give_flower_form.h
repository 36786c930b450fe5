#pragma once
// The flower window: the player writes a love message (or takes a classic
// phrase from the phrase list) and names the receiver, either by clicking a
// man on the map or by typing the name in the name entry dialog. The flower
// goes out as request 128, the message as a line of the lovers' channel, and
// the line is written to the own message log. Created on the first flower
// use, hidden between uses, freed by its close button.
#include <cstdint>
#include <string>

#include "ui/form.h"

class Tvr_Button;
class Tvr_CloseButton;
class Tvr_Label;
class Tvr_ScrollButton;
class Tqe_ListBoxForm;
class Tqe_Memo;

class Tqe_GiveFlowerForm : public Tvr_Form {
 public:
  static constexpr uint8_t kPickOnMap = 1;
  static constexpr uint8_t kTypeName = 2;
  static constexpr int32_t kMemoRows = 4;

  Tqe_GiveFlowerForm();
  ~Tqe_GiveFlowerForm() override;

  // Hint back, memo emptied, the window queued to be shown, the memo focused.
  void Reset();
  void PhraseListClick();
  void PickTargetClick();
  void TypeNameClick();
  void HideAll();
  void NameEntered(bool Ok, const std::string& Name);
  void TargetPicked();
  void AnnounceFlower();
  void CloseClick();
  // A phrase of the list: the hint shows its head, the memo takes it whole.
  void PhrasePicked(const std::string& Phrase);
  // The memo lines, each trimmed and followed by one blank.
  std::string BuildMessage() const;

  void ScrollUpClick();
  void ScrollDownClick();
  void ThumbMoved();
  void UpdateThumb();
  // The memo scrolled by itself: the thumb follows.
  void ChildScrolled() override;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  uint16_t FItem = 0;
  uint8_t FMode = 0;
  std::string FMessage;  // GBK
  uint8_t FPhraseListOpen = 0;
  Tqe_ListBoxForm* FPhraseList = nullptr;  // registered separately, made on first use
  // The receiver's man id (4 bytes, low first) followed by the message.
  std::string FPending;
  std::string FReceiverName;  // GBK
  Tvr_CloseButton* FCloseButton = nullptr;
  Tvr_Label* FHintLabel = nullptr;
  Tvr_Button* FPhraseButton = nullptr;
  Tqe_Memo* FMemo = nullptr;
  Tvr_Button* FMemoUpButton = nullptr;
  Tvr_Button* FMemoDownButton = nullptr;
  Tvr_ScrollButton* FMemoThumb = nullptr;
  Tvr_Button* FPickButton = nullptr;
  Tvr_Button* FNameButton = nullptr;

 private:
  void PlaceThumb(int32_t Lines);
  // Pending flower and receiver set, request 128 queued, the line announced.
  void SendFlower(int32_t ManId, const std::string& Name);
};

// The window; none before its first opener made it.
inline Tqe_GiveFlowerForm* vr_GiveFlowerForm = nullptr;
