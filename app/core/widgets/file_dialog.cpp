#include "app/core/widgets/file_dialog.h"

#include <sys/stat.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QWidget>
#include <cerrno>
#include <system_error>

#include "app/core/util/path_text.h"
#include "platform/files/link_rule.h"

namespace qv::app {

namespace {

constexpr const char* kNoDescription = "<No description was added>";

std::string diagramFilter(const std::string& ext) {
    return "Diagram Files [*." + ext + "]|*." + ext;
}

std::string kindFilter(int32_t kind, const std::string& ext) {
    switch (kind) {
    case 1:
    case 2: return diagramFilter(ext);
    case 3:
    case 4:
    case 5: return "Legend Files [*.LEG]|*.LEG";
    case 6:
    case 7: return "Diagram Layout Format Files [*.DLF]|*.DLF";
    case 10:
        return "Bitmap Files [*.BMP]|*.BMP|Metafile Files [*.WMF]|*.WMF|Icon Files [*.ICO]|*.ICO";
    // What a picture object loads (picture_files.h), and nothing else.
    case 11: return "Bitmap Files [*.BMP]|*.BMP|PNG Files [*.PNG]|*.PNG|Icon Files [*.ICO]|*.ICO";
    case 12:
    case 13: return "Template Files [*.TPL]|*.TPL";
    case 14:
        return diagramFilter(ext) + "|Library Files [*.SLB]|*.SLB|Diagram Layout Files [*.DLF]|*.DLF" +
               "|Template Files [*.TPL]|*.TPL|Legend Files [*.LEG]|*.LEG";
    case 15: return "DXF Files [*.DXF]|*.DXF";
    case 19: return "BRIX Tutorial Files [*.BRX]|*.BRX";
    case 20: return "Bitmap Files [*.BMP]|*.BMP";
    case 21:
    case 22: return "Text Files [*.LOG]|*.LOG";
    case 26: return "PLC I/O Files [*.PIO]|*.PIO";
    case 27: return "Terminal Strip Files [*.TIO]|*.TIO";
    case 28: return "Variable Speed Drive Files [*.VIO]|*.VIO";
    case 29: return "Soft Starter Files [*.SIO]|*.SIO";
    default: return {};
    }
}

// A pattern of the filter as the file dialog takes it: "*.*" is every
// file, and names match in both letter cases.
QStringList patterns(const QString& pattern) {
    if (pattern == "*.*") return {"*"};
    QStringList out{pattern};
    if (pattern.toLower() != pattern) out << pattern.toLower();
    if (pattern.toUpper() != pattern) out << pattern.toUpper();
    return out;
}

// "Name|pattern|Name|pattern" as the dialog's name filters; the names are
// shown as they are, the patterns hidden.
QStringList nameFilters(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        out << parts[i] + " (" + patterns(parts[i + 1]).join(' ') + ")";
    return out;
}

std::function<std::string()>& documentFolder() {
    static std::function<std::string()> folder;
    return folder;
}

// A folder that is there, to open in; not the program's own work folder
// nor one below it.
bool usableStart(const std::string& folder, const std::string& workFolder) {
    std::error_code error;
    if (folder.empty() || !std::filesystem::is_directory(folder, error)) return false;
    if (workFolder.empty()) return true;
    const std::filesystem::path work = std::filesystem::weakly_canonical(workFolder, error);
    if (error) return true;
    const std::filesystem::path start = std::filesystem::weakly_canonical(folder, error);
    if (error) return true;
    const std::filesystem::path inside = start.lexically_relative(work);
    return inside.empty() || *inside.begin() == "..";
}

// A path is the file system's bytes, not a stored 8-bit text: it goes to
// the dialog and comes back as it stands, whatever letters its names hold.
QString toQt(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }
std::string fromQt(const QString& path) { return QFile::encodeName(path).toStdString(); }

// A symbolic link at the name that leads to no file: a loop, a link to a
// file that does not exist.
bool leadsToNoFile(const std::string& path) {
    struct stat own {}, reached {};
    return ::lstat(path.c_str(), &own) == 0 && S_ISLNK(own.st_mode) && ::stat(path.c_str(), &reached) != 0;
}

// An open dialog takes a name that holds a link leading to no file, which
// its own check would call a file not found: the command then tells what
// stands there in the words every reader gives, as for a name on the
// command line or in the recent files.
class ProgramFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override {
        if (fileMode() == QFileDialog::ExistingFile) {
            const QStringList files = selectedFiles();
            if (files.size() == 1 && leadsToNoFile(fromQt(files.first()))) {
                QDialog::accept();
                return;
            }
        }
        QFileDialog::accept();
    }
};

}  // namespace

