#include "base/core/Platform.h"

#include "plugins/Paint/pickers/DropDownPicker.h"

namespace paint {

namespace {

// A black down-pointing triangle 7 pixels wide and 4 high, centred in rect:
// rows of 7, 5, 3 and 1 pixels.
void DrawDropArrow(HDC dc, const RECT& rect)
{
    constexpr int kWidth = 7;
    constexpr int kHeight = 4;
    const int left = rect.left + (rect.right - rect.left - kWidth) / 2;
    const int top = rect.top + (rect.bottom - rect.top - kHeight) / 2;
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    for (int row = 0; row < kHeight; ++row) {
        const RECT line{left + row, top + row, left + kWidth - row, top + row + 1};
        FillRect(dc, &line, black);
    }
}

} // namespace

void CDropDownPicker::CDropDownItemPicker::DrawItem(HDC dc, int index, const RECT& rect)
{
    const int selected = m_owner->GetSelectedItem();
    m_owner->DrawItemBackground(dc, selected, rect);
    RECT arrow = rect;
    arrow.left = rect.right - kArrowWidth;
    DrawDropArrow(dc, arrow);
    RECT content = rect;
    content.right = arrow.left;
    m_owner->DrawItem(dc, selected, content);
}

bool CDropDownPicker::CDropDownItemPicker::GetItemToolTip(int index, CString& text)
{
    return m_owner->GetItemToolTip(m_owner->GetSelectedItem(), text);
}

void CDropDownPicker::CDropDownItemPicker::OnPressed(POINT point, int index)
{
    CItemPicker::OnPressed(point, index);
    if (index == 0)
        m_owner->DropDown();
}

void CDropDownPicker::CDropDownPopupPicker::DrawItem(HDC dc, int index, const RECT& rect)
{
    m_owner->DrawItemBackground(dc, index, rect);
    m_owner->DrawItem(dc, index, rect);
}

bool CDropDownPicker::CDropDownPopupPicker::GetItemToolTip(int index, CString& text)
{
    return m_owner->GetItemToolTip(index, text);
}

void CDropDownPicker::CDropDownPopupPicker::OnSelectionChanged(int index)
{
    m_owner->OnItemSelected(index);
}

CDropDownPicker::CDropDownPicker() : m_face(this), m_popup(this)
{
    m_face.SetOrientation(0);
    m_face.SetItemCount(1);
    m_face.SetMargins(RECT{0, 0, 0, 0});
    m_face.SetItemSpacing(SIZE{0, 0});
    m_face.SetItemsPerLine(1);
    m_face.SelectItem(0);
    m_popup.SetCallback(this);
}

CDropDownPicker::~CDropDownPicker()
{
    // The popup is a top-level window of its own: it would outlive this
    // object's window, still holding the capture and calling back here.
    m_popup.SetCallback(nullptr);
    if (m_popup.GetHandle() != nullptr)
        m_popup.DestroyWindow();
    if (m_window != nullptr)
        DestroyWindow();
}

LRESULT CDropDownPicker::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        RECT client{};
        ::GetClientRect(m_window, &client);
        if (!m_face.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, client, this, 0,
                             nullptr))
            return -1;
        m_face.RefreshToolTips();
        return 0;
    }
    case WM_SIZE:
        if (m_face.GetHandle() != nullptr) {
            m_face.MoveWindow(0, 0, LOWORD(lParam), HIWORD(lParam), true);
            m_face.RefreshToolTips();
        }
        return 0;
    case WM_PAINT:
        ValidateRect(m_window, nullptr);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_DESTROY:
        // An open popup belongs to the top-level window, not to this one.
        if (m_popupOpen && m_popup.GetHandle() != nullptr)
            m_popup.Close(-1);
        break;
    }
    return CWindow::HandleMessage(message, wParam, lParam);
}

bool CDropDownPicker::DropDown()
{
    if (m_window == nullptr || m_popupOpen)
        return false;
    RECT client{};
    ::GetClientRect(m_window, &client);
    POINT corner{client.left, client.bottom};
    ClientToScreen(&corner);
    if (m_popup.Show(corner.x, corner.y, m_window, 0) == 0)
        return false;
    m_popup.RefreshToolTips();
    m_popupOpen = true;
    return true;
}

void CDropDownPicker::OnPopupClosed(int index)
{
    m_popupOpen = false;
    // Also without a choice: a derived face drawn from the popup's states
    // while it was open goes back to its own.
    m_face.InvalidateItem(0);
}

void CDropDownPicker::RepaintFace()
{
    m_face.InvalidateItem(0);
}

void CDropDownPicker::SetItemCount(int count)
{
    m_popup.SetItemCount(count);
    RepaintFace();
}

void CDropDownPicker::SetItemsPerLine(int count)
{
    m_popup.SetItemsPerLine(count);
}

void CDropDownPicker::SetLayout(int layout)
{
    m_popup.SetOrientation(layout);
}

void CDropDownPicker::SetMargins(const RECT& margins)
{
    m_popup.SetMargins(margins);
}

void CDropDownPicker::SetItemSpacing(SIZE spacing)
{
    m_popup.SetItemSpacing(spacing);
}

void CDropDownPicker::SetItemSize(SIZE size)
{
    const SIZE cell{size.cx + kArrowWidth, size.cy};
    m_face.SetItemSize(cell);
    m_popup.SetItemSize(cell);
    if (m_face.GetHandle() != nullptr)
        m_face.RefreshToolTips();
}

int CDropDownPicker::SelectItem(int index)
{
    const int result = m_popup.SelectItem(index);
    RepaintFace();
    return result;
}

} // namespace paint
