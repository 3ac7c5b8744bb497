// Start-up of the program once the QApplication exists.
#pragma once

namespace gridwise {

// The application's title: it captions the error boxes.
inline constexpr char kApplicationTitle[] = "Gridwise";

// Prepares the application object, creates the main window (whose FormCreate
// runs) and then the hidden About window, and runs the message loop until the
// main window closes. Returns the exit code, 0 also after an error box.
int RunGridwise();

}  // namespace gridwise
