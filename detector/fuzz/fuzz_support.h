#pragma once
// A check that stops a fuzz run with a message, so that the fuzzer keeps the input.
#include <cstdio>
#include <cstdlib>

#define VX_FUZZ_CHECK(condition)                                                                   \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);     \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)
