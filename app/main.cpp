#include <cstdio>

int main() {
    std::puts("realm: the game is being assembled; no subcommand is available yet.");
    return 0;
}
