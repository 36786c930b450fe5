#pragma once
// The letter composer: recipient, title and body boxes, send and cancel,
// the friend picker and the archive of the letters sent last. One window per
// mode, each in its own global: a normal letter (to players or to the
// customer service), a letter to every organisation member, one to every
// sect member, and a confession letter or its answer.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"

class TKeld_Editor;
class TKeld_Memo;
class Tvr_Button;
class Tvr_ScrollButton;

class TKeld_EditMailForm : public Tvr_Form {
 public:
  static constexpr uint8_t kNormal = 1;
  static constexpr uint8_t kOrganisation = 2;
  static constexpr uint8_t kSect = 3;
  static constexpr uint8_t kConfession = 4;

  // At (400, 60), shown, body empty.
  explicit TKeld_EditMailForm(uint8_t Mode = kNormal);
  ~TKeld_EditMailForm() override;

  // The window of a mode (1..4; another mode is the normal one): made,
  // stored in its global and registered when there is none.
  static TKeld_EditMailForm& Take(uint8_t Mode);
  static TKeld_EditMailForm*& Global(uint8_t Mode);
  // The normal window for a letter to players (the bird, the list's new
  // letter and replies): a window still open from the customer-service
  // letter or the friend picker gets back its typable recipient box, its
  // friend and archive buttons and ordinary sending, so that the new letter
  // goes to the recipient it names.
  static TKeld_EditMailForm& TakeLetterToPlayers();

  // Openers. The mail bird without waiting mail: empty recipient and title,
  // the recipient box focused, mail state 3.
  static void OpenBlank();
  // The command panel's letter to the customer service: recipient fixed,
  // friend and archive buttons off, the title box focused.
  static void OpenService();
  // A letter to every member (organisation or sect mode): body emptied, the
  // recipient text fixed, the title box emptied and focused, mail state 3.
  static void OpenMassLetter(uint8_t Mode, const std::string& Recipient);
  // The matchmaker's confession: the locked confession title, an empty
  // recipient box focused.
  static void OpenConfession();

  // Archives the letter, then sends it as the mode says; the window closes
  // in every case.
  void SendClick();
  void CloseCompose();
  void FriendButtonClick();
  // Reads the archive and opens the archive window over this one.
  void ArchiveButtonClick();
  void ToEditEnter();
  void TitleEditEnter();
  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void UpdateThumb();
  void MemoChanged() { UpdateThumb(); }
  void ChildScrolled() override { MemoChanged(); }

  // The body's lines, each without its terminator, joined.
  std::string BodyText() const;
  // The recipients: one name, or in list mode every name that a "," ends.
  std::vector<std::string> RecipientNames() const;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  TKeld_Editor* FToEdit = nullptr;
  TKeld_Editor* FTitleEdit = nullptr;
  TKeld_Memo* FBodyMemo = nullptr;
  Tvr_Button* FSendButton = nullptr;
  Tvr_Button* FCancelButton = nullptr;
  Tvr_Button* FFriendButton = nullptr;
  Tvr_Button* FArchiveButton = nullptr;
  Tvr_ScrollButton* FBodyThumb = nullptr;
  Tvr_Button* FUpButton = nullptr;
  Tvr_Button* FDownButton = nullptr;
  int32_t FLineCount = 0;
  int32_t FStampPicture = -1;
  uint8_t FPickParity = 0;
  uint8_t FListMode = 0;
  uint8_t FArchiveOn = 0;
  uint16_t FArchiveCount = 0;
  std::vector<std::string> FArchiveTitles;
  std::vector<std::string> FArchiveBodies;  // as typed
  uint8_t FMode = kNormal;
};

// The composers of the four modes; none until an opener makes one.
inline TKeld_EditMailForm* vr_EditMailForm = nullptr;
inline TKeld_EditMailForm* vr_OrgMailForm = nullptr;
inline TKeld_EditMailForm* vr_SectMailForm = nullptr;
inline TKeld_EditMailForm* vr_ConfessMailForm = nullptr;
// The recipient text the friend picker builds: "name," per picked friend.
inline std::string vr_PickedNames;

// The title as sent: "无标题" when empty, padded with spaces to 30 bytes.
std::string PadMailTitle(const std::string& Title);
// The recipient names of a recipient text (see RecipientNames).
std::vector<std::string> MailRecipientNames(uint8_t ListMode, const std::string& Text);
