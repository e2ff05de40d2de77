#pragma once

// Handing a document or an address to the desktop.

#include <QUrl>
#include <functional>
#include <string>

namespace qv::app {

// A mail address (holding "@") opens the mail program, anything else the
// document with the program the desktop associates with it.
void OpenDocument(const std::string& text);

// Hands an address to the desktop. Tests replace it to record what would
// have opened; an empty one puts the desktop's back.
using DocumentOpener = std::function<void(const QUrl& address)>;
void SetDocumentOpener(DocumentOpener opener);

}  // namespace qv::app
