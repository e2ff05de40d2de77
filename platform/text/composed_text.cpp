/*
 * Passes the code points through a Qt string, which does the normalizing, so the result can differ
 * in length from the input.
 */
#include "platform/text/composed_text.h"

#include <QList>
#include <QString>

namespace qv {

std::u32string composed(std::u32string_view codePoints) {
    if (codePoints.empty()) return {};
    const QString text = QString::fromUcs4(codePoints.data(), static_cast<qsizetype>(codePoints.size()));
    const QList<uint> result = text.normalized(QString::NormalizationForm_C).toUcs4();
    return std::u32string(result.begin(), result.end());
}

}  // namespace qv
