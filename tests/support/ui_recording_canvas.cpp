/*
 * Stands in for the widget canvas and turns each drawing call into an entry of one ordered list,
 * which the query methods filter or search. Pictures must be defined first: their numbers index
 * the shape list, which supplies both the recorded size and the answers to pixel hit tests. Names
 * are looked up in lower case, for pictures and help pages alike. The canvas installs itself on
 * construction, and clearing the recording leaves the defined pictures in place.
 */
#include "support/ui_recording_canvas.h"

#include "platform/gbk_text.h"

namespace vdtest {

RecordingCanvas::RecordingCanvas() {
  SetWidgetCanvas(this);
}

RecordingCanvas::~RecordingCanvas() {
  // Another canvas may have been installed since; in that case it is left in place.
  if (&WidgetCanvas() == this) SetWidgetCanvas(nullptr);
}

int32_t RecordingCanvas::AddPicture(const std::string& name, int32_t width, int32_t height) {
  int32_t id = static_cast<int32_t>(shapes_.size());
  shapes_.push_back(Shape{width, height, {}});
  // Defining a name again points it at the new number, while the old number keeps its shape.
  ids_[vd::GbkLower(name)] = id;
  return id;
}

int32_t RecordingCanvas::AddPicture(const std::string& name, const std::vector<std::string>& rows) {
  // The first row sets the width, so the other rows must be at least as long, since IsOpaqueAt
  // indexes each of them up to that width. No rows give a 0 by 0 picture.
  int32_t id =
      AddPicture(name, rows.empty() ? 0 : static_cast<int32_t>(rows[0].size()), static_cast<int32_t>(rows.size()));
  shapes_[static_cast<size_t>(id)].rows = rows;
  return id;
}

// Returns copies, so the result stays usable after Clear or a further frame.
std::vector<RecordingCanvas::Op> RecordingCanvas::OfKind(OpKind kind) const {
  std::vector<Op> out;
  for (const Op& op : ops)
    if (op.kind == kind) out.push_back(op);
  return out;
}

std::vector<RecordingCanvas::Op> RecordingCanvas::PicturesDrawn(int32_t id) const {
  std::vector<Op> out;
  for (const Op& op : ops)
    if (op.kind == OpKind::Picture && op.id == id) out.push_back(op);
  return out;
}

std::vector<std::string> RecordingCanvas::Texts() const {
  std::vector<std::string> out;
  for (const Op& op : ops)
    if (op.kind == OpKind::Text) out.push_back(op.text);
  return out;
}

// The position in ops is also the drawing order, so comparing two such indices tells which was
// painted first and so lies underneath.
int RecordingCanvas::FirstIndexOfPicture(int32_t id) const {
  for (size_t i = 0; i < ops.size(); ++i)
    if (ops[i].kind == OpKind::Picture && ops[i].id == id) return static_cast<int>(i);
  return -1;
}

int RecordingCanvas::FirstIndexOfText(std::string_view text) const {
  // The whole text must match exactly; a part of a drawn string is not found.
  for (size_t i = 0; i < ops.size(); ++i)
    if (ops[i].kind == OpKind::Text && ops[i].text == text) return static_cast<int>(i);
  return -1;
}

int32_t RecordingCanvas::PictureId(const std::string& name) {
  auto it = ids_.find(vd::GbkLower(name));
  return it == ids_.end() ? -1 : it->second;
}

void RecordingCanvas::DrawPicture(int32_t id, int32_t x, int32_t y, bool transparent) {
  // Unknown numbers leave no trace, including the -1 that PictureId gives for an undefined name.
  if (id < 0 || id >= static_cast<int32_t>(shapes_.size())) return;
  const Shape& s = shapes_[static_cast<size_t>(id)];
  Op op;
  op.kind = OpKind::Picture;
  op.id = id;
  op.x = x;
  op.y = y;
  // The recorded part is the full picture: one of 20 by 10 gives the rectangle 0, 0, 20, 10.
  op.src = TRect{0, 0, s.width, s.height};
  op.transparent = transparent;
  ops.push_back(op);
}

void RecordingCanvas::DrawPictureRect(int32_t id, int32_t x, int32_t y, const TRect& src, bool transparent) {
  if (id < 0 || id >= static_cast<int32_t>(shapes_.size())) return;
  Op op;
  op.kind = OpKind::Picture;
  op.id = id;
  op.x = x;
  op.y = y;
  // The part is recorded as passed, without clipping it to the picture's size.
  op.src = src;
  op.transparent = transparent;
  ops.push_back(op);
}

bool RecordingCanvas::IsOpaqueAt(int32_t id, int32_t x, int32_t y) {
  if (id < 0 || id >= static_cast<int32_t>(shapes_.size())) return false;
  const Shape& s = shapes_[static_cast<size_t>(id)];
  // The right and bottom edges lie outside: a picture 4 wide has columns 0 to 3.
  if (x < 0 || y < 0 || x >= s.width || y >= s.height) return false;
  if (s.rows.empty()) return true;
  // The row is picked by y, then the column by x. With rows "##.." the point (1, 0) is opaque and
  // (2, 0) is clear.
  return s.rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#';
}

void RecordingCanvas::DrawText(int32_t fontSize, int32_t x, int32_t y, uint8_t style, int32_t fore, int32_t back,
                               int32_t wrap, int32_t lineHeight, std::string_view text, bool transparent) {
  Op op;
  op.kind = OpKind::Text;
  op.x = x;
  op.y = y;
  op.fontSize = fontSize;
  op.style = style;
  op.fore = fore;
  op.back = back;
  op.wrap = wrap;
  op.lineHeight = lineHeight;
  // Copied, because the view's characters may be gone by the time a test reads the recording.
  op.text = std::string(text);
  op.transparent = transparent;
  ops.push_back(op);
}

void RecordingCanvas::FillRect(const TRect& rect, uint16_t colour) {
  Op op;
  op.kind = OpKind::Fill;
  op.rect = rect;
  op.colour = colour;
  ops.push_back(op);
}

void RecordingCanvas::DrawItemIcon(int32_t x, int32_t y, uint16_t itemId, bool transparent) {
  Op op;
  op.kind = OpKind::Icon;
  op.id = itemId;
  op.x = x;
  op.y = y;
  op.transparent = transparent;
  ops.push_back(op);
}

void RecordingCanvas::DrawItemIconGreyed(int32_t x, int32_t y, uint16_t itemId) {
  Op op;
  op.kind = OpKind::GreyedIcon;
  op.id = itemId;
  op.x = x;
  op.y = y;
  // The call has no such parameter, so greyed icons are always recorded as transparent.
  op.transparent = true;
  ops.push_back(op);
}

// Drag surface entries carry no position; x and y keep their default 0.
void RecordingCanvas::PutIconOnDragSurface(uint16_t itemId) {
  Op op;
  op.kind = OpKind::DragIcon;
  op.id = itemId;
  ops.push_back(op);
}

void RecordingCanvas::PutPictureOnDragSurface(int32_t id) {
  Op op;
  op.kind = OpKind::DragPicture;
  op.id = id;
  ops.push_back(op);
}

void RecordingCanvas::DrawLargeItemPicture(int32_t x, int32_t y, uint16_t itemId) {
  Op op;
  op.kind = OpKind::LargeItem;
  op.id = itemId;
  op.x = x;
  op.y = y;
  ops.push_back(op);
}

int32_t RecordingCanvas::AddInfoPage(const std::string& name) {
  int32_t id = static_cast<int32_t>(infoIds_.size());
  infoIds_[vd::GbkLower(name)] = id;
  return id;
}

int32_t RecordingCanvas::InfoPictureId(const std::string& name) {
  auto it = infoIds_.find(vd::GbkLower(name));
  return it == infoIds_.end() ? -1 : it->second;
}

// The page number is not checked against the defined pages, unlike picture numbers in DrawPicture.
void RecordingCanvas::DrawInfoScreen(int32_t n) {
  Op op;
  op.kind = OpKind::InfoScreen;
  op.id = n;
  ops.push_back(op);
}

// Sex 1, group 2, index 3 gives "portrait/1/2/3". A test adds a picture under this name to make
// PortraitId find it.
std::string RecordingCanvas::PortraitName(int32_t sex, int32_t group, int32_t index) {
  return "portrait/" + std::to_string(sex) + "/" + std::to_string(group) + "/" + std::to_string(index);
}

int32_t RecordingCanvas::PortraitId(int32_t sex, int32_t group, int32_t index) {
  return PictureId(PortraitName(sex, group, index));
}

// Shares the kind Figure with DrawSpecialFrame; here action, direction and frame stay 0, so an
// entry alone does not tell which call made it.
void RecordingCanvas::DrawSpecialFigure(int32_t footX, int32_t footY, const TRect& clip, int32_t figureId) {
  Op op;
  op.kind = OpKind::Figure;
  op.id = figureId;
  op.x = footX;
  op.y = footY;
  op.rect = clip;
  ops.push_back(op);
}

void RecordingCanvas::DrawSpecialFrame(int32_t x, int32_t y, const TRect& clip, int32_t figureId, uint8_t action,
                                       int32_t direction, int32_t frame) {
  Op op;
  op.kind = OpKind::Figure;
  op.id = figureId;
  op.x = x;
  op.y = y;
  op.rect = clip;
  op.action = action;
  op.direction = direction;
  op.frame = frame;
  ops.push_back(op);
}

void RecordingCanvas::DrawRoleFrame(int32_t x, int32_t y, uint32_t code, uint8_t action, int32_t direction,
                                    int32_t frame, const std::array<uint16_t, 3>& looks, const TRect& clip) {
  Op op;
  op.kind = OpKind::RoleFigure;
  // The unsigned code is stored in a signed field, so one above 0x7FFFFFFF reads back negative;
  // cast the expected value the same way when comparing.
  op.id = static_cast<int32_t>(code);
  op.x = x;
  op.y = y;
  op.rect = clip;
  op.action = action;
  op.direction = direction;
  op.frame = frame;
  // Only the first of the three looks is kept, in the field that fills use for their colour; the
  // other two cannot be checked from the recording.
  op.colour = looks[0];
  ops.push_back(op);
}

}  // namespace vdtest
