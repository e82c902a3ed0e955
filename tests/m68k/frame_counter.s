| org 0x500
| A program that ignores keys and counts frames: the vertical-blank interrupt adds one to the word
| at 0x7000 each frame, counts the frames in which the joystick's fire button is down at 0x7002
| and keeps the number of the first such frame at 0x7004. The CPU waits in STOP in between.
        .text
start:  lea     0xdff000,%a6
        move.w  #0x7fff,0x9a(%a6)       | INTENA: all off
        move.w  #0x7fff,0x9c(%a6)       | INTREQ: all clear
        move.l  #vblank,0x6c            | level 3 autovector
        move.w  #0xc020,0x9a(%a6)       | INTENA: master enable and VERTB
idle:   stop    #0x2000                 | supervisor, interrupt mask 0
        bra.s   idle

vblank: addq.w  #1,0x7000
        btst    #7,0xbfe001             | CIA-A PRA bit 7: port 2 fire, 0 while pressed
        bne.s   1f
        addq.w  #1,0x7002
        tst.w   0x7004
        bne.s   1f
        move.w  0x7000,0x7004
1:      move.w  #0x0020,0xdff09c        | INTREQ: VERTB served
        rte
