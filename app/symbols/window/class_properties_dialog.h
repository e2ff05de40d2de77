#pragma once

// frmClassProperties: the part data of the symbol being edited (two part
// numbers, the part cost) and the options some classes have.

#include <QDialog>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/rungcore/records.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace qv::app {

class ClassPropertiesDialog : public QDialog {
    Q_OBJECT
public:
    // The editor's class, class type, class name and part data.
    ClassPropertiesDialog(int32_t classNumber, int32_t classType, const std::string& className,
                          const SYMBOLPROPERTIES_PACKED& properties, QWidget* parent = nullptr);

    bool Canceled() const { return canceled_; }
    // The part data as stored by "Ok" (unchanged otherwise).
    const SYMBOLPROPERTIES_PACKED& Properties() const { return properties_; }

signals:
    void helpRequested(int context);

private:
    void buildPictureOptions(const std::vector<std::pair<int, const char*>>& options);
    void onOk();

    int32_t class_ = 0;
    int32_t classType_ = 0;
    SYMBOLPROPERTIES_PACKED properties_{};
    bool canceled_ = true;
    QLineEdit* oem_ = nullptr;
    QLineEdit* company_ = nullptr;
    QLineEdit* cost_ = nullptr;
    QLineEdit* whole_ = nullptr;
    QLineEdit* decimal_ = nullptr;
    QLabel* wholeLabel_ = nullptr;
    QCheckBox* check_ = nullptr;
    QGroupBox* resetFrame_ = nullptr;
    QGroupBox* directionFrame_ = nullptr;
    std::vector<QRadioButton*> resetOptions_;
    std::vector<QRadioButton*> directionOptions_;
    std::vector<QRadioButton*> pictureOptions_;
    QWidget* pictureRow_ = nullptr;
};

// A currency value (ten-thousandths) as the cost box shows it.
std::string CurrencyText(int64_t tenThousandths);

inline constexpr int kClassPropertiesHelpContext = 6105;

}  // namespace qv::app
