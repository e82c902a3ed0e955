| org 0x500
| The sound replay's sequencer with the command handlers that push and pop a voice's stack, at
| the game's addresses and following their steps. The driver sets up a voice's turn as the
| sequencer does (A4 = the voice record from 0x70100, A3 = its stack pointer from 0x70104, A2 =
| the read position from 0x70108, A6 = the tempo word, D0 = 0, the busy byte set) and goes to the
| next event. Here a note logs its number (bytes from 0x70400, next free one at 0x70300) and
| reading goes on; the end command stores A2 and A3 at 0x70000 and sets 0x70FFE. Command bytes:
| 0x80 call n, 0x84 return, 0x88 repeat c, 0x8C repeat end, 0x90 repeat with count 0 (no
| parameter), 0x94 drop a repeat entry, 0x98 end. Sequence n starts at the long 0x369D2 + 4n.
        .text
        .equ    OUT, 0x70000
        .equ    LOGP, 0x70300
        .equ    LOG, 0x70400
        .equ    DONE, 0x70FFE

        bra.w   driver

        .org    0x600-0x500
driver: move.b  #0xFF,0x35182            | busy
        move.l  #LOG,LOGP
        movea.l 0x70100,%a4
        movea.l 0x70104,%a3
        movea.l 0x70108,%a2
        lea     0x34F80,%a6
        moveq   #0,%d0
        moveq   #3,%d1
        jmp     0x34BF0

        .org    0x34BF0-0x500
| game_replay_next_event: a note below 0x80, else the handler the command table names.
next:   moveq   #0,%d0                   | 0x34BF0
        move.b  (%a2)+,%d0
        bpl.s   note
        bclr    #7,%d0
        movea.l commands(%pc,%d0.w),%a0
        moveq   #0,%d0
        jmp     (%a0)                    | 0x34C00
commands:                                | 0x34C02: 22 longs
        .long   call, return, repeat, repeat_end, repeat_once, repeat_drop, end
        .rept   15
        .long   end
        .endr

        .org    0x34C5A-0x500
note:   movea.l LOGP,%a0                 | 0x34C5A
        move.b  %d0,(%a0)+
        move.l  %a0,LOGP
        bra.w   next

        .org    0x34E62-0x500
end:    move.l  %a2,OUT                  | 0x34E62
        move.l  %a3,OUT+4
        move.w  #1,DONE
1:      bra.s   1b

        .org    0x34E86-0x500
| game_replay_cmd_call: the position after the number is pushed, A2 := sequence n.
call:   move.b  (%a2)+,%d0               | 0x34E86
        move.l  %a2,-(%a3)
        add.w   %d0,%d0
        add.w   %d0,%d0
        lea     0x369D2,%a0              | 0x34E8E
        movea.l (%a0,%d0.w),%a2
        bra.w   next
| game_replay_cmd_return
return: movea.l (%a3)+,%a2               | 0x34E9C
        bra.w   next

        .org    0x34EC4-0x500
| game_replay_cmd_repeat: the loop start (a long), then the count; count 0: a long 0, a word 0.
repeat: move.b  (%a2)+,%d0               | 0x34EC4
        beq.s   repeat_once
        move.l  %a2,-(%a3)
        move.w  %d0,-(%a3)
        bra.w   next                     | 0x34ECC
repeat_once:
        clr.l   -(%a3)                   | 0x34ED0
        clr.w   -(%a3)
        bra.w   next
| game_replay_cmd_repeat_end
repeat_end:
        tst.l   2(%a3)                   | 0x34ED8
        beq.s   repeat_drop
        movea.l 2(%a3),%a2               | back to the loop start
        subq.w  #1,(%a3)
        beq.s   1f
        bra.w   next
1:      clr.l   2(%a3)                   | done: dropped at its next repeat end
        bra.w   next                     | 0x34EEE
repeat_drop:
        addq.l  #6,%a3                   | 0x34EF2
        bra.w   next
