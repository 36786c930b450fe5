#pragma once
// The war news board of the organisations: the war that concerns the own
// organisation and the further organisations at war.
//
// Placeholder: the news each showing was given (in order); the board is
// made anew for every news message.
// TODO(organisation, faction, marriage and family forms): the board's lists,
// scrolling and drawing.
#include <string>
#include <vector>

#include "ui/form.h"

class TMarn_OrgsNews : public Tvr_Form {
 public:
  TMarn_OrgsNews() { Visible = 0; }
  ~TMarn_OrgsNews() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }
  void ShowNews(const std::string& Data) { FShownNews.push_back(Data); }
  std::vector<std::string> FShownNews;
};

// The newest war news board; none before the first.
inline TMarn_OrgsNews* vr_OrgsNews = nullptr;

inline TMarn_OrgsNews::~TMarn_OrgsNews() {
  if (vr_OrgsNews == this) vr_OrgsNews = nullptr;
}
