#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "services/model/WorkerInterfaces.h"

#include <cstdint>

class CImage;
class IServiceManager;

// The picture of a container (a folder, a list, a module's resources, a
// shell folder): its icon, name, location, size and date, a numbered list of
// its first entries with their small icons and up to five sample thumbnails,
// 600 by 600 pixels, handed out as BMP data. At level 4 the picture is the
// container's icon, at level 5 the data of its first image.
//
// The base lays out and draws; a subclass gathers the content and answers
// the hooks. The composer is also the controller of the requests it makes
// for its samples: silent, without an owner window, cancelled when the
// request that asked for the picture is, and never released by them (it
// lives on its creator's stack).
//
// Runs on the thread of the data request that asked for it.
class CFolderImageComposer : public IDataServiceController
{
public:
    static constexpr int kPictureSize = 600;
    static constexpr int kMaxSamples = 5;
    static constexpr int kSampleBox = 96;
    static constexpr int kDefaultLineHeight = 20;

    // Information levels.
    enum : int
    {
        kLevelLeast = 0,
        kLevelOptimized = 1,
        kLevelList = 2,
        kLevelMost = 3,
        kLevelIcon = 4,
        kLevelFirstImage = 5,
    };

    // Labels the hooks supply through GetLabel.
    enum : int
    {
        kLabelLocation = 0,
        kLabelStatus = 1,
        kLabelAccessFailed = 2,
        kLabelSize = 3,
        kLabelUnknown = 4,
        kLabelCreated = 5,
        kLabelCounts = 6,
        kLabelCountsOrMore = 7,
    };

    // lineHeight: the text line height, 0 for the GUI font's.
    CFolderImageComposer(const wchar_t* address, IServiceManager* manager, IController* outer,
                         int lineHeight = 0);
    virtual ~CFolderImageComposer();

    CFolderImageComposer(const CFolderImageComposer&) = delete;
    CFolderImageComposer& operator=(const CFolderImageComposer&) = delete;

    // Controller part: IKnown, IController, IInteractiveController and
    // IDataServiceController give this object, IDecodeServiceController
    // the second part.
    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override {}
    int IsCancelled() override;
    int SetCancelCallback(CancelCallback callback, void* context) override;
    int IsSilent() override { return 1; }
    HWND GetOwnerWindow() override { return nullptr; }
    IDecodeServiceController* GetDecodeController() { return &m_decodePart; }

    // The picture's data and format ("bmp", or the first image's extension at
    // level 5): 0, -1 (null out-pointer or the encoding failed) or -2 (the
    // picture could not be drawn, also when cancelled).
    virtual int Compose(IImageData** data, CString& format);
    // The picture into image (24-bit, 600 by 600; the icon at level 4).
    virtual bool DrawInto(CImage& image);
    // Gathers the content; false draws the "access failed" status instead.
    virtual bool Gather() = 0;
    virtual bool GetIconImage(CImage& image) { return false; }
    // Draws the container's icon at the point; answers its height.
    virtual int DrawIcon(HDC dc, POINT point) = 0;
    virtual int GetSampleCount() = 0;
    virtual int LoadSample(int index, IImage** image) = 0;
    virtual int ReadSampleData(int index, IImageData** data, CString& format) = 0;
    virtual int GetListCount() = 0;
    // The entry's index in the system's small icon list.
    virtual int GetListIcon(int index) = 0;
    virtual bool GetListName(int index, CString& name) = 0;
    virtual bool GetLabel(int code, CString& label) = 0;
    virtual bool GetColors(COLORREF& top, COLORREF& bottom);
    virtual bool GetExtraLine(CString& label, CString& value) { return false; }

    // The shell's extra-large icon for the address (the large one where the
    // system has no extra-large list), or the folder icon when the address
    // has none: what the icon level shows.
    bool GetShellIconImage(CImage& image);

    int GetLevel() const { return m_level; }
    int GetLineHeight() const { return m_lineHeight; }
    int GetListSlots() const { return m_listSlots; }
    // The slots the name list has for a line height (0: none given).
    static int ComputeListSlots(int lineHeight);

protected:
    // The second part: the same answers for the decode requests.
    class CDecodePart final : public IDecodeServiceController
    {
    public:
        explicit CDecodePart(CFolderImageComposer& owner) : m_owner(owner) {}
        int QueryInterface(const GUID& iid, void** object) override
        {
            return m_owner.QueryInterface(iid, object);
        }
        void Release() override {}
        int IsCancelled() override { return m_owner.IsCancelled(); }
        int SetCancelCallback(CancelCallback callback, void* context) override
        {
            return m_owner.SetCancelCallback(callback, context);
        }
        int IsSilent() override { return 1; }
        HWND GetOwnerWindow() override { return nullptr; }
        ~CDecodePart() override = default;

    private:
        CFolderImageComposer& m_owner;
    };

    bool DrawPicture(CImage& image);

    CString m_address;
    IServiceManager* m_manager;
    IController* m_outer;
    CString m_name;
    CString m_folder;
    FILETIME m_created{};
    int m_level = 1;
    int m_truncated = 0;
    uint64_t m_totalSize = 0;
    int m_fileCount = 0;
    int m_folderCount = 0;
    int m_lineHeight = kDefaultLineHeight;
    int m_smallIconWidth = 16;
    int m_smallIconHeight = 16;
    int m_listSlots = 20;
    int m_minimal = 0;

private:
    CDecodePart m_decodePart{*this};
};
