| org 0x500
| Reads 1024 bytes from the disk's last sector (1759) to 0x60000 through the game's sector
| reader, the way the game calls it, then stores A6, A4 and D4 at 0x70000 and sets 0x7000C.
        .text
start:  move.w  #1759,%d0
        move.l  #1024,%d1
        lea     0x60000,%a0
        moveq   #-1,%d4
        lea     0,%a6
        lea     0,%a4
        jsr     0x16E00
        move.l  %a6,0x70000
        move.l  %a4,0x70004
        move.l  %d4,0x70008
        move.w  #1,0x7000C
loop:   bra.s   loop
