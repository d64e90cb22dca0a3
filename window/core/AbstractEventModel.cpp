#include "base/core/Platform.h"

#include "window/core/AbstractEventModel.h"

void CAbstractEventModel::ChangeHot(int item, LPARAM extra)
{
    const int old = m_hotItem;
    m_hotItem = item;
    OnHotChanged(old, item, extra);
}

bool CAbstractEventModel::SetHot(POINT point, int item, LPARAM extra)
{
    if (item == m_hotItem) {
        if (item != -1)
            OnHotMove(point, item);
        return false;
    }
    const int old = m_hotItem;
    ChangeHot(item, extra);
    if (old != -1)
        OnHotLeave(old);
    if (m_hotItem != -1)
        OnHotEnter(point, m_hotItem);
    return true;
}

bool CAbstractEventModel::CancelHot(LPARAM extra)
{
    if (m_hotItem == -1)
        return false;
    const int old = m_hotItem;
    ChangeHot(-1, extra);
    OnHotLeave(old);
    return true;
}

bool CAbstractEventModel::SetPressed(POINT point, int item, LPARAM extra)
{
    if (item == m_pressedItem)
        return false;
    const int old = m_pressedItem;
    m_pressedItem = item;
    if (old != -1)
        OnUnpressed(old);
    if (item != -1)
        OnPressed(point, item);
    return true;
}

bool CAbstractEventModel::ReleasePressed(POINT point, int item, LPARAM extra)
{
    if (item != -1 && item == m_pressedItem)
        OnClick(point, item, extra);
    const int former = m_pressedItem;
    m_pressedItem = -1;
    if (former != -1 && former != item)
        OnUnpressed(former);
    if (item != -1)
        OnReleasedOver(point, item);
    return true;
}

void CAbstractEventModel::CancelPressed()
{
    if (m_pressedItem == -1)
        return;
    const int former = m_pressedItem;
    m_pressedItem = -1;
    OnUnpressed(former);
}
