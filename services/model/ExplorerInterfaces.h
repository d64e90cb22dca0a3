#pragma once

#include "base/core/Platform.h"

#include "base/core/Known.h"
#include "services/model/ServiceInterfaces.h"
#include "services/model/WorkerInterfaces.h"

#include <cstddef>
#include <cstdint>

// The objects a service offers as commands: explorers, editors, viewers and
// processors, the sessions they create, the controllers the host gives those
// sessions, and the editing and viewing requests. All of them are made, run
// and released on the main thread; editing and viewing sessions run their own
// message loops inside Open and View.

class CImageSourceSelection;
class IExplorerSite;
class IImageData;
struct COpenExplorerParam;
struct CStorageFolderExplorerParam;
struct CStorageFileExplorerParam;
struct CViewHandlerParam;

// The input kinds of editors and viewers.
enum : int32_t
{
    // The session reads the item itself through its URI and location.
    kInputByUri = 0,
    // The input data holds the item's encoded bytes.
    kInputItemData = 1,
    // The input data holds the current image in the image model's frame
    // container, encoded in memory.
    kInputCurrentImage = 2,
};

// The editing request, read by IEditorService::Open.
struct CEditorServiceParam
{
    uint32_t size = sizeof(CEditorServiceParam);
    uint32_t reserved = 0;
    // The main window.
    HWND owner = nullptr;
    const wchar_t* itemUri = nullptr;
    int32_t inputKind = kInputByUri;
    uint32_t reserved2 = 0;
    // For input kind 0 only, else null.
    const wchar_t* uri = nullptr;
    ILocation* location = nullptr;
    uint32_t flags = 0;
    uint32_t reserved3 = 0;
    // For input kinds 1 and 2, else null.
    IImageData* input = nullptr;
    // Receives the edited image (kinds 1 and 2); the caller owns it.
    IImageData** output = nullptr;
    // kEditorResult...
    int32_t result = 0;
    uint32_t reserved4 = 0;
    const wchar_t* name = nullptr;
    const wchar_t* format = nullptr;
    // The editor's GetInputMode as the host used it.
    int32_t inputMode = 0;
    uint32_t reserved5 = 0;
    // Where an editor of input kind 0 may say how it changed the item.
    IImageUpdate* update = nullptr;
};
static_assert(sizeof(CEditorServiceParam) == 112);
static_assert(offsetof(CEditorServiceParam, owner) == 8);
static_assert(offsetof(CEditorServiceParam, itemUri) == 16);
static_assert(offsetof(CEditorServiceParam, inputKind) == 24);
static_assert(offsetof(CEditorServiceParam, uri) == 32);
static_assert(offsetof(CEditorServiceParam, location) == 40);
static_assert(offsetof(CEditorServiceParam, flags) == 48);
static_assert(offsetof(CEditorServiceParam, input) == 56);
static_assert(offsetof(CEditorServiceParam, output) == 64);
static_assert(offsetof(CEditorServiceParam, result) == 72);
static_assert(offsetof(CEditorServiceParam, name) == 80);
static_assert(offsetof(CEditorServiceParam, format) == 88);
static_assert(offsetof(CEditorServiceParam, inputMode) == 96);
static_assert(offsetof(CEditorServiceParam, update) == 104);

// CEditorServiceParam::flags.
enum : uint32_t
{
    // "EnableOutputColorManagement" is on.
    kEditorFlagColorManagement = 0x1,
    // The main window's frame style is 1.
    kEditorFlagFrameStyle1 = 0x2,
    // The pixels may not leave the program (a package without the copy
    // permission): the editor offers no clipboard copy.
    kEditorFlagNoCopyOut = 0x4,
};

// CEditorServiceParam::result.
enum : int32_t
{
    kEditorResultNothing = 0,
    kEditorResultApply = 1,
    kEditorResultApplyAndSave = 2,
};

