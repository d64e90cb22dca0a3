#include "base/core/Platform.h"

#include "operations/batch/ImplementerCreatePackage.h"

#include "appcore/startup/StartupBuilder.h"
#include "base/archive/SelfExtractor.h"
#include "base/core/Result.h"
#include "base/crypto/CryptoStreamHelper.h"
#include "base/files/Path.h"
#include "base/streams/FileStream.h"
#include "operations/batch/BatchImageFiles.h"

#include <set>
#include <string>

namespace {

// Names compare as the file system does: without regard to case.
std::wstring LowerCase(const CString& text)
{
    std::wstring lower(text.GetText());
    if (!lower.empty())
        CharLowerBuffW(lower.data(), static_cast<DWORD>(lower.size()));
    return lower;
}

// A name no earlier entry has (entries are extracted into one folder).
CString MakeEntryName(const CString& name, std::set<std::wstring>& used)
{
    CString candidate = name;
    CString title;
    CString extension;
    SplitFileName(name, title, extension);
    for (int number = 2; used.count(LowerCase(candidate)) != 0; ++number) {
        candidate.Format(L"%s (%d)", title.GetText(), number);
        if (!extension.IsEmpty()) {
            candidate.AppendChar(L'.');
            candidate += extension;
        }
    }
    used.insert(LowerCase(candidate));
    return candidate;
}

} // namespace

int CImplementerCreatePackage::Execute()
{
    std::vector<CString> sources;
    if (m_option.itemSource == CPackageJobOption::kSourceList) {
        sources = m_option.listFiles;
    } else {
        for (const CItemReference& item : m_items)
            sources.push_back(GetItemPath(item));
    }
    const int total = static_cast<int>(sources.size());
    SetItemCount(total);
    if (m_option.outputFolder.IsEmpty() || !FolderExists(m_option.outputFolder))
        return kResultNotFound;
    // The name is the user's text: one file inside the output folder.
    if (!CCryptoStreamHelper::IsSafeFileName(m_option.outputName))
        return kResultUnsafeName;
    CString executable = m_option.executablePath;
    if (executable.IsEmpty()) {
        wchar_t path[MAX_PATH] = {};
        const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
        if (length == 0 || length >= MAX_PATH)
            return kResultNotFound;
        executable = path;
    }
    const bool screenSaver = m_option.outputKind == CPackageJobOption::kOutputScreenSaver;
    CString target;
    if (!MakeFreeFilePath(m_option.outputFolder, m_option.outputName, screenSaver ? L"scr" : L"exe", target))
        return kResultUnknownValue;
    m_outputPath = target;

    CCreatePackageOption package = m_option.package;
    package.SetScreenSaver(screenSaver ? 1 : 0);
    if (package.GetTitle().IsEmpty())
        package.SetTitle(m_option.outputName);
    CStartupBuilder builder;
    if (builder.BuildPackageBlock(package) != 1)
        return kResultOutOfMemory;
    uint32_t blockSize = 0;
    const uint8_t* block = builder.GetBlock(&blockSize);

    CSelfExtractor writer;
    if (writer.Create(executable, target) != kResultOk)
        return kResultCreateFailed;
    std::set<std::wstring> used;
    int packed = 0;
    for (int i = 0; i < total; ++i) {
        if (IsCancelled())
            return kResultCancelled; // the writer removes its temporary file
        const CString& source = sources[static_cast<size_t>(i)];
        CString name;
        GetPathFileName(source, name);
        SetProgress(total, i, name);
        int result = kResultOk;
        CFileStream stream;
        if (source.IsEmpty() || name.IsEmpty() ||
            !stream.Open(source, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL))
            result = kResultCannotOpen;
        else
            result = writer.AddStream(MakeEntryName(name, used), &stream);
        if (result < 0) {
            CountFailure();
            AddError(name.IsEmpty() ? source : name, result);
            continue;
        }
        ++packed;
    }
    SetProgress(total, total, nullptr);
    if (packed == 0)
        return kResultNotFound;
    if (writer.FinishWrite() != kResultOk || block == nullptr ||
        writer.WriteStartupBlock(block, blockSize) != kResultOk || writer.WriteTrailer() != kResultOk)
        return kResultFail;
    return kResultOk;
}
