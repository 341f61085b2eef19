// Stands in for the editor in the container tests: it only says what it is.
#include <cstdio>

int main() {
    std::puts("editor");
    return 0;
}
