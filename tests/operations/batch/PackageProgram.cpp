// A program that does nothing: the executable the package tests copy into
// their packages, with an icon group of its own (PackageProgram.rc).
int main()
{
    return 0;
}
