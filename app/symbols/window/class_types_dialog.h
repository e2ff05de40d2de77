#pragma once

// frmClassTypes: chooses the symbol class of a new symbol from the classes
// grouped under their class types, each class row with its picture.

#include <QDialog>
#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "app/core/context/global_data_file.h"
#include "app/symbols/window/class_chooser_rows.h"
#include "app/symbols/window/class_pictures.h"

class QListWidget;

namespace qv::app {

class ClassTypesDialog : public QDialog {
    Q_OBJECT
public:
    // `dataFolder` holds the standard library the pictures are drawn from;
    // `preselectClass` is the class to select (row 1 when it is not listed).
    ClassTypesDialog(const std::array<ClassTypeEntry, 21>& classTypes,
                     const std::filesystem::path& dataFolder, int32_t preselectClass,
                     QWidget* parent = nullptr);

    bool Cancelled() const { return cancelled_; }
    int32_t ClassNumber() const { return classNumber_; }
    int32_t ClassType() const { return classType_; }
    // The row (0-based) whose class is `classNumber`; -1 when none.
    int32_t GetListIndexFromSymbolClassID(int32_t classNumber) const;
    const std::vector<ClassChooserRow>& Rows() const { return rows_; }

signals:
    void helpRequested(int context);

private:
    void onOk();

    std::vector<ClassChooserRow> rows_;
    std::array<QImage, kClassPictureCount + 1> pictures_;
    QListWidget* list_ = nullptr;
    bool cancelled_ = true;
    int32_t classNumber_ = 0;
    int32_t classType_ = 0;
};

inline constexpr int kClassTypesHelpContext = 6122;

}  // namespace qv::app
