#pragma once
// The decoration picture of the mail reading window: a Tvr_Image that shows
// a picture of the picture cache (Picture is its number) instead of an item
// icon, whole and opaque, also while the image is marked empty. Hit test,
// dragging and double click stay those of Tvr_Image.
#include "ui/image.h"

class TKeld_Image : public Tvr_Image {
 public:
  using Tvr_Image::Tvr_Image;
  void Draw() override;
};
