/*
 * Turns a text into a QUrl and hands it to one replaceable function, the desktop's own until
 * SetDocumentOpener swaps it.
 */
#include "app/core/util/document_opener.h"

#include <QDesktopServices>
#include <QString>

namespace qv::app {

namespace {

void openWithDesktop(const QUrl& address) { QDesktopServices::openUrl(address); }

DocumentOpener& opener() {
    static DocumentOpener current = openWithDesktop;
    return current;
}

}  // namespace

void OpenDocument(const std::string& text) {
    const QString trimmed = QString::fromStdString(text).trimmed();
    if (trimmed.contains(QLatin1Char('@')))
        opener()(QUrl(QStringLiteral("mailto:") + trimmed));
    else
        opener()(QUrl::fromUserInput(trimmed));
}

void SetDocumentOpener(DocumentOpener replacement) {
    // An empty std::function would throw when called, so the default takes its place and
    // OpenDocument can call without a test.
    opener() = replacement ? std::move(replacement) : DocumentOpener(openWithDesktop);
}

}  // namespace qv::app
