#include "features/activities/marn_bonus.h"

#include "ui/menu_handler.h"
#include "ui/text_input_form.h"
#include "windows/items/item_form.h"

void TMarn_Bonus::ShowMode(int32_t Mode, const std::string& Text) {
  FMode = Mode;
  FText = Text;
  ++FShowCount;
  if (MenuHandler)
    MenuHandler->SetFocus(this);
  else
    Visible = 1;
}

void TMarn_Bonus::ChooseShortcutBar() {
  if (!vr_ItemForm || !vr_ItemForm->LastItemFitsShortcut() || !vr_TextInputForm) return;
  vr_TextInputForm->AskNumber(FText, 0, [](bool OK, int32_t Count) {
    if (vr_ItemForm) vr_ItemForm->PutItemsOnShortcutBar(OK, Count);
  });
}
