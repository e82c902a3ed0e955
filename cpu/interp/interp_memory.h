// The interpreter's memory callbacks: every read and write of the interpreter, opcode and
// extension fetches included, goes through these. The machine's bus defines them; the
// single-step test runner links its own flat 16 MB memory instead.
#pragma once
#include <cstdint>

uint32_t interp_read8(uint32_t address);
uint32_t interp_read16(uint32_t address);
uint32_t interp_read32(uint32_t address);
void interp_write8(uint32_t address, uint32_t value);
void interp_write16(uint32_t address, uint32_t value);
void interp_write32(uint32_t address, uint32_t value);
