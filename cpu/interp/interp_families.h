// The handler families of the interpreter, one line each: INTERP_FAMILY(name) stands for
// `std::span<const OpcodeRecord> interp_records_<name>()` defined in the family's own file.
// The table builder takes every family's records and sorts them into the mask groups, so
// the order of these lines matters only between records of the same mask group.
INTERP_FAMILY(system)
INTERP_FAMILY(move)
INTERP_FAMILY(movem)
INTERP_FAMILY(flow)
