#include "base/core/Platform.h"

#include "sources/common/OutputFormatSetting.h"

#include "appcore/settings/AppContext.h"
#include "base/shell/ShellNamespace.h"
#include "sources/common/CaptureTempFiles.h"
#include "sources/common/CommonIds.h"
#include "sources/common/CommonText.h"
#include "sources/common/DialogOutputFormatSetting.h"

#include <new>

namespace {

constexpr wchar_t kFileLocation[] = L"FileLocation";
constexpr wchar_t kOutputPath[] = L"OutputPath";
constexpr wchar_t kOutputFormat[] = L"OutputFormat";
constexpr wchar_t kTransparentBitmap[] = L"TransparentBitmap";
constexpr wchar_t kFileNameTemplate[] = L"FileNameTemplate";
constexpr wchar_t kFolderNameTemplate[] = L"FolderNameTemplate";

void ReadInt(CAppContext& settings, const wchar_t* key, const wchar_t* name, int& value)
{
    int read = value;
    if (settings.ReadServiceInt(key, name, &read) != 0)
        value = read;
}

void ReadText(CAppContext& settings, const wchar_t* key, const wchar_t* name, CString& value)
{
    CString read = value;
    if (settings.ReadServiceString(key, name, read) != 0)
        value = read;
}

} // namespace

COutputFormatSetting::COutputFormatSetting(const CCaptureProfile& profile)
    : m_profile(&profile), m_outputFormat(profile.defaultFormat)
{}

void COutputFormatSetting::Load(CAppContext& settings)
{
    const wchar_t* key = m_profile->key;
    ReadInt(settings, key, kFileLocation, m_fileLocation);
    ReadText(settings, key, kOutputPath, m_outputPath);
    ReadInt(settings, key, kOutputFormat, m_outputFormat);
    if (m_profile->keepsTransparentBitmap)
        ReadInt(settings, key, kTransparentBitmap, m_transparentBitmap);
    ReadText(settings, key, kFileNameTemplate, m_fileNameTemplate);
    ReadText(settings, key, kFolderNameTemplate, m_folderNameTemplate);
}

void COutputFormatSetting::Save(CAppContext& settings) const
{
    const wchar_t* key = m_profile->key;
    settings.WriteServiceInt(key, kFileLocation, m_fileLocation);
    settings.WriteServiceString(key, kOutputPath, m_outputPath);
    settings.WriteServiceInt(key, kOutputFormat, m_outputFormat);
    if (m_profile->keepsTransparentBitmap)
        settings.WriteServiceInt(key, kTransparentBitmap, m_transparentBitmap);
    settings.WriteServiceString(key, kFileNameTemplate, m_fileNameTemplate);
    settings.WriteServiceString(key, kFolderNameTemplate, m_folderNameTemplate);
}

int COutputFormatSetting::ShowDialog(CAppContext& settings, HWND owner, const wchar_t* title)
{
    CDialogOutputFormatSetting dialog(owner);
    dialog.m_title = title;
    dialog.m_fileLocation = m_fileLocation != 0 ? 1 : 0;
    dialog.m_folder = m_outputPath;
    GetDefaultFolderName(dialog.m_defaultFolderName);
    dialog.m_outputFormat = m_outputFormat;
    dialog.m_showAlpha = m_profile->keepsTransparentBitmap;
    dialog.m_transparentBitmap = m_transparentBitmap;
    GetFileNameTemplate(dialog.m_fileNameTemplate);
    GetFolderNameTemplate(dialog.m_folderNameTemplate);
    if (dialog.DoModal() != IDOK)
        return 0;

    m_fileLocation = dialog.m_fileLocation;
    m_outputPath = dialog.m_folder;
    m_outputFormat = dialog.m_outputFormat;
    if (m_profile->keepsTransparentBitmap)
        m_transparentBitmap = dialog.m_transparentBitmap;
    // A template equal to the default is stored as empty, so the stored
    // record follows the language of the day.
    CString defaultText;
    GetDefaultFileNameTemplate(*m_profile, defaultText);
    m_fileNameTemplate = dialog.m_fileNameTemplate == defaultText ? CString() : dialog.m_fileNameTemplate;
    GetDefaultFolderNameTemplate(defaultText);
    m_folderNameTemplate =
        dialog.m_folderNameTemplate == defaultText ? CString() : dialog.m_folderNameTemplate;
    Save(settings);
    return 1;
}

bool COutputFormatSetting::GetOutputFolder(CString& folder) const
{
    if (m_fileLocation != 0)
        return EnsureCaptureTempFolder(folder);
    if (!m_outputPath.IsEmpty()) {
        folder = m_outputPath;
        return true;
    }
    return GetDefaultCaptureFolder(folder);
}

void COutputFormatSetting::GetFileNameTemplate(CString& text) const
{
    if (!m_fileNameTemplate.IsEmpty())
        text = m_fileNameTemplate;
    else
        GetDefaultFileNameTemplate(*m_profile, text);
}

void COutputFormatSetting::GetFolderNameTemplate(CString& text) const
{
    if (!m_folderNameTemplate.IsEmpty())
        text = m_folderNameTemplate;
    else
        GetDefaultFolderNameTemplate(text);
}

COutputFormatSetting* COutputFormatSetting::Clone() const
{
    return new (std::nothrow) COutputFormatSetting(*this);
}

void COutputFormatSetting::GetDefaultFolderNameTemplate(CString& text)
{
    LoadCommonText(IDS_CAPTURE_FOLDER_TEMPLATE, text);
}

void COutputFormatSetting::GetDefaultFileNameTemplate(const CCaptureProfile& profile, CString& text)
{
    if (!LoadCommonText(profile.fileTemplateId, text))
        text = profile.fileTemplateText;
}

void COutputFormatSetting::GetDefaultFolderName(CString& name)
{
    LoadCommonText(IDS_CAPTURE_FOLDER_NAME, name);
}

bool COutputFormatSetting::GetDefaultCaptureFolder(CString& folder)
{
    CString name;
    GetDefaultFolderName(name);
    return GetDocumentsPath(name, folder);
}