// The viewing request, read by IOffSiteViewerService::View.
struct COffSiteViewerServiceParam
{
    uint32_t size = sizeof(COffSiteViewerServiceParam);
    uint32_t reserved = 0;
    // The main window.
    HWND owner = nullptr;
    const wchar_t* itemUri = nullptr;
    int32_t inputKind = kInputByUri;
    uint32_t reserved2 = 0;
    // For input kind 0 only, else null.
    const wchar_t* uri = nullptr;
    ILocation* location = nullptr;
    uint32_t flags = 0;
    uint32_t reserved3 = 0;
    // For input kinds 1 and 2, else null.
    IImageData* input = nullptr;
    // Where a viewer may write data; the host releases it unread.
    IImageData** output = nullptr;
    // Set by the viewer when it changed the item.
    int32_t modified = 0;
    // 1 while the main window is in full-screen mode.
    int32_t fullScreen = 0;
    // A colour reference. Viewers use it only when its top byte is not 0, so
    // the host writes it with the top byte 0xFF (ViewerBackgroundColor).
    uint32_t backgroundColor = 0;
    uint32_t reserved4 = 0;
};
static_assert(sizeof(COffSiteViewerServiceParam) == 88);
static_assert(offsetof(COffSiteViewerServiceParam, owner) == 8);
static_assert(offsetof(COffSiteViewerServiceParam, itemUri) == 16);
static_assert(offsetof(COffSiteViewerServiceParam, inputKind) == 24);
static_assert(offsetof(COffSiteViewerServiceParam, uri) == 32);
static_assert(offsetof(COffSiteViewerServiceParam, location) == 40);
static_assert(offsetof(COffSiteViewerServiceParam, flags) == 48);
static_assert(offsetof(COffSiteViewerServiceParam, input) == 56);
static_assert(offsetof(COffSiteViewerServiceParam, output) == 64);
static_assert(offsetof(COffSiteViewerServiceParam, modified) == 72);
static_assert(offsetof(COffSiteViewerServiceParam, fullScreen) == 76);
static_assert(offsetof(COffSiteViewerServiceParam, backgroundColor) == 80);

// COffSiteViewerServiceParam::flags.
enum : uint32_t
{
    // "EnableOutputColorManagement" is on.
    kViewerFlagColorManagement = 0x1,
    // Viewer restrictions; the host leaves it 0.
    kViewerFlagRestricted = 0x2,
    // The viewer is to hand back a selection; the host leaves it 0.
    kViewerFlagReturnSelection = 0x4,
    // The main window's frame style is 1.
    kViewerFlagFrameStyle1 = 0x8,
};

// The background colour field of a viewing request for a colour reference
// (0x00BBGGRR): the same colour with the top byte that tells viewers to use
// it.
constexpr uint32_t ViewerBackgroundColor(COLORREF color)
{
    return (static_cast<uint32_t>(color) & 0x00FFFFFFu) | 0xFF000000u;
}

// Explorers.

inline constexpr GUID IID_IExplorer = MakeGuid("{F59E8D8A-3A52-43E8-9554-B399699E7615}");
inline constexpr GUID IID_IOffSiteExplorer = MakeGuid("{B0C26649-4689-40AA-8490-0CAEC1DB79F1}");
inline constexpr GUID IID_IOpenExplorer = MakeGuid("{F7D698D0-7526-4AE9-8EC8-516696DA8AC6}");
inline constexpr GUID IID_IOpenExplorerService = MakeGuid("{306C83BB-C8E0-4506-BA55-3484DCA8D2F2}");
inline constexpr GUID IID_IStorageFolderExplorer = MakeGuid("{C4C184C6-A59C-45EA-BD78-B24EBC5BC01D}");
inline constexpr GUID IID_IStorageFolderExplorerService = MakeGuid("{ED7219EB-76EA-4F3B-BD37-26BBE88D0DBD}");
inline constexpr GUID IID_IStorageFileExplorer = MakeGuid("{59401BBC-379B-4BEF-B082-79AACE1FA311}");
inline constexpr GUID IID_IStorageFileExplorerService = MakeGuid("{BAB165A1-F535-4877-8FF4-CD2B91D258E6}");
inline constexpr GUID IID_IContextMenuExplorer = MakeGuid("{53D5EBD0-67CF-4A71-8826-3E95F4CC93F7}");
inline constexpr GUID IID_IContextMenuExplorerService = MakeGuid("{98174EE5-0E0B-45AD-A358-0F392C5FEA3F}");
inline constexpr GUID IID_IOnSiteExplorer = MakeGuid("{4A5D485C-14C2-4B6E-B7E9-2EE044DB2722}");
inline constexpr GUID IID_IOnSiteExplorerService = MakeGuid("{4CA57B46-7343-4A69-B9AB-607EA1D183C3}");
inline constexpr GUID IID_IExplorerSite = MakeGuid("{92BB36A5-14B5-46D0-8970-7F7A02FFD5F8}");

