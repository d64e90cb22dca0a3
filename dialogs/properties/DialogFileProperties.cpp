#include "base/core/Platform.h"

#include "dialogs/properties/DialogFileProperties.h"

#include "browser/accessors/ItemAccessors.h"
#include "appcore/messages/MessageBoxes.h"
#include "appcore/texts/TextHelpers.h"
#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/files/Path.h"
#include "base/shell/ShellIcons.h"
#include "base/text/DateTime.h"
#include "base/text/StringUtilities.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageItem.h"
#include "browser/listview/ImageListView.h"
#include "mainwindow/properties/ImagePropertyEnumerator.h"
#include "operations/storage/StorageRoutines.h"
#include "services/model/ImageUpdate.h"

#include <cstdint>
#include <vector>

namespace {

// The type text a folder without an extension counts under.
constexpr wchar_t kDirectoryType[] = L"Directory";
// The program's icon, shown for a summary.
constexpr UINT kSummaryIconId = 409;

bool FormatItemTime(uint64_t value, CString& text)
{
    if (value == 0)
        return false;
    FILETIME time;
    time.dwLowDateTime = static_cast<DWORD>(value);
    time.dwHighDateTime = static_cast<DWORD>(value >> 32);
    text = FormatLocalFileTime(time);
    return true;
}

// The shell's name for the type with the extension after it, "JPEG Image
// (.jpg)"; the extension alone when the shell has no name for it.
CString TypeText(const CString& extension)
{
    if (extension.IsEmpty())
        return CString();
    CString text;
    CString dotted(L".");
    dotted += extension;
    if (!GetExtensionTypeName(extension, text) || text.IsEmpty())
        return dotted;
    text += L" (";
    text += dotted;
    text += L")";
    return text;
}

// Collects the enumerator's rows for the Advanced page.
class CPropertyRowCollector : public CImagePropertyEnumeratorCallback
{
public:
    int OnProperty(IAttribute* attribute, const wchar_t* label, const wchar_t* value) override
    {
        if (attribute == nullptr)
            return 0;
        rows.push_back(FilePropertyRow{CString(label != nullptr ? label : L""),
                                       CString(value != nullptr ? value : L"")});
        return 1;
    }

    std::vector<FilePropertyRow> rows;
};

} // namespace

CDialogFileProperties::CDialogFileProperties(CImageController* controller, bool singleItem, HWND parent)
    : CPropertySheet(nullptr, parent), m_controller(controller), m_singleItem(singleItem)
{
    AddPage(&m_general);
    if (m_singleItem)
        AddPage(&m_advanced);
}

bool CDialogFileProperties::SetItem(int index)
{
    if (!m_singleItem || m_controller == nullptr || index < 0)
        return false;
    CImageItem* item = m_controller->GetItem(index);
    if (item == nullptr)
        return false;
    FilePropertiesFacts facts;
    facts.singleItem = true;
    GetItemDisplayTextAt(m_controller, index, facts.name);
    GetItemName(m_controller, index, facts.address);
    CString extension;
    if (GetItemExtension(m_controller, index, extension))
        facts.type = TypeText(extension);
    GetItemFileSizeText(item, facts.fileSize);
    GetItemSizeText(m_controller, index, facts.imageSize);
    uint64_t time = 0;
    if (GetItemModifiedTime(item, time))
        FormatItemTime(time, facts.modified);
    time = 0;
    if (GetItemCreationTime(item, time))
        FormatItemTime(time, facts.created);
    // The shell's icon of the file; a folder's or the type's when there is
    // no file to ask.
    HICON icon = GetShellFileIcon(facts.address, false, FileExists(facts.address));
    if (icon == nullptr && item->IsContainer())
        icon = GetFolderIcon(false, false);
    if (icon == nullptr && !extension.IsEmpty()) {
        CString dotted(L".");
        dotted += extension;
        icon = GetShellFileIcon(dotted, false, false);
    }
    m_general.SetIcon(icon);
    m_general.SetFacts(facts);
    m_general.SetRenamer([this](HWND page, const CString& name) { return RenameShownItem(page, name) >= 0; });
    CPropertyRowCollector collector;
    CImagePropertyEnumerator enumerator;
    enumerator.Enumerate(m_controller, index, &collector);
    m_advanced.SetRows(std::move(collector.rows));
    m_index = index;
    m_hasContent = true;
    return true;
}

