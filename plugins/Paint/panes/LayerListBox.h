#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/document/PaintDocument.h"
#include "plugins/Paint/editor/PaintEditor.h"
#include "plugins/Paint/lists/OwnerDrawListBox.h"
#include "plugins/Paint/options/OptionSkin.h"
#include "plugins/Paint/surface/Surface.h"

#include <memory>
#include <string>
#include <vector>

namespace paint {

class CLayerWindow;
class CPaintPaper;

// The rows of the layer window, the top layer first: row i shows layer
// count - 1 - i with its eye, a thumbnail and its name, and the current row
// is the editor's active layer. A click on a row makes its layer active; a
// click on the eye hides or shows the layer as one undoable step; a
// double-click asks the frame for the layer properties; the right button
// pops up the frame's Layers menu. It only reads the document and keeps in
// step through the document's and the editor's observer calls; every change
// goes through the undo history or the frame's commands.
//
// While attached, the rows, the thumbnails and the layers agree in number.
// Window thread only.
class CLayerListBox : public COwnerDrawListBox, public CPaintDocumentObserver, public CPaintEditorObserver
{
public:
    static constexpr int kEyeColumnWidth = 22;
    static constexpr int kMarkerWidth = 16;
    // The Layers submenu of the frame's menu.
    static constexpr UINT kFrameMenuId = 119;
    static constexpr int kLayersSubmenu = 5;
    static constexpr UINT kPropertiesCommand = 40062;

    // The parts of one row for an item rectangle.
    struct RowLayout
    {
        RECT background{};
        RECT content{};
        RECT eyeColumn{};
        // The eye image's size centred in its column.
        RECT eye{};
        RECT thumbnail{};
        RECT name{};
        // Empty when the row is not current or the name is too narrow.
        RECT marker{};
    };
    static RowLayout LayoutRow(const RECT& item, SIZE thumbnailSize, SIZE eyeSize, bool current);
    // 52 x 39, 72 x 54 for size class 1, 96 x 72 for 2.
    static SIZE ThumbnailSizeFor(int sizeClass);

    // Shows the popup menu at a screen point with the owner as TrackPopupMenu
    // would; tests answer in its place. Null puts TrackPopupMenu back;
    // answers the one replaced.
    using PopupTracker = BOOL (*)(HMENU menu, UINT flags, POINT screen, HWND owner);
    static PopupTracker SetPopupTracker(PopupTracker tracker);
    // Every item text of the menu loses what follows its tab (the shortcut).
    static void CutShortcutTexts(HMENU menu);

    CLayerListBox() = default;
    ~CLayerListBox() override;

    // A visible child of the layer window (static edge unless the frame is
    // flat), empty rectangle; the thumbnail size follows the frame's size
    // class.
    bool Create(CLayerWindow* window, UINT id);
    // 0 for null or a paper without an editor; otherwise fills the rows and
    // observes the editor and its document; 1.
    int Attach(CPaintPaper* paper);
    int Detach();
    // 0 without an editor. Thumbnails and rows made anew; the active layer's
    // row (row 0 without one) becomes current.
    int Rebuild();

    CPaintPaper* GetPaper() const { return m_paper; }
    CPaintEditor* GetEditor() const { return m_editor; }
    SIZE GetThumbnailSize() const { return m_thumbnailSize; }
    int GetThumbnailCount() const { return static_cast<int>(m_thumbnails.size()); }
    // Null for a layer without one.
    const CSurface* GetThumbnail(int layer) const;
    int LayerOfItem(int item) const { return GetThumbnailCount() - 1 - item; }
    int ItemOfLayer(int layer) const { return GetThumbnailCount() - 1 - layer; }
    // The layer's name, or its default name when it has none.
    std::wstring GetLayerDisplayName(int layer) const;
    RowLayout GetRowLayout(int item) const;
    const CSurface& GetEyeImage() const { return m_eye; }
    const CSurface& GetFadedEyeImage() const { return m_fadedEye; }
    const CSurface& GetMarkerImage() const { return m_marker; }

    // COwnerDrawListBox.
    void DrawItem(DRAWITEMSTRUCT* item) override;
    void MeasureItem(MEASUREITEMSTRUCT* item) override;
    void OnCommandNotify(UINT code) override;
    bool OnSelectionChanged(int index) override;
    void OnReleasedOver(POINT point, int item) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // CPaintDocumentObserver.
    void OnImageSizeChanged(SIZE size) override {}
    void OnLayersReplaced() override;
    void OnLayerInserted(int index) override;
    void OnLayerDeleted(int index) override;
    void OnLayersSwapped(int first, int second) override;
    void OnLayerChanged(int index) override;
    void OnLayerVisibilityChanged(int index, bool visible) override { InvalidateItem(ItemOfLayer(index)); }
    void OnLayerNameChanged(int index, const std::wstring& name) override
    {
        InvalidateItem(ItemOfLayer(index));
    }
    void OnLayerOpacityChanged(int index, uint8_t opacity) override {}

    // CPaintEditorObserver.
    void OnActiveLayerChanged(int oldIndex, int newIndex) override;

private:
    void LoadImages();
    std::unique_ptr<CSurface> MakeThumbnail(int layer) const;
    void DeleteThumbnails() { m_thumbnails.clear(); }
    void ToggleVisibility(int item);
    void ShowLayersMenu(POINT client);
    void DrawRow(HDC dc, const RECT& item, int index, bool current, bool hot);

    CLayerWindow* m_owner = nullptr;
    CPaintPaper* m_paper = nullptr;
    CPaintEditor* m_editor = nullptr;
    std::vector<std::unique_ptr<CSurface>> m_thumbnails;
    COptionSkin m_rowSkin;
    CSurface m_eye;
    CSurface m_fadedEye;
    CSurface m_marker;
    int m_updating = 0;
    SIZE m_thumbnailSize{52, 39};
};

} // namespace paint
