// Helpers of the hot paths (the rules of the 68000's results, chip-RAM reads and writes of
// translated code) are inlined wherever code is optimised, even into the largest host
// functions, whose size would otherwise stop the compiler short of them. Unoptimised builds
// (the random-instruction test's thousands of host functions) compile each helper once.
#pragma once

#ifdef __OPTIMIZE__
#define FORCE_INLINE [[gnu::always_inline]] inline
#else
#define FORCE_INLINE inline
#endif
