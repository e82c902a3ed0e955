| org 0x500
| The interpreter benchmark's workload (bench/interp_bench.cpp) at the kit's entry: moves,
| address arithmetic, branches and a DBF loop over two buffers, forever.
outer:
    lea 0x2000.w,%a0
    lea 0x3000.w,%a1
    moveq #63,%d7
loop:
    move.l (%a0)+,%d0
    move.l %d0,(%a1)+
    move.w 4(%a0),%d1
    lea 2(%a1),%a2
    move.b %d1,-(%a2)
    swap %d0
    move.w %d0,%d2
    beq.s skip
    moveq #1,%d3
skip:
    dbf %d7,loop
    bra.s outer
