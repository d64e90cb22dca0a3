#include "base/core/Platform.h"

#include "window/views/RectHandles.h"

HCURSOR GetRectHandleCursor(int hit)
{
    const wchar_t* id = nullptr;
    switch (hit) {
    case CRectHandleCodes::kInside:
        id = IDC_SIZEALL;
        break;
    case CRectHandleCodes::kTopLeft:
    case CRectHandleCodes::kBottomRight:
        id = IDC_SIZENWSE;
        break;
    case CRectHandleCodes::kTop:
    case CRectHandleCodes::kBottom:
        id = IDC_SIZENS;
        break;
    case CRectHandleCodes::kTopRight:
    case CRectHandleCodes::kBottomLeft:
        id = IDC_SIZENESW;
        break;
    case CRectHandleCodes::kLeft:
    case CRectHandleCodes::kRight:
        id = IDC_SIZEWE;
        break;
    default:
        return nullptr;
    }
    return ::LoadCursorW(nullptr, id);
}
