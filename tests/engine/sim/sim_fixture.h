#pragma once

// Simulation tests: the diagram builder, and the scripted host the tests
// register (a fixed clock and a recording log).

#include <gtest/gtest.h>

#include "tests/engine/sim/diagram_builder.h"
#include "tests/support/scripted_host.h"
#include "tests/support/temp_folder.h"
