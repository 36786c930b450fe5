/*
 * Logs drawing-hook calls and carries a man's text, pictures and figures to the back buffer. Each
 * of the three primitives shows its request to a probe first and checks for its renderer and the
 * buffer pixels afterwards, so a probe also sees requests that draw nothing. Recording is
 * bookkeeping, except that the jump-range kind also runs the installed drawing function.
 */
#include "world/people/man_draw_hooks.h"

#include "resources/cache_pic_db.h"
#include "resources/mainrole.h"
#include "resources/plain_pic.h"
#include "text/chinese.h"
#include "world/people/man.h"

TManDrawHooks ManDrawHooks;

std::function<void(const TManTextLine&)> ManTextProbe;
std::function<void(const TManPictureDraw&)> ManPictureProbe;
std::function<void(const TManFigureDraw&)> ManFigureProbe;

void TManDrawHooks::Record(TManHook Hook, const Tvr_Man& Man, int32_t X, int32_t Y) {
  ++FCounts[static_cast<size_t>(Hook)];
  FRing[FNext] = TManHookCall{Hook, Man.FId, X, Y};
  // FNext is the slot overwritten next, the oldest one once the ring is full. After 70 calls FKept
  // is 64 and FNext is 6, so Kept(0) reads slot 6, the seventh call.
  FNext = (FNext + 1) % kKept;
  if (FKept < kKept) ++FKept;
  if (Hook == TManHook::JumpRange && FDrawJumpRange) FDrawJumpRange(Man, X, Y);
}

void TManDrawHooks::Clear() {
  // The ring entries stay in place; with FKept at 0 a reader bounded by KeptCount no longer
  // reaches them.
  FCounts.fill(0);
  FNext = 0;
  FKept = 0;
}

int32_t ManDrawText(const TManTextLine& Line) {
  if (ManTextProbe) ManTextProbe(Line);
  if (!vr_Chinese || !BackBuffer.Pixels) return Line.Y + Line.LineHeight;
  return vr_Chinese->DrawText16(Line.X, Line.Y, Line.Style, Line.Fore, Line.Back, Line.Wrap, Line.LineHeight, Line.Text,
                                BackBuffer, true);
}

void ManDrawPicture(int32_t Id, const TRect& SrcRect, const TRect& DstRect) {
  if (ManPictureProbe) ManPictureProbe(TManPictureDraw{Id, SrcRect, DstRect});
  if (Id < 0 || !vr_CachePicDB || !BackBuffer.Pixels) return;
  if (SrcRect.Right <= SrcRect.Left) {
    vr_CachePicDB->DrawToPic(Id, BackBuffer, DstRect.Left, DstRect.Top, true);
    return;
  }
  // Equal width and height need no scaling, so the part is copied 1:1; otherwise it is stretched
  // into DstRect.
  const bool sameSize = SrcRect.Right - SrcRect.Left == DstRect.Right - DstRect.Left &&
                        SrcRect.Bottom - SrcRect.Top == DstRect.Bottom - DstRect.Top;
  if (sameSize)
    vr_CachePicDB->DrawRectToPic(Id, BackBuffer, DstRect.Left, DstRect.Top, SrcRect, true);
  else
    vr_CachePicDB->StretchToSurface(Id, BackBuffer, DstRect, SrcRect, true);
}

void ManDrawFigure(TManFigureDraw& Figure) {
  if (ManFigureProbe) ManFigureProbe(Figure);
  if (!MainRole || !BackBuffer.Pixels) return;
  void* owner = Figure.HitOwner ? Figure.HitOwner : const_cast<Tvr_Man*>(Figure.Man);
  // Lift moves the figure up: Y 300 with Lift 20 draws at 280.
  const int32_t y = Figure.Y - Figure.Lift;
  switch (Figure.Kind) {
    case 0:
      MainRole->DrawRole(Figure.X, y, owner, Figure.Code, Figure.Action, Figure.Direction, Figure.Frame, Figure.Looks,
                         BackBuffer, 0, 0, 1, 1, 0, 0);
      break;
    case 1:
      MainRole->DrawRoleSmall(Figure.X, y, owner, Figure.Code, Figure.Action, Figure.Direction, Figure.Frame,
                              Figure.Looks, BackBuffer, 0, 0, 1, 1, 0, 0);
      break;
    case 2:
      MainRole->DrawSpecial(Figure.X, y, owner, static_cast<int32_t>(Figure.Code), Figure.Action, Figure.Direction,
                            Figure.Frame, BackBuffer, 0, 0, 1, 1, 0, 0);
      break;
    default:
      MainRole->DrawSpecialSmall(Figure.X, y, owner, static_cast<int32_t>(Figure.Code), Figure.Action, Figure.Direction,
                                 Figure.Frame, BackBuffer, 0, 0, 1, 1, 0, 0);
      break;
  }
}
