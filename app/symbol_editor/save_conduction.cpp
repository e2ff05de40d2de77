/*
 * Chooses the conduction record stored with a saved symbol. An untouched drawing gets the model's
 * own record back; otherwise the objects are tested afresh, and pairs joined before but not now
 * are listed by name in a question before the new record is returned.
 */
#include "app/symbol_editor/save_conduction.h"

#include "app/core/util/fixed_text.h"
#include "app/core/util/messages.h"

namespace qv::app {

namespace {

std::string pointName(const PointNames& names, int32_t point) {
    // The point number indexes the table directly, so it must lie within it. A blank entry for
    // point 3 reads "point 3".
    const std::string name = TrimBlanks(names[static_cast<size_t>(point)]);
    return name.empty() ? "point " + std::to_string(point) : name;
}

}  // namespace

std::string LostJoinsQuestion(const std::vector<std::pair<int32_t, int32_t>>& lost, const PointNames& names) {
    std::string pairs;
    for (const auto& [p, q] : lost) {
        if (!pairs.empty()) pairs += "; ";
        pairs += pointName(names, p) + " and " + pointName(names, q);
    }
    return "The changed drawing no longer joins these connection points, so power will not pass between them: " +
           pairs + ". Do you wish to save the symbol anyway?";
}

std::optional<SymbolConduction> ConductionForSave(const SymbolEditorModel& model,
                                                  const std::vector<SYMBOLDRAWEDIT_PACKED>& objects,
                                                  int32_t symbolClass, const PointNames& names) {
    if (model.SavedConduction && !model.DrawingChanged()) return model.SavedConduction;
    const SymbolConduction found = FindSymbolConduction(objects, symbolClass);
    // Without an earlier record there is nothing to lose, so no question is asked.
    if (!model.SavedConduction) return found;
    const auto lost = LostJoins(*model.SavedConduction, found, symbolClass);
    if (!lost.empty() && ShowMessage(LostJoinsQuestion(lost, names),
                                     mb::kYesNo | mb::kIconExclamation | mb::kDefaultButton2) != mb::kIdYes)
        return std::nullopt;
    return found;
}

}  // namespace qv::app
