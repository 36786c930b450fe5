#pragma once
// The portable logistics menu "随 身 物 流" of item 58519: the logistics
// centre's requests from anywhere. A line sends its request (the rights
// lines also say what the users list the server sends back is for), then the
// menu closes.
#include <cstdint>

#include "features/professions/tolv_vi_menu.h"

class Ttolv_VIExpress : public Ttolv_VIMenu {
 public:
  Ttolv_VIExpress();
  ~Ttolv_VIExpress() override;
  void ChooseLine(int32_t Line) override;
  void Close();
};

// The open menu; none while it is closed.
inline Ttolv_VIExpress* vr_VIExpress = nullptr;
