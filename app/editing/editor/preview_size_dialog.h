#pragma once

// frmPreviewSize: the modal "Diagram Size" dialog. It shows the diagram's
// rung and column counts with the largest counts the spacing allows and a
// picture of the diagram's shape, and on Ok resizes the diagram keeping
// its cells.

#include <QDialog>
#include <QImage>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qv::app {

class AppContext;

class PreviewSizeDialog : public QDialog {
    Q_OBJECT
public:
    explicit PreviewSizeDialog(AppContext& app, QWidget* parent = nullptr);
    ~PreviewSizeDialog() override;

    // 1 when the count in its box is acceptable, 0 after a message.
    int32_t CheckColNumber();
    int32_t CheckRungNumber();
    void DrawSizePreview(int32_t columns, int32_t rungs);

    // The picture as last drawn (twips of the picture box / 15).
    const QImage& preview() const { return preview_; }

    static constexpr int32_t kPictureWidth = 6615;  // twips
    static constexpr int32_t kPictureHeight = 5430;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void boxChanged(QLineEdit* box);
    // False when the key must not reach the box.
    bool keyAccepted(QLineEdit* box, const QKeyEvent& key);
    void okClicked();
    void cancelClicked();
    void redrawFromBoxes();
    void restoreBox(QLineEdit* box, int32_t count);

    AppContext& app_;
    int32_t loadedCols_ = 0, loadedRungs_ = 0;
    bool loaded_ = false;
    QLineEdit* cols_;
    QLineEdit* rungs_;
    QLabel* picture_;
    QPushButton* ok_;
    QImage preview_;
};

// Opens the dialog modally over the main window; it resizes the diagram
// itself when the user confirms.
void ShowDiagramSizeDialog(AppContext& app);

}  // namespace qv::app
