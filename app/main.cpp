// plvset: the full-screen editor of PLOVIK.CFG. Takes no arguments.
int main() { return 0; }
