#pragma once

// frmSymbolSaveAs ("Save Symbol As..."): the name a symbol is saved under,
// typed or picked from the names the library holds. The library stays open
// for reading while the dialog is shown, so nobody changes the list under
// it; the save opens it again after the dialog has closed.

#include <QDialog>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/symbols/library/library_index.h"

class QLabel;
class QLineEdit;
class QScrollBar;
class QTimer;

namespace qv::app {

class LibrarySession;

// The list of names: one row per symbol, the current row highlighted.
class SaveAsNameList : public QWidget {
    Q_OBJECT
public:
    explicit SaveAsNameList(QWidget* parent = nullptr);

    void setRowHeight(int32_t height) { rowHeight_ = height; }
    int32_t rowHeight() const { return rowHeight_; }
    void setRows(std::vector<std::string> names);
    void setScroll(int32_t value);
    void setCurrent(int32_t row);
    int32_t current() const { return current_; }
    int32_t scroll() const { return scroll_; }
    int32_t count() const { return static_cast<int32_t>(names_.size()); }

signals:
    void pressedAt(int y);
    void draggedTo(int y);
    void releasedAt();
    void keyPressed(int key);
    void focusChanged(bool in);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    std::vector<std::string> names_;
    int32_t rowHeight_ = 14;
    int32_t scroll_ = 0;
    int32_t current_ = -1;
};

class SymbolSaveAsDialog : public QDialog {
    Q_OBJECT
public:
    // `usedInDiagram` tells whether the open diagram holds a symbol of the
    // library of that name.
    SymbolSaveAsDialog(const std::filesystem::path& library, const std::string& description,
                       const std::string& currentName, std::function<bool(const std::string&)> usedInDiagram,
                       QWidget* parent = nullptr);
    ~SymbolSaveAsDialog() override;

    // 0 ready to be shown; -1 after its message when the library cannot be
    // read.
    int32_t Setup();
    // The chosen name, trimmed; empty when none.
    const std::string& SymbolName() const { return symbolName_; }
    bool SaveCanceled() const { return canceled_; }

    // Rows shown, for the tests.
    int32_t RowsShown() const { return rowsShown_; }

public slots:
    void reject() override;

protected:
    void done(int result) override;

private:
    void setCurrentRow(int32_t row);
    void followPointer(int y);
    void onEdgeTimer();
    void onOk();
    void backToNameBox();
    void releaseLibrary();

    std::filesystem::path library_;
    std::string description_;
    std::string currentName_;
    std::function<bool(const std::string&)> usedInDiagram_;
    std::unique_ptr<LibrarySession> session_;
    std::vector<LibraryIndexEntry> entries_;
    int32_t count_ = 0;
    int32_t rowsShown_ = 0;
    int32_t previousRow_ = -1;
    int32_t dragY_ = 0;
    bool dragging_ = false;
    std::string symbolName_;
    bool canceled_ = false;
    // The name whose unkeepable letters the user was last told of.
    std::string unkeptToldFor_;

    QLineEdit* nameBox_ = nullptr;
    SaveAsNameList* list_ = nullptr;
    QScrollBar* scrollBar_ = nullptr;
    QTimer* edgeTimer_ = nullptr;
};

}  // namespace qv::app
