#pragma once
// The NPC talk window: a portrait with the speaker's name, one page of text at
// a time and, on the last page, up to six numbered replies. A click on a
// reply ends the talk and hands the reply's number (0-based) to whoever
// opened the window. Without replies the pages alternate between the NPC
// (odd pages) and the own character (even pages); in sequence mode each page
// names its own speaker (0 = the own character).
//
// It decides nothing itself: the scene triggers, the NPC services and the
// talk-text message fill it and open it. Closing it, by the last page or by a
// reply, clears the event pack's talk flag and drops the scene's pending
// effect, so that the trigger runner goes on.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "ui/form.h"
#include "world/scene/keld_event_source.h"

class Tvr_Button;

class Tvr_TalkForm : public Tvr_Form {
 public:
  static constexpr int32_t kPageCount = 64;
  static constexpr size_t kPageBytes = 250;
  static constexpr int32_t kReplyCount = 6;
  // Portrait values besides a picture number.
  static constexpr int32_t kPortraitFigure = -1;
  static constexpr int32_t kPortraitOwn = -2;
  using TReplyEvent = std::function<void(int32_t Chosen)>;

  // At (100, 100), 591 x 339, hidden, background "tlk002", the two next
  // buttons and the reply rectangles of creation.
  Tvr_TalkForm();

  // -- Filling ------------------------------------------------------------------
  // Empties the replies, the speaker name and pages 0 .. page count - 1; no
  // pages and no replies afterwards. A page 0 set while no pages were shown
  // (the talk-text message) thus survives.
  void Clear();
  // Stores Name and centres it under the portrait.
  void SetSpeakerName(const std::string& Name);
  // The speaker of a trigger: none gives the figure (-1); an NPC its portrait
  // picture ("s" + number, -1 for number 0) and its figure; anything else the
  // own character's portrait (-2).
  void SetSpeakerNpc(TKeld_EventSource Speaker);
  // The portrait and figure of an NPC-table record; a slot above 10,000 is a
  // range error.
  void SetSpeakerByNpcId(int32_t Id);
  // Page 0, cut to 250 bytes; the page count stays.
  void SetFirstPage(const std::string& Text);
  // Reply Index (0..5, else a range error): its rectangle holds one line of
  // 15 pixels per 40 bytes begun, below the rectangle of the reply before.
  void SetReply(int32_t Index, const std::string& Text);
  void SetReplies(int32_t Count, const std::vector<std::string>& Texts);
  // Count pages (above 64 a range error), shown modal from the first.
  void SetPages(int32_t Count, const std::vector<std::string>& Texts);
  // A conversation with a speaker per page; the caller sets FSequence first.
  // An empty id list or a count above 64 is a range error.
  void ShowNpcSequence(int32_t Count, const std::vector<int32_t>& NpcIds, const std::vector<std::string>& Texts);
  // One page (page 0) with the replies, modal and focused; Callback gets the
  // chosen reply.
  void ShowWithCallback(TReplyEvent Callback);

  // -- Paging and input --------------------------------------------------------------
  void ResetToFirstPage();
  void NextPage();
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  // Queued hide, modality off, talk flag cleared, pending effect dropped,
  // sequence mode off.
  void Close();

  // -- Drawing -------------------------------------------------------------------------
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void DrawSpeakerName();
  void DrawPageText();
  void DrawReplies();
  void UpdateReplyColours(const Tvr_MenuHandler& Manager);

  // -- Queries -------------------------------------------------------------------------
  // The NPC speaks the page (else the own character).
  bool NpcSpeaksPage(int32_t Page) const;
  // Replies are drawn: the window has replies and shows its last page.
  bool RepliesShown() const { return FHasReplies != 0 && FCurrentPage >= FPageCount - 1; }
  // The own portrait's picture number by the own man's face code.
  static int32_t OwnPortraitId();
  // x of a name centred under the portrait: Left + 102 - trunc(bytes x 3.4).
  int32_t CentredNameX(const std::string& Name) const;
  // Pages 0 .. page count - 1, and the replies set since the last Clear.
  std::vector<std::string> Pages() const;
  std::vector<std::string> Replies() const;

  // -- Fields, in declaration order ----------------------------------------------------
  TKeld_EventSource FSpeaker;
  int32_t FPortrait = kPortraitFigure;
  int32_t FFigureId = kPortraitFigure;
  uint8_t FRefresh = 0;
  uint8_t FHasReplies = 0;
  std::string FSpeakerName;  // GBK
  std::array<std::string, kReplyCount> FReplies;
  std::array<TRect, kReplyCount> FReplyRects{};
  std::array<uint16_t, kReplyCount> FReplyColours{};
  int32_t FReplyCount = 0;
  int32_t FCurrentPage = 0;
  int32_t FPageCount = 0;
  TReplyEvent FOnReply;
  int32_t FNameX = 0, FNameY = 0;
  std::array<std::string, kPageCount> FPages;  // GBK, at most 250 bytes each
  Tvr_Button* FUpperNext = nullptr;            // children, owned by the window
  Tvr_Button* FLowerNext = nullptr;
  int32_t FChosen = -1;
  uint8_t FSequence = 0;
  std::vector<int32_t> FSequenceIds;
  std::vector<std::string> FSequenceTexts;

 private:
  void ShowNextButtons(bool Upper, bool Lower);
  void ShowSideButtons(bool NpcSide) { ShowNextButtons(NpcSide, !NpcSide); }
  void OpenModal(bool Focus);
};

// The NPC talk window; none outside the game stage.
inline Tvr_TalkForm* vr_TalkForm = nullptr;
