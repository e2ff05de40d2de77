#pragma once

// The program's message box. Its text is shown as it stands, every blank
// and '<' of a name kept, and can be selected with the mouse (a triple
// click takes a paragraph: a command given to paste stands as one). Ctrl+C
// copies the text selected, or else the whole box as the message boxes of
// the platform the program comes from copy it. A right click on the text
// offers Copy, which copies as Ctrl+C does, and Select All. The keyboard
// stays with the buttons: Enter, Escape and their letters answer as before.

#include <QMessageBox>
#include <QString>
#include <string>

class QKeyEvent;
class QLabel;

namespace qv::app {

class ProgramMessageBox : public QMessageBox {
public:
    explicit ProgramMessageBox(QWidget* parent = nullptr);

    // The message the box shows.
    void setMessage(const std::string& text);
    // What Ctrl+C puts on the clipboard.
    QString copiedText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* messageLabel() const;
    void letTheTextBeSelected();
    void offerTextMenu(const QPoint& at);
};

// A message as the box lays it out: a carriage return (alone or before a
// line feed) ends a paragraph, as the program's messages break their lines;
// a lone line feed breaks a line within one (the lines of one command).
QString MessageParagraphs(const std::string& text);

// The whole box as text, as the platform's boxes copy it: caption, message
// and the buttons' captions, each between lines of dashes.
QString WholeMessageBoxText(const QString& caption, const QString& message, const QStringList& buttons);

}  // namespace qv::app
