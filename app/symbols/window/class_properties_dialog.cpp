/*
 * Shows the stored properties of one symbol class and writes the edited values back into the
 * dialog's own copy of the record. The constructor picks the controls by class type and class
 * number, and onOk() makes the same choice again to decide which of Value1 and Value2 to store, so
 * the two must be changed together. Boxes are compared with the text they were first shown with,
 * which lets untouched fields keep their stored form. The cost travels as a whole number of
 * ten-thousandths throughout.
 */
#include "app/symbols/window/class_properties_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "app/core/util/fixed_text.h"
#include "app/core/util/messages.h"
#include "app/core/widgets/box_number.h"
#include "app/core/widgets/letter_limit.h"
#include "app/core/widgets/number_box.h"
#include "app/core/widgets/unkept_characters.h"
#include "app/core/widgets/window_utils.h"
#include "app/symbols/window/dialog_buttons.h"
#include "convert/rungcoreconvert.h"
#include "platform/text/cp1252.h"

namespace qv::app {

namespace {

constexpr int kPartNumberSize = 40;
constexpr int kClassPropertiesGroup = 7;
// The cost is a currency value: ten-thousandths in 64 bits.
constexpr int32_t kCurrencyDecimals = 4;
// The limit in the field's own unit, 9,999,999,990,000 ten-thousandths; the product needs 64 bits.
constexpr int64_t kMostPartCost = int64_t{999999999} * 10000;
constexpr const char* kCostTooLarge = "Part costs cannot exceed $999,999,999.";
// The whole number is a 16-bit field.
constexpr int64_t kLeastWhole = INT16_MIN;
constexpr int64_t kMostWhole = INT16_MAX;

// The library keeps part numbers as 8-bit text padded with blanks to the
// field's width; the boxes show UTF-8 without the padding, which would fill
// them to their limit and leave no room for typing.
QString shownPartNumber(const char* field) {
    // A part number that fills all 40 characters has no closing zero, so the length is bounded by
    // the field's size.
    const std::string_view stored(field, strnlen(field, kPartNumberSize));
    return QString::fromStdString(cp1252ToUtf8(TrimRightBlanks(stored)));
}

// A contact: leads, two plates, and a slash when normally closed.
void DrawContact(QPainter& painter, int y, bool closed) {
    // y is the centre line. The slash reaches 6 pixels either way, so contacts at 10 and 26 cover
    // 4 to 16 and 20 to 32 and stay apart within the 36-pixel picture.
    painter.drawLine(2, y, 14, y);
    painter.drawLine(14, y - 5, 14, y + 5);
    painter.drawLine(22, y - 5, 22, y + 5);
    painter.drawLine(22, y, 34, y);
    if (closed) painter.drawLine(11, y + 6, 25, y - 6);
}

// A switch: leads and a lever, open or closed.
void DrawSwitch(QPainter& painter, int y, bool closed) {
    painter.drawLine(2, y, 11, y);
    painter.drawLine(25, y, 34, y);
    painter.drawEllipse(QPoint(12, y), 1, 1);
    painter.drawEllipse(QPoint(24, y), 1, 1);
    // A closed lever lies level, 3 pixels below the centre line, and an open one rises to the
    // right. At y = 10 that is a line at 13, or one from 9 up to 2.
    painter.drawLine(12, closed ? y + 3 : y - 1, 26, closed ? y + 3 : y - 8);
}

// The pictures of the contact arrangements, by resource number.
QPixmap ArrangementPicture(int resource) {
    // The image starts white, so a number without a case below gives a blank picture rather than
    // unset pixels.
    QImage image(36, 36, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    switch (resource) {
    case 21: DrawContact(painter, 10, true); DrawContact(painter, 26, false); break;
    case 22: DrawContact(painter, 10, false); DrawContact(painter, 26, true); break;
    case 41: DrawSwitch(painter, 10, false); DrawSwitch(painter, 26, true); break;
    case 42: DrawSwitch(painter, 10, true); DrawSwitch(painter, 26, false); break;
    case 43: case 45: DrawSwitch(painter, 18, false); break;
    case 44: case 46: DrawSwitch(painter, 18, true); break;
    case 48:
        DrawSwitch(painter, 10, false);
        DrawSwitch(painter, 26, false);
        // The two crossing lines join each switch's left pivot to the other's right one, at the
        // same 12 and 24 that DrawSwitch() uses; moving the pivots there means moving these too.
        painter.drawLine(12, 10, 24, 26);
        painter.drawLine(12, 26, 24, 10);
        break;
    default: break;
    }
    // Painting is ended before the image is converted, so the painter no longer holds it.
    painter.end();
    return QPixmap::fromImage(image);
}

// The field is a plain byte array with no promise of alignment, so the value is copied out rather
// than read through a cast pointer. The bytes are taken in the machine's own order.
int64_t ReadCost(const uint8_t (&bytes)[8]) {
    int64_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// A box left as it was shown leaves its field's bytes as they were (a field
// padded with zeros among them), so Ok alone changes nothing; a changed one
// is stored in the library's form, padded with blanks.
void storePartNumber(char* field, const QLineEdit& box) {
    if (box.text() == shownPartNumber(field)) return;
    StoreFixedText(field, kPartNumberSize, utf8ToCp1252(box.text().toStdString()));
}

}  // namespace

// Writes the shortest exact decimal: 12500 gives "1.25", 10000 gives "1" and -5000 gives "-0.5".
// onOk() compares the box with this text again, so the same amount must always give the same text.
std::string CurrencyText(int64_t tenThousandths) {
    const bool negative = tenThousandths < 0;
    // Negating as unsigned keeps the lowest 64-bit value from overflowing, which it would do as a
    // signed number.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(tenThousandths)
                                        : static_cast<uint64_t>(tenThousandths);
    std::string text = std::to_string(magnitude / 10000);
    uint64_t fraction = magnitude % 10000;
    if (fraction != 0) {
        // Adding 10000 keeps the leading zeros: a fraction of 50 becomes "10050", then "0050", and
        // "005" once the closing zero is dropped. Without it, 0.005 would be shown as 0.5.
        std::string digits = std::to_string(fraction + 10000).substr(1);
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
        text += "." + digits;
    }
    return negative ? "-" + text : text;
}

ClassPropertiesDialog::ClassPropertiesDialog(int32_t classNumber, int32_t classType,
                                             const std::string& className,
                                             const SYMBOLPROPERTIES_PACKED& properties, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      class_(classNumber), classType_(classType), properties_(properties) {
    setObjectName("frmClassProperties");
    setWindowTitle(QString::fromStdString("Symbol Properties (" + TrimBlanks(className) + ")"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    oem_ = new QLineEdit(shownPartNumber(properties.OemPartNumber), this);
    oem_->setObjectName("txtAll(0)");
    LimitStoredLetters(*oem_, kPartNumberSize);
    company_ = new QLineEdit(shownPartNumber(properties.CompanyPartNumber), this);
    company_->setObjectName("txtAll(1)");
    LimitStoredLetters(*company_, kPartNumberSize);
    cost_ = new QLineEdit(QString::fromStdString(CurrencyText(ReadCost(properties.PartCost))), this);
    cost_->setObjectName("txtCurrency(0)");
    // Typing is held to 15 characters; a stored cost is shown whole.
    MakeNumberBox(*cost_, NumberBoxKind::Decimal, 15, RangeInWords(kCostTooLarge));
    grid->addWidget(new QLabel("OEM Part Number", this), 0, 0);
    grid->addWidget(oem_, 0, 1, 1, 2);
    grid->addWidget(new QLabel("Company Part Number", this), 1, 0);
    grid->addWidget(company_, 1, 1, 1, 2);
    grid->addWidget(new QLabel("Part Cost", this), 2, 0);
    grid->addWidget(cost_, 2, 1);
    layout->addLayout(grid);

    // The number boxes and the check box are made for every class and start hidden. onOk() reads
    // whole_ whatever the class, so it must exist even where no branch below shows it.
    whole_ = new QLineEdit(this);
    whole_->setObjectName("txtWhole(0)");
    MakeNumberBox(*whole_, NumberBoxKind::Whole, 0, NumbersFrom(kLeastWhole, kMostWhole));
    whole_->hide();
    decimal_ = new QLineEdit(this);
    decimal_->setObjectName("txtDecimal(0)");
    // No class shows it: there is no range to tell.
    MakeNumberBox(*decimal_, NumberBoxKind::Decimal, 0, {});
    decimal_->hide();
    wholeLabel_ = new QLabel("Maximum Auxiliary Contacts (0=Unlimited)", this);
    wholeLabel_->setObjectName("ssPanel(3)");
    wholeLabel_->hide();
    auto* spare = new QLabel(this);
    spare->setObjectName("ssPanel(4)");
    spare->hide();
    check_ = new QCheckBox("Maintained", this);
    check_->setObjectName("ssCheckBox(0)");
    check_->hide();

    // onOk() repeats this test before it stores Value2, so a class added or left out here needs
    // the same change there.
    const bool pictureSwitch = classType == 2 && ISSYMBOLACLASSOF(kClassPropertiesGroup, classNumber) != 0 &&
                               classNumber != 2 && classNumber != 3;
    if (pictureSwitch) {
        // The order of each list is part of the stored format, because an option's position is its
        // Value2. For class 28, a value of 2 ticks "4-Way Style".
        if (classNumber == 27) buildPictureOptions({{21, "NC Contact On Top"}, {22, "NC Contact On Bottom"}});
        if (classNumber == 28)
            buildPictureOptions({{43, "NO Style"}, {44, "NC Style"}, {48, "4-Way Style"}});
        if (classNumber == 29)
            buildPictureOptions({{41, "NC Contacts On Bottom"}, {42, "NC Contacts On Top"}});
        if (classNumber == 30) buildPictureOptions({{45, "NO Style Switch"}, {46, "NC Style Switch"}});
        // The cast turns a negative value into a very large one, so the single comparison below
        // keeps out values on both sides of the range. No option is ticked then.
        const auto chosen = static_cast<size_t>(properties.Value2);
        if (chosen < pictureOptions_.size()) pictureOptions_[chosen]->setChecked(true);
        layout->addWidget(pictureRow_);
    } else if (classType == 10 && classNumber == 60) {
        buildPictureOptions({{21, "NC Contact On Top"}, {22, "NC Contact On Bottom"}});
        // Two options are certain here, so any value but 0 ticks the second without a range check.
        pictureOptions_[properties.Value2 != 0 ? 1 : 0]->setChecked(true);
        layout->addWidget(pictureRow_);
    } else if (classType == 14) {
        auto* row = new QHBoxLayout;
        auto* column = new QVBoxLayout;
        wholeLabel_->show();
        whole_->show();
        whole_->setText(QString::number(properties.Value1));
        column->addWidget(wholeLabel_);
        column->addWidget(whole_);
        row->addLayout(column);
        check_->show();
        check_->setChecked(properties.Value2 != 0);
        row->addWidget(check_);
        layout->addLayout(row);
    } else if (classType == 20) {
        auto* row = new QHBoxLayout;
        // Each pair of options gets its own group box as parent. Radio buttons exclude one another
        // within a parent, so a choice of reset type does not clear the count direction. The
        // position in options, 0 or 1, is the value onOk() stores.
        const auto frame = [this](const char* name, const char* title, const char* optionName,
                                  const char* first, const char* second,
                                  std::vector<QRadioButton*>& options) {
            auto* box = new QGroupBox(title, this);
            box->setObjectName(name);
            auto* inner = new QVBoxLayout(box);
            for (int i = 0; i < 2; ++i) {
                auto* option = new QRadioButton(i == 0 ? first : second, box);
                option->setObjectName(QString("%1(%2)").arg(optionName).arg(i));
                inner->addWidget(option);
                options.push_back(option);
            }
            return box;
        };
        resetFrame_ = frame("SSFrame1(0)", "Counter Reset Type", "SSOption1",
                            "Resets when power is removed", "Resets when power is applied",
                            resetOptions_);
        resetOptions_[properties.Value1 != 0 ? 1 : 0]->setChecked(true);
        row->addWidget(resetFrame_);
        // Only class 55 has a direction. For the other classes of this type directionOptions_
        // stays empty, and onOk() leaves Value2 alone.
        if (classNumber == 55) {
            directionFrame_ = frame("SSFrame2(0)", "Count Direction", "SSOption2", "Up", "Down",
                                    directionOptions_);
            directionOptions_[properties.Value2 != 0 ? 1 : 0]->setChecked(true);
            row->addWidget(directionFrame_);
        }
        layout->addLayout(row);
    }

    const auto buttons = AddButtonRow(this, layout, "ssCommandButton", {"Ok", "Cancel", "Help"});
    connect(buttons[0], &QPushButton::clicked, this, &ClassPropertiesDialog::onOk);
    // Cancel leaves properties_ untouched, so whatever the boxes hold is dropped.
    connect(buttons[1], &QPushButton::clicked, this, [this] {
        canceled_ = true;
        reject();
    });
    connect(buttons[2], &QPushButton::clicked, this,
            [this] { emit helpRequested(kClassPropertiesHelpContext); });
    // The title names the class, often more than the fields are wide.
    KeepTitleWhole(*this);
}

// Builds the row but does not place it; the constructor adds pictureRow_ to the layout after
// ticking an option. All the buttons share that row as parent, so one choice clears the others.
// pictureOptions_ is filled in list order, which onOk() relies on when it turns the ticked
// position into Value2.
void ClassPropertiesDialog::buildPictureOptions(const std::vector<std::pair<int, const char*>>& options) {
    pictureRow_ = new QWidget(this);
    auto* row = new QHBoxLayout(pictureRow_);
    row->setContentsMargins(0, 8, 0, 0);
    for (size_t i = 0; i < options.size(); ++i) {
        auto* picture = new QLabel(pictureRow_);
        picture->setObjectName(QString("Image1(%1)").arg(i));
        picture->setPixmap(ArrangementPicture(options[i].first));
        picture->setFrameShape(QFrame::Box);
        auto* option = new QRadioButton(options[i].second, pictureRow_);
        option->setObjectName(QString("SSOption3(%1)").arg(i));
        row->addWidget(picture);
        row->addWidget(option);
        row->addSpacing(8);
        pictureOptions_.push_back(option);
    }
    row->addStretch(1);
}

// Both refusals come before the first write to properties_, so a refused Ok keeps the dialog open
// and the record whole. Past them, each field is stored and the dialog closes.
void ClassPropertiesDialog::onOk() {
    // As the part numbers: a number left as it was shown is kept as stored,
    // one past the limit too.
    const bool costKept = cost_->text() == QString::fromStdString(CurrencyText(ReadCost(properties_.PartCost)));
    // isHidden() tells whether the box itself was hidden, not whether the window is on the screen.
    // A box that was never shown does not count as kept.
    const bool wholeKept = !whole_->isHidden() && whole_->text() == QString::number(properties_.Value1);
    // A cost past what the field holds, below zero too, is refused as one
    // past the limit: it would be stored as another number.
    const std::optional<int64_t> cost =
        costKept ? ReadCost(properties_.PartCost) : BoxNumber(cost_->text(), kCurrencyDecimals);
    // The limit is tested only on a changed cost. Typing 1000000000 gives 10,000,000,000,000
    // ten-thousandths, which is past the limit, while a larger cost already stored passes as long
    // as its text is untouched.
    if (!costKept && (!cost || *cost > kMostPartCost)) {
        ShowMessage(kCostTooLarge, mb::kOk | mb::kIconInformation);
        cost_->setFocus();
        cost_->setSelection(1, static_cast<int>(cost_->text().size()));
        return;
    }
    // The count as written, or refused with the range its field keeps,
    // never held at an end of it; an empty box stores 0.
    const WrittenWhole whole = ReadWrittenWhole(whole_->text(), kLeastWhole, kMostWhole);
    if (!wholeKept && whole.reading == WrittenNumber::Outside) {
        RefuseBoxNumber(*whole_, NumberRangeRefusal("", kLeastWhole, kMostWhole));
        return;
    }
    // Both part numbers are one edit: one word of what they cannot keep.
    TellUnkeptCharacters((oem_->text() + company_->text()).toStdString());
    storePartNumber(properties_.OemPartNumber, *oem_);
    storePartNumber(properties_.CompanyPartNumber, *company_);
    // cost surely holds a value here: a kept cost was read from the record, and an empty result
    // has returned above.
    std::memcpy(properties_.PartCost, &*cost, sizeof *cost);
    // Gives -1 when nothing is ticked or the list is empty, so callers can tell that from the
    // first option.
    const auto checkedOption = [](const std::vector<QRadioButton*>& options) {
        for (size_t i = 0; i < options.size(); ++i)
            if (options[i]->isChecked()) return static_cast<int>(i);
        return -1;
    };
    // The cast loses nothing, as a number outside the 16-bit range was refused above.
    const int16_t wholeValue = wholeKept ? properties_.Value1 : static_cast<int16_t>(whole.value);
    const int picked = checkedOption(pictureOptions_);
    if (classType_ == 2 && ISSYMBOLACLASSOF(kClassPropertiesGroup, class_) != 0 && class_ != 2 &&
        class_ != 3) {
        // Class 28 has three options, so the position itself is stored. When none is ticked,
        // because the stored value matched no option, that value stays as it was.
        if (class_ == 28) {
            if (picked >= 0) properties_.Value2 = static_cast<int16_t>(picked);
        } else {
            properties_.Value2 = picked == 1 ? 1 : 0;
        }
    } else if (classType_ == 4) {
        properties_.Value1 = wholeValue;
    } else if (classType_ == 10 && class_ == 60) {
        properties_.Value2 = picked == 1 ? 1 : 0;
    } else if (classType_ == 14) {
        properties_.Value1 = wholeValue;
        properties_.Value2 = check_->isChecked() ? 1 : 0;
    } else if (classType_ == 20) {
        properties_.Value1 = checkedOption(resetOptions_) == 1 ? 1 : 0;
        // The direction options exist only for class 55, so the same condition guards the write;
        // otherwise the empty list would give -1 and overwrite Value2 with 0.
        if (class_ == 55) properties_.Value2 = checkedOption(directionOptions_) == 1 ? 1 : 0;
    }
    // Set before accept(), which signals that the dialog is done, so code run by that signal
    // already sees the final state.
    canceled_ = false;
    accept();
}

}  // namespace qv::app
