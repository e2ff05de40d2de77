#pragma once

// frmGetPosition: the modeless window "Insert/Delete Rungs And Columns". It
// stays open while the user works in the diagram and remembers its choices.

#include <QDialog>
#include <cstdint>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qv::app {

class AppContext;

// The window's remembered choices (kept by the editor for the next opening).
struct InsertDeleteChoices {
    int32_t PositionInsertDelete = 0;  // 0 insert, 1 delete
    int32_t PositionRungColumn = 0;    // 0 rung, 1 column
};

class InsertDeleteWindow : public QDialog {
    Q_OBJECT
public:
    InsertDeleteWindow(AppContext& app, InsertDeleteChoices& choices, QWidget* parent = nullptr);

    // Selects the remembered choices and sets the captions.
    void Setup();
    // Gives the Number box the keyboard, its text selected to be typed over.
    void FocusNumber();
    int32_t maximum() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refreshCaptions();
    // Insert or Delete chosen (its button, Enter in the Number box).
    void actionChosen();
    void runAction();
    // The number the box holds as the user wrote it, when the action takes
    // it; else the user is told why, the number selected to be typed over.
    std::optional<int32_t> takenNumber();

    AppContext& app_;
    InsertDeleteChoices& choices_;
    QRadioButton* insert_;
    QRadioButton* remove_;
    QRadioButton* rung_;
    QRadioButton* column_;
    QLineEdit* number_;
    QLabel* maximumLabel_;
    QCheckBox* moveObjects_;
    QPushButton* action_;
};

}  // namespace qv::app
