#pragma once

// Symbols of the shared platform library that the engine, the sound library
// and the program all link against.
#define QV_PLATFORM_API __attribute__((visibility("default")))