const std::vector<FileDialogKindInfo>& FileDialogKinds() {
    static const std::vector<FileDialogKindInfo> kinds = {
        {1, " Save Ladder Diagram", "LAD", true},
        {2, " Load A Ladder Diagram", "LAD", false},
        {3, " Save Legend File", "LEG", true},
        {4, " Load A Legend File", "LEG", false},
        {5, " Select A Legend File", "LEG", false},
        {6, " Save Diagram Layout Format (DLF) File", "DLF", true},
        {7, " Load Diagram Layout Format (DLF) File", "DLF", false},
        {10, " Save Picture File", "", true},
        {11, " Load A Picture File", "", false},
        {12, " Save Template File", "TPL", true},
        {13, " Load A Template File", "TPL", false},
        {14, " Delete A File", "", false, "&Delete"},
        {15, " Save DXF File", "DXF", true},
        {19, " Load An BRIX Tutorial File", "BRX", false},
        {20, " Save Bitmap File", "BMP", true},
        {21, " Save Log File", "LOG", true},
        {22, " Open Log File", "LOG", false},
        {26, " Load PLC I/O Module", "PIO", false},
        {27, " Load Terminal Strip", "TIO", false},
        {28, " Load Variable Speed Drive", "VIO", false},
        {29, " Load Soft Starter", "SIO", false},
    };
    return kinds;
}

const FileDialogKindInfo* FindFileDialogKind(int32_t kind) {
    for (const FileDialogKindInfo& info : FileDialogKinds())
        if (info.Kind == kind) return &info;
    return nullptr;
}

std::string FileDialogFilter(int32_t kind, const std::string& diagramExtension) {
    const std::string filter = kindFilter(kind, diagramExtension);
    return filter.empty() ? filter : filter + "|All Files [*.*]|*.*";
}

FileDialogRequest FileDialogRequestFrom(int32_t kind, const FileDialogState& entry,
                                        const std::string& diagramExtension, const std::string& programFolder) {
    FileDialogRequest request;
    request.Kind = kind;
    request.StartFolder = entry.Folder;
    request.FileName = entry.FileName;
    request.Description = entry.Description;
    request.DiagramExtension = diagramExtension;
    request.ProgramFolder = programFolder;
    return request;
}

std::string FileDialogStartFolder(const FileDialogRequest& request) {
    const std::string& work = request.ProgramFolder;
    if (usableStart(request.StartFolder, work)) return request.StartFolder;
    if (usableStart(request.DefaultFolder, work)) return request.DefaultFolder;
    if (documentFolder())
        if (const std::string folder = documentFolder()(); usableStart(folder, work)) return folder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (const std::string folder = fromQt(documents); usableStart(folder, work)) return folder;
    return fromQt(QDir::homePath());
}

void SetFileDialogDocumentFolder(std::function<std::string()> folder) { documentFolder() = std::move(folder); }

FileDialogResult RunFileDialog(QWidget* parent, const FileDialogRequest& request) {
    // Only the tool windows: the main window stays enabled.
    std::vector<std::pair<QWidget*, bool>> disabled;
    for (QWidget* window : request.ToolWindows) {
        if (!window) continue;
        disabled.emplace_back(window, window->isEnabled());
        window->setEnabled(false);
    }

    ProgramFileDialog dialog(parent);
    dialog.setObjectName("CommonDialog1");
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setDirectory(toQt(FileDialogStartFolder(request)));

    const FileDialogKindInfo* info = FindFileDialogKind(request.Kind);
    dialog.setAcceptMode(info && info->Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(info && info->Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (info) {
        dialog.setWindowTitle(info->Title);
        dialog.setNameFilters(nameFilters(FileDialogFilter(request.Kind, request.DiagramExtension)));
        dialog.setDefaultSuffix(info->DefaultExtension);
        if (*info->AcceptLabel) dialog.setLabelText(QFileDialog::Accept, info->AcceptLabel);
    }
    // A file named in full is the one chosen whatever the filter shows: an
    // open dialog shows the files the filter leaves out greyed rather than
    // dropping them, so that it knows a typed one and offers to open it.
    if (auto* files = dialog.findChild<QFileSystemModel*>(); files && !(info && info->Save))
        files->setNameFilterDisables(true);
    // After the filters: setting them gives the name in a save dialog's box
    // the filter's extension (pump.lad became pump.LAD), and the name
    // proposed is the file's as it stands on disk.
    if (!request.FileName.empty()) dialog.selectFile(toQt(request.FileName));

    FileDialogResult result;
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        const PathParts parts = SplitPath(fromQt(QDir::toNativeSeparators(dialog.selectedFiles().first())));
        result.Cancel = 0;
        result.RetPath = parts.Drive + parts.Folder;
        result.RetName = parts.Name;
        result.RetDescription = kNoDescription;
    }

    for (auto& [window, enabled] : disabled) window->setEnabled(enabled);
    return result;
}

std::filesystem::path KeepFileDialogStateIn(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / "QtProject.conf";
    struct stat there {};
    const bool kept = qv::onlyOursToChange(folder) && (::lstat(file.c_str(), &there) == 0
                                                           ? S_ISREG(there.st_mode)
                                                           : errno == ENOENT);
    // Not kept: a folder that no one can make, where every read and write
    // of Qt's fails.
    const std::string where = kept ? folder.string() : "/dev/null";
    const QString path = QFile::decodeName(QByteArray::fromStdString(where));
    // On this system both formats are the same files.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, path);
    return kept ? file : std::filesystem::path();
}

}  // namespace qv::app
