| org 0x1000
| A small translated program for the dispatcher's tests; its host functions are written by hand
| in tests/cpu/recomp/recomp_synthetic_support.cpp. A loop that leaves through a jump table and calls
| out of its function, two untranslated instructions, an interrupt handler, a DBRA loop, and at
| $3000 an area that overlay images replace. The main loop keeps to instructions whose 68000
| time does not depend on data, so translated and interpreted runs take the same cycles.
        .text
start:  lea     table(%pc),%a1
        lea     0x2000.w,%a2
        movea.w #0,%a3
loop:   lea     3(%a3),%a3
        bsr.s   store
        movea.l (%a1)+,%a0
        jmp     (%a0)
cont:   bra.s   loop
done:   exg     %d2,%a3
        swap    %d2
        move.l  %d2,0x2100.w
        stop    #0x2700
table:  .long   cont, cont, cont, cont, done
store:  move.w  %a3,(%a2)+
        rts

        .org    0x100
handler:
        move.w  %sr,%d6
        rte

        .org    0x200
count:  moveq   #9,%d3
cloop:  addq.w  #1,%d6
        dbra    %d3,cloop
        rts

| The overlay area: each overlay image holds its own first instruction here.
        .org    0x2000
overlay:
        moveq   #0,%d0
        rts
shared: moveq   #7,%d1
        rts