int CDialogFileProperties::RenameShownItem(HWND owner, const CString& name)
{
    if (m_controller == nullptr || m_index < 0)
        return kResultFail;
    // A separator, a colon or ".." would move the file or make a data
    // stream of it: the same test as every other rename of a browsed item.
    if (!CImageListView::IsValidItemName(name)) {
        AppMessageBoxEx(owner, CImageListView::GetInvalidNameMessage(), nullptr, MB_OK | MB_ICONERROR);
        return kResultUnsafeName;
    }
    CKnownPtr<IImageUpdate> update(CImageUpdate::Create());
    if (!update)
        return kResultOutOfMemory;
    m_controller->SuspendMonitor();
    const int result = RenameItemThroughStorage(m_controller, m_index, owner, name, 0, update.Get());
    m_controller->ResumeMonitor();
    if (result >= 0) {
        m_controller->ApplyUpdate(update.Get());
        FilePropertiesFacts facts = m_general.GetFacts();
        facts.name = name;
        m_general.SetFacts(facts);
        return result;
    }
    if (result != kResultCancelled) {
        CString text;
        text.Format(L"Cannot rename \"%s\" to \"%s\": %s.", m_general.GetFacts().name.GetText(),
                    name.GetText(), GetResultMessage(result).GetText());
        AppMessageBoxEx(owner, text, nullptr, MB_OK | MB_ICONERROR);
    }
    return result;
}

namespace {

// How one value of a summary stands over the items seen so far.
enum class SummaryState
{
    kSame,
    kIncomplete,
    kMultiple,
};

// One summarised value: the first one known and whether the items agree.
template <typename Value> struct CSummaryValue
{
    // known: whether this item has the value at all.
    template <typename Equal> void Take(bool known, const Value& value, Equal equal)
    {
        if (state == SummaryState::kMultiple)
            return;
        if (!known) {
            state = SummaryState::kIncomplete;
            return;
        }
        if (!hasFirst) {
            first = value;
            hasFirst = true;
        } else if (!equal(first, value)) {
            state = SummaryState::kMultiple;
        }
    }
    void Take(bool known, const Value& value)
    {
        Take(known, value, [](const Value& a, const Value& b) { return a == b; });
    }

    SummaryState state = SummaryState::kSame;
    bool hasFirst = false;
    Value first{};
};

CString SummaryTime(const CSummaryValue<uint64_t>& time, const wchar_t* multiple)
{
    CString text;
    if (time.state == SummaryState::kSame && time.hasFirst && FormatItemTime(time.first, text))
        return text;
    return CString(time.state == SummaryState::kMultiple ? multiple : L"Unknown");
}

} // namespace

