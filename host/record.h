// Record and coverage tools of the headless harness. Not built yet.
#pragma once
#include <cstdint>

// A chip-RAM write into a word that interpreted code ran from (24-bit address).
void record_note_code_write(uint32_t address);
