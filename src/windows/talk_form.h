#pragma once
// The NPC dialogue window.
//
// Placeholder: the window the game stage registers (hidden) in its place
// among the game windows, with the state the scene triggers set up and read:
// the speaker, the pages, the first page and the replies, and the reply
// callback. Choosing a reply calls the callback; closing or choosing clears
// the event pack's talk-open flag and drops the head scene effect.
// TODO(NPC dialogue): the window itself, its drawing, paging and input.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/form.h"
#include "world/scene/keld_event_source.h"

class Tvr_TalkForm : public Tvr_Form {
 public:
  Tvr_TalkForm() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  // Empties the window: replies, speaker name, first page and pages (a
  // caller that keeps the first page reads it before).
  void Clear();
  void SetSpeaker(TKeld_EventSource Source) { FSpeaker = Source; }
  void SetSpeakerName(const std::string& Name) { FSpeakerName = Name; }
  void SetFirstPage(const std::string& Text) { FFirstPage = Text; }
  void SetReplies(int32_t Count, const std::vector<std::string>& Replies);
  // Shows Count pages of one speaker, or of the speaker of each page.
  void ShowPages(int32_t Count, const std::vector<std::string>& Pages);
  void ShowSpeakerPages(int32_t Count, const std::vector<int32_t>& SpeakerIds, const std::vector<std::string>& Texts);
  // Shows the first page with the replies; Callback gets the chosen reply.
  void ShowWithCallback(std::function<uint8_t(uint32_t Index)> Callback);
  // The player chooses reply Index (the callback runs), or closes the window.
  void ChooseReply(uint32_t Index);
  void Close();

  TKeld_EventSource FSpeaker;
  std::string FSpeakerName;  // GBK
  std::string FFirstPage;    // GBK
  std::vector<std::string> FReplies;
  std::vector<std::string> FPages;
  std::vector<int32_t> FSpeakerIds;  // of a paged talk, one per page
  uint8_t FPaged = 0;                // the pages have speakers of their own
  uint8_t FShown = 0;                // 1 pages, 2 pages of speakers, 3 first page with replies
  std::function<uint8_t(uint32_t Index)> FOnReply;
};

// The NPC dialogue; none outside the game stage.
inline Tvr_TalkForm* vr_TalkForm = nullptr;
