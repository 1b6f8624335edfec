#pragma once
// The main window's size and maximised state, kept in the per-user settings.

class QWidget;

namespace larkspur {

// Restored at start, within the screen the window opens on; saved as the program ends.
void RestoreWindowPlace(QWidget* window);
void SaveWindowPlace(const QWidget* window);

}  // namespace larkspur