class IExplorer : public IKnown
{
public:
    // Unique within the service.
    virtual const wchar_t* GetKey() = 0;
    virtual const wchar_t* GetName() = 0;
    virtual const wchar_t* GetDescription() = 0;
    virtual HICON GetIcon(int reserved, int size) = 0;
    // Sort key within its list.
    virtual int GetOrder() = 0;
    // Writes the identity of its kind interface; 0 for a null pointer.
    virtual int GetKind(GUID* kind) = 0;
    virtual IExplorerProvider* GetProvider() = 0;

protected:
    // Not virtual: derived interfaces continue right after these slots.
    ~IExplorer() = default;
};

// Explorers run from a command.
class IOffSiteExplorer : public IExplorer
{
public:
    // 1 when running it opens a dialog; menus append "..." to its name.
    virtual int OpensDialog() = 0;

protected:
    // Not virtual: derived interfaces continue right after these slots.
    ~IOffSiteExplorer() = default;
};

class IOpenExplorerService;
class IStorageFolderExplorerService;
class IStorageFileExplorerService;
class IContextMenuExplorerService;
class IOnSiteExplorerService;

class IOpenExplorer : public IOffSiteExplorer
{
public:
    // 1 when it creates a new item instead of opening one.
    virtual int CreatesNew() = 0;
    virtual int CreateService(IOpenExplorerService** session) = 0;

protected:
    virtual ~IOpenExplorer() = default;
};

class IStorageFolderExplorer : public IOffSiteExplorer
{
public:
    virtual int CreateService(IStorageFolderExplorerService** session) = 0;

protected:
    virtual ~IStorageFolderExplorer() = default;
};

class IStorageFileExplorer : public IOffSiteExplorer
{
public:
    virtual int CreateService(IStorageFileExplorerService** session) = 0;

protected:
    virtual ~IStorageFileExplorer() = default;
};

class IContextMenuExplorer : public IOffSiteExplorer
{
public:
    virtual int UsesSelection() = 0;
    // The built-in explorers answer 1; the host does not call it.
    virtual int Reserved11() = 0;
    // flag is 0 from the host; selection is null unless UsesSelection
    // answers 1 and something is selected.
    virtual int IsApplicable(const wchar_t* uri, int flag, CImageSourceSelection* selection) = 0;
    virtual int CreateService(IContextMenuExplorerService** session) = 0;

protected:
    virtual ~IContextMenuExplorer() = default;
};

// Explorer sessions: Run answers 1 when the user confirmed and the result was
// produced, else 0.

class IOpenExplorerService : public IKnown
{
public:
    virtual IExplorer* GetExplorer() = 0;
    virtual int Run(COpenExplorerParam* param) = 0;

protected:
    virtual ~IOpenExplorerService() = default;
};

class IStorageFolderExplorerService : public IKnown
{
public:
    virtual IExplorer* GetExplorer() = 0;
    virtual int Run(CStorageFolderExplorerParam* param) = 0;

protected:
    virtual ~IStorageFolderExplorerService() = default;
};

class IStorageFileExplorerService : public IKnown
{
public:
    virtual IExplorer* GetExplorer() = 0;
    virtual int Run(CStorageFileExplorerParam* param) = 0;

protected:
    virtual ~IStorageFileExplorerService() = default;
};

