// The program's icon, drawn by our own code at any size.
#pragma once

#include <QIcon>
#include <QImage>

namespace larkspur {

// The window/program icon at a given pixel size (e.g. 16, 32, 48, 64, 128, 256).
QImage RenderIcon(int px);
QIcon AppIcon();

}  // namespace larkspur
