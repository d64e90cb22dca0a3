#include "base/core/Platform.h"

#include "plugins/Paint/text/FontEnumerator.h"

#include "base/graphics/GdiOwners.h"

namespace paint {

namespace {

struct SScreenFontsCall
{
    FontEnumCallback callback;
    void* context;
};

int CALLBACK ScreenFontProc(const LOGFONTW* logFont, const TEXTMETRICW* metrics, DWORD fontType, LPARAM param)
{
    const SScreenFontsCall* call = reinterpret_cast<const SScreenFontsCall*>(param);
    if (logFont == nullptr || metrics == nullptr)
        return 1;
    return call->callback(*logFont, *metrics, static_cast<int>(fontType), call->context) ? 1 : 0;
}

FontEnumerator g_fontEnumerator = &EnumerateScreenFonts;

} // namespace

bool EnumerateScreenFonts(FontEnumCallback callback, void* context)
{
    if (callback == nullptr)
        return false;
    CClientDC dc(nullptr);
    if (!dc)
        return false;
    SScreenFontsCall call{callback, context};
    // Without a face name the families are listed, one call per typeface.
    return EnumFontFamiliesW(dc, nullptr, &ScreenFontProc, reinterpret_cast<LPARAM>(&call)) != 0;
}

bool EnumerateInstalledFonts(FontEnumCallback callback, void* context)
{
    return g_fontEnumerator(callback, context);
}

FontEnumerator SetFontEnumerator(FontEnumerator enumerator)
{
    const FontEnumerator replaced = g_fontEnumerator;
    g_fontEnumerator = enumerator != nullptr ? enumerator : &EnumerateScreenFonts;
    return replaced;
}

} // namespace paint
