#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

#include <cstdint>

class CCryptoPasswordHandler;
class CImage;
class IImageData;
class IImageUpdate;
class IServiceManager;

// What the Basic workers read from their service: its settings, its manager
// and its password helpers. The service answers them with its own values
// (reading them from the store when it is initialised); this base holds the
// values the service starts with, no manager and no passwords, which is what
// tests and providers made without a service see.
//
// The settings are written on the main thread and read by workers on any
// thread without a lock; each is one aligned integer.
class CBasicServiceAccess
{
public:
    // Information levels of folder pictures.
    enum : int
    {
        kLevelLeast = 0,
        kLevelOptimized = 1,
        kLevelList = 2,
        kLevelMost = 3,
        kLevelIcon = 4,
        kLevelFirstImage = 5,
    };

    struct Settings
    {
        // Turn JPEG images and their thumbnails upright by their EXIF
        // orientation ("AutoOrientation").
        int autoOrientation = 1;
        // Windows keeps thumbnail caches at all (not stored).
        int systemThumbnailCacheAvailable = 1;
        // Try the folder's thumbnail cache for small thumbnails
        // ("TrySystemThumbnailCache").
        int trySystemThumbnailCache = 0;
        // Level of folder pictures ("ShowDetails").
        int showDetails = kLevelOptimized;
        // Level of folder thumbnails when levels are not shared
        // ("ThumbnailInformationLevel").
        int thumbnailInformationLevel = kLevelOptimized;
        // 1: folder thumbnails use showDetails too ("ShareInformationLevel").
        int shareInformationLevel = 1;
        // A 32-bit bitmap's fourth byte is alpha ("TransparentBitmap").
        int transparentBitmap = 1;
        // Payload of re-encoded frame containers ("VQDFormat").
        int vqdFormat = 1;
    };

    CBasicServiceAccess() = default;
    virtual ~CBasicServiceAccess() = default;

    CBasicServiceAccess(const CBasicServiceAccess&) = delete;
    CBasicServiceAccess& operator=(const CBasicServiceAccess&) = delete;

    const Settings& GetSettings() const { return m_settings; }
    Settings& GetSettings() { return m_settings; }

    // Null here.
    virtual IServiceManager* GetServiceManager() { return nullptr; }
    // Whether encrypted files and names are read at all; 0 here.
    virtual int IsEncryptionEnabled() { return 0; }
    // 1 with a remembered password for the key text; 0 here.
    virtual int LookupPassword(const wchar_t* keyText, CString& password) { return 0; }
    // 1 with the password the user gave; 0 here.
    virtual int AskPassword(HWND owner, const wchar_t* keyText, CString& password) { return 0; }

    // Opens the file at uri for reading into *data (the caller owns it).
    // With encryption on, a file that starts with the cipher header is handed
    // out as its deciphering stream once handler has the right password, and
    // update (optional) learns that the item is encrypted. -5 when the file
    // cannot be opened; the password check's code when it fails.
    int OpenFileData(const wchar_t* uri, IImageUpdate* update, CCryptoPasswordHandler* handler,
                     IImageData** data);

    // The operating-system index (kOsWindows2000 ...): the process's here.
    virtual int GetOsVersion();
    // Whether folder pictures list hidden items: the program's setting here.
    virtual int GetShowHidden();

    // Converts the picture from its embedded colour profile to the display's
    // colours; true when it was converted. The decoders come through here so
    // tests can see which profile reached the conversion.
    virtual bool ApplyColorProfile(CImage& image, const void* profile, uint32_t size);

    // The values a provider made without a service reads.
    static CBasicServiceAccess& GetDefault();

protected:
    Settings m_settings;
};
