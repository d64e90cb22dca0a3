#include "base/core/Platform.h"

#include "window/controls/RichEditCtrl.h"

#include "base/streams/Stream.h"
#include "base/system/SystemModule.h"

#include <richedit.h>

namespace {

DWORD CALLBACK ReadStream(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* read)
{
    auto* stream = reinterpret_cast<Stream*>(cookie);
    if (stream == nullptr || read == nullptr)
        return 1;
    *read = size > 0 ? static_cast<LONG>(stream->Read(buffer, static_cast<uint32_t>(size))) : 0;
    return 0;
}

bool LoadRichEditLibrary()
{
    static const HMODULE module = [] {
        CLibraryHandle loaded;
        // Kept for the life of the process: the class lives in this library.
        FindSystemModule(L"riched20.dll", loaded);
        return loaded ? loaded.Detach() : GetModuleHandleW(L"riched20.dll");
    }();
    return module != nullptr;
}

} // namespace

bool CRichEditCtrl::Create(DWORD style, const RECT& rect, HWND parent, UINT id)
{
    if (!LoadRichEditLibrary())
        return false;
    return CreateEx(0, RICHEDIT_CLASSW, nullptr, style, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                    nullptr);
}

LRESULT CRichEditCtrl::StreamInRtf(Stream* stream)
{
    if (stream == nullptr)
        return 0;
    EDITSTREAM edit{};
    edit.dwCookie = reinterpret_cast<DWORD_PTR>(stream);
    edit.pfnCallback = &ReadStream;
    return SendMessageW(m_window, EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&edit));
}
