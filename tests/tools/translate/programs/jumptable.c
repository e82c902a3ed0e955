/* A switch dense enough to compile to a jump table, and function pointers through a table. */
volatile long out[8];

static long __attribute__((noinline)) step(int op, long v)
{
    /* Cases 0 to 8 fill a consecutive range; noinline keeps step a separate routine, so the switch
       is reached through a call. */
    switch (op) {
    case 0: return v + 3;
    case 1: return v * 5;
    case 2: return v - 11;
    case 3: return v ^ 0x5A5A;
    case 4: return v << 2;
    case 5: return v >> 1;
    case 6: return -v;
    case 7: return v | 0x100;
    case 8: return v & 0xFF0F;
    default: return v + op;
    }
}

static long twice(long v) { return v * 2; }
static long halve(long v) { return v / 2; }
static long negate(long v) { return -v; }
static long square(long v) { return v * v; }
/* Calls through this table are indirect jumps whose targets only the table holds. */
static long (*const ops[4])(long) = {twice, halve, negate, square};

int main(void)
{
    long v = 7, w = 3;
    for (int i = 0; i < 50; i++) {
        /* i % 11 also yields 9 and 10, so the default case runs too. */
        v = step(i % 11, v);
        w = ops[i & 3](w) + i;
        /* A negated w comes back non-negative here, e.g. -3 masks to 65533. */
        w &= 0xFFFF;
    }
    out[0] = v;
    out[1] = w;
    return (int)(v + w);
}
