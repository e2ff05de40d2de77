#include "engine/rungcore/diagram_file.h"
#include "engine/store/diagram_composer.h"

using namespace rungcore::store;

RUNGCORE_API void SAVEDIAGRAM(int32_t* errorCode, const char* fileName, const char* text1,
                              const char* text2, const char* text3) {
    // Tidy first; these changes stay with the diagram, the drawing layer's
    // corners left in window 2's geometry.
    tidyForSave();
    const int32_t error = writeComposedDiagramFile(fileName ? fileName : "", composeDiagramFile(text1, text2, text3));
    if (error != 0 && errorCode) *errorCode = error;
}
