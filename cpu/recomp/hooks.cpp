#include "cpu/recomp/hooks.h"

#include <algorithm>
#include <cstdio>
#include <vector>

uint8_t hook_flags[0x80000];
HookCallback hook_callback = nullptr;
uint8_t* interpreted_map = nullptr;
std::unordered_map<uint32_t, uint64_t> interpreted_counts;

void recomp_set_hook(uint32_t address, uint8_t flag)
{
    if (address <= 0xFFFFF) hook_flags[address >> 1] = flag;
}

void recomp_set_hook_callback(HookCallback callback) { hook_callback = callback; }
void recomp_set_interpreted_map(uint8_t* map) { interpreted_map = map; }

void recomp_print_stats()
{
    if (interpreted_counts.empty()) return;
    std::vector<std::pair<uint32_t, uint64_t>> entries(interpreted_counts.begin(), interpreted_counts.end());
    unsigned long long total = 0;
    for (const auto& e : entries) total += e.second;
    constexpr size_t SHOWN = 12;
    size_t shown = std::min(SHOWN, entries.size());
    std::partial_sort(entries.begin(), entries.begin() + shown, entries.end(),
                      [](const auto& l, const auto& r) { return l.second > r.second; });
    std::fprintf(stderr, "[recomp] %zu addresses ran interpreted, %llu instructions in all. Most frequent:\n",
                 entries.size(), total);
    for (size_t i = 0; i < shown; i++)
        std::fprintf(stderr, "  $%06X  %llu\n", entries[i].first, (unsigned long long)entries[i].second);
}