class IContextMenuExplorerService : public IKnown
{
public:
    virtual IExplorer* GetExplorer() = 0;
    virtual int Run(HWND owner, const wchar_t* uri, int flag, CImageSourceSelection* selection) = 0;

protected:
    virtual ~IContextMenuExplorerService() = default;
};

// A pane in the main window.
class IOnSiteExplorer : public IExplorer
{
public:
    virtual const wchar_t* GetTitle() = 0;
    virtual int Accepts(const wchar_t* uri) = 0;
    virtual int CreateService(IOnSiteExplorerService** session) = 0;

protected:
    virtual ~IOnSiteExplorer() = default;
};

// SetOption's options.
enum : int
{
    // 1 removes the client edge, 0 restores it.
    kOnSiteOptionClientEdge = 0,
    kOnSiteOptionSingleExpand = 1,
};

class IOnSiteExplorerService : public IKnown
{
public:
    virtual IExplorer* GetExplorer() = 0;
    virtual int Create(IExplorerSite* site, int controlId, const RECT* rect) = 0;
    virtual int Destroy() = 0;
    virtual HWND GetWindow() = 0;
    virtual int PreTranslateMessage(MSG* message) = 0;
    virtual int HasSelection() = 0;
    virtual int OpenSelection() = 0;
    virtual int CanCut() = 0;
    virtual int Cut() = 0;
    virtual int CanCopy() = 0;
    virtual int Copy() = 0;
    virtual int CanPaste() = 0;
    virtual int Paste() = 0;
    virtual int CanDelete() = 0;
    virtual int Delete() = 0;
    virtual int CanRename() = 0;
    virtual int Rename() = 0;
    virtual int SetFocus() = 0;
    virtual int GetSelectedUri(IString* uri) = 0;
    virtual int SelectUri(const wchar_t* uri) = 0;
    virtual int Refresh() = 0;
    virtual int SetColors(COLORREF color) = 0;
    virtual int SetOption(int option, int value) = 0;

protected:
    virtual ~IOnSiteExplorerService() = default;
};

// The host pane given to an on-site explorer's session.
class IExplorerSite : public IKnown
{
public:
    virtual const wchar_t* GetTitle() = 0;
    virtual HICON GetIcon(int reserved, int size) = 0;
    // The parent of the session's window.
    virtual HWND GetWindow() = 0;
    virtual int IsSiteReady() = 0;
    virtual int OpenLocation(const wchar_t* uri) = 0;
    virtual int ActivateView() = 0;
    virtual int TranslateAccelerator(MSG* message) = 0;
    virtual int DropData(const wchar_t* targetPath, IDataObject* data, DWORD effect) = 0;
    // Pastes the clipboard's items into that folder.
    virtual int PasteTo(const wchar_t* targetPath) = 0;

protected:
    virtual ~IExplorerSite() = default;
};

// Windowed sessions' controllers, implemented by the main window.

inline constexpr GUID IID_IWindowController = MakeGuid("{B89C80B5-619F-4890-A20D-63DCB988844E}");
inline constexpr GUID IID_IOffSiteViewerServiceController =
    MakeGuid("{E287CDF0-5EEE-46CC-9213-2CACB0783EED}");
inline constexpr GUID IID_IEditorServiceController = MakeGuid("{B0E9DC1E-2065-4A20-B778-FF3369847F89}");

class IWindowController : public IController
{
public:
    // The main window's placement (in full-screen mode the one saved before
    // it); 0 for a null pointer.
    virtual int GetPlacement(WINDOWPLACEMENT* placement) = 0;
    // Hides the main window while the session's window shows; 1.
    virtual int HideMainWindow() = 0;
    // Shows it again, applying placement when given; 1.
    virtual int ShowMainWindow(const WINDOWPLACEMENT* placement) = 0;
    // Does nothing else; 1.
    virtual int Reserved7() = 0;

protected:
    // Not virtual: derived interfaces continue right after these slots.
    ~IWindowController() = default;
};

class IOffSiteViewerServiceController : public IWindowController
{
protected:
    virtual ~IOffSiteViewerServiceController() = default;
};

