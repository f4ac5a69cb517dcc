#pragma once

// A temporary tree with a new-version, an old-version and a result folder, and runs of
// the carry-over on it that record what a front end would show. Every run checks that
// the new-version and old-version folders are byte for byte as they were.

#include "carryover/run/RunCommand.h"
#include "carryover/run/RunState.h"

#include "tests/support/FileBytes.h"
#include "tests/support/RecordFiles.h"
#include "tests/support/Slashed.h"
#include "tests/support/TempTree.h"
#include "tests/support/TreeSnapshot.h"

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace tagcarry {

class TCarryOverFixture : public ::testing::Test {
protected:
  std::string NewDir() const { return Tree.Path("new/"); }
  std::string OldDir() const { return Tree.Path("old/"); }
  std::string ResultDir() const { return Tree.Path("result/"); }
  TRunFolders Folders() const { return {NewDir(), OldDir(), ResultDir()}; }

  // Runs the run command, catching a failure into Failure.
  TRunResult Run(TRunFolders& Folders);
  TRunResult Run() {
    TRunFolders folders = Folders();
    return Run(folders);
  }
  // Runs Step (a walk or a file pair), catching a failure.
  // NewFolder is the folder checked for changes besides the old-version folder.
  template <class TStep> void Around(const std::string& NewFolder, TStep&& Step);
  template <class TStep>
  void Around(const std::string& NewFolder, const std::string& OldFolder, TStep&& Step);

  // A mod of one record file (key "k": empty new text, old text "Old") in data/, and
  // readme.txt ("copied\n") in the new version only.
  void WriteSmallMod() const;

  // The run state the walk and the file pairs are handed, as a run of Folders() makes it,
  // write guard included; its log goes to Log and its counts to Stats.
  TRunState& RunState();

  // The failure caught by the last run, rethrown as ERunFileFailure (fails the test when
  // there was none or it was of another kind), its paths Slashed().
  ERunFileFailure CaughtFailure() const;

  TTempTree Tree;
  std::vector<std::string> Log; // Slashed()
  std::vector<std::string> Messages;
  std::vector<std::string> Warnings;
  std::vector<std::string> WarningDetails; // one for each warning
  std::exception_ptr Failure;
  TRunHooks Hooks = MakeHooks();
  TRunStats Stats;
  int Jobs = 0; // file pairs a run of Run() works on side by side (0: as a user gets)

private:
  std::unique_ptr<TRunState> State;
  TRunHooks MakeHooks();
  void CaptureAround(const std::string& NewFolder, const std::string& OldFolder,
                     const std::function<void()>& Step);
};

template <class TStep> void TCarryOverFixture::Around(const std::string& NewFolder, TStep&& Step) {
  Around(NewFolder, OldDir(), std::forward<TStep>(Step));
}

template <class TStep>
void TCarryOverFixture::Around(const std::string& NewFolder, const std::string& OldFolder,
                               TStep&& Step) {
  CaptureAround(NewFolder, OldFolder, [&] { Step(); });
}

} // namespace tagcarry
