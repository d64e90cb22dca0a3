#pragma once

#include "base/core/Platform.h"

#include "mainwindow/screenbars/ScreenToolBar.h"
#include "window/images/ToolBarImageMgr.h"

// How an image bar draws at one size: its image size per size index (0 to
// 3; any other index takes the first), margins and item spacing.
struct CScreenImageBarLayout
{
    int imageSizes[4];
    RECT margins;
    SIZE spacing;
};

// The strips of an image bar: one square image per command id, one strip
// per kind (a bitmap id of 0: the kind has none).
struct CScreenImageStrips
{
    const UINT_PTR* ids;
    int count;
    UINT normal;
    UINT disabled;
    UINT hot;
    UINT pressed;
};

// A screen tool bar with pictures of its own in four kinds, the states drawn
// by the pictures rather than by frames. Window thread only.
class CScreenImageToolBar : public CScreenToolBar
{
public:
    static constexpr UINT kListFlags = ILC_COLOR32 | ILC_MASK;

    explicit CScreenImageToolBar(const CScreenBarEnvironment& environment) : CScreenToolBar(environment) {}
    ~CScreenImageToolBar() override = default;

    // Creates the manager at size and adds every strip with an id; a strip
    // of another height is scaled to it, a missing one is left out. 0 when
    // the manager cannot be created.
    int LoadImageStrips(int size, const UINT_PTR* ids, int count, UINT normal, UINT disabled, UINT hot,
                        UINT pressed, UINT flags);
    bool SetImageButtons(const CCoolToolBarEntry* table, int count, CToolBarImageMgr* images);
    bool CreateButtons() override;
    bool ClearButtons() override;
    void DrawButtonState(HDC, int, const RECT&) override {}
    bool DrawButtonImage(HDC dc, int index, const RECT& rect, int image) override;

    virtual const CScreenImageBarLayout& GetImageLayout() const = 0;
    virtual const CScreenImageStrips& GetImageStrips() const = 0;
    // The image size of a size index; an unknown index takes index 0's.
    int ImageSizeFor(int sizeIndex) const;
    // Recreates the buttons when the image size changes.
    void SetSizeIndex(int sizeIndex);
    int GetImageSize() const { return m_imageSize; }
    CToolBarImageMgr& GetImageMgr() { return m_imageMgr; }

protected:
    CToolBarImageMgr m_imageMgr;
    int m_imageSize = 0;
};
