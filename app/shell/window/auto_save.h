#pragma once

// The auto save: the open document is written now and then to
// "autosave.tmp" in the work folder, so that work survives an abnormal end.

#include <cstdint>
#include <filesystem>
#include <string>

namespace qv::app {

class Application;

inline constexpr const char* kAutoSaveFileName = "autosave.tmp";
// Beside an auto save file that an end asked for by the system kept: the
// next start says so instead of speaking of an unknown error.
inline constexpr const char* kSystemEndNoteName = "autosave.end";
// Beside an auto save file that the open document's work has left behind
// (saved since, or another document in its place): a start after any end,
// a crash too, does not offer it as the unsaved work.
inline constexpr const char* kOvertakenNoteName = "autosave.overtaken";

std::filesystem::path AutoSaveFilePath(const Application& app);

// True when an interval of `delayMinutes` started at `start` (seconds since
// midnight) is over at `now`, counting across midnight.
bool AutoSaveIntervalOver(float now, float start, int32_t delayMinutes);

// The end of each polling tick while auto saving is on: saves when the power
// is off, the document changed since the last save and the interval is over.
void AutoSaveTick(Application& app);

// Writes the auto-save file now; 0 or the run-time error number.
int32_t WriteAutoSave(Application& app);

// The open document's work has left the auto save file behind: a save, a
// load or a new document took its place.
void NoteAutoSaveOvertaken(const Application& app);
// Before the user's save writes the document to `path`: the auto save file
// counts as overtaken once the file at `path` (by its whole name) is
// another than now, which the save makes it the instant it puts its file in
// place. A kill at any instant of the save so finds the auto save offered
// exactly while the saved file does not hold its work, and offered where
// the next start cannot find the saved file at all.
void NoteAutoSaveOvertakenBySave(const Application& app, const std::string& path);
// The auto save file holds the open document's unsaved work again.
void ForgetAutoSaveOvertaken(const Application& app);
// True when the auto save file an earlier run left is one that run's work
// had overtaken: it is no unsaved work to offer.
bool LeftAutoSaveWasOvertaken(const Application& app);

// Marks the auto save file as kept by an end the system asked for.
void NoteAutoSaveKeptAtSystemEnd(const Application& app);
// The question start-up asks of an auto save file it found: how the run
// that left it ended, and whether to load it.
std::string LeftAutoSaveQuestion(const Application& app);
// Once the question is answered: a later start that finds the file knows of
// no end by the system.
void ForgetSystemEndNote(const Application& app);

// "Load Last A&uto Save": describes the auto save file and opens it on Yes.
// The description, the kind and the time are the file's own, so a file an
// earlier run left is told as one this run wrote; the name is known only
// of a file this run wrote.
void LoadLastAutoSave(Application& app);

// Opens the auto-save file as the kind its header names; true when a
// document came in, which counts as changed until the user saves it.
bool OpenAutoSaveFile(Application& app);

}  // namespace qv::app
