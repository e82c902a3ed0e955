| org 0x500
| The game's spawn and its callers' writes through the object it returns. A driver at 0x500
| spawns through the entry the word at 0x70100 picks (0: 0x1401C, 1: the centred spawn 0x14010,
| 2: the second copy 0x4BC7A, whose bytes the test copies up), writes fields through A0 the way
| the item pass's release does, stores A0-A2, D0-D7 from 0x70000 and sets the word 0x70FFE.
| The spawn and the placement follow the game's steps at the game's addresses; the placement
| leaves out the floor snap.
        .text
        .equ    CASE, 0x70100
        .equ    OUT, 0x70000
        .equ    DONE, 0x70FFE

start:  move.l  #0x44440000,%d0
        move.l  #0x11110000,%d1
        move.l  #0x22220000,%d2
        move.l  #0x33330000,%d3
        move.w  #100,%d4
        move.w  #200,%d5
        move.l  #0x66660005,%d6          | type 5, no flags
        move.l  #0x77770000,%d7
        lea     0x2558+5*64,%a1
        lea     0x12345678,%a2
        tst.w   CASE
        beq.s   plain
        cmpi.w  #1,CASE
        beq.s   centred
        jsr     0x4BC7A
        bra.s   writes
centred:
        jsr     0x14010
        bra.s   writes
plain:  jsr     0x1401C
| The release of an object from a bonus item: centred on the item, launched upward.
writes: subq.w  #8,2(%a0)
        move.l  #0xFFF8FFFF,28(%a0)
        move.b  #8,10(%a0)
        clr.b   26(%a0)
        clr.b   38(%a0)
        movem.l %d0-%d7/%a0-%a2,OUT
        move.w  #1,DONE
halt:   bra.s   halt

        .org    0x14010-0x500
| game_spawn_object_centred: A2 := 0, the spawn body, then the placement.
        movea.w #0,%a2                   | 0x14010
        bsr.w   body                     | 0x14014
        bra.w   place                    | 0x14018
| game_spawn_object: A2 := 0, then the body.
        movea.w #0,%a2                   | 0x1401C
        bra.w   body                     | 0x14020
| game_spawn_object_linked: the first slot whose type byte is negative.
body:   moveq   #31,%d7                  | 0x14024
        lea     0x1440.w,%a0
1:      tst.b   1(%a0)
        bmi.s   found
        lea     40(%a0),%a0
        dbra    %d7,1b
        rts                              | none free: A0 = 0x1940, D7.w = 0xFFFF
found:  addq.w  #1,0x1940.w
        move.w  %d6,(%a0)
        andi.l  #0xFF,%d6
        lsl.l   #6,%d6
        lea     0x2558.w,%a1
        adda.w  %d6,%a1
        move.w  %d4,2(%a0)
        clr.w   4(%a0)
        move.w  %d5,6(%a0)
        clr.w   8(%a0)
        clr.l   10(%a0)                  | +10, +11, +12, +13
        clr.l   14(%a0)
        clr.l   18(%a0)
        clr.w   22(%a0)
        clr.b   24(%a0)
        move.b  42(%a1),25(%a0)
        clr.l   28(%a0)
        move.l  %a2,32(%a0)
        clr.w   36(%a0)
        clr.b   38(%a0)
        move.b  #4,26(%a0)
        btst    #2,(%a0)
        beq.s   2f
        move.b  #8,26(%a0)
2:      rts

        .org    0x140AE-0x500
        rts                              | 0x140AE: the last instruction of the spawn
| game_place_spawned_object without the floor snap: centre on the cell, stand on its bottom.
place:  btst    #7,53(%a1)               | 0x140B0
        bne.s   3f
        move.w  30(%a1),%d0
        subi.w  #16,%d0
        lsr.w   #1,%d0
        sub.w   %d0,2(%a0)
        move.w  32(%a1),%d0
        subi.w  #16,%d0
        sub.w   %d0,6(%a0)
3:      rts
