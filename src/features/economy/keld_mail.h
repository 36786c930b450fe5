#pragma once
// The mail holders and the mail list and letter windows they fill.
//
// Placeholder: the holders' parallel lists and the two operations that read
// a header or a letter off the front of a message; the windows keep what
// they were given.
// TODO(economy and NPC services): the list window's rows and pages, the
// letter window's buttons and the local archive.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"
#include "ui/keld_memo.h"
#include "ui/label.h"

class TKeld_Mail {
 public:
  // One header off the front of Text: byte L, L bytes sender, the read flag,
  // 30 bytes title; an unread one clears the mail bird's all-read flag. A
  // header cut short is a range error and leaves Text as it was.
  void AddHeader(std::string& Text);
  // One letter off the front of Text: byte L, L bytes sender, byte M, 30
  // bytes title, M - 30 bytes body; the letter window's title label shows the
  // title. M below 30 or a letter cut short is a range error.
  void AddLetter(std::string& Text);
  void Clear();

  std::vector<std::string> FSenders;
  std::vector<std::string> FTitles;
  std::vector<std::string> FBodies;
  std::vector<uint8_t> FReadFlags;
  int32_t FCount = 0;
};

// The holder of the mail list and the holder of the letter being read; made
// on first use, kept for the session.
inline TKeld_Mail* vr_MailList = nullptr;
inline TKeld_Mail* vr_MailRead = nullptr;

class TKeld_ListMailForm : public Tvr_Form {
 public:
  TKeld_ListMailForm() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  // The list holder's headers as lines: the sender and the title.
  void FillList();
  std::vector<std::string> FLines;
};

class TKeld_ReadMailForm : public Tvr_Form {
 public:
  TKeld_ReadMailForm() {
    Visible = 0;
    Memo = MakeChild<TKeld_Memo>(this);
    TitleLabel = MakeChild<Tvr_Label>(this);
  }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  TKeld_Memo* Memo = nullptr;
  Tvr_Label* TitleLabel = nullptr;
};

inline TKeld_ListMailForm* vr_ListMailForm = nullptr;
inline TKeld_ReadMailForm* vr_ReadMailForm = nullptr;
