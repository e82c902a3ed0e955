| org 0x1000
| A small translated program for the dispatcher's tests; its host functions are written by hand
| in tests/cpu/recomp_synthetic_support.cpp. Loop through a jump table with calls out of the
| function, two untranslated instructions, an interrupt handler, a DBRA loop, and at $3000 an
| area that overlay images replace.
        .text
start:  lea     table(%pc),%a1
        lea     0x2000.w,%a2
        moveq   #5,%d0
        moveq   #0,%d2
        move.w  #3,%d1
loop:   add.w   %d1,%d2
        bsr.s   store
        subq.w  #1,%d0
        move.w  %d0,%d4
        add.w   %d4,%d4
        add.w   %d4,%d4
        movea.l 0(%a1,%d4.w),%a0
        jmp     (%a0)
cont:   bra.s   loop
done:   move.w  %sr,%d5
        neg.w   %d2
        move.l  %d2,0x2100.w
        stop    #0x2700
table:  .long   done, cont, cont, cont, cont, cont
store:  move.w  %d2,(%a2)+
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
