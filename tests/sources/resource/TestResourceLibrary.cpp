// A library that is only a carrier of resources: the tests load it as a
// data file, so nothing here ever runs.
extern "C" __declspec(dllexport) int PixavonTestResourceLibrary()
{
    return 0;
}
