#pragma once

// The question a save asks before it replaces what another program saved.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/scripted_host.h"

namespace qv::test {

// Whether the one box shown is the question of a save over `path`, which
// another program saved since this one read or wrote it.
inline ::testing::AssertionResult askedAboutAnotherProgramsSave(const ScriptedHost& boxes, const std::string& path) {
    if (boxes.messageBoxes().size() != 1)
        return ::testing::AssertionFailure() << boxes.messageBoxes().size() << " boxes shown";
    const std::string& text = boxes.messageBoxes()[0].text;
    const std::string question =
        "The file '" + path + "' has been changed by another program since you opened or last saved it.";
    if (text.rfind(question, 0) != 0) return ::testing::AssertionFailure() << "asked: " << text;
    return ::testing::AssertionSuccess();
}

}  // namespace qv::test
