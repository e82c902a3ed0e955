| org 0x500
| The smallest program: known words at a known address, for the build's assembly check.
        .text
start:  moveq   #42,%d0
        move.w  #0x1234,%d1
        lea     data(%pc),%a0
        rts
data:   .long   0xCAFEF00D
