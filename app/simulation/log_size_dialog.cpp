/*
 * Asks for the log's maximum number of lines and closes with OK only when the number is within the
 * limits. The constructor builds the form around the current value, value() reads the entry and
 * accept() checks it. AskLogSize runs the dialog from start to end.
 */
#include "app/simulation/log_size_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/core/util/messages.h"
#include "app/core/widgets/number_box.h"
#include "app/simulation/log_files.h"

namespace qv::app {

namespace {

constexpr const char* kOutsideRange = "The maximum number of lines must be from 1 to 99999.";

}  // namespace

LogSizeDialog::LogSizeDialog(QWidget* parent, int32_t current) : QDialog(parent) {
    setObjectName(QStringLiteral("frmGetValues"));
    setWindowTitle(QStringLiteral("Log Size"));
    auto* grid = new QGridLayout(this);
    auto* prompt = new QLabel(QStringLiteral("Enter the number for the maximum number of lines allowed in the log."), this);
    prompt->setObjectName(QStringLiteral("lblPrompt"));
    prompt->setWordWrap(true);
    grid->addWidget(prompt, 0, 0, 1, 2);
    auto* label = new QLabel(QStringLiteral("Maximum Lines:"), this);
    label->setObjectName(QStringLiteral("lblValue"));
    grid->addWidget(label, 1, 0);
    entry_ = new QLineEdit(QString::number(current), this);
    entry_->setObjectName(QStringLiteral("txtValue"));
    MakeNumberBox(*entry_, NumberBoxKind::Whole, 5, RangeInWords(kOutsideRange));
    grid->addWidget(entry_, 1, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdOk"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    // accept() is virtual, so the signal reaches the range check below although QDialog::accept is
    // named here.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    grid->addWidget(buttons, 2, 0, 1, 2);
    setFixedWidth(340);
}

// toInt() gives 0 for an empty entry or one that is no number, which accept() then refuses as
// below the minimum.
int32_t LogSizeDialog::value() const { return entry_->text().toInt(); }

void LogSizeDialog::accept() {
    // A maximum of 0 would leave the log nothing to hold.
    if (value() < kMinLogLines || value() > kMaxLogLines) {
        // Returning without the base class's accept() keeps the dialog open, with the entry ready
        // to be corrected.
        ShowMessage(kOutsideRange, mb::kIconInformation);
        entry_->setFocus();
        return;
    }
    QDialog::accept();
}

int32_t AskLogSize(QWidget* parent, int32_t current) {
    LogSizeDialog dialog(parent, current);
    // -1 cannot be mistaken for an entry, as accepted numbers start at 1.
    return dialog.exec() == QDialog::Accepted ? dialog.value() : -1;
}

}  // namespace qv::app
