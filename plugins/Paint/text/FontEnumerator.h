#pragma once

#include "base/core/Platform.h"

// The one way the Paint library lists the installed fonts. The system's
// enumeration is the default; tests install a fixed list so that what the
// text tool and its input window show does not depend on the fonts of the
// machine (Wine's differ from Windows').
//
// Window thread only.

namespace paint {

// Called once per typeface; answering false stops the enumeration, which
// then counts as failed.
using FontEnumCallback = bool (*)(const LOGFONTW& logFont, const TEXTMETRICW& metrics, int fontType,
                                  void* context);
// Lists the installed fonts, one call of the callback per typeface; false
// when the enumeration reports failure.
using FontEnumerator = bool (*)(FontEnumCallback callback, void* context);

// The fonts of the screen device context, one per typeface.
bool EnumerateScreenFonts(FontEnumCallback callback, void* context);
// Through the installed enumerator.
bool EnumerateInstalledFonts(FontEnumCallback callback, void* context);
// Installs an enumerator (null: the system's) and answers the one replaced.
FontEnumerator SetFontEnumerator(FontEnumerator enumerator);

} // namespace paint
