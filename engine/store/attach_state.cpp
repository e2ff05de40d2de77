#include "engine/store/attach_state.h"

namespace rungcore::store {

void initializeAttachState() {}

}  // namespace rungcore::store
