#include "base/core/Platform.h"

#include "operations/batch/ImplementerCreatePackage.h"

#include "base/core/Result.h"
#include "base/crypto/CryptoStreamHelper.h"
#include "base/files/Path.h"
#include "base/streams/FileStream.h"
#include "operations/batch/BatchImageFiles.h"

namespace {

bool WriteText(Stream& stream, const CString& line)
{
    CString text = line;
    text += L"\r\n";
    const uint32_t bytes = static_cast<uint32_t>(text.GetLength() * sizeof(wchar_t));
    return WriteAll(&stream, text.GetText(), bytes);
}

} // namespace

int CImplementerCreatePackage::Execute()
{
    std::vector<CString> sources;
    if (m_option.itemSource == CCreatePackageOption::kSourceList) {
        sources = m_option.listFiles;
    } else {
        for (const CItemReference& item : m_items)
            sources.push_back(GetItemPath(item));
    }
    const int total = static_cast<int>(sources.size());
    SetItemCount(total);
    if (m_option.outputFolder.IsEmpty() || !FolderExists(m_option.outputFolder))
        return kResultNotFound;
    // The name is the user's text: one folder inside the output folder.
    if (!CCryptoStreamHelper::IsSafeFileName(m_option.outputName))
        return kResultUnsafeName;
    MakePath(m_option.outputFolder, m_option.outputName, m_outputPath);
    if (!CreateDirectoryW(m_outputPath, nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        return kResultCreateFailed;
    if (!FolderExists(m_outputPath))
        return kResultCreateFailed;

    std::vector<CString> copied;
    for (int i = 0; i < total; ++i) {
        if (IsCancelled())
            return kResultCancelled;
        const CString& source = sources[static_cast<size_t>(i)];
        CString name;
        GetPathFileName(source, name);
        SetProgress(total, i, name);
        int result = kResultOk;
        CString title;
        CString extension;
        CString target;
        if (source.IsEmpty() || !FileExists(source))
            result = kResultCannotOpen;
        else if (!SplitFileName(name, title, extension) ||
                 !MakeFreeFilePath(m_outputPath, title, extension, target))
            result = kResultUnknownValue;
        else if (!CopyFileW(source, target, TRUE))
            result = kResultFileSystem;
        if (result < 0) {
            CountFailure();
            AddError(name.IsEmpty() ? source : name, result);
            continue;
        }
        CString copiedName;
        GetPathFileName(target, copiedName);
        copied.push_back(copiedName);
    }
    SetProgress(total, total, nullptr);
    return WriteManifest(copied);
}

int CImplementerCreatePackage::WriteManifest(const std::vector<CString>& names)
{
    CString path;
    MakePath(m_outputPath, kManifestName, path);
    CFileStream stream;
    if (!stream.Open(path, GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL))
        return kResultCannotOpen;
    const wchar_t mark = 0xFEFF;
    bool written = WriteAll(&stream, &mark, sizeof(mark));
    CString line;
    line.Format(L"Kind=%s", m_option.outputKind == CCreatePackageOption::kOutputScreenSaver ? L"ScreenSaver"
                                                                                            : L"Package");
    written = written && WriteText(stream, line);
    line.Format(L"StartupStyle=%d", m_option.startupStyle);
    written = written && WriteText(stream, line);
    line.Format(L"Transition=%s", m_option.transitionName.GetText());
    written = written && WriteText(stream, line);
    for (const CString& name : names) {
        line.Format(L"Image=%s", name.GetText());
        written = written && WriteText(stream, line);
    }
    return written ? kResultOk : kResultFail;
}
