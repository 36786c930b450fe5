#pragma once
// The mail holders: the letters of the last mailbox list (message 62) and the
// letter of the last text reply (message 70), with the mail state the mail
// windows keep on the control bar's mail bird.
#include <cstdint>
#include <string>
#include <vector>

// Five lists parallel by index; every add and delete keeps all of them at
// FCount entries (a list entry has an empty body, a letter a read mark 1).
class TKeld_Mail {
 public:
  static constexpr size_t kTitleBytes = 30;

  // One entry of a mailbox list off the front of Text: byte n, n bytes
  // sender, the read mark, 30 bytes title field. An entry cut short by the
  // end of Text keeps the fields that arrived (missing texts empty, a
  // missing read mark 0) and empties Text. A read mark 0 tells the mail
  // bird that a letter is unread.
  void AddListEntry(std::string& Text);
  // One letter off the front of Text: byte n, n bytes sender, byte m, the
  // 30-byte title field and m - 30 bytes body (m below 30: the title field
  // is the m bytes, the body empty). A letter cut short is a range error and
  // leaves Text and the holder as they were. The open reading window's title
  // label takes the new title.
  void AddContentEntry(std::string& Text);
  // Entry Index (0 <= Index < FCount) leaves every list; later ones move down.
  void DeleteAt(int32_t Index);
  void Clear();
  bool HasEntry(int32_t Index) const { return Index >= 0 && Index < FCount; }

  std::vector<std::string> FSenders;
  std::vector<std::string> FTitles;  // the 30-byte title fields as received
  std::vector<std::string> FBodies;
  std::vector<uint8_t> FReadMarks;  // 0 unread
  int32_t FCount = 0;
};

// The letters of the last list: made by the list message, freed with the
// list window.
inline TKeld_Mail* vr_MailList = nullptr;
// The letter of the last text reply: made by the text message, freed with
// the reading window.
inline TKeld_Mail* vr_MailRead = nullptr;

// The mail state on the mail bird: 0 idle, 1 the list is open, 2 a letter is
// read, 3 a letter is written. 0 without a control bar.
inline constexpr uint8_t kMailIdle = 0;
inline constexpr uint8_t kMailListing = 1;
inline constexpr uint8_t kMailReading = 2;
inline constexpr uint8_t kMailWriting = 3;
uint8_t MailState();
void SetMailState(uint8_t State);
// The bird's all-read flag (1 while no listed letter is unread).
void SetMailAllRead(uint8_t AllRead);
// The command panel's customer-service flag: the next normal letter goes to
// the customer service.
bool ServiceMailSet();
void SetServiceMail(uint8_t Flag);

// Leaving the game: every mail window and holder is unregistered and freed.
void FreeMailWindows();
