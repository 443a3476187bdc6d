#include <cstdio>

// Until the frame loop exists there is nothing to play; say so plainly.
int main() {
    std::puts("cabyard: the game is not playable yet; the foundation is being built.");
    return 0;
}
