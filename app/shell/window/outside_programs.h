#pragma once

// The maker's separate programs (the update program and the tutorial
// player), the help and the Help and tutorial menus. Outside programs are
// started with an argument list, never through a shell, and only from the
// data folder; when one is not there the user is told it is not installed.

#include <QDate>
#include <QStringList>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/core/util/document_opener.h"

namespace qv::app {

class Application;

inline constexpr const char* kUpdateProgramName = "Fetchmill";
inline constexpr const char* kTutorialPlayerName = "BRIX";

// Starts a program detached; false when it could not be started. The pid
// is written on success. Tests replace it to record the calls.
using ProgramStarter = std::function<bool(const QString& program, const QStringList& arguments, qint64* pid)>;
void SetProgramStarter(ProgramStarter starter);

// The program of that name in the folder ("<name>" or "<name>.exe", when
// executable); empty when there is none.
std::filesystem::path FindOutsideProgram(const std::filesystem::path& folder, const std::string& name);

// The update program's parameter text, its keys in their fixed order.
std::string UpdateWizardParameters(const Application& app, const std::string& useLogFileName,
                                   const std::string& shortTempFolder, qint64 windowHandle);

// The start-up offer; true when the update program is to start now.
// `prompt` shows the prompt and answers its choice (0, 1 or 2).
bool ShouldOfferDownloadWizard(Application& app, const QDate& today, const std::function<int32_t()>& prompt);
bool ShouldOfferDownloadWizard(Application& app);

// Whole days from a stored "mm-dd-yyyy" date to today; nullopt when the
// text is not a valid date.
std::optional<int64_t> DaysSinceWizardDate(const std::string& stored, const QDate& today);

// Starts the update program; with a non-zero flag waits (processing events)
// until it ends.
void StartUpdateWizard(Application& app, int32_t wait);

// 1 "First Use.Brx", 2 "New Features.Brx"; anything else starts nothing.
void StartTutorialPlayer(Application& app, int32_t fileChoice);

// The "&BRIX" menu: 0 load a tutorial file, 1 about the player.
void TutorialMenuCommand(Application& app, int32_t command);

// The Help menu: 0 index, 1 contacting the maker, 2 the update program,
// 3 ideas and suggestions, 4 about the program.
void HelpMenuCommand(Application& app, int32_t command);

}  // namespace qv::app
