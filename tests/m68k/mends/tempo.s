| org 0x500
| The replay's tempo command with its zero divide. The driver at 0x600 points the zero-divide
| vector at the game's restart, sets up a voice's turn as the sequencer leaves it (A4 = voice 0,
| A6 = the tempo word, A2 at the parameter, D0 = 0, the busy byte set) and jumps to the command
| as the sequencer does, through A0. The command divides 750 by its parameter with DIVU and
| stores the quotient; the next event stores A2, A7 and SR from 0x70000 and sets 0x70FFE. The
| word at 0x70100 picks the parameter's address; 0x70102 non-zero divides by zero outside the
| replay instead. The restart marks 0x70F00 and stops.
        .text
        .equ    OUT, 0x70000
        .equ    RESTARTED, 0x70F00
        .equ    DONE, 0x70FFE

        bra.w   driver

        .org    0x544-0x500
restart:
        move.w  #0x2700,%sr              | 0x544, the game's restart point
        lea     0x300,%sp
        move.w  #1,RESTARTED
1:      bra.s   1b

        .org    0x600-0x500
driver: move.l  #0x544,0x14              | zero divide -> restart
        tst.w   0x70102
        bne.s   elsewhere
        move.w  #0x1234,0x34F80          | the tempo before the command
        move.b  #0xFF,0x35182            | busy
        lea     0x3442E,%a4
        lea     0x34F80,%a6
        movea.l 0x70104,%a2
        moveq   #0,%d0
        moveq   #3,%d1
        lea     0x34DDA,%a0
        jmp     (%a0)
elsewhere:
        moveq   #0,%d1
        move.w  #750,%d0
        divu.w  %d1,%d0
        jmp     0x34BF0

        .org    0x34BF0-0x500
| The next event: here the end of the run.
next:   move.l  %a2,OUT
        move.l  %sp,OUT+4
        move.w  %sr,OUT+8
        move.w  #1,DONE
1:      bra.s   1b

        .org    0x34DDA-0x500
| game_replay_cmd_tempo: tempo := 750 / d, the quotient word.
tempo:  moveq   #0,%d1                   | 0x34DDA
        move.b  (%a2)+,%d1
        move.w  #750,%d0                 | D0 is 0 on entry: the long 750
        divu.w  %d1,%d0                  | 0x34DE2
        move.w  %d0,(%a6)                | 0x34DE4
        bra.w   next
