// Feeds arbitrary bytes as a clipboard or template file to the reader, and
// checks that what it accepts keeps the promises the paste relies on: the
// cell array of the block's size, every range inside its list.

#include <cstdint>
#include <cstdlib>
#include <span>

#include "app/editing/clipboard/copy_data_reader.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

bool rangesInside(const std::vector<INDEXRANGE>& ranges, size_t size) {
    for (size_t i = 1; i < ranges.size(); ++i)
        if (ranges[i].End >= ranges[i].Start && (ranges[i].Start < 1 || static_cast<size_t>(ranges[i].End) >= size))
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static qv::fuzz::FuzzFolder folder;
    using namespace qv::app;
    for (int16_t kind : {kCopyDataFileKind, kTemplateFileKind}) {
        CopyDataFile file;
        if (ReadCopyDataFile(std::span<const uint8_t>(data, size), kind, file) != CopyDataRead::Loaded) continue;
        if (file.CellBlockFlag == 0) continue;
        const auto& b = file.Block;
        const size_t cells = (static_cast<size_t>(b.Width) + 1) * 2 * (static_cast<size_t>(b.Height) + 1);
        if (file.Cells.size() != cells) std::abort();
        if (file.PowerPointLines.size() != 2 * file.PowerPoints.size()) std::abort();
        if (file.TransformerColors.size() != 3 * file.Transformers.size()) std::abort();
        if (!rangesInside(file.DrawRanges, file.DrawSteps.size()) ||
            !rangesInside(file.AssignmentGroups, file.AssignmentMembers.size()) ||
            !rangesInside(file.CommonPointGroups, file.CommonPointMembers.size()) ||
            !rangesInside(file.SwitchGroups, file.SwitchGroupMembers.size()))
            std::abort();
    }
    return 0;
}
