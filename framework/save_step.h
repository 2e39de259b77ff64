#pragma once
// A save step's documents land together or not at all. Each document of the step is first written
// beside its file as "<file>.step"; then a journal naming them is committed by one rename; then
// each staged file replaces its document (the old one kept as its backup, as a single write
// does) and the journal goes. A kill before the journal's rename leaves every document of the
// previous step (the staged files are swept at the next start); a kill after it is finished at
// the next start from the journal. Every document keeps its file name and its cipher text.
#include <functional>
#include <string>
#include <vector>

namespace Framework::SaveStep {

struct Staged {
    std::string fileName;  // "<key>.dat", inside the folder
    std::string content;   // the enciphered document
};

// Asked before every file operation of a commit; answering true stops the writer there for good,
// as a kill at that moment would (tests use it to stop at every boundary).
using StopHook = std::function<bool()>;

// False when the step did not land: a staged file could not be written (nothing of the step
// lands, the previous documents stay) or the hook stopped it.
bool Commit(const std::string& folder, const std::vector<Staged>& documents, const StopHook& stop = {});

// Finishes a committed step that a kill interrupted and sweeps the staged files of one that was
// never committed. Run before any document of the folder is read.
void Recover(const std::string& folder);

}  // namespace Framework::SaveStep
