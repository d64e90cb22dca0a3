#include "base/core/Platform.h"

#include "browser/listview/painting/ListCaption.h"

#include "browser/items/ImageItem.h"
#include "browser/items/ItemSourceAccessors.h"
#include "browser/listview/painting/KnownExtensionCache.h"

#include <cwchar>
#include <cwctype>

namespace {

// The position of the dot of the last extension, or -1 when there is none.
int FindExtensionDot(const wchar_t* name, size_t length)
{
    for (size_t i = length; i > 0; --i) {
        if (name[i - 1] == L'.')
            return static_cast<int>(i - 1);
    }
    return -1;
}

bool EqualNoCase(const wchar_t* a, const wchar_t* b)
{
    for (; *a != 0 && *b != 0; ++a, ++b) {
        if (std::towlower(*a) != std::towlower(*b))
            return false;
    }
    return *a == *b;
}

template <class TKnown>
void ApplyRules(const wchar_t* name, bool folder, const wchar_t* sourceExtension,
                const CListCaptionRules& rules, TKnown isKnown, CString& caption)
{
    if (name == nullptr || *name == 0) {
        caption = L"";
        return;
    }
    caption = name;
    if (folder)
        return;
    const size_t length = std::wcslen(name);
    const int dot = FindExtensionDot(name, length);
    if (!rules.showExtension) {
        // A name that is all extension (".profile") keeps it.
        if (dot > 0)
            caption.Assign(name, static_cast<size_t>(dot));
        return;
    }
    if (!rules.hideKnownExtension)
        return;
    const wchar_t* own = dot >= 0 ? name + dot + 1 : L"";
    const wchar_t* source = sourceExtension != nullptr ? sourceExtension : L"";
    if (!EqualNoCase(own, source))
        return;
    if (!isKnown(source))
        return;
    if (dot > 0)
        caption.Assign(name, static_cast<size_t>(dot));
}

} // namespace

void ApplyListCaptionRules(const wchar_t* name, bool folder, const wchar_t* sourceExtension,
                           const CListCaptionRules& rules, CKnownExtensionCache* known, CString& caption)
{
    ApplyRules(
        name, folder, sourceExtension, rules,
        [known](const wchar_t* extension) { return known != nullptr && known->IsKnown(CString(extension)); },
        caption);
}

void ApplyListCaptionRules(const wchar_t* name, bool folder, const wchar_t* sourceExtension,
                           bool extensionKnown, const CListCaptionRules& rules, CString& caption)
{
    ApplyRules(
        name, folder, sourceExtension, rules, [extensionKnown](const wchar_t*) { return extensionKnown; },
        caption);
}

void BuildListCaption(const CImageItem* item, const CListCaptionRules& rules, CKnownExtensionCache* known,
                      CString& caption)
{
    IImageSource* source = item != nullptr ? item->GetSource() : nullptr;
    if (source == nullptr) {
        caption = L"";
        return;
    }
    ApplyListCaptionRules(GetItemDisplayName(source), item->IsFolder(), source->GetExtension(), rules, known,
                          caption);
}
