/*
 * Joins the reader's sentence and the refusal's words in one message box; a box with OK alone
 * cannot give true.
 */
#include "app/symbols/library/library_read_refusal.h"

#include "app/core/util/messages.h"

namespace qv::app {

bool AskAgainAfterReadRefusal(const LibraryReadRefusal& refusal, const std::string& sentence) {
    const int32_t buttons = refusal.RetryCanHelp ? mb::kRetryCancel : mb::kOk;
    return ShowMessage(sentence + "\r\r" + refusal.Why, buttons | mb::kIconExclamation, kProgramErrorCaption) ==
           mb::kIdRetry;
}

}  // namespace qv::app
