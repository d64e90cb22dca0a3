#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

class CImageItem;
class CKnownExtensionCache;

// Extension settings of the captions.
struct CListCaptionRules
{
    bool showExtension = true;
    bool hideKnownExtension = true;
};

// The caption of an item as the list view shows it: the display name;
// folders always in full; without extensions, the name less its last
// extension (in full when that leaves nothing); hiding known extensions,
// the last extension goes only when the type is registered and equals the
// source's extension ignoring case. known may be null (nothing is known).
void BuildListCaption(const CImageItem* item, const CListCaptionRules& rules, CKnownExtensionCache* known,
                      CString& caption);

// The rules themselves, on the texts: name, whether the item is a folder and
// the source's extension (without the dot). The cache (may be null: nothing
// is known) is asked only when the answer matters.
void ApplyListCaptionRules(const wchar_t* name, bool folder, const wchar_t* sourceExtension,
                           const CListCaptionRules& rules, CKnownExtensionCache* known, CString& caption);
// The same with the registry's answer given.
void ApplyListCaptionRules(const wchar_t* name, bool folder, const wchar_t* sourceExtension,
                           bool extensionKnown, const CListCaptionRules& rules, CString& caption);
