/* The yardstick for the program's start-up: a process that does nothing. */
int main(void) { return 0; }
