| org 0x500
| Samples VHPOSR into a table from $10000 as fast as it can; the level 3 interrupt (VERTB)
| stores VHPOSR at $9000 when it is taken, then clears its request.
        .text
start:  move.l  #vertb,0x6c
        move.w  #0xc020,0xdff09a        | INTENA: INTEN | VERTB
        movea.l #0x10000,%a0
        move.w  #0x2000,%sr             | supervisor, interrupt mask 0
loop:   move.w  0xdff006,(%a0)+
        bra.s   loop
vertb:  move.w  0xdff006,0x9000
        move.w  #0x0020,0xdff09c        | INTREQ: clear VERTB
        rte
