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
  ERunFileFailure(std::string Message, std::string Path, TFileAction Action)
      : Exception(std::move(Message)), FPath(std::move(Path)), FAction(Action) {}

  const std::string& Path() const noexcept { return FPath; }
  TFileAction Action() const noexcept { return FAction; }

private:
  std::string FPath;
  TFileAction FAction;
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
