#pragma once
// Ordinary desktop windows beside the game window (the assistant and the
// batch card redemption): plain objects that the game code reads and
// changes, and a GTK 3 view that mirrors them while desktop windows are
// enabled and a desktop exists. Without a view the objects work alone, so
// the game code behind them runs headless. Texts are GBK; the view converts
// them to UTF-8.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

enum class DeskKind : uint8_t { Label, Edit, Memo, CheckBox, RadioButton, Button, ComboBox, GroupBox, TabSheet, TreeView };

// The shift state of a key event in a desktop form: the flags held.
inline constexpr uint32_t kDeskShift = 1, kDeskAlt = 2, kDeskCtrl = 4;

struct DeskControl {
  DeskKind Kind = DeskKind::Label;
  std::string Name;
  // Index of the group box or tab sheet it lies on; -1: the window itself.
  int Parent = -1;
  int Left = 0, Top = 0, Width = 0, Height = 0;  // a size of 0 is the natural one
  std::string Text;                              // caption, or the text of an edit box
  std::vector<std::string> Items;                // list entries; the lines of a memo; tree nodes
  // A tree's nodes in display order: the index of each node's parent node,
  // -1 for a top-level node (a parent comes before its children).
  std::vector<int> ItemParents;
  int ItemIndex = -1;  // chosen list entry or tree node (absolute index), -1 none
  bool Checked = false;
  bool Enabled = true;
  bool Visible = true;
  bool ReadOnly = false;
  uint32_t FontColor = 0;  // 0xRRGGBB
  std::string FontName;
  int FontPixels = 0;
  bool Bold = false;
  // Typed characters pass only when it answers true (none: all pass).
  std::function<bool(char)> KeyFilter;
  // The player changed its text, tick or chosen entry.
  std::function<void()> OnChange;
  // The player pressed the button.
  std::function<void()> OnClick;
  // The player double-clicked the chosen tree node (ItemIndex).
  std::function<void()> OnDblClick;
  // A key went down or up in the control: its virtual-key code and the
  // shift state (kDeskShift, kDeskAlt, kDeskCtrl; a modifier key holds its
  // own flag).
  std::function<void(uint16_t Key, uint32_t Shift)> OnKeyDown;
  std::function<void()> OnKeyUp;
};

// The absolute index of a tree's node: the Top-th top-level node, or its
// Child-th child (Child -1: the top-level node itself); -1 when there is none.
int DeskTreeNodeIndex(const DeskControl& tree, int Top, int Child);

// The virtual-key code of a GDK key value (gdk_keys.cpp); 0 for a key the
// game does not know.
uint16_t VirtualKeyOfGdk(uint32_t KeyVal);

struct DeskMenuItem {
  std::string Menu;     // the menu bar's entry
  std::string Caption;  // the item under it
  std::function<void()> OnClick;
};

class DeskView;
struct DeskViewDeleter {
  void operator()(DeskView* view) const;
};
using DeskViewPtr = std::unique_ptr<DeskView, DeskViewDeleter>;

class DeskForm {
 public:
  DeskForm();
  virtual ~DeskForm();
  DeskForm(const DeskForm&) = delete;
  DeskForm& operator=(const DeskForm&) = delete;

  std::string Caption;
  int Left = 0, Top = 0, Width = 0, Height = 0;
  bool Visible = false;
  bool KeepAbove = false;   // above every other window while shown
  bool MaximizeBox = true;  // false: a fixed-size window
  int ActiveTab = -1;       // index of the tab sheet in front
  std::string FontName;
  int FontPixels = 0;
  std::vector<DeskControl> Controls;
  std::vector<DeskMenuItem> Menu;
  // The player closed the window; it is hidden afterwards.
  std::function<void()> OnClose;
  // Every show.
  std::function<void()> OnShow;

  // Appends a control; its index.
  int Add(DeskControl control);
  // Appends a control of that kind, place and text; its index.
  int AddControl(DeskKind kind, std::string name, int parent, int left, int top, int width, int height,
                 std::string text);
  DeskControl& operator[](int index) { return Controls.at(static_cast<size_t>(index)); }
  const DeskControl& operator[](int index) const { return Controls.at(static_cast<size_t>(index)); }

  void Show();
  void Hide();
  // The window's close box: OnClose, then hidden.
  void CloseByUser();

  // The desktop's window, once the form was shown with desktop windows enabled.
  bool HasView() const { return view_ != nullptr; }
  // Where the desktop placed the view; false without one.
  bool ViewPosition(int& left, int& top) const;
  // Closes the view as the desktop's close box does (its events come with
  // the next pumps); false without one.
  bool RequestViewClose();

 private:
  friend void PumpDesktopForms();
  void SyncView();

  DeskViewPtr view_;
};

// Where the game window lies on the desktop, its frame left out: the display
// installs the query while its window is open (tests install their own);
// false while none is installed.
using GameWindowQuery = std::function<bool(int& left, int& top, int& width, int& height)>;
void SetGameWindowQuery(GameWindowQuery query);
bool GameWindowBounds(int& left, int& top, int& width, int& height);

// The client shows its desktop forms; tests and tools leave them headless.
void EnableDesktopForms(bool enabled);
// Once per frame: the desktop's pending events for the forms' windows, then
// what changed in each form into its view.
void PumpDesktopForms();

// The GTK side (desktop_form_gtk.cpp): nullptr when no desktop can show it.
DeskViewPtr CreateDeskView(DeskForm& form);
void SyncDeskView(DeskView& view, DeskForm& form);
bool DeskViewPosition(const DeskView& view, int& left, int& top);
void CloseDeskView(DeskView& view);
void PumpDeskViews();

}  // namespace platform
