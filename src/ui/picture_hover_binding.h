#pragma once
// Makes the owner of a picture hit under the mouse (Tvr_PlainPic's Draw…Hit)
// the window manager's hover object, while a window manager exists.
void BindPictureHover();
