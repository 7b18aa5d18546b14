// Process entry; start-up lives in core.
int main(int argc, char** argv) { return 0; }
