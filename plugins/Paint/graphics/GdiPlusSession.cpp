#include "base/core/Platform.h"

#include "plugins/Paint/graphics/GdiPlusSession.h"

namespace paint {

CGdiPlusSession::CGdiPlusSession()
{
    Gdiplus::GdiplusStartupInput input;
    m_status = Gdiplus::GdiplusStartup(&m_token, &input, nullptr);
}

CGdiPlusSession::~CGdiPlusSession()
{
    if (m_status == Gdiplus::Ok)
        Gdiplus::GdiplusShutdown(m_token);
}

} // namespace paint
