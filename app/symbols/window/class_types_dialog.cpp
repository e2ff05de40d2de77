/*
 * Lets the user pick one symbol class from a list in which headings and classes share the rows.
 * The constructor builds the rows from the class type names, draws their pictures and fills the
 * list in the same order, so a list row number is also an index into rows_. A delegate paints each
 * row from its text and row number, and onOk turns the current row back into a class and its type.
 * The dialog counts as cancelled until onOk accepts a class row, so the class number and type mean
 * something only after that.
 */
#include "app/symbols/window/class_types_dialog.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "app/core/util/messages.h"
#include "app/symbols/window/dialog_buttons.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

constexpr int kItemHeight = 32;
constexpr int kDialogWidth = 374;  // 5610 twips
constexpr QRgb kPaletteBlack = 0xFF000000u;
constexpr QRgb kPaletteBlue = 0xFF000080u;  // standard colour 1

// Each row as the chooser draws it: a heading in capitals, or a class with
// its picture; a selected class row turns blue with its picture merged in.
class ClassRowDelegate : public QStyledItemDelegate {
public:
    ClassRowDelegate(const std::array<QImage, kClassPictureCount + 1>& pictures, QObject* parent)
        : QStyledItemDelegate(parent), pictures_(pictures) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.rect.width(), kItemHeight};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const std::string text = index.data().toString().toStdString();
        const bool heading = IsClassHeaderItem(text);
        // The picture is found by row number alone, so the list has to keep the order of rows_;
        // sorting it would put pictures beside the wrong classes.
        const int picture = ClassPictureOfRow(index.row());
        const bool selected = (option.state & QStyle::State_Selected) != 0;
        const QColor window = option.palette.color(QPalette::Base);
        // Each branch below sets ink. A selected heading keeps the plain background and only its
        // text changes from black to blue, so it does not look like a chosen class.
        QColor background = window, ink;
        if (selected) {
            if (heading) {
                ink = QColor(kPaletteBlue);
            } else {
                background = QColor(kPaletteBlue);
                ink = option.palette.color(QPalette::HighlightedText);
            }
        } else {
            ink = QColor(heading ? kPaletteBlack : kPaletteBlue);
        }
        const QRect item = option.rect;
        painter->fillRect(item, background);
        QRect textRect = item;
        // Numbers outside 1 to kClassPictureCount draw no picture, and the text then starts at the
        // left edge of the row.
        if (picture > 0 && picture <= kClassPictureCount) {
            textRect.setLeft(item.left() + 60);
            // This is a copy, so the inversion below does not reach the stored picture, which is
            // needed unchanged once the row is no longer selected.
            QImage image = pictures_[static_cast<size_t>(picture)];
            if (selected) {
                // Merge-paint: the inverted picture ORed onto the background.
                const QRgb back = background.rgb();
                // On the blue background 0x000080 a white pixel inverts to 0 and leaves the blue,
                // while a black one inverts to 0xFFFFFF and shows white.
                for (int y = 0; y < image.height(); ++y)
                    for (int x = 0; x < image.width(); ++x)
                        image.setPixel(x, y, 0xFF000000u | ((~image.pixel(x, y)) | back));
            }
            painter->drawImage(item.left() + 25, item.top() + 1, image);
        }
        painter->setPen(ink);
        painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                          index.data().toString());
        if (option.state & QStyle::State_HasFocus) {
            QPen dotted(option.palette.color(QPalette::Text), 1, Qt::DotLine);
            painter->setPen(dotted);
            // With a one-pixel pen drawRect reaches one pixel beyond the width and height it is
            // given, so the rectangle is shrunk to keep the dots inside the row.
            painter->drawRect(item.adjusted(0, 0, -1, -1));
        }
    }

private:
    // A reference, not a copy: the array must stay in place for as long as rows are painted.
    const std::array<QImage, kClassPictureCount + 1>& pictures_;
};

}  // namespace

ClassTypesDialog::ClassTypesDialog(const std::array<ClassTypeEntry, 21>& classTypes,
                                   const std::filesystem::path& dataFolder, int32_t preselectClass,
                                   QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("frmClassTypes");
    setWindowTitle("Symbol Class");
    std::array<std::string, 21> names{};
    // Class types count from 1 here, so slot 0 keeps an empty name.
    for (size_t t = 1; t < names.size(); ++t) names[t] = classTypes[t].Name;
    rows_ = BuildClassChooserRows(names);
    // The pictures are made for the rows just built, so this has to come after rows_ is filled.
    pictures_ = DrawClassPictures(rows_, dataFolder / kStandardLibraryFileName);

    auto* layout = new QVBoxLayout(this);
    auto* model = new QListWidget(this);
    model->setObjectName("lstOwnerDraw(0)");
    model->hide();
    list_ = new QListWidget(this);
    list_->setObjectName("lstOwnerDraw(1)");
    QFont font = list_->font();
    font.setPointSize(8);
    font.setBold(false);
    list_->setFont(font);
    list_->setUniformItemSizes(true);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setItemDelegate(new ClassRowDelegate(pictures_, list_));
    for (const ClassChooserRow& row : rows_) {
        auto* item = new QListWidgetItem(QString::fromStdString(row.Text), list_);
        item->setData(Qt::UserRole, row.Class);
    }
    layout->addWidget(list_, 1);

    const auto buttons = AddButtonRow(this, layout, "SSCommand1", {"Ok", "Cancel", "Help"});
    buttons[0]->setDefault(true);
    connect(buttons[0], &QPushButton::clicked, this, &ClassTypesDialog::onOk);
    connect(buttons[1], &QPushButton::clicked, this, [this] {
        cancelled_ = true;
        reject();
    });
    connect(buttons[2], &QPushButton::clicked, this,
            [this] { emit helpRequested(kClassTypesHelpContext); });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // A double click on a heading is ignored silently, whereas Ok on a heading shows a
        // message.
        if (!IsClassHeaderItem(item->text().toStdString())) onOk();
    });
    const int32_t row = GetListIndexFromSymbolClassID(preselectClass);
    list_->setCurrentRow(row >= 0 ? row : 1);
    resize(kDialogWidth, 440);
}

int32_t ClassTypesDialog::GetListIndexFromSymbolClassID(int32_t classNumber) const {
    // Rows with class 0 cannot be chosen (onOk refuses them), so a search for class 0 gives -1
    // instead of the first such row.
    for (size_t r = 0; r < rows_.size(); ++r)
        if (rows_[r].Class != 0 && rows_[r].Class == classNumber) return static_cast<int32_t>(r);
    return -1;
}

void ClassTypesDialog::onOk() {
    const int row = list_->currentRow();
    // The row is -1 when the list has no current item, so the range is tested before rows_ is
    // indexed.
    if (row < 0 || row >= static_cast<int>(rows_.size()) || rows_[static_cast<size_t>(row)].Class == 0) {
        ShowMessage("Not a selection", mb::kOk | mb::kIconInformation);
        list_->setFocus();
        return;
    }
    classNumber_ = rows_[static_cast<size_t>(row)].Class;
    // The type is derived from the class number itself, not from the heading above the row.
    classType_ = GETCLASSTYPE(classNumber_);
    cancelled_ = false;
    accept();
}

}  // namespace qv::app
