/*
 * Holds the state that hooks and interpreted runs share: a hook flag per word below 0x100000, a
 * callback, a pointer to an interpreted map, and a count of interpreted runs per address. Counts
 * for even addresses up to 0xFFFFE sit in a flat array indexed by address / 2, and every other
 * address uses a map.
 */
#include "cpu/recomp/hooks.h"

#include <algorithm>
#include <cstdio>
#include <vector>

RecompHooks recomp_hooks;

void recomp_set_hook(uint32_t address, uint8_t flag)
{
    // Larger addresses are ignored; an odd address sets the flag of its even word.
    if (address <= 0xFFFFF) recomp_hooks.hook_flags[address >> 1] = flag;
}

void recomp_set_hook_callback(HookCallback callback) { recomp_hooks.hook_callback = callback; }
void recomp_set_interpreted_map(uint8_t* map) { recomp_hooks.interpreted_map = map; }

uint64_t recomp_interpreted_count(uint32_t address)
{
    // The mask test holds only for even addresses up to 0xFFFFE.
    if ((address & ~0xFFFFEu) == 0) return recomp_hooks.interpreted_word_counts[address >> 1];
    auto it = recomp_hooks.interpreted_other_counts.find(address);
    return it == recomp_hooks.interpreted_other_counts.end() ? 0 : it->second;
}

std::vector<std::pair<uint32_t, uint64_t>> recomp_interpreted_counts()
{
    std::vector<std::pair<uint32_t, uint64_t>> entries;
    // 0x80000 words cover the array; index i stands for address i << 1.
    for (uint32_t i = 0; i < 0x80000; i++)
        if (const uint64_t n = recomp_hooks.interpreted_word_counts[i]) entries.emplace_back(i << 1, n);
    for (const auto& e : recomp_hooks.interpreted_other_counts)
        if (e.second) entries.push_back(e);
    // Pairs sort by address first.
    std::sort(entries.begin(), entries.end());
    return entries;
}

void recomp_clear_interpreted_counts()
{
    std::fill(std::begin(recomp_hooks.interpreted_word_counts), std::end(recomp_hooks.interpreted_word_counts), 0);
    recomp_hooks.interpreted_other_counts.clear();
}

void recomp_print_stats()
{
    std::vector<std::pair<uint32_t, uint64_t>> entries = recomp_interpreted_counts();
    if (entries.empty()) return;
    unsigned long long total = 0;
    for (const auto& e : entries) total += e.second;
    constexpr size_t SHOWN = 12;
    size_t shown = std::min(SHOWN, entries.size());
    // Only the first shown entries end up ordered, by count descending; the rest stay unsorted.
    std::partial_sort(entries.begin(), entries.begin() + shown, entries.end(),
                      [](const auto& l, const auto& r) { return l.second > r.second; });
    std::fprintf(stderr, "[recomp] %zu addresses ran interpreted, %llu instructions in all. Most frequent:\n",
                 entries.size(), total);
    for (size_t i = 0; i < shown; i++)
        std::fprintf(stderr, "  $%06X  %llu\n", entries[i].first, (unsigned long long)entries[i].second);
}
