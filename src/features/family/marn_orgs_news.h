#pragma once
// The war news board: the war that concerns the own organisation (who
// declared war on whom, who asked whom for help, when the war ends) and the
// further organisations named by the news, each marked "挡幅".
#include <array>
#include <cstdint>
#include <string>

#include "features/family/marn_org_board.h"

class TMarn_OrgsNews : public TMarn_OrgListBoard {
 public:
  static constexpr size_t kBlockBytes = 703;
  static constexpr size_t kFurtherNames = 30;

  // The title picture "alf004" ("alf004s" in simplified-character mode).
  TMarn_OrgsNews();
  ~TMarn_OrgsNews() override;

  // The 703-byte block (a shorter one is filled with zeros); then focus
  // and modality.
  void ShowNews(const std::string& Data);
  // Month, day, double hour and quarter of a count of game-calendar units;
  // empty for 0 and below.
  static std::string CalendarText(int32_t Units);
  void AddEmptyRows(int32_t N);

  void Draw() override;
  int32_t StateX(const std::string&) const override { return 312; }

  int32_t FTitlePicture = -1;
  std::array<uint8_t, kBlockBytes> FNewsBlock{};

 protected:
  void DetachGlobal() override;

 private:
  // The short text at Offset: a length byte and at most Room bytes.
  std::string BlockName(size_t Offset, size_t Room) const;
  void AddWarLine();
};

// The war news board; none while closed.
inline TMarn_OrgsNews* vr_OrgsNews = nullptr;
