// The setting groups of the thumbnail list and the details list.
#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"
#include "appcore/settings/KeyGuard.h"
#include "appcore/settings/SettingGroups.h"
#include "base/core/KnownPtr.h"
#include "base/text/StringImpl.h"
#include "browser/context/ImageListViewContext.h"
#include "browser/context/ListHeaderColumnContext.h"

#include <new>

namespace {

constexpr const wchar_t kDetailHeaderKey[] = L"DetailHeader";

} // namespace

int CAppContext::LoadThumbnailSettings(CImageListViewContext& context)
{
    using C = CImageListViewContext;
    ReadSettingInto(*this, L"ThumbnailScrollMode", 1, context, &C::SetScrollMode);
    ReadSettingInto(*this, L"ThumbnailShowURI", context, &C::GetShowUri, &C::SetShowUri);
    ReadSettingInto(*this, L"ThumbnailShowExif", context, &C::GetShowExif, &C::SetShowExif);
    ReadSettingInto(*this, L"ThumbnailShowEncrypt", context, &C::GetShowEncrypt, &C::SetShowEncrypt);
    ReadSettingInto(*this, L"ShowExtension", context, &C::GetShowExtension, &C::SetShowExtension);
    ReadSettingInto(*this, L"HideKnownExtension", context, &C::GetHideKnownExtension,
                    &C::SetHideKnownExtension);
    ReadSettingInto(*this, L"ThumbnailStyle", 0, context, &C::SetThumbnailStyle);
    ReadSettingInto(*this, L"ThumbnailSize", context, &C::GetThumbnailSize, &C::SetThumbnailSize);
    ReadSettingInto(*this, L"CaptionSize", context, &C::GetCaptionSize, &C::SetCaptionSize);
    return 1;
}

int CAppContext::LoadColumns(CListHeaderColumnList& columns)
{
    IPersistentKey* opened = nullptr;
    if (!OpenKey(kDetailHeaderKey, kKeyAccessRead, 0, &opened))
        return 0;
    CKeyGuard header(*this, opened);
    CKnownPtr<CStringImpl> name(new (std::nothrow) CStringImpl());
    if (!name)
        return 0;
    const int count = header->GetSubKeyCount();
    for (int i = 0; i < count; ++i) {
        if (!header->GetSubKeyName(i, name.Get()))
            continue;
        std::unique_ptr<CListHeaderColumnContext> column(new (std::nothrow) CListHeaderColumnContext());
        if (!column)
            return 0;
        CKnownPtr<IPersistentKey> sub;
        if (!header->OpenSubKey(name->GetString(), kKeyAccessRead, 0, sub.Out()))
            break;
        int id = 0, order = 0, width = 0;
        int visible = 2;
        // A column without its place or width cannot be laid out; the ones
        // after it were saved by the same run, so loading stops here.
        if (!sub->ReadInt(L"ID", &id) || !sub->ReadInt(L"Order", &order) || !sub->ReadInt(L"Width", &width))
            break;
        sub->ReadInt(L"Visible", &visible);
        column->SetId(id);
        column->SetOrder(order);
        column->SetWidth(width);
        column->SetVisible(visible);
        columns.push_back(std::move(column));
    }
    return 1;
}

int CAppContext::SaveColumns(const CListHeaderColumnList& columns)
{
    IPersistentKey* opened = nullptr;
    if (!OpenKey(kDetailHeaderKey, kKeyAccessReadWrite, 1, &opened))
        return 0;
    CKeyGuard header(*this, opened);
    header->DeleteSubKeys();
    for (size_t i = 0; i < columns.size(); ++i) {
        const CListHeaderColumnContext* column = columns[i].get();
        if (column == nullptr)
            continue;
        CString name;
        name.Format(L"%u", static_cast<unsigned>(i + 1));
        CKnownPtr<IPersistentKey> sub;
        if (!header->OpenSubKey(name, kKeyAccessReadWrite, 1, sub.Out()))
            continue;
        // A failed write leaves this column; the next one still gets saved.
        if (!sub->WriteInt(L"ID", column->GetId()) || !sub->WriteInt(L"Order", column->GetOrder()) ||
            !sub->WriteInt(L"Width", column->GetWidth()))
            continue;
        sub->WriteInt(L"Visible", column->GetVisible());
    }
    return 1;
}
