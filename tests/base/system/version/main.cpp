// A program of the project's own whose only purpose is to carry the version
// resource in version.rc for the version information tests.
int main()
{
    return 0;
}
