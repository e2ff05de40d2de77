// The program binds the routines by name at run time: every name must be
// exported from the library exactly as spelt.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "convert/rungcoreconvert.h"

namespace {

// The lookup goes through the symbols already loaded into the process, so the library must be
// linked to the test program. A name that is hidden or carries C++ decoration is not found under
// its plain spelling and gives null. A routine added to the library is covered only once its name
// is added here.
TEST(convertExports, EveryRoutineIsFoundByName) {
    const char* const names[] = {
        "EXAMINEBIT",
        "SETBIT",
        "CLEARBIT",
        "TOGGLEBIT",
        "SHIFTBITSLEFT",
        "SETBOXXYORDER",
        "SETSHORTBOXXYORDER",
        "PTINRECTSHORT",
        "ROTATEPOINTCW",
        "ROTATEPOINTCCW",
        "FLIPPOINTV",
        "FLIPPOINTH",
        "SETCONNECTINGLINE",
        "SETCONNECTINGLINELONG",
        "CLEARCONNECTINGLINEBUFFER",
        "ROTATEEXTRALINESTYLEBITS",
        "ISCELLPARTOFXFMR",
        "ARECELLSPARTOFSAMEXFMR",
        "ISSYMBOLACLASSOF",
        "ISALOADCLASS",
        "ISASWITCHCLASS",
        "ISAMULTIPLECONTACTSWITCHCLASS",
        "ISANYTYPEOFCONTACTCLASS",
        "ISANYTYPEOFCONTACTCLASSTYPE",
        "ISAMPCONTROLHEADCLASS",
        "ISALOCKABLECONTACT",
        "ISCONTACTCLOSED",
        "ISDRAWINGOBJECTAPROPORTIONALTYPE",
        "ISDRAWINGOBJECTAFILLEDTYPE",
        "ISDRAWINGOBJECTACONVERTABLEFILLEDTYPE",
        "CONVERTDRAWINGOBJECTFILLEDTYPE",
        "SETMOTORSTATUSBITS",
        "GETERRMESSAGE",
        "GETRGBFROMCOLOR",
    };
    for (const char* name : names) {
        EXPECT_NE(dlsym(RTLD_DEFAULT, name), nullptr) << name;
    }
}

TEST(convertExports, TheBoundAddressIsTheRoutine) {
    using Examine = int32_t (*)(const void*, int32_t);
    // The cast is unchecked: the pointer type has to match the routine's real signature by hand.
    const auto bound = reinterpret_cast<Examine>(dlsym(RTLD_DEFAULT, "EXAMINEBIT"));
    // Stops here on a failed lookup, as the call below would otherwise go through a null pointer.
    ASSERT_NE(bound, nullptr);
    const int32_t value = 1 << 15;
    EXPECT_EQ(bound(&value, 15), 1);
}

}  // namespace
