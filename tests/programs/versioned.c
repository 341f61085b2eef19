/* A program that exists only to carry a version record for the tests. */
int main(void) {
    return 0;
}
