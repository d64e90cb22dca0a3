// A stand-in for the program as the launcher sees it: "exit <n>" ends with
// code n, "crash" dies of an unhandled access violation, nothing ends with 1
// as the program does after a normal run.
#include "base/core/Platform.h"

#include <cstdlib>
#include <cwchar>

int wmain(int argc, wchar_t** argv)
{
    if (argc >= 2 && std::wcscmp(argv[1], L"crash") == 0) {
        // A real fault, as the program's own would be: the compiler cannot
        // see that the pointer is null.
        volatile int* volatile target = nullptr;
        *target = 1;
    }
    if (argc >= 3 && std::wcscmp(argv[1], L"exit") == 0)
        return static_cast<int>(std::wcstol(argv[2], nullptr, 10));
    return 1;
}
