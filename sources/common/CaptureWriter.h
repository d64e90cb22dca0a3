#pragma once

#include "base/core/Platform.h"

#include "base/text/RenamingTemplate.h"
#include "base/text/String.h"
#include "sources/common/OutputFormatSetting.h"

#include <functional>

class ISourceProvider;
class ISourceServiceController;
class IServiceManager;
class Stream;

// One captured picture as a capture service has it: a bitmap handle (read
// through the screen's device context), a global block holding a packed
// DIB, or a stream holding a BMP file (or bare packed DIB) at its current
// position. Exactly one is set; the caller keeps owning it.
struct CCaptureImage
{
    HBITMAP bitmap = nullptr;
    HGLOBAL dib = nullptr;
    Stream* bmp = nullptr;

    static CCaptureImage FromBitmap(HBITMAP bitmap)
    {
        CCaptureImage image;
        image.bitmap = bitmap;
        return image;
    }
    static CCaptureImage FromDib(HGLOBAL dib)
    {
        CCaptureImage image;
        image.dib = dib;
        return image;
    }
    static CCaptureImage FromBmp(Stream* bmp)
    {
        CCaptureImage image;
        image.bmp = bmp;
        return image;
    }
};

// The capture code the Clipboard, Window and Acquire workers share: a source
// worker makes one when it is created, from its service's
// COutputFormatSetting (copied here, so later settings changes do not reach
// a running capture), sets the overrides its URI names, and hands it every
// captured picture:
//
//   CCaptureWriter writer(service->GetOutputSetting());
//   writer.SetFileNameTemplate(uriTemplate);   // empty: the settings'
//   writer.SetFormatOverride(uriFormat);       // -1: the settings'
//   ...
//   int result = writer.Capture(CCaptureImage::FromBitmap(bitmap),
//                               GetController(), GetProvider(), L"image");
//
// Capture names the file from the template (serials "0"; an empty, dotted or
// device name falls back to "<base><n>"), writes it into the output folder
// (its dated subfolder made on the way) or into a new temporary file of
// "%TEMP%\PixavonCaptures\", as BMP, PNG or JPEG, checks that the program can
// read it back, and adds it to the controller as a file item or, for a
// temporary file, as a cached-file item "scheme:///base/folder/name".
//
// Nothing is overwritten: a name that exists gives way to a free one beside
// it, as the storage's "new unique name" does. A write that fails removes
// what it began and reports no item.
//
// One thread: the worker's (the browser's search thread).
class CCaptureWriter
{
public:
    explicit CCaptureWriter(const COutputFormatSetting& settings);

    CCaptureWriter(const CCaptureWriter&) = delete;
    CCaptureWriter& operator=(const CCaptureWriter&) = delete;

    const COutputFormatSetting& GetSettings() const { return m_settings; }

    // The URI's template; null or empty keeps the settings' one. Parsed at
    // once; a template that does not parse gives the fallback names.
    void SetFileNameTemplate(const wchar_t* text);
    // -1 follows the settings.
    void SetFormatOverride(int format) { m_formatOverride = format; }
    // 0 or 1; anything else follows TransparentBitmap (where kept).
    void SetAlphaOverride(int alpha) { m_alphaOverride = alpha; }
    // Replaces the profile's fallback base (the Window service names
    // captures after the URI's type); null or empty keeps it.
    void SetFallbackBase(const wchar_t* base);

    // The override, else OutputFormat; any number but 1 and 2 is JPEG.
    int GetCaptureFormat() const;
    // "bmp", "png" or "jpg".
    const wchar_t* GetCaptureExtension() const;
    bool GetCaptureAlpha() const;
    // The dated subfolder, rendered once when the writer was made; empty
    // for none.
    const CString& GetFolderName() const { return m_folderName; }
    int GetCaptureCount() const { return m_counter; }

    // The next file name with its extension; counts the capture.
    void BuildCaptureName(CString& fileName);
    // Picks where fileName goes: the output folder (and subfolder, both
    // made when missing) joined with it, not yet checked for a free name;
    // or a new temporary file. 0, or -16 when the folder cannot be made.
    int MakeCapturePath(const CString& fileName, CString& path);
    // Writes image into path in the capture format. In the output folder a
    // taken name moves to a free one beside it (path then changes); the
    // file is made only when it does not exist. 0, or a negative code with
    // nothing left behind.
    int WriteCaptureImage(const CCaptureImage& image, CString& path);
    // Makes a new file in the output folder through open, which is to make
    // the file only when none is there (CREATE_NEW) and to leave the
    // system's error when it fails: a taken name moves to a free one beside
    // it, so nothing is overwritten, and path then changes. 0; -9 when the
    // file cannot be made for another reason; -16 when no free name is left.
    static int OpenUnderFreeName(CString& path, const std::function<bool(const CString&)>& open);
    // Reports the written file: -7 when the program cannot read it back as
    // its extension (the file stays); else the controller's answer (a
    // negative one after the item was released), 0 when it took the item.
    // displayName is the item's name (a temporary file keeps the rendered
    // name, not its own).
    int AddCapturedItem(ISourceServiceController* controller, ISourceProvider* provider,
                        const wchar_t* baseSegment, const CString& path, const CString& displayName);

    // All four steps for one picture; the result of the first that fails.
    int Capture(const CCaptureImage& image, ISourceServiceController* controller, ISourceProvider* provider,
                const wchar_t* baseSegment);

    // The cached item's URI: scheme ":///" base ["/" folder] "/" name.
    static void MakeCachedUri(const wchar_t* scheme, const wchar_t* baseSegment, const wchar_t* folderName,
                              const wchar_t* fileName, CString& uri);
    // A rendered name made fit to be one file or folder name: separators
    // and other reserved characters become "_"; a name of dots and blanks
    // only, or a device name ("CON", "nul.txt"), becomes empty.
    static void MakeCaptureFileName(CString& name);

private:
    void RenderFolderName();

    COutputFormatSetting m_settings;
    CRenamingTemplate::CTemplate m_fileTemplate;
    CString m_fallbackBase;
    CString m_folderName;
    int m_formatOverride = -1;
    int m_alphaOverride = -1;
    int m_counter = 0;
};
