#pragma once

// frmColorDescriptions: which colour frames the symbols of each class type
// in the symbol library window.

#include <QDialog>
#include <array>
#include <cstdint>

#include "app/core/context/global_data_file.h"

namespace qv::app {

class ColorDescriptionsDialog : public QDialog {
    Q_OBJECT
public:
    ColorDescriptionsDialog(const std::array<ClassTypeEntry, 21>& classTypes,
                            const std::array<int32_t, 16>& palette, QWidget* parent = nullptr);
};

// The twelve rows: label and class type.
struct ColorDescriptionRow {
    const char* Label;
    int32_t ClassType;
};
inline constexpr ColorDescriptionRow kColorDescriptionRows[12] = {
    {"=  System Symbol", 12},
    {"=  Inactive", 1},
    {"=  Switch", 2},
    {"=  Contact", 10},
    {"=  Horn/Buzzer", 3},
    {"=  Indicator Light", 4},
    {"=  Relay Coil", 7},
    {"=  Motor", 18},
    {"=  Pushbutton Control Head", 14},
    {"=  Multi-Position Switch Control Head", 19},
    {"=  Common Point", 5},
    {"=  Counter", 20}};

}  // namespace qv::app
