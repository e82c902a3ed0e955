/* A program that rewrites one of its own instructions: the immediate of get_value's MOVEQ is
   changed, the routine called, and the byte put back. */
__asm__(".text\n"
        ".globl get_value\n"
        "get_value:\n"
        "    moveq #5,%d0\n"
        "    rts\n");
extern int get_value(void);
volatile int seen[3];

int main(void)
{
    volatile unsigned char *code = (volatile unsigned char *)get_value;
    seen[0] = get_value();
    code[1] = 9;
    seen[1] = get_value();
    code[1] = 5;
    seen[2] = get_value();
    return seen[0] * 100 + seen[1] * 10 + seen[2];
}
