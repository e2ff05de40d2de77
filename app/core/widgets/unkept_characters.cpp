#include "app/core/widgets/unkept_characters.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include "app/core/util/messages.h"
#include "app/core/widgets/window_utils.h"
#include "engine/rungcore.h"
#include "platform/text/cp1252.h"

namespace qv::app {

namespace {

// A message names this many characters at most; the rest are counted.
constexpr size_t kNamedCharacters = 20;

// The character itself, or its code for one that shows nothing (a
// zero-width space, a control).
QString shown(char32_t c) {
    if (QChar::isPrint(c) && !QChar::isSpace(c) && QChar::category(c) != QChar::Mark_NonSpacing)
        return QString::fromUcs4(&c, 1);
    const QString code = QString::number(static_cast<uint>(c), 16).toUpper();
    return QStringLiteral("U+") + code.rightJustified(4, QLatin1Char('0'));
}

}  // namespace

std::string UnkeptCharactersMessage(std::string_view text) {
    const std::u32string unkept = charactersWithoutCp1252(text);
    if (unkept.empty()) return {};
    QStringList named;
    for (size_t i = 0; i < unkept.size() && i < kNamedCharacters; ++i) named << shown(unkept[i]);
    QString list = named.join(QStringLiteral(", "));
    if (unkept.size() > kNamedCharacters) list += QStringLiteral(" and %1 more").arg(unkept.size() - kNamedCharacters);
    return QStringLiteral("These characters cannot be kept in the text: %1\n\nTexts keep only the letters and signs of "
                          "Western European languages; each of these characters is stored as \"?\".")
        .arg(list)
        .toStdString();
}

bool TellUnkeptCharacters(std::string_view text) {
    const std::string message = UnkeptCharactersMessage(text);
    if (message.empty()) return false;
    // A press that ended the edit is let go first: a message opened under
    // it would keep its release from the window that was pressed.
    if (GETMOUSEBUTTON() != 0) WaitMouseRelease();
    ShowMessage(message, mb::kOk | mb::kIconExclamation);
    return true;
}

void TellUnkeptCharactersOnce(const std::string& text, std::string& toldFor) {
    if (text != toldFor && TellUnkeptCharacters(text)) toldFor = text;
}

}  // namespace qv::app
