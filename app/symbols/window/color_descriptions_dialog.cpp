/*
 * Shows a legend of twelve rows, each a filled circle beside the label of a class type. The colour
 * takes two lookups: the row's class type gives a BackColor, and that number picks one of the
 * sixteen palette entries. Everything is drawn in the constructor, so an open dialog does not
 * follow later changes to the colours.
 */
#include "app/symbols/window/color_descriptions_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <algorithm>

#include "app/symbols/window/library_cell_picture.h"

namespace qv::app {

ColorDescriptionsDialog::ColorDescriptionsDialog(const std::array<ClassTypeEntry, 21>& classTypes,
                                                 const std::array<int32_t, 16>& palette,
                                                 QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName("frmColorDescriptions");
    setWindowTitle("Class Color Descriptions");
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    auto* layout = new QGridLayout(this);
    layout->setHorizontalSpacing(8);
    for (int row = 0; row < 12; ++row) {
        const ColorDescriptionRow& spec = kColorDescriptionRows[row];
        // Keeps the index inside the sixteen palette entries: a BackColor of 17 is read as 15, and
        // -1 as 0.
        const int index = std::clamp<int>(classTypes[static_cast<size_t>(spec.ClassType)].BackColor, 0, 15);
        QPixmap circle(18, 18);
        circle.fill(Qt::transparent);
        QPainter painter(&circle);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::black);
        painter.setBrush(QColor(PixelOfColour(palette[static_cast<size_t>(index)])));
        painter.drawEllipse(1, 1, 15, 15);
        // Painting has to end before the pixmap is handed to the label, which takes its own copy
        // of it.
        painter.end();
        auto* shape = new QLabel(this);
        shape->setObjectName(QString("Shape1(%1)").arg(row));
        shape->setPixmap(circle);
        shape->setProperty("fillColour", palette[static_cast<size_t>(index)]);
        auto* label = new QLabel(spec.Label, this);
        label->setObjectName(QString("SSPanel1(%1)").arg(row));
        layout->addWidget(shape, row, 0);
        layout->addWidget(label, row, 1);
    }
    auto* ok = new QPushButton("Ok", this);
    ok->setObjectName("SSCommand1");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // Grid row 12 is the first one below the legend rows 0 to 11; the button spans both columns.
    layout->addWidget(ok, 12, 0, 1, 2, Qt::AlignHCenter);
}

}  // namespace qv::app
