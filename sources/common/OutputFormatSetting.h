#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "sources/common/CaptureProfile.h"

class CAppContext;

// Where a capture service's files go, in which format and under which
// names. A capture service holds one, filled by Load from its section when
// the service is initialised and changed only by ShowDialog (its
// ShowSettings); each source worker copies it when it is created (a
// CCaptureWriter takes the copy), so a running capture keeps the settings
// it started with. Empty templates and folder mean the defaults, so a
// stored record follows the language and the user's Documents folder.
//
// Main thread for Load and ShowDialog; copies are used by one thread each.
class COutputFormatSetting
{
public:
    explicit COutputFormatSetting(const CCaptureProfile& profile);

    const CCaptureProfile& GetProfile() const { return *m_profile; }

    // Reads "FileLocation", "OutputPath", "OutputFormat", "TransparentBitmap"
    // (where the profile keeps it), "FileNameTemplate" and
    // "FolderNameTemplate" from the profile's section, each defaulting to
    // the current value.
    void Load(CAppContext& settings);
    // Writes them in the same order.
    void Save(CAppContext& settings) const;
    // Runs the settings dialog titled with the service's name; on OK keeps
    // the choices, stores a template equal to its default as empty, writes
    // the record and answers 1; else 0 with nothing changed.
    int ShowDialog(CAppContext& settings, HWND owner, const wchar_t* title);

    // The temporary capture folder with FileLocation set (made on first
    // use), else OutputPath, else the default capture folder (not made
    // here). False when that folder cannot be had.
    bool GetOutputFolder(CString& folder) const;
    // The stored template, or the default when it is empty.
    void GetFileNameTemplate(CString& text) const;
    void GetFolderNameTemplate(CString& text) const;
    // A new copy owned by the caller; null when memory runs out.
    COutputFormatSetting* Clone() const;

    // 0 JPEG, 1 BMP, 2 PNG; any other stored number counts as JPEG.
    int GetOutputFormat() const { return m_outputFormat; }
    void SetOutputFormat(int format) { m_outputFormat = format; }
    int GetTransparentBitmap() const { return m_transparentBitmap; }
    void SetTransparentBitmap(int transparent) { m_transparentBitmap = transparent; }
    // 0: the output folder; non-zero: temporary files.
    int GetFileLocation() const { return m_fileLocation; }
    void SetFileLocation(int location) { m_fileLocation = location; }
    const CString& GetOutputPath() const { return m_outputPath; }
    void SetOutputPath(const wchar_t* path) { m_outputPath = path; }
    const CString& GetStoredFileNameTemplate() const { return m_fileNameTemplate; }
    void SetFileNameTemplate(const wchar_t* text) { m_fileNameTemplate = text; }
    const CString& GetStoredFolderNameTemplate() const { return m_folderNameTemplate; }
    void SetFolderNameTemplate(const wchar_t* text) { m_folderNameTemplate = text; }

    // The default texts in the current language.
    static void GetDefaultFolderNameTemplate(CString& text);
    static void GetDefaultFileNameTemplate(const CCaptureProfile& profile, CString& text);
    // "My Captures", the default capture folder's name.
    static void GetDefaultFolderName(CString& name);
    // "My Captures" in the user's Documents folder; false when the system
    // does not tell that folder.
    static bool GetDefaultCaptureFolder(CString& folder);

private:
    const CCaptureProfile* m_profile;
    int m_outputFormat;
    int m_transparentBitmap = 0;
    int m_fileLocation = 0;
    CString m_outputPath;
    CString m_fileNameTemplate;
    CString m_folderNameTemplate;
};
