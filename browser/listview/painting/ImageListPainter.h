#pragma once

#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"
#include "base/text/String.h"
#include "browser/listview/painting/ImageListPaintHost.h"
#include "browser/listview/painting/KnownExtensionCache.h"
#include "browser/listview/painting/ListCaption.h"
#include "browser/listview/painting/ListCellRects.h"
#include "browser/listview/painting/SystemImageLists.h"
#include "window/gdi/CachedSolidBrush.h"
#include "controls/skins/SkinImage.h"
#include "window/drawing/PaintBuffer.h"

#include <memory>
#include <string>
#include <unordered_map>

class CImageItem;
class DrawCache;
class IImage;

// Resource ids of what the list view draws from the program's module.
enum : int
{
    kListFrameSkinBitmap = 369,     // icon, list, tile and details frames
    kListThumbnailSkinBitmap = 368, // thumbnail frames
    kListModifiedMarkIcon = 372,
    kListMetadataMarkIcon = 349,
    kListEncryptedMarkIcon = 410,
    kListMultiFrameMarkIcon = 411,
};

// The painting of CImageListView: the order of painting, the cells of the
// five styles with their selection frames, pictures, system icons, marks and
// captions, the colours derived from the background and the repaint of one
// item. The view keeps one painter, lends it itself as the host, and calls it
// from its paint and erase handlers and wherever one item changes.
//
// The painter owns what only painting uses: both frame skins, the four mark
// icons, the background brush and the derived colours, the details paint
// buffer and the known-extension cache. Window thread only.
class CImageListPainter
{
public:
    explicit CImageListPainter(IImageListPaintHost& host);
    ~CImageListPainter();
    CImageListPainter(const CImageListPainter&) = delete;
    CImageListPainter& operator=(const CImageListPainter&) = delete;

    // At window creation: the frame skins (bitmaps 369 and 368) and the
    // mark icons (372, 349, 410, 411) of the module. 1 when everything
    // loaded; what is missing is simply not drawn.
    int LoadResources(HMODULE module);
    bool HasFrameSkins() const { return !m_skinA.IsEmpty() && !m_skinB.IsEmpty(); }

    // The system image lists; lent, null for the shell's own.
    void SetSystemImageLists(ISystemImageLists* lists);
    ISystemImageLists& GetSystemImageLists();
    // Whether the platform has extra-large icons (tiles need them).
    bool HasExtraLargeIcons();

    // False when the colour is already the background; otherwise both
    // derived colours are dropped.
    bool SetBackgroundColor(COLORREF color);
    COLORREF GetBackgroundColor() const { return m_background.GetColor(); }
    HBRUSH GetBackgroundBrush() { return m_background.GetBrush(); }
    COLORREF GetFrameColor();
    COLORREF GetCaptionColor();
    void ClearDerivedColors();

    void SetCheckerBoard(bool on) { m_checkerBoard = on; }
    bool GetCheckerBoard() const { return m_checkerBoard; }
    // The scratch buffer handed to IImage::Draw; lent, may be null.
    void SetDrawCache(DrawCache* cache) { m_drawCache = cache; }
    // Items ask the shell for their own file's icon first.
    void SetIconFromFile(bool on) { m_iconFromFile = on; }
    bool GetIconFromFile() const { return m_iconFromFile; }
    // Draws pictures colour-managed (IImage draw flag 8); -1, the default,
    // follows the application's "EnableOutputColorManagement".
    void SetColorManagement(int on) { m_colorManagement = on; }
    CKnownExtensionCache& GetKnownExtensions() { return m_knownExtensions; }

    // WM_PAINT after the view began painting and prepared the DC: attached
    // details go through the paint buffer over the clip box, everything else
    // is drawn directly. 0 when nothing was drawn because the view is idle
    // (the view then paints its idle background).
    int Paint(HDC dc);
    // Every cell of every line to draw. 0 when idle.
    int DrawItems(HDC dc);
    // WM_ERASEBKGND: the client area less the cells of visible items is
    // filled with the background (nothing in attached details). 1 when
    // erased.
    int EraseBackground(HDC dc, const RECT& client);
    // Removes the cells of the visible existing items from the clip region.
    void ExcludeItemRects(HDC dc);

    // One cell with its state flags (kListCellSelected ...) in the view's
    // current style.
    void DrawCell(HDC dc, const CListCellRects& rects, int index, int state);

    // Outside WM_PAINT: the whole cell through a paint buffer over it.
    // 0 when the item is not drawn now.
    int RepaintItem(int index);
    // A thumbnail or image arrived: the picture and the marks again, frame
    // and caption left alone (selected or hot items repaint in full).
    int RepaintPicture(int index);

    // The system icon of the item, looked up once and cached in the item.
    int GetIconIndex(CImageItem* item);
    // The text of a details column (tiles show columns 2 and 5 too): the
    // caption, file size, type, times, image size, address and metadata.
    void GetColumnText(CImageItem* item, int columnId, CString& text);
    // The type text of the item's source: the shell's name of its type.
    void GetTypeText(const CImageItem* item, CString& text);
    // The item's caption under the current settings.
    void GetCaption(const CImageItem* item, CString& caption);
    // The picture a thumbnail cell shows: the full image for modified items
    // and items without thumbnail, else the thumbnail; null when none.
    IImage* GetPicture(CImageItem* item) const;
    // The IImage::Draw flags of a picture: 8 with colour management; for
    // items neither selected nor hot also 7 with the checker board.
    int GetPictureDrawFlags(int state) const;
    // The marks a thumbnail shows, as the mark icon ids, in the order
    // modified, multi-frame, encrypted or metadata; answers the count.
    int GetMarks(int index, int marks[3]) const;

private:
    void DrawThumbnailCell(HDC dc, const CListCellRects& rects, int index, int state);
    void DrawIconCell(HDC dc, const CListCellRects& rects, int index, int state, int style);
    void DrawDetailsCell(HDC dc, const CListCellRects& rects, int index, int state);
    void DrawPictureAndMarks(HDC dc, const CListCellRects& rects, CImageItem* item, int index, int state,
                             bool fillImageRect);
    void DrawFrame(HDC dc, const RECT& inner, int state, bool thumbnails);
    void DrawIcon(HDC dc, CImageItem* item, int kind, const RECT& area);
    void DrawCaption(HDC dc, const RECT& area, const CString& text, int state, UINT format);
    bool IsColorManaged() const;
    void FillExcept(HDC dc, const RECT& rect, const RECT& except);

    IImageListPaintHost& m_host;
    CSkinImage m_skinA;
    CSkinImage m_skinB;
    RECT m_skinAStates[3]{};
    RECT m_skinBStates[3]{};
    CIcon m_marks[4]; // modified, metadata, encrypted, multi-frame
    CCachedSolidBrush m_background;
    COLORREF m_frameColor = 0;
    COLORREF m_captionColor = 0;
    bool m_frameColorValid = false;
    bool m_captionColorValid = false;
    bool m_checkerBoard = false;
    bool m_iconFromFile = true;
    int m_colorManagement = -1;
    DrawCache* m_drawCache = nullptr;
    ISystemImageLists* m_lists = nullptr;
    std::unique_ptr<CShellSystemImageLists> m_shellLists;
    CPaintBuffer m_paintBuffer;
    CKnownExtensionCache m_knownExtensions;
    CString m_caption;
    CString m_columnText;
    // The shell's type names by extension: details rows and tiles ask for
    // every item they draw, and the answer comes from the registry.
    std::unordered_map<std::wstring, CString> m_typeNames;
    CString m_folderTypeName;
    bool m_folderTypeNameValid = false;
};
