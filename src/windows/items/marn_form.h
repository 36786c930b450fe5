#pragma once
// The shared choice window: one modal window, alive for the whole run,
// through which NPC menus, server lists, item menus and feature lists ask the
// player to pick one line.
//
// A filler uses it in this order:
//   1. SetBounds while the window is not shown: every default comes back and
//      the previous lines, values and actions are dropped;
//   2. captions, colours, positions, flags, context fields, OnChoose (and
//      OnRightChoose / OnHoverLine when wanted);
//   3. AddLine per line, appending its own per-line values in step;
//   4. optional scroll-bar adjustments (SetScrollUpButton, SetScrollDownButton,
//      SetScrollThumb, ShiftScrollBar);
//   5. ShowChoice (1 text mode, 2 list mode);
//   6. optional overrides of the computed layout (SetVisibleRows, SetTextTop),
//      the yes/no buttons, FLayoutKind.
// A pick closes the window first (by default) and then calls the action with
// the line's 1-based number in the whole list; the lines, values and context
// stay until the next SetBounds, so an action that runs after a confirmation
// still finds them.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ui/b_item_grid.h"
#include "ui/form.h"

class Tvr_Button;
class Tvr_CloseButton;
class TMarn_ScrollBar;
class TValentNotePop;

// Layout kinds (FLayoutKind).
inline constexpr uint8_t kMarnLayoutPlain = 0;
inline constexpr uint8_t kMarnLayoutZones = 1;
inline constexpr uint8_t kMarnLayoutExchange = 2;

// Modes of ShowChoice (FMode).
inline constexpr uint8_t kMarnTextMode = 1;
inline constexpr uint8_t kMarnListMode = 2;

class TMarn_Form : public Tvr_Form {
 public:
  // Capacities of the per-line arrays; the fillers keep their indices below them.
  static constexpr size_t kLineSlots = 500;
  static constexpr size_t kHoverSlots = 300;
  static constexpr size_t kTextPairs = 101;
  static constexpr size_t kDisableSlots = 10;
  // An item tooltip waits this long (more than) on one row.
  static constexpr uint32_t kItemHoverDelayMs = 400;

  // Hidden. The note pop-up is registered with the window manager when one
  // exists already.
  TMarn_Form();
  ~TMarn_Form() override;

  // --- Overridden slots ---------------------------------------------------------
  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  void RightButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;
  // While FShown: ClearLines (a new list replaces the shown one; bounds and
  // settings stay). Else the base bounds, then ResetLayout.
  void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;

  // --- Fill protocol --------------------------------------------------------------
  // Places the close button and the scroll bar for the size, restores the
  // defaults, clears the actions and the lines.
  void ResetLayout();
  // Appends Text and its byte length (FLineX); nothing once LinesFull.
  void AddLine(const std::string& Text);
  // The same with an object attached to the line (FLineObjects).
  void AddLineObject(const std::string& Text, void* Object);
  // True when the per-line tables are full (kLineSlots lines): a list ends
  // there, and the first time one is cut a log line says so.
  bool LinesFull();
  // Clears FLines, FLineX, FLineObjects, FValues, FValues2, FValues3, FValueTexts.
  void ClearLines();
  // Shows the filled window in Mode (1 text, 2 list); ignored while FShown,
  // but for laying out anew the rows a list put in place of the shown ones.
  // Values appended for lines the window refused (past kLineSlots) go first.
  void ShowChoice(uint8_t Mode);
  void KeepValuesOfAcceptedLines();
  // Clears the disabled lines and FItemHover, ends the modality, hides.
  void CloseChoice();
  // The close button's click.
  void CloseClick() { CloseChoice(); }
  // FRowHeight := RowHeight; in list mode also the scroll bar's visible rows.
  void SetVisibleRows(uint8_t RowHeight);
  // Text mode only: FTextTop := Y.
  void SetTextTop(int16_t Y);
  // Each non-zero number replaces that bound of the button; a non-empty
  // PicName replaces its picture.
  void SetScrollUpButton(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight, const std::string& PicName = {});
  void SetScrollDownButton(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight,
                           const std::string& PicName = {});
  // The same bounds rule for the thumb; a non-empty PicName replaces the
  // track's picture (not the thumb's).
  void SetScrollThumb(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight, const std::string& PicName = {});
  // Moves the up button by (dx, dy), the down button by (dx, 0), and adds dy
  // to FTextTop; nothing when the up button's left edge would not stay above 0.
  void ShiftScrollBar(int16_t dx, int16_t dy);
  // Line x positions, title x, text top and row pitch for the current mode.
  void LayoutLines();
  // The lines' x and, in text mode, the row pitch.
  void PlaceLines();
  // After a list replaced the rows of the shown window: places them and, in
  // list mode, scrolls to the top of them.
  void RefreshShownLines();
  // Rebuilds the lines of the exchange list (layout kind 2) for Tab 1..4
  // from the payload kept in pair 0 of FTextPairs.
  void FillExchangeTab(uint8_t Tab);

  // --- Geometry helpers (screen pixels) ----------------------------------------------
  // Number of line rows the current mode has on screen (all lines in text
  // mode, the scroll bar's shown rows in list mode).
  int32_t RowCountOnScreen() const;
  // Index into FLines of screen row I.
  int32_t LineOfRow(int32_t I) const;
  // Hit rectangle of screen row I: 8 pixels per byte wide, 16 high.
  TRect RowRect(int32_t I) const;
  // The screen row under (X, Y), -1 none.
  int32_t RowAt(int32_t X, int32_t Y) const;
  // Tab label rectangle of the exchange list, N 1..4.
  static TRect TabRect(int32_t N);