class IEditorServiceController : public IWindowController
{
protected:
    virtual ~IEditorServiceController() = default;
};

// Editors.

inline constexpr GUID IID_IEditor = MakeGuid("{D74EFB14-862D-47CB-85F7-01ACE0A8D761}");
inline constexpr GUID IID_IEditorService = MakeGuid("{9E9C3957-039B-45D1-9D1F-6AC7EDC0F768}");

class IEditorService;

class IEditor : public IKnown
{
public:
    virtual const wchar_t* GetName() = 0;
    virtual const wchar_t* GetDescription() = 0;
    virtual HICON GetIcon(int reserved, int size) = 0;
    // 0: no command of its own; otherwise the command 47251 + index.
    virtual int GetCommandStyle() = 0;
    virtual int GetCommandIndex() = 0;
    // 0 disables the editor for an item of that extension.
    virtual int CanEditFormat(const wchar_t* extension) = 0;
    // The input kind it wants (kInputByUri ...).
    virtual int GetInputMode() = 0;
    // Asked for input mode 0 only.
    virtual int CanEditUri(const wchar_t* uri, ILocation* location) = 0;
    virtual IEditorProvider* GetProvider() = 0;
    virtual int CreateService(IEditorService** session) = 0;

protected:
    virtual ~IEditor() = default;
};

class IEditorService : public IKnown
{
public:
    virtual IEditor* GetEditor() = 0;
    // A new session of the same editor owned by the caller, or null.
    virtual IEditorService* Clone() = 0;
    virtual void SetController(IEditorServiceController* controller) = 0;
    // Runs the session modally: 1 when it ran (result says what to apply),
    // 0 when it did not.
    virtual int Open(CEditorServiceParam* param) = 0;

protected:
    virtual ~IEditorService() = default;
};

// Viewers.

inline constexpr GUID IID_IViewer = MakeGuid("{9BED1226-1681-45B7-AB83-B0289F32BF7B}");
inline constexpr GUID IID_IViewHandler = MakeGuid("{70D9C5D5-1C0E-4A3D-BB3E-C5991CC96AEB}");
inline constexpr GUID IID_IViewHandlerService = MakeGuid("{6601824C-37FC-4D0E-A1FD-6304FC220D43}");
inline constexpr GUID IID_IViewHandlerServiceController = MakeGuid("{869EBB7F-8A14-43FF-866C-3612414044C7}");
inline constexpr GUID IID_IOffSiteViewer = MakeGuid("{A327AD06-3C89-4905-BFAD-8113408B8982}");
inline constexpr GUID IID_IOffSiteViewerService = MakeGuid("{D991FBCB-759A-4453-A025-AB75F3C52C15}");
inline constexpr GUID IID_IOnSiteViewer = MakeGuid("{CA8FAF7E-635E-4DC7-B201-FFCAE3B7C91C}");
inline constexpr GUID IID_IOnSiteViewerService = MakeGuid("{89473A9C-397E-4318-AF1F-EBB71791B503}");

class IViewHandlerService;
class IViewHandlerServiceController;
class IOffSiteViewerService;
class IOnSiteViewerService;

class IViewer : public IKnown
{
public:
    virtual const wchar_t* GetName() = 0;
    virtual const wchar_t* GetDescription() = 0;
    virtual IViewerProvider* GetProvider() = 0;

protected:
    // Not virtual: derived interfaces continue right after these slots.
    ~IViewer() = default;
};

// Plays an item inside the image view.
class IViewHandler : public IViewer
{
public:
    virtual int Accepts(const wchar_t* uri, const wchar_t* extension) = 0;
    virtual int GetInputMode() = 0;
    virtual int CreateService(IViewHandlerService** session) = 0;

protected:
    virtual ~IViewHandler() = default;
};

class IViewHandlerServiceController : public IController
{
public:
    // The destination of the frame in the view.
    virtual int GetFrameRect(const SIZE* frameSize, RECT* rect) = 0;
    // In and out: the caller presets the system window colour.
    virtual int GetBackgroundColor(COLORREF* color) = 0;
    virtual int Invalidate(const RECT* rect, int erase) = 0;
    virtual int OnPlaybackEnded(int result) = 0;

protected:
    virtual ~IViewHandlerServiceController() = default;
};

