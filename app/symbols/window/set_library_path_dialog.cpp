/*
 * Lets the user browse to a folder: a list shows the open folder's parents and then its
 * subfolders, and a label shows the highlighted path. SetFolder refills the list whenever a row is
 * activated or a drive is chosen, storing the full path in each row's user data, from which
 * highlighted() reads it back. Ok copies the highlighted path into chosen_. The caller reads the
 * result after exec(), testing Cancelled() first, because ChosenFolder() stays empty until Ok is
 * pressed.
 */
#include "app/symbols/window/set_library_path_dialog.h"

#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>
#include <algorithm>
#include <system_error>
#include <vector>

#include "app/core/util/messages.h"
#include "app/symbols/window/dialog_buttons.h"

namespace qv::app {

SetLibraryPathDialog::SetLibraryPathDialog(const std::filesystem::path& libraryFolder, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName("frmSetLibraryPath");
    setWindowTitle("Set Library Path");
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel("Current Library Path:", this), 0, 0, 1, 2);
    current_ = new QLabel(this);
    current_->setObjectName("SSPanel1(3)");
    current_->setFrameShape(QFrame::Panel);
    current_->setFrameShadow(QFrame::Sunken);
    current_->setMinimumWidth(320);
    layout->addWidget(current_, 1, 0, 1, 2);
    layout->addWidget(new QLabel("Directory:", this), 2, 0, 1, 2);
    folders_ = new QListWidget(this);
    folders_->setObjectName("Dir1");
    layout->addWidget(folders_, 3, 0, 1, 2);
    layout->addWidget(new QLabel("Drives:", this), 4, 0, 1, 2);
    drives_ = new QComboBox(this);
    drives_->setObjectName("Drive1");
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady()) drives_->addItem(volume.rootPath());
    // The root is offered even when the volume list does not name it, so the box always has an
    // entry.
    if (drives_->findText("/") < 0) drives_->insertItem(0, "/");
    layout->addWidget(drives_, 5, 0, 1, 2);
    auto* foot = new QHBoxLayout;
    layout->addLayout(foot, 6, 0, 1, 2);
    const auto buttons = AddButtonRow(this, foot, "SSCommand1", {"Ok", "Cancel"});
    QPushButton* ok = buttons[0];
    QPushButton* cancel = buttons[1];

    // Ok takes the highlighted row, not the open folder, so a subfolder can be chosen without
    // opening it first.
    connect(ok, &QPushButton::clicked, this, [this] {
        cancelled_ = false;
        chosen_ = highlighted();
        accept();
    });
    // Closing by the title bar does not run this; cancelled_ starts out true, so that counts as a
    // cancel too.
    connect(cancel, &QPushButton::clicked, this, [this] {
        cancelled_ = true;
        reject();
    });
    connect(folders_, &QListWidget::currentRowChanged, this, [this](int) { showHighlighted(); });
    // The path is copied out of the item before the call, because SetFolder clears the list and so
    // destroys the item.
    connect(folders_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        SetFolder(std::filesystem::path(item->data(Qt::UserRole).toString().toStdString()));
    });
    // activated also fires when the same drive is picked again, which leads back to its root.
    connect(drives_, &QComboBox::activated, this, [this](int item) {
        if (!SetFolder(drives_->itemText(item).toStdString()))
            ShowMessage("Path not found", mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
    });

    if (!SetFolder(libraryFolder)) {
        ShowMessage("Path not found", mb::kOk | mb::kIconExclamation, kProgramErrorCaption);
        SetFolder(std::filesystem::current_path());
    }
    resize(380, 420);
}

// Opens a folder and rebuilds the list around it. On false nothing has changed: both checks come
// before folder_ and the rows are touched.
bool SetLibraryPathDialog::SetFolder(const std::filesystem::path& folder) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(folder, error).lexically_normal();
    if (error || !std::filesystem::is_directory(absolute, error)) return false;
    folder_ = absolute;
    // A trailing separator leaves an empty file name, as in "/libs/old/", which becomes
    // "/libs/old". The root has no file name either but must stay as it is.
    if (folder_.has_filename() == false && folder_ != folder_.root_path())
        folder_ = folder_.parent_path();
    folders_->clear();
    // The folder's parents from the root down, then its subfolders.
    std::vector<std::filesystem::path> chain;
    for (std::filesystem::path p = folder_; ; p = p.parent_path()) {
        chain.push_back(p);
        // The second test ends the loop for a path whose parent is itself.
        if (p == p.root_path() || p.parent_path() == p) break;
    }
    std::reverse(chain.begin(), chain.end());
    int depth = 0;
    int currentRow = 0;
    for (const std::filesystem::path& p : chain) {
        const QString name = p == p.root_path() ? QString::fromStdString(p.string())
                                                : QString::fromStdString(p.filename().string());
        auto* item = new QListWidgetItem(QString(depth * 2, ' ') + "[" + name + "]", folders_);
        item->setData(Qt::UserRole, QString::fromStdString(p.string()));
        // Row number and depth run together here, so currentRow ends on the open folder. For
        // "/home/libs" the rows are 0 "[/]", 1 "[home]" and 2 "[libs]"; depth is then 3, which
        // indents the subfolders by six blanks.
        currentRow = depth++;
    }
    std::vector<std::filesystem::path> children;
    // A folder that cannot be read yields no entries, and only its parents are listed.
    for (const auto& entry : std::filesystem::directory_iterator(
             folder_, std::filesystem::directory_options::skip_permission_denied, error))
        if (entry.is_directory(error)) children.push_back(entry.path());
    // The directory iterator promises no order.
    std::sort(children.begin(), children.end());
    for (const std::filesystem::path& child : children) {
        auto* item = new QListWidgetItem(QString(depth * 2, ' ') +
                                             QString::fromStdString(child.filename().string()),
                                         folders_);
        item->setData(Qt::UserRole, QString::fromStdString(child.string()));
    }
    folders_->setCurrentRow(currentRow);
    showHighlighted();
    return true;
}

std::filesystem::path SetLibraryPathDialog::highlighted() const {
    const QListWidgetItem* item = folders_->currentItem();
    return item ? std::filesystem::path(item->data(Qt::UserRole).toString().toStdString()) : folder_;
}

void SetLibraryPathDialog::showHighlighted() {
    const QFontMetrics metrics(current_->font());
    // Only the label's text is shortened; the full path stays in the row.
    current_->setText(metrics.elidedText(QString::fromStdString(highlighted().string()),
                                         Qt::ElideMiddle, std::max(40, current_->width() - 20)));
}

}  // namespace qv::app
