// Hook registry and the interpreted-code statistic of the dispatcher. A hook is the host's
// callback, called before code at a flagged address runs; it may replace the routine by moving
// the program counter (hooks cost no cycles).
#pragma once
#include <cstdint>
#include <unordered_map>

using HookCallback = void (*)(uint32_t pc);

// One flag per 68000 word below $100000 (index address >> 1); non-zero: call the hook first.
extern uint8_t hook_flags[0x80000];
extern HookCallback hook_callback;
// Null, or the record tool's byte per 68000 word, set where the dispatcher interprets.
extern uint8_t* interpreted_map;
// Instructions interpreted per address, summed over all boots.
extern std::unordered_map<uint32_t, uint64_t> interpreted_counts;

// Stores the flag for an address up to $FFFFF; other addresses are ignored.
void recomp_set_hook(uint32_t address, uint8_t flag);
void recomp_set_hook_callback(HookCallback callback);
void recomp_set_interpreted_map(uint8_t* map);

// Prints the addresses that ran interpreted most often to standard error.
void recomp_print_stats();
