/*
 * Keeps a short list of whisper partners and draws it as a pop-up. Painting and pressing both take
 * their rectangles from EntryRect, so the highlighted entry is the one a press picks. Names are
 * stored whole and shortened only for drawing.
 */
#include "ui/talker_pop.h"

#include <algorithm>

#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/select_talker_form.h"
#include "ui/widget_canvas.h"

Tvr_TalkerPop* vr_TalkerPop = nullptr;

Tvr_TalkerPop::Tvr_TalkerPop() {
  SetBounds(341, 222, 106, 200);
  Picture = WidgetCanvas().PictureId("ivt006");
}

void Tvr_TalkerPop::AddTalker(int32_t PlayerId, const std::string& Name) {
  if (std::any_of(Talkers.begin(), Talkers.end(), [&](const TTalker& t) { return t.PlayerId == PlayerId; })) return;
  // Making room before the push keeps the list at ten entries at most.
  if (Talkers.size() >= kMaxTalkers) Talkers.erase(Talkers.begin());
  Talkers.push_back({PlayerId, Name});
}

TRect Tvr_TalkerPop::EntryRect(int32_t J) const {
  // Entries are 16 pixels high at a pitch of 18, so the two pixels between them belong to none.
  // Entry 9 ends at Top + 190, inside the form's height of 200.
  return Rect(Left + 8, Top + 12 + 18 * J, Left + 96, Top + 28 + 18 * J);
}

std::string Tvr_TalkerPop::ShownName(const std::string& Name) {
  if (Name.size() < 12) return Name;
  // Walk the characters so that a trail byte at the cut is not taken for a
  // lead byte: the cut never halves a character.
  size_t cut = 0;
  while (cut < Name.size()) {
    const size_t w = static_cast<uint8_t>(Name[cut]) >= 0x80 ? 2 : 1;
    // Six two-byte characters make 12 bytes: after five the cut is at 10, a sixth would end at 12,
    // and the name is shown with 10 bytes.
    if (cut + w > 11) break;
    cut += w;
  }
  return Name.substr(0, cut);
}

void Tvr_TalkerPop::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  auto& canvas = WidgetCanvas();
  canvas.DrawPicture(Picture, Left, Top, true);
  for (size_t j = 0; j < Talkers.size(); ++j) {
    const TRect r = EntryRect(static_cast<int32_t>(j));
    const bool hover = Manager.FMouseX >= r.Left && Manager.FMouseX < r.Right && Manager.FMouseY >= r.Top &&
                       Manager.FMouseY < r.Bottom;
    const std::string name = ShownName(Talkers[j].Name);
    if (hover)
      canvas.DrawText(0, r.Left, r.Top, 0, 0x07E0, 0xF800, 200, 15, name, false);
    else
      canvas.DrawText(0, r.Left, r.Top, 0, 0x0841, 0, 200, 15, name, true);
  }
  if (MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
}

void Tvr_TalkerPop::LeftButtonDown(TShiftState /*Shift*/, int32_t X, int32_t Y) {
  for (size_t j = 0; j < Talkers.size(); ++j) {
    const TRect r = EntryRect(static_cast<int32_t>(j));
    if (X < r.Left || X >= r.Right || Y < r.Top || Y >= r.Bottom) continue;
    // Without the dialog or its edit box the press does nothing.
    if (vr_SelectTalkerForm && vr_SelectTalkerForm->NameEdit) {
      vr_SelectTalkerForm->NameEdit->Clear();
      vr_SelectTalkerForm->NameEdit->SetText(Talkers[j].Name);
    }
    return;
  }
}
