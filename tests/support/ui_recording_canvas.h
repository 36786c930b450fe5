#pragma once
// A canvas for widget tests: it records every picture, text, fill and icon
// the controls draw, in order, and answers the pixel hit tests from picture
// shapes the test defines (rows of '#' opaque and '.' clear), so a test can
// say what a frame showed and what the mouse can hit without picture files.
//
//   vdtest::RecordingCanvas canvas;          // installed while it lives
//   int32_t pic = canvas.AddPicture("btn", {"##..", "##.."});
//   ... paint ...
//   EXPECT_EQ(canvas.PicturesDrawn(pic).size(), 1u);
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"
#include "ui/widget_canvas.h"

namespace vdtest {

class RecordingCanvas : public Tvr_WidgetCanvas {
 public:
  enum class OpKind {
    Picture,
    Text,
    Fill,
    Icon,
    DragIcon,
    InfoScreen,
    LargeItem,
    Figure,
    DragPicture,
    RoleFigure,
    GreyedIcon
  };
  struct Op {
    OpKind kind = OpKind::Picture;
    int32_t id = -1;  // picture number or item id
    int32_t x = 0, y = 0;
    TRect src;  // picture part (the whole picture for DrawPicture)
    bool transparent = false;
    // Text.
    std::string text;
    int32_t fontSize = 0, style = 0, fore = 0, back = 0, wrap = 0, lineHeight = 0;
    // Fill.
    TRect rect;
    uint16_t colour = 0;
    // A special appearance's frame (DrawSpecialFrame).
    int32_t frame = 0, direction = 0, action = 0;
  };

  RecordingCanvas();
  ~RecordingCanvas() override;
  RecordingCanvas(const RecordingCanvas&) = delete;
  RecordingCanvas& operator=(const RecordingCanvas&) = delete;

  // A picture opaque everywhere, or shaped by rows of '#' (opaque) and '.'
  // (clear); returns its number (0, 1, 2, ... in order of definition).
  int32_t AddPicture(const std::string& name, int32_t width, int32_t height);
  int32_t AddPicture(const std::string& name, const std::vector<std::string>& rows);
  // A full-screen help page; numbered 0, 1, 2, ... apart from the pictures.
  int32_t AddInfoPage(const std::string& name);

  void Clear() { ops.clear(); }
  // The recorded operations of one kind, or of one picture.
  std::vector<Op> OfKind(OpKind kind) const;
  std::vector<Op> PicturesDrawn(int32_t id) const;
  // The texts drawn, in order.
  std::vector<std::string> Texts() const;
  // Index of the first operation drawing picture id / text, -1 when none.
  int FirstIndexOfPicture(int32_t id) const;
  int FirstIndexOfText(std::string_view text) const;

  int32_t PictureId(const std::string& name) override;
  void DrawPicture(int32_t id, int32_t x, int32_t y, bool transparent) override;
  void DrawPictureRect(int32_t id, int32_t x, int32_t y, const TRect& src, bool transparent) override;
  bool IsOpaqueAt(int32_t id, int32_t x, int32_t y) override;
  void DrawText(int32_t fontSize, int32_t x, int32_t y, uint8_t style, int32_t fore, int32_t back, int32_t wrap,
                int32_t lineHeight, std::string_view text, bool transparent) override;
  void FillRect(const TRect& rect, uint16_t colour) override;
  void DrawItemIcon(int32_t x, int32_t y, uint16_t itemId, bool transparent) override;
  // Records a GreyedIcon operation with the item id.
  void DrawItemIconGreyed(int32_t x, int32_t y, uint16_t itemId) override;
  void PutIconOnDragSurface(uint16_t itemId) override;
  // Records a DragPicture operation with the picture number.
  void PutPictureOnDragSurface(int32_t id) override;
  void DrawLargeItemPicture(int32_t x, int32_t y, uint16_t itemId) override;
  int32_t InfoPictureId(const std::string& name) override;
  // Records an InfoScreen operation with the page number, also for -1.
  void DrawInfoScreen(int32_t n) override;
  // Portraits are the pictures named "portrait/<sex>/<group>/<index>" (-1
  // until a test adds one).
  int32_t PortraitId(int32_t sex, int32_t group, int32_t index) override;
  // Records a Figure operation: id the figure, (x, y) the foot point, rect the clip.
  void DrawSpecialFigure(int32_t footX, int32_t footY, const TRect& clip, int32_t figureId) override;
  // Records a Figure operation with its frame, direction and action too.
  void DrawSpecialFrame(int32_t x, int32_t y, const TRect& clip, int32_t figureId, uint8_t action, int32_t direction,
                        int32_t frame) override;
  // Records a RoleFigure operation: id the figure code, colour the first
  // look, rect the clip.
  void DrawRoleFrame(int32_t x, int32_t y, uint32_t code, uint8_t action, int32_t direction, int32_t frame,
                     const std::array<uint16_t, 3>& looks, const TRect& clip = TRect{}) override;
  static std::string PortraitName(int32_t sex, int32_t group, int32_t index);

  std::vector<Op> ops;

 private:
  struct Shape {
    int32_t width = 0, height = 0;
    std::vector<std::string> rows;  // empty: opaque everywhere
  };
  std::map<std::string, int32_t> ids_;  // lower-case name -> number
  std::vector<Shape> shapes_;
  std::map<std::string, int32_t> infoIds_;  // lower-case name -> help page number
};

}  // namespace vdtest
