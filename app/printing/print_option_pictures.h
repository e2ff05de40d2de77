#pragma once

// The small pictures beside the print options: how the pages of a diagram
// come out with each choice of page usage, legend and border.

#include <QWidget>

namespace qv::app {

enum class PrintOptionPictureKind {
    CombinedTwoPages,    // two pages that join into one diagram
    CombinedFourPages,   // four pages that join
    IndividualTwoPages,  // two pages, each whole in itself
    IndividualFourPages,
    LegendBottomOfDiagram,  // the legend on the bottom right page only
    LegendEachPage,
    BorderEntireDiagram,  // one border around the joined pages
    BorderEachPage,
};

class PrintOptionPicture : public QWidget {
public:
    PrintOptionPicture(PrintOptionPictureKind kind, QWidget* parent);

    QSize sizeHint() const override { return {68, 52}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    PrintOptionPictureKind kind_;
};

}  // namespace qv::app