class IViewHandlerService : public IKnown
{
public:
    virtual IViewHandler* GetHandler() = 0;
    virtual void SetController(IViewHandlerServiceController* controller) = 0;
    virtual int Open(CViewHandlerParam* param) = 0;
    virtual int Stop() = 0;
    // Paints the current frame; zoom receives the zoom shown. 0 lets the view
    // draw the image itself.
    virtual int Draw(HDC dc, float* zoom) = 0;

protected:
    virtual ~IViewHandlerService() = default;
};

// Shows an item in a window of its own.
class IOffSiteViewer : public IViewer
{
public:
    virtual HICON GetIcon(int reserved, int size) = 0;
    // 1 when it can show items of that format, with a score; a score of 0
    // keeps it to the user's explicit choice from the menu.
    virtual int GetScore(const wchar_t* extension, int* score) = 0;
    virtual int GetInputMode() = 0;
    // 1 when a running session accepts further items.
    virtual int CanReuseSession() = 0;
    // Every viewer answers 0; the host does not call it.
    virtual int Reserved9() = 0;
    // Asked for input mode 0 only.
    virtual int CanViewLocation(const wchar_t* uri, ILocation* location) = 0;
    virtual int CreateService(IOffSiteViewerService** session) = 0;

protected:
    virtual ~IOffSiteViewer() = default;
};

class IOffSiteViewerService : public IKnown
{
public:
    virtual IOffSiteViewer* GetViewer() = 0;
    virtual IOffSiteViewerService* Clone() = 0;
    virtual void SetController(IOffSiteViewerServiceController* controller) = 0;
    // 1 when it showed the item.
    virtual int View(COffSiteViewerServiceParam* param) = 0;
    // The program's sessions answer 0.
    virtual int Reserved6() = 0;

protected:
    virtual ~IOffSiteViewerService() = default;
};

// The opening request of an embedded viewer, read by
// IOnSiteViewerService::Open. Only the fields named are read or written; the
// rest stay 0.
struct COnSiteViewerParam
{
    uint32_t size = sizeof(COnSiteViewerParam);
    uint32_t reserved = 0;
    // The item's name, shown as the document's; may be null.
    const wchar_t* name = nullptr;
    const void* reserved2 = nullptr;
    const void* reserved3 = nullptr;
    const void* reserved4 = nullptr;
    // kOnSiteViewerFlag...
    uint32_t flags = 0;
    uint32_t reserved5 = 0;
    // The image in the image model's frame container; null closes the
    // current one.
    IImageData* input = nullptr;
    // Set by the viewer: 1 when the image was opened (or closed), else 0.
    int32_t result = 0;
    uint32_t reserved6 = 0;
};
static_assert(sizeof(COnSiteViewerParam) == 64);
static_assert(offsetof(COnSiteViewerParam, name) == 8);
static_assert(offsetof(COnSiteViewerParam, flags) == 40);
static_assert(offsetof(COnSiteViewerParam, input) == 48);
static_assert(offsetof(COnSiteViewerParam, result) == 56);

// COnSiteViewerParam::flags.
enum : uint32_t
{
    // "EnableOutputColorManagement" is on.
    kOnSiteViewerFlagColorManagement = 0x1,
};

// IOnSiteViewerService::Create's flags.
enum : int
{
    // Viewer restrictions; the parent is the site's window for this flag.
    kOnSiteCreateRestricted = 0x1,
    // The main window's frame style is 1.
    kOnSiteCreateFrameStyle1 = 0x2,
};

inline constexpr GUID IID_IOnSiteViewerSite = MakeGuid("{71641EFE-334B-42F5-98A9-B291CB7E5991}");

