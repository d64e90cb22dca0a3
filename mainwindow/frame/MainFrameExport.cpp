#include "base/core/Platform.h"

#include "mainwindow/frame/MainFrameExport.h"

#include "appcore/settings/AppContext.h"
#include "base/files/TextFile.h"
#include "base/text/StringUtilities.h"
#include "browser/items/ItemSourceAccessors.h"
#include "services/model/ItemInterfaces.h"

namespace {

// Lines are gathered and written in blocks of about this many characters,
// so a long list costs few writes.
constexpr size_t kWriteBlock = 32768;

} // namespace

const wchar_t kExportedSettingsLeftOut[] = L"Password";

bool AppendExportLine(IImageSource* source, bool withPaths, CString& text)
{
    if (source == nullptr)
        return false;
    const wchar_t* label = withPaths ? source->GetUri() : GetItemDisplayName(source);
    if (withPaths && (label == nullptr || *label == L'\0'))
        return false;
    if (label != nullptr)
        text += label;
    const int64_t size = source->GetFileSize();
    if (size >= 0) {
        text += L'\t';
        text += FormatByteSize(static_cast<uint64_t>(size), true);
    }
    text += L"\r\n";
    return true;
}

int ExportItemList(const wchar_t* path, IImageSource* const* sources, size_t count, bool withPaths)
{
    if (path == nullptr || *path == L'\0' || (sources == nullptr && count != 0))
        return -1;
    CTextFile file;
    if (!file.Open(path, GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, CTextFile::kEncodingUtf16LE))
        return -1;
    CString block;
    for (size_t i = 0; i < count; ++i) {
        AppendExportLine(sources[i], withPaths, block);
        if (block.GetLength() >= kWriteBlock) {
            if (!file.WriteString(block))
                return -1;
            block.Delete(0, block.GetLength());
        }
    }
    if (!block.IsEmpty() && !file.WriteString(block))
        return -1;
    return file.Close() ? 0 : -1;
}

int ExportSettingsFile(CAppContext* settings, const wchar_t* path)
{
    if (settings == nullptr)
        return -1;
    return settings->ExportSettingsToFile(path, kExportedSettingsLeftOut) == 1 ? 0 : -1;
}
