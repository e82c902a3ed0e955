// Program entry. The harness and the interactive program arrive with their own modules.
#include <cstdio>

int main(int argc, char** argv)
{
    (void)argc;
    (void)argv;
    std::fprintf(stderr, "vq2: the game cannot be run yet: booting from a disk is not built\n");
    return 1;
}
