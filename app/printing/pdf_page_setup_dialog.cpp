/*
 * Lets the user change the paper size and orientation of a QPrinter in a small modal dialog. The
 * constructor fills the controls from the printer's current page layout, and accept writes them
 * back to the same printer before it closes the dialog. Since nothing is written until then,
 * leaving by Cancel or the close button keeps the printer as it was. The printer is held by
 * reference and must outlive the dialog.
 */
#include "app/printing/pdf_page_setup_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/core/widgets/window_utils.h"

namespace qv::app {

namespace {

// The paper sizes offered, as printers name them.
const struct {
    const char* name;
    QPageSize::PageSizeId id;
} kPapers[] = {
    {"Letter", QPageSize::Letter}, {"Legal", QPageSize::Legal}, {"Executive", QPageSize::Executive},
    {"Tabloid", QPageSize::Tabloid}, {"A3", QPageSize::A3}, {"A4", QPageSize::A4},
    {"A5", QPageSize::A5}, {"B5", QPageSize::B5},
};

}  // namespace

PdfPageSetupDialog::PdfPageSetupDialog(QPrinter& printer, QWidget* parent) : QDialog(parent), printer_(printer) {
    setObjectName(QStringLiteral("frmPdfPageSetup"));
    setWindowTitle(QStringLiteral("Print Setup"));
    // CustomizeWindowHint drops the default title bar hints, so only those named here are asked
    // for: a title and a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* root = new QVBoxLayout(this);

    auto* fields = new QFormLayout();
    auto* name = new QLabel(QStringLiteral("PDF File"), this);
    name->setObjectName(QStringLiteral("lblPrinterName"));
    fields->addRow(QStringLiteral("Printer:"), name);
    paper_ = new QComboBox(this);
    paper_->setObjectName(QStringLiteral("cboPaperSize"));
    const QPageSize current = printer.pageLayout().pageSize();
    for (const auto& paper : kPapers) paper_->addItem(QString::fromLatin1(paper.name), static_cast<int>(paper.id));
    // findData gives -1 for a size not in the list. A printer set to A4 selects entry 5; one set
    // to A2 gets an entry of its own at 0, and the others move down by one.
    int chosen = paper_->findData(static_cast<int>(current.id()));
    if (chosen < 0) {
        // A size of its own stays on offer as it is.
        paper_->insertItem(0, current.name(), static_cast<int>(current.id()));
        chosen = 0;
    }
    paper_->setCurrentIndex(chosen);
    fields->addRow(QStringLiteral("Paper Size:"), paper_);
    root->addLayout(fields);

    auto* orientation = new QGroupBox(QStringLiteral("Orientation"), this);
    orientation->setObjectName(QStringLiteral("fraOrientation"));
    auto* row = new QHBoxLayout(orientation);
    portrait_ = new QRadioButton(QStringLiteral("Portrait"), orientation);
    portrait_->setObjectName(QStringLiteral("optOrientation(0)"));
    landscape_ = new QRadioButton(QStringLiteral("Landscape"), orientation);
    landscape_->setObjectName(QStringLiteral("optOrientation(1)"));
    row->addWidget(portrait_);
    row->addWidget(landscape_);
    (printer.pageLayout().orientation() == QPageLayout::Landscape ? landscape_ : portrait_)->setChecked(true);
    root->addWidget(orientation);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("Ok"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOk"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    // QDialog::accept is virtual, so this connection reaches the override below and the printer is
    // updated.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    root->addWidget(buttons);
}

void PdfPageSetupDialog::accept() {
    const auto id = static_cast<QPageSize::PageSizeId>(paper_->currentData().toInt());
    // The id of a custom size carries no dimensions, so a QPageSize built from it would be
    // invalid. The printer keeps the custom size it already has.
    if (id != QPageSize::Custom) printer_.setPageSize(QPageSize(id));
    printer_.setPageOrientation(landscape_->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait);
    QDialog::accept();
}

bool RunPdfPageSetupDialog(QPrinter& printer, QWidget* owner) {
    PdfPageSetupDialog dialog(printer, owner);
    dialog.adjustSize();
    CenterForm(dialog);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace qv::app
