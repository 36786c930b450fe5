#pragma once
// Where the controls draw: the named pictures of the picture cache, the glyph
// text renderer and the item icons, all onto the display's back surface.
// Controls reach them only through this one seam, so a test can put a
// recording canvas in its place and see what a frame drew and where.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/geometry.h"

class Tvr_WidgetCanvas {
 public:
  virtual ~Tvr_WidgetCanvas() = default;

  // Picture number of a named window picture; -1 when the name is empty or
  // no archive holds it (and while there is no picture cache).
  virtual int32_t PictureId(const std::string& Name);
  // The whole picture, or its part Src, at (X, Y); Transparent keys out
  // colour 0. Nothing for a negative number.
  virtual void DrawPicture(int32_t Id, int32_t X, int32_t Y, bool Transparent);
  virtual void DrawPictureRect(int32_t Id, int32_t X, int32_t Y, const TRect& Src, bool Transparent);
  // True when the picture, drawn this frame, has a non-zero pixel at (X, Y)
  // of the picture; false outside it or for a negative number.
  virtual bool IsOpaqueAt(int32_t Id, int32_t X, int32_t Y);
  // Width of the picture in pixels; 0 for a negative number or a picture
  // that cannot be had.
  virtual int32_t PictureWidth(int32_t Id);
  // GBK text with the 16-, 20- or 24-pixel font (FontSize 0, 1, 2), with the
  // renderer's wrapping: a new line (back at X, LineHeight lower) before any
  // glyph that would end more than WrapWidth right of X.
  virtual void DrawText(int32_t FontSize, int32_t X, int32_t Y, uint8_t Style, int32_t ForeColor, int32_t BackColor,
                        int32_t WrapWidth, int32_t LineHeight, std::string_view Text, bool Transparent);
  // A solid rectangle (right and bottom edges excluded), clipped to the surface.
  virtual void FillRect(const TRect& Rect, uint16_t Colour);
  // The 36x36 icon of an item at (X, Y).
  virtual void DrawItemIcon(int32_t X, int32_t Y, uint16_t ItemId, bool Transparent);
  // The same icon greyed (each pixel its grey of equal brightness), keyed.
  virtual void DrawItemIconGreyed(int32_t X, int32_t Y, uint16_t ItemId);
  // Puts the item's icon on the surface that follows the mouse during a drag.
  virtual void PutIconOnDragSurface(uint16_t ItemId);
  // Puts the top-left 36x36 of a window picture on that surface (a dragged
  // command).
  virtual void PutPictureOnDragSurface(int32_t Id);
  // The 120x120 picture of an item at (X, Y), opaque.
  virtual void DrawLargeItemPicture(int32_t X, int32_t Y, uint16_t ItemId);
  // Number of a full-screen help page in the help archives; -1 when absent
  // (and while there is no picture cache).
  virtual int32_t InfoPictureId(const std::string& Name);
  // Help page N over the whole 800x600 surface; nothing for a number no help
  // archive holds.
  virtual void DrawInfoScreen(int32_t N);
  // Picture number of a portrait of the picture cache's portrait table (sex
  // 0..1, group 0..4, index 1..16); -1 outside it or without a cache.
  virtual int32_t PortraitId(int32_t Sex, int32_t Group, int32_t Index);
  // A special figure drawn by the character compositor into Clip with its
  // foot point at (FootX, FootY), in the pose the talk window uses.
  virtual void DrawSpecialFigure(int32_t FootX, int32_t FootY, const TRect& Clip, int32_t FigureId);
  // One frame of a special appearance (pets, horses, costumes) at (X, Y) in
  // a given action and direction; an empty Clip draws unclipped.
  virtual void DrawSpecialFrame(int32_t X, int32_t Y, const TRect& Clip, int32_t FigureId, uint8_t Action,
                                int32_t Direction, int32_t Frame);
  // One frame of a player figure (figure code, male 1.., female 128..) at
  // (X, Y) with its three equipment looks; an empty Clip draws unclipped.
  virtual void DrawRoleFrame(int32_t X, int32_t Y, uint32_t Code, uint8_t Action, int32_t Direction, int32_t Frame,
                             const std::array<uint16_t, 3>& Looks, const TRect& Clip = TRect{});
};

// The canvas the controls draw on now.
Tvr_WidgetCanvas& WidgetCanvas();
// Replaces the canvas (the caller keeps it alive); nullptr restores the back surface.
void SetWidgetCanvas(Tvr_WidgetCanvas* Canvas);
