/*
 * Runs steps of the carry-over on a temporary tree and keeps what they log, show or throw for the
 * test to look at. The hooks append to the fixture's own lists, while CaptureAround takes
 * snapshots of both source folders, runs the step, stores an exception in Failure and compares the
 * folders again. CaughtFailure then turns the stored exception back into a typed one, so it is to
 * be called after the run it asks about.
 */
#include "CarryOverFixture.h"

#include <filesystem>

namespace tagcarry {

namespace {

// Folders outside the test's own tree (a refused run may name "/") are not looked at.
TTreeSnapshot SnapshotIfAny(const TTempTree& Tree, const std::string& Folder) {
  std::error_code error;
  // The "/" after the root keeps out a neighbour whose name merely begins like the root's. The
  // error code makes a missing folder count as empty instead of throwing.
  if (Folder.rfind(Tree.Root() + "/", 0) != 0 || !std::filesystem::is_directory(Folder, error))
    return {};
  return Snapshot(Folder);
}

} // namespace

TRunHooks TCarryOverFixture::MakeHooks() {
  // The hooks hold "this", so they must not be called after the fixture is gone.
  TRunHooks hooks;
  hooks.Log = [this](const std::string& Line) { Log.push_back(Slashed(Line)); };
  hooks.ClearLog = [this] { Log.clear(); };
  hooks.ShowMessage = [this](const std::string& Text) { Messages.push_back(Text); };
  hooks.ShowWarning = [this](const std::string& Text, const std::string& Details) {
    Warnings.push_back(Text);
    WarningDetails.push_back(Details);
  };
  return hooks;
}

void TCarryOverFixture::CaptureAround(const std::string& NewFolder, const std::string& OldFolder,
                                      const std::function<void()>& Step) {
  const TTreeSnapshot newBefore = SnapshotIfAny(Tree, NewFolder);
  const TTreeSnapshot oldBefore = SnapshotIfAny(Tree, OldFolder);
  // Forgets the failure of an earlier run, so that a test may run several times.
  Failure = nullptr;
  try {
    Step();
  } catch (...) {
    Failure = std::current_exception();
  }
  // Compared after the catch, so a step that threw is checked as well.
  EXPECT_EQ(SnapshotIfAny(Tree, NewFolder), newBefore) << "the new-version folder was changed";
  EXPECT_EQ(SnapshotIfAny(Tree, OldFolder), oldBefore) << "the old-version folder was changed";
}

TRunResult TCarryOverFixture::Run(TRunFolders& Folders) {
  TRunResult result = TRunResult::Refused;
  CaptureAround(Folders.NewDir, Folders.OldDir,
                [&] { result = RunCarryOver(Folders, Hooks, &Stats, Jobs); });
  return result;
}

void TCarryOverFixture::WriteSmallMod() const {
  Tree.Write("new/data/a.xml", RecordsXml({{"k", ""}}));
  Tree.Write("old/data/a.xml", RecordsXml({{"k", "Old"}}));
  Tree.Write("new/readme.txt", "copied\n");
}

TRunState& TCarryOverFixture::RunState() {
  // Made at the first call and kept, so later calls in a test share one state and one write guard.
  if (!State) {
    State = std::make_unique<TRunState>(Folders(), Hooks, Stats);
    State->Guard.emplace(NewDir(), OldDir());
  }
  return *State;
}

ERunFileFailure TCarryOverFixture::CaughtFailure() const {
  if (!Failure) {
    ADD_FAILURE() << "the run did not fail";
    // A stand-alone empty failure lets the test go on to its other checks after being marked as
    // failed.
    return ERunFileFailure("", "", TFileAction::Reading);
  }
  try {
    std::rethrow_exception(Failure);
  } catch (const ERunFileFailure& failure) {
    return ERunFileFailure(Slashed(failure.what()), Slashed(failure.Path()), failure.Action());
  } catch (const std::exception& other) {
    ADD_FAILURE() << "another failure: " << other.what();
  }
  return ERunFileFailure("", "", TFileAction::Reading);
}

} // namespace tagcarry
