/* Recursion: Ackermann's function, a recursive Fibonacci and the Towers of Hanoi. */
volatile long results[4];

static int ackermann(int m, int n)
{
    if (m == 0) return n + 1;
    if (n == 0) return ackermann(m - 1, 1);
    /* ackermann(2, n) works out to 2n + 3, so ackermann(2, 3) is 9. */
    return ackermann(m - 1, ackermann(m, n - 1));
}

static long fib(int n) { return n < 2 ? n : fib(n - 1) + fib(n - 2); }

static int moves;
static void hanoi(int n, int from, int to, int via)
{
    if (!n) return;
    hanoi(n - 1, from, via, to);
    /* The sum depends on which pegs each of the 127 moves for seven discs uses, not only on their
       count. */
    moves += from * 3 + to;
    hanoi(n - 1, via, to, from);
}

int main(void)
{
    results[0] = ackermann(2, 3);
    /* fib(15) is 610. */
    results[1] = fib(15);
    hanoi(7, 1, 3, 2);
    results[2] = moves;
    return (int)(results[0] + results[1] + results[2]);
}
