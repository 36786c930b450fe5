/*
 * Builds the cabinet menu window with its three-entry list, in the order store, take, cancel, and
 * draws the background picture at the window's top-left corner before anything else of its own.
 */
#include "features/housing/keld_box_select_menu.h"

#include "platform/code_page.h"
#include "ui/keld_list_box3.h"
#include "ui/widget_canvas.h"

TKeld_BoxSelectMenu* vr_BoxSelectMenu = nullptr;

TKeld_BoxSelectMenu::TKeld_BoxSelectMenu(int32_t X, int32_t Y) {
  SetBounds(X, Y, 120, 100);
  Picture = WidgetCanvas().PictureId("ivt006");
  List = new TKeld_ListBox7(this);
  List->SetAutoSize(0);
  List->SetLineHeight(18);
  List->SetBounds(20, 20, 80, 60);
  List->AddItem(GBK("储存物品"));
  List->AddItem(GBK("领取物品"));
  List->AddItem(GBK("取消"));
}

void TKeld_BoxSelectMenu::Draw() {
  WidgetCanvas().DrawPicture(Picture, Left, Top, true);
}
