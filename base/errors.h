#pragma once
// The game's run-time errors and the common trap that reports them.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace larkspur {

// Numbered like the classic run-time errors, so messages read as the game always showed them.
namespace err {
inline constexpr int32_t kInvalidCall = 5;
inline constexpr int32_t kOverflow = 6;
inline constexpr int32_t kOutOfMemory = 7;
inline constexpr int32_t kSubscript = 9;
inline constexpr int32_t kTypeMismatch = 13;
inline constexpr int32_t kInternal = 51;
inline constexpr int32_t kFileNotFound = 53;
inline constexpr int32_t kInputPastEnd = 62;
inline constexpr int32_t kPermissionDenied = 70;
inline constexpr int32_t kPathFileAccess = 75;
inline constexpr int32_t kIndexOutOfBounds = 35600;  // a control array's index
}  // namespace err

class GameError : public std::runtime_error {
 public:
  GameError(int32_t number, const std::string& description) : std::runtime_error(description), number_(number) {}
  int32_t Number() const { return number_; }
  const char* Description() const { return what(); }

 private:
  int32_t number_;
};

// A fault of whatever runs the game (a test, a tool, a forgotten installation), never a game
// error: it is no std::exception, so no trap inside a hand swallows it and it reaches the top.
struct HarnessFault {
  std::string what;
};

// "Unexpected error in procedure: <name>" CR LF "Error #<n>: <description>"
std::string TrapMessage(const std::string& procedure, int number, const std::string& description);

// Shows the common critical message for an error caught in `procedure`.
void ReportTrapped(const char* procedure, int number, const std::string& description);

// Runs body; a GameError or std::exception ends it, is reported under `procedure`, and the
// caller carries on with whatever the body had already done. HandAbandoned
// (core/driver.h), ProgramEnding (forms/program_end.h) and HarnessFault are not
// std::exceptions and pass straight through.
// Returns false when an error was trapped.
template <class Body>
bool Trap(const char* procedure, Body&& body) {
  try {
    body();
    return true;
  } catch (const GameError& e) {
    ReportTrapped(procedure, e.Number(), e.Description());
  } catch (const std::bad_alloc&) {
    ReportTrapped(procedure, err::kOutOfMemory, "Out of memory");
  } catch (const std::out_of_range&) {
    ReportTrapped(procedure, err::kSubscript, "Subscript out of range");
  } catch (const std::exception& e) {
    ReportTrapped(procedure, err::kInternal, e.what());
  }
  return false;
}

}  // namespace larkspur
