#pragma once
// Every way out of the program ends here: the windows are closed and the stack unwinds to
// the driver, which returns. ProgramEnding is not a std::exception, so the common error trap
// lets it pass.

namespace larkspur {

struct ProgramEnding {};

// Hides the message dialog and the main window, closes the help window and the about box,
// and unwinds the program's stack.
[[noreturn]] void UnloadAllForms();

}  // namespace larkspur