  // --- Fields, in declared order -------------------------------------------------------
  uint8_t FMode = 0;
  uint8_t FRowHeight = 0;
  uint8_t FTitleY = 30;
  uint8_t FHeadY = 65;
  uint8_t FTitleX = 0;
  uint8_t FHeadX = 0;
  uint8_t FNoteX = 0;
  uint8_t FIndent = 0;  // 0: every line centred
  uint16_t FLineColor = 31;
  uint16_t FTitleColor = 31;
  uint16_t FHeadColor = 0;
  uint16_t FNoteColor = 0;
  uint16_t FNoteY = 65;
  uint16_t FContextWord = 0;
  int16_t FTextTop = 0;
  int16_t FHoverIndex = -1;
  int32_t FChosen = -1;
  bool FBigTitle = false;
  bool FHighlight = true;
  bool FShown = false;
  bool FCloseOnChoose = true;
  bool FCloseOnRightChoose = true;
  std::string FTitle, FHead, FNote;  // GBK
  std::string FPicName;
  // The migration choice's text, sent after the account's codes (GBK).
  std::string FMigrationText;
  std::vector<int32_t> FLineX;
  TIdEvent OnChoose;       // 1-based line number
  TIdEvent OnRightChoose;  // 1-based line number
  TIdEvent OnHoverLine;    // 0-based line index
  std::vector<int32_t> FValues, FValues2, FValues3;
  std::vector<std::string> FValueTexts;
  std::vector<std::string> FLines;   // GBK
  std::vector<void*> FLineObjects;   // per line, nullptr when added by AddLine
  Tvr_Button* FYesButton = nullptr;  // children, owned by the window
  Tvr_Button* FNoButton = nullptr;
  Tvr_CloseButton* FCloseButton = nullptr;
  TMarn_ScrollBar* FScrollBar = nullptr;
  int32_t FContext = 0;
  int32_t FContext2 = 0;
  int32_t FActionValue = 0;
  std::array<uint16_t, kLineSlots> FLineWords{};
  std::array<TItemGridItem, kLineSlots> FLineItems{};
  std::array<TItemGridItem, kLineSlots> FLineItems2{};
  std::array<TItemGridItem, kHoverSlots> FHoverItems{};
  bool FDisableLines = false;
  bool FLinesCut = false;      // a list was cut at kLineSlots since ClearLines
  bool FRowsReplaced = false;  // ClearLines ran while shown
  std::array<uint8_t, kDisableSlots> FDisabled{};
  uint8_t FLayoutKind = kMarnLayoutPlain;
  uint8_t FTab = 0;
  std::array<std::pair<std::string, std::string>, kTextPairs> FTextPairs{};
  TValentNotePop* FNotePop = nullptr;  // owned
  bool FHoverPending = false;
  uint32_t FHoverStart = 0;
  int32_t FHoverRow = -1;
  bool FItemHover = false;
  std::array<int32_t, 3> FEffectIds{};

  // --- Picks of the scene's NPC menus (marn_form_scene_picks.cpp) -----------------------
  // Index is the 1-based line number, as OnChoose gives it.
  // Five-element pill menu: line n asks for pill n.
  void OnElementPillChoice(int32_t Index);
  // Pill conversion menu: the pill of the line (FValues) when the own
  // character does not hold it; FContext keeps the pill left out of the list.
  void OnElementPillConvert(int32_t Index);
  // Item-use query menu: a line above 0 asks for that token's effect.
  void OnItemUseQuery(int32_t Index);
  // Weapon-craft menu: line 1 opens the synthesis window on the crafted
  // weapons, line 2 a new inlay window in mode 2.
  void OnSynthesisMenu(int32_t Index);
  // The equipment pick list for a purpose value (choice_equipment.cpp).
  void ShowEquipChoice(int32_t Value);
  // Sea-headquarters menu (marn_form_sea_hq_pick.cpp): 1 arrange the
  // headquarters (officer places 1..7 of the owning organisation), 2 the
  // dragon's special synthesis, 3 feed the holy beast, 4 the leader's
  // feeding rewards.
  void OnSeaHqMenu(int32_t Index);

 private:
  // Index into FLines of the line the pick at (X, Y) hits, -1 none.
  int32_t PickedLine(int32_t X, int32_t Y) const;
  void PaintLines(Tvr_MenuHandler& Manager, int32_t& HoveredRow);
  void PaintTabs();
  void PaintItemHover(Tvr_MenuHandler& Manager, int32_t HoveredRow);
  using TScrollPartPlacer = void (TMarn_ScrollBar::*)(uint16_t, uint16_t, uint16_t, uint16_t);
  // Replaces the non-zero bounds of a part of the scroll bar through Place.
  void PlaceScrollPart(Tvr_GrBasic& Part, int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight,
                       TScrollPartPlacer Place);
};

// The choice window; none before the shared dialogs are created.
extern TMarn_Form* vr_MarnForm;

// One row of the exchange list for the n-th listed record: "%-20s" of
// (n, ".", name), "%8s" of (points, "点"), "/", count, "个", then the
// remaining count right-aligned in 13 columns for a count of 0 or 1, in 12
// for more.
std::string ExchangeRowText(int32_t N, const std::string& ItemName, uint16_t Points, uint8_t Count, uint16_t Remaining);
// Whether an item kind byte belongs on exchange tab Tab (1..4).
bool ExchangeTabHolds(uint8_t Tab, uint8_t Kind);