bool CDialogFileProperties::SetPositions(const CPositionSet& positions)
{
    if (m_singleItem || m_controller == nullptr || positions.GetSize() == 0)
        return false;
    // A set may hold a position twice; its file is still one file. Every
    // position names an item, so a flag per item finds the repeats in one
    // pass.
    const int count = m_controller->GetCount();
    std::vector<bool> seen(static_cast<size_t>(count > 0 ? count : 0), false);
    int folders = 0;
    int files = 0;
    uint64_t total = 0;
    CSummaryValue<SIZE> imageSize;
    CSummaryValue<CString> type;
    CSummaryValue<uint64_t> modified;
    CSummaryValue<uint64_t> created;
    for (int i = 0; i < positions.GetSize(); ++i) {
        const int position = positions.GetAt(i);
        CImageItem* item = position >= 0 && position < count ? m_controller->GetItem(position) : nullptr;
        if (item == nullptr)
            return false;
        if (seen[static_cast<size_t>(position)])
            continue;
        seen[static_cast<size_t>(position)] = true;
        const bool folder = item->IsContainer() && !item->IsContainerFile();
        ++(folder ? folders : files);
        const int64_t size = GetItemFileSize(item);
        if (size > 0)
            total += static_cast<uint64_t>(size);

        SIZE pixels{0, 0};
        const bool sized = item->GetImageSize(pixels, true) && pixels.cx > 0 && pixels.cy > 0;
        imageSize.Take(sized, pixels,
                       [](const SIZE& a, const SIZE& b) { return a.cx == b.cx && a.cy == b.cy; });
        IImageSource* source = item->GetSource();
        CString extension(source != nullptr && source->GetExtension() != nullptr ? source->GetExtension()
                                                                                 : L"");
        if (extension.IsEmpty() && item->IsContainer())
            extension = kDirectoryType;
        type.Take(!extension.IsEmpty(), extension,
                  [](const CString& a, const CString& b) { return ::lstrcmpiW(a, b) == 0; });
        uint64_t time = 0;
        modified.Take(GetItemModifiedTime(item, time) && time != 0, time);
        time = 0;
        created.Take(GetItemCreationTime(item, time) && time != 0, time);
    }

    FilePropertiesFacts facts;
    facts.singleItem = false;
    if (folders > 0 && files > 0)
        facts.count.Format(L"%d folder(s), %d file(s)", folders, files);
    else if (folders > 0)
        facts.count.Format(L"%d folder(s)", folders);
    else
        facts.count.Format(L"%d file(s)", files);
    facts.address = L"Multiple addresses";

    if (type.state == SummaryState::kSame && type.hasFirst) {
        if (type.first == kDirectoryType) {
            if (!GetFolderTypeName(facts.type) || facts.type.IsEmpty())
                facts.type = kDirectoryType;
        } else {
            facts.type = TypeText(type.first);
        }
    } else {
        facts.type = type.state == SummaryState::kMultiple ? L"Multiple image types" : L"Unknown";
    }

    if (imageSize.state == SummaryState::kMultiple) {
        facts.imageSize = L"Multiple image sizes";
    } else if (imageSize.hasFirst) {
        facts.imageSize.Format(imageSize.state == SummaryState::kSame ? L"%d * %d"
                                                                      : L"%d * %d (Partial Unknown)",
                               static_cast<int>(imageSize.first.cx), static_cast<int>(imageSize.first.cy));
    } else {
        facts.imageSize = L"Unknown";
    }

    facts.totalSize = FormatByteSize(total, true);
    if (facts.totalSize.IsEmpty())
        facts.totalSize = L"Unknown";
    // The program's own icon stands for several items.
    m_general.SetIcon(static_cast<HICON>(::LoadImageW(
        ::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kSummaryIconId), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE)));
    facts.modified = SummaryTime(modified, L"Multiple modified times");
    facts.created = SummaryTime(created, L"Multiple created times");
    m_general.SetFacts(facts);
    m_hasContent = true;
    return true;
}

int CDialogFileProperties::DoModal()
{
    if (!m_hasContent || !m_general.PrepareTemplate() || (m_singleItem && !m_advanced.PrepareTemplate()))
        return -1;
    m_general.ResetApplied();
    m_advanced.ResetApplied();
    const int result = CPropertySheet::DoModal();
    if (result < 0)
        return -1;
    // Only the pages that were shown hear of OK.
    return m_general.WasApplied() || m_advanced.WasApplied() ? IDOK : IDCANCEL;
}

int RunFilePropertiesSheet(CImageController* controller, int index, const CPositionSet* positions,
                           const CString& caption, int startPage, DWORD flags)
{
    const bool singleItem = positions == nullptr || positions->GetSize() == 1;
    CDialogFileProperties sheet(controller, singleItem, nullptr);
    bool taken = false;
    if (positions == nullptr)
        taken = sheet.SetItem(index);
    else if (singleItem)
        taken = sheet.SetItem(positions->GetAt(0));
    else
        taken = sheet.SetPositions(*positions);
    if (!taken)
        return -1;
    sheet.SetTitle(caption);
    sheet.AddSheetFlags(flags);
    // A start page past the pages shows the first.
    sheet.SetActivePage(startPage >= 0 && startPage < sheet.GetPageCount() ? startPage : 0);
    return sheet.DoModal();
}
