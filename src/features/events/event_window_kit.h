#pragma once
// What the event windows share: their picture buttons, opening one modally
// and closing one that may be inside its own click (global emptied at once,
// out of modality, freed after the handler that closes it).
#include <cstdint>
#include <string>

#include "ui/button.h"
#include "ui/close_button.h"
#include "ui/form.h"
#include "ui/menu_handler.h"
#include "ui/widget_canvas.h"

// A picture button of Form at (X, Y) of its client area.
template <class TButton = Tvr_Button>
TButton* AddEventButton(Tvr_Form* Form, const std::string& Picture, int32_t X, int32_t Y, int32_t Width, int32_t Height,
                        TNotifyEvent OnClick) {
  TButton* button = MakeChild<TButton>(Form);
  button->Picture = WidgetCanvas().PictureId(Picture);
  button->SetBounds(X, Y, Width, Height);
  button->OnClick = std::move(OnClick);
  return button;
}

// The 16 x 16 close button ("cls002") at (X, Y) of the client area.
inline Tvr_CloseButton* AddEventCloseButton(Tvr_Form* Form, int32_t X, int32_t Y, TNotifyEvent OnClick) {
  return AddEventButton<Tvr_CloseButton>(Form, "cls002", X, Y, 16, 16, std::move(OnClick));
}

// The window of Global, made and registered when there is none.
template <class T>
T& EventWindowOnFirstUse(T*& Global) {
  if (!Global) {
    Global = new T();
    if (MenuHandler) MenuHandler->RegisterForm(Global);
  }
  return *Global;
}

// Focus and modality.
inline void OpenEventWindowModal(Tvr_Form* Form) {
  if (!MenuHandler) return;
  MenuHandler->SetFocus(Form);
  MenuHandler->SetModal(true, Form);
}

template <class T>
void CloseEventWindow(T*& Global, T* Form) {
  if (Global == Form) Global = nullptr;
  if (!MenuHandler) {
    delete Form;
    return;
  }
  if (MenuHandler->FModalForm == Form) MenuHandler->SetModal(false, Form);
  Form->SetVisible(false);
  MenuHandler->QueueFree(Form);
}

// A scrolled list: the first shown row over Rows rows with a page of Page
// rows, and the travel of its vertical thumb from ThumbMin to ThumbMax.
struct TEventScroll {
  int32_t First = 0;
  int32_t Page = 14;
  int32_t ThumbMin = 0;
  int32_t ThumbMax = 0;

  void Up() {
    if (First >= 1) --First;
  }
  void Down(int32_t Rows) {
    if (First < Rows - Page) ++First;
  }
  // The thumb dragged to Position.
  void FromThumb(int32_t Rows, int32_t Position) {
    if (Rows > Page && ThumbMax > ThumbMin) First = (Rows - Page) * (Position - ThumbMin) / (ThumbMax - ThumbMin);
  }
  // Where the thumb stands for the first row.
  int32_t ThumbPos(int32_t Rows) const {
    return Rows <= Page ? ThumbMin : ThumbMin + (ThumbMax - ThumbMin) * First / (Rows - Page);
  }
};
