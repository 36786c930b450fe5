// Drawing of the message log: background, scroll track, history rows with
// their links, and the item tooltip of a hovered link.
#include <algorithm>

#include "platform/code_page.h"
#include "ui/menu_handler.h"
#include "ui/note_form.h"
#include "ui/widget_canvas.h"
#include "windows/items/item_info_form.h"

namespace {

constexpr int32_t kRowPitch = 16;
constexpr uint16_t kLinkColor = 0xFFE0;
constexpr uint16_t kHoveredLinkBand = 0x0015;

// Without a window manager there is no mouse point, and the answer is false.
bool MouseIn(int32_t X, int32_t Y, int32_t W, int32_t H) {
  if (!MenuHandler) return false;
  return TRect{X, Y, X + W, Y + H}.Contains(MenuHandler->FMouseX, MenuHandler->FMouseY);
}

}  // namespace

void Tvr_NoteForm::Draw() {
  Tvr_WidgetCanvas& c = WidgetCanvas();
  if (FFramed) {
    // The background is cut to the height by the edge dragged last, so the
    // picture's own top and bottom borders always show.
    if (FEdge == 1) {
      // Example for a height of 300, where FShrink is 78: after a drag of the top edge, picture
      // rows 0 to 10 are followed by rows 78 to 368; after a drag of the bottom edge, rows 0 to
      // 290 are followed by rows 358 to 368 at Top + 290. Both add up to 300.
      c.DrawPictureRect(FBackPicture, Left, Top, TRect{0, 0, Width, 10}, true);
      c.DrawPictureRect(FBackPicture, Left, Top + 10, TRect{0, 378 - Height, Width, 368}, true);
    } else {
      c.DrawPictureRect(FBackPicture, Left, Top, TRect{0, 0, Width, 368 - FShrink}, true);
      c.DrawPictureRect(FBackPicture, Left, Top + 368 - FShrink, TRect{0, 358, Width, 368}, true);
    }
  }
  c.DrawPictureRect(FTrackPicture, Left + 1, Top + 44, TRect{0, 0, 10, Height - 80}, true);
  c.DrawPictureRect(FTrackPicture, Left + 1, Top + Height - 36, TRect{0, 288, 10, 296}, true);
  // Framed, the notice line is part of the log and stands still while it is hidden.
  if (FFramed) {
    FTicker.SetGeometry(Left, Top, Width);
    FTicker.DrawTicker(SystemNoticesOn());
  }
  // DrawHistory finds the hovered link and DrawItemTip acts on it, so the rows must be drawn
  // first.
  if (FHistoryShown) DrawHistory();
  DrawWorkSkillLine();
  DrawItemTip();
}

