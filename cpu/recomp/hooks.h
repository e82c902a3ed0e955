// Hook registry and the interpreted-code statistic of the dispatcher. A hook is the host's
// callback, called before code at a flagged address runs; it may replace the routine by moving
// the program counter (hooks cost no cycles).
#pragma once
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

using HookCallback = void (*)(uint32_t pc);

// Outside the machine's state: set by the host at boot and by the record tool, never by a load.
struct RecompHooks {
    // One flag per 68000 word below $100000 (index address >> 1); non-zero: call the hook first.
    uint8_t hook_flags[0x80000];
    HookCallback hook_callback;
    // Null, or the record tool's byte per 68000 word, set where the dispatcher interprets.
    uint8_t* interpreted_map;
    // Instructions interpreted per address, summed over all boots and never cleared by a boot:
    // even chip-RAM addresses in a flat array (index address >> 1), any other address in a map.
    uint64_t interpreted_word_counts[0x80000];
    std::unordered_map<uint32_t, uint64_t> interpreted_other_counts;
};
extern RecompHooks recomp_hooks;

// Counts one interpreted instruction at pc and marks its word in the record tool's map.
inline void recomp_note_interpreted(uint32_t pc)
{
    if (pc <= 0xFFFFF && recomp_hooks.interpreted_map) recomp_hooks.interpreted_map[pc >> 1] = 1;
    if ((pc & ~0xFFFFEu) == 0) recomp_hooks.interpreted_word_counts[pc >> 1]++;
    else recomp_hooks.interpreted_other_counts[pc]++;
}
// The count of one address; every address with a count, in address order; all counts to 0.
uint64_t recomp_interpreted_count(uint32_t address);
std::vector<std::pair<uint32_t, uint64_t>> recomp_interpreted_counts();
void recomp_clear_interpreted_counts();

// Stores the flag for an address up to $FFFFF; other addresses are ignored.
void recomp_set_hook(uint32_t address, uint8_t flag);
void recomp_set_hook_callback(HookCallback callback);
void recomp_set_interpreted_map(uint8_t* map);

// Prints the addresses that ran interpreted most often to standard error.
void recomp_print_stats();
