#pragma once
// The beginner help window: thirteen topics to choose from; OK shows the
// chosen topic's help page, a full-screen 800x600 picture of the help
// archives, and a click closes it again. The sect topic has three pages,
// stepped through click by click. The system menu and the command panel's
// command 8006 open it.
//
// While a page shows, the window keeps the mouse (it is the hover every
// frame), so every click on the screen reaches it. The click that closes
// the last topic's page also closes the window and opens the guide pages.
#include <cstdint>
#include <functional>
#include <string>

#include "ui/form.h"

class Tvr_Button;
class Tvr_ModalButton;

class Tvr_NewInfoForm : public Tvr_Form {
 public:
  static constexpr int32_t kTopicCount = 13;
  // The topic whose page is a series of kSectPages.
  static constexpr int32_t kSectTopic = 2;
  static constexpr int32_t kSectPages = 3;
  // The topic whose page (the thirteenth) leads on to the guide: the click
  // that closes it also closes the window and opens the guide.
  static constexpr int32_t kGuideTopic = 12;
  // Opens the guide pages; set by the game while it runs.
  static inline std::function<void()> OpenGuide;

  // At (290, 180), 238 x 210, border 8, frame style 3, background "add005".
  Tvr_NewInfoForm();

  // OK: shows the page of Topic.
  void ShowPage();
  // Looks up PagePicture from the page name of Topic and Page.
  void LoadPage();
  // The name of the help picture of Topic and Page, with the simplified
  // variant's "s" when the player uses simplified characters.
  static std::string PageName(int32_t Topic, int32_t Page, bool Simplified);
  // The caption of topic T (GBK), "" outside 0..12.
  static const std::string& TopicCaption(int32_t T);
  // Where topic T's caption stands, relative to the window's Left and Top:
  // 64 x 16 from (30 + 100 * (T mod 2), 25 + 20 * (T div 2)).
  static TRect TopicRect(int32_t T);

  // Without a page: the caption under the mouse becomes the topic. With a
  // page: the next sect page, or the page closes.
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void Draw() override;
  // The window, its buttons, then the page over the whole screen.
  void Paint(Tvr_MenuHandler& Manager) override;

  int32_t Topic = 0;  // 0..12
  int32_t Page = 0;   // the sect topic's page, 0..2
  bool ShowingPage = false;
  int32_t PagePicture = -1;  // in the help-picture space
  Tvr_Button* OkButton = nullptr;
  Tvr_ModalButton* CloseButton = nullptr;

 private:
  // A click while a page shows.
  void PageClick();
  // The topic whose caption holds the screen point, -1 when none.
  int32_t TopicAt(int32_t X, int32_t Y) const;
};

// The help window; made by its first opening.
extern Tvr_NewInfoForm* vr_NewInfoForm;
// Makes and registers the help window on first use, then shows and raises it.
void OpenNewInfoForm();
