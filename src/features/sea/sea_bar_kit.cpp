/*
 * Makes the controls that the sea bars share and ties their chat line to the control bar. The
 * bar's line holds only a copy of the text: it is put into vr_ControlForm's ChatEdit to be sent,
 * and a history step is copied back from there. The talk target is kept in the control bar too.
 * The chat functions test the global windows for null before using them.
 */
#include "features/sea/sea_bar_kit.h"

#include "platform/code_page.h"
#include "ui/editor.h"
#include "ui/form.h"
#include "ui/widget_canvas.h"
#include "windows/control/add_button.h"
#include "ui/note_form.h"
#include "windows/control/control_form.h"
#include "world/people/player_manager.h"

std::array<Tvr_Button*, 9> AddSeaCommandButtons(Tvr_Form& Bar, std::function<void(int32_t)> OnCommand) {
  struct TCommand {
    const char* Hint;
    int32_t X, Y, Size;
    const char* Pic;
  };
  static const TCommand kCommands[8] = {
      {"肉搏", 137, 78, 36, "seaf61"}, {"起锚", 177, 78, 36, "seaf62"}, {"扬帆", 217, 78, 36, "seaf60"},
      {"援助", 539, 78, 36, "seaf59"}, {"分配", 579, 78, 36, "seaf58"}, {"用水手划", 619, 78, 36, "seaf57"},
      {"修复", 182, 36, 25, "seaf73"}, {"登岸", 212, 36, 25, "seaf70"},
  };
  std::array<Tvr_Button*, 9> buttons{};
  // Ids run from 1, so button i takes table entry i - 1. Slot 0 stays null, and a caller that
  // loops over the result must skip it.
  for (int32_t i = 1; i <= 8; ++i) {
    const TCommand& d = kCommands[i - 1];
    auto* b = MakeChild<Tvr_AddButton>(&Bar);
    b->Picture = WidgetCanvas().PictureId(d.Pic);
    b->SetBounds(d.X, d.Y, d.Size, d.Size);
    b->Id = i;
    b->SetHint(platform::Utf8ToGbk(d.Hint));
    if (OnCommand) b->OnAdd = OnCommand;
    buttons[static_cast<size_t>(i)] = b;
  }
  return buttons;
}

TPoint SeaCommandHintAt(int32_t I) {
  if (I <= 3) return {138 + 40 * (I - 1), 80};
  if (I <= 6) return {540 + 40 * (I - 4), 80};
  return {182 + 30 * (I - 7), 62};
}

Tvr_Editor* AddSeaChatLine(Tvr_Form& Bar, int32_t X, int32_t Y) {
  auto* line = MakeChild<Tvr_Editor>(&Bar);
  line->SetBounds(X, Y, 336, 20);
  line->SetMaxLength(84);
  line->OnEnter = [line](uint16_t&, TShiftState) { SendSeaChat(*line); };
  line->OnPageUp = [line](uint16_t&, TShiftState) { SeaChatHistory(*line, true); };
  line->OnPageDown = [line](uint16_t&, TShiftState) { SeaChatHistory(*line, false); };
  return line;
}

bool TakeSeaChatPartner(const std::string& Name) {
  // A missing manager and an unknown name both end as a null player and take the same refusal.
  const int32_t slot = vr_PlayerManager ? vr_PlayerManager->IndexOfName(Name) : -1;
  const Tvr_Player* player = vr_PlayerManager ? vr_PlayerManager->PlayerAt(slot) : nullptr;
  if (!player) {
    if (vr_NoteForm) vr_NoteForm->ShowNotice(Name + GBK(" 不在游戏中"), 0);
    return false;
  }
  if (vr_ControlForm) vr_ControlForm->FTalkTargetId = player->FId;
  if (vr_NoteForm) vr_NoteForm->AddLine(GBK("交谈对象设为 ") + Name, 3, -1, true);
  return true;
}

void SendSeaChat(Tvr_Editor& Line) {
  if (!vr_ControlForm) return;
  vr_ControlForm->ChatEdit.SetText(Line.Text);
  vr_ControlForm->SendChatLine();
  // The control bar empties its line once the text went out.
  if (vr_ControlForm->ChatEdit.Text != Line.Text) Line.Clear();
}

// The typed text is not handed over first, so a history step overwrites it.
void SeaChatHistory(Tvr_Editor& Line, bool Back) {
  if (!vr_ControlForm) return;
  if (Back)
    vr_ControlForm->HistoryBack();
  else
    vr_ControlForm->HistoryForward();
  Line.SetText(vr_ControlForm->ChatEdit.Text);
}
