#pragma once
// A list of short text rows (at most 30 bytes each) over a background
// picture, with a scroll column of an up button, a down button, a track and a
// thumb. Rows are selected one at a time or toggled each on its own, may
// carry their own colour, can be highlighted under the mouse, and report
// clicks, right clicks, double clicks and hovering by entry index.
//
// The four parts are children of the list's parent window, in that window's
// client coordinates; their offsets count from the list's position when they
// were set, so MoveTo is meant to be called once after the set operations.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/gr_basic.h"

class TB_Image;
class Tvr_Button;

// One row: at most 30 bytes of text, the selection and the colour.
struct TListEntry {
  std::string Text;  // GBK, at most 30 bytes
  uint8_t Selected = 0;
  uint16_t Color = 0;  // 0 = the default dark text
  bool operator==(const TListEntry&) const = default;
};

class TB_ListBox : public Tvr_GrBasic {
 public:
  explicit TB_ListBox(Tvr_GrBasic* AParent);

  // Returns the new entry's index.
  int32_t AddItem(const std::string& Text);
  void Clear();
  // N empty entries that later AddItem calls fill in place.
  void Reserve(int32_t N);
  void DeleteItem(int32_t Index);
  TListEntry GetEntry(int32_t Index) const;
  void SetEntry(int32_t Index, const TListEntry& Entry);
  void SetItemText(int32_t Index, const std::string& Text);
  void SetItemColor(int32_t Index, uint16_t Color);
  // Rectangles are (x, y, width, height).
  void SetBackground(const std::string& Name, const TRect& R);
  void SetUpButton(const std::string& Name, const TRect& R);
  void SetDownButton(const std::string& Name, const TRect& R);
  void SetThumb(const std::string& Name, const TRect& R);
  void SetTrack(const std::string& Name, const TRect& R);
  void MoveTo(int32_t X, int32_t Y);
  void SetTopIndex(uint32_t Index);
  void ScrollUp();
  void ScrollDown();
  void TrackClick();
  void ThumbDown();
  void ThumbUp();

  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void DblClick() override;
  // Hiding ends a thumb drag: the release no longer reaches the thumb.
  void SetVisible(bool Value) override;
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  int32_t RowCount() const { return static_cast<int32_t>(RowRects.size()); }

  // Where the rows come from: lists that keep their rows in a form of their
  // own (not as entries) give them here, made only for the rows drawn.
  virtual int64_t StoredRows() const { return static_cast<int64_t>(Entries.size()); }
  virtual TListEntry RowEntry(int64_t Index) const { return Entries[static_cast<size_t>(Index)]; }
  // A left click on the row: its mark by the select mode.
  virtual void MarkRow(int32_t Index);

  Tvr_Button* UpButton = nullptr;
  Tvr_Button* DownButton = nullptr;
  TB_Image* Track = nullptr;
  TB_Image* Thumb = nullptr;
  uint8_t Margin = 10;
  std::vector<TRect> RowRects;
  std::vector<TListEntry> Entries;
  int64_t Count = 0;
  uint8_t ThumbDragging = 0;
  uint32_t TopIndex = 0;
  // Kept wide: a list placed low in its window grabs the thumb far from 0.
  int32_t ThumbGrab = 0;
  uint8_t ClickHit = 0;
  uint8_t SelectMode = 0;
  int32_t SelectedIndex = -1;
  TIdEvent OnRowClick;
  TIdEvent OnRowRightClick;
  TIdEvent OnHover;
  TNotifyEvent OnLeftDown;
  TNotifyEvent OnRightDown;
  TNotifyEvent OnDblClick;
  uint8_t HoverHighlight = 0;
  uint16_t HoverColor = 64853;
  uint8_t RowHovered = 0;

 private:
  void LayoutRows();
  void SetPart(Tvr_GrBasic* Part, const std::string& Name, const TRect& R);
  int32_t UpBottom() const;
  int32_t Travel() const;
  void ThumbFromTop();
  void TopFromThumb();
  // Entry under a screen point, -1 when none.
  int32_t RowAt(int32_t X, int32_t Y) const;
};
