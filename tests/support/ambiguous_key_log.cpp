/*
 * Swaps in a Qt message handler for the life of a log object, which keeps matching messages and
 * hands others to the handler before it. The list and the earlier handler are shared by the whole
 * program, so only one log may live at a time: a second would store record itself as the handler
 * to call next.
 */
#include "tests/support/ambiguous_key_log.h"

#include <QLoggingCategory>
#include <QtGlobal>

namespace qv::test {

namespace {

constexpr const char* kShortcutMapCategory = "qt.gui.shortcutmap";

QStringList recorded;
QtMessageHandler previous = nullptr;

void record(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const bool mapNote = context.category && qstrcmp(context.category, kShortcutMapCategory) == 0;
    // A warning with this text is kept whatever its category, and is still passed on unless it is
    // the map's.
    if (message.contains(QLatin1String("Ambiguous shortcut")) ||
        (mapNote && message.contains(QLatin1String("ambiguously"))))
        recorded.push_back(message);
    // The map's notes are asked for here only: no one else wants them.
    if (!mapNote && previous) previous(type, context, message);
}

}  // namespace

AmbiguousKeyLog::AmbiguousKeyLog() {
    recorded.clear();
    previous = qInstallMessageHandler(record);
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.shortcutmap.debug=true"));
}

AmbiguousKeyLog::~AmbiguousKeyLog() {
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous);
}

const QStringList& AmbiguousKeyLog::lines() const { return recorded; }

void AmbiguousKeyLog::clear() { recorded.clear(); }

}  // namespace qv::test
