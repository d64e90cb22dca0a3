// Puts one thing on the clipboard from a process of its own and ends, as
// another program would: "dib W H" a packed 24-bit DIB of W x H grey pixels,
// "bitmap W H" a bitmap handle, "text WORDS" Unicode text. Exit code 0 when
// the clipboard took it.
#include "base/core/Platform.h"

#include "support/ScreenBitmap.h"

#include <cstring>
#include <cwchar>
#include <vector>

namespace {

HANDLE MakeDib(int width, int height)
{
    const size_t stride = ((static_cast<size_t>(width) * 24 + 31) / 32) * 4;
    const size_t size = sizeof(BITMAPINFOHEADER) + stride * static_cast<size_t>(height);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (block == nullptr)
        return nullptr;
    auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
    std::memset(bytes, 0x80, size);
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    std::memcpy(bytes, &header, sizeof header);
    GlobalUnlock(block);
    return block;
}

HANDLE MakeText(const wchar_t* text)
{
    const size_t size = (wcslen(text) + 1) * sizeof(wchar_t);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (block != nullptr) {
        std::memcpy(GlobalLock(block), text, size);
        GlobalUnlock(block);
    }
    return block;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 3)
        return 2;
    UINT format = 0;
    HANDLE data = nullptr;
    if (wcscmp(argv[1], L"dib") == 0 && argc >= 4) {
        format = CF_DIB;
        data = MakeDib(_wtoi(argv[2]), _wtoi(argv[3]));
    } else if (wcscmp(argv[1], L"bitmap") == 0 && argc >= 4) {
        format = CF_BITMAP;
        data = test::CreateScreenBitmap(_wtoi(argv[2]), _wtoi(argv[3])).Detach();
    } else if (wcscmp(argv[1], L"text") == 0) {
        format = CF_UNICODETEXT;
        data = MakeText(argv[2]);
    }
    if (data == nullptr)
        return 3;
    // The clipboard needs an owner window for SetClipboardData to keep the
    // data; the data stays when the window and the process are gone.
    HWND owner = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    // The watch under test may hold the clipboard while it reads a change, and
    // the system tells nobody when it lets go: try again until it has, for up
    // to 10 s on a loaded machine.
    bool opened = false;
    for (int attempt = 0; attempt < 500 && !(opened = OpenClipboard(owner) != FALSE); ++attempt)
        Sleep(20);
    if (!opened)
        return 4;
    if (!EmptyClipboard()) {
        CloseClipboard();
        return 4;
    }
    const bool taken = SetClipboardData(format, data) != nullptr;
    CloseClipboard();
    DestroyWindow(owner);
    return taken ? 0 : 5;
}
