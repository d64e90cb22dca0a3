// A small program of the project's own, used by the tests as the executable
// that packages are written onto and read back from.
int main()
{
    return 0;
}
