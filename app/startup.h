#pragma once
namespace larkspur {
// The main window's load: restores the data files, labels the seats, builds the deck and
// shows either the welcome panel or the empty table.
void Form_Load();
// Writes the four seat-name labels with their welcome phrases.
void ShowNameLabels();
}  // namespace larkspur
