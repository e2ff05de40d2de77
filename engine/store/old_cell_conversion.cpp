#include "engine/rungcore/store_utilities.h"

// Cells of diagram files older than 1.05 lack the dashed-line bits, the
// switch group, the option bits and the sound fields, and keep their status
// in 16 bits. DashedLines and Assignment2Ptr keep what the destination held.
RUNGCORE_API void CONVERTOLDLADINDEX(const LADINDEX_OLD_PACKED* old, LADINDEX_PACKED* cell) {
    if (!old || !cell) return;
    cell->SymbolPtr = old->SymbolPtr;
    cell->LtLine = old->LtLine;
    cell->RbLine = old->RbLine;
    cell->LineStyle = old->LineStyle;
    cell->LineShortBits = old->LineShortBits;
    for (int i = 0; i < 6; ++i) cell->TestPointPtr[i] = old->TestPointPtr[i];
    cell->LtWirePtr = old->LtWirePtr;
    cell->RbWirePtr = old->RbWirePtr;
    cell->LtTerminalPtr = old->LtTerminalPtr;
    cell->RbTerminalPtr = old->RbTerminalPtr;
    cell->DescriptionPtr = old->DescriptionPtr;
    cell->AssignmentPtr = old->AssignmentPtr;
    cell->Enabled = old->Enabled;
    cell->Rotated = old->Rotated;
    cell->Status = old->Status;  // sign-extended: an old -1 stays -1
    cell->Defective = old->Defective;
    cell->Frame = old->Frame;
    cell->Highlight = old->Highlight;
    cell->GroupNumber = old->GroupNumber;
    cell->MapValue = old->MapValue;
    cell->BitProperty = 0;
    cell->Property1 = old->Property1;
    cell->Property2 = old->Property2;
    cell->SoundEffectIndex = 0;
    cell->Spare1 = 0;
    cell->Spare2 = 0;
    cell->Spare3 = 0;
}