void Tvr_NoteForm::DrawHistory() {
  const int32_t shown = std::min(FRowCount - FTopRow, FVisibleRows);
  if (shown <= 0) return;
  Tvr_WidgetCanvas& c = WidgetCanvas();
  const int32_t hovered = HistoryRowAtMouse();
  const int32_t x0 = Left + 20;
  int32_t y = Top + 32;
  const bool sysOn = SystemNoticesOn();
  auto text = [&](int32_t x, int32_t yy, uint8_t style, uint16_t fore, uint16_t back, const std::string& s,
                  bool transparent) { c.DrawText(0, x, yy, style, fore, back, Width, kRowPitch, s, transparent); };

  // The hover test of the links of the row under the mouse.
  auto hoverTest = [&](int32_t t, int32_t yy) {
    const auto& links = FRowLinks[static_cast<size_t>(t)];
    for (int32_t k = 0; k < kMaxRowLinks; ++k) {
      const rItemFocus& l = links[static_cast<size_t>(k)];
      if (l.Text.empty()) continue;
      const int32_t lx = x0 + l.XOffset;
      // The width counts 8 pixels per byte, so a link of 10 bytes is 80 wide. The height of 15 is
      // one less than the row pitch, which keeps the areas of adjacent rows apart.
      if (MouseIn(lx, yy, static_cast<int32_t>(l.Text.size()) * 8, 15)) {
        FHoverRow = t;
        FHoverLink = k;
        FHoverX = lx;
        FHoverY = yy;
        FLinkHovered = 1;
        return;
      }
    }
  };
  auto hoveredLink = [&]() -> const rItemFocus* {
    // The remembered indices outlive the frame, while rows may be cleared or replaced in between,
    // so they are checked on each use. As long as this returns a link, no new hover test runs;
    // DrawItemTip has to release the old link first.
    if (!FLinkHovered || FHoverRow < 0 || FHoverRow >= FRowCount || FHoverLink < 0 || FHoverLink >= kMaxRowLinks)
      return nullptr;
    const rItemFocus& l = FRowLinks[static_cast<size_t>(FHoverRow)][static_cast<size_t>(FHoverLink)];
    return l.Text.empty() ? nullptr : &l;
  };

  // Here i counts history rows and y moves only for rows that take up space: a hidden kind-12 row
  // uses up an i but no height, so with the first row hidden the second is drawn at Top + 32. The
  // hovered index must be counted the same way as i.
  for (int32_t i = 0; i < shown; ++i) {
    const int32_t t = FTopRow + i;
    const TNoteRowRecord& rec = FRows[static_cast<size_t>(t)];
    const std::string& row = FRowTexts[static_cast<size_t>(t)];
    const int32_t k = rec.Kind;
    const auto& links = FRowLinks[static_cast<size_t>(t)];

    if (k == 10 || k == 11 || k == 12) {
      // System lines show in every mode; with the notices switched off the
      // kind-12 rows close up.
      if (k == 12 && !sysOn) continue;
      text(x0, y, 1, TextColorOf(k), BandColorOf(k), row, false);
      y += kRowPitch;
      continue;
    }

    const bool isHovered = i == hovered;
    // Takes the rows of an unframed log, and those of a framed log that are not under the mouse.
    // Without a frame, mode 3 draws none of them and looks for no links.
    if (!FFramed || !isHovered) {
      if (FDisplayMode != 3 || FFramed) {
        if (k == 14)
          text(x0, y, 1, TextColorOf(k), BandColorOf(k), row, false);
        else if (k == 16)
          text(x0, y, 0, TextColorOf(k), BandColorOf(k), row, false);
        else
          text(x0, y, 0, TextColorOf(k), 0, row, true);
        for (const rItemFocus& l : links)
          if (!l.Text.empty()) text(x0 + l.XOffset, y, 0, kLinkColor, 0, l.Text, true);
        if (isHovered) {
          if (const rItemFocus* h = hoveredLink())
            text(FHoverX, FHoverY, 0, kLinkColor, BackColor, h->Text, false);
          else
            hoverTest(t, y);
        }
      }
    } else if (FDisplayMode != 3) {
      // The framed log highlights the row under the mouse.
      if (k == 14)
        text(x0, y, 0, 0x001F, 0xFFE0, row, false);
      else if (k == 16)
        text(x0, y, 0, 0x001F, 0x07E0, row, false);
      else
        text(x0, y, 0, TextColorOf(k), BackColor, row, false);
      for (const rItemFocus& l : links)
        if (!l.Text.empty()) text(x0 + l.XOffset, y, 0, kLinkColor, BackColor, l.Text, false);
      if (const rItemFocus* h = hoveredLink())
        text(FHoverX, FHoverY, 0, kLinkColor, kHoveredLinkBand, h->Text, false);
      else
        hoverTest(t, y);
    }
    // Rows left out because of mode 3 still take their 16 pixels, so the rows below them do not
    // move.
    y += kRowPitch;
  }
}

// Works the tooltip through FTipArmed. While it is set, a hovered link is passed to the item
// window once and the flag is cleared, so later frames do not ask again; when the mouse leaves the
// link's area, the hover ends and the flag is set for the next link. A link whose row or text is
// gone also ends the hover, but does not arm the flag.
void Tvr_NoteForm::DrawItemTip() {
  const rItemFocus* link = nullptr;
  if (FLinkHovered && FHoverRow >= 0 && FHoverRow < FRowCount && FHoverLink >= 0 && FHoverLink < kMaxRowLinks) {
    const rItemFocus& l = FRowLinks[static_cast<size_t>(FHoverRow)][static_cast<size_t>(FHoverLink)];
    if (!l.Text.empty()) link = &l;
  }
  if (!link) FLinkHovered = 0;
  if (FTipArmed && link) {
    const int32_t mouseY = MenuHandler ? MenuHandler->FMouseY : 0;
    if (vr_ItemInfoForm)
      vr_ItemInfoForm->ShowItemLink(TNoteItemLink{link->ItemId, link->Value, link->Durability},
                                    Width + link->XOffset + static_cast<int32_t>(link->Text.size()), mouseY, -1);
    FTipArmed = 0;
    FContextOpened = 0;
  } else if (FInside && link && !MouseIn(FHoverX, FHoverY, static_cast<int32_t>(link->Text.size()) * 8, 15)) {
    FLinkHovered = 0;
    FTipArmed = 1;
    if (!FContextOpened && MenuHandler) MenuHandler->OpenPopup(nullptr);
  }
}

void Tvr_NoteForm::Paint(Tvr_MenuHandler& Manager) {
  if (!Visible) return;
  // Draw comes first because it updates FLinkHovered, which decides below whether an unframed log
  // claims the mouse.
  Draw();
  // A log without frame lets the map under it have the mouse, except over
  // a link.
  if ((FFramed || FLinkHovered) && MouseInRect(Manager)) ClaimHover(Manager);
  Tvr_Form::Paint(Manager);
  WidgetCanvas().DrawText(0, Left + 1, Top - 19, 0, 0x528A, 0, 16, 16, "c", true);
  Reminders();
}
