// Mends of the game's own faults, made from the hook callback so that translated and
// interpreted code meet them alike. Each acts only in the faulting case and otherwise lets the
// game's routine run: a spawn or an item creation that finds its table full hands its callers a
// spare record in place of the one past the table; a tempo command of 0 ends as the divide
// leaves it (tempo 750) instead of restarting the game; a voice of the sound replay keeps its
// stack inside its own 128 bytes; a floor or ceiling probe below the map's last row, a
// direction beyond 31 and a character code outside the font's 32-95 stay inside their tables.
#pragma once
#include <cstdint>
#include <span>

// Spare records for callers that write through the pointer a failed spawn or item creation
// leaves: 40 bytes each in the stretch the start-up clears as free memory (0x7FB40-0x7FFFB:
// above the last screen buffer, below the file cache at 0x80000), which the game never uses.
constexpr uint32_t host_spare_item = 0x7FFA8;
constexpr uint32_t host_spare_object = 0x7FFD0;
// Repeats dropped for want of room on a voice's stack, per voice 4 bytes from here: the count
// (word) and the low word of the stack pointer it stands for. Zero, as the start-up leaves it:
// none.
constexpr uint32_t host_voice_stack_drops = 0x7FF98;

// The hooked addresses, in address order; the boot hooks them with the wide view's routines.
// Each of the routines is reached by calls and branches: a host function that reaches one by
// its own flow (falling into the restart, the spawn's branch to its body) tests the hook flag
// there and leaves for the dispatcher, which calls the hook.
std::span<const uint32_t> host_mend_addresses();
// Further hooked addresses inside host functions, which the game enters from elsewhere: the
// replay's command handlers, by the sequencer's jump through its command table, and the ceiling
// probe, by its one call. Tested as the others where a host function reaches them.
std::span<const uint32_t> host_mend_inner_addresses();

// The mend at a hooked pc, if it has one. Where it replaces the routine, the registers and
// memory hold what the routine leaves in the mended case and pc has moved on; otherwise the
// routine runs, on inputs the mend may have brought into range.
void host_mend(uint32_t pc);
