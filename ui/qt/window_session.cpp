/*
 * Resets the game's session first, then the board's scale, origin and picture caches.
 */
#include "ui/qt/window_session.h"

#include "app/session.h"
#include "ui/qt/pictures.h"
#include "ui/qt/qt_convert.h"

namespace larkspur {

void ResetWindowSession() {
  ResetSession();
  SetBoardScale(1.0);
  SetBoardOrigin(QPoint());
  ClearPictureCaches();
}

}  // namespace larkspur
