// The game's pictures, drawn by our own code at the screen's device pixel ratio.
#pragma once

#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <QSize>

class QPainter;

namespace larkspur {

// Logical size in device-independent pixels of ImgPics picture n: the picture list's twips
// (forms/forms.h) as pixels at the board's scale. Invalid n -> QSize().
QSize PictureSize(int n, double scale = 1.0);

// Renders ImgPics picture n at the given device pixel ratio and board scale (pixmap of
// PictureSize(n, scale)*dpr with setDevicePixelRatio(dpr)). Invalid n gives a null pixmap.
QPixmap RenderPicture(int n, qreal dpr, double scale = 1.0);

// Cached: renders once per (n, dpr, scale) and returns the cached pixmap afterwards. Only the
// last few (dpr, scale) pairs are kept; a reference lasts until the next call.
const QPixmap& Picture(int n, qreal dpr, double scale = 1.0);

// While a resize is dragged, the board is painted from the pictures already drawn, the nearest
// size stretched smoothly, so that no frame waits for new art; once the size has settled the
// window turns this off and repaints, crisp.
void SetPicturesInterim(bool on);
bool PicturesInterim();

// Paints picture n at the board's scale with its top-left corner at `at`: the cached pixmap,
// one device pixel to one, or in the interim the nearest size drawn.
void DrawPicture(QPainter& p, QPoint at, int n, qreal dpr, double scale);

// How many pictures the caches hold (for tests: it must stay bounded however many scales pass).
size_t CachedPictureCount();
// Empties the caches and ends the interim: the pictures as a fresh start finds them.
void ClearPictureCaches();

// The message dialog's ImageList1: 1 smiling face, 2 frowning face, 3 court-card figure, 32x32.
const QPixmap& DialogPicture(int n, qreal dpr, double scale = 1.0);
void DrawDialogPicture(QPainter& p, QPoint at, int n, qreal dpr, double scale);

// The trick marker: a small 32x32 card back (shown at 540x540 twips = 36x36 px; scale-friendly).
const QPixmap& MarkerPicture(qreal dpr);
// The marker filling `target`, drawn for its size.
void DrawMarker(QPainter& p, const QRect& target, qreal dpr);

// Cursors for picture 54 ("play this card") and 56 ("not now"), with hot spots.
QCursor CardCursor(int n, qreal dpr, double scale = 1.0);

}  // namespace larkspur
