#pragma once

// The failure that ends a run because of one file: it keeps the message of the failure
// that was raised, word for word, and names the file and what was being done with it.
// The original failure stays nested inside (std::rethrow_if_nested).

#include "platform/Exceptions.h"

#include <exception>
#include <string>
#include <utility>

namespace tagcarry {

enum class TFileAction { Reading, Writing };

class ERunFileFailure : public Exception {
public:
  ERunFileFailure(std::string Message, std::string Path, TFileAction Action,
                  std::string Location = {})
      : Exception(std::move(Message)), FPath(std::move(Path)), FAction(Action),
        FLocation(std::move(Location)) {}

  const std::string& Path() const noexcept { return FPath; }
  TFileAction Action() const noexcept { return FAction; }
  // Where in the file the failure lies, as "line:column" (both counted from 1, the column
  // in bytes); empty when that is not known.
  const std::string& Location() const noexcept { return FLocation; }
  // The path, followed by ":" and the location when it is known.
  std::string Where() const { return FLocation.empty() ? FPath : FPath + ":" + FLocation; }

private:
  std::string FPath;
  TFileAction FAction;
  std::string FLocation;
};

// Runs Step; whatever it raises travels on as an ERunFileFailure about Path.
template <class TStep> void WithFile(const std::string& Path, TFileAction Action, TStep&& Step) {
  try {
    Step();
  } catch (const ERunFileFailure&) {
    throw;
  } catch (const std::exception& failure) {
    std::throw_with_nested(ERunFileFailure(failure.what(), Path, Action));
  }
}

} // namespace tagcarry
