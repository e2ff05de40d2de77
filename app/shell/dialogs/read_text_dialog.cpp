/*
 * Displays a document read-only in a fixed-size dialog. Setup() reads the whole file, parses it as
 * rich text and gives the browser HTML; when the file cannot be opened the view stays as it was,
 * so the caller should check the result before showing the dialog.
 */
#include "app/shell/dialogs/read_text_dialog.h"

#include <QFile>
#include <QPushButton>
#include <QTextBrowser>

#include "app/core/util/messages.h"
#include "app/core/util/rich_text.h"
#include "app/core/util/twips.h"
#include "app/core/widgets/window_utils.h"

namespace qv::app {

// Points to the most recently built dialog without owning it; null when that one has been
// destroyed.
QWidget* ReadTextWindowHandle = nullptr;

namespace {
constexpr auto px = TwipsToPixels;
}  // namespace

ReadTextDialog::ReadTextDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmReadText"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(px(8685), px(6195) - px(400));
    text_ = new QTextBrowser(this);
    text_->setObjectName(QStringLiteral("RichTextBox1"));
    text_->setGeometry(px(120), px(120), px(8430) - px(120), px(5220) - px(300));
    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("SSCommand1"));
    ok->setDefault(true);
    ok->setGeometry((width() - px(1215)) / 2, text_->geometry().bottom() + px(120), px(1215), px(375));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    ReadTextWindowHandle = this;
    CenterForm(*this);
}

ReadTextDialog::~ReadTextDialog() {
    // A later dialog may have taken over the handle, so only the one it still points to clears it.
    if (ReadTextWindowHandle == this) ReadTextWindowHandle = nullptr;
}

int32_t ReadTextDialog::Setup(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        ShowMessage("An error occured while accessing the file " + path + ". Unable to display the file.",
                    mb::kOk | mb::kIconExclamation);
        return 53;  // file not found
    }
    const QByteArray bytes = file.readAll();
    // The view refers to the memory of `bytes`, which must therefore outlive the parse.
    const RichText document = ParseRichText(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    // HTML would collapse runs of spaces and line breaks; pre-wrap keeps them and still wraps long
    // lines.
    text_->setHtml(QStringLiteral("<div style=\"white-space:pre-wrap\">%1</div>")
                       .arg(QString::fromStdString(RichTextRangeToHtml(document, 0, document.Text.size()))));
    return 0;
}

}  // namespace qv::app
