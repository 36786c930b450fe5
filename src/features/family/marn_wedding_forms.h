#pragma once
// The marriage windows the wedding messages open: the wedding hall's booking
// table, the guests' lottery gifts, the invitation delivery list, the
// proposal question and a received invitation. Each is kept in its global
// while open; closing one sets the global back to none.
//
// Placeholder: what the messages hand each window (modes, data, names) and
// how often it was shown; the proposal keeps its proposer.
// TODO(organisation, faction, marriage and family forms): the windows'
// layouts, their requests, the booking table's own-booking test and the
// proposal's 300,000 ms self-close.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/form.h"

class TMarn_WeddingWindow : public Tvr_Form {
 public:
  TMarn_WeddingWindow() { Visible = 0; }
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void Shown() {
    ++FShowCount;
    Visible = 1;
  }
  int32_t FShowCount = 0;
};

class TMarn_BookWedding : public TMarn_WeddingWindow {
 public:
  // Mode 1 books, mode 2 only shows.
  void ShowBookings(int32_t Mode, const std::string& Data) {
    FMode = Mode;
    FData = Data;
    Shown();
  }
  int32_t FMode = 0;
  std::string FData;
};

class TMarn_WedGift : public TMarn_WeddingWindow {
 public:
  // Mode 1 chooses the three gifts, mode 2 shows the chosen ones.
  void ShowGifts(int32_t Mode, const std::string& Data) {
    FMode = Mode;
    FData = Data;
    Shown();
  }
  int32_t FMode = 0;
  std::string FData;
};

class TMarn_RcvInvit : public TMarn_WeddingWindow {
 public:
  void ShowDelivered(const std::string& Names) {
    FDelivered.push_back(Names);
    Shown();
  }
  void AddFailed(const std::string& Names) { FFailed.push_back(Names); }
  std::vector<std::string> FDelivered, FFailed;
};

class TMarn_AskMarry : public TMarn_WeddingWindow {
 public:
  void AskFrom(const std::string& Question) {
    FQuestion = Question;
    Shown();
  }
  int32_t FProposerId = 0;
  std::string FQuestion;  // GBK
};

class TMarn_ReadInvit : public TMarn_WeddingWindow {
 public:
  void ShowInvitation(const std::string& Record) {
    FRecord = Record;
    Shown();
  }
  std::string FRecord;
};

inline TMarn_BookWedding* vr_BookWedding = nullptr;
inline TMarn_WedGift* vr_WedGift = nullptr;
// The newest delivery list; an older one shown before stays open.
inline TMarn_RcvInvit* vr_RcvInvit = nullptr;
inline TMarn_AskMarry* vr_AskMarry = nullptr;
inline TMarn_ReadInvit* vr_ReadInvit = nullptr;
