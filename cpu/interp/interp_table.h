// Building the opcode table from the families' records.
#pragma once
#include <cstdint>

constexpr int INTERP_MASK_GROUPS = 7;

// Mask group 1-7 of a record mask, in fill order; 0 for a mask outside the groups (such a
// record is left out of the table).
int interp_mask_group(uint32_t mask);
// Gathers every family's records into interp.interp_opcode_records, group by group.
void interp_collect_records();
// Fills interp.interp_opcode_table and interp.interp_cycle_tables from the records (called by interp_init).
void interp_build_opcode_table();
