#include "base/core/Platform.h"

#include "window/platform/MsImageAPI.h"

#include "base/system/SystemModule.h"

CMsImageAPI::CMsImageAPI() : m_library(LoadSystemLibrary(L"msimg32.dll"))
{
    HMODULE module = m_library.Get();
    FindProc(module, "GradientFill", m_table.gradientFill);
    FindProc(module, "AlphaBlend", m_table.alphaBlend);
    FindProc(module, "AlphaDIBBlend", m_table.alphaDIBBlend);
    FindProc(module, "TransparentBlt", m_table.transparentBlt);
    FindProc(module, "TransparentDIBits", m_table.transparentDIBits);
}

BOOL CMsImageAPI::GradientFill(HDC dc, TRIVERTEX* vertices, ULONG vertexCount, void* mesh, ULONG meshCount,
                               ULONG mode) const
{
    if (m_table.gradientFill == nullptr)
        return FALSE;
    return m_table.gradientFill(dc, vertices, vertexCount, mesh, meshCount, mode);
}

BOOL CMsImageAPI::AlphaBlend(HDC target, int x, int y, int width, int height, HDC source, int sourceX,
                             int sourceY, int sourceWidth, int sourceHeight, BLENDFUNCTION blend) const
{
    if (m_table.alphaBlend == nullptr)
        return FALSE;
    return m_table.alphaBlend(target, x, y, width, height, source, sourceX, sourceY, sourceWidth,
                              sourceHeight, blend);
}

BOOL CMsImageAPI::TransparentBlt(HDC target, int x, int y, int width, int height, HDC source, int sourceX,
                                 int sourceY, int sourceWidth, int sourceHeight, UINT transparent) const
{
    if (m_table.transparentBlt == nullptr)
        return FALSE;
    return m_table.transparentBlt(target, x, y, width, height, source, sourceX, sourceY, sourceWidth,
                                  sourceHeight, transparent);
}

const CMsImageAPI& GetMsImageAPI()
{
    static const CMsImageAPI api;
    return api;
}