// The host window an embedded viewer lives in, given to its session's
// Create. The host keeps it alive until the session's Close; the session
// never releases it.
class IOnSiteViewerSite : public IKnown
{
public:
    // The prefix in front of every settings key of the embedded viewer
    // (never null; empty for none). session is the asking session, so that
    // a host with several embedded viewers can tell them apart.
    virtual const wchar_t* GetSettingsPrefix(IOnSiteViewerService* session) = 0;
    // The window to embed into; flag is Create's kOnSiteCreateRestricted bit.
    virtual HWND GetParentWindow(int flag) = 0;
    // Shows text in one of the host's status panes (0, 1 or 2); extra is
    // the pane's value (an icon or a number) as the viewer gives it.
    virtual int ShowStatusText(int pane, const wchar_t* text, int extra) = 0;

protected:
    virtual ~IOnSiteViewerSite() = default;
};

// A viewer embedded in a host window. The host files these but never opens
// one.
class IOnSiteViewer : public IViewer
{
public:
    virtual const wchar_t* GetKey() = 0;
    virtual HICON GetIcon(int reserved, int size) = 0;
    virtual int GetScore(const wchar_t* extension, int* score) = 0;
    virtual int GetInputMode() = 0;
    virtual int Reserved9() = 0;
    virtual int CreateService(IOnSiteViewerService** session) = 0;

protected:
    virtual ~IOnSiteViewer() = default;
};

class IOnSiteViewerService : public IKnown
{
public:
    virtual IOnSiteViewer* GetViewer() = 0;
    virtual IOnSiteViewerService* Clone() = 0;
    // Makes the viewer's window a child of the site's window; the site
    // stays the host's (kOnSiteCreate... flags).
    virtual int Create(IOnSiteViewerSite* site, int controlId, const RECT* rect, int flags) = 0;
    virtual void SetController(IWindowController* controller) = 0;
    virtual int Open(COnSiteViewerParam* param) = 0;
    virtual int Close() = 0;
    virtual HWND GetWindow() = 0;
    virtual int PreTranslateMessage(MSG* message) = 0;
    virtual int SetFocus() = 0;
    virtual int Reserved11() = 0;
    virtual int GetImageData(IImageData** data) = 0;
    virtual int DrawWindow(HDC dc, int value1, int value2, const RECT* rect, int flags) = 0;
    virtual int NotifyWindow(WPARAM value1, LPARAM value2) = 0;
    virtual int HasDocument() = 0;
    virtual int RunCommand(int kind) = 0;

protected:
    virtual ~IOnSiteViewerService() = default;
};

// Processors.

inline constexpr GUID IID_IProcessor = MakeGuid("{364926C8-80CE-42BD-8213-41B1FC6CED48}");
inline constexpr GUID IID_IProcessorService = MakeGuid("{5CE434E7-4E3D-4F10-9706-31CC2DA6FD62}");

class IProcessorService;

class IProcessor : public IKnown
{
public:
    virtual const wchar_t* GetName() = 0;
    virtual const wchar_t* GetDescription() = 0;
    // The submenu it is listed under; null for the top level (the one text
    // result of the service model that may be null).
    virtual const wchar_t* GetCategory() = 0;
    virtual HICON GetIcon(int reserved, int size) = 0;
    // Non-zero: the command 47201 + GetCommandIndex.
    virtual int GetCommandStyle() = 0;
    virtual int GetCommandIndex() = 0;
    virtual int OpensDialog() = 0;
    virtual IProcessorProvider* GetProvider() = 0;
    virtual int CreateService(IProcessorService** service) = 0;

protected:
    virtual ~IProcessor() = default;
};

// One configured application of a processor.
class IProcessorService : public IKnown
{
public:
    virtual IProcessor* GetProcessor() = 0;
    // 0 when the user cancelled; image (may be null) feeds the preview.
    virtual int ShowOptions(HWND owner, IImageData* image) = 0;
    virtual IProcessorService* Clone() = 0;
    virtual void SetController(IController* controller) = 0;
    // Applies the processor to every frame of the container, in place; 1 on
    // success, 0 on failure.
    virtual int Apply(IImageData* data) = 0;

protected:
    virtual ~IProcessorService() = default;
};
