#pragma once

// The "Legend" tab of the diagram options: the diagram's legend as it will
// look, with a legend file put in or taken out and the texts of its text
// boxes edited in place. It works on the engine's legend at once and marks
// the diagram modified; the dialog's Cancel puts the legend back.

#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;

namespace qv::app {

class AppContext;

// A text less one line break at its end (CR LF, LF CR, CR or LF).
std::string RemoveTextEndLineFeedCharacters(const std::string& text);

class LegendTab : public QWidget {
    Q_OBJECT
public:
    explicit LegendTab(AppContext& app, QWidget* parent = nullptr);
    ~LegendTab() override;

    // Shows the engine's legend: canvas sized, drawn, buttons updated.
    void ShowLegend();
    // Puts the legend of a legend file into the diagram in place of the
    // one it has.
    void LoadLegendInDiagramProcedure(const std::string& folder, const std::string& name);
    void RemoveLegend();
    void RestoreOriginalText();

    // The text panels, in the order of their objects (for tests).
    std::vector<QLabel*> textPanels() const;
    const QImage& canvasPicture() const;
    // Ends an edit in progress, storing its text.
    void commitEdit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addLegend();
    void sizeCanvas(int32_t width, int32_t height);
    void clearCanvas();
    void drawLegend(int32_t xOffset, int32_t yOffset);
    void unloadTextPanels();
    void refreshPanelTexts();
    void updateButtons();
    void startEdit(QLabel* panel);
    void finishEdit();
    // The legend object whose text the panel shows.
    int32_t objectOfPanel(const QLabel* panel) const;

    AppContext& app_;
    QWidget* viewport_ = nullptr;
    QWidget* canvas_ = nullptr;
    QScrollBar* horizontal_ = nullptr;
    QScrollBar* vertical_ = nullptr;
    QLabel* templatePanel_ = nullptr;
    QPlainTextEdit* editBox_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* remove_ = nullptr;
    QPushButton* restore_ = nullptr;
    int32_t dc_ = 0;
    int32_t bitmap_ = 0;
    // Panel n shows the text of legend object objectOf_[n - 1].
    std::vector<QLabel*> panels_;
    std::vector<int32_t> objectOf_;
    QLabel* editing_ = nullptr;
    bool finishing_ = false;
};

}  // namespace qv::app
