#pragma once

#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"

// Alpha blending, gradients and transparent blits of msimg32, bound at run
// time. Callers test an entry point for null (or take the wrapper's FALSE)
// and draw without it. The process's instance (GetMsImageAPI) is built on
// first use and read-only afterwards, so any thread may call through it.
class CMsImageAPI
{
public:
    struct Table
    {
        BOOL(WINAPI* gradientFill)(HDC, PTRIVERTEX, ULONG, PVOID, ULONG, ULONG);
        BOOL(WINAPI* alphaBlend)(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION);
        // Undocumented entry points kept for completeness of the binding.
        FARPROC alphaDIBBlend;
        BOOL(WINAPI* transparentBlt)(HDC, int, int, int, int, HDC, int, int, int, int, UINT);
        FARPROC transparentDIBits;
    };

    // Loads msimg32 from the system folder.
    CMsImageAPI();
    // The given entry points and no library; an empty table is a system
    // without msimg32.
    explicit CMsImageAPI(const Table& table) : m_table(table) {}
    virtual ~CMsImageAPI() = default;
    CMsImageAPI(const CMsImageAPI&) = delete;
    CMsImageAPI& operator=(const CMsImageAPI&) = delete;

    bool IsLoaded() const { return m_library.Get() != nullptr; }
    const Table& GetTable() const { return m_table; }

    BOOL GradientFill(HDC dc, TRIVERTEX* vertices, ULONG vertexCount, void* mesh, ULONG meshCount,
                      ULONG mode) const;
    BOOL AlphaBlend(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                    int sourceWidth, int sourceHeight, BLENDFUNCTION blend) const;
    BOOL TransparentBlt(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                        int sourceWidth, int sourceHeight, UINT transparent) const;

private:
    Table m_table{};
    CLibraryHandle m_library;
};

const CMsImageAPI& GetMsImageAPI();
